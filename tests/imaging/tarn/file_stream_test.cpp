// The file stream's reference count, open rules, and seek and read arithmetic, in both modes.
#include "imaging/tarn/file_stream.h"
#include "object_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/intrusive_ptr.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const uint8_t kTen[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// A temporary directory that goes when the test ends.
class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/tarn-stream-XXXXXX";
        m_path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string Write(const char* name, const void* data, size_t size) const {
        const std::string path = m_path + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        return path;
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

int OpenDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir) != nullptr) {
        count++;
    }
    closedir(dir);
    return count;
}

Tarn::IStdFileStream* NewStream() {
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::CreateStdFileStream(&stream);
    return stream;
}

// Each table runs over a memory block and over a file holding the same ten bytes.
class StreamModes : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        m_stream = NewStream();
        if (GetParam()) {
            ASSERT_TRUE(m_stream->OpenFile(m_dir.Write("ten.bin", kTen, sizeof(kTen)).c_str()));
        } else {
            ASSERT_TRUE(m_stream->OpenMemory(kTen, sizeof(kTen)));
        }
    }
    void TearDown() override { m_stream->Release(); }

    TempDir m_dir;
    Tarn::IStdFileStream* m_stream = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Tarn, StreamModes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "File" : "Memory";
                         });

struct SeekCase {
    uint32_t from;
    uint32_t offset;
    int origin;
    uint32_t expected;
};

TEST_P(StreamModes, SeekClampsAtTheEndAndWrapsBeforeTheStart) {
    const SeekCase cases[] = {
        {8, 5, 1, 10},          // past the end from here: the end
        {4, 3, 0, 3},           // from the start
        {0, 20, 0, 10},         // past the end from the start
        {0, 3, 2, 7},           // back from the end
        {0, 11, 2, 10},         // before the start from the end wraps: the end
        {0, 0, 2, 10},          // the end itself
        {4, 0xFFFFFFFF, 1, 3},  // one byte back
        {0, 0xFFFFFFFF, 1, 10}, // one byte before the start wraps: the end
        {6, 4, 3, 6},           // unknown origin: nothing
    };
    for (const SeekCase& c : cases) {
        m_stream->Seek(c.from, 0);
        m_stream->Seek(c.offset, c.origin);
        EXPECT_EQ(m_stream->GetPosition(), c.expected)
            << "from " << c.from << " offset " << c.offset << " origin " << c.origin;
        EXPECT_EQ(m_stream->IsEOF(), c.expected == 10);
        // The next byte delivered is the one at the new position.
        uint8_t byte = 0xAA;
        EXPECT_EQ(m_stream->Read(&byte, 1, 1), c.expected < 10 ? 1u : 0u);
        EXPECT_EQ(byte, c.expected < 10 ? kTen[c.expected] : 0xAA);
    }
}

struct ReadCase {
    uint32_t from;
    uint32_t elementSize;
    uint32_t count;
    uint32_t complete;  // the result
    uint32_t delivered; // bytes written to the buffer
};

TEST_P(StreamModes, ReadCountsCompleteElementsAndDeliversPartOnes) {
    const ReadCase cases[] = {
        {0, 4, 3, 2, 10},                  // the last element is partial: delivered, not counted
        {0, 5, 2, 2, 10},                  // ends exactly at the end
        {2, 3, 2, 2, 6},  {8, 4, 1, 0, 2}, // one partial element
        {0, 0, 5, 0, 0},                   // empty elements
        {0, 5, 0, 0, 0},                   // no elements
        {10, 1, 1, 0, 0},                  // at the end
        {9, 1, 5, 1, 1},                   // stops at the end
    };
    for (const ReadCase& c : cases) {
        m_stream->Seek(c.from, 0);
        uint8_t buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        EXPECT_EQ(m_stream->Read(buffer, c.elementSize, c.count), c.complete)
            << "from " << c.from << " size " << c.elementSize << " count " << c.count;
        EXPECT_EQ(m_stream->GetPosition(), c.from + c.delivered);
        for (uint32_t i = 0; i < sizeof(buffer); i++) {
            EXPECT_EQ(buffer[i], i < c.delivered ? kTen[c.from + i] : 0xAA) << "byte " << i;
        }
    }
}

TEST_P(StreamModes, AnOpenStreamRefusesAnotherOpenAndKeepsItsSource) {
    const uint8_t other[3] = {7, 7, 7};
    EXPECT_FALSE(m_stream->OpenMemory(other, sizeof(other)));
    EXPECT_FALSE(m_stream->OpenFile(m_dir.Write("other.bin", other, sizeof(other)).c_str()));
    EXPECT_EQ(m_stream->GetSize(), 10u);
    uint8_t buffer[10] = {};
    EXPECT_EQ(m_stream->Read(buffer, 10, 1), 1u);
    EXPECT_EQ(0, std::memcmp(buffer, kTen, sizeof(kTen)));
}

TEST_P(StreamModes, CloseEmptiesTheStreamAndItCanOpenAgain) {
    m_stream->Seek(4, 0);
    m_stream->Close();
    EXPECT_EQ(m_stream->GetSize(), 0u);
    EXPECT_EQ(m_stream->GetPosition(), 0u);
    EXPECT_TRUE(m_stream->IsEOF());
    uint8_t byte = 0xAA;
    EXPECT_EQ(m_stream->Read(&byte, 1, 1), 0u);
    EXPECT_EQ(byte, 0xAA);
    m_stream->Seek(3, 0);
    EXPECT_EQ(m_stream->GetPosition(), 0u);
    m_stream->Close(); // a second Close does nothing

    const uint8_t three[3] = {5, 6, 7};
    ASSERT_TRUE(m_stream->OpenMemory(three, sizeof(three)));
    EXPECT_EQ(m_stream->GetSize(), 3u);
    EXPECT_EQ(m_stream->Read(&byte, 1, 1), 1u);
    EXPECT_EQ(byte, 5);
}

TEST(TarnStream, ReleaseDestroysAtZeroAndReturnsTheCount) {
    const long before = TarnTest::LiveObjects();
    Tarn::IStdFileStream* stream = NewStream();
    EXPECT_EQ(stream->GetRefCount(), 1);
    EXPECT_EQ(stream->AddRef(), 2);
    EXPECT_EQ(stream->Release(), 1);
    EXPECT_EQ(TarnTest::LiveObjects(), before + 1);
    EXPECT_EQ(stream->Release(), 0);
    EXPECT_EQ(TarnTest::LiveObjects(), before);
}

TEST(TarnStream, FactoriesWithoutAnOutPointerCreateNothing) {
    const long before = TarnTest::LiveObjects();
    Tarn::CreateStdFileStream(nullptr);
    Tarn::CreateStdGraphicsLoader(nullptr);
    Tarn::CreatePNGPlugin(nullptr);
    EXPECT_EQ(TarnTest::LiveObjects(), before);
}

TEST(TarnStream, IntrusivePointerHoldsOneReference) {
    Tarn::IStdFileStream* stream = NewStream();
    {
        boost::intrusive_ptr<Tarn::IDataStream> holder(stream);
        EXPECT_EQ(stream->GetRefCount(), 2);
        boost::intrusive_ptr<Tarn::IDataStream> copy = holder;
        EXPECT_EQ(stream->GetRefCount(), 3);
        copy = nullptr;
        EXPECT_EQ(stream->GetRefCount(), 2);
    }
    EXPECT_EQ(stream->Release(), 0);
}

TEST(TarnStream, OpenMemoryRefusesNullAndEmptyBlocks) {
    Tarn::IStdFileStream* stream = NewStream();
    EXPECT_FALSE(stream->OpenMemory(nullptr, 10));
    EXPECT_FALSE(stream->OpenMemory(kTen, 0));
    EXPECT_TRUE(stream->IsEOF());
    EXPECT_TRUE(stream->OpenMemory(kTen, 10));
    stream->Release();
}

TEST(TarnStream, FilesThatCannotBeReadWholeAreRefused) {
    TempDir dir;
    // A sparse file of exactly 4 GiB: its size does not fit the stream's 32 bits.
    const std::string big = dir.Path() + "/big.bin";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 0x100000000LL), 0);
    ::close(fd);

    const std::string paths[] = {dir.Path() + "/missing.png", dir.Path(), big};
    for (const std::string& path : paths) {
        Tarn::IStdFileStream* stream = NewStream();
        const int before = OpenDescriptors();
        EXPECT_FALSE(stream->OpenFile(path.c_str())) << path;
        EXPECT_EQ(OpenDescriptors(), before) << path;
        // A stream that did not open reads nothing and stands at its end.
        uint8_t byte = 0xAA;
        EXPECT_EQ(stream->Read(&byte, 1, 1), 0u);
        EXPECT_EQ(byte, 0xAA);
        EXPECT_TRUE(stream->IsEOF());
        stream->Release();
    }
}

TEST(TarnStream, TheLastReleaseClosesTheFile) {
    TempDir dir;
    const std::string path = dir.Write("ten.bin", kTen, sizeof(kTen));
    const int before = OpenDescriptors();
    Tarn::IStdFileStream* stream = NewStream();
    ASSERT_TRUE(stream->OpenFile(path.c_str()));
    EXPECT_EQ(OpenDescriptors(), before + 1);
    stream->AddRef();
    stream->Release();
    EXPECT_EQ(OpenDescriptors(), before + 1);
    stream->Release();
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
