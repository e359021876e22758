// Tarn, the game's image library: reference-counted interfaces and their factories.
// Interfaces hold no data and declare no destructor; objects die only through Release.
#pragma once

#include <cstdint>

namespace Tarn {

class ITarnInterface {
  public:
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual int32_t GetRefCount() = 0;
};

// A readable, seekable stream of bytes.
class IDataStream : public ITarnInterface {
  public:
    virtual bool IsEOF() = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t GetPosition() = 0;
    // origin 0 from the beginning, 1 from the current position, 2 back from the end.
    virtual void Seek(uint32_t offset, int origin) = 0;
    // The number of complete elements delivered.
    virtual uint32_t Read(void* buffer, uint32_t elementSize, uint32_t count) = 0;
};

// A stream over a file or over a borrowed block of memory.
class IStdFileStream : public IDataStream {
  public:
    virtual bool OpenMemory(const void* data, uint32_t size) = 0;
    virtual bool OpenFile(const char* path) = 0;
    virtual void Close() = 0;
};

// An image-format plug-in of the graphics loader.
class IGraphicsPlugin : public ITarnInterface {
  public:
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual int32_t GetBitDepth() = 0;
    virtual bool Open(IDataStream* stream) = 0;
    // Fills rowPixels x rowCount words of 0xAARRGGBB (red and blue exchanged with swap),
    // rows top-down, the image at the top left and every other word 0.
    virtual void Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) = 0;
    virtual void Close() = 0;
};

// Binds one stream to one plug-in (the BMP plug-in when none is given).
class IStdGraphicsLoader : public ITarnInterface {
  public:
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual bool Open(IDataStream* stream, IGraphicsPlugin* plugin) = 0;
    virtual void Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) = 0;
    virtual void Close() = 0;
};

// Factories: a new object with a count of 1 in *out; nothing when out is null.
void CreateStdFileStream(IStdFileStream** out);
void CreateStdGraphicsLoader(IStdGraphicsLoader** out);
void CreatePNGPlugin(IGraphicsPlugin** out);

// Hooks for boost::intrusive_ptr (found by argument-dependent lookup).
void intrusive_ptr_add_ref(ITarnInterface* p);
void intrusive_ptr_release(ITarnInterface* p);

} // namespace Tarn
