// Weak stand-ins for the headless backend's audio sink until it is on main.
// TODO: goes once kit/backend_headless.cpp has its audio.
#include "kit/backend.h"

#define WEAK __attribute__((weak))

WEAK bool BackendAudioOpen(int, BackendMixFn) { return false; }
WEAK void BackendAudioClose() {}
WEAK void BackendAudioLock() {}
WEAK void BackendAudioUnlock() {}
WEAK void BackendAudioFrameDone() {}
