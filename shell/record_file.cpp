/*
 * Copies a record's raw bytes to and from disk without judging them, so the caller has to check
 * the contents, even after a read that returned 0.
 */
#include "shell/record_file.h"

#include "kit/kit.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int32_t ReadRecordFile(const char* path, void* record, size_t size) {
    FILE* file = nullptr;
    if (fopen_s(&file, path, "rb") != 0 || file == nullptr) return -1;
    std::fread(record, 1, size, file);
    std::fclose(file);
    return 0;
}

int32_t WriteRecordFile(const char* path, const void* record, size_t size) {
    char temp_path[512];
    int length = std::snprintf(temp_path, sizeof temp_path, "%s.tmp", path);
    // snprintf returns the length it needed, so a path cut short is caught here; up to 507 bytes
    // fit beside ".tmp".
    if (length < 0 || static_cast<size_t>(length) >= sizeof temp_path) return -1;

    int fd = ::open(temp_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const char* bytes = static_cast<const char*>(record);
    size_t written = 0;
    bool ok = true;
    while (written < size) {
        // write may take fewer bytes than asked, so each pass resumes at the first unwritten byte.
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The flush comes before the rename, so the final name never points at data still waiting to
    // reach the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok || std::rename(temp_path, path) != 0) {
        ::unlink(temp_path);
        return -1;
    }
    return 0;
}
