// Tarn::CStdGraphicsLoader, its factory, and the destination every plug-in decodes into.
#include "imaging/tarn/graphics_loader.h"

#include "imaging/tarn/bmp_loader.h"

#include <cstdint>
#include <cstring>

namespace Tarn {

// Makes a closed loader with no stream and no plug-in.
void CreateStdGraphicsLoader(IStdGraphicsLoader** out) {
    if (out != nullptr) {
        *out = new CStdGraphicsLoader();
    }
}

// Closes the plug-in, then lets go of the plug-in before the stream it reads.
CStdGraphicsLoader::~CStdGraphicsLoader() {
    Close();
    plugin_.reset();
    stream_.reset();
}

// The image width, 0 when closed.
uint32_t CStdGraphicsLoader::GetWidth() {
    return open_ ? plugin_->GetWidth() : 0;
}

// The image height, 0 when closed.
uint32_t CStdGraphicsLoader::GetHeight() {
    return open_ ? plugin_->GetHeight() : 0;
}

// Binds the stream to the plug-in (a BMP plug-in of our own when none is given) and opens it.
bool CStdGraphicsLoader::Open(IDataStream* stream, IGraphicsPlugin* plugin) {
    if (open_) {
        return false;
    }
    stream_ = stream;
    if (plugin == nullptr) {
        // The new plug-in's count of 1 is the loader's own reference.
        plugin_ = boost::intrusive_ptr<IGraphicsPlugin>(new CBMPLoader(), false);
    } else {
        plugin_ = plugin;
    }
    // A failed open keeps both references until the next Open or destruction.
    if (!plugin_->Open(stream)) {
        return false;
    }
    open_ = true;
    return true;
}

// Decodes through the plug-in; nothing when closed.
void CStdGraphicsLoader::Decode(void* destination, uint32_t rowPixels, uint32_t rowCount,
                                bool swap) {
    if (open_) {
        plugin_->Decode(destination, rowPixels, rowCount, swap);
    }
}

// Closes the plug-in and lets it go; the stream stays held until the next Open.
void CStdGraphicsLoader::Close() {
    if (!open_) {
        return;
    }
    plugin_->Close();
    plugin_.reset();
    open_ = false;
}

// Zeroes the words of the destination that the image does not cover.
uint32_t* ClearOutsideImage(void* destination, uint32_t rowPixels, uint32_t rowCount,
                            uint32_t width, uint32_t height) {
    const size_t words = static_cast<size_t>(rowPixels) * rowCount;
    if (words > SIZE_MAX / sizeof(uint32_t)) {
        return nullptr;
    }
    uint32_t* out = static_cast<uint32_t*>(destination);
    const uint32_t inside = width < rowPixels ? width : rowPixels;
    const uint32_t rows = height < rowCount ? height : rowCount;
    if (inside < rowPixels) {
        for (uint32_t y = 0; y < rows; y++) {
            std::memset(out + static_cast<size_t>(y) * rowPixels + inside, 0,
                        static_cast<size_t>(rowPixels - inside) * 4);
        }
    }
    std::memset(out + static_cast<size_t>(rows) * rowPixels, 0,
                static_cast<size_t>(rowCount - rows) * rowPixels * 4);
    return out;
}

} // namespace Tarn
