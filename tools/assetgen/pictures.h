// Every picture the game loads, collected in memory before anything is written. A sheet
// records its frame size so the contact sheet can show the cut.
#pragma once

#include "image.h"

#include <deque>
#include <string>

struct Picture {
    std::string path; // relative to game_files/
    Image img;
    int frame_w = 0, frame_h = 0; // 0 for a single picture
};

// Adds a picture (sheets pass their frame size) and returns it; paths are unique.
Picture& AddPicture(const std::string& path, Image img, int frame_w = 0, int frame_h = 0);
// A picture added earlier; aborts when it does not exist (a fault of the generator itself).
Image& FindPicture(const std::string& path);
std::deque<Picture>& AllPictures();

// One function per screen family, run in this order (later ones reuse earlier pictures).
void MakeFontPictures();
void MakeBoardPictures();
void MakeHeroPictures();
void MakeEffectPictures();
void MakeMenuPictures();
void MakeEditorPictures();

// The look of one cell kind (0..15) in a 16x16 frame; frame 0..21 its animation, 22 its still
// look. Shared by the board sheet and the editor's pictures.
void DrawCellKind(const View& cell, int kind, int frame);
// Background tile t (0..9) in a 16x16 frame.
void DrawBackgroundTile(const View& cell, int tile);

// The review picture: every picture at 2x with its path.
Image MakeContactSheet();
