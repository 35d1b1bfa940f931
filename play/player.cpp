// The character's record, pictures, resets, idle animation, fall pose, spikes hit and drawing.
#include "play/player.h"

#include "kit/kit.h"
#include "play/board.h"
#include "play/effects.h"
#include "shell/scene.h"

PlayerState player;
int32_t player_dying;
int32_t player_broken;
int32_t player_sprites[PLAYER_SPRITE_COUNT];
// PlayerSprite multiplies the row by this, so it must equal the number of pictures across the
// sheet: row 4, column 6 is index 4 * 12 + 6 = 54.
int32_t sprite_row_stride = 12;
int32_t make_sprites[MAKE_SPRITE_COUNT];

constexpr int32_t ROW_STANDING = 1;
constexpr int32_t ROW_FALLING = 4;
constexpr int32_t ROW_IDLE = 5;

int32_t LoadPlayerGraphics() {
    if (!assets_loaded) {
        player.pose_offset = 6;
        sprite_row_stride = 12;
        if (LoadDivGraph("game_files/graph/game/char_001.png", PLAYER_SPRITE_COUNT, 12, 12, 16, 16,
                         player_sprites, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/game/glass_chip_make.png", MAKE_SPRITE_COUNT, 8, 9, 16,
                         16, make_sprites, FALSE) == -1)
            return -1;
    }
    // The reset copies make_sprites[0] into the slots, so it has to follow the loading. A failed
    // load returns before reaching it.
    ResetPlayer(0);
    return 0;
}

// The cell above the character holds something it carries: a covered stone, chips, jelly
// or a bomb (a stone, wall, spikes or elevator overhead do not count).
static bool IsCarrying() {
    // In row 0 there is no cell above, so the answer is no and CellAt is not asked for row -1.
    if (!IsOnBoard(player.col, player.row - 1)) return false;
    uint8_t above = CellAt(player.col, player.row - 1).kind;
    return above == CELL_COVERED_STONE || (above >= CELL_CHIP && above <= CELL_JELLY_RIGHT) ||
           above == CELL_BOMB;
}

int32_t GetPlayerPoseColumn() {
    return IsCarrying() ? player.pose_offset : 0;
}

int32_t GetStandingPicture() {
    return PlayerSprite(ROW_STANDING, GetPlayerPoseColumn());
}

// With pose_only set, position, facing, idle clock and punch combo survive. Punches end with this
// short reset, so clearing the combo here would stop it from ever building up. The full reset also
// moves the character off the canvas. Neither form touches pose_offset.
void ResetPlayer(int32_t pose_only) {
    player.aim_blocked = 0;
    player.action_frame = 0;
    player.anim_step = 0;
    player.action_kind = 0;
    player.action_aux = 0;
    player.run_length = 0;
    for (MakeSlot& slot : player.make_slots) slot = {OFF_CANVAS_X, 0, 0, 0, 0, make_sprites[0]};
    if (pose_only) {
        player.sprite = GetStandingPicture();
        return;
    }
    player.x = OFF_CANVAS_X;
    player.y = 0;
    player.col = 0;
    player.row = 0;
    player.facing = 0;
    player.sprite = 0;
    player.dying_timer = 0;
    player.idle_counter = 0;
    player.idle_frame = 0;
    player.combo_timer = 0;
    player.punch_combo = 0;
}

void MarkPlayerHit() {
    player.dying_timer = 0;
    // The mark goes to the board cell named by player_cell, which is kept apart from player.col
    // and player.row.
    CellAt(player_cell.col, player_cell.row).marked = 1;
    player_dying = 1;
}

void StartSpikesHit() {
    SpawnEffect(EFFECT_SPIKES, player.x - 8, player.y, EFFECT_LAYER_OVER);
    MarkPlayerHit();
}

int32_t CheckSpikesUnderPlayer() {
    if (!IsOnBoard(player.col, player.row + 1)) return 0;
    if (CellAt(player.col, player.row + 1).kind != CELL_SPIKES) return 0;
    StartSpikesHit();
    return 1;
}

// While moving, y advances 3 pixels and player.row keeps its old value. Otherwise the character
// snaps to the given row: row 5 puts y at 16 * 5 + 8 = 88. If the floor is falling too, the
// falling picture stays and spikes are not tested.
void SetPlayerFallPose(int32_t carrying, int32_t row, int32_t floor_falling, int32_t moving) {
    int32_t falling_picture = PlayerSprite(ROW_FALLING, carrying ? player.pose_offset : 0);
    if (moving) {
        player.y += 3;
        player.sprite = falling_picture;
        return;
    }
    player.row = row;
    player.y = 16 * row + 8;
    if (floor_falling) {
        player.sprite = falling_picture;
        return;
    }
    player.sprite = PlayerSprite(ROW_STANDING, carrying ? player.pose_offset : 0);
    // Row and y are already updated here, because the spikes effect is placed from player.y.
    if (IsOnBoard(player.col, row + 1) && CellAt(player.col, row + 1).kind == CELL_SPIKES)
        StartSpikesHit();
}

// Frames per idle picture by the idle clock: slow, faster, fastest, and slow again.
static int32_t IdlePeriod(int32_t n) {
    struct Band {
        int32_t from;
        int32_t period;
    };
    // Thresholds run from high to low and the first match wins: 2450 misses 2490, meets 2400 and
    // gives 4. Below 2000 the result is 0, meaning no picture change.
    constexpr Band bands[] = {{3520, 8}, {3430, 7}, {3300, 6}, {3200, 5}, {3100, 4},
                              {3000, 3}, {2600, 2}, {2490, 3}, {2400, 4}, {2300, 5},
                              {2200, 6}, {2100, 7}, {2000, 8}};
    for (const Band& band : bands)
        if (n >= band.from) return band.period;
    return 0;
}

// Up to clock 1799 the sprite is left alone, from 1800 to 1999 the first idle picture is held, and
// from 2000 the six pictures cycle at the pace of IdlePeriod.
void UpdateIdleAnimation() {
    int32_t n = ++player.idle_counter;
    int32_t carry = GetPlayerPoseColumn();
    if (n >= 1800 && n < 2000) player.sprite = PlayerSprite(ROW_IDLE, carry);
    int32_t period = IdlePeriod(n);
    if (period > 0 && n % period == 0) {
        player.sprite = PlayerSprite(ROW_IDLE, player.idle_frame + carry);
        player.idle_frame = (player.idle_frame + 1) % 6;
    }
    // idle_frame 1 means picture 0 was the last one drawn. Waiting for it lets the clock return to
    // 1800, where picture 0 is held, without a visible jump.
    if (n >= 3600 && player.idle_frame == 1) {
        player.idle_counter = 1800;
        player.idle_frame = 0;
    }
}

void ResetIdleAnimation() {
    player.idle_counter = 0;
    player.idle_frame = 0;
    player.sprite = GetStandingPicture();
}

void DrawPlayer() {
    if (!player_broken)
        DrawRotaGraph(player.x, player.y, 1.0, 0.0, player.sprite, TRUE,
                      player.facing >= 0 ? TRUE : FALSE);
    // Free slots need no test, since their x of -9999 puts them off the canvas.
    for (const MakeSlot& slot : player.make_slots) DrawGraph(slot.x, slot.y, slot.picture, TRUE);
}
