// The kit's file stream: every file the kit reads (pictures, sounds) goes through it, so a
// path is found in the resource archives first (when archives are on) and then on disk.
// An opened stream holds the whole file in memory; archive entries are decrypted at open.
#pragma once

#include <cstddef>
#include <cstdint>

struct KitFile;

// Opens `path` ('/' separated, relative to the current folder). Null when it is found
// neither in an archive nor as a plain file, or when an archive entry cannot be read
// (e.g. a wrong key).
KitFile* KitFileOpen(const char* path);
void KitFileClose(KitFile* file); // null does nothing
// Copies up to `size` bytes from the current position; returns how many (0 at the end).
size_t KitFileRead(KitFile* file, void* buffer, size_t size);
// whence as for fseek (SEEK_SET, SEEK_CUR, SEEK_END); 0, or -1 when the target is outside
// 0..size (the position is then unchanged).
int KitFileSeek(KitFile* file, int64_t offset, int whence);
int64_t KitFileTell(KitFile* file);
int64_t KitFileSize(KitFile* file);
// The whole contents (valid until close).
const uint8_t* KitFileData(KitFile* file);
