// Weak stand-ins for the sound operations until the kit's sound lands; each real definition
// in kit/sound*.cpp replaces its stand-in. This file goes once all are real.
#include "kit/kit.h"
#include "kit/sound_internal.h"

#define WEAK __attribute__((weak))

WEAK int SetCreateSoundDataType(int) {
    return 0;
}
WEAK int LoadSoundMem(const char*, int, int) {
    return -1;
}
WEAK int SetLoopPosSoundMem(int, int) {
    return 0;
}
WEAK int PlaySoundMem(int, int, int) {
    return 0;
}
WEAK int StopSoundMem(int) {
    return 0;
}
WEAK int CheckSoundMem(int) {
    return 0;
}
WEAK int ChangeVolumeSoundMem(int, int) {
    return 0;
}
WEAK int DeleteSoundMem(int) {
    return 0;
}
WEAK bool KitSoundInit() {
    return true;
}
WEAK void KitSoundShutdown() {}
