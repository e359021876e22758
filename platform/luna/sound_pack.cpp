// Luna's sound packs: "LSD\0", then entries back to back, each a 32-byte name, the byte
// count n, an 18-byte WAVEFORMATEX and n bytes of samples; little-endian throughout. One
// entry is read by name and converted to the mixer's format.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sound_internal.h"

namespace {

constexpr size_t kNameBytes = 32;
constexpr size_t kEntryHeaderBytes = kNameBytes + 4 + 18;
constexpr uint16_t kFormatPcm = 1;
// Rates above this are taken for a damaged header: converting them would need a buffer
// out of all proportion.
constexpr uint32_t kHighestSampleRate = 1000000; // samples per second
// An effect lasts seconds. A low rate makes a small entry long (2,800 bytes at 1 Hz are 47
// minutes, 2.4 GB to convert), so what an entry may become is bounded, as is SDL's work
// buffer, which holds floats beside a scratch copy: a minute at any rate up to 48 kHz fits.
constexpr double kLongestEntryFrames = 60.0 * kLunaSampleRate; // a minute, converted
constexpr uint64_t kMostConversionBytes = uint64_t{64} << 20;

uint16_t GetU16(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t GetU32(const unsigned char* at) {
    return static_cast<uint32_t>(GetU16(at)) | static_cast<uint32_t>(GetU16(at + 2)) << 16;
}

struct PackFile {
    FILE* file = nullptr;
    ~PackFile() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

// The entry's format as SDL names it; false for what the mixer does not take.
bool SourceFormat(const unsigned char* format, SDL_AudioFormat* sdlFormat, int* channels, int* rate,
                  size_t* frameBytes, std::string* error) {
    uint16_t tag = GetU16(format);
    uint16_t channelCount = GetU16(format + 2);
    uint32_t samplesPerSecond = GetU32(format + 4);
    uint16_t bits = GetU16(format + 14);
    if (tag != kFormatPcm) {
        *error = "format tag " + std::to_string(tag) + " is not PCM";
        return false;
    }
    if (channelCount < 1 || channelCount > 2) {
        *error = std::to_string(channelCount) + " channels";
        return false;
    }
    if (bits != 8 && bits != 16) {
        *error = std::to_string(bits) + " bits a sample";
        return false;
    }
    if (samplesPerSecond == 0 || samplesPerSecond > kHighestSampleRate) {
        *error = "a rate of " + std::to_string(samplesPerSecond);
        return false;
    }
    *sdlFormat = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    *channels = channelCount;
    *rate = static_cast<int>(samplesPerSecond);
    // the block alignment field is not trusted: the frame size follows from the format
    *frameBytes = static_cast<size_t>(channelCount) * (bits / 8);
    return true;
}

// SDL's converter from the entry's format to the mixer's stereo 16-bit at its rate, for the
// entry's whole frames (usable bytes); refused before anything is allocated when the entry
// would cost more than an effect ever needs.
bool PlanConversion(const unsigned char* format, uint32_t n, SDL_AudioCVT* cvt, size_t* usable,
                    std::string* error) {
    SDL_AudioFormat sdlFormat;
    int channels = 0;
    int rate = 0;
    size_t frameBytes = 0;
    if (!SourceFormat(format, &sdlFormat, &channels, &rate, &frameBytes, error)) {
        return false;
    }
    *usable = n / frameBytes * frameBytes;
    if (*usable == 0 || *usable > static_cast<size_t>(INT32_MAX)) {
        *error = "the entry holds no whole sample frame";
        return false;
    }
    if (SDL_BuildAudioCVT(cvt, sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          kLunaChannels, kLunaSampleRate) < 0) {
        *error = std::string("no conversion: ") + SDL_GetError();
        return false;
    }
    double frames =
        static_cast<double>(*usable) * cvt->len_ratio / (kLunaChannels * sizeof(int16_t));
    if (frames > kLongestEntryFrames) {
        *error = "longer than a minute once converted";
        return false;
    }
    if (static_cast<uint64_t>(*usable) * static_cast<uint64_t>(cvt->len_mult) >
        kMostConversionBytes) {
        *error = "too large to convert";
        return false;
    }
    return true;
}

// The entry's bytes, at the start of a buffer of the room the plan asked for, into the
// mixer's format. SDL's converter works on the whole buffer at once (its streaming form
// keeps back the tail).
bool Convert(SDL_AudioCVT* cvt, std::vector<Uint8>* buffer, size_t usable,
             std::vector<int16_t>* samples, std::string* error) {
    cvt->buf = buffer->data();
    cvt->len = static_cast<int>(usable);
    if (cvt->needed && SDL_ConvertAudio(cvt) != 0) {
        *error = std::string("conversion failed: ") + SDL_GetError();
        return false;
    }
    int bytes = cvt->needed ? cvt->len_cvt : cvt->len;
    // whole stereo frames only
    size_t frames = static_cast<size_t>(bytes) / (kLunaChannels * sizeof(int16_t));
    samples->resize(frames * kLunaChannels);
    // An entry shorter than one frame at the mixer's rate leaves nothing, and no address to
    // copy to.
    if (!samples->empty()) {
        std::memcpy(samples->data(), buffer->data(), samples->size() * sizeof(int16_t));
    }
    return true;
}

// The first entry of the name, read and converted.
bool ReadEntry(const std::string& pack, const std::string& name, std::vector<int16_t>* samples,
               std::string* error) {
    std::string path = pack;
    std::replace(path.begin(), path.end(), '\\', '/');
    PackFile pf;
    pf.file = std::fopen(path.c_str(), "rb");
    if (pf.file == nullptr) {
        *error = "cannot open the pack";
        return false;
    }
    if (fseeko(pf.file, 0, SEEK_END) != 0) {
        *error = "cannot read the pack";
        return false;
    }
    off_t fileSize = ftello(pf.file);
    std::rewind(pf.file);
    unsigned char magic[4];
    if (fileSize < 4 || std::fread(magic, 1, 4, pf.file) != 4 ||
        std::memcmp(magic, "LSD\0", 4) != 0) {
        *error = "not a sound pack";
        return false;
    }
    off_t at = 4;
    while (at < fileSize) {
        unsigned char header[kEntryHeaderBytes];
        if (fileSize - at < static_cast<off_t>(kEntryHeaderBytes) ||
            std::fread(header, 1, kEntryHeaderBytes, pf.file) != kEntryHeaderBytes) {
            *error = "an entry is cut short";
            return false;
        }
        at += kEntryHeaderBytes;
        uint32_t n = GetU32(header + kNameBytes);
        // the size is checked before anything is allocated for it
        if (static_cast<off_t>(n) > fileSize - at) {
            *error = "an entry runs past the end of the pack";
            return false;
        }
        size_t nameLength = strnlen(reinterpret_cast<const char*>(header), kNameBytes);
        bool match = name.size() == nameLength && std::memcmp(header, name.data(), nameLength) == 0;
        if (!match) {
            at += n;
            if (fseeko(pf.file, at, SEEK_SET) != 0) {
                *error = "cannot read the pack";
                return false;
            }
            continue;
        }
        if (n == 0) {
            *error = "the entry holds no samples";
            return false;
        }
        SDL_AudioCVT cvt;
        size_t usable = 0;
        if (!PlanConversion(header + kNameBytes + 4, n, &cvt, &usable, error)) {
            return false;
        }
        std::vector<Uint8> buffer(usable * static_cast<size_t>(cvt.len_mult));
        if (std::fread(buffer.data(), 1, usable, pf.file) != usable) {
            *error = "an entry is cut short";
            return false;
        }
        return Convert(&cvt, &buffer, usable, samples, error);
    }
    *error = "no such entry";
    return false;
}

} // namespace

bool LunaReadSoundPack(const std::string& pack, const std::string& name,
                       std::vector<int16_t>* samples, std::string* error) {
    // Within the bounds an entry may still find no memory left: refused like a damaged one.
    try {
        return ReadEntry(pack, name, samples, error);
    } catch (const std::bad_alloc&) {
        *error = "out of memory";
        return false;
    }
}
