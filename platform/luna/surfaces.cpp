// CSurface: the depth buffer. Every draw is at depth 0 and never hidden, so the renderer
// needs no real depth buffer; the surface only keeps its place as the device's depth-stencil
// surface.
#include <new>

#include "luna.h"

namespace {
CSurface* g_depthStencil = nullptr;
}

CSurface::~CSurface() {
    if (g_depthStencil == this) {
        g_depthStencil = nullptr;
    }
}

bool CSurface::SetDepthStencil() {
    g_depthStencil = this;
    return true;
}

// Null for a size the device could not have.
CSurface* CreateDepthBuffer(int width, int height, const void* reserved) {
    (void)reserved;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return new (std::nothrow) CSurface();
}
