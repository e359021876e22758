// Seams between the parts of the platform layer: application frame, graphics, textures
// and sound. Platform code only; the game never includes this.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "luna.h"

// Options of the run, from the LUNA_ environment variables (main) or from a test.
struct LunaOptions {
    bool headless = false;
    std::string replayFile;
    int maxFrames = 0;      // 0: no limit
    std::string shotFrames; // "N,M,..."
    std::string shotDir;
    std::string audioOut;
    int textureMemoryMB = -1; // MiB; negative: the default budget
    bool powerOfTwoTextures = false;
    std::string exeDirectoryOverride; // tests: the game folder to use
};
LunaOptions& LunaGetOptions();
// Reads the LUNA_ variables into the options.
void LunaReadEnvironment();
// The frame numbers of a LUNA_SHOTS text "N,M,..."; each entry that is not one goes to
// rejected, when given.
std::set<int> LunaParseShotFrames(const std::string& text, std::vector<std::string>* rejected);

// Application frame (app_frame.cpp, message_loop.cpp).
int LunaCurrentFrame(); // frames counted so far: the pump's nonzero returns
bool LunaIsHeadless();
SDL_Window* LunaWindow(); // null when headless

// Graphics device (graphics.cpp): created in Luna::InitDevices, destroyed at shutdown.
bool LunaGraphicsStartup();
void LunaGraphicsShutdown();
SDL_Renderer* LunaRenderer();
// Called by the message pump for SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET and by
// the screen-mode switch: forgets the render-state cache and restores every texture.
void LunaDeviceReset();

// Textures (textures.cpp): uploads every texture again from its backup.
void LunaRestoreTextures();
// Screenshots (screenshots.cpp): called by Luna3D::EndScene with the current frame.
void LunaCaptureFrame(int frame);

// Objects (object_list.cpp): releases every Luna object still alive, at shutdown.
void LunaReleaseAllObjects();

// Sound module (sound_module.cpp and friends). The module runs also without an audio
// device, silently; false tells that no device could be opened.
bool LunaSoundStartup(bool headless);
void LunaSoundShutdown();
// Headless: runs every queued command, then mixes exactly one frame of samples.
void LunaSoundAdvanceFrame();
