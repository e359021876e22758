#include "vorbis_fit.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace audio {
namespace {

struct Packet {
    std::vector<uint8_t> data;
    ogg_int64_t granule = 0;
    ogg_int64_t number = 0;
    bool bos = false;
    bool eos = false;
};

Packet Copy(const ogg_packet& op) {
    Packet p;
    p.data.assign(op.packet, op.packet + op.bytes);
    p.granule = op.granulepos;
    p.number = op.packetno;
    p.bos = op.b_o_s != 0;
    p.eos = op.e_o_s != 0;
    return p;
}

struct Encoded {
    Packet ident;
    Packet setup;
    std::vector<Packet> audio;
};

// How the encoder is driven: a quality level, or an average bitrate when the quality levels
// step past the size.
struct Setting {
    bool managed = false;
    double quality = 0.0; // -0.1 to 1
    long bitrate = 0;     // bits a second
};

// Runs the encoder once; the comment header is made separately so that padding it needs no
// new encode.
bool EncodeAt(const dsp::Stereo& audio, const TrackFormat& format, const Setting& setting,
              Encoded* out) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    int status = setting.managed ? vorbis_encode_init(&vi, format.channels, format.rate, -1,
                                                      setting.bitrate, -1)
                                 : vorbis_encode_init_vbr(&vi, format.channels, format.rate,
                                                          static_cast<float>(setting.quality));
    if (status != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_packet ident, comment, setup;
    vorbis_analysis_headerout(&vd, &vc, &ident, &comment, &setup);
    out->ident = Copy(ident);
    out->setup = Copy(setup);
    out->audio.clear();

    auto drain = [&]() {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
                out->audio.push_back(Copy(op));
        }
    };
    const size_t kChunk = 1024;
    size_t n = audio.size();
    for (size_t at = 0; at < n; at += kChunk) {
        size_t count = std::min(kChunk, n - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            if (format.channels == 1) {
                buffer[0][i] = 0.5f * (audio.left[at + i] + audio.right[at + i]);
            } else {
                buffer[0][i] = audio.left[at + i];
                buffer[1][i] = audio.right[at + i];
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();

    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return !out->audio.empty();
}

// The comment header with the tags and `pad` filler characters.
Packet CommentPacket(const Tags& tags, size_t pad) {
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& tag : tags)
        vorbis_comment_add_tag(&vc, tag.first.c_str(), tag.second.c_str());
    std::string filler(pad, '.');
    vorbis_comment_add_tag(&vc, "PADDING", filler.c_str());
    ogg_packet op;
    vorbis_commentheader_out(&vc, &op);
    Packet p = Copy(op);
    ogg_packet_clear(&op);
    vorbis_comment_clear(&vc);
    return p;
}

void PacketIn(ogg_stream_state* os, const Packet& p) {
    ogg_packet op;
    std::memset(&op, 0, sizeof op);
    op.packet = const_cast<unsigned char*>(p.data.data());
    op.bytes = static_cast<long>(p.data.size());
    op.b_o_s = p.bos;
    op.e_o_s = p.eos;
    op.granulepos = p.granule;
    op.packetno = p.number;
    ogg_stream_packetin(os, &op);
}

void Append(std::vector<uint8_t>* out, const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

// Lays the packets into pages: the identification header alone on the first page, the
// comment and setup headers (on one page, or each on its own) and then the audio.
std::vector<uint8_t> Paginate(const Encoded& enc, const Packet& comment, uint32_t serial,
                              bool commentAlone) {
    std::vector<uint8_t> out;
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));
    ogg_page page;
    PacketIn(&os, enc.ident);
    while (ogg_stream_flush(&os, &page))
        Append(&out, page);
    PacketIn(&os, comment);
    if (commentAlone)
        while (ogg_stream_flush(&os, &page))
            Append(&out, page);
    PacketIn(&os, enc.setup);
    // The audio must start on a fresh page, or the headers are not framed as decoders expect.
    while (ogg_stream_flush(&os, &page))
        Append(&out, page);
    for (const Packet& p : enc.audio) {
        PacketIn(&os, p);
        while (ogg_stream_pageout(&os, &page))
            Append(&out, page);
    }
    while (ogg_stream_flush(&os, &page))
        Append(&out, page);
    ogg_stream_clear(&os);
    return out;
}

} // namespace

bool EncodeToSize(const dsp::Stereo& audio, const TrackFormat& format, const Tags& tags,
                  size_t size, std::vector<uint8_t>* out, double* quality, std::string* error) {
    const Packet bare = CommentPacket(tags, 0);
    auto sizeAt = [&](const Setting& setting, Encoded* e) -> size_t {
        if (!EncodeAt(audio, format, setting, e))
            return SIZE_MAX;
        return Paginate(*e, bare, format.serial, false).size();
    };

    // The highest quality that still fits, by bisection.
    Setting low;
    low.quality = -0.1;
    Encoded enc;
    size_t lowest = sizeAt(low, &enc);
    if (lowest > size) {
        *error = "even the lowest quality needs " + std::to_string(lowest) + " bytes, not " +
                 std::to_string(size);
        return false;
    }
    Encoded best = enc;
    size_t bestSize = lowest;
    double bestQ = low.quality;
    double lo = -0.1, hi = 1.0;
    for (int i = 0; i < 20; ++i) {
        Setting mid;
        mid.quality = 0.5 * (lo + hi);
        size_t got = sizeAt(mid, &enc);
        if (got <= size) {
            lo = mid.quality;
            best = enc;
            bestSize = got;
            bestQ = mid.quality;
        } else {
            hi = mid.quality;
        }
    }
    // Quality levels jump where the encoder changes its tables; when that leaves much unused,
    // an average bitrate fills the slice better.
    if (bestSize < size - size / 50) {
        double seconds = static_cast<double>(audio.size()) / static_cast<double>(format.rate);
        long target = static_cast<long>(static_cast<double>(size) * 8.0 / seconds);
        long rateLo = target * 3 / 4, rateHi = target * 5 / 4;
        for (int i = 0; i < 20 && rateHi - rateLo > 16; ++i) {
            Setting mid;
            mid.managed = true;
            mid.bitrate = (rateLo + rateHi) / 2;
            size_t got = sizeAt(mid, &enc);
            if (got == SIZE_MAX) {
                rateLo = mid.bitrate; // below what the encoder's tables allow
            } else if (got <= size) {
                rateLo = mid.bitrate;
                if (got > bestSize) {
                    best = enc;
                    bestSize = got;
                    bestQ = -1.0; // an average bitrate, not a quality level
                }
            } else {
                rateHi = mid.bitrate;
            }
        }
    }

    // Fill the rest with the comment: the stream grows with the padding, by one byte or
    // (where the packet's lacing grows) two, so the other page layout covers what one skips.
    size_t gap = size - bestSize;
    for (bool alone : {false, true}) {
        size_t lowPad = 0, highPad = gap;
        while (lowPad <= highPad) {
            size_t pad = (lowPad + highPad) / 2;
            std::vector<uint8_t> bytes =
                Paginate(best, CommentPacket(tags, pad), format.serial, alone);
            if (bytes.size() == size) {
                *out = std::move(bytes);
                *quality = bestQ;
                return true;
            }
            if (bytes.size() < size) {
                lowPad = pad + 1;
            } else {
                if (pad == 0)
                    break;
                highPad = pad - 1;
            }
        }
    }
    *error = "no padding gives exactly " + std::to_string(size) + " bytes";
    return false;
}

} // namespace audio
