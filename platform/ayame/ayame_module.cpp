// The music module's exports.
#include "platform/ayame/ayame.h"

extern "C" {

bool Ayame_Initialize(void*, IDirectSound8**, void*, void*) {
    return false;
}
void Ayame_Uninitialize() {}
AyameInstance* Ayame_CreateInstanceFromFileEx(const char*, uint32_t, uint32_t, uint32_t) {
    return nullptr;
}
AyameInstance* Ayame_CreateInstanceFromFile(const char*, uint32_t) {
    return nullptr;
}
AyameInstance* Ayame_CreateInstanceFromMemory(const void*, uint32_t, uint32_t) {
    return nullptr;
}
const char* Ayame_GetLastError() {
    return "";
}
}
