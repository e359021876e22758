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

    bool m_open = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int32_t m_bitDepth = 0;
    int32_t m_colorType = 0;
    bool m_hasTransparency = false;
    png_bytep* m_rows = nullptr;
    boost::intrusive_ptr<IDataStream> m_stream;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    uint8_t m_keyRed = 0;
    uint8_t m_keyGreen = 0;
    uint8_t m_keyBlue = 0;
    uint8_t m_alpha[256] = {};
};

} // namespace Tarn
