// TODO: owner's header (editor/). Stand-in declarations of the editor's pieces that the
// shell calls, until editor/*.h are on main; weak definitions are in shell/placeholders.cpp.
#pragma once

#include <cstdint>

extern int32_t editor_decided; // the editor's paint flag, written by MoveEditCursor

int32_t LoadEditMapMenu();
int32_t LoadEditor();
int32_t LoadNameEntry();
void UpdateEditor();
void DrawEditor();
void DrawNameEntry();
