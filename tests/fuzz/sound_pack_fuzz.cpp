// Fuzz target: any bytes as the effect pack, read through the sound module's own pack
// reader: the header, the walk over the entries, their formats and the conversion to the
// mixer's format.
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "platform/luna/sound_internal.h"
#include "sound/sound_setup.h"

namespace {

constexpr size_t kMagicBytes = 4;
constexpr size_t kNameBytes = 32;
constexpr size_t kEntryHeaderBytes = kNameBytes + 4 + 18;

// The numeric fields of an entry header, from its start: the byte count, then the format
// block (tag, channels, rate, bytes a second, block alignment, bits, extra size).
struct Field {
    size_t offset;
    size_t bytes;
};
constexpr Field kFields[] = {{32, 4}, {36, 2}, {38, 2}, {40, 4},
                             {44, 4}, {48, 2}, {50, 2}, {52, 2}};

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half of the mutations set one field of the first entry to an end of its range or a small
// value, as a damaged or hostile pack has them. A range check compiles to one comparison
// against its far end, which leads the fuzzer's own mutations to neither end.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    if (size < kMagicBytes + kEntryHeaderBytes || random() % 2 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const Field& field = kFields[random() % std::size(kFields)];
    const uint32_t small = static_cast<uint32_t>(random() % 16);
    const uint32_t any = static_cast<uint32_t>(random());
    const uint32_t values[] = {0, 1, 2, small, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, any};
    const uint32_t value = values[random() % std::size(values)];
    for (size_t i = 0; i < field.bytes; ++i) {
        data[kMagicBytes + field.offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return size;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "sound-pack", {"sound"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    // The game's own pack path, so the input sits where the game would read it.
    const char* pack = kSeTable[0].pack;
    FuzzFiles::Write(pack, data, size);

    // The first entry's name, so that every input's first entry is looked up and converted
    // whatever it is called.
    std::string first = "aug";
    if (size >= kMagicBytes + kNameBytes) {
        const char* name = reinterpret_cast<const char*>(data + kMagicBytes);
        first.assign(name, strnlen(name, kNameBytes));
    }
    std::vector<int16_t> samples;
    std::string error;
    if (LunaReadSoundPack(pack, first, &samples, &error)) {
        FuzzFiles::Check(samples.size() % 2 == 0, "converted samples are not whole stereo frames");
    } else {
        FuzzFiles::Check(!error.empty(), "a pack that fails to read gives no reason");
    }

    // No entry name is longer than its field: this one walks every entry header to the end.
    const std::string absent(kNameBytes + 1, 'x');
    error.clear();
    FuzzFiles::Check(!LunaReadSoundPack(pack, absent, &samples, &error),
                     "a name longer than any entry's was found");
    FuzzFiles::Check(!error.empty(), "a pack that fails to read gives no reason");
    return 0;
}
