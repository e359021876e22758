/*
 * Builds sound data in memory for tests and reads results back from disk. The tone and square-wave
 * makers return raw bytes; MakePack wraps sample bytes in entry headers, and WriteBytes puts a
 * finished buffer in a file. In the other direction ReadWav parses a file loaded by ReadBytes, and
 * Peak measures a range of its frames. Failures come back as an empty buffer, an empty Wav, an
 * empty path or false, so the caller has to check the result.
 */
#include "tests/support/sound_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace SoundFixtures {

namespace {

// Little-endian, low byte first: 0x1234 is stored as 34 12. Bits above the low 16 are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Libogg owns the page memory and reuses it on later stream calls, so both parts are copied out at
// once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeOggTone(double seconds, double frequency, int rate, int channels,
                                   double amplitude) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // An unsupported rate or channel count ends here with an empty result. Only info exists so
    // far, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The constant serial number keeps the stream's pages the same from run to run.
    ogg_stream_init(&stream, 1234);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flush, unlike pageout, emits a page even when it is not full. Vorbis needs the first audio
    // packet to begin on a fresh page after the three headers.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }

    long total = std::lround(seconds * rate);
    const long chunk = 1024;
    bool ended = false;
    // One second at 44100 Hz takes 43 chunks of 1024 frames, one of 68, and a last pass with count
    // 0 that ends the stream. A length of zero goes straight to that last pass.
    for (long done = 0; !ended;) {
        long count = std::min(chunk, total - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                // Time comes from the absolute frame number, so the sine runs on without a jump
                // between chunks.
                double t = static_cast<double>(done + i) / rate;
                float value = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * t));
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = value;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        } else {
            // Writing zero frames marks the end of input. Without it the encoder would keep its
            // last blocks and the stream would have no end mark.
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        }
        // One write may complete no block or several, and a block may give several packets, so
        // each stage is drained before more input goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                }
            }
        }
    }
    // Pushes out what is left on a page that pageout did not consider full.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }
    // Cleared in the reverse order of setup, since the block refers to dsp and dsp refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> SquareWave16(double seconds, int rate, int16_t level, int channels) {
    std::vector<uint8_t> out;
    long frames = std::lround(seconds * rate);
    for (long i = 0; i < frames; ++i) {
        // The sign flips every 50 frames, so a cycle is 100 frames: 441 Hz at a rate of 44100,
        // 220.5 Hz at 22050.
        int16_t value = (i / 50) % 2 == 0 ? level : static_cast<int16_t>(-level);
        for (int c = 0; c < channels; ++c) {
            PutU16(out, static_cast<uint16_t>(value));
        }
    }
    return out;
}

std::vector<uint8_t> SquareWave8(double seconds, int rate, uint8_t swing, int channels) {
    std::vector<uint8_t> out;
    long frames = std::lround(seconds * rate);
    for (long i = 0; i < frames; ++i) {
        // 8-bit PCM is unsigned around 128, so a swing of 100 alternates 228 and 28. Keep swing at
        // 127 or less, as 128 + 128 wraps to 0.
        uint8_t value = static_cast<uint8_t>((i / 50) % 2 == 0 ? 128 + swing : 128 - swing);
        for (int c = 0; c < channels; ++c) {
            out.push_back(value);
        }
    }
    return out;
}

std::vector<uint8_t> MakePack(const std::vector<PackEntry>& entries, const std::string& magic) {
    std::vector<uint8_t> out(magic.begin(), magic.end());
    for (const PackEntry& entry : entries) {
        uint8_t name[32] = {};
        // The name field is 32 bytes padded with zeros. A name of 32 characters or more fills it
        // and leaves no terminator.
        std::copy_n(entry.name.begin(), std::min<size_t>(entry.name.size(), 32), name);
        out.insert(out.end(), name, name + 32);
        // Only the number written changes here; the samples still follow in full. Any value from 0
        // up is taken as given, which lets a test declare a size that does not match the data.
        uint32_t n = entry.sizeField >= 0 ? static_cast<uint32_t>(entry.sizeField)
                                          : static_cast<uint32_t>(entry.samples.size());
        PutU32(out, n);
        // Mono 16-bit gives 2 bytes per frame, and at 44100 Hz a byte rate of 88200 below.
        uint16_t blockAlign = static_cast<uint16_t>(entry.channels * entry.bits / 8);
        PutU16(out, entry.formatTag);
        PutU16(out, entry.channels);
        PutU32(out, entry.rate);
        PutU32(out, entry.rate * blockAlign);
        PutU16(out, blockAlign);
        PutU16(out, entry.bits);
        // Ends the 18-byte format block, so the samples start 54 bytes into the entry: 32 + 4 +
        // 18.
        PutU16(out, 0);
        out.insert(out.end(), entry.samples.begin(), entry.samples.end());
    }
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // A failed open leaves the stream in a failed state, so that case also returns false.
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty vector, just like an empty file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

Wav ReadWav(const std::string& path) {
    Wav wav;
    std::vector<uint8_t> bytes = ReadBytes(path);
    // Neither reader checks bounds, so the code below tests the size before calling them.
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        return wav;
    }
    // Chunks begin after the 12-byte RIFF header. Unknown ones are skipped by their size.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.begin() + static_cast<long>(at),
                       bytes.begin() + static_cast<long>(at + 4));
        size_t size = u32(at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            wav.channels = static_cast<int>(u16(body + 2));
            wav.rate = static_cast<int>(u32(body + 4));
        } else if (id == "data") {
            // A declared size beyond the end of the file is cut to the bytes present. The loop
            // below ignores an odd last byte.
            size = std::min(size, bytes.size() - body);
            for (size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<int16_t>(u16(body + i)));
            }
        }
        // RIFF pads chunks to an even length, so a chunk of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    return wav;
}

int Peak(const Wav& wav, size_t fromFrame, size_t toFrame) {
    // An unread Wav has no frames, so the result is then 0, as for an empty range.
    toFrame = std::min(toFrame, wav.Frames());
    int peak = 0;
    for (size_t f = fromFrame; f < toFrame; ++f) {
        for (int c = 0; c < wav.channels; ++c) {
            // Widening to int first lets -32768 give 32768, which int16_t cannot hold.
            peak = std::max(peak, std::abs(static_cast<int>(wav.samples[f * wav.channels + c])));
        }
    }
    return peak;
}

std::string MakeTempDir(const std::string& tag) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zc-" + tag + "-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable, terminated buffer.
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    const char* made = mkdtemp(text.data());
    return made != nullptr ? made : "";
}

void RemoveTempDir(const std::string& path) {
    // Only paths containing "/zc-" are deleted. This also ignores the empty string of a failed
    // MakeTempDir. Errors during removal are dropped.
    if (path.find("/zc-") != std::string::npos) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
}

} // namespace SoundFixtures
