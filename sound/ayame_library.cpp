// The Ayame binding.
#include "sound/ayame_library.h"

const char* const kAyameModuleName = "Ayame.so";

namespace {

// An export by name, as the function type the caller wants; null when missing.
template <typename Proc> Proc Resolve(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(GetProcAddress(module, name));
}

} // namespace

// Binds the module and initialises it on Luna's audio device.
AyameLibrary::AyameLibrary(IDirectSound8* sound) {
    // The module is handed the address of our own copy of the device pointer.
    Initialize(nullptr, &sound);
}

// Binds the module with a window value in place of the device, which is then 0.
AyameLibrary::AyameLibrary(uintptr_t window) {
    Initialize(reinterpret_cast<void*>(window), nullptr);
}

AyameLibrary::~AyameLibrary() {
    Unload();
}

// Loads, then initialises; a refusal frees the module at once and logs no unload line.
void AyameLibrary::Initialize(void* window, IDirectSound8** device) {
    if (!Load()) {
        return;
    }
    auto initialize = Resolve<AyameInitializeProc>(module, "Ayame_Initialize");
    if (initialize == nullptr || !initialize(window, device, nullptr, nullptr)) {
        Luna::Log("error: AyameInit()\n");
        FreeLibrary(module);
        Forget();
    }
}

// Loads the module by bare file name and resolves the player factories.
bool AyameLibrary::Load() {
    Luna::Log("Load %s\n", kAyameModuleName);
    module = LoadLibraryA(kAyameModuleName);
    if (module == nullptr) {
        Luna::Log("error: LoadLibrary()\n");
        return false;
    }
    Luna::Log("ok: LoadLibrary()\n");
    createFromFile = Resolve<AyameCreateFromFileProc>(module, "Ayame_CreateInstanceFromFile");
    createFromFileEx = Resolve<AyameCreateFromFileExProc>(module, "Ayame_CreateInstanceFromFileEx");
    createFromMemory = Resolve<AyameCreateFromMemoryProc>(module, "Ayame_CreateInstanceFromMemory");
    getLastError = Resolve<AyameGetLastErrorProc>(module, "Ayame_GetLastError");
    return true;
}

bool AyameLibrary::IsLoaded() {
    return module != nullptr;
}

// Uninitialises and frees the module; the caller has released every player before.
void AyameLibrary::Unload() {
    if (module == nullptr) {
        return;
    }
    auto uninitialize = Resolve<AyameUninitializeProc>(module, "Ayame_Uninitialize");
    if (uninitialize != nullptr) {
        uninitialize();
    }
    if (FreeLibrary(module)) {
        Luna::Log("Unload %s\n", kAyameModuleName);
    } else {
        Luna::Log("error: FreeLibrary()\n");
    }
    Forget();
}

// No address into a freed module may outlive it.
void AyameLibrary::Forget() {
    module = nullptr;
    createFromFile = nullptr;
    createFromFileEx = nullptr;
    createFromMemory = nullptr;
    getLastError = nullptr;
}
