// Resource loading: the 34 textures in the table's order with their log lines, the depth
// buffer, the change to state 1, and a game folder with an image missing.
#include "game/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/states.h"
#include "tests/imaging/image_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

// File stems in load order.
const char* const kStems[kTextureCount] = {
    "bakuhu",
    "stageselect_waku",
    "zombie",
    "gun",
    "map",
    "blood",
    "shinzou",
    "stageselect",
    "stagetitle",
    "blood_g",
    "blood_v",
    "blood_b",
    "blood_u",
    "blood_l",
    "barabara_g",
    "barabara_v",
    "barabara_b",
    "barabara_u",
    "barabara_l",
    "nata",
    "title",
    "title_bar",
    "bg_black",
    "bg_white",
    "bomb",
    "hand",
    "map3",
    "map5",
    "stageselect_base",
    "ending",
    "logo_kvt_white",
    "logo_qvo_white",
    "title_help",
    "title_credit",
};

class ResourcesTest : public FreshGameTest {
  protected:
    // Every image of the table as a small PNG, each of its own width, so that the log shows
    // which file went where; one may be left out.
    void WriteImages(const std::string& missing = "") {
        for (int i = 0; i < kTextureCount; ++i) {
            if (kStems[i] != missing) {
                ASSERT_TRUE(image_files::WritePng(
                    folder_.File(std::string("image/") + kStems[i] + ".png"), i + 1, 2));
            }
        }
    }
    TestGameFolder folder_;
};

TEST_F(ResourcesTest, TableNamesEveryGlobalAfterItsFileInLoadOrder) {
    std::set<CTexture**> globals;
    for (int i = 0; i < kTextureCount; ++i) {
        EXPECT_EQ(kTextureTable[i].path, std::string("./image/") + kStems[i] + ".png");
        globals.insert(kTextureTable[i].global);
    }
    EXPECT_EQ(globals.size(), static_cast<size_t>(kTextureCount));
    EXPECT_EQ(kTextureTable[0].global, &g_tex_bakuhu);
    EXPECT_EQ(kTextureTable[2].global, &g_tex_zombie);
    EXPECT_EQ(kTextureTable[23].global, &g_tex_bg_white);
    EXPECT_EQ(kTextureTable[33].global, &g_tex_title_credit);
}

TEST_F(ResourcesTest, FirstFrameLoadsEveryTextureThenTheDepthBufferAndChangesToTheMainLoop) {
    ASSERT_TRUE(folder_.Write("image/.keep", ""));
    WriteImages();
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    PrepareResourceState state(0);
    state.Continue(); // a counter to be cleared
    EXPECT_EQ(state.Execute(), 1);
    EXPECT_EQ(state.GetCounter(), 0);

    std::vector<std::string> lines = SplitLines(LunaTest::ReadLog());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kTextureCount));
    for (int i = 0; i < kTextureCount; ++i) {
        SCOPED_TRACE(kStems[i]);
        CTexture* texture = *kTextureTable[i].global;
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->loaded);
        EXPECT_EQ(texture->format, D3DFMT_A8R8G8B8);
        EXPECT_EQ(texture->imageWidth, static_cast<UINT>(i + 1));
        std::string start = "CTexture : \"./image/" + std::string(kStems[i]) + ".png\" / (" +
                            std::to_string(i + 1) + " x 2) / [A8R8G8B8] / ";
        EXPECT_EQ(lines[i].compare(0, start.size(), start), 0) << lines[i];
        EXPECT_NE(lines[i].find("Complete!"), std::string::npos);
    }
    EXPECT_NE(g_depthBuffer, nullptr);
}

// A missing image costs only its own texture: its line is the failure line, the object
// exists and draws nothing, and every other texture loads.
TEST_F(ResourcesTest, MissingImageLeavesOnlyItsOwnTextureEmpty) {
    ASSERT_TRUE(folder_.Write("image/.keep", ""));
    WriteImages("bg_white");
    TestPlatform platform;
    PrepareResourceState state(0);
    EXPECT_EQ(state.Execute(), 1);

    std::vector<std::string> lines = SplitLines(LunaTest::ReadLog());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kTextureCount));
    EXPECT_EQ(lines[23], "CTexture : \"./image/bg_white.png\" / エラー : (null)");
    ASSERT_NE(g_tex_bg_white, nullptr);
    EXPECT_FALSE(g_tex_bg_white->loaded);
    for (int i = 0; i < kTextureCount; ++i) {
        EXPECT_EQ((*kTextureTable[i].global)->loaded, i != 23) << kStems[i];
    }
}

// The whole game with one image missing starts and runs its frames; the log holds that
// file's failure line among the others' completion lines.
TEST_F(ResourcesTest, GameWithAnImageMissingStartsNormally) {
    ASSERT_TRUE(folder_.Write("image/.keep", ""));
    WriteImages("zombie");
    int frames = 0;
    LunaTest::SetHeadless(true);
    LunaTest::SetMaxFrames(30);
    LunaTest::SetFrameHook([&frames](int) { ++frames; });
    char name[] = "zombiechain";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(Luna::Run(1, argv), 0);
    LunaTest::SetFrameHook(nullptr);
    EXPECT_EQ(frames, 30);

    std::string log = folder_.Read("debug.log");
    EXPECT_NE(log.find("CTexture : \"./image/zombie.png\" / エラー : (null)\n"), std::string::npos)
        << log;
    size_t completions = 0;
    for (size_t at = log.find("Complete!"); at != std::string::npos;
         at = log.find("Complete!", at + 1)) {
        ++completions;
    }
    EXPECT_EQ(completions, static_cast<size_t>(kTextureCount - 1));
}

} // namespace
