// LUNA_SHOTS: the picture drawn in chosen frames written as DIR/frame-NNNNNN.png.
#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "luna_internal.h"

namespace {

// The chosen frames, parsed again only when the option's text changes.
const std::set<int>& ShotFrames() {
    static std::string parsed;
    static std::set<int> frames;
    const std::string& text = LunaGetOptions().shotFrames;
    if (text != parsed) {
        parsed = text;
        frames = LunaParseShotFrames(text, nullptr);
    }
    return frames;
}

// RGB rows top-down into a PNG file; false when the file could not be written.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgb, int width,
              int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

// Reads the back buffer before it is presented, when this frame is one of the chosen ones.
void LunaCaptureFrame(int frame) {
    if (ShotFrames().count(frame) == 0) {
        return;
    }
    SDL_Renderer* renderer = LunaRenderer();
    if (renderer == nullptr) {
        return;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0) {
        return;
    }
    // The letterboxed picture: the viewport in output pixels.
    SDL_Rect viewport;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int width = static_cast<int>(viewport.w * scaleX + 0.5f);
    int height = static_cast<int>(viewport.h * scaleY + 0.5f);
    width = width > 0 && width <= outputWidth ? width : outputWidth;
    height = height > 0 && height <= outputHeight ? height : outputHeight;

    std::vector<unsigned char> rgb(static_cast<size_t>(outputWidth) * outputHeight * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) !=
        0) {
        SDL_Log("screenshot of frame %d: %s", frame, SDL_GetError());
        return;
    }
    std::string directory = LunaGetOptions().shotDir.empty() ? "." : LunaGetOptions().shotDir;
    mkdir(directory.c_str(), 0755); // an existing folder is fine
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    if (!WritePng(directory + name, rgb, width, height)) {
        SDL_Log("screenshot of frame %d: cannot write %s%s", frame, directory.c_str(), name);
    }
}
