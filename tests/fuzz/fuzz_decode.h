// The body both image fuzz targets share: any bytes through a memory stream, the graphics
// loader and a plug-in, then decoded into destinations of several shapes.
#pragma once

#include "imaging/tarn/tarn.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes into a destination of rowPixels x rowCount words, sized exactly so that the
// sanitizer catches any word written outside it.
inline void DecodeInto(Tarn::IStdGraphicsLoader* loader, uint32_t rowPixels, uint32_t rowCount,
                       bool swap) {
    std::vector<uint32_t> words(static_cast<size_t>(rowPixels) * rowCount);
    loader->Decode(words.data(), rowPixels, rowCount, swap);
}

// Opens the bytes with the PNG plug-in (usePng) or the loader's own BMP plug-in.
inline void FuzzDecode(const uint8_t* data, size_t size, bool usePng) {
    if (size > UINT32_MAX) {
        return;
    }
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::IStdGraphicsLoader* loader = nullptr;
    Tarn::IGraphicsPlugin* png = nullptr;
    Tarn::CreateStdFileStream(&stream);
    Tarn::CreateStdGraphicsLoader(&loader);
    if (usePng) {
        Tarn::CreatePNGPlugin(&png);
    }
    stream->OpenMemory(data, static_cast<uint32_t>(size));
    if (loader->Open(stream, png)) {
        // Headers may claim up to 16384 a side and 64 Mi pixels; a corner of 256 x 256 keeps
        // runs fast and also covers destinations smaller than the image.
        const uint32_t width = std::min(loader->GetWidth(), 256u);
        const uint32_t height = std::min(loader->GetHeight(), 256u);
        DecodeInto(loader, width, height, false);
        DecodeInto(loader, width + 3, height + 1, true);
        DecodeInto(loader, width / 2, height / 2, false);
    }
    if (png != nullptr) {
        png->Release();
    }
    loader->Release();
    stream->Release();
}
