// Tarn::CPNGPlugin over libpng, and its factory.
#include "imaging/tarn/png_plugin.h"

#include "imaging/tarn/graphics_loader.h"
#include "imaging/tarn/pixel_rows.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace Tarn {

namespace {

constexpr size_t kSignatureBytes = 8;

// Every libpng error jumps back into CPNGPlugin::ReadImage, which fails the Open.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Warnings (a damaged ancillary chunk, say) change nothing we use and are not shown.
void PngWarning(png_structp, png_const_charp) {}

// Hands libpng's request to the stream as one element; bytes the stream does not have are
// a read error, which fails the Open.
void PngReadFromStream(png_structp png, png_bytep data, png_size_t length) {
    if (length == 0) {
        return;
    }
    IDataStream* stream = static_cast<IDataStream*>(png_get_io_ptr(png));
    if (length > UINT32_MAX || stream->Read(data, static_cast<uint32_t>(length), 1) == 0) {
        png_error(png, "read error");
    }
}

} // namespace

// Makes a closed PNG plug-in.
void CreatePNGPlugin(IGraphicsPlugin** out) {
    if (out != nullptr) {
        *out = new CPNGPlugin();
    }
}

// Frees the image, then lets go of the stream.
CPNGPlugin::~CPNGPlugin() {
    Close();
    stream_.reset();
}

// The image width, 0 when closed.
uint32_t CPNGPlugin::GetWidth() {
    return width_;
}

// The image height, 0 when closed.
uint32_t CPNGPlugin::GetHeight() {
    return height_;
}

// Bits per sample of the last header read.
int32_t CPNGPlugin::GetBitDepth() {
    return bitDepth_;
}

// Tests the signature, then reads the header, the transparency and every row.
bool CPNGPlugin::Open(IDataStream* stream) {
    if (open_ || stream == nullptr) {
        return false;
    }
    stream_ = stream;
    png_byte signature[kSignatureBytes];
    const bool whole = stream->Read(signature, kSignatureBytes, 1) == 1;
    stream->Seek(0, 0);
    if (!whole || png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        return false;
    }
    // The version we were built with: libpng refuses to work for any other.
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png_ != nullptr) {
        info_ = png_create_info_struct(png_);
    }
    if (info_ == nullptr || !ReadImage()) {
        FreeImage();
        width_ = 0;
        height_ = 0;
        return false;
    }
    open_ = true;
    return true;
}

// The libpng part of Open. An error jumps back to the setjmp below: this frame holds only
// plain values, and all it allocates is in fields, so FreeImage can release it afterwards.
bool CPNGPlugin::ReadImage() {
    if (setjmp(png_jmpbuf(png_)) != 0) {
        return false;
    }
    png_set_read_fn(png_, stream_.get(), PngReadFromStream);
    png_set_user_limits(png_, kMaxImageSide, kMaxImageSide);
    // Only the header, the palette, the transparency and the image data matter here. Every
    // other chunk is skipped unread, so that a damaged length (libpng would allocate a text
    // chunk of 2 GB before finding the file too short) costs nothing.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated bytes rarely keep good checksums; checking them would stop nearly every fuzz
    // input at its first chunk, before the code worth exercising.
    png_set_crc_action(png_, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    // libpng reads the signature again, from the start of the stream.
    png_read_info(png_, info_);
    if (png_get_IHDR(png_, info_, &width_, &height_, &bitDepth_, &colorType_, nullptr, nullptr,
                     nullptr) == 0 ||
        static_cast<uint64_t>(width_) * height_ > kMaxImagePixels) {
        return false;
    }

    std::memset(alpha_, 255, sizeof(alpha_));
    keyRed_ = 0;
    keyGreen_ = 0;
    keyBlue_ = 0;
    hasTransparency_ = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    if (hasTransparency_) {
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p key = nullptr;
        png_get_tRNS(png_, info_, &alphas, &alphaCount, &key);
        if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
            if (alphas != nullptr && alphaCount > 0) {
                std::memcpy(alpha_, alphas, alphaCount < 256 ? alphaCount : 256);
            }
        } else if (key != nullptr) {
            // A 16-bit key is compared with the 8-bit samples the image is reduced to.
            const int shift = bitDepth_ == 16 ? 8 : 0;
            keyRed_ = static_cast<uint8_t>(key->red >> shift);
            keyGreen_ = static_cast<uint8_t>(key->green >> shift);
            keyBlue_ = static_cast<uint8_t>(key->blue >> shift);
            alpha_[0] = static_cast<uint8_t>(key->gray >> shift);
        }
    }
    if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
        // Palette index 0 is always fully transparent, whatever the file says.
        alpha_[0] = 0;
        hasTransparency_ = true;
    }

    // The one transformation we ask for: Decode reads one byte per sample.
    if (bitDepth_ == 16) {
        png_set_strip_16(png_);
    }
    png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    const size_t rowBytes = png_get_rowbytes(png_, info_);
    rows_ = static_cast<png_bytep*>(std::calloc(height_ == 0 ? 1 : height_, sizeof(png_bytep)));
    if (rows_ == nullptr) {
        return false;
    }
    // The row buffers are cut from one block, which is then row 0's: one allocation instead
    // of thousands, and a header that lies about the size costs address space, not memory.
    rows_[0] = static_cast<png_bytep>(std::malloc(rowBytes * height_ + 1));
    if (rows_[0] == nullptr) {
        return false;
    }
    for (uint32_t y = 1; y < height_; y++) {
        rows_[y] = rows_[0] + rowBytes * y;
    }
    png_read_image(png_, rows_);
    return true;
}

// Frees the row buffers, the row table and the libpng structures, whichever exist.
void CPNGPlugin::FreeImage() {
    if (rows_ != nullptr) {
        std::free(rows_[0]); // the block every row buffer was cut from
        std::free(rows_);
        rows_ = nullptr;
    }
    if (png_ != nullptr) {
        png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
    }
    png_ = nullptr;
    info_ = nullptr;
}

// Converts the row buffers into the destination's words.
void CPNGPlugin::Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) {
    if (!open_ || destination == nullptr) {
        return;
    }
    uint32_t* out = ClearOutsideImage(destination, rowPixels, rowCount, width_, height_);
    if (out == nullptr) {
        return;
    }
    if (swap) {
        DecodeRows<true>(out, rowPixels, rowCount);
    } else {
        DecodeRows<false>(out, rowPixels, rowCount);
    }
}

// The image's rows into the destination, as much of them as it has room for.
template <bool Swap>
void CPNGPlugin::DecodeRows(uint32_t* out, uint32_t rowPixels, uint32_t rowCount) {
    const uint32_t pixels = width_ < rowPixels ? width_ : rowPixels;
    const uint32_t rows = height_ < rowCount ? height_ : rowCount;
    // 16-bit samples were reduced to 8 bits as they were read.
    const int depth = bitDepth_ == 16 ? 8 : bitDepth_;
    uint32_t table[256];

    switch (colorType_) {
    case PNG_COLOR_TYPE_GRAY: {
        // Packed greys are scaled to the full range; the key is compared with the sample.
        const uint32_t levels = 1u << depth;
        const uint32_t scale = 255 / (levels - 1);
        for (uint32_t s = 0; s < levels; s++) {
            const bool keyed = hasTransparency_ && s == alpha_[0];
            table[s] = keyed ? 0 : 0xFF000000u | (s * scale * 0x010101u);
        }
        for (uint32_t y = 0; y < rows; y++) {
            ConvertIndexedRow(depth, rows_[y], out + static_cast<size_t>(y) * rowPixels, pixels,
                              table);
        }
        break;
    }
    case PNG_COLOR_TYPE_PALETTE: {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(png_, info_, &palette, &count);
        // An index past the palette has no colour of its own: opaque black.
        for (int i = 0; i < 256; i++) {
            table[i] = i < count
                           ? (static_cast<uint32_t>(alpha_[i]) << 24) |
                                 ColourWord<Swap>(palette[i].red, palette[i].green, palette[i].blue)
                           : 0xFF000000u;
        }
        for (uint32_t y = 0; y < rows; y++) {
            ConvertIndexedRow(depth, rows_[y], out + static_cast<size_t>(y) * rowPixels, pixels,
                              table);
        }
        break;
    }
    case PNG_COLOR_TYPE_RGB: {
        const uint32_t key = 0xFF000000u | ColourWord<Swap>(keyRed_, keyGreen_, keyBlue_);
        for (uint32_t y = 0; y < rows; y++) {
            uint32_t* to = out + static_cast<size_t>(y) * rowPixels;
            ConvertRgbRow<0, Swap>(rows_[y], to, pixels);
            if (hasTransparency_) {
                for (uint32_t x = 0; x < pixels; x++) {
                    to[x] = to[x] == key ? 0 : to[x];
                }
            }
        }
        break;
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        for (uint32_t y = 0; y < rows; y++) {
            const png_bytep row = rows_[y];
            uint32_t* to = out + static_cast<size_t>(y) * rowPixels;
            for (uint32_t x = 0; x < pixels; x++) {
                to[x] = (static_cast<uint32_t>(row[2 * x + 1]) << 24) | (row[2 * x] * 0x010101u);
            }
        }
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        for (uint32_t y = 0; y < rows; y++) {
            ConvertRgbaRow<0, Swap>(rows_[y], out + static_cast<size_t>(y) * rowPixels, pixels);
        }
        break;
    default:
        // libpng knows no other colour type; should one appear, its pixels are 0.
        for (uint32_t y = 0; y < rows; y++) {
            std::memset(out + static_cast<size_t>(y) * rowPixels, 0,
                        static_cast<size_t>(pixels) * 4);
        }
        break;
    }
}

// Frees the image; the stream stays held until the next Open.
void CPNGPlugin::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    FreeImage();
    width_ = 0;
    height_ = 0;
}

} // namespace Tarn
