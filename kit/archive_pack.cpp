// Writing a resource archive: every file under a folder becomes an entry named by its path
// inside that folder ('/' separated), deflated and encrypted with AES-256 under the key.
// Entries are added in sorted order with a fixed time stamp, so the same folder and key give
// the same archive bytes apart from the random salts of the encryption.
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/archive.h"

bool KitPackFolder(const char* folder, const char* archive_path, const char* key,
                   std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (!folder || !archive_path || !key || !fs::is_directory(folder, ec))
        return fail("no such folder");
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            names.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    if (ec) return fail("cannot list " + std::string(folder));
    std::sort(names.begin(), names.end());

    std::string temporary = std::string(archive_path) + ".tmp";
    fs::remove(temporary, ec);
    int zerr = 0;
    zip_t* za = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) return fail("cannot create " + temporary);
    for (const std::string& name : names) {
        std::string full = (fs::path(folder) / name).string();
        zip_source_t* source = zip_source_file(za, full.c_str(), 0, -1);
        zip_int64_t index = source ? zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(za);
            return fail("cannot add " + name);
        }
        if (zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, key) !=
                0 ||
            zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), 946684800, 0) != 0) {
            zip_discard(za);
            return fail("cannot encrypt " + name);
        }
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        return fail("cannot write " + temporary);
    }
    fs::rename(temporary, archive_path, ec);
    if (ec) return fail("cannot rename to " + std::string(archive_path));
    return true;
}
