#include "sound_pack.h"

#include "wav.h"

namespace audio {
namespace {

void Put16(std::vector<uint8_t>* b, uint32_t v) {
    b->push_back(static_cast<uint8_t>(v));
    b->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

} // namespace

std::vector<uint8_t> BuildSoundPack(const std::vector<Effect>& effects) {
    std::vector<uint8_t> b = {'L', 'S', 'D', 0};
    for (const Effect& e : effects) {
        // The name field holds 31 characters and the zero that ends them.
        std::string name = e.name.substr(0, 31);
        size_t at = b.size();
        b.resize(at + 32, 0);
        std::copy(name.begin(), name.end(), b.begin() + static_cast<long>(at));
        uint32_t bytes = static_cast<uint32_t>(e.samples.size() * 2);
        Put32(&b, bytes);
        Put16(&b, 1); // PCM
        Put16(&b, 1); // mono
        Put32(&b, static_cast<uint32_t>(e.rate));
        Put32(&b, static_cast<uint32_t>(e.rate) * 2);
        Put16(&b, 2);
        Put16(&b, 16);
        Put16(&b, 0);
        for (float v : e.samples)
            Put16(&b, static_cast<uint16_t>(ToPcm16(v)));
    }
    return b;
}

} // namespace audio
