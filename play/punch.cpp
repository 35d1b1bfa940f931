/*
 * Runs a punch from the decision to the state that follows it. UpdatePunch chooses the kind from
 * the cell in front when player.action_frame is 0, stores it in player.action_kind, and then plays
 * pictures, effects and sounds by frame number. A push hands over to PLAY_SLIDE, where
 * UpdatePunchPush advances the slide until it stops and selects the falling or breaking state. The
 * other kinds return to PLAY_IDLE. Leaving a punch sets action_frame back to 0, which the next
 * decision depends on.
 */
#include "play/punch.h"

#include "play/board.h"
#include "play/effects.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/rule_kinds.h"
#include "play/slide.h"
#include "shell/sound.h"

// The kinds gravity pulls, less the character itself.
static int32_t IsPushableKind(uint8_t k) {
    return k == CELL_STONE || k == CELL_COVERED_STONE || IsBarPieceKind(k) || k == CELL_BOMB;
}

static int32_t DecidePunch() {
    int32_t front_col = player.col + player.facing;
    uint8_t front = KindAt(front_col, player.row);
    if (front == CELL_EMPTY) return PUNCH_SWING;
    if (front == CELL_SPIKES) return PUNCH_REFUSED;
    if (IsPushableKind(front)) {
        // The front cell is the near end of its bar; look past the whole object.
        int32_t span = CellAt(front_col, player.row).bar_span;
        // bar_span is one less than the object's width. At column 3 facing right, a span of 2
        // fills columns 4 to 6, so the cell to test is 3 + 2 + 2 = 7.
        if (KindAt(player.col + player.facing * (span + 2), player.row) == CELL_EMPTY)
            return PUNCH_PUSH;
    }
    // Blocked objects end up here, and so do walls, including the wall KindAt reports off the
    // board.
    return PUNCH_HARD;
}

static void StartPunch() {
    player.sprite = PlayerSprite(7, GetPlayerPoseColumn());
    int32_t kind = DecidePunch();
    // A hard punch counts towards the combo only with an empty cell overhead. Seven counted
    // punches stay ordinary; the eighth makes the count 8, turns into the big punch and restarts
    // the count.
    if (kind == PUNCH_HARD && KindAt(player.col, player.row - 1) == CELL_EMPTY) {
        player.punch_combo++;
        player.combo_timer = 0;
        if (player.punch_combo > PUNCH_COMBO_MAX) {
            kind = PUNCH_BIG;
            player.sprite = PlayerSprite(8, 0);
            player.punch_combo = 0;
            player.combo_timer = 0;
        }
    }
    player.action_kind = kind;
    play_state = PLAY_PUNCH;
}

// The punch effect lies across the edge between the character's cell and the one in front.
static void SpawnPunchEffect() {
    int32_t x = player.facing > 0 ? player.x : player.x - 16;
    SpawnEffect(EFFECT_PUNCH, x, player.y - 8, EFFECT_LAYER_OVER);
}

static void UpdatePunchFrames() {
    int32_t pose = GetPlayerPoseColumn();
    switch (player.action_frame) {
    case 3:
        player.sprite = PlayerSprite(7, 1 + pose);
        if (player.action_kind == PUNCH_SWING) {
            se_requests[SE_PUNCH_SWING] = 1;
        } else {
            SpawnPunchEffect();
            se_requests[SE_PUNCH_HIT] = 1;
        }
        break;
    case 4: player.sprite = PlayerSprite(7, 2 + pose); break;
    case PUNCH_PUSH_FRAMES:
        player.sprite = PlayerSprite(7, pose);
        if (player.action_kind == PUNCH_PUSH) {
            // UpdatePunchPush counts its own frames from 0 and reads kind 0 as picture not yet
            // changed. Zero is also PUNCH_REFUSED, so the state has to change in this same frame.
            player.action_kind = 0;
            player.action_frame = 0;
            play_state = PLAY_SLIDE;
        }
        break;
    case PUNCH_FRAMES:
        ResetPlayer(1);
        play_state = PLAY_IDLE;
        break;
    default: break;
    }
}

// The dy values rise 16 pixels over frames 7 to 13 and fall 16 over 15 to 21. They must cancel
// out, because ResetPlayer(1) does not restore y.
static void UpdateBigPunchFrames() {
    int32_t frame = player.action_frame;
    if (frame < 1 || frame > BIG_PUNCH_FRAMES) return;
    const BigPunchFrame& f = big_punch_frames[frame];
    player.y += f.dy;
    if (f.column >= 0) player.sprite = PlayerSprite(8, f.column);
    if (frame == 6) {
        SpawnPunchEffect();
        se_requests[SE_PUNCH_BIG] = 1;
    }
    if (frame == BIG_PUNCH_SHOW_PUNCH_FRAME) player.sprite = PlayerSprite(7, 0);
    if (frame == BIG_PUNCH_FRAMES) {
        ResetPlayer(1);
        play_state = PLAY_IDLE;
    }
}

void UpdatePunch() {
    if (player.action_frame == 0) StartPunch();
    // Counting after StartPunch makes the deciding call frame 1, so the decision is not repeated
    // on the next call.
    player.action_frame++;
    switch (player.action_kind) {
    case PUNCH_REFUSED:
        ResetPlayer(1);
        play_state = PLAY_IDLE;
        break;
    case PUNCH_BIG: UpdateBigPunchFrames(); break;
    default: UpdatePunchFrames(); break;
    }
}

void UpdatePunchPush() {
    player.action_frame++;
    if (player.action_kind == 0 && player.action_frame == 5) {
        // The punch picture stays for the slide's first four frames.
        player.action_kind = 1;
        player.sprite = GetStandingPicture();
    }
    // The column passed stays that of the starting cell during the whole slide; SlidePunchedChip
    // adds the cells already moved.
    int32_t result = SlidePunchedChip(player.col + player.facing, player.row, player.facing);
    if (result == SLIDE_STOPPED) {
        ResetPlayer(1);
        play_state = PLAY_FIND_FALLS;
    } else if (result == SLIDE_MARKED) {
        ResetPlayer(1);
        play_state = PLAY_BREAK;
    }
}
