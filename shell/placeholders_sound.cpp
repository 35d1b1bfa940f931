// Weak stand-ins for what the sound code reads from records not landed yet.
// TODO: goes once shell/scene.h and menus/config.h are on main.
#include <cstdint>

#define WEAK __attribute__((weak))

struct ConfigRecord {
    int32_t mark;
    int32_t bgm_volume;
    int32_t se_volume;
    int32_t button_masks[6];
    int32_t fps_hidden;
    int32_t config_version;
};

WEAK int32_t scene;
WEAK int32_t assets_loaded;
WEAK ConfigRecord config = {99, 8, 8, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}, 0, 102};
