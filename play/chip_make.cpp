/*
 * Lets the character aim along its row and turns the chosen cells into chips. UpdateChipMakeAim
 * lays out player.make_slots and run_length when the aim starts, lets the cursor in action_kind
 * stretch the choice, and on a confirmed aim sets PLAY_MAKE, from which UpdateChipMake takes over.
 * Both phases work the chosen part out again through ChosenSlots, so run_length, action_kind and
 * facing must not change between the confirmation and the last making frame. A cancelled aim goes
 * back to idle, while finished making goes to the fall check because the new chips may hang in the
 * air.
 */
#include "play/chip_make.h"

#include "play/board.h"
#include "play/effects.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/rule_kinds.h"
#include "shell/cursor.h"
#include "shell/sound.h"

// The chosen part of the run, as slot indexes first..last (slot order is column order).
static void ChosenSlots(int32_t& first, int32_t& last) {
    // The range 0..-1 is empty, so a run length out of bounds makes the callers' loops do nothing.
    first = 0;
    last = -1;
    if (player.run_length < 1 || player.run_length > MAKE_SLOT_COUNT) return;
    int32_t cursor = player.action_kind;
    if (cursor < 0) cursor = 0;
    if (cursor > player.run_length - 1) cursor = player.run_length - 1;
    // The cell next to the character is slot 0 when facing right but the last slot when facing
    // left, so the cursor marks the far end of the choice. With a run of 4 and cursor 1, facing
    // right chooses slots 0..1 and facing left slots 1..3.
    if (player.facing > 0) {
        first = 0;
        last = cursor;
    } else {
        first = cursor;
        last = player.run_length - 1;
    }
}

static void StartAim() {
    // A character off the interior (a board without one) has no run to aim along.
    if (player.col < 1 || player.col > BOARD_COLUMNS - 2 || player.facing == 0) {
        ResetPlayer(1);
        play_state = PLAY_IDLE;
        return;
    }
    // The run reaches to the border column. At column 3 facing left it has 3 slots for columns 0,
    // 1 and 2, and the cursor starts at 2, so only the neighbouring cell is chosen at first.
    player.run_length = player.facing > 0 ? BOARD_COLUMNS - 1 - player.col : player.col;
    player.action_kind = player.facing > 0 ? 0 : player.col - 1;
    for (int32_t i = 0; i < player.run_length; i++) {
        MakeSlot& slot = player.make_slots[i];
        slot.col = player.facing > 0 ? player.col + 1 + i : i;
        slot.row = player.row;
        slot.x = CellHomeX(slot.col);
        slot.y = CellHomeY(slot.row);
    }
    player.sprite = PlayerSprite(6, GetPlayerPoseColumn());
    play_state = PLAY_AIM;
}

static int32_t SlotShape(int32_t place, int32_t size) {
    if (size == 1) return SHAPE_SINGLE;
    if (place == 0) return SHAPE_LEFT;
    if (place == size - 1) return SHAPE_RIGHT;
    return SHAPE_MIDDLE;
}

static void UpdateAim() {
    if (player.run_length < 1 || player.run_length > MAKE_SLOT_COUNT) {
        ResetPlayer(1);
        play_state = PLAY_IDLE;
        return;
    }
    // Worked out anew each frame: one filled cell anywhere in the choice blocks all of it, and
    // UpdateChipMakeAim then refuses to confirm.
    player.aim_blocked = 0;
    MoveMenuCursor(0, player.action_kind, player.action_aux, player.run_length, 1, 1, 1, 0);
    int32_t first = 0;
    int32_t last = 0;
    ChosenSlots(first, last);
    for (int32_t i = first; i <= last; i++) {
        const MakeSlot& slot = player.make_slots[i];
        if (KindAt(slot.col, slot.row) != CELL_EMPTY) player.aim_blocked = 1;
    }
    for (int32_t i = 0; i < player.run_length; i++) {
        MakeSlot& slot = player.make_slots[i];
        // Outside the chosen part a slot keeps the plain look, blocked or not.
        slot.shape = SHAPE_OUTSIDE;
        if (i >= first && i <= last)
            slot.shape =
                SlotShape(i - first, last - first + 1) + (player.aim_blocked ? SHAPE_BLOCKED : 0);
        // Each picture lasts 3 steps. A blocked left end at step 7 shows entry 16 + 32 + 2 = 50.
        slot.picture = make_sprites[slot.shape + player.anim_step / 3];
    }
    player.anim_step = (player.anim_step + 1) % AIM_ANIM_STEPS;
}

void UpdateChipMakeAim(int32_t mode) {
    // Confirming a blocked choice counts as a plain update, so the aim simply goes on. A mode
    // outside the three named ones cancels it.
    if (mode == AIM_CONFIRM && player.aim_blocked == 1) mode = AIM_UPDATE;
    if (mode == AIM_START) {
        StartAim();
    } else if (mode == AIM_UPDATE) {
        UpdateAim();
    } else if (mode == AIM_CONFIRM) {
        for (MakeSlot& slot : player.make_slots) slot.picture = make_sprites[0];
        play_state = PLAY_MAKE;
    } else {
        ResetPlayer(1);
        play_state = PLAY_IDLE;
    }
}

void UpdateChipMake() {
    int32_t first = 0;
    int32_t last = 0;
    ChosenSlots(first, last);
    if (player.action_frame == 0) {
        player.sprite = PlayerSprite(6, 1 + GetPlayerPoseColumn());
        se_requests[SE_MAKE] = 1;
    }
    // The first call moves the counter from 0 to 1, so case 0 is reached only on the 17th call and
    // serves as the end.
    player.action_frame = (player.action_frame + 1) % MAKE_FRAMES;
    switch (player.action_frame) {
    case 1:
        for (int32_t i = first; i <= last; i++)
            SpawnEffect(EFFECT_MAKE, player.make_slots[i].x, player.make_slots[i].y,
                        EFFECT_LAYER_UNDER);
        break;
    case 3: player.sprite = PlayerSprite(6, 2 + GetPlayerPoseColumn()); break;
    case 7:
        // Each chip gets the count less one and its place from the left: three chips pass 2 with
        // 0, 1 and 2.
        for (int32_t i = first; i <= last; i++)
            SetMadeChip(player.make_slots[i].col, player.make_slots[i].row, last - first,
                        i - first);
        player.sprite = PlayerSprite(6, GetPlayerPoseColumn());
        break;
    case 16:
        for (int32_t i = first; i <= last; i++)
            SetRestingLook(player.make_slots[i].col, player.make_slots[i].row);
        break;
    case 0:
        ResetPlayer(1);
        play_state = PLAY_FIND_FALLS;
        break;
    default: break;
    }
}
