// LUNA_SHOTS: chosen frames written as PNG files, and a test scene of the drawing
// convention checked in the written picture.
#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/platform/texture_fixture.h"

namespace {

using namespace texture_fixture;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;

    uint32_t At(int x, int y) const {
        size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return 0xFF000000u | (rgb[at] << 16) | (rgb[at + 1] << 8) | rgb[at + 2];
    }
};

// The PNG as 8-bit RGB, or an empty picture.
Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        return Picture();
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class ShotTest : public PlatformTest {
  protected:
    void Configure() override {
        shots_ = folder_ + "/shots"; // not there yet: the capture makes it
        // Entries that only begin with a number (3x, 1e1) and frame 0 are ignored whole.
        LunaTest::SetShots("2, 5,x,12,3x,1e1,0", shots_.c_str());
    }
    std::string shots_;
};

TEST_F(ShotTest, OnlyChosenFramesAreWrittenWithTheirNumbers) {
    SDL_SetRenderDrawColor(LunaRenderer(), 10, 20, 30, 255);
    SDL_RenderClear(LunaRenderer());
    for (int frame = 1; frame <= 13; ++frame) {
        LunaCaptureFrame(frame);
    }
    for (int frame = 1; frame <= 13; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        bool chosen = frame == 2 || frame == 5 || frame == 12;
        EXPECT_EQ(Exists(shots_ + name), chosen) << name;
    }
    std::vector<std::string> rejected;
    LunaParseShotFrames("2, 5,x,12,3x,1e1,0", &rejected);
    EXPECT_EQ(rejected, (std::vector<std::string>{"x", "3x", "1e1", "0"}));
    Picture shot = ReadPng(shots_ + "/frame-000005.png");
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    EXPECT_EQ(shot.At(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(shot.At(799, 599), 0xFF0A141Eu);
}

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kNavy = 0xFF000080u;

// The point at offset (dx, dy) from a quad's centre after turning clockwise by degrees.
void Turned(double degrees, double dx, double dy, int cx, int cy, int* x, int* y) {
    double a = degrees * 3.14159265358979 / 180.0;
    *x = cx + static_cast<int>(std::lround(dx * std::cos(a) - dy * std::sin(a)));
    *y = cy + static_cast<int>(std::lround(dx * std::sin(a) + dy * std::cos(a)));
}

// A scene of the drawing convention, written as the frame's picture and checked there:
// a small image stretched, an image turned clockwise by positive angles, fades by the
// colour's alpha, and additive blending over normal blending.
TEST_F(ShotTest, TestSceneFollowsTheDrawingConvention) {
    CTexture* quads = MakeTexture(4, 4, Quadrants(kRed, kGreen, kBlue, kWhite, 4, 4));
    CTexture* arrow = MakeTexture(8, 8, TopBottom(kYellow, kNavy, 8));
    CTexture* white = MakeTexture(4, 4, Solid(kWhite));
    CTexture* green = MakeTexture(4, 4, Solid(kGreen));
    CTexture* red = MakeTexture(4, 4, Solid(kRed));
    // Half the source's pixels shrunk by a texture of a quarter of the image's size.
    CTexture* shrunk = MakeTexture(16, 16, Quadrants(kRed, kGreen, kBlue, kWhite, 16, 16), 4, 4);

    Draw(quads, {40, 40, 240, 240}, {0, 0, 4, 4});     // stretched 50 times
    Draw(shrunk, {40, 260, 140, 360}, {8, 8, 16, 16}); // bottom-right quarter
    Draw(arrow, {300, 40, 500, 240}, {0, 0, 8, 8}, LunaMath::DegToAngle(30));
    Draw(arrow, {560, 40, 760, 240}, {0, 0, 8, 8}, LunaMath::DegToAngle(90));
    Draw(white, {300, 300, 400, 400}, {0, 0, 4, 4}, 0, 0xFFFFFFFF);
    Draw(white, {400, 300, 500, 400}, {0, 0, 4, 4}, 0, 0x80FFFFFF);
    Draw(white, {500, 300, 600, 400}, {0, 0, 4, 4}, 0, 0x40FFFFFF);
    Draw(green, {300, 440, 500, 560}, {0, 0, 4, 4});
    Draw(red, {400, 460, 600, 540}, {0, 0, 4, 4}, 0, 0xFFFFFFFF, LunaBlendMode::Add);
    Draw(green, {620, 440, 760, 560}, {0, 0, 4, 4});
    Draw(red, {660, 460, 760, 540}, {0, 0, 4, 4}, 0, 0xFFFFFFFF, LunaBlendMode::Normal);
    LunaCaptureFrame(12);

    Picture shot = ReadPng(shots_ + "/frame-000012.png");
    ASSERT_EQ(shot.width, 800);
    // Keep the picture where it can be looked at after the run.
    std::string kept = std::string(ZC_BINARY_DIR) + "/test-scene.png";
    std::rename((shots_ + "/frame-000012.png").c_str(), kept.c_str());

    // Stretched: each quadrant of the 4 x 4 image is 100 x 100 on the screen.
    EXPECT_EQ(shot.At(60, 60), kRed);
    EXPECT_EQ(shot.At(220, 60), kGreen);
    EXPECT_EQ(shot.At(60, 220), kBlue);
    EXPECT_EQ(shot.At(220, 220), kWhite);
    EXPECT_EQ(shot.At(245, 140), kBlack);
    // The source in image pixels picks the white quarter from the smaller texture.
    EXPECT_EQ(shot.At(90, 310), kWhite);

    // Turned 30 degrees clockwise about (400, 140): the top half's side leans right. A
    // point left of the centre lies below the turned edge, one to the right above it.
    EXPECT_EQ(shot.At(320, 140), kNavy);
    EXPECT_EQ(shot.At(480, 140), kYellow);
    int x = 0;
    int y = 0;
    Turned(30, 0, -80, 400, 140, &x, &y); // the top's middle, turned
    EXPECT_EQ(shot.At(x, y), kYellow);
    Turned(30, 0, 80, 400, 140, &x, &y);
    EXPECT_EQ(shot.At(x, y), kNavy);
    Turned(30, -95, -95, 400, 140, &x, &y); // a corner, turned
    EXPECT_EQ(shot.At(x, y), kYellow);
    EXPECT_EQ(shot.At(305, 45), kBlack); // the unturned corner is empty now
    // A quarter turn: the top half is the right half.
    EXPECT_EQ(shot.At(740, 140), kYellow);
    EXPECT_EQ(shot.At(580, 140), kNavy);

    // Faded by the colour's alpha over black.
    EXPECT_EQ(shot.At(350, 350), kWhite);
    EXPECT_TRUE(Near(shot.At(450, 350), 0xFF808080u));
    EXPECT_TRUE(Near(shot.At(550, 350), 0xFF404040u));

    // Additive over normal: red added to green is yellow; red alone over black is red; a
    // normal red over green is red.
    EXPECT_EQ(shot.At(450, 500), kYellow);
    EXPECT_EQ(shot.At(550, 500), kRed);
    EXPECT_EQ(shot.At(350, 500), kGreen);
    EXPECT_EQ(shot.At(700, 500), kRed);
    EXPECT_EQ(shot.At(640, 500), kGreen);
}

} // namespace
