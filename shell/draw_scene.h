// The per-frame draw dispatch onto the canvas.
#pragma once

// The current scene's pictures, then the clear flash, then the frame overlay.
void DrawScene();
