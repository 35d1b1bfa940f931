// The kit's file stream over archives and plain files.
#include "kit/file_stream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/archive.h"

// Serves reads and seeks from a byte buffer that KitFileOpen fills once, asking the archives
// before the disk. KitFileRead and KitFileSeek share one position, kept between 0 and the buffer's
// size, and the source is not touched again after opening.
struct KitFile {
    std::vector<uint8_t> bytes;
    int64_t position = 0;
};

static bool ReadPlainFile(const char* path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.insert(out.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells a complete file from a
    // cut one.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

KitFile* KitFileOpen(const char* path) {
    if (!path || !*path) return nullptr;
    KitFile* file = new KitFile;
    ArchiveLookup found = KitArchiveRead(path, file->bytes);
    if (found == ArchiveLookup::kFound) return file;
    // An unreadable archive entry fails the open; it does not fall back to a plain file at the
    // same path.
    if (found == ArchiveLookup::kUnreadable || !ReadPlainFile(path, file->bytes)) {
        delete file;
        return nullptr;
    }
    return file;
}

void KitFileClose(KitFile* file) {
    delete file;
}

size_t KitFileRead(KitFile* file, void* buffer, size_t size) {
    if (!file || !buffer) return 0;
    int64_t left = static_cast<int64_t>(file->bytes.size()) - file->position;
    if (left <= 0) return 0;
    // A long request is cut to what is left: 4 bytes asked at position 8 of 10 gives 2.
    size_t n = size < static_cast<size_t>(left) ? size : static_cast<size_t>(left);
    std::memcpy(buffer, file->bytes.data() + file->position, n);
    file->position += static_cast<int64_t>(n);
    return n;
}

int KitFileSeek(KitFile* file, int64_t offset, int whence) {
    if (!file) return -1;
    int64_t size = static_cast<int64_t>(file->bytes.size());
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? file->position
                   : whence == SEEK_END ? size
                                        : -1;
    if (base < 0) return -1;
    int64_t target = base + offset;
    // The end itself is a valid position; a read there returns 0.
    if (target < 0 || target > size) return -1;
    file->position = target;
    return 0;
}

int64_t KitFileTell(KitFile* file) {
    return file ? file->position : -1;
}
int64_t KitFileSize(KitFile* file) {
    return file ? static_cast<int64_t>(file->bytes.size()) : -1;
}
const uint8_t* KitFileData(KitFile* file) {
    return file ? file->bytes.data() : nullptr;
}
