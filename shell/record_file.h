// Record files: the raw byte image of a record, read or written whole.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads up to `size` bytes of `path` into `record` in one call. Bytes past the end of a
// short file are left as the caller set them. Returns 0 when the file opened, else -1.
int32_t ReadRecordFile(const char* path, void* record, size_t size);

// Writes `size` bytes to `path` safely: into path.tmp beside it, every write and the close
// checked, flushed to disk, then renamed over the old file. On any failure the old file is
// left as it was and -1 is returned; 0 on success.
int32_t WriteRecordFile(const char* path, const void* record, size_t size);
