// vitralune-pack FOLDER ARCHIVE KEY: packs a folder into an encrypted resource archive that the
// kit reads with the same key (zip, AES-256 entries).
#include <cstdio>
#include <string>

#include "kit/archive.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vitralune-pack FOLDER ARCHIVE KEY\n");
        return 2;
    }
    std::string error;
    if (!KitPackFolder(argv[1], argv[2], argv[3], &error)) {
        std::fprintf(stderr, "vitralune-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
