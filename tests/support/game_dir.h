// A throw-away game folder for one test: save_files/ and edit_files/ empty, game_files/
// linked from the build's generated assets (when they exist). The test runs inside it.
#pragma once

#include <string>

class TempGameDir {
  public:
    explicit TempGameDir(bool link_game_files = true);
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Whole file as bytes; empty when missing.
    std::string read(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    bool exists(const std::string& relative) const;

  private:
    std::string path_;
    std::string old_cwd_;
};

// The build's game folder (holding game_files/), for tests that need the real assets.
const char* BuiltGameDir();
