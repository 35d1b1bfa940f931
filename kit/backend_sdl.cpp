// SDL2 backend: window, GPU stretch, keyboard and game controller, audio device.
#include "kit/backend.h"
#include "kit/kit.h"

int main(int, char**) { return WinMain(nullptr, nullptr, nullptr, 1); }
