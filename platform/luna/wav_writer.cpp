// The mix written to a WAV file (LUNA_AUDIO_OUT), for listening to a run and for tests.
#include <algorithm>

#include "sound_internal.h"

namespace {

void PutU16(unsigned char* at, uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void PutU32(unsigned char* at, uint32_t value) {
    PutU16(at, value & 0xFFFF);
    PutU16(at + 2, value >> 16);
}

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kBytesPerFrame = kLunaChannels * 2;

} // namespace

LunaWavWriter::~LunaWavWriter() {
    Close();
}

bool LunaWavWriter::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    dataBytes_ = 0;
    WriteHeader();
    return true;
}

// A RIFF header for 16-bit stereo PCM at the mixer's rate, with the sizes written so far,
// so that a run that ends abruptly still leaves a readable file.
void LunaWavWriter::WriteHeader() {
    unsigned char header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                          'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                                          0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                                          0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    PutU32(header + 4, kHeaderBytes - 8 + dataBytes_);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1); // PCM
    PutU16(header + 22, kLunaChannels);
    PutU32(header + 24, kLunaSampleRate);
    PutU32(header + 28, kLunaSampleRate * kBytesPerFrame);
    PutU16(header + 32, kBytesPerFrame);
    PutU16(header + 34, 16);
    PutU32(header + 40, dataBytes_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, kHeaderBytes, file_);
    std::fseek(file_, 0, SEEK_END);
}

void LunaWavWriter::Write(const int16_t* frames, size_t frameCount) {
    if (file_ == nullptr || frameCount == 0) {
        return;
    }
    // The file holds little-endian samples whatever the machine's order.
    unsigned char bytes[1024 * kBytesPerFrame];
    size_t sampleCount = frameCount * kLunaChannels;
    for (size_t done = 0; done < sampleCount;) {
        size_t run = std::min<size_t>(sampleCount - done, sizeof bytes / 2);
        for (size_t i = 0; i < run; ++i) {
            PutU16(bytes + i * 2, static_cast<uint16_t>(frames[done + i]));
        }
        std::fwrite(bytes, 2, run, file_);
        done += run;
    }
    dataBytes_ += static_cast<uint32_t>(sampleCount * 2);
    WriteHeader();
    std::fflush(file_);
}

void LunaWavWriter::Close() {
    if (file_ != nullptr) {
        WriteHeader();
        std::fclose(file_);
        file_ = nullptr;
    }
}
