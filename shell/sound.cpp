// Music and sound effects of the game: loading, the music slot player, effect volume and
// the frame's dispatch of effect requests.
#include "shell/sound.h"

#include "kit/kit.h"
#include "menus/config.h"
#include "shell/scene.h"

int32_t bgm_handles[BGM_SLOT_COUNT];
int32_t current_bgm;
int32_t se_handles[SE_SLOT_COUNT];
int32_t se_requests[SE_SLOT_COUNT];

namespace {

// One music file and the point its loop returns to. Entry i of kMusic goes to slot i + 1, because
// slot 0 means no music.
struct MusicPiece {
    const char* path;
    int32_t loop_ms; // -1: plays once, no loop point
};

// Slots 1..8.
constexpr MusicPiece kMusic[8] = {
    {"game_files/bgm/d18_kuroneko.ogg", 5231},
    {"game_files/bgm/factory.ogg", 905},
    {"game_files/bgm/haro.ogg", 1305},
    {"game_files/bgm/scherzo.ogg", 305},
    {"game_files/bgm/trick.ogg", 1210},
    {"game_files/bgm/b05_Dotabata.ogg", 4610},
    {"game_files/bgm/d20_HeartBeatCrescendo.ogg", 3310},
    {"game_files/bgm/ten.ogg", -1},
};

constexpr const char* kEffects[SE_LOADED_COUNT] = {
    "game_files/sound/peg_menu_001.wav",    "game_files/sound/peg_menu_002.wav",
    "game_files/sound/glass_warp_001.wav",  "game_files/sound/glass_fut_001.wav",
    "game_files/sound/glass_fut_002.wav",   "game_files/sound/glass_bomb_001.wav",
    "game_files/sound/glass_make_001.wav",  "game_files/sound/glass_punch_001.wav",
    "game_files/sound/glass_punch_002.wav", "game_files/sound/glass_punch_003.wav",
    "game_files/sound/glass_item_001.wav",  "game_files/sound/glass_hit_001.wav",
    "game_files/sound/glass_Jelly_001.wav", "game_files/sound/glass_break_001.wav",
    "game_files/sound/glass_bomb_002.wav",  "game_files/sound/glass_elev_001.wav",
    "game_files/sound/glass_break_002.wav", "game_files/sound/glass_hit_002.wav",
};

// How many playbacks of one handle may overlap, so an effect requested again soon does not cut off
// its earlier sound.
constexpr int32_t kBuffersPerSound = 3;

} // namespace

// Step 8 gives 128. Step 16 gives 256, which is cut to 255, and a step of -3 counts as 0.
int32_t VolumeOfStep(int32_t step) {
    if (step < 0) step = 0;
    if (step > 16) step = 16;
    int32_t volume = step * 16;
    return volume > 255 ? 255 : volume;
}

int32_t LoadSounds() {
    // current_bgm is always 0..8 here; the bound keeps a stray value from indexing past it.
    if (current_bgm >= 0 && current_bgm < BGM_SLOT_COUNT) StopSoundMem(bgm_handles[current_bgm]);
    current_bgm = 0;
    for (int32_t& request : se_requests) request = 0;
    // Handles stay valid through a soft reset, so a later load stops here, after silencing the
    // music and dropping requests.
    if (assets_loaded == 1) return 0;

    // Zero marks a slot without a sound, and PlayBgm relies on it to treat slots 0 and 9 as a
    // stop.
    for (int32_t& handle : bgm_handles) handle = 0;
    for (int32_t& handle : se_handles) handle = 0;

    // The data type applies to sounds loaded after the call, so it has to be set before each
    // group. Music stays compressed in memory and is decoded as it plays; effects are held
    // decoded.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    for (int32_t i = 0; i < 8; i++) {
        bgm_handles[i + 1] = LoadSoundMem(kMusic[i].path, kBuffersPerSound, -1);
        if (bgm_handles[i + 1] == -1) return -1;
    }
    for (int32_t i = 0; i < 8; i++) {
        if (kMusic[i].loop_ms >= 0) SetLoopPosSoundMem(kMusic[i].loop_ms, bgm_handles[i + 1]);
    }

    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    for (int32_t i = 0; i < SE_LOADED_COUNT; i++) {
        se_handles[i] = LoadSoundMem(kEffects[i], kBuffersPerSound, -1);
        if (se_handles[i] == -1) return -1;
    }
    return 0;
}

void PlayBgm(int32_t slot) {
    // Any slot outside the table counts as a stop rather than reading past bgm_handles.
    if (slot < 0 || slot >= BGM_SLOT_COUNT || bgm_handles[slot] == 0) slot = BGM_STOP;
    // The old piece stops even when the same slot is asked for again, so a repeated call restarts
    // the music.
    if (current_bgm >= 0 && current_bgm < BGM_SLOT_COUNT) StopSoundMem(bgm_handles[current_bgm]);
    if (slot == BGM_STOP) {
        current_bgm = 0;
        return;
    }
    int32_t handle = bgm_handles[slot];
    // The volume is read at each start; changing config.bgm_volume alone does not alter a piece
    // already playing.
    ChangeVolumeSoundMem(VolumeOfStep(config.bgm_volume), handle);
    PlaySoundMem(handle, slot == BGM_ENDING ? DX_PLAYTYPE_BACK : DX_PLAYTYPE_LOOP, TRUE);
    current_bgm = slot;
}

void SetSeVolume(int32_t step) {
    int32_t volume = VolumeOfStep(step);
    for (int32_t handle : se_handles) ChangeVolumeSoundMem(volume, handle);
}

void PlayRequestedSounds() {
    // The range leaves out the load phase (20), the failure scenes (-1 and -99) and the exit
    // (9999).
    if (scene < 21 || scene > 9998) return;
    for (int32_t i = 0; i < SE_SLOT_COUNT; i++) {
        // A request is a flag, not a count: an effect asked for five times in one frame sounds
        // once.
        if (se_requests[i] == 1) PlaySoundMem(se_handles[i], DX_PLAYTYPE_BACK, TRUE);
        se_requests[i] = 0;
    }
}
