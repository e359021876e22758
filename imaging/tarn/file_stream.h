// Tarn::CStdFileStream: the byte stream over a file or over a borrowed block of memory.
#pragma once

#include "imaging/tarn/tarn_object.h"

#include <cstdint>

namespace Tarn {

class CStdFileStream : public CTarnObject<IStdFileStream> {
  public:
    // libpng asks for a file in pieces of a few bytes (chunk headers, each palette entry);
    // a file is read in spans of this size and the pieces are served from memory.
    static constexpr uint32_t kFileBufferBytes = 32 * 1024;

    CStdFileStream() = default;

    bool IsEOF() override;
    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    void Seek(uint32_t offset, int origin) override;
    uint32_t Read(void* buffer, uint32_t elementSize, uint32_t count) override;
    bool OpenMemory(const void* data, uint32_t size) override;
    bool OpenFile(const char* path) override;
    void Close() override;
    ~CStdFileStream() override;

  private:
    void ReadFromFile(uint8_t* out, uint32_t n);

    bool open_ = false;
    bool memory_ = false;
    const uint8_t* memoryBase_ = nullptr;
    int file_ = -1; // descriptor of OpenFile; -1 when closed
    uint32_t size_ = 0;
    uint32_t position_ = 0;
    // The span of the file last read into the buffer: bytes from bufferStart_ on.
    uint8_t* buffer_ = nullptr; // kFileBufferBytes, from the first OpenFile on
    uint32_t bufferStart_ = 0;
    uint32_t bufferLength_ = 0;
};

} // namespace Tarn
