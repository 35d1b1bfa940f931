// The sound half of the kit's life cycle: DxLib_Init starts the mixer and opens the audio
// sink, DxLib_End stops it and frees every sound handle.
#pragma once

bool KitSoundInit();     // false when no audio could be opened (the game still runs)
void KitSoundShutdown(); // safe to call when not started
