// TODO: owner's header (editor/edit_map_menu.h). The user-map menu the title opens.
#pragma once

void UpdateEditMapMenu();
void DrawEditMapMenu();
