// Tarn::CPNGPlugin: the PNG plug-in over libpng. Open reads the whole image into row
// buffers; Decode expands palettes, packed samples and colour keys itself.
#pragma once

#include "imaging/tarn/tarn_object.h"

#include <boost/intrusive_ptr.hpp>
#include <cstdint>
#include <png.h>

namespace Tarn {

class CPNGPlugin : public CTarnObject<IGraphicsPlugin> {
  public:
    CPNGPlugin() = default;

    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    int32_t GetBitDepth() override;
    bool Open(IDataStream* stream) override;
    void Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) override;
    void Close() override;
    ~CPNGPlugin() override;

  private:
    bool ReadImage();
    void FreeImage();
    template <bool Swap> void DecodeRows(uint32_t* out, uint32_t rowPixels, uint32_t rowCount);

    bool open_ = false;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int32_t bitDepth_ = 0;
    int32_t colorType_ = 0;
    bool hasTransparency_ = false;
    png_bytep* rows_ = nullptr;
    boost::intrusive_ptr<IDataStream> stream_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    uint8_t keyRed_ = 0;
    uint8_t keyGreen_ = 0;
    uint8_t keyBlue_ = 0;
    uint8_t alpha_[256] = {};
};

} // namespace Tarn
