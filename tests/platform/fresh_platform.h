// For the platform tests that make no folder of their own yet read what an earlier test of
// the same process may have set (the trace, the version record, the sound module): each
// starts on the platform as the process started it.
#pragma once

#include <gtest/gtest.h>

#include "platform/luna/luna_test.h"

class FreshPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { LunaTest::ResetPlatform(); }
};
