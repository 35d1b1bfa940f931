// Mock screens for review: the pictures composed as the game draws them.
#pragma once

#include <string>

bool WritePreviews(const std::string& dir);
