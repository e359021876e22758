// The durable write: a stream flushed and synced, and either step's failure reported with
// its errno.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/luna/luna.h"
#include "temp_folder.h"

TEST(Files, FlushToDiskPutsTheBufferedTextInTheFile) {
    TempFolder folder;
    FILE* file = std::fopen(folder.File("save.txt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    ASSERT_GT(std::fprintf(file, "1,2,3,"), 0);
    EXPECT_EQ(folder.Read("save.txt"), "") << "still in the stream's buffer";
    EXPECT_TRUE(Luna::FlushToDisk(file));
    EXPECT_EQ(folder.Read("save.txt"), "1,2,3,") << "on the file before it is closed";
    std::fclose(file);
}

namespace {

// Writes a little into the stream, then expects the durable write to fail with the errno.
void ExpectFlushToDiskFails(FILE* file, int expectedErrno) {
    ASSERT_NE(file, nullptr);
    ASSERT_GT(std::fprintf(file, "1,2,3,"), 0);
    errno = 0;
    EXPECT_FALSE(Luna::FlushToDisk(file));
    EXPECT_EQ(errno, expectedErrno);
    std::fclose(file);
}

} // namespace

// A full disk fails the flush; a pipe takes the flush but has no disk to sync to.
TEST(Files, FlushToDiskFailsWithTheErrnoOfTheStepThatFailed) {
    ExpectFlushToDiskFails(std::fopen("/dev/full", "w"), ENOSPC);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ExpectFlushToDiskFails(fdopen(ends[1], "w"), EINVAL);
    char text[16] = {};
    EXPECT_EQ(read(ends[0], text, sizeof text), 6) << "the flush itself went through";
    close(ends[0]);
}
