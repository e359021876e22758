/*
 * Builds a 16-bit PCM WAV file in memory, then writes it in one go. Both WriteWav overloads hand
 * their channels to Write, which lays out header and samples with the same byte, format and
 * rounding helpers that the sound pack uses.
 */
#include "wav.h"

#include <cstdio>
#include <vector>

namespace audio {
namespace {

bool Write(const std::string& path, const std::vector<const dsp::Mono*>& channels, long rate) {
    size_t frames = channels[0]->size();
    uint32_t count = static_cast<uint32_t>(channels.size());
    uint32_t data = static_cast<uint32_t>(frames * count * 2);
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts the bytes after this field: 1000 stereo frames make 4000 data bytes, 4036 here and a
    // file of 4044.
    PutLittle32(&b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle32(&b, 16);
    PutPcmFormat(&b, count, rate);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLittle32(&b, data);
    // Samples are interleaved frame by frame, so every channel must be at least as long as the
    // first.
    for (size_t i = 0; i < frames; ++i)
        for (const dsp::Mono* c : channels)
            PutLittle16(&b, static_cast<uint16_t>(ToPcm16((*c)[i])));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // The file is closed even after a failed write, and the result of closing counts because
    // buffered bytes may only be written then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

void PutLittle16(std::vector<uint8_t>* b, uint32_t v) {
    b->push_back(static_cast<uint8_t>(v));
    b->push_back(static_cast<uint8_t>(v >> 8));
}

void PutLittle32(std::vector<uint8_t>* b, uint32_t v) {
    PutLittle16(b, v & 0xffff);
    PutLittle16(b, v >> 16);
}

void PutPcmFormat(std::vector<uint8_t>* b, uint32_t channels, long rate) {
    PutLittle16(b, 1); // PCM
    PutLittle16(b, channels);
    PutLittle32(b, static_cast<uint32_t>(rate));
    PutLittle32(b, static_cast<uint32_t>(rate) * channels * 2);
    PutLittle16(b, channels * 2);
    PutLittle16(b, 16);
}

int16_t ToPcm16(float x) {
    double v = std::floor(static_cast<double>(x) * 32767.0 + 0.5);
    // The limits come before the cast, since converting a double outside the range of int16_t is
    // undefined.
    if (v > 32000.0)
        v = 32000.0;
    if (v < -32000.0)
        v = -32000.0;
    return static_cast<int16_t>(v);
}

bool WriteWav(const std::string& path, const dsp::Stereo& audio, long rate) {
    return Write(path, {&audio.left, &audio.right}, rate);
}

bool WriteWav(const std::string& path, const dsp::Mono& audio, long rate) {
    return Write(path, {&audio}, rate);
}

} // namespace audio
