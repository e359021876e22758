// Tarn::CStdFileStream: the byte stream over a file or over a borrowed block of memory.
#pragma once

#include "imaging/tarn/tarn_object.h"

#include <cstdint>

namespace Tarn {

class CStdFileStream : public CTarnObject<IStdFileStream> {
  public:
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
    bool m_open = false;
    bool m_memory = false;
    const uint8_t* m_memoryBase = nullptr;
    int m_file = -1; // descriptor of OpenFile; -1 when closed
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};

} // namespace Tarn
