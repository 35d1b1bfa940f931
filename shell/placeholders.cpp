// Weak stand-ins for game functions whose owners have not landed yet, so that the game
// links while it is being built. Each real definition replaces its stand-in; this file
// goes once every one is real.
#include "kit/kit.h"

#define WEAK __attribute__((weak))

WEAK int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
