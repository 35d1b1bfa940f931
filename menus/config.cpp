#include "menus/config.h"

#include <cstring>

#include "shell/record_file.h"
#include "shell/scene.h"

ConfigRecord config;

namespace {

constexpr int32_t OLD_VERSION_WITHOUT_UPGRADE = 101;
// Older files knew only eight buttons to choose from for undo and redo.
constexpr int32_t REPAIR_CANDIDATE_COUNT = 8;

int32_t DefaultMask(int32_t button) {
    return PAD_BUTTON_FIRST_BIT << button;
}

bool MaskUsedBefore(int32_t mask, int32_t buttons_before) {
    for (int32_t i = 0; i < buttons_before; i++) {
        if (config.button_masks[i] == mask) return true;
    }
    return false;
}

// Files from before undo and redo existed: give buttons 4 and 5 the first free bits.
void RepairUndoRedoButtons() {
    for (int32_t button = BUTTON_UNDO; button <= BUTTON_REDO; button++) {
        for (int32_t n = 0; n < REPAIR_CANDIDATE_COUNT; n++) {
            const int32_t candidate = PAD_BUTTON_FIRST_BIT << n;
            if (!MaskUsedBefore(candidate, button)) {
                config.button_masks[button] = candidate;
                break;
            }
        }
    }
}

bool IsAssignablePadBit(int32_t mask) {
    for (int32_t n = 0; n < PAD_BUTTON_COUNT; n++) {
        if (mask == (PAD_BUTTON_FIRST_BIT << n)) return true;
    }
    return false;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

// config.dat is outside input: every value that later indexes a picture sheet or decides
// which key drives a game button is brought into range here, where it enters.
void BringIntoRange() {
    config.bgm_volume = Clamp(config.bgm_volume, 0, VOLUME_STEP_MAX);
    config.se_volume = Clamp(config.se_volume, 0, VOLUME_STEP_MAX);
    config.fps_hidden = Clamp(config.fps_hidden, 0, 1);

    bool masks_usable = true;
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        const int32_t mask = config.button_masks[i];
        if (!IsAssignablePadBit(mask) || MaskUsedBefore(mask, i)) masks_usable = false;
    }
    if (!masks_usable) {
        for (int32_t i = 0; i < BUTTON_COUNT; i++) config.button_masks[i] = DefaultMask(i);
    }
}

} // namespace

void SetDefaultConfig() {
    config.mark = VALID_MARK;
    config.bgm_volume = DEFAULT_VOLUME_STEP;
    config.se_volume = DEFAULT_VOLUME_STEP;
    for (int32_t i = 0; i < BUTTON_COUNT; i++) config.button_masks[i] = DefaultMask(i);
    config.fps_hidden = 0;
    config.config_version = CONFIG_VERSION;
}

void LoadConfig() {
    // Fields past the end of a short file keep the zero the record holds at start-up.
    std::memset(&config, 0, sizeof config);
    config.mark = -1;
    const int32_t opened = ReadRecordFile(CONFIG_RECORD_PATH, &config, sizeof config);
    if (opened != 0 || config.mark != VALID_MARK) {
        SetDefaultConfig();
        return;
    }
    if (config.config_version != CONFIG_VERSION) {
        if (config.config_version != OLD_VERSION_WITHOUT_UPGRADE) RepairUndoRedoButtons();
        config.config_version = CONFIG_VERSION;
    }
    BringIntoRange();
}
