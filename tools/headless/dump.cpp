#include "tools/headless/dump.h"

std::string DescribeGameState() {
    return std::string();
}
