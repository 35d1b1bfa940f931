// Weak stand-ins for what the menus use from rooms not landed yet, so the game links.
// TODO: goes once the owners' code is on main.
#include "menus/pending_menus.h"

#define WEAK __attribute__((weak))

WEAK void UpdateEditMapMenu() {}
WEAK void DrawEditMapMenu() {}
