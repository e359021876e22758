// Small PNG and BMP files made in memory for the Tarn tests and the fuzz seeds.
#include "fixtures.h"

#include <cstring>

namespace TarnTest {

namespace {

// libpng's write callback. The I/O pointer is the vector that WritePng registers, so the file
// grows in the order in which libpng emits it.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector. A null callback would select libpng's stdio flush, which
// takes the I/O pointer for a FILE*.
void NoFlush(png_structp) {}

void SilentWarning(png_structp, png_const_charp) {}

// Samples per pixel; grey and palette images share the default of one.
int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// Little-endian, as BMP fields are: 0x1234 becomes 34 12. The bytes must already exist, since
// nothing here grows the vector.
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

} // namespace

// Lays the samples out as rows, then calls libpng in the order it needs: callbacks, header,
// palette and transparency, info, transformations, rows, end. A libpng error gives an empty
// vector; too few samples throw from at().
Bytes WritePng(const PngImage& desc) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int channels = Channels(desc.colorType);
    const size_t sampleBytes = desc.bitDepth == 16 ? 2 : 1;
    // The size before packing: a 1-bit grey row of 10 pixels takes 10 bytes here, two 16-bit RGB
    // pixels take 12.
    const size_t rowBytes = desc.width * channels * sampleBytes;
    // One byte a sample (or two, big-endian); libpng packs the small ones.
    std::vector<Bytes> rows(desc.samples.empty() ? 0 : desc.height, Bytes(rowBytes));
    for (uint32_t y = 0; y < rows.size(); y++) {
        for (size_t i = 0; i < desc.width * channels; i++) {
            const uint16_t v = desc.samples.at(y * desc.width * channels + i);
            if (sampleBytes == 2) {
                rows[y][2 * i] = static_cast<uint8_t>(v >> 8);
                rows[y][2 * i + 1] = static_cast<uint8_t>(v);
            } else {
                rows[y][i] = static_cast<uint8_t>(v);
            }
        }
    }
    // Points into rows, which must not be resized before png_write_image has run.
    std::vector<png_bytep> table(rows.size());
    for (uint32_t y = 0; y < rows.size(); y++) {
        table[y] = rows[y].data();
    }
    // On a fatal error libpng jumps back here with a nonzero value, and the bytes written so far
    // are dropped.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    // The tests also need indices beyond the palette, which libpng only warns about then.
    png_set_benign_errors(png, 1);
    // The null error function keeps libpng's default, which ends in the jump to the setjmp above.
    png_set_error_fn(png, nullptr, nullptr, SilentWarning);
    png_set_IHDR(png, info, desc.width, desc.height, desc.bitDepth, desc.colorType,
                 desc.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!desc.palette.empty()) {
        png_set_PLTE(png, info, desc.palette.data(), static_cast<int>(desc.palette.size()));
    }
    // Palette alphas win over a colour key when both are given.
    if (!desc.paletteAlpha.empty()) {
        png_set_tRNS(png, info, desc.paletteAlpha.data(),
                     static_cast<int>(desc.paletteAlpha.size()), nullptr);
    } else if (desc.hasKey) {
        png_color_16 key = desc.key;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Must follow png_write_info, which would otherwise reset the row format. The 2-bit samples 0,
    // 1, 2, 3 become the one byte 0x1B.
    if (desc.bitDepth < 8) {
        png_set_packing(png);
    }
    // Gives 7 for Adam7. Each pass takes all the rows at full width, and libpng picks out the
    // pixels that belong to it.
    const int passes = desc.interlaced ? png_set_interlace_handling(png) : 1;
    if (rows.empty()) {
        // One zero row written again and again: a huge blank image costs a row of memory.
        const Bytes zero(rowBytes);
        for (int pass = 0; pass < passes; pass++) {
            for (uint32_t y = 0; y < desc.height; y++) {
                png_write_row(png, zero.data());
            }
        }
    } else {
        // Goes through the interlace passes by itself, so passes is not needed here.
        png_write_image(png, table.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Fields not set here stay zero, among them the compression, which then means plain pixels. Width,
// height, clrUsed and the row lengths are not checked against each other, so a test can describe
// an inconsistent file.
Bytes BuildBmp(const BmpImage& desc) {
    const size_t paletteBytes = desc.palette.size() * 4;
    // File header, info header, palette and gap: two palette entries and a gap of 4 give 66.
    const uint32_t offBits = static_cast<uint32_t>(14 + 40 + paletteBytes + desc.gapBeforePixels);
    Bytes out(offBits, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 10, offBits);
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(desc.width));
    // A negative height is stored in two's complement, so -2 becomes 0xFFFFFFFE.
    Put32(out, 22, static_cast<uint32_t>(desc.height));
    Put16(out, 26, 1);
    Put16(out, 28, desc.bitCount);
    Put32(out, 46, desc.clrUsed);
    for (size_t i = 0; i < desc.palette.size(); i++) {
        const uint32_t c = desc.palette[i];
        // 0x00102030 is stored as 30 20 10 00; the fourth byte comes from the zero fill.
        out[54 + 4 * i] = static_cast<uint8_t>(c);
        out[54 + 4 * i + 1] = static_cast<uint8_t>(c >> 8);
        out[54 + 4 * i + 2] = static_cast<uint8_t>(c >> 16);
    }
    for (size_t i = 0; i < desc.gapBeforePixels; i++) {
        out[54 + paletteBytes + i] = 0x77;
    }
    for (const Bytes& row : desc.rows) {
        out.insert(out.end(), row.begin(), row.end());
        // The padding follows from the row's own length, not from the width: 9 bytes get three
        // more, 8 get none.
        for (size_t n = row.size(); n % 4 != 0; n++) {
            out.push_back(0xEE);
        }
    }
    // Comes last because the rows have only now brought the file to its full size.
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

Tarn::IStdFileStream* MemoryStream(const Bytes& file) {
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::CreateStdFileStream(&stream);
    stream->OpenMemory(file.data(), static_cast<uint32_t>(file.size()));
    return stream;
}

// Closes the plug-in but does not release it, so the caller can use it for another file. A word
// that Decode leaves alone still holds fill.
std::vector<uint32_t> DecodeWith(Tarn::IGraphicsPlugin* plugin, const Bytes& file,
                                 uint32_t rowPixels, uint32_t rowCount, bool swap, uint32_t fill) {
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::CreateStdFileStream(&stream);
    std::vector<uint32_t> words;
    if (stream->OpenMemory(file.data(), static_cast<uint32_t>(file.size())) &&
        plugin->Open(stream)) {
        words.assign(static_cast<size_t>(rowPixels) * rowCount, fill);
        plugin->Decode(words.data(), rowPixels, rowCount, swap);
        plugin->Close();
    }
    stream->Release();
    return words;
}

std::vector<uint32_t> DecodePng(const Bytes& file, bool swap) {
    Tarn::IGraphicsPlugin* png = nullptr;
    Tarn::CreatePNGPlugin(&png);
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::CreateStdFileStream(&stream);
    std::vector<uint32_t> words;
    if (stream->OpenMemory(file.data(), static_cast<uint32_t>(file.size())) && png->Open(stream)) {
        // The size is known only once Open has succeeded; after a failure the result stays empty.
        words.assign(static_cast<size_t>(png->GetWidth()) * png->GetHeight(), 0xDEADBEEF);
        png->Decode(words.data(), png->GetWidth(), png->GetHeight(), swap);
    }
    png->Release();
    stream->Release();
    return words;
}

} // namespace TarnTest
