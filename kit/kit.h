// The platform kit: every operation the game calls outside its own logic.
// The game includes only this header (and its own); the kit never includes game headers.
//
// Conventions kept by every operation:
//  - Handles are positive ints; -1 means failure. 0 and -1 passed as a handle do nothing.
//  - No operation crashes on any argument; out-of-range values are ignored or clamped.
//  - Pictures are 32-bit straight (not premultiplied) ARGB, 0xAARRGGBB.
//  - Paths use '/' and are relative to the current folder (the game folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

using HINSTANCE = void*;
using HWND = void*;
using LPSTR = char*;

// The program's entry point, defined by the game; the backend's main() calls it.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// ---------------------------------------------------------------- settings before start
int SetOutApplicationLogValidFlag(int flag);         // TRUE: write the log file (default off)
int SetApplicationLogSaveDirectory(const char* dir); // folder of Log.txt (not created)
int SetMainWindowText(const char* text);             // window caption (UTF-8)
int SetWindowIconID(int id);                         // 101: the game's own icon picture
int SetUseDirect3DVersion(int version);              // accepted; drawing is always software
int SetEnableXAudioFlag(int flag);                   // accepted; sound goes to the audio device
int SetFullScreenResolutionMode(int mode);           // 0: keep the desktop resolution
int SetFullScreenScalingMode(int mode, int bitmap);  // 0 bilinear, 1 nearest for full screen
int ChangeWindowMode(int window);                    // TRUE window, FALSE full screen (default)
int SetGraphMode(int width, int height, int bits, int refresh); // back buffer size
int SetDrawMode(int mode);                       // 0 nearest, 1 bilinear for scaled draws
int SetDrawArea(int x1, int y1, int x2, int y2); // clip rectangle, far edges exclusive
int SetUseDXArchiveFlag(int flag);               // TRUE: look paths up in archives first
int SetDXArchiveExtension(const char* ext);      // archive file extension, e.g. "dat"
int SetDXArchiveKeyString(const char* key);      // archive password
int SetWindowUserCloseEnableFlag(int flag);      // FALSE: close button only raises a flag

struct DISPLAYMODEDATA {
    int Width;
    int Height;
    int ColorBit;
    int RefreshRate;
};
int GetDisplayModeNum(int display);                     // number of modes, 0 when unknown
DISPLAYMODEDATA GetDisplayMode(int index, int display); // zeros for a bad index

// ---------------------------------------------------------------- life cycle
int DxLib_Init();                      // 0, or -1 on failure; may run again after DxLib_End
int DxLib_End();                       // frees every handle, closes the window and device, and
                                       // returns every setting to its default
int ProcessMessage();                  // pumps events; nonzero once the program must end
int GetWindowUserCloseFlag(int reset); // 1 once the close button was pressed; reset lowers it
int WaitKey();                         // blocks until a key is pressed; returns its key code

// ---------------------------------------------------------------- drawing
constexpr int DX_SCREEN_BACK = -2; // the back buffer: what ScreenFlip presents

int MakeScreen(int width, int height, int use_alpha); // an off-screen target (a picture)
// Target of drawing: a MakeScreen picture or DX_SCREEN_BACK; the draw area becomes the whole
// target. Drawing a screen onto DX_SCREEN_BACK with DrawExtendGraph chooses what ScreenFlip
// presents (the window stretch runs in the backend).
int SetDrawScreen(int handle);
int ClearDrawScreen(const void* rect = nullptr);    // the whole target black (rect ignored)
int DrawGraph(int x, int y, int handle, int trans); // trans: blend by the picture's alpha
// Stretches to (x1,y1)-(x2,y2), far corner exclusive; bilinear under SetDrawMode(1).
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans);
// Centred on (x,y), scaled and turned by angle (radians); reverse_x mirrors horizontally.
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans,
                  int reverse_x = FALSE);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill); // far corner exclusive
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
int SetDrawBlendMode(int mode, int param);           // ALPHA: everything drawn at param/255 opacity
unsigned int GetColor(int red, int green, int blue); // 0x00RRGGBB
int ScreenFlip(); // presents the back buffer; 0, nonzero on failure

// ---------------------------------------------------------------- pictures
int LoadGraph(const char* path); // PNG, JPEG or TIFF by content; -1 on failure
// Cuts a sheet into `count` frames of w x h, `xnum` per row, row by row into handles[0..count-1].
// -1 (and every handle -1) when the file fails or is smaller than the cut.
int LoadDivGraph(const char* path, int count, int xnum, int ynum, int w, int h, int* handles,
                 int not_use_3d = FALSE);
int GetGraphSize(int handle, int* width, int* height); // 0, or -1 for a bad handle
int DeleteGraph(int handle);

// ---------------------------------------------------------------- sound
constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0; // decode whole sound at load
constexpr int DX_SOUNDDATATYPE_MEMPRESS = 2;   // keep compressed, decode while playing
constexpr int DX_PLAYTYPE_BACK = 1;            // once, in the background
constexpr int DX_PLAYTYPE_LOOP = 3;            // looping from the loop point
int SetCreateSoundDataType(int type);
int LoadSoundMem(const char* path, int buffers = 3, int unit = -1); // Vorbis, Opus, WAV; -1
int SetLoopPosSoundMem(int milliseconds, int handle);
int PlaySoundMem(int handle, int play_type, int from_top = TRUE);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);                    // 1 while any voice of it plays
int ChangeVolumeSoundMem(int volume, int handle); // 0..255, kept on the handle
int DeleteSoundMem(int handle);

// ---------------------------------------------------------------- input
// Pad bits of input type 0x1001 (first joypad merged with the keyboard).
constexpr int DX_INPUT_KEY_PAD1 = 0x1001;
constexpr int PAD_INPUT_DOWN = 0x1;
constexpr int PAD_INPUT_LEFT = 0x2;
constexpr int PAD_INPUT_RIGHT = 0x4;
constexpr int PAD_INPUT_UP = 0x8;
int GetJoypadInputState(int input_type);
int CheckHitKey(int key_code); // 1 while that key is down
// Makes key1..key4 (-1 for none) the only keys that drive `pad_bit` of `input_type`.
int SetJoypadInputToKeyInput(int input_type, int pad_bit, int key1, int key2 = -1, int key3 = -1,
                             int key4 = -1);

// Key codes (keyboard scan codes).
enum KitKey : int {
    KIT_KEY_ESCAPE = 1,
    KIT_KEY_1 = 2,
    KIT_KEY_0 = 11,
    KIT_KEY_BACK = 14,
    KIT_KEY_TAB = 15,
    KIT_KEY_Q = 16,
    KIT_KEY_W = 17,
    KIT_KEY_E = 18,
    KIT_KEY_R = 19,
    KIT_KEY_RETURN = 28,
    KIT_KEY_LCONTROL = 29,
    KIT_KEY_A = 30,
    KIT_KEY_S = 31,
    KIT_KEY_D = 32,
    KIT_KEY_LSHIFT = 42,
    KIT_KEY_Z = 44,
    KIT_KEY_X = 45,
    KIT_KEY_C = 46,
    KIT_KEY_V = 47,
    KIT_KEY_RSHIFT = 54,
    KIT_KEY_SPACE = 57,
    KIT_KEY_NUMPAD8 = 72,
    KIT_KEY_NUMPAD4 = 75,
    KIT_KEY_NUMPAD6 = 77,
    KIT_KEY_NUMPAD2 = 80,
    KIT_KEY_RCONTROL = 157,
    KIT_KEY_UP = 200,
    KIT_KEY_LEFT = 203,
    KIT_KEY_RIGHT = 205,
    KIT_KEY_DOWN = 208,
};
constexpr int KIT_KEY_COUNT = 256;

// ---------------------------------------------------------------- time and the desktop
int GetNowCount(int use_rdtsc = FALSE); // monotonic milliseconds
void Sleep(unsigned int milliseconds);  // at least that long
constexpr unsigned int MB_YESNO = 0x4;
constexpr unsigned int MB_ICONQUESTION = 0x20;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned int type);

// ---------------------------------------------------------------- files
// Plain C library files (record files); 0 on success, an error number otherwise.
int fopen_s(FILE** file, const char* path, const char* mode);
