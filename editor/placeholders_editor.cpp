// Weak stand-ins for what other rooms own and have not landed yet, so the editor links
// while it is being built. Each goes once the real definition is on main.
#include "play/play_state.h"

#define WEAK __attribute__((weak))

WEAK void StartStage(int32_t, int32_t) {}
