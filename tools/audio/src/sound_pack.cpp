#include "sound_pack.h"

#include "wav.h"

namespace audio {

std::vector<uint8_t> BuildSoundPack(const std::vector<Effect>& effects) {
    std::vector<uint8_t> b = {'L', 'S', 'D', 0};
    for (const Effect& e : effects) {
        // The name field holds 31 characters and the zero that ends them.
        std::string name = e.name.substr(0, 31);
        size_t at = b.size();
        b.resize(at + 32, 0);
        std::copy(name.begin(), name.end(), b.begin() + static_cast<long>(at));
        uint32_t bytes = static_cast<uint32_t>(e.samples.size() * 2);
        PutLittle32(&b, bytes);
        PutPcmFormat(&b, 1, e.rate);
        PutLittle16(&b, 0); // no extra format bytes
        for (float v : e.samples)
            PutLittle16(&b, static_cast<uint16_t>(ToPcm16(v)));
    }
    return b;
}

} // namespace audio
