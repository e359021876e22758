// The texture loader: decodes one image with Tarn, sizes a texture to the free texture
// memory, and has Luna copy the pixels in. Every step is logged on one line.
#include "imaging/texture_loader.h"

#include <cstdint>

#include "imaging/tarn/tarn.h"

namespace {

// The single-precision value of 1.1: ten per cent of headroom over the texture's bytes.
constexpr double kMemoryHeadroom = 1.100000023841858;
constexpr uint32_t kBytesPerPixel = 4; // both formats used
// A device that keeps giving more than it is asked for must not keep the loop going.
constexpr int kMaxSizeTries = 64;

void Progress(void (*progress)(int)) {
    if (progress != nullptr) {
        progress(0);
    }
}

// Whether a texture of this size, with headroom, fits the free texture memory.
bool FitsFreeMemory(UINT width, UINT height) {
    // 64 bits, so that neither a large side nor a large budget can wrap around.
    uint64_t bytes = static_cast<uint64_t>(width) * kBytesPerPixel * height;
    auto needed = static_cast<uint64_t>(static_cast<double>(bytes) * kMemoryHeadroom);
    uint64_t freeBytes = static_cast<uint64_t>(Luna3D::GetFreeTextureMemory()) << 20;
    return needed < freeBytes;
}

// Creates the video texture, halving both sides while it does not fit. False, with its
// log line written, when no texture could be had.
bool CreateFittingTexture(CTexture* texture, void (*progress)(int)) {
    UINT askedWidth = texture->textureWidth;
    UINT askedHeight = texture->textureHeight;
    for (int tries = 0; tries < kMaxSizeTries; ++tries) {
        if (texture->textureWidth == 0 || texture->textureHeight == 0) {
            break;
        }
        HRESULT result =
            D3DXCreateTexture(Luna3D::GetD3DDevice(), texture->textureWidth, texture->textureHeight,
                              1, 0, texture->format, D3DPOOL_DEFAULT, &texture->videoTexture);
        if (FAILED(result)) {
            texture->videoTexture = nullptr;
            Luna::Log("エラー : テクスチャ生成に失敗 [%s]\n", Luna3D::GetErrorText(result, 0));
            return false;
        }
        Progress(progress);

        D3DSURFACE_DESC desc;
        if (!FAILED(texture->videoTexture->GetLevelDesc(0, &desc))) {
            texture->textureWidth = desc.Width;
            texture->textureHeight = desc.Height;
        }
        if (FitsFreeMemory(texture->textureWidth, texture->textureHeight)) {
            return true;
        }

        texture->textureWidth /= 2;
        texture->textureHeight /= 2;
        texture->videoTexture->Release();
        texture->videoTexture = nullptr;
        Progress(progress);
        if (texture->textureWidth >= askedWidth && texture->textureHeight >= askedHeight) {
            break; // halving no longer gives a smaller request
        }
        askedWidth = texture->textureWidth;
        askedHeight = texture->textureHeight;
    }
    // Below 1 MiB of free memory nothing fits: the sides reach 0 without a texture.
    Luna::Log("エラー : テクスチャメモリが不足\n");
    return false;
}

// The rest of a load once the texture exists: the image surface, the decode, the backup,
// the copy into the texture and the completion line. False, with its log line written, on
// a failure.
bool FillTexture(CTexture* texture, Tarn::IStdGraphicsLoader* loader, IDirect3DSurface8** surface,
                 void (*progress)(int)) {
    HRESULT result = Luna3D::GetD3DDevice()->CreateImageSurface(
        texture->imageWidth, texture->imageHeight, texture->format, surface);
    if (FAILED(result)) {
        *surface = nullptr;
        Luna::Log("エラー : テンポラリサーフェイスの生成に失敗 [%s]\n",
                  Luna3D::GetErrorText(result, 0));
        return false;
    }
    Progress(progress);

    D3DLOCKED_RECT locked;
    if (FAILED((*surface)->LockRect(&locked, nullptr, 0))) {
        Luna::Log("エラー : サーフェイスのロックに失敗\n");
        return false;
    }
    Progress(progress);

    // Rows at the surface's own pitch, so a padded surface still gets an unsheared picture.
    uint32_t rowPixels = texture->imageWidth;
    if (locked.Pitch > 0 && static_cast<uint32_t>(locked.Pitch) / kBytesPerPixel > rowPixels) {
        rowPixels = static_cast<uint32_t>(locked.Pitch) / kBytesPerPixel;
    }
    loader->Decode(locked.pBits, rowPixels, texture->imageHeight, false);
    (*surface)->UnlockRect();
    Progress(progress);

    if (!texture->CreateBackup()) {
        Luna::Log("エラー : バックアップ用テクスチャの生成に失敗\n");
        return false;
    }
    Progress(progress);

    const char* text = texture->CopyFromSurface(*surface);
    if (text != nullptr) {
        Luna::Log("エラー : %s\n", text);
        return false;
    }

    texture->loaded = true;
    Luna3D::AddVideoMemoryUse(static_cast<uint64_t>(texture->textureWidth) *
                              texture->textureHeight * Luna3D::GetFormatBytes(texture->format));
    Luna::Log("[%s] / [%dx%d] / %llu KByteUse / Complete! [VRAM %.3lfMB]\n",
              GetPixelFormat(texture->format, 0), static_cast<int>(texture->textureWidth),
              static_cast<int>(texture->textureHeight),
              static_cast<unsigned long long>((texture->GetMemorySize() + sizeof(CTexture)) / 1024),
              Luna3D::GetVideoMemoryUse() / 1024.0 / 1024.0);
    Progress(progress);

    texture->invImageWidth = 1.0f / static_cast<float>(texture->imageWidth);
    texture->invImageHeight = 1.0f / static_cast<float>(texture->imageHeight);
    return true;
}

} // namespace

CTexture* CreateTextureFromFile(const char* path, int alpha, void (*progress)(int)) {
    auto* texture = new CTexture();
    Luna::Log("\"%s\" / ", path != nullptr ? path : "(null)");
    Luna::ChangeToExeDirectory();

    Tarn::IStdFileStream* stream = nullptr;
    Tarn::IStdGraphicsLoader* loader = nullptr;
    Tarn::IGraphicsPlugin* plugin = nullptr;
    IDirect3DSurface8* surface = nullptr;
    Tarn::CreateStdFileStream(&stream);
    Tarn::CreateStdGraphicsLoader(&loader);
    Tarn::CreatePNGPlugin(&plugin);

    if (stream != nullptr && path != nullptr) {
        stream->OpenFile(path); // a stream that did not open fails the loader's Open
    }
    if (stream == nullptr || loader == nullptr || plugin == nullptr ||
        !loader->Open(stream, plugin)) {
        // The graphics loader has no error text of its own.
        Luna::Log("エラー : %s\n", "(null)");
    } else {
        UINT width = loader->GetWidth();
        UINT height = loader->GetHeight();
        Luna::Log("(%d x %d) / ", static_cast<int>(width), static_cast<int>(height));
        Progress(progress);

        texture->format = alpha != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        texture->textureWidth = width;
        texture->textureHeight = height;
        texture->imageWidth = width;
        texture->imageHeight = height;
        if (CreateFittingTexture(texture, progress)) {
            FillTexture(texture, loader, &surface, progress);
        }
    }

    if (surface != nullptr) {
        surface->Release();
    }
    if (plugin != nullptr) {
        plugin->Release();
    }
    if (loader != nullptr) {
        loader->Release();
    }
    if (stream != nullptr) {
        stream->Release();
    }
    return texture;
}
