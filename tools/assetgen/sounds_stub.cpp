/*
 * Does no audio work: both writers report success without writing anything.
 */
#include "sounds.h"
bool WriteSoundEffects(const std::string&) {
    return true;
}
bool WriteMusic(const std::string&) {
    return true;
}
