// Tarn::CBMPLoader: the plug-in for uncompressed Windows bitmap files, the graphics
// loader's default. Only the loader creates one.
#pragma once

#include "imaging/tarn/tarn_object.h"

#include <boost/intrusive_ptr.hpp>
#include <cstdint>

namespace Tarn {

// The bitmap file's first 14 bytes as stored (little-endian).
#pragma pack(push, 2)
struct BitmapFileHeader {
    uint16_t bfType;
    uint32_t bfSize;
    uint16_t bfReserved1;
    uint16_t bfReserved2;
    uint32_t bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BitmapFileHeader) == 14, "the file header is 14 bytes on disk");

// The 40 bytes after the file header as stored.
struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight; // positive: rows stored bottom-up
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "the info header is 40 bytes on disk");

class CBMPLoader : public CTarnObject<IGraphicsPlugin> {
  public:
    CBMPLoader() = default;

    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    int32_t GetBitDepth() override;
    bool Open(IDataStream* stream) override;
    void Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) override;
    void Close() override;
    ~CBMPLoader() override;

  private:
    bool open_ = false;
    boost::intrusive_ptr<IDataStream> stream_;
    BitmapFileHeader fileHeader_{};
    BitmapInfoHeader infoHeader_{};
};

} // namespace Tarn
