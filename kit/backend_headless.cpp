// Headless backend: no window, no device, a virtual clock.
#include "kit/backend.h"
#include "kit/headless.h"
