// Runs of the built game as a process, each in its own copy of the game folder: headless
// replays, the single-instance lock, bad input at start, a run without a display, and a
// windowed run on an X server of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/game_harness.h"
#include "tests/support/paths.h"

namespace {

// A complete game folder of its own: a copy of the executable, links to the data the game
// only reads, and a best-rating file of its own, never the player's in build/game.
void MakeGameFolder(const TestGameFolder& folder) {
    ASSERT_TRUE(folder.CopyExecutable());
    for (const char* entry : {"Ayame.so", "image", "stage", "sound", "pack_m.dat"}) {
        folder.LinkFromGameDir(entry); // what is not built yet is simply missing
    }
    ASSERT_TRUE(folder.Write("game.conf", "1\n"));
    std::ifstream shipped(TestPaths::AssetsDir() + "/data/heart.dat", std::ios::binary);
    std::ostringstream ratings;
    ratings << shipped.rdbuf();
    ASSERT_TRUE(folder.Write("data/heart.dat", ratings.str()));
}

ProcessResult RunHeadless(const TestGameFolder& folder, const std::string& replay,
                          const std::string& more = "") {
    EXPECT_TRUE(folder.Write("replay.txt", replay));
    return RunProcess(folder.path(),
                      "LUNA_HEADLESS=1 LUNA_REPLAY=replay.txt LUNA_MAX_FRAMES=600 " + more,
                      "./zombiechain");
}

bool StartsWithTheReport(const std::string& log) {
    return log.rfind("\n" + std::string(46, '=') + " SystemInfomarion\n  ■ Directory  : ", 0) == 0;
}

// An X server for one test (Xvfb, from scripts/install-deps.sh) on the first free display,
// which the server itself picks and reports; stopped with the object.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(ends[0]);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // The number comes once the server accepts clients; nothing comes when it cannot start.
        char c;
        std::string number;
        while (server_ > 0 && read(ends[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ends[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    // ":N", or "" when the server did not start.
    const std::string& name() const { return name_; }

  private:
    pid_t server_ = -1;
    std::string name_;
};

} // namespace

// Frame 2 draws the main loop; in frame 3 the final state runs, which draws nothing.
TEST(ShellRun, EscAtFrameThreeEndsTheRunWithStatusZero) {
    TestGameFolder folder;
    MakeGameFolder(folder);
    ProcessResult run = RunHeadless(folder, "3 key escape\n", "LUNA_SHOTS=2,3 LUNA_SHOT_DIR=shots");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(folder.Read("shots/frame-000002.png").empty());
    EXPECT_TRUE(folder.Read("shots/frame-000003.png").empty()) << "the main loop ran on";
    std::string log = folder.Read("debug.log");
    EXPECT_TRUE(StartsWithTheReport(log)) << log;
    EXPECT_NE(log.find("  ■ Luna for DX8 (Modified) : Build "), std::string::npos);
}

// The pictures written show which frames ran: a close of frame 5 ends the run before frame 5,
// a limit of 20 frames after frame 20, each well before the replay's own limit of 600.
TEST(ShellRun, TheCloseAndTheFrameLimitEndTheRunWithStatusZero) {
    TestGameFolder folder;
    MakeGameFolder(folder);
    ProcessResult closed = RunHeadless(folder, "5 close\n", "LUNA_SHOTS=4,5 LUNA_SHOT_DIR=closed");
    EXPECT_EQ(closed.status, 0) << closed.output;
    EXPECT_FALSE(folder.Read("closed/frame-000004.png").empty());
    EXPECT_TRUE(folder.Read("closed/frame-000005.png").empty()) << "frame 5 ran after the close";

    ProcessResult limited =
        RunHeadless(folder, "", "LUNA_MAX_FRAMES=20 LUNA_SHOTS=20,21 LUNA_SHOT_DIR=limited");
    EXPECT_EQ(limited.status, 0) << limited.output;
    EXPECT_FALSE(folder.Read("limited/frame-000020.png").empty());
    EXPECT_TRUE(folder.Read("limited/frame-000021.png").empty()) << "frame 21 ran past the limit";
}

TEST(ShellRun, ABadTestSettingIsNamedOnStandardError) {
    TestGameFolder folder;
    MakeGameFolder(folder);
    ProcessResult missing =
        RunProcess(folder.path(), "LUNA_HEADLESS=1 LUNA_REPLAY=nothing.txt", "./zombiechain");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("nothing.txt"), std::string::npos) << missing.output;

    ProcessResult wrong = RunHeadless(folder, "2 key escape\n", "LUNA_MAX_FRAMES=many");
    EXPECT_EQ(wrong.status, 0) << "an unreadable frame limit is ignored";
    EXPECT_NE(wrong.output.find("LUNA_MAX_FRAMES"), std::string::npos) << wrong.output;

    ProcessResult shots = RunHeadless(folder, "3 key escape\n", "LUNA_SHOTS=x,2 LUNA_SHOT_DIR=.");
    EXPECT_EQ(shots.status, 0) << "a bad shot entry is ignored";
    EXPECT_NE(shots.output.find("LUNA_SHOTS entry \"x\""), std::string::npos) << shots.output;
    EXPECT_TRUE(std::ifstream(folder.File("frame-000002.png")).good()) << "the good entry stands";
}

TEST(ShellRun, BadInputAtStartNeverStopsTheGame) {
    struct Case {
        const char* name;
        std::string file;
        std::string contents;
    };
    const Case cases[] = {
        {"binary game.conf", "game.conf", std::string("\x00\x01\xfe\xff\x80\n0", 7)},
        {"game.conf is a folder", "game.conf/inside", "0"},
        {"debug.log cannot be written", "debug.log/inside", "x"},
    };
    for (const Case& c : cases) {
        TestGameFolder folder;
        MakeGameFolder(folder);
        if (c.file == "game.conf/inside") {
            std::remove(folder.File("game.conf").c_str());
        }
        ASSERT_TRUE(folder.Write(c.file, c.contents)) << c.name;
        ProcessResult run =
            RunHeadless(folder, "3 key escape\n", "LUNA_SHOTS=2 LUNA_SHOT_DIR=shots");
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_FALSE(folder.Read("shots/frame-000002.png").empty())
            << c.name << ": the start did not reach the main loop";
    }
}

TEST(ShellRun, ASecondInstanceOfTheSameFolderIsRefused) {
    TestGameFolder folder;
    MakeGameFolder(folder);
    TestGameFolder other;
    MakeGameFolder(other);

    // The first instance runs headless for a long while; we stop it ourselves.
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        if (chdir(folder.path().c_str()) != 0) {
            _exit(99);
        }
        setenv("LUNA_HEADLESS", "1", 1);
        setenv("LUNA_MAX_FRAMES", "100000000", 1);
        execl("./zombiechain", "zombiechain", static_cast<char*>(nullptr));
        _exit(98);
    }
    // It holds the lock once its log has the report's last line.
    bool running = false;
    for (int i = 0; i < 200 && !running; ++i) {
        running = folder.Read("debug.log").find("Luna for DX8") != std::string::npos;
        if (!running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_TRUE(running);

    ProcessResult second =
        RunProcess(folder.path(), "LUNA_HEADLESS=1 LUNA_MAX_FRAMES=2", "./zombiechain");
    ProcessResult elsewhere =
        RunProcess(other.path(), "LUNA_HEADLESS=1 LUNA_MAX_FRAMES=2", "./zombiechain");
    std::string firstLog = folder.Read("debug.log");

    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);

    char* real = realpath(folder.path().c_str(), nullptr);
    std::string resolved = real != nullptr ? real : folder.path();
    std::free(real);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output, "Zombie Chain is already running from " + resolved + "\n");
    EXPECT_TRUE(StartsWithTheReport(firstLog)) << "the refused instance left the log alone";
    EXPECT_EQ(elsewhere.status, 0) << "another folder is another game";
}

// Where SDL ends up with a video driver that shows nothing, the run stops at once and says
// why; headless, the same environment plays as ever.
TEST(ShellRun, WithoutADisplayTheRunIsRefusedUnlessHeadless) {
    struct Case {
        const char* unset; // by a nested env, since RunProcess's settings only add
        const char* set;
        const char* why;
    };
    const Case cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen",
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "DISPLAY=:99 SDL_VIDEODRIVER=dummy",
         "SDL's video driver is \"dummy\", which shows none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        TestGameFolder folder;
        MakeGameFolder(folder);
        // the frame limit ends a run that would otherwise go on unseen
        const std::string environment =
            std::string(c.set) + " SDL_AUDIODRIVER=dummy LUNA_MAX_FRAMES=120";
        const std::string command = std::string("env ") + c.unset + " ./zombiechain";
        const std::string line = "Zombie Chain: no display to open the window on (" +
                                 std::string(c.why) + "); set LUNA_HEADLESS=1 to run without one\n";
        ProcessResult refused = RunProcess(folder.path(), environment, command);
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_NE(refused.output.find(line), std::string::npos) << refused.output;
        EXPECT_EQ(folder.Read("debug.log"), line);

        ASSERT_TRUE(folder.Write("replay.txt", "3 key escape\n"));
        ProcessResult headless = RunProcess(
            folder.path(),
            environment +
                " LUNA_HEADLESS=1 LUNA_REPLAY=replay.txt LUNA_SHOTS=2 LUNA_SHOT_DIR=shots",
            command);
        EXPECT_EQ(headless.status, 0) << headless.output;
        EXPECT_FALSE(folder.Read("shots/frame-000002.png").empty());
    }
}

TEST(ShellRun, AWindowedRunIsPacedToSixtyFramesASecond) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps.sh)";
    TestGameFolder folder;
    MakeGameFolder(folder);
    // The system's X and D-Bus libraries keep some memory to the end, which the sanitizer
    // tree's leak check would count against the game.
    auto start = std::chrono::steady_clock::now();
    ProcessResult run = RunProcess(folder.path(),
                                   "DISPLAY=" + display.name() +
                                       " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                       "LUNA_MAX_FRAMES=120",
                                   "env -u WAYLAND_DISPLAY ./zombiechain");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 0) << run.output;
    // 120 frames at 60 a second cannot take less than 119 frame periods.
    EXPECT_GE(seconds, 119.0 / 60.0);
    EXPECT_TRUE(StartsWithTheReport(folder.Read("debug.log")));
}
