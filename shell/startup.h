// Settings made before the kit starts, and the first state made right after.
#pragma once

#include <cstdint>

extern int32_t canvas; // the 320x240 off-screen canvas every scene draws on
extern int32_t output_width;
extern int32_t output_height;
extern int32_t loading_picture;
extern int32_t error_pictures[2];

void ConfigureStartup();
void InitGame();
