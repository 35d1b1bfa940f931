// Resource archives: zip files whose entries are encrypted with the key string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ArchiveLookup {
    kNotInArchive, // no archive holds the path (or archives are off): try the plain file
    kFound,        // `out` holds the entry's bytes
    kUnreadable,   // an archive holds the entry but it cannot be read (wrong key, damage)
};

// With archives on, a/b/c.png is looked up as entry b/c.png of a.<ext>, then as entry c.png of
// a/b.<ext>, and so on down the path.
ArchiveLookup KitArchiveRead(const char* path, std::vector<uint8_t>& out);
void KitArchiveCloseAll(); // forgets opened archives (DxLib_End)

// Packs every file under `folder` into a new archive at `archive_path` (written beside it and
// renamed over it), each entry encrypted with `key`. False with a reason on failure.
bool KitPackFolder(const char* folder, const char* archive_path, const char* key,
                   std::string* error);
