/*
 * Prepares a test's game folder with a music module and an effect pack, then starts and stops the
 * game's sound. The installers must run before StartGameSound if it is to find their files.
 */
#include "tests/support/sound_harness.h"

#include <sys/stat.h>

#include <fstream>

#include "sound/sound_setup.h"
#include "tests/support/sound_fixtures.h"

namespace SoundHarness {

std::string TestModuleDir(const std::string& variant) {
    return std::string(ZC_TEST_MODULE_DIR) + "/" + variant;
}

std::string RealModulePath() {
    return std::string(ZC_GAME_DIR) + "/Ayame.so";
}

bool InstallModule(const std::string& modulePath, const std::string& folder) {
    std::ifstream in(modulePath, std::ios::binary);
    // Checked before the old target is removed, so a missing source leaves the folder as it was.
    if (!in) {
        return false;
    }
    std::string target = folder + "/Ayame.so";
    std::remove(target.c_str()); // a running test may still have the old one mapped
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return static_cast<bool>(out);
}

bool InstallRecordingModule(const std::string& folder) {
    return InstallModule(TestModuleDir("recording") + "/Ayame.so", folder);
}

bool InstallEffectPack(const std::string& folder) {
    std::vector<SoundFixtures::PackEntry> entries;
    // Entries follow the order of kSeTable, with its names.
    for (const SeEntry& row : kSeTable) {
        SoundFixtures::PackEntry entry;
        entry.name = row.name;
        entry.samples = SoundFixtures::SquareWave16(0.05, 22050, 1000);
        entries.push_back(entry);
    }
    // The result is ignored because the folder may already exist. If it is truly missing,
    // WriteBytes returns false.
    mkdir((folder + "/sound").c_str(), 0755);
    return SoundFixtures::WriteBytes(folder + "/sound/sound_p.lsd",
                                     SoundFixtures::MakePack(entries));
}

bool StartGameSound() {
    return InitSound();
}

void StopGameSound() {
    UninitSound();
}

} // namespace SoundHarness
