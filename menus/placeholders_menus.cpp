// Weak stand-ins for what the menus use from rooms not landed yet, so the game links.
// TODO: goes once the owners' code is on main.
#include "menus/pending_menus.h"
#include "play/play_state.h"

#define WEAK __attribute__((weak))

WEAK void UpdateEditMapMenu() {}
WEAK void DrawEditMapMenu() {}
WEAK void StartStage(int32_t, int32_t) {}
