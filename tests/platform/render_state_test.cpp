// The frame's device calls: every call traced, only changed values passed to the device,
// the cache started afresh by a reset, the screen-mode switch.
#include <gtest/gtest.h>

#include "platform/luna/app_frame.h"
#include "platform/luna/luna_test.h"
#include "temp_folder.h"

namespace {

class RenderStates : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LunaTest::StartPlatform());
        // Drops whatever starting the platform traced, so that tests can compare Events() as a
        // whole.
        LunaTest::ClearTrace();
    }
    void TearDown() override { LunaTest::StopPlatform(); }
    // A member is destroyed only after TearDown, so the folder outlasts the running platform.
    TempFolder folder_;
};

} // namespace

TEST_F(RenderStates, EveryCallIsTracedButOnlyChangesReachTheDevice) {
    int start = LunaTest::DeviceStateWrites();
    Luna3D::SetRenderState(D3DRS_ZENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ZENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Luna3D::SetRenderState(D3DRS_ZENABLE, 0);
    Luna3D::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Luna3D::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Luna3D::SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE); // another stage
    // Seven calls less two repeats, the second ZENABLE 1 and the second COLOROP of stage 0. The
    // first call for each state counts as a change, and stage 1 is cached apart from stage 0.
    EXPECT_EQ(LunaTest::DeviceStateWrites() - start, 5);
    const std::vector<std::string> expected = {
        "SetRenderState 1 1",         "SetRenderState 1 1",         "SetRenderState 6 7",
        "SetRenderState 1 0",         "SetTextureStageState 0 1 4", "SetTextureStageState 0 1 4",
        "SetTextureStageState 1 1 4",
    };
    EXPECT_EQ(LunaTest::Events(), expected);
}

TEST_F(RenderStates, AResetPassesTheNextValuesOnAgain) {
    Luna3D::SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Luna3D::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    int before = LunaTest::DeviceStateWrites();
    Luna3D::SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    EXPECT_EQ(LunaTest::DeviceStateWrites(), before);
    // The device may have lost its states, so the cache must forget them. The same two values,
    // suppressed a moment ago, would then be written again: two more writes.
    LunaDeviceReset();
    Luna3D::SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Luna3D::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    EXPECT_EQ(LunaTest::DeviceStateWrites(), before + 2);
}

TEST_F(RenderStates, StatesOutsideTheTablesAreTracedAndIgnored) {
    int before = LunaTest::DeviceStateWrites();
    // These numbers must never be used as table indices. Zero and -3 lie below the range, 9999 and
    // 77 above it, and 4000000000 would turn negative in a signed 32-bit int and slip past a check
    // of the upper bound alone.
    Luna3D::SetRenderState(static_cast<D3DRENDERSTATETYPE>(0), 1);
    Luna3D::SetRenderState(static_cast<D3DRENDERSTATETYPE>(9999), 1);
    Luna3D::SetRenderState(static_cast<D3DRENDERSTATETYPE>(-3), 1);
    Luna3D::SetTextureStageState(4000000000u, D3DTSS_COLOROP, 1);
    Luna3D::SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(77), 1);
    EXPECT_EQ(LunaTest::DeviceStateWrites(), before);
    EXPECT_EQ(LunaTest::Events().size(), 5u);
}

TEST_F(RenderStates, FrameCallsAreTracedInTheirForms) {
    Luna3D::Refresh();
    Luna3D::Clear(0xFF000000);
    Luna3D::Clear(0x0012ABCD);
    Luna3D::ClearDepth(1.0f);
    EXPECT_TRUE(Luna3D::BeginScene());
    Luna3D::EndScene();
    LunaTest::FailBeginScene(true);
    EXPECT_FALSE(Luna3D::BeginScene());
    LunaTest::FailBeginScene(false);
    // ClearDepth leaves no entry, while a BeginScene that fails is traced like one that succeeds.
    // Colours are written as eight lower-case hex digits with leading zeros, so 0x0012ABCD gives
    // 0012abcd.
    const std::vector<std::string> expected = {"Refresh",    "Clear ff000000", "Clear 0012abcd",
                                               "BeginScene", "EndScene",       "BeginScene"};
    EXPECT_EQ(LunaTest::Events(), expected);
}

TEST_F(RenderStates, ClearFillsTheWholeBackBuffer) {
    SDL_Renderer* renderer = LunaRenderer();
    ASSERT_NE(renderer, nullptr);
    int width = 0, height = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &width, &height), 0);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    Luna3D::Clear(0xFF3366CC);
    Uint32 corners[4] = {};
    // One pixel in each corner, the last column and row being 799 and 599. The final argument of
    // the read is the row pitch: four bytes for a single ARGB pixel.
    SDL_Rect points[4] = {{0, 0, 1, 1}, {799, 0, 1, 1}, {0, 599, 1, 1}, {799, 599, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer, &points[i], SDL_PIXELFORMAT_ARGB8888, &corners[i], 4),
            0);
        EXPECT_EQ(corners[i], 0xFF3366CCu) << i;
    }
}

TEST_F(RenderStates, ScreenModeSwitchTogglesAndStartsTheCacheAfresh) {
    EXPECT_TRUE(LunaTest::IsWindowed());
    Luna3D::SetRenderState(D3DRS_ZWRITEENABLE, 1);
    int before = LunaTest::DeviceStateWrites();
    Luna::ChangeScreenMode();
    EXPECT_FALSE(LunaTest::IsWindowed());
    Luna3D::SetRenderState(D3DRS_ZWRITEENABLE, 1);
    // The value is unchanged, so without the switch this call would add no write.
    EXPECT_EQ(LunaTest::DeviceStateWrites(), before + 1);
    Luna::ChangeScreenMode();
    EXPECT_TRUE(LunaTest::IsWindowed());
    int changes = 0;
    for (const std::string& event : LunaTest::Events()) {
        changes += event == "ChangeScreenMode" ? 1 : 0;
    }
    EXPECT_EQ(changes, 2);
}
