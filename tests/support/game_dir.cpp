/*
 * Gives a test its own folder under the system's temp directory and makes it the process's working
 * directory until the object is destroyed. The file methods join their path to that folder, so
 * they keep working if the test changes directory.
 */
#include "tests/support/game_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TempGameDir::TempGameDir(bool link_game_files) {
    old_cwd_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "vitralune-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of pattern, and it
    // creates the folder itself.
    char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    path_ = made;
    fs::create_directories(path_ + "/save_files");
    fs::create_directories(path_ + "/edit_files");
    fs::path assets = fs::path(BuiltGameDir()) / "game_files";
    if (link_game_files && fs::exists(assets)) fs::create_directory_symlink(assets, path_ + "/game_files");
    fs::current_path(path_);
}

TempGameDir::~TempGameDir() {
    std::error_code ec;
    // Leave the folder before deleting it; the error_code overloads keep a failed cleanup from
    // throwing out of the destructor.
    fs::current_path(old_cwd_, ec);
    fs::remove_all(path_, ec);
}

std::string TempGameDir::read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempGameDir::write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(file(relative)).parent_path());
    std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TempGameDir::exists(const std::string& relative) const { return fs::exists(file(relative)); }

const char* BuiltGameDir() { return VITRALUNE_GAME_DIR; }
