// Pictures of the screens drawn from the game's own images, written to
// <build>/shots/screens/ to be looked at; each is also checked for what must show in it.
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ending_screen.h"
#include "game/logo_screen.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "game/title_screen.h"
#include "screens_fixture.h"
#include "tests/support/paths.h"

namespace {

// An RGB picture read back from a screenshot.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // Brightness 0 to 765 of one pixel.
    int At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] + p[1] + p[2];
    }
    // Mean brightness of a box.
    double Mean(int left, int top, int right, int bottom) const {
        double sum = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                sum += At(x, y);
            }
        }
        return sum / ((right - left) * (bottom - top));
    }
};

Picture ReadPicture(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}

class ScreenShotTest : public screens_test::ScreenTest {
  protected:
    void SetUp() override {
        if (!Exists(TestPaths::AssetsDir() + "/image/title.png")) {
            GTEST_SKIP() << "the game's images are not made yet";
        }
        ScreenTest::SetUp();
    }
    // The game's own images, loaded as state 0 loads them.
    void MakeTextures() override {
        std::string command =
            "cp -r '" + TestPaths::AssetsDir() + "/image' '" + folder_.path() + "/'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        PrepareResourceState prepare(0);
        prepare.Execute();
    }
    // The next frame with its picture kept as shots/screens/<name>.png; it is written into
    // this test's own folder first, so tests running side by side never meet.
    Picture Shot(const std::string& name, int x, int y) {
        const int frame = framesRun_ + 1;
        LunaTest::SetShots(std::to_string(frame).c_str(), folder_.path().c_str());
        Frame(x, y);
        LunaTest::SetShots("", "");
        const std::string path = KeepShot(folder_.path(), frame, "screens", name);
        EXPECT_FALSE(path.empty()) << name;
        Picture picture = ReadPicture(path);
        EXPECT_EQ(picture.width, 800) << path;
        EXPECT_EQ(picture.height, 600) << path;
        return picture;
    }
    static bool Exists(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
};

TEST_F(ScreenShotTest, FirstLogoAtFullOpacity) {
    for (int frame = 1; frame < 100; ++frame) {
        Frame(400, 300);
    }
    ASSERT_EQ(g_logoAlpha, 255);
    Picture logo = Shot("logo_full", 400, 300);
    ASSERT_FALSE(logo.rgb.empty());
    EXPECT_GT(logo.Mean(0, 0, 800, 600), 20.0);
}

TEST_F(ScreenShotTest, TitleWithAHoveredItemAndTheHelpFullyOpen) {
    g_mode = g_nextMode = GameMode::Title;
    g_modeEnter = 1;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(320, 550);
    }
    ASSERT_EQ(g_titleItems[1].hover, 12.0f);
    Picture title = Shot("title_hover_help", 320, 550);
    ASSERT_FALSE(title.rgb.empty());
    Frame(320, 550, true);
    ASSERT_EQ(g_helpOpen, 1);
    for (int frame = 0; frame < 20; ++frame) {
        Frame(320, 550);
    }
    Picture help = Shot("title_help_open", 320, 550);
    ASSERT_FALSE(help.rgb.empty());
    // Outside the picture the title shows through the dim layer, darker.
    EXPECT_LT(help.Mean(0, 0, 79, 600), title.Mean(0, 0, 79, 600) * 0.7);
    EXPECT_GT(help.Mean(80, 60, 720, 540), 20.0);
}

TEST_F(ScreenShotTest, EndingPicture) {
    g_mode = g_nextMode = GameMode::Ending;
    g_modeEnter = 1;
    g_endingTimer = 0;
    g_endingPhase = 0;
    // Only the last frame's picture matters: the ending's own update carries it there.
    for (int timer = 0; timer < 2799; ++timer) {
        UpdateEnding();
    }
    ASSERT_EQ(g_endingAlpha[6], 255);
    Picture ending = Shot("ending_picture", 400, 300);
    ASSERT_FALSE(ending.rgb.empty());
    EXPECT_GT(ending.Mean(80, 100, 720, 500), 20.0);
    EXPECT_EQ(ending.Mean(0, 0, 80, 600), 0.0); // the rest is the frame's black
}

TEST_F(ScreenShotTest, StageSelectHalfwayWithRatings) {
    std::string ratings;
    for (int i = 0; i < 50; ++i) {
        ratings += std::to_string((i * 7) % 4) + ",";
    }
    Write("data/heart.dat", ratings);
    g_mode = g_nextMode = GameMode::StageSelect;
    g_modeEnter = 1;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(448, 300);
    }
    Picture select = Shot("stage_select_half", 448, 300);
    ASSERT_FALSE(select.rgb.empty());
    EXPECT_GT(select.Mean(138, 0, 758, 600), 20.0);
}

} // namespace
