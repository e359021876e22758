// Tarn::CStdFileStream over POSIX file calls, and its factory.
#include "imaging/tarn/file_stream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarn {

namespace {

// Sizes and positions are 32-bit, so a file must be smaller than 4 GiB to be read whole.
constexpr off_t kLargestFile = 0xFFFFFFFF; // bytes

// Reads up to n bytes of the file from offset on; the bytes it got, fewer when the file
// ends early or a read fails.
uint32_t ReadAt(int file, uint8_t* buffer, uint32_t n, uint32_t offset) {
    uint32_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(file, buffer + done, n - done, static_cast<off_t>(offset) + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

} // namespace

// Makes a closed stream with a count of 1.
void CreateStdFileStream(IStdFileStream** out) {
    if (out != nullptr) {
        *out = new CStdFileStream();
    }
}

// The stream closes itself when its last reference goes.
CStdFileStream::~CStdFileStream() {
    Close();
    std::free(buffer_);
}

// True when the next byte would be past the end (also when closed).
bool CStdFileStream::IsEOF() {
    return position_ == size_;
}

// Bytes in the open file or block; 0 when closed.
uint32_t CStdFileStream::GetSize() {
    return size_;
}

// Offset of the next byte to deliver.
uint32_t CStdFileStream::GetPosition() {
    return position_;
}

// Moves the position: origin 0 from the start, 1 from here, 2 back from the end.
void CStdFileStream::Seek(uint32_t offset, int origin) {
    if (!open_) {
        return;
    }
    // The arithmetic wraps modulo 2^32, so a move before the first byte lands at the end.
    switch (origin) {
    case 0:
        position_ = offset;
        break;
    case 1:
        position_ = position_ + offset;
        break;
    case 2:
        position_ = size_ - offset;
        break;
    default:
        return;
    }
    if (position_ > size_) {
        position_ = size_;
    }
    // A file is read at the position itself (ReadFromFile), so there is no file offset to move.
}

// Delivers up to count elements; the bytes of a last partial element are delivered but
// not counted.
uint32_t CStdFileStream::Read(void* buffer, uint32_t elementSize, uint32_t count) {
    if (!open_ || IsEOF() || elementSize == 0 || count == 0) {
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t complete = 0;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t left = size_ - position_;
        const uint32_t n = elementSize > left ? left : elementSize;
        if (memory_) {
            std::memcpy(out, memoryBase_ + position_, n);
        } else {
            ReadFromFile(out, n);
        }
        out += n;
        position_ += n;
        if (n == elementSize) {
            complete++;
        }
        if (position_ == size_) {
            break;
        }
    }
    return complete;
}

// Delivers the n bytes of the file from the position on, from the buffer where it holds them.
// Bytes the file no longer has (it shrank since it was opened, or a read failed) leave out as
// it was: as with an unbuffered read, the position advances past them all the same.
void CStdFileStream::ReadFromFile(uint8_t* out, uint32_t n) {
    uint32_t at = position_;
    if (at >= bufferStart_ && at - bufferStart_ < bufferLength_) {
        const uint32_t offset = at - bufferStart_;
        const uint32_t held = bufferLength_ - offset;
        const uint32_t take = n < held ? n : held;
        std::memcpy(out, buffer_ + offset, take);
        out += take;
        at += take;
        n -= take;
    }
    if (n == 0) {
        return;
    }
    // A piece as large as the buffer gains nothing from it: straight into the caller's memory.
    if (buffer_ == nullptr || n >= kFileBufferBytes) {
        ReadAt(file_, out, n, at);
        return;
    }
    // The caller clamps every read to the size, so the span holds all n bytes.
    const uint32_t left = size_ - at;
    bufferStart_ = at;
    bufferLength_ = ReadAt(file_, buffer_, left < kFileBufferBytes ? left : kFileBufferBytes, at);
    std::memcpy(out, buffer_, n < bufferLength_ ? n : bufferLength_);
}

// Reads from a block the caller keeps alive and unchanged until Close.
bool CStdFileStream::OpenMemory(const void* data, uint32_t size) {
    if (open_ || data == nullptr || size == 0) {
        return false;
    }
    memoryBase_ = static_cast<const uint8_t*>(data);
    size_ = size;
    position_ = 0;
    memory_ = true;
    open_ = true;
    return true;
}

// Opens an existing regular file for reading.
bool CStdFileStream::OpenFile(const char* path) {
    if (open_ || path == nullptr) {
        return false;
    }
    // Non-blocking so that a named pipe cannot hang the open; regular files ignore it.
    const int file = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    struct stat info;
    // Only regular files have a size to read (a directory opens, but reads nothing); a size
    // that does not fit 32 bits would make every position wrong.
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestFile) {
        ::close(file);
        return false;
    }
    if (buffer_ == nullptr) {
        // Should this fail, the stream reads every piece from the file on its own.
        buffer_ = static_cast<uint8_t*>(std::malloc(kFileBufferBytes));
    }
    file_ = file;
    size_ = static_cast<uint32_t>(info.st_size);
    position_ = 0;
    memory_ = false;
    open_ = true;
    return true;
}

// Ends the file or the borrowing of the block; the memory flag stays until the next open.
void CStdFileStream::Close() {
    if (!open_) {
        return;
    }
    position_ = 0;
    size_ = 0;
    memoryBase_ = nullptr;
    if (!memory_) {
        ::close(file_);
        file_ = -1;
        bufferLength_ = 0; // the next file must not be served this one's bytes
    }
    open_ = false;
}

} // namespace Tarn
