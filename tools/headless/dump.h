// The game state as plain text, for scripts and scenario tests.
#pragma once

#include <string>

std::string DescribeGameState();
