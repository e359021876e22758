// CTexture: the video texture, its system-memory backup, the rotated-quad drawing and the
// restore after a lost device.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "d3d_objects.h"
#include "luna.h"
#include "luna_internal.h"
#include "luna_test.h"

namespace {

constexpr double kAngleUnitsPerTurn = 65536.0;

std::vector<CTexture*> g_textures; // every live texture, for the restore

LunaD3DTexture* VideoTexture(IDirect3DTexture8* texture) {
    return static_cast<LunaD3DTexture*>(texture);
}

// Weights of one destination column or row over its two nearest source samples, in 1/256.
struct LinearTap {
    UINT first;
    UINT second;
    uint32_t weight; // of second
};

std::vector<LinearTap> LinearTaps(UINT sourceSize, UINT targetSize) {
    std::vector<LinearTap> taps(targetSize);
    double ratio = static_cast<double>(sourceSize) / targetSize;
    for (UINT i = 0; i < targetSize; ++i) {
        // Pixel centres onto pixel centres, so that equal sizes map one to one.
        double at = (i + 0.5) * ratio - 0.5;
        at = std::max(0.0, std::min(at, static_cast<double>(sourceSize - 1)));
        UINT first = static_cast<UINT>(at);
        UINT second = std::min(first + 1, sourceSize - 1);
        taps[i] = {first, second, static_cast<uint32_t>((at - first) * 256.0 + 0.5)};
    }
    return taps;
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t ca = (a >> shift) & 0xFF;
        uint32_t cb = (b >> shift) & 0xFF;
        out |= (((ca * (256 - weight) + cb * weight) >> 8) & 0xFF) << shift;
    }
    return out;
}

// The source image stretched linearly onto the target's size.
void ScaleLinear(const uint32_t* source, UINT sourceWidth, UINT sourceHeight, uint32_t* target,
                 UINT targetWidth, UINT targetHeight) {
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
        std::memcpy(target, source, static_cast<size_t>(targetWidth) * targetHeight * 4);
        return;
    }
    std::vector<LinearTap> columns = LinearTaps(sourceWidth, targetWidth);
    std::vector<LinearTap> rows = LinearTaps(sourceHeight, targetHeight);
    for (UINT y = 0; y < targetHeight; ++y) {
        const uint32_t* upper = source + static_cast<size_t>(rows[y].first) * sourceWidth;
        const uint32_t* lower = source + static_cast<size_t>(rows[y].second) * sourceWidth;
        uint32_t* out = target + static_cast<size_t>(y) * targetWidth;
        for (UINT x = 0; x < targetWidth; ++x) {
            const LinearTap& c = columns[x];
            uint32_t top = Mix(upper[c.first], upper[c.second], c.weight);
            uint32_t bottom = Mix(lower[c.first], lower[c.second], c.weight);
            out[x] = Mix(top, bottom, rows[y].weight);
        }
    }
}

} // namespace

CTexture::CTexture() {
    g_textures.push_back(this);
    Luna::Log("CTexture : ");
}

CTexture::~CTexture() {
    if (loaded) {
        LunaSubtractVideoMemoryUse(static_cast<uint64_t>(textureWidth) * textureHeight *
                                   Luna3D::GetFormatBytes(format));
    }
    if (videoTexture != nullptr) {
        videoTexture->Release();
        videoTexture = nullptr;
    }
    delete backup_;
    backup_ = nullptr;
    g_textures.erase(std::remove(g_textures.begin(), g_textures.end(), this), g_textures.end());
}

// The backup has the texture's size and format; it is what the restore uploads again.
bool CTexture::CreateBackup() {
    if (textureWidth == 0 || textureHeight == 0 || Luna3D::GetFormatBytes(format) == 0 ||
        LunaD3DShouldFail(LunaD3DCall::CreateBackup)) {
        return false;
    }
    auto* created = new (std::nothrow) LunaTextureBackup;
    if (created == nullptr) {
        return false;
    }
    if (!created->pixels.Allocate(static_cast<size_t>(textureWidth) * textureHeight)) {
        delete created;
        return false;
    }
    created->width = textureWidth;
    created->height = textureHeight;
    created->format = format;
    delete backup_;
    backup_ = created;
    return true;
}

// The image surface stretched into the backup (opaque words for a format without alpha),
// then the backup uploaded into the video texture.
const char* CTexture::CopyFromSurface(IDirect3DSurface8* surface) {
    auto* image = dynamic_cast<LunaD3DSurface*>(surface);
    if (image == nullptr || image->Locked() || image->Width() == 0 || image->Height() == 0) {
        return "サーフェイスが不正です";
    }
    if (backup_ == nullptr) {
        return "バックアップ用テクスチャがありません";
    }
    LunaD3DTexture* video = VideoTexture(videoTexture);
    if (video == nullptr || video->Width() != backup_->width ||
        video->Height() != backup_->height) {
        return "テクスチャがありません";
    }
    if (LunaD3DShouldFail(LunaD3DCall::CopyFromSurface)) {
        return "テクスチャへの転送に失敗";
    }
    if (image->Width() == backup_->width && image->Height() == backup_->height &&
        backup_->format != D3DFMT_X8R8G8B8) {
        // The same words: the backup holds the surface's block (a later write to either
        // copies it first).
        backup_->pixels.Share(image->PixelBlock());
    } else {
        uint32_t* words = backup_->pixels.Writable();
        if (words == nullptr) {
            return "テクスチャへの転送に失敗";
        }
        ScaleLinear(image->Pixels(), image->Width(), image->Height(), words, backup_->width,
                    backup_->height);
        if (backup_->format == D3DFMT_X8R8G8B8) {
            for (size_t i = 0; i < backup_->pixels.size(); ++i) {
                words[i] |= 0xFF000000u;
            }
        }
    }
    if (!video->Upload(backup_->pixels.data())) {
        return "テクスチャへの転送に失敗";
    }
    return nullptr;
}

uint64_t CTexture::GetMemorySize() {
    uint64_t bytes = 0;
    if (LunaD3DTexture* video = VideoTexture(videoTexture)) {
        bytes += static_cast<uint64_t>(video->Width()) * video->Height() *
                 Luna3D::GetFormatBytes(video->Format());
    }
    if (backup_ != nullptr) {
        bytes += static_cast<uint64_t>(backup_->width) * backup_->height *
                 Luna3D::GetFormatBytes(backup_->format);
    }
    return bytes;
}

// One rotated quad. Reversed rectangles mirror the image, as the same quad would on a
// Direct3D device.
void CTexture::DrawRotate(RECT* dst, float z, RECT* src, long angle, D3DCOLOR color,
                          LunaBlendMode blend) {
    if (dst == nullptr || src == nullptr) {
        return;
    }
    if (LunaTest::Tracing()) {
        LunaTest::RecordDraw({this, loaded, *dst, z, *src, angle, color, static_cast<int>(blend)});
        LunaTest::RecordEvent("Draw");
    }
    LunaD3DTexture* video = VideoTexture(videoTexture);
    SDL_Renderer* renderer = LunaRenderer();
    if (!loaded || video == nullptr || video->Handle() == nullptr || renderer == nullptr ||
        imageWidth == 0 || imageHeight == 0) {
        return;
    }
    int flip = SDL_FLIP_NONE;
    SDL_FRect to;
    to.x = static_cast<float>(std::min(dst->left, dst->right));
    to.y = static_cast<float>(std::min(dst->top, dst->bottom));
    to.w = static_cast<float>(std::abs(static_cast<long>(dst->right) - dst->left));
    to.h = static_cast<float>(std::abs(static_cast<long>(dst->bottom) - dst->top));
    if (dst->right < dst->left) {
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (dst->bottom < dst->top) {
        flip ^= SDL_FLIP_VERTICAL;
    }
    // The source is given in image pixels; the texture may hold the image at another size.
    double scaleX = static_cast<double>(video->Width()) / imageWidth;
    double scaleY = static_cast<double>(video->Height()) / imageHeight;
    long left = std::lround(std::min(src->left, src->right) * scaleX);
    long top = std::lround(std::min(src->top, src->bottom) * scaleY);
    long right = std::lround(std::max(src->left, src->right) * scaleX);
    long bottom = std::lround(std::max(src->top, src->bottom) * scaleY);
    // A source narrower than a texel of a smaller texture still samples one texel.
    if (right == left && src->left != src->right) {
        right < static_cast<long>(video->Width()) ? ++right : --left;
    }
    if (bottom == top && src->top != src->bottom) {
        bottom < static_cast<long>(video->Height()) ? ++bottom : --top;
    }
    if (src->right < src->left) {
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (src->bottom < src->top) {
        flip ^= SDL_FLIP_VERTICAL;
    }
    SDL_Rect from = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
    if (from.w <= 0 || from.h <= 0 || to.w <= 0.0f || to.h <= 0.0f) {
        return;
    }
    SDL_Texture* handle = video->Handle();
    SDL_SetTextureColorMod(handle, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    SDL_SetTextureAlphaMod(handle, (color >> 24) & 0xFF);
    SDL_SetTextureBlendMode(handle,
                            blend == LunaBlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // An unturned, unmirrored quad is a plain stretch: the software renderer would otherwise
    // take its much slower rotating path for it.
    if (angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, handle, &from, &to);
        return;
    }
    double degrees = angle * 360.0 / kAngleUnitsPerTurn; // SDL turns clockwise too
    SDL_RenderCopyExF(renderer, handle, &from, &to, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// After a lost device every texture is made again on the renderer and refilled from its
// backup, so the game's texture objects stay valid.
void LunaRestoreTextures() {
    for (CTexture* texture : g_textures) {
        LunaD3DTexture* video = VideoTexture(texture->videoTexture);
        if (video == nullptr || !video->CreateOnRenderer()) {
            continue;
        }
        LunaTextureBackup* backup = texture->backup_;
        if (backup != nullptr && backup->width == video->Width() &&
            backup->height == video->Height()) {
            video->Upload(backup->pixels.data());
        }
    }
}
