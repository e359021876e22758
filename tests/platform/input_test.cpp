// The mouse sample: taken by Refresh, read by GetMouseData, in client pixels also beyond
// the screen, buttons as held.
#include <gtest/gtest.h>

#include "platform/luna/luna_test.h"
#include "temp_folder.h"

TEST(Input, GetMouseDataReturnsTheLastRefreshNotTheLiveState) {
    TempFolder folder;
    ASSERT_TRUE(LunaTest::StartPlatform());
    LunaMouseData data{1, 1, 1, 1, 1};
    LunaInput::Refresh();
    LunaInput::GetMouseData(&data);
    EXPECT_EQ(data.x, 0);
    EXPECT_EQ(data.left, 0);

    LunaTest::SetMousePosition(-15, 612);
    LunaTest::SetMouseButton(0, true);
    LunaTest::SetMouseButton(2, true);
    LunaInput::GetMouseData(&data);
    EXPECT_EQ(data.x, 0) << "not sampled yet";

    LunaInput::Refresh();
    LunaInput::GetMouseData(&data);
    EXPECT_EQ(data.x, -15);
    EXPECT_EQ(data.y, 612);
    EXPECT_EQ(data.left, 1);
    EXPECT_EQ(data.right, 0);
    EXPECT_EQ(data.middle, 1);

    LunaTest::SetMouseButton(0, false);
    LunaTest::SetMouseButton(1, true);
    LunaTest::SetMouseButton(7, true); // no such button
    LunaInput::Refresh();
    LunaInput::GetMouseData(&data);
    EXPECT_EQ(data.left, 0);
    EXPECT_EQ(data.right, 1);
    LunaInput::GetMouseData(nullptr);
    LunaTest::StopPlatform();
}
