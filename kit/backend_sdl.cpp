// SDL2 backend: the window and its GPU stretch, keyboard and the first game controller,
// the audio device, the desktop's display modes and the Yes/No dialog.
#include "kit/backend.h"
#include "kit/kit.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// Null handles mean "not open". BackendOpen fills them in order and BackendClose destroys and
// clears them, also after an open that stopped halfway.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
// Size the current texture was made for; BackendPresent compares it with each picture to decide
// whether the texture can be kept.
int texture_width = 0;
int texture_height = 0;
// Copied from the settings in BackendOpen, because BackendPresent needs both later, when the
// settings are no longer at hand.
bool fullscreen = false;
bool nearest = false;
SDL_GameController* controller = nullptr;
SDL_AudioDeviceID audio_device = 0;
// Read by AudioCallback on SDL's audio thread, so it is set before the device opens and cleared
// after the device has closed.
BackendMixFn mix_function = nullptr;
// The direction bits last sent to the core; UpdateControllerDirections sends new ones only when
// they differ.
int last_directions = 0;

// SDL scancodes to the kit's key codes (keyboard scan codes of a PC keyboard).
int KitKeyFromScancode(SDL_Scancode code) {
    // Scancodes name the position of a key, not its letter, so the result does not depend on the
    // keyboard layout: the key right of Tab gives KIT_KEY_Q on a French keyboard too. Keys without
    // an entry give -1, which BackendPumpEvents drops.
    switch (code) {
    case SDL_SCANCODE_ESCAPE: return KIT_KEY_ESCAPE;
    case SDL_SCANCODE_1: return 2;
    case SDL_SCANCODE_2: return 3;
    case SDL_SCANCODE_3: return 4;
    case SDL_SCANCODE_4: return 5;
    case SDL_SCANCODE_5: return 6;
    case SDL_SCANCODE_6: return 7;
    case SDL_SCANCODE_7: return 8;
    case SDL_SCANCODE_8: return 9;
    case SDL_SCANCODE_9: return 10;
    case SDL_SCANCODE_0: return 11;
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_BACKSPACE: return KIT_KEY_BACK;
    case SDL_SCANCODE_TAB: return KIT_KEY_TAB;
    case SDL_SCANCODE_Q: return KIT_KEY_Q;
    case SDL_SCANCODE_W: return KIT_KEY_W;
    case SDL_SCANCODE_E: return KIT_KEY_E;
    case SDL_SCANCODE_R: return KIT_KEY_R;
    case SDL_SCANCODE_T: return 20;
    case SDL_SCANCODE_Y: return 21;
    case SDL_SCANCODE_U: return 22;
    case SDL_SCANCODE_I: return 23;
    case SDL_SCANCODE_O: return 24;
    case SDL_SCANCODE_P: return 25;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_RETURN: return KIT_KEY_RETURN;
    case SDL_SCANCODE_LCTRL: return KIT_KEY_LCONTROL;
    case SDL_SCANCODE_A: return KIT_KEY_A;
    case SDL_SCANCODE_S: return KIT_KEY_S;
    case SDL_SCANCODE_D: return KIT_KEY_D;
    case SDL_SCANCODE_F: return 33;
    case SDL_SCANCODE_G: return 34;
    case SDL_SCANCODE_H: return 35;
    case SDL_SCANCODE_J: return 36;
    case SDL_SCANCODE_K: return 37;
    case SDL_SCANCODE_L: return 38;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_LSHIFT: return KIT_KEY_LSHIFT;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_Z: return KIT_KEY_Z;
    case SDL_SCANCODE_X: return KIT_KEY_X;
    case SDL_SCANCODE_C: return KIT_KEY_C;
    case SDL_SCANCODE_V: return KIT_KEY_V;
    case SDL_SCANCODE_B: return 48;
    case SDL_SCANCODE_N: return 49;
    case SDL_SCANCODE_M: return 50;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_RSHIFT: return KIT_KEY_RSHIFT;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_LALT: return 56;
    case SDL_SCANCODE_SPACE: return KIT_KEY_SPACE;
    case SDL_SCANCODE_CAPSLOCK: return 58;
    case SDL_SCANCODE_F1: return 59;
    case SDL_SCANCODE_F2: return 60;
    case SDL_SCANCODE_F3: return 61;
    case SDL_SCANCODE_F4: return 62;
    case SDL_SCANCODE_F5: return 63;
    case SDL_SCANCODE_F6: return 64;
    case SDL_SCANCODE_F7: return 65;
    case SDL_SCANCODE_F8: return 66;
    case SDL_SCANCODE_F9: return 67;
    case SDL_SCANCODE_F10: return 68;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 69;
    case SDL_SCANCODE_SCROLLLOCK: return 70;
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_KP_8: return KIT_KEY_NUMPAD8;
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_KP_MINUS: return 74;
    case SDL_SCANCODE_KP_4: return KIT_KEY_NUMPAD4;
    case SDL_SCANCODE_KP_5: return 76;
    case SDL_SCANCODE_KP_6: return KIT_KEY_NUMPAD6;
    case SDL_SCANCODE_KP_PLUS: return 78;
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_KP_2: return KIT_KEY_NUMPAD2;
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_KP_PERIOD: return 83;
    case SDL_SCANCODE_NONUSBACKSLASH: return 86;
    case SDL_SCANCODE_F11: return 87;
    case SDL_SCANCODE_F12: return 88;
    case SDL_SCANCODE_F13: return 100;
    case SDL_SCANCODE_F14: return 101;
    case SDL_SCANCODE_F15: return 102;
    case SDL_SCANCODE_INTERNATIONAL2: return 112;
    case SDL_SCANCODE_INTERNATIONAL1: return 115;
    case SDL_SCANCODE_INTERNATIONAL4: return 121;
    case SDL_SCANCODE_INTERNATIONAL5: return 123;
    case SDL_SCANCODE_INTERNATIONAL3: return 125;
    // Many codes from here on are 128 plus the code of a related key: right Alt is 184 against 56
    // for left Alt, and Home is 199 against 71 for keypad 7.
    case SDL_SCANCODE_KP_EQUALS: return 141;
    case SDL_SCANCODE_KP_ENTER: return 156;
    case SDL_SCANCODE_RCTRL: return KIT_KEY_RCONTROL;
    case SDL_SCANCODE_KP_DIVIDE: return 181;
    case SDL_SCANCODE_PRINTSCREEN: return 183;
    case SDL_SCANCODE_RALT: return 184;
    case SDL_SCANCODE_PAUSE: return 197;
    case SDL_SCANCODE_HOME: return 199;
    case SDL_SCANCODE_UP: return KIT_KEY_UP;
    case SDL_SCANCODE_PAGEUP: return 201;
    case SDL_SCANCODE_LEFT: return KIT_KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KIT_KEY_RIGHT;
    case SDL_SCANCODE_END: return 207;
    case SDL_SCANCODE_DOWN: return KIT_KEY_DOWN;
    case SDL_SCANCODE_PAGEDOWN: return 209;
    case SDL_SCANCODE_INSERT: return 210;
    case SDL_SCANCODE_DELETE: return 211;
    case SDL_SCANCODE_LGUI: return 219;
    case SDL_SCANCODE_RGUI: return 220;
    case SDL_SCANCODE_APPLICATION: return 221;
    default: return -1;
    }
}

// The controller's face and shoulder buttons in the order a classic pad numbers them.
int PadButtonFromController(Uint8 button) {
    // The results must stay within the 0 to 27 that KitOnPadButton takes. The d-pad buttons are
    // left to the default on purpose of the split: they count as directions and are read by
    // UpdateControllerDirections.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
    case SDL_CONTROLLER_BUTTON_MISC1: return 11;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return 12;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return 13;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return 14;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return 15;
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 16;
    default: return -1;
    }
}

// The d-pad and the left stick (past a third of its travel) drive the four directions.
void UpdateControllerDirections() {
    // With no controller the bits stay 0, so directions held when a pad is unplugged are released
    // by the comparison at the end.
    int bits = 0;
    if (controller) {
        // Integer division gives 10922, so an axis value of 10923 counts as pushed and 10922 does
        // not. SDL's vertical axis grows downward, which is why a positive y means down.
        const int threshold = 32767 / 3;
        int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ||
            y > threshold)
            bits |= PAD_INPUT_DOWN;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ||
            x < -threshold)
            bits |= PAD_INPUT_LEFT;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
            x > threshold)
            bits |= PAD_INPUT_RIGHT;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP) ||
            y < -threshold)
            bits |= PAD_INPUT_UP;
    }
    // This runs on every pump, so the core hears only of changes. D-pad and stick are merged
    // first: letting go of one while the other still points the same way sends nothing.
    if (bits != last_directions) {
        last_directions = bits;
        KitOnPadDirections(bits);
    }
}

void OpenFirstController() {
    // A controller in use is kept, so repeated calls, such as one for each device that is plugged
    // in, never open a second one.
    if (controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_IsGameController(i)) {
            controller = SDL_GameControllerOpen(i);
            // A device that fails to open does not end the search; the next one is tried.
            if (controller) return;
        }
    }
}

void AudioCallback(void*, Uint8* stream, int length) {
    // The length is in bytes and a stereo frame takes 4 of them, so 4096 bytes are 1024 frames.
    int frames = length / static_cast<int>(2 * sizeof(int16_t));
    if (mix_function) {
        mix_function(reinterpret_cast<int16_t*>(stream), frames);
    } else {
        // SDL2 does not clear the buffer before the callback, so without a mixer it must be
        // silenced here or noise would play.
        SDL_memset(stream, 0, static_cast<size_t>(length));
    }
}

bool EnsureVideo() {
    // SDL counts the starts of each subsystem. Starting video only when it is not running keeps
    // that count at one, so the single quit in BackendClose really ends it, even if
    // BackendDisplayModes started video before the window opened.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a desktop SDL falls back to drivers that show nothing: a window nobody can see
    // or close is a failed start, unless SDL_VIDEODRIVER asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                   SDL_strcmp(driver, "evdev") == 0);
    // For example, "dummy" chosen by SDL's own fallback fails here, while the same driver
    // requested through the hint is accepted. The quit undoes the start above, so a later call
    // tries again from the beginning.
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace

bool BackendOpen(const BackendWindowSettings& settings) {
    if (!EnsureVideo()) return false;
    // The result is not checked: without controller support the game still opens and is played
    // from the keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    fullscreen = settings.fullscreen != 0;
    nearest = settings.nearest != 0;
    // On a high-density display the drawable area may have more pixels than the window size says,
    // so BackendPresent asks the renderer for its real output size.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode covers the desktop at its current resolution; the requested width and height do
    // not switch the display mode.
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(settings.caption ? settings.caption : "", SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window) {
        BackendClose(); // a later DxLib_Init starts from nothing again
        return false;
    }
    if (settings.icon) {
        // The surface only borrows the caller's pixels. SDL_SetWindowIcon makes its own copy, so
        // the surface can be freed straight away and the icon memory is not needed after this
        // call.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(settings.icon), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable GPU driver the picture is still shown, stretched by the CPU.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        BackendClose();
        return false;
    }
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    OpenFirstController();
    return true;
}

// BackendOpen also calls this after a failure, so any handle may still be null. The order matters:
// destroying a renderer frees its textures, so the texture must go first, and the renderer goes
// before the window it draws to. Audio is not touched; it has its own open and close.
void BackendClose() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (controller) SDL_GameControllerClose(controller);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    controller = nullptr;
    texture_width = texture_height = 0;
    last_directions = 0;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
}

bool BackendPresent(const uint32_t* pixels, int width, int height, int pitch_pixels) {
    if (!renderer || !pixels || width <= 0 || height <= 0) return false;
    // The streaming texture is reused while the picture size stays the same, and replaced when it
    // changes. If creation fails the pointer is null, so the next call tries again.
    if (!texture || texture_width != width || texture_height != height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (!texture) return false;
        texture_width = width;
        texture_height = height;
        // Nearest scaling applies in full screen only; a window is always scaled linearly, as the
        // seam promises.
        bool use_nearest = fullscreen && nearest;
        SDL_SetTextureScaleMode(texture, use_nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // The pixels are XRGB but the texture format has alpha. With blending off, whatever is in
        // the top byte cannot make the picture transparent.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    // SDL wants the pitch in bytes: 640 pixels become 2560.
    if (SDL_UpdateTexture(texture, nullptr, pixels, pitch_pixels * 4) != 0) return false;

    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    SDL_Rect target = {0, 0, out_w, out_h};
    if (fullscreen) {
        // Keep the picture's shape on any desktop: black bars fill the rest.
        if (out_w * height > out_h * width) {
            // The desktop is wider than the picture, so the height is filled and bars go left and
            // right. The shapes are compared by cross products to avoid fractions: 640x480 on
            // 1920x1080 gives 921600 > 691200, so the width is 691200 / 480 = 1440 and x is 240.
            target.w = out_h * width / height;
            target.x = (out_w - target.w) / 2;
        } else {
            // The desktop is narrower or of the same shape, so the width is filled: 1280x720 on
            // 1280x1024 gives a height of 720 and y = 152. With equal shapes the target stays the
            // full output.
            target.h = out_w * height / width;
            target.y = (out_h - target.h) / 2;
        }
    }
    // The whole output is cleared each time, because its contents are undefined after a present
    // and the bars are not covered by the copy.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) return false;
    SDL_RenderPresent(renderer);
    return true;
}

bool BackendPumpEvents() {
    SDL_Event event;
    // The queue is drained completely, so a press and release that both happened since the last
    // pump reach the core in order.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: KitOnCloseRequest(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends further key-down events for a held key; dropping them leaves the
            // core only real presses and releases.
            if (event.key.repeat) break;
            int code = KitKeyFromScancode(event.key.keysym.scancode);
            if (code >= 0) KitOnKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenFirstController(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal, `which` is an instance id, not the device index that an addition
            // carries, so it is compared with the id of the open controller. Unplugging some other
            // pad changes nothing.
            if (controller &&
                event.cdevice.which ==
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                // The whole button range is released, so a button held while the pad was pulled
                // out does not stay down. The directions follow in UpdateControllerDirections
                // after the loop.
                for (int b = 0; b < 28; b++) KitOnPadButton(b, false);
                // Another controller that is already connected takes over at once.
                OpenFirstController();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int button = PadButtonFromController(event.cbutton.button);
            if (button >= 0) KitOnPadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        default: break;
        }
    }
    // Directions are polled rather than taken from events, and after the loop, so they reflect a
    // controller that was added or removed in this pump.
    UpdateControllerDirections();
    // This backend never ends the program by itself: closing the window is passed on as
    // KitOnCloseRequest and the decision stays with the core.
    return true;
}

uint32_t BackendTicks() {
    // The cut to 32 bits wraps around after about 49.7 days. The unsigned difference of two
    // readings stays correct across the wrap, whereas comparing them directly does not.
    return static_cast<uint32_t>(SDL_GetTicks64());
}

void BackendSleep(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

int BackendAskYesNo(const char* caption, const char* text) {
    // The button ids are the return values of this function. Return picks Yes and Escape picks No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = caption;
    data.message = text;
    data.numbuttons = 2;
    data.buttons = buttons;
    int chosen = 0;
    // Without a desktop to show it on, the safe answer is a window.
    if (SDL_ShowMessageBox(&data, &chosen) != 0) return 0;
    // SDL may report -1 when the dialog is closed without a button, which counts as No.
    return chosen == 1 ? 1 : 0;
}

int BackendDisplayModes(int* widths, int* heights, int* rates, int max) {
    // This may run before any window exists. Video started here stays up, and BackendOpen then
    // finds it running.
    if (!EnsureVideo()) return 0;
    // Only the first display is asked. SDL reports an error as a negative count, which gives an
    // empty list.
    int count = SDL_GetNumDisplayModes(0);
    if (count < 0) return 0;
    if (count > max) count = max;
    for (int i = 0; i < count; i++) {
        SDL_DisplayMode mode;
        // A mode that cannot be read becomes zeros, so the arrays keep one defined entry for every
        // index below the returned count.
        if (SDL_GetDisplayMode(0, i, &mode) != 0) mode = SDL_DisplayMode{};
        widths[i] = mode.w;
        heights[i] = mode.h;
        rates[i] = mode.refresh_rate;
    }
    return count;
}

bool BackendAudioOpen(int rate, BackendMixFn mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want = {};
    want.freq = rate;
    // Signed 16-bit in the machine's own byte order, which is what lets AudioCallback hand the
    // buffer to the mixer as int16_t.
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    SDL_AudioSpec have;
    mix_function = mix;
    // The final 0 allows no changes to the wanted format: SDL converts if the hardware differs, so
    // the mixer can rely on stereo frames at the given rate and `have` needs no check.
    audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_device == 0) {
        mix_function = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; the callback starts to run only from here.
    SDL_PauseAudioDevice(audio_device, 0);
    return true;
}

void BackendAudioClose() {
    // Closing waits for a running callback to finish, so the mixer can be cleared afterwards
    // without the audio thread still using it.
    if (audio_device) SDL_CloseAudioDevice(audio_device);
    audio_device = 0;
    mix_function = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BackendAudioLock() {
    // Between lock and unlock SDL does not run AudioCallback, so data shared with the mixer can be
    // changed. Calls must be paired, and without a device both do nothing.
    if (audio_device) SDL_LockAudioDevice(audio_device);
}

void BackendAudioUnlock() {
    if (audio_device) SDL_UnlockAudioDevice(audio_device);
}

// SDL's audio thread pulls frames at its own pace, so a screen flip has nothing to mix.
void BackendAudioFrameDone() {}

int main(int, char**) {
    // Must come before SDL starts. Otherwise SDL would turn an interrupt or terminate signal into
    // a quit event; with the hint such signals keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int result = WinMain(nullptr, nullptr, nullptr, 1);
    // Runs after the game has returned and shuts down any subsystem still open.
    SDL_Quit();
    return result;
}
