// Fuzz target: any bytes as one slice of the music file, played by the music module as an
// Ogg Vorbis stream: the module's exports open the byte range, and the mixer's callback
// decodes a few blocks of it.
#include <cstring>
#include <vector>

#include "fuzz_files.h"
#include "platform/ayame/ayame.h"
#include "platform/luna/audio_device.h"

namespace {

constexpr int kDeviceRate = 44100;        // frames per second, as the game's mixer
constexpr size_t kBlockFrames = 735;      // one 60 fps frame of the mixer
constexpr int kBlocks = 6;                // a tenth of a second
constexpr size_t kGuardBytes = 64;        // other bytes of the file around the slice
constexpr uint32_t kPlayedAgainTimes = 1; // the end and a restart are reached too

// The audio device as the mixer offers it: the one stream it takes is pulled by the target.
class FuzzDevice : public IDirectSound8 {
  public:
    int SampleRate() override { return kDeviceRate; }
    bool AddStream(AudioStream* stream) override {
        if (stream_ != nullptr) {
            return false;
        }
        stream_ = stream;
        return true;
    }
    void RemoveStream(AudioStream* stream) override {
        FuzzFiles::Check(stream == stream_, "a stream the device never took was removed");
        stream_ = nullptr;
    }
    void Trace(const char*) override {}

    AudioStream* stream_ = nullptr;
};

FuzzDevice g_device;

// Pulls blocks as the mixer does; each may be short only when the stream has ended.
void Pull(AudioStream* stream, int blocks) {
    std::vector<int16_t> frames(kBlockFrames * 2);
    for (int i = 0; i < blocks; ++i) {
        size_t done = stream->Render(frames.data(), kBlockFrames);
        FuzzFiles::Check(done <= kBlockFrames, "a stream wrote more frames than asked for");
        if (done < kBlockFrames) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "ayame", {});
    IDirectSound8* device = &g_device;
    FuzzFiles::Check(Ayame_Initialize(nullptr, &device, nullptr, nullptr),
                     "the music module refused the device");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    if (size > UINT32_MAX - 2 * kGuardBytes) {
        return 0;
    }
    // The slice lies between other bytes, as a track lies between the others in pack_m.dat.
    std::vector<uint8_t> file(kGuardBytes, 0xA5);
    file.insert(file.end(), data, data + size);
    file.insert(file.end(), kGuardBytes, 0x5A);
    FuzzFiles::Write("pack_m.dat", file.data(), file.size());

    AyameInstance* player =
        Ayame_CreateInstanceFromFileEx("pack_m.dat", kGuardBytes, static_cast<uint32_t>(size), 0);
    if (player == nullptr) {
        FuzzFiles::Check(g_device.stream_ == nullptr, "a refused slice left a stream behind");
        FuzzFiles::Check(std::strlen(Ayame_GetLastError()) > 0, "a refused slice gives no reason");
        return 0;
    }
    FuzzFiles::Check(g_device.stream_ != nullptr, "a player plays through no stream");
    if (player->Play(kPlayedAgainTimes, 0)) {
        Pull(g_device.stream_, kBlocks);
        player->Rewind();
        Pull(g_device.stream_, 1);
        player->Pause();
        Pull(g_device.stream_, 1);
    }
    player->Release();
    FuzzFiles::Check(g_device.stream_ == nullptr, "a released player is still mixed");
    return 0;
}
