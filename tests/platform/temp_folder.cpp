/*
 * Creates the folder first, then resets the fake game and the platform before naming it as the
 * executable's directory. Reads and writes take names relative to it and are binary, so bytes pass
 * unchanged.
 */
#include "temp_folder.h"

#include <fstream>
#include <sstream>

#include "fake_game.h"
#include "platform/luna/luna_test.h"
#include "tests/support/sound_fixtures.h"

TempFolder::TempFolder() : path_(SoundFixtures::MakeTempDir("platform")) {
    FakeGame::Reset();
    LunaTest::ResetPlatform();
    LunaTest::SetExeDirectory(path_.c_str());
}

TempFolder::~TempFolder() {
    SoundFixtures::RemoveTempDir(path_);
}

bool TempFolder::Write(const std::string& rel, const std::string& contents) const {
    std::ofstream out(File(rel), std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string TempFolder::Read(const std::string& rel) const {
    std::ifstream in(File(rel), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
