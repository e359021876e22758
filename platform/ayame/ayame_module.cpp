// The music module's exports: initialised on the shared audio device, it hands out
// players of Ogg Vorbis byte ranges.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "platform/ayame/ayame.h"
#include "platform/ayame/ogg_player.h"

namespace {

// Null doubles as the mark for "not initialised": no player can be created until Ayame_Initialize
// sets it.
IDirectSound8* g_device = nullptr;
std::set<OggPlayer*> g_players; // alive, so that shutdown can free what was not released
std::string g_lastError;

void Fail(const std::string& error) {
    g_lastError = error;
}

// A player over the source, or null with the reason kept for Ayame_GetLastError.
AyameInstance* MakePlayer(OggSource* source) {
    std::string error;
    OggPlayer* player = OggPlayer::Open(source, g_device, &error);
    // The source belongs to the player from here on, also on failure: Open deletes the player it
    // could not finish, and that player's destructor deletes the source. Deleting it here as well
    // would free it twice.
    if (player == nullptr) {
        Fail(error);
        return nullptr;
    }
    g_players.insert(player);
    g_lastError.clear();
    return player;
}

// Opens the file and checks that the range lies inside it.
OggSource* OpenRange(const char* fileName, uint64_t offset, uint64_t size, bool wholeFile) {
    if (g_device == nullptr) {
        Fail("not initialised");
        return nullptr;
    }
    if (fileName == nullptr) {
        Fail("no file name");
        return nullptr;
    }
    std::string path = fileName;
    // Paths may come with backslashes: "bgm\a.ogg" is opened as "bgm/a.ogg".
    std::replace(path.begin(), path.end(), '\\', '/');
    FILE* file = std::fopen(path.c_str(), "rb");
    struct stat info {};
    if (file == nullptr || fstat(fileno(file), &info) != 0) {
        if (file != nullptr) {
            std::fclose(file);
        }
        Fail("cannot open " + path);
        return nullptr;
    }
    auto fileSize = static_cast<uint64_t>(info.st_size);
    if (wholeFile) {
        size = fileSize;
    }
    // The offset is tested first so that the unsigned subtraction cannot wrap. In a file of 1000
    // bytes, offset 900 with size 200 is refused because only 100 bytes are left. An empty file
    // fails on size 0, also when the whole file is asked for.
    if (size == 0 || offset > fileSize || size > fileSize - offset) {
        std::fclose(file);
        Fail("the range lies outside " + path);
        return nullptr;
    }
    auto* source = new OggSource();
    // From here the source's destructor closes the file.
    source->file = file;
    source->offset = offset;
    source->size = size;
    return source;
}

} // namespace

// OggPlayer::Release calls this before the player deletes itself, so Ayame_Uninitialize never
// meets a dangling pointer in the set.
void AyamePlayerReleased(OggPlayer* player) {
    g_players.erase(player);
}

extern "C" {

bool Ayame_Initialize(void*, IDirectSound8** device, void*, void*) {
    if (device == nullptr || *device == nullptr) {
        Fail("no audio device");
        return false;
    }
    g_device = *device;
    return true;
}

// Frees every player the caller left behind, then lets go of the device.
void Ayame_Uninitialize() {
    while (!g_players.empty()) {
        OggPlayer* player = *g_players.begin();
        // Taken out of the set before Discard, which deletes the player and, unlike Release, does
        // not call AyamePlayerReleased.
        g_players.erase(g_players.begin());
        player->Discard();
    }
    g_device = nullptr;
}

AyameInstance* Ayame_CreateInstanceFromFileEx(const char* fileName, uint32_t offset, uint32_t size,
                                              uint32_t) {
    // Traced ahead of the range check, so refused requests show up too.
    if (g_device != nullptr) {
        g_device->Trace(
            ("bgm create " + std::to_string(offset) + " " + std::to_string(size)).c_str());
    }
    OggSource* source = OpenRange(fileName, offset, size, false);
    return source != nullptr ? MakePlayer(source) : nullptr;
}

AyameInstance* Ayame_CreateInstanceFromFile(const char* fileName, uint32_t) {
    OggSource* source = OpenRange(fileName, 0, 0, true);
    return source != nullptr ? MakePlayer(source) : nullptr;
}

AyameInstance* Ayame_CreateInstanceFromMemory(const void* data, uint32_t size, uint32_t) {
    if (g_device == nullptr) {
        Fail("not initialised");
        return nullptr;
    }
    if (data == nullptr || size == 0) {
        Fail("no data");
        return nullptr;
    }
    auto* source = new OggSource();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // With file left null, ReadSource takes its bytes from this copy, and the caller may free its
    // own data after the call.
    source->memory.assign(bytes, bytes + size);
    source->size = size;
    return MakePlayer(source);
}

const char* Ayame_GetLastError() {
    return g_lastError.c_str();
}
}
