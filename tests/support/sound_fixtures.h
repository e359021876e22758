// Small sound data made by the tests themselves: Ogg Vorbis tones, sound packs written
// entry by entry (also broken ones), and WAV files read back for their loudness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundFixtures {

// A sine tone as a complete Ogg Vorbis stream.
std::vector<uint8_t> EncodeOggTone(double seconds, double frequency, int rate = 44100,
                                   int channels = 2, double amplitude = 0.5);

// One entry of a sound pack, the sizes and format fields as they go into the file.
struct PackEntry {
    std::string name;
    uint16_t formatTag = 1; // PCM
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::vector<uint8_t> samples;
    int64_t sizeField = -1; // the entry's n; -1 for the true size
};

// A mono 16-bit square wave of the given length and level.
std::vector<uint8_t> SquareWave16(double seconds, int rate, int16_t level, int channels = 1);
std::vector<uint8_t> SquareWave8(double seconds, int rate, uint8_t swing, int channels = 1);

// "LSD\0" (or another magic) and the entries back to back.
std::vector<uint8_t> MakePack(const std::vector<PackEntry>& entries,
                              const std::string& magic = std::string("LSD\0", 4));

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// The samples of a 16-bit PCM WAV file, interleaved; empty when it cannot be read.
struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};
Wav ReadWav(const std::string& path);

// The largest absolute sample of frames [from, to) (clamped to the file).
int Peak(const Wav& wav, size_t fromFrame, size_t toFrame);
// Frames per 60 fps frame at 44.1 kHz: where frame N's samples start is (N - 1) * 735.
constexpr size_t kFramesPerVideoFrame = 735;

// A fresh empty directory under the system's temporary folder ($TMPDIR, else /tmp); "" when
// none could be made.
std::string MakeTempDir(const std::string& tag);
// Removes a directory made by MakeTempDir, with everything in it.
void RemoveTempDir(const std::string& path);

} // namespace SoundFixtures
