// The game's sound: eighteen effects as 16-bit WAV files and eight pieces of music as Ogg
// Vorbis, all synthesised here.
#pragma once

#include <string>

bool WriteSoundEffects(const std::string& game_files_dir);
bool WriteMusic(const std::string& game_files_dir);
