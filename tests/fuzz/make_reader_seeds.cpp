// Writes the seed corpora of the fuzz targets of the game folder's readers, from the game's
// own files and by hand: the effect pack, the stage files, the floor table, the best
// ratings, game.conf, replay scripts and music slices.
// Usage: reader_fuzz_seeds SOURCE_DIR CORPUS_DIR (the seeds go to CORPUS_DIR/<target>/)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/sound_setup.h"
#include "tests/support/sound_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SoundFixtures::PackEntry;

std::string g_source;
std::string g_corpus;
bool g_failed = false;

void Save(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::error_code ignored; // a folder that cannot be made fails the write below
    std::filesystem::create_directories(g_corpus + "/" + target, ignored);
    if (!SoundFixtures::WriteBytes(g_corpus + "/" + target + "/" + name, bytes)) {
        std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
        g_failed = true;
    }
}

void SaveText(const std::string& target, const std::string& name, const std::string& text) {
    Save(target, name, Bytes(text.begin(), text.end()));
}

// A file of the repository, whole; an empty one is a missing file and fails the run.
Bytes Source(const std::string& path) {
    Bytes bytes = SoundFixtures::ReadBytes(g_source + "/" + path);
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        g_failed = true;
    }
    return bytes;
}

uint32_t U32(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                 bytes[at + 3] << 24);
}

uint16_t U16(const Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The real pack's first entries with their names and formats, each cut to its first
// samples: the whole pack is 2 MB, far more than a fuzz input needs.
Bytes CutRealPack(size_t keptEntries, size_t keptBytes) {
    const Bytes pack = Source("assets/sound/sound_p.lsd");
    std::vector<PackEntry> entries;
    for (size_t at = 4; entries.size() < keptEntries && at + 54 <= pack.size();) {
        PackEntry entry;
        const char* name = reinterpret_cast<const char*>(pack.data() + at);
        entry.name.assign(name, strnlen(name, 32));
        const uint32_t n = U32(pack, at + 32);
        entry.formatTag = U16(pack, at + 36);
        entry.channels = U16(pack, at + 38);
        entry.rate = U32(pack, at + 40);
        entry.bits = U16(pack, at + 50);
        const size_t data = at + 54;
        const size_t kept = std::min<size_t>({keptBytes, n, pack.size() - data});
        entry.samples.assign(pack.begin() + static_cast<long>(data),
                             pack.begin() + static_cast<long>(data + kept));
        entries.push_back(entry);
        at = data + n;
    }
    return SoundFixtures::MakePack(entries);
}

PackEntry Entry(const std::string& name, uint16_t channels, uint32_t rate, uint16_t bits,
                Bytes samples) {
    PackEntry entry;
    entry.name = name;
    entry.channels = channels;
    entry.rate = rate;
    entry.bits = bits;
    entry.samples = std::move(samples);
    return entry;
}

void WritePackSeeds() {
    const std::string t = "sound_pack_fuzz";
    Save(t, "real-pack-cut.lsd", CutRealPack(kSeCount, 128));
    // Entries of 8 KB too: a pack of that size is unremarkable, and what reading it costs
    // must stay in proportion, also at the lower rates such effects come in.
    Save(t, "real-first-entry.lsd", CutRealPack(1, 8192));
    Save(t, "mono8-22050.lsd",
         SoundFixtures::MakePack(
             {Entry("aug", 1, 22050, 8, SoundFixtures::SquareWave8(0.37, 22050, 60))}));
    Save(t, "mono16-11025.lsd",
         SoundFixtures::MakePack(
             {Entry("hit70", 1, 11025, 16, SoundFixtures::SquareWave16(0.37, 11025, 7000))}));
    const Bytes mono8 = SoundFixtures::SquareWave8(0.05, 22050, 60); // for refused entries
    const Bytes stereo16 = SoundFixtures::SquareWave16(0.05, 11025, 9000, 2);
    Save(t, "stereo16-11025.lsd",
         SoundFixtures::MakePack({Entry("hit57", 2, 11025, 16, stereo16)}));
    Save(t, "stereo8-48000.lsd",
         SoundFixtures::MakePack(
             {Entry("pi53", 2, 48000, 8, SoundFixtures::SquareWave8(0.02, 48000, 90, 2))}));
    // A last byte that is no whole frame, after an entry of another name.
    Bytes odd = SoundFixtures::SquareWave16(0.02, 44100, 3000);
    odd.push_back(0x7F);
    Save(t, "two-entries-odd.lsd",
         SoundFixtures::MakePack(
             {Entry("swing02", 1, 44100, 16, odd), Entry("aug", 2, 44100, 16, stereo16)}));
    Save(t, "no-samples.lsd", SoundFixtures::MakePack({Entry("aug", 1, 44100, 16, {})}));
    // Less than one frame once converted to the mixer's rate.
    Save(t, "under-one-frame.lsd",
         SoundFixtures::MakePack({Entry("aug", 1, 999999, 8, Bytes(8, 0x90))}));
    PackEntry adpcm = Entry("aug", 1, 22050, 4, mono8);
    adpcm.formatTag = 2;
    Save(t, "not-pcm.lsd", SoundFixtures::MakePack({adpcm}));
    Save(t, "three-channels.lsd", SoundFixtures::MakePack({Entry("aug", 3, 22050, 8, mono8)}));
    Save(t, "24-bits.lsd", SoundFixtures::MakePack({Entry("aug", 1, 22050, 24, mono8)}));
    PackEntry past = Entry("aug", 1, 22050, 8, mono8);
    past.sizeField = static_cast<int64_t>(mono8.size()) + 1000;
    Save(t, "past-the-end.lsd", SoundFixtures::MakePack({past}));
    const Bytes whole = SoundFixtures::MakePack({Entry("aug", 1, 22050, 8, mono8)});
    Save(t, "cut-header.lsd", Bytes(whole.begin(), whole.begin() + 30));
    Save(t, "magic-only.lsd", SoundFixtures::MakePack({}));
}

void WriteStageSeeds() {
    const std::string t = "stage_file_fuzz";
    for (const char* name : {"stage_01.dat", "stage_20.dat", "stage_50.dat", "stage_51.dat"}) {
        Save(t, name, Source(std::string("assets/stage/") + name));
    }
    SaveText(t, "count-beyond-records.dat", "3,\n0,10,100.5,-60,0.5,0,\n");
    SaveText(t, "count-beyond-slots.dat", "600,\n1,0,400,300,0,0,\n2,5,-60.25,1e3,0.6,-0.6,\n");
    SaveText(t, "negative-count.dat", "-5,\n0,0,1,1,1,1,\n");
    SaveText(t, "no-count.dat", "walkers\n");
    SaveText(t, "odd-numbers.dat",
             "4,\n0,1,nan,inf,-inf,1e39,\n1,2,0x1p4,-0,1e-45,"
             "3.4028235e38,\n2,99999999999,1,2,3,4,\n3,-7,1,2,3,\n");
    SaveText(t, "crlf.dat", "2,\r\n0,60,-60.6,300,0.6,0,\r\n3,90,860,200,-0.6,0,\r\n");
}

void WriteFloorSeeds() {
    const std::string t = "floor_table_fuzz";
    Save(t, "floor.dat", Source("assets/stage/floor.dat"));
    SaveText(t, "short.dat", "0,1,2,3,");
    SaveText(t, "odd-values.dat", "3,-1,4,99999999999,x,2,");
    SaveText(t, "spaced.dat", " 1 , 2,\n3,\r\n0,");
}

void WriteHeartSeeds() {
    const std::string t = "heart_file_fuzz";
    Save(t, "heart.dat", Source("assets/data/heart.dat"));
    Save(t, "played.dat", Source("tests/e2e/fixtures/heart.dat"));
    SaveText(t, "short.dat", "3,2,1,junk,3,");
    SaveText(t, "extremes.dat", "2147483647,-2147483648,2147483648,-1,");
}

void WriteConfigSeeds() {
    const std::string t = "game_conf_fuzz";
    Save(t, "game.conf", Source("assets/game.conf"));
    const char* texts[] = {"0",   "  -0\n", "+1",         "2",           "01x",
                           "abc", "",       "2147483648", "-2147483649", "\t\v\f\r\n0"};
    int i = 0;
    for (const char* text : texts) {
        SaveText(t, "conf-" + std::to_string(i++) + ".txt", text);
    }
}

void WriteReplaySeeds() {
    const std::string t = "replay_script_fuzz";
    Save(t, "full-game.txt", Source("tests/e2e/fixtures/full_game_replay.txt"));
    SaveText(t, "every-event.txt",
             "# every event\n1 move 10 -20\n2 press left\n2 press right # both\n3 release "
             "middle\n4 key escape\n4 key return alt\n5 key a\n5 key 7 alt\n\n9 close\n");
    SaveText(t, "out-of-order.txt", "30 move 1 1\n10 move 2 2\n10 key Z\n20 close\n");
    SaveText(t, "bad-frame.txt", "0 move 1 2\n");
    SaveText(t, "bad-key.txt", "5 key f1\n");
    SaveText(t, "bad-extra.txt", "5 key a ctrl\n");
    SaveText(t, "far-move.txt", "5 move 100001 0\n");
}

void WriteSliceSeeds() {
    const std::string t = "ayame_slice_fuzz";
    // The shortest track of the music file: its whole slice, the game's own stream.
    const Bytes music = Source("assets/pack_m.dat");
    const BgmEntry& jingle = kBgmTable[0];
    if (music.size() >= jingle.offset + jingle.size) {
        Save(t, "jingle-slice.ogg",
             Bytes(music.begin() + jingle.offset, music.begin() + jingle.offset + jingle.size));
    }
    const Bytes mono = SoundFixtures::EncodeOggTone(0.05, 440, 22050, 1);
    const Bytes stereo = SoundFixtures::EncodeOggTone(0.05, 880, 44100, 2);
    Save(t, "mono-22050.ogg", mono);
    Save(t, "stereo-44100.ogg", stereo);
    Save(t, "three-channels.ogg", SoundFixtures::EncodeOggTone(0.03, 660, 32000, 3));
    Save(t, "six-channels.ogg", SoundFixtures::EncodeOggTone(0.03, 330, 48000, 6));
    // Two streams one after the other: a chain whose second link has another format.
    Bytes chained = mono;
    chained.insert(chained.end(), stereo.begin(), stereo.end());
    Save(t, "chained.ogg", chained);
    Save(t, "cut-short.ogg", Bytes(stereo.begin(), stereo.begin() + stereo.size() / 2));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR CORPUS_DIR\n", argv[0]);
        return 2;
    }
    g_source = argv[1];
    g_corpus = argv[2];
    WritePackSeeds();
    WriteStageSeeds();
    WriteFloorSeeds();
    WriteHeartSeeds();
    WriteConfigSeeds();
    WriteReplaySeeds();
    WriteSliceSeeds();
    return g_failed ? 1 : 0;
}
