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
        path_ = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string Write(const char* name, const void* data, size_t size) const {
        const std::string path = path_ + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        return path;
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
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
        stream_ = NewStream();
        if (GetParam()) {
            ASSERT_TRUE(stream_->OpenFile(dir_.Write("ten.bin", kTen, sizeof(kTen)).c_str()));
        } else {
            ASSERT_TRUE(stream_->OpenMemory(kTen, sizeof(kTen)));
        }
    }
    void TearDown() override { stream_->Release(); }

    TempDir dir_;
    Tarn::IStdFileStream* stream_ = nullptr;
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
        stream_->Seek(c.from, 0);
        stream_->Seek(c.offset, c.origin);
        EXPECT_EQ(stream_->GetPosition(), c.expected)
            << "from " << c.from << " offset " << c.offset << " origin " << c.origin;
        EXPECT_EQ(stream_->IsEOF(), c.expected == 10);
        // The next byte delivered is the one at the new position.
        uint8_t byte = 0xAA;
        EXPECT_EQ(stream_->Read(&byte, 1, 1), c.expected < 10 ? 1u : 0u);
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
        stream_->Seek(c.from, 0);
        uint8_t buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        EXPECT_EQ(stream_->Read(buffer, c.elementSize, c.count), c.complete)
            << "from " << c.from << " size " << c.elementSize << " count " << c.count;
        EXPECT_EQ(stream_->GetPosition(), c.from + c.delivered);
        for (uint32_t i = 0; i < sizeof(buffer); i++) {
            EXPECT_EQ(buffer[i], i < c.delivered ? kTen[c.from + i] : 0xAA) << "byte " << i;
        }
    }
}

TEST_P(StreamModes, AnOpenStreamRefusesAnotherOpenAndKeepsItsSource) {
    const uint8_t other[3] = {7, 7, 7};
    EXPECT_FALSE(stream_->OpenMemory(other, sizeof(other)));
    EXPECT_FALSE(stream_->OpenFile(dir_.Write("other.bin", other, sizeof(other)).c_str()));
    EXPECT_EQ(stream_->GetSize(), 10u);
    uint8_t buffer[10] = {};
    EXPECT_EQ(stream_->Read(buffer, 10, 1), 1u);
    EXPECT_EQ(0, std::memcmp(buffer, kTen, sizeof(kTen)));
}

TEST_P(StreamModes, CloseEmptiesTheStreamAndItCanOpenAgain) {
    stream_->Seek(4, 0);
    stream_->Close();
    EXPECT_EQ(stream_->GetSize(), 0u);
    EXPECT_EQ(stream_->GetPosition(), 0u);
    EXPECT_TRUE(stream_->IsEOF());
    uint8_t byte = 0xAA;
    EXPECT_EQ(stream_->Read(&byte, 1, 1), 0u);
    EXPECT_EQ(byte, 0xAA);
    stream_->Seek(3, 0);
    EXPECT_EQ(stream_->GetPosition(), 0u);
    stream_->Close(); // a second Close does nothing

    const uint8_t three[3] = {5, 6, 7};
    ASSERT_TRUE(stream_->OpenMemory(three, sizeof(three)));
    EXPECT_EQ(stream_->GetSize(), 3u);
    EXPECT_EQ(stream_->Read(&byte, 1, 1), 1u);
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

// Bytes that differ from their neighbours at every offset of a long file, so that a piece
// delivered from the wrong place shows.
std::vector<uint8_t> LongPattern(uint32_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; i++) {
        bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
    }
    return bytes;
}

constexpr uint32_t kSpan = Tarn::CStdFileStream::kFileBufferBytes;
constexpr uint32_t kLongSize = 2 * kSpan + kSpan / 2 + 3;

// One seek (origin 1 with offset 0 reads on from where the last step stopped), then one read.
struct BufferedStep {
    uint32_t offset;
    int origin;
    uint32_t elementSize;
    uint32_t count;
    uint32_t start;     // the position after the seek
    uint32_t complete;  // the result of the read
    uint32_t end;       // the position after the read
    uint32_t delivered; // bytes written to the buffer: the file's from start on
};

// Runs the steps on a stream over a file of data's size, checking each against data.
void ExpectSteps(Tarn::IStdFileStream* stream, const std::vector<uint8_t>& data,
                 const std::vector<BufferedStep>& steps) {
    std::vector<uint8_t> buffer(3 * kSpan);
    for (const BufferedStep& c : steps) {
        stream->Seek(c.offset, c.origin);
        ASSERT_EQ(stream->GetPosition(), c.start) << "seek " << c.offset << " origin " << c.origin;
        std::fill(buffer.begin(), buffer.end(), 0xAA);
        EXPECT_EQ(stream->Read(buffer.data(), c.elementSize, c.count), c.complete)
            << "from " << c.start << " size " << c.elementSize << " count " << c.count;
        EXPECT_EQ(stream->GetSize(), data.size());
        EXPECT_EQ(stream->GetPosition(), c.end) << "from " << c.start;
        EXPECT_EQ(stream->IsEOF(), c.end == data.size()) << "from " << c.start;
        EXPECT_TRUE(std::equal(data.begin() + c.start, data.begin() + c.start + c.delivered,
                               buffer.begin()))
            << "from " << c.start;
        EXPECT_TRUE(std::all_of(buffer.begin() + c.delivered, buffer.end(),
                                [](uint8_t b) { return b == 0xAA; }))
            << "from " << c.start;
    }
}

TEST(TarnStream, BufferedFileReadsDeliverTheBytesAtThePosition) {
    TempDir dir;
    const std::vector<uint8_t> data = LongPattern(kLongSize);
    Tarn::IStdFileStream* stream = NewStream();
    ASSERT_TRUE(stream->OpenFile(dir.Write("long.bin", data.data(), data.size()).c_str()));
    constexpr uint32_t kEnd = kLongSize;
    ExpectSteps(stream, data,
                {
                    {0, 0, 8, 1, 0, 1, 8, 8},                         // the first span
                    {0, 0, 8, 1, 0, 1, 8, 8},                         // a seek back into it
                    {0, 1, 3, 5, 8, 5, 23, 15},                       // on, small elements
                    {kSpan - 4, 0, 8, 1, kSpan - 4, 1, kSpan + 4, 8}, // across its end
                    {0, 1, 4, 2, kSpan + 4, 2, kSpan + 12, 8},        // on in the next
                    {10, 0, 4, 3, 10, 3, 22, 12},                     // back before it
                    {2 * kSpan - 1, 0, 2, 1, 2 * kSpan - 1, 1, 2 * kSpan + 1, 2}, // ahead of it
                    {5, 0, kSpan + 7, 1, 5, 1, kSpan + 12, kSpan + 7}, // larger than the buffer
                    {kSpan / 2, 0, kSpan, 2, kSpan / 2, 2, 5 * kSpan / 2, 2 * kSpan}, // its size
                    {3, 2, 4, 3, kEnd - 3, 0, kEnd, 3},          // a partial element at the end
                    {0, 2, 1, 1, kEnd, 0, kEnd, 0},              // nothing at the end
                    {0xFFFFFFFF, 1, 1, 1, kEnd - 1, 1, kEnd, 1}, // one byte back: the last
                    {kSpan, 2, 2 * kSpan, 1, kEnd - kSpan, 0, kEnd, kSpan}, // large and partial
                    {kEnd + 5, 0, 1, 1, kEnd, 0, kEnd, 0}, // a seek past the end clamps
                });
    stream->Release();
}

TEST(TarnStream, AFileReadOnInPiecesOfEverySizeComesOutWhole) {
    TempDir dir;
    const std::vector<uint8_t> data = LongPattern(kLongSize);
    Tarn::IStdFileStream* stream = NewStream();
    ASSERT_TRUE(stream->OpenFile(dir.Write("long.bin", data.data(), data.size()).c_str()));
    // libpng's way: headers, palette entries, a block of image data, now and then a large one.
    const uint32_t pieces[] = {8, 13, 4, 3, 3, 3, 8192, 1, kSpan - 1, kSpan, 5, kSpan + 1};
    std::vector<uint8_t> read;
    for (size_t i = 0; !stream->IsEOF(); i++) {
        const uint32_t n = pieces[i % (sizeof(pieces) / sizeof(pieces[0]))];
        std::vector<uint8_t> piece(n);
        const uint32_t left = kLongSize - stream->GetPosition();
        EXPECT_EQ(stream->Read(piece.data(), n, 1), n <= left ? 1u : 0u);
        read.insert(read.end(), piece.begin(), piece.begin() + std::min(n, left));
    }
    EXPECT_EQ(read, data);
    stream->Release();
}

TEST(TarnStream, BytesAFileLostAfterItsOpenAreNotDelivered) {
    TempDir dir;
    const std::vector<uint8_t> data = LongPattern(kLongSize);
    const std::string path = dir.Write("long.bin", data.data(), data.size());
    Tarn::IStdFileStream* stream = NewStream();
    ASSERT_TRUE(stream->OpenFile(path.c_str()));
    ASSERT_EQ(::truncate(path.c_str(), kSpan + 100), 0);
    // The size stays the one taken at the open, and the position moves past the bytes the
    // file no longer holds; they leave the buffer as it was.
    ExpectSteps(stream, data,
                {
                    {kSpan + 50, 0, 100, 1, kSpan + 50, 1, kSpan + 150, 50}, // 50 still there
                    {2 * kSpan, 0, 8, 2, 2 * kSpan, 2, 2 * kSpan + 16, 0},   // none are
                });
    stream->Release();
}

TEST(TarnStream, AStreamOpenedOnAnotherFileReadsThatFile) {
    TempDir dir;
    const std::vector<uint8_t> first = LongPattern(100);
    const std::vector<uint8_t> second(kTen, kTen + sizeof(kTen));
    Tarn::IStdFileStream* stream = NewStream();
    ASSERT_TRUE(stream->OpenFile(dir.Write("first.bin", first.data(), first.size()).c_str()));
    uint8_t buffer[10] = {};
    EXPECT_EQ(stream->Read(buffer, 4, 1), 1u);
    stream->Close();
    ASSERT_TRUE(stream->OpenFile(dir.Write("second.bin", kTen, sizeof(kTen)).c_str()));
    EXPECT_EQ(stream->Read(buffer, 10, 1), 1u);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), second);
    stream->Release();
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
