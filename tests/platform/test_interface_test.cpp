// The trace: emptied by ClearTrace, bounded for long runs with the latest calls kept.
#include <gtest/gtest.h>

#include "fresh_platform.h"
#include "platform/luna/luna_test.h"

using Trace = FreshPlatformTest;

TEST_F(Trace, ClearTraceEmptiesBothLists) {
    LunaTest::RecordEvent("Refresh");
    LunaTest::RecordDraw(LunaTest::DrawCall{});
    EXPECT_EQ(LunaTest::Events().size(), 1u);
    EXPECT_EQ(LunaTest::DrawCalls().size(), 1u);
    LunaTest::ClearTrace();
    EXPECT_TRUE(LunaTest::Events().empty());
    EXPECT_TRUE(LunaTest::DrawCalls().empty());
}

TEST_F(Trace, ALongRunKeepsABoundedTraceEndingInTheLatestCall) {
    // 1,572,864 draws, with an event for each even i, so 786,432 events.
    const int calls = 3 * (1 << 19);
    for (int i = 0; i < calls; ++i) {
        LunaTest::DrawCall call{};
        // The angle carries the call's number, so the checks below can tell which calls were kept.
        call.angle = i;
        LunaTest::RecordDraw(call);
        if (i % 2 == 0) {
            LunaTest::RecordEvent("event " + std::to_string(i));
        }
    }
    // Fewer than 786,432 draws may remain, but more than 100,000, so a trace cut down to its last
    // few calls fails too.
    EXPECT_LT(LunaTest::DrawCalls().size(), static_cast<size_t>(calls) / 2);
    EXPECT_GT(LunaTest::DrawCalls().size(), 100000u);
    EXPECT_EQ(LunaTest::DrawCalls().back().angle, calls - 1);
    EXPECT_EQ(LunaTest::DrawCalls()[LunaTest::DrawCalls().size() - 2].angle, calls - 2);
    EXPECT_LT(LunaTest::Events().size(), static_cast<size_t>(calls) / 4);
    // The last i, 1,572,863, is odd and records no event, so the latest event is numbered
    // 1,572,862.
    EXPECT_EQ(LunaTest::Events().back(), "event " + std::to_string(calls - 2));
}
