// Fuzz target: any bytes as a replay script, read by the platform's own script reader.
#include <algorithm>
#include <vector>

#include "fuzz_files.h"
#include "platform/luna/luna.h"
#include "platform/luna/replay_script.h"

namespace {

// Far beyond any run: what the reader lets through must stay inside.
constexpr int kLastFrame = 1000000000;
constexpr int kFarthest = 100000; // px

// Whether an event the reader returned is one a script can say.
bool Valid(const ReplayEvent& e) {
    if (e.frame < 1 || e.frame > kLastFrame) {
        return false;
    }
    switch (e.kind) {
    case ReplayKind::Move:
        return e.a >= -kFarthest && e.a <= kFarthest && e.b >= -kFarthest && e.b <= kFarthest;
    case ReplayKind::Press:
    case ReplayKind::Release:
        return e.a >= 0 && e.a <= 2 && e.b == 0;
    case ReplayKind::Key:
        return (e.b == 0 || e.b == 1) && (e.a == VK_RETURN || e.a == VK_ESCAPE ||
                                          (e.a >= '0' && e.a <= '9') || (e.a >= 'A' && e.a <= 'Z'));
    case ReplayKind::Close:
        return e.a == 0 && e.b == 0;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "replay", {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    FuzzFiles::Write("replay.txt", data, size);
    std::vector<ReplayEvent> events;
    if (!LunaReadReplayScript("replay.txt", &events)) {
        FuzzFiles::Check(events.empty(), "a refused script handed out events");
        return 0;
    }
    FuzzFiles::Check(std::all_of(events.begin(), events.end(), Valid),
                     "the script reader returned an event no script can say");
    FuzzFiles::Check(std::is_sorted(events.begin(), events.end(),
                                    [](const ReplayEvent& x, const ReplayEvent& y) {
                                        return x.frame < y.frame;
                                    }),
                     "replay events are not in frame order");
    return 0;
}
