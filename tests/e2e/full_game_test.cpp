// The whole game end to end: the built executable, headless, played by one replay from the
// first logo through the title and the stage select, a stage cleared by a chain of kills,
// its rating saved and read back, a retry lost to an escaping zombie, the way back and a
// bonus stage cleared into the ending and back to the stage select. The run is checked by
// its screenshots, its best-rating file, its log and its exit status; a second run of the
// same replay in another folder gives the same pictures and the same audio bytes.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "game/resources.h"
#include "tests/support/game_harness.h"
#include "tests/support/paths.h"
#include "tests/support/sound_fixtures.h"

namespace {

// ---------------------------------------------------------------------------------------
// The run. Frames are the replay's: frame N is frame N - 1 of the game's main loop.

constexpr int kEscapeFrame = 5971; // the replay's Esc; the run ends after the next frame
constexpr int kLastFrame = kEscapeFrame + 1;
constexpr int kFrameLimit = 6200; // a run that misses the Esc stops here, and fails
constexpr int kSaveFrame = 959;   // stage 1's clear timer reaches 480

std::string Fixture(const std::string& name) {
    return TestPaths::SourceDir() + "/tests/e2e/fixtures/" + name;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

// A game folder of its own: the built executable, music module, images, music and effect
// packs and floor table; the fixture stages that the replay plays and a best-rating file
// totalling 99.
void MakeGameFolder(const TestGameFolder& folder) {
    ASSERT_TRUE(folder.CopyExecutable());
    for (const char* entry :
         {"Ayame.so", "image", "pack_m.dat", "sound/sound_p.lsd", "stage/floor.dat"}) {
        ASSERT_TRUE(folder.LinkFromGameDir(entry)) << entry;
    }
    ASSERT_TRUE(folder.Write("game.conf", "1\n"));
    for (const char* stage : {"stage_01.dat", "stage_51.dat"}) {
        std::string contents = ReadWhole(Fixture(stage));
        ASSERT_FALSE(contents.empty()) << stage;
        ASSERT_TRUE(folder.Write(std::string("stage/") + stage, contents));
    }
    // A copy, never a link: the run rewrites it.
    ASSERT_TRUE(folder.Write("data/heart.dat", ReadWhole(Fixture("heart.dat"))));
}

// The ratings as the fixture holds them (stage 1 unrated, 33 stages rated 3) and as the
// clear of stage 1 with no miss leaves them.
std::string Ratings(int firstStage) {
    std::string text = std::to_string(firstStage) + ",";
    for (int stage = 2; stage <= 50; ++stage) {
        text += stage <= 34 ? "3," : "0,";
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Pictures.

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top-down, 4 bytes a pixel
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}

Picture BlackScreen() {
    Picture screen;
    screen.width = 800;
    screen.height = 600;
    screen.rgba.assign(800 * 600 * 4, 0);
    for (size_t i = 3; i < screen.rgba.size(); i += 4) {
        screen.rgba[i] = 255;
    }
    return screen;
}

// A source rectangle of an image drawn at its own size, blended by the image's alpha.
void Paint(Picture& screen, const Picture& image, int srcLeft, int srcTop, int width, int height,
           int dstLeft, int dstTop) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = image.At(srcLeft + x, srcTop + y);
            uint8_t* d = screen.At(dstLeft + x, dstTop + y);
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
            }
        }
    }
}

Picture FullScreenImage(const std::string& file, int srcTop = 0) {
    Picture screen = BlackScreen();
    Picture image = ReadPng(TestPaths::GameDir() + "/image/" + file);
    if (image.width >= 800 && image.height >= srcTop + 600) {
        Paint(screen, image, 0, srcTop, 800, 600, 0, 0);
    }
    return screen;
}

constexpr int kTolerance = 8; // per channel: the renderer's blending rounds its own way

bool Near(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > kTolerance) {
            return false;
        }
    }
    return true;
}

// The share of pixels of a region that match the reference.
double Match(const Picture& shot, const Picture& reference, int left = 0, int top = 0,
             int right = 800, int bottom = 600) {
    if (shot.width != 800 || shot.height != 600 || reference.width != 800) {
        return 0.0;
    }
    long same = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            same += Near(shot.At(x, y), reference.At(x, y)) ? 1 : 0;
        }
    }
    return static_cast<double>(same) / ((right - left) * (bottom - top));
}

// The share of a sprite's opaque texels that the shot shows where it would be drawn at its
// own size, within a clip rectangle of the screen.
double SpriteMatch(const Picture& shot, const Picture& sheet, int srcLeft, int srcTop, int width,
                   int height, int dstLeft, int dstTop, int clipRight = 800, int clipBottom = 600) {
    if (shot.width != 800 || sheet.width == 0) {
        return 0.0;
    }
    long opaque = 0;
    long same = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = sheet.At(srcLeft + x, srcTop + y);
            int sx = dstLeft + x;
            int sy = dstTop + y;
            if (s[3] != 255 || sx < 0 || sy < 0 || sx >= clipRight || sy >= clipBottom) {
                continue;
            }
            ++opaque;
            same += Near(shot.At(sx, sy), s) ? 1 : 0;
        }
    }
    return opaque > 0 ? static_cast<double>(same) / opaque : 0.0;
}

// ---------------------------------------------------------------------------------------
// Which screen a picture shows, by the full-screen image under everything else.

enum class Screen { Black, FirstLogo, SecondLogo, Title, StageSelect, Play, Ending };

const char* Name(Screen screen) {
    switch (screen) {
    case Screen::Black:
        return "black";
    case Screen::FirstLogo:
        return "first logo";
    case Screen::SecondLogo:
        return "second logo";
    case Screen::Title:
        return "title";
    case Screen::StageSelect:
        return "stage select";
    case Screen::Play:
        return "play";
    case Screen::Ending:
        return "ending";
    }
    return "?";
}

// The ending's elements at full opacity: six lines and the picture (source rows of
// ending.png, screen rows from 80 across).
struct EndingPart {
    int srcTop;
    int srcBottom;
    int dstTop;
};
constexpr EndingPart kEndingLines[6] = {{0, 50, 170},    {50, 100, 220},  {100, 140, 270},
                                        {140, 190, 310}, {190, 230, 360}, {230, 260, 470}};
constexpr EndingPart kEndingPicture = {260, 660, 100};

Picture EndingScreen(int lines, bool picture) {
    Picture screen = BlackScreen();
    Picture ending = ReadPng(TestPaths::GameDir() + "/image/ending.png");
    if (ending.width < 640 || ending.height < 660) {
        return screen;
    }
    for (int i = 0; i < lines; ++i) {
        const EndingPart& part = kEndingLines[i];
        Paint(screen, ending, 0, part.srcTop, 640, part.srcBottom - part.srcTop, 80, part.dstTop);
    }
    if (picture) {
        Paint(screen, ending, 0, kEndingPicture.srcTop, 640, 400, 80, kEndingPicture.dstTop);
    }
    return screen;
}

class ScreenReferences {
  public:
    ScreenReferences()
        : black_(BlackScreen()), firstLogo_(FullScreenImage("logo_kvt_white.png")),
          secondLogo_(FullScreenImage("logo_qvo_white.png")), title_(FullScreenImage("title.png")),
          select_(FullScreenImage("stageselect_base.png")), floors_{FullScreenImage("map.png"),
                                                                    FullScreenImage("map.png", 600),
                                                                    FullScreenImage("map3.png"),
                                                                    FullScreenImage("map5.png")} {}

    // How much of the shot is the screen's background; the play screen by the best of the
    // four floors.
    double Score(const Picture& shot, Screen screen) const {
        switch (screen) {
        case Screen::Black:
            return Match(shot, black_);
        case Screen::FirstLogo:
            return Match(shot, firstLogo_);
        case Screen::SecondLogo:
            return Match(shot, secondLogo_);
        case Screen::Title:
            return Match(shot, title_);
        case Screen::StageSelect:
            return Match(shot, select_);
        case Screen::Play:
            return Match(shot, Floor(shot));
        case Screen::Ending:
            return 0.0; // depends on the ending's time: scored by the caller
        }
        return 0.0;
    }
    // The floor that the shot's stage is drawn on.
    const Picture& Floor(const Picture& shot) const {
        size_t best = 0;
        double bestScore = -1.0;
        for (size_t i = 0; i < 4; ++i) {
            double score = Match(shot, floors_[i], 0, 0, 800, 600);
            if (score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        return floors_[best];
    }

  private:
    Picture black_, firstLogo_, secondLogo_, title_, select_;
    Picture floors_[4];
};

// The least share of a screen's background that a shot of it shows: the rest is covered
// by what is drawn over it (plates cover most of the stage select).
double MinimumScore(Screen screen) {
    switch (screen) {
    case Screen::StageSelect:
        return 0.2;
    case Screen::Play:
        return 0.6;
    case Screen::Title:
        return 0.7;
    default:
        return 0.98;
    }
}

// One screenshot and what it must show. Ending shots give the lines shown and whether the
// picture is.
struct ShotCheck {
    int frame;
    Screen screen;
    const char* what;
    int endingLines = 0;
    bool endingPicture = false;
};

const std::vector<ShotCheck>& Shots() {
    static const std::vector<ShotCheck> shots = {
        {101, Screen::FirstLogo, "the first logo, fully shown"},
        {251, Screen::SecondLogo, "the second logo, fully shown"},
        {378, Screen::Black, "the black gap that ends the logos"},
        {379, Screen::Title, "the title's first frame"},
        {391, Screen::Title, "the title with its start item hovered"},
        {401, Screen::Title, "the title in the frame of the click on start"},
        {402, Screen::StageSelect, "the stage select's first frame"},
        {411, Screen::StageSelect, "the top of the list: stage 1 unrated"},
        {421, Screen::StageSelect, "the foot of the list: 99 hearts, bonus stages locked"},
        {442, Screen::StageSelect, "still the stage select after a click on locked stage 51"},
        {451, Screen::StageSelect, "the stage select in the frame of the click on stage 1"},
        {452, Screen::Play, "stage 1's first frame"},
        {477, Screen::Play, "the chain: the first two zombies down"},
        {480, Screen::Play, "the chain's last kill: the stage is cleared"},
        {729, Screen::Play, "the clear banner with three rating hearts"},
        {965, Screen::Play, "the result buttons, retry hovered"},
        {966, Screen::Play, "the frame of the click on retry"},
        {967, Screen::Play, "the retried stage's first frame: three hearts again"},
        {1001, Screen::Play, "the retried stage: the zombies walk on"},
        {1238, Screen::Play, "the game-over banner"},
        {1524, Screen::Play, "the result buttons after the game over, back hovered"},
        {1525, Screen::Play, "the frame of the click back to the stage select"},
        {1526, Screen::StageSelect, "the stage select again"},
        {1536, Screen::StageSelect, "the top of the list: stage 1 rated 3"},
        {1546, Screen::StageSelect, "the foot of the list: 102 hearts, stage 51 open"},
        {1561, Screen::StageSelect, "the frame of the click on stage 51"},
        {1562, Screen::Play, "bonus stage 51's first frame"},
        {1577, Screen::Play, "the bonus stage's chain: both down"},
        {1775, Screen::Play, "the bonus stage's clear banner, without rating hearts"},
        {2055, Screen::Play, "the bonus stage's last frame"},
        {2056, Screen::Black, "the ending's first frame"},
        {2256, Screen::Ending, "the ending's first line", 1},
        {3656, Screen::Ending, "the ending's six lines", 6},
        {5056, Screen::Ending, "the ending's picture", 0, true},
        {5957, Screen::Ending, "the ending's last frame", 0, true},
        {5958, Screen::StageSelect, "the stage select after the ending"},
        {5966, Screen::StageSelect, "the stage select, the last picture of the run"},
    };
    return shots;
}

std::string ShotList() {
    std::string list;
    for (const ShotCheck& shot : Shots()) {
        list += (list.empty() ? "" : ",") + std::to_string(shot.frame);
    }
    return list;
}

// The screen a shot shows best, among the generic screens and the expected ending.
Screen Classify(const ScreenReferences& refs, const Picture& shot, const ShotCheck& check,
                double* bestScore, std::string* scores) {
    Screen best = Screen::Black;
    *bestScore = -1.0;
    for (Screen screen : {Screen::Black, Screen::FirstLogo, Screen::SecondLogo, Screen::Title,
                          Screen::StageSelect, Screen::Play, Screen::Ending}) {
        double score =
            screen == Screen::Ending
                ? (check.screen == Screen::Ending
                       ? Match(shot, EndingScreen(check.endingLines, check.endingPicture))
                       : 0.0)
                : refs.Score(shot, screen);
        *scores += std::string(" ") + Name(screen) + " " + std::to_string(score);
        if (score > *bestScore) {
            best = screen;
            *bestScore = score;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// What the stage select shows, read from its sheet's own cells drawn at their own size.

const Picture& SelectSheet() {
    static const Picture sheet = ReadPng(TestPaths::GameDir() + "/image/stageselect.png");
    return sheet;
}

// The heart total at the foot of the list: up to three digit cells right-aligned to x 596.
// -1 when a place shows no digit where a digit must be.
int ReadTotal(const Picture& shot, int top) {
    int value = 0;
    bool started = false;
    for (int place = 0; place < 3; ++place) {
        int left = 500 + 32 * place;
        int found = -1;
        for (int digit = 0; digit < 10 && found < 0; ++digit) {
            if (SpriteMatch(shot, SelectSheet(), 640 + 32 * digit, 192, 32, 32, left, top) >=
                0.95) {
                found = digit;
            }
        }
        if (found < 0) {
            if (started || place == 2) {
                return -1;
            }
            continue;
        }
        started = true;
        value = value * 10 + found;
    }
    return value;
}

bool LockShown(const Picture& shot, int left, int top) {
    return SpriteMatch(shot, SelectSheet(), 0, 640, 64, 64, left, top) >= 0.95;
}

// The first heart slot of stage 1's entry at the top of the list, the part of it that the
// next heart and the next plate leave uncovered.
bool FirstHeartFull(const Picture& shot) {
    return SpriteMatch(shot, SelectSheet(), 960, 64, 64, 64, 616, 62, 648, 108) >= 0.95;
}

// ---------------------------------------------------------------------------------------
// The log.

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The lines that differ from machine to machine or from run to run.
std::string WithoutMachineLines(const std::string& log) {
    std::string kept;
    for (const std::string& line : SplitLines(log)) {
        if (!StartsWith(line, "  ■ Directory  : ") && !StartsWith(line, "  ■ RAM        : ")) {
            kept += line + "\n";
        }
    }
    return kept;
}

// A whole run's log: the start-up report, the music module loaded, the 34 textures loaded
// in their order, the module unloaded at the end, and nothing else: no failure of any kind.
void ExpectCleanLog(const std::string& log) {
    std::vector<std::string> lines = SplitLines(log);
    ASSERT_GE(lines.size(), 3u) << log;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(46, '=') + " SystemInfomarion");
    size_t at = 2;
    while (at < lines.size() && StartsWith(lines[at], "  ")) {
        ++at;
    }
    ASSERT_GT(at, 2u);
    EXPECT_TRUE(StartsWith(lines[at - 1], "  ■ Luna for DX8 (Modified) : Build ")) << log;
    std::vector<std::string> expected = {"Load Ayame.so", "ok: LoadLibrary()"};
    for (const TextureSlot& slot : kTextureTable) {
        expected.push_back(std::string("CTexture : \"") + slot.path + "\"");
    }
    expected.push_back("Unload Ayame.so");
    std::vector<std::string> rest(lines.begin() + static_cast<long>(at), lines.end());
    ASSERT_EQ(rest.size(), expected.size()) << log;
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_TRUE(StartsWith(rest[i], expected[i])) << rest[i] << "\nexpected " << expected[i];
        if (StartsWith(expected[i], "CTexture")) {
            EXPECT_NE(rest[i].find(" / Complete! [VRAM "), std::string::npos) << rest[i];
        }
    }
}

// ---------------------------------------------------------------------------------------

// The pictures of a run are kept in the build folder, to be looked at after the test.
void KeepForViewing(const std::string& shotDir) {
    namespace fs = std::filesystem;
    const fs::path keep = fs::path(ZC_BINARY_DIR) / "e2e_shots" / "full_game";
    std::error_code error;
    fs::remove_all(keep, error);
    fs::create_directories(keep, error);
    for (const ShotCheck& check : Shots()) {
        fs::path shot = ShotFile(shotDir, check.frame);
        fs::copy_file(shot, keep / shot.filename(), fs::copy_options::overwrite_existing, error);
    }
}

struct GameRun {
    TestGameFolder folder;
    ProcessResult result;
    std::string ShotDir() const { return folder.File("shots"); }
};

// The replay in a game folder, up to a frame limit; recording writes the screenshots and
// the mixed sound.
ProcessResult RunReplay(const TestGameFolder& folder, int frameLimit, bool record) {
    std::string environment = "LUNA_HEADLESS=1 LUNA_REPLAY='" + Fixture("full_game_replay.txt") +
                              "' LUNA_MAX_FRAMES=" + std::to_string(frameLimit);
    if (record) {
        environment += " LUNA_SHOTS=" + ShotList() + " LUNA_SHOT_DIR=shots LUNA_AUDIO_OUT=mix.wav";
    }
    return RunProcess(folder.path(), environment, "./zombiechain");
}

} // namespace

TEST(FullGame, OneReplayFromTheFirstLogoToTheEndingAndBackTwiceAlike) {
    GameRun first;
    GameRun second;
    MakeGameFolder(first.folder);
    MakeGameFolder(second.folder);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(first.folder.Write("shots/.keep", ""));
    ASSERT_TRUE(second.folder.Write("shots/.keep", ""));

    // Both runs at once: they share nothing but the built files they read.
    auto secondRun =
        std::async(std::launch::async, [&] { return RunReplay(second.folder, kFrameLimit, true); });
    first.result = RunReplay(first.folder, kFrameLimit, true);
    second.result = secondRun.get();
    ASSERT_EQ(first.result.status, 0) << first.result.output;
    ASSERT_EQ(second.result.status, 0) << second.result.output;
    EXPECT_EQ(first.result.output, "") << "a clean run says nothing";

    // Every screen, in the order the replay walks them, each switch at its frame.
    ScreenReferences refs;
    std::string seen;
    std::string wanted;
    for (const ShotCheck& check : Shots()) {
        Picture shot = ReadPng(ShotFile(first.ShotDir(), check.frame));
        ASSERT_EQ(shot.width, 800) << "no picture of frame " << check.frame;
        ASSERT_EQ(shot.height, 600);
        double score = 0.0;
        std::string scores;
        Screen screen = Classify(refs, shot, check, &score, &scores);
        seen += std::to_string(check.frame) + " " + Name(screen) + "\n";
        wanted += std::to_string(check.frame) + " " + Name(check.screen) + "\n";
        EXPECT_GE(score, MinimumScore(check.screen))
            << "frame " << check.frame << ", " << check.what << ":" << scores;
    }
    EXPECT_EQ(seen, wanted);

    // The stage select read the saved ratings back: 99 before the clear with stage 51
    // locked and stage 1 unrated, 102 after it with stage 51 open and stage 1 rated 3.
    // At the foot of the list (mouse y 599) entry 52 stands at y 481.5, so the total's
    // digits at y 531, and the locks of entries 50 to 52 from y 357, 403 and 449.
    Picture before = ReadPng(ShotFile(first.ShotDir(), 421));
    Picture after = ReadPng(ShotFile(first.ShotDir(), 1546));
    EXPECT_EQ(ReadTotal(before, 531), 99);
    EXPECT_EQ(ReadTotal(after, 531), 102);
    EXPECT_TRUE(LockShown(before, 416, 357));
    EXPECT_FALSE(LockShown(after, 416, 357)) << "stage 51 opens at 100";
    for (int top : {403, 449}) {
        EXPECT_TRUE(LockShown(before, 416, top));
        EXPECT_TRUE(LockShown(after, 416, top)) << "stages 52 and 53 need 120 and 140";
    }
    EXPECT_FALSE(FirstHeartFull(ReadPng(ShotFile(first.ShotDir(), 411))));
    EXPECT_TRUE(FirstHeartFull(ReadPng(ShotFile(first.ShotDir(), 1536))));

    // The retry starts the stage afresh: of the six hearts that the clear left (icons at
    // x 760 down to 685), icons 4 to 6 are gone and the floor shows there again.
    Picture cleared = ReadPng(ShotFile(first.ShotDir(), 966));
    Picture retried = ReadPng(ShotFile(first.ShotDir(), 967));
    EXPECT_LT(Match(cleared, refs.Floor(cleared), 665, 565, 695, 595), 0.3);
    EXPECT_GT(Match(retried, refs.Floor(retried), 665, 565, 695, 595), 0.9);

    // The clear of stage 1 raised its rating to 3; the bonus stage's clear wrote the same.
    EXPECT_EQ(first.folder.Read("data/heart.dat"), Ratings(3));
    EXPECT_FALSE(Exists(first.folder.File("data/heart.dat.new")));

    ExpectCleanLog(first.folder.Read("debug.log"));
    EXPECT_EQ(WithoutMachineLines(second.folder.Read("debug.log")),
              WithoutMachineLines(first.folder.Read("debug.log")));

    // The sound: silent through the logos, the title music from the end of the logos, and
    // one frame of samples for every frame of the run.
    SoundFixtures::Wav mix = SoundFixtures::ReadWav(first.folder.File("mix.wav"));
    const size_t frame = SoundFixtures::kFramesPerVideoFrame;
    EXPECT_EQ(mix.rate, 44100);
    EXPECT_EQ(mix.channels, 2);
    EXPECT_EQ(mix.Frames(), kLastFrame * frame);
    EXPECT_EQ(SoundFixtures::Peak(mix, 0, 370 * frame), 0);
    EXPECT_GT(SoundFixtures::Peak(mix, 380 * frame, 400 * frame), 100);
    EXPECT_GT(SoundFixtures::Peak(mix, 2100 * frame, 5900 * frame), 100);

    KeepForViewing(first.ShotDir());

    // The second run: the same pictures and the same sound, byte for byte.
    for (const ShotCheck& check : Shots()) {
        std::string mine = ReadWhole(ShotFile(first.ShotDir(), check.frame));
        EXPECT_FALSE(mine.empty());
        EXPECT_TRUE(mine == ReadWhole(ShotFile(second.ShotDir(), check.frame)))
            << "frame " << check.frame << " differs between the runs";
    }
    std::string mixBytes = first.folder.Read("mix.wav");
    EXPECT_FALSE(mixBytes.empty());
    EXPECT_TRUE(mixBytes == second.folder.Read("mix.wav")) << "the audio differs between the runs";
    EXPECT_EQ(second.folder.Read("data/heart.dat"), Ratings(3));
}

TEST(FullGame, TheClearsRatingIsSavedWhenItsClearTimerReaches480) {
    TestGameFolder justBefore;
    TestGameFolder atTheSave;
    MakeGameFolder(justBefore);
    MakeGameFolder(atTheSave);
    ASSERT_FALSE(HasFatalFailure());
    auto saving =
        std::async(std::launch::async, [&] { return RunReplay(atTheSave, kSaveFrame, false); });
    ProcessResult before = RunReplay(justBefore, kSaveFrame - 1, false);
    ProcessResult at = saving.get();
    ASSERT_EQ(before.status, 0) << before.output;
    ASSERT_EQ(at.status, 0) << at.output;
    EXPECT_EQ(justBefore.Read("data/heart.dat"), Ratings(0)) << "not yet at clear timer 479";
    EXPECT_EQ(atTheSave.Read("data/heart.dat"), Ratings(3));
    EXPECT_FALSE(Exists(atTheSave.File("data/heart.dat.new")));
}
