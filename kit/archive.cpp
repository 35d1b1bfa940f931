// Resource archives: zip files (libzip) whose entries are encrypted with the key string as
// password (AES-256 as written by tools/pack; libzip reads the other zip encryptions too).
#include "kit/archive.h"

#include <zip.h>

#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "kit/kit_state.h"

namespace {

std::mutex archive_lock;
// Opened archives by file name; null records an archive that is not there (or no zip).
std::map<std::string, zip_t*> archives;

zip_t* OpenArchive(const std::string& name) {
    auto it = archives.find(name);
    if (it != archives.end()) return it->second;
    zip_t* za = nullptr;
    struct stat st;
    if (stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        int error = 0;
        za = zip_open(name.c_str(), ZIP_RDONLY, &error);
    }
    archives[name] = za;
    return za;
}

ArchiveLookup ReadEntry(zip_t* za, const std::string& entry, std::vector<uint8_t>& out) {
    zip_int64_t index = zip_name_locate(za, entry.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0) return ArchiveLookup::kNotInArchive;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || st.size > (zip_uint64_t(1) << 30))
        return ArchiveLookup::kUnreadable;
    // An entry under a method libzip cannot undo is refused before it is opened: libzip
    // leaks the sources it builds for such an entry when the open then fails.
    if (!(st.valid & ZIP_STAT_COMP_METHOD) || !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) ||
        !zip_compression_method_supported(static_cast<zip_int32_t>(st.comp_method), 0) ||
        !zip_encryption_method_supported(st.encryption_method, 0))
        return ArchiveLookup::kUnreadable;
    const std::string& key = kit_settings.archive_key;
    zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(index), 0,
                                              key.empty() ? nullptr : key.c_str());
    if (!f) return ArchiveLookup::kUnreadable;
    // The stated size is only what the directory claims: the buffer grows with what the
    // entry really gives, so a damaged directory cannot make the kit ask for a gigabyte.
    out.clear();
    uint8_t chunk[65536];
    zip_int64_t got;
    bool ok = true;
    while ((got = zip_fread(f, chunk, sizeof chunk)) > 0) {
        if (out.size() + static_cast<size_t>(got) > st.size) {
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    // Reading on to the end is what makes libzip check the CRC (a wrong key that slips past
    // the password check shows up there).
    ok = ok && got == 0 && out.size() == st.size;
    ok = zip_fclose(f) == 0 && ok;
    if (!ok) {
        out.clear();
        return ArchiveLookup::kUnreadable;
    }
    return ArchiveLookup::kFound;
}

} // namespace

ArchiveLookup KitArchiveRead(const char* path, std::vector<uint8_t>& out) {
    if (!kit_settings.archive_on || !path) return ArchiveLookup::kNotInArchive;
    std::lock_guard<std::mutex> hold(archive_lock);
    std::string p = path;
    for (size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        if (slash == 0) continue;
        std::string entry = p.substr(slash + 1);
        if (entry.empty()) break;
        zip_t* za = OpenArchive(p.substr(0, slash) + "." + kit_settings.archive_ext);
        if (!za) continue;
        ArchiveLookup found = ReadEntry(za, entry, out);
        if (found != ArchiveLookup::kNotInArchive) return found;
    }
    return ArchiveLookup::kNotInArchive;
}

void KitArchiveCloseAll() {
    std::lock_guard<std::mutex> hold(archive_lock);
    for (auto& [name, za] : archives)
        if (za) zip_discard(za);
    archives.clear();
}
