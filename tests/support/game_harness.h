// Helpers for the game-side tests: a fresh game folder per test, the headless platform,
// blank textures for screens that need no images, and readable draw traces.
#pragma once

#include <string>
#include <vector>

#include "platform/luna/luna.h"
#include "platform/luna/luna_test.h"

// A fresh temporary folder, used as the game folder of the next run in this process;
// removed with everything in it when the object goes.
class TestGameFolder {
  public:
    TestGameFolder();
    ~TestGameFolder();
    TestGameFolder(const TestGameFolder&) = delete;
    TestGameFolder& operator=(const TestGameFolder&) = delete;

    const std::string& path() const { return path_; }
    // The absolute path of a file in the folder.
    std::string File(const std::string& rel) const;
    // Writes a file, making its parent folders; false when it could not be written.
    bool Write(const std::string& rel, const std::string& contents) const;
    // The whole file, "" when it cannot be read.
    std::string Read(const std::string& rel) const;
    // A symbolic link to build/game/<rel> (file or folder); false when that is missing.
    bool LinkFromGameDir(const std::string& rel) const;
    // A copy of the built executable, for process runs in this folder (the executable finds
    // its folder through its own path, which a link would not change).
    bool CopyExecutable() const;

  private:
    std::string path_;
};

// The headless platform (software renderer, headless sound, the log) for the lifetime of
// the object, on the folder of the last TestGameFolder.
class TestPlatform {
  public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;
    bool started() const { return started_; }

  private:
    bool started_;
};

// Every texture global of the game becomes a new, unloaded CTexture: draws are traced,
// nothing is drawn.
void MakeBlankTextures();

// The traced draws of one texture, in order.
std::vector<LunaTest::DrawCall> DrawsOf(const CTexture* texture);

// Readable forms for failure messages.
std::string Describe(const LunaTest::DrawCall& call);
std::string Describe(const std::vector<LunaTest::DrawCall>& calls);
std::string Describe(const std::vector<std::string>& events);

// <build>/shots/<group>, made when missing: where tests leave the pictures they take, to be
// looked at.
std::string ShotsDir(const std::string& group);
// The picture of frame `frame` that the platform writes into a shot folder (LunaTest::SetShots).
std::string ShotFile(const std::string& folder, int frame);
// That picture copied to <ShotsDir(group)>/<name>.png; the copy's path, "" when there was none.
std::string KeepShot(const std::string& folder, int frame, const std::string& group,
                     const std::string& name);

// The lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

// How often an event text appears in the trace.
int CountEvents(const std::string& event);

// Output and exit status of a process run.
struct ProcessResult {
    int status = -1;    // exit status, or -1 when it did not exit normally
    std::string output; // standard output and standard error together
};
// Runs a command line through the shell in a folder, with extra environment settings.
ProcessResult RunProcess(const std::string& folder, const std::string& environment,
                         const std::string& command);
