/*
 * Gives a test a temporary game folder, the software-drawn platform on it, readable forms of the
 * draw and event trace, and a way to run a command in a shell. Making a TestGameFolder points the
 * platform at that folder, so it comes before a TestPlatform. What the folder writes or links goes
 * through one path builder, with missing parents made on the way. The trace helpers read what
 * LunaTest holds at the time of the call, so they are used before the trace is cleared.
 */
#include "tests/support/game_harness.h"

#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/resources.h"
#include "tests/support/paths.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Keeps going past what cannot be removed.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    // std::remove takes files, links and empty directories alike; a nonzero return would end the
    // walk early.
    std::remove(path);
    return 0;
}

// Adds the owner's read, write and search bits to directories, so mode 0555 becomes 0755. Files
// are left alone, because removing one needs rights on its folder, not on the file.
int OpenUp(const char* path, const struct stat* info, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) {
        chmod(path, (info->st_mode & 07777) | S_IRWXU);
    }
    return 0;
}

// Makes each directory above the last component: "/tmp/a/data/x.dat" tries /tmp, /tmp/a and
// /tmp/a/data, never x.dat. The search starts at 1 to skip the leading slash, and a directory that
// already exists counts as success.
bool MakeParents(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

} // namespace

TestGameFolder::TestGameFolder() : path_(SoundFixtures::MakeTempDir("test")) {
    LunaTest::SetExeDirectory(path_.c_str());
}

TestGameFolder::~TestGameFolder() {
    if (path_.empty()) {
        return;
    }
    // Folders a test made unreadable are opened up first so that all of it goes.
    nftw(path_.c_str(), OpenUp, 16, FTW_PHYS);
    // Depth first, so a directory is empty by the time it is removed. FTW_PHYS keeps the walk from
    // following links: a linked asset folder loses its link, not its files.
    nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TestGameFolder::File(const std::string& rel) const {
    return path_ + "/" + rel;
}

bool TestGameFolder::Write(const std::string& rel, const std::string& contents) const {
    std::string full = File(rel);
    if (!MakeParents(full)) {
        return false;
    }
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out);
}

std::string TestGameFolder::Read(const std::string& rel) const {
    std::ifstream in(File(rel), std::ios::binary);
    if (!in) {
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TestGameFolder::LinkFromGameDir(const std::string& rel) const {
    std::string target = TestPaths::GameDir() + "/" + rel;
    struct stat info {};
    // symlink would succeed even with nothing at the target, so a missing one is caught here.
    if (stat(target.c_str(), &info) != 0) {
        return false;
    }
    std::string link = File(rel);
    return MakeParents(link) && symlink(target.c_str(), link.c_str()) == 0;
}

bool TestGameFolder::CopyExecutable() const {
    std::ifstream in(TestPaths::GameDir() + "/zombiechain", std::ios::binary);
    if (!in) {
        return false;
    }
    std::string target = File("zombiechain");
    {
        // The inner scope closes the copy, and so flushes it, before its mode is changed.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        if (!out) {
            return false;
        }
    }
    return chmod(target.c_str(), 0755) == 0;
}

TestPlatform::TestPlatform() : started_(LunaTest::StartPlatform()) {}

TestPlatform::~TestPlatform() {
    LunaTest::StopPlatform();
}

// The old pointers are overwritten without being released; ResetGameState leaves that to the
// platform.
void MakeBlankTextures() {
    for (const TextureSlot& slot : kTextureTable) {
        *slot.global = new CTexture();
    }
}

std::vector<LunaTest::DrawCall> DrawsOf(const CTexture* texture) {
    std::vector<LunaTest::DrawCall> found;
    for (const LunaTest::DrawCall& call : LunaTest::DrawCalls()) {
        if (call.texture == texture) {
            found.push_back(call);
        }
    }
    return found;
}

std::string Describe(const LunaTest::DrawCall& call) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "draw %p src(%d,%d,%d,%d) dst(%d,%d,%d,%d) angle %ld colour %08x blend %d%s",
                  static_cast<const void*>(call.texture), call.src.left, call.src.top,
                  call.src.right, call.src.bottom, call.dst.left, call.dst.top, call.dst.right,
                  call.dst.bottom, call.angle, static_cast<unsigned>(call.color), call.blend,
                  call.loaded ? "" : " (not loaded)");
    return text;
}

std::string Describe(const std::vector<LunaTest::DrawCall>& calls) {
    std::string text;
    for (const LunaTest::DrawCall& call : calls) {
        text += Describe(call) + "\n";
    }
    return text;
}

std::string Describe(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& event : events) {
        text += event + "\n";
    }
    return text;
}

std::string ShotsDir(const std::string& group) {
    const std::string dir = std::string(ZC_BINARY_DIR) + "/shots/" + group;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

std::string ShotFile(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    return folder + name;
}

// The error_code form makes a missing picture an empty result instead of an exception. A copy kept
// by an earlier run is replaced.
std::string KeepShot(const std::string& folder, int frame, const std::string& group,
                     const std::string& name) {
    const std::string path = ShotsDir(group) + "/" + name + ".png";
    std::error_code failed;
    std::filesystem::copy_file(ShotFile(folder, frame), path,
                               std::filesystem::copy_options::overwrite_existing, failed);
    return failed ? std::string() : path;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // A final line end adds no empty line, but blank lines inside stay: "a\n\nb\n" gives "a", ""
    // and "b".
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

int CountEvents(const std::string& event) {
    int count = 0;
    for (const std::string& seen : LunaTest::Events()) {
        count += seen == event ? 1 : 0;
    }
    return count;
}

ProcessResult RunProcess(const std::string& folder, const std::string& environment,
                         const std::string& command) {
    ProcessResult result;
    // A failed cd stops the command from running. The environment is unquoted, so the shell splits
    // it into NAME=value words for env, and it may be empty.
    std::string line = "cd '" + folder + "' && env " + environment + " " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0) {
        result.output.append(chunk, got);
    }
    int status = pclose(pipe);
    // pclose returns an encoded wait status, so an exit code of 3 has to be unpacked; otherwise
    // the status stays -1.
    if (status != -1 && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    return result;
}
