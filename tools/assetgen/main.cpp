// vitralune-assetgen GAME_FILES_DIR [CONTACT_SHEET.png [PREVIEW_DIR]]
// Writes the game's whole game_files/ tree: pictures, music and sound effects. The output
// depends only on this program, so the build can rerun it whenever it changes.
#include "pictures.h"
#include "png_writer.h"
#include "preview.h"
#include "sounds.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME_FILES_DIR [CONTACT_SHEET.png]\n", argv[0]);
        // Exit code 2 stands for wrong usage, 1 for output that could not be written.
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::filesystem::path out = argv[1];
    std::error_code ec;
    // An existing directory is no error for create_directories, so a rerun over an old tree
    // passes.
    for (const char* dir : {"graph/menu", "graph/game", "graph/edit", "bgm", "sound"}) {
        std::filesystem::create_directories(out / dir, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot make %s: %s\n", (out / dir).c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    // The Make calls come before the loop, which writes every entry of AllPictures to its own
    // relative path under out.
    MakeFontPictures();
    MakeBoardPictures();
    MakeHeroPictures();
    MakeEffectPictures();
    MakeMenuPictures();
    MakeEditorPictures();
    for (const Picture& p : AllPictures())
        if (!WritePng((out / p.path).string(), p.img)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", p.path.c_str());
            return 1;
        }
    // The two extras are told apart by position alone, so previews can be asked for only together
    // with a contact sheet.
    if (argc >= 3 && !WritePng(argv[2], MakeContactSheet())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc >= 4 && !WritePreviews(argv[3])) {
        std::fprintf(stderr, "assetgen: cannot write the previews to %s\n", argv[3]);
        return 1;
    }
    // The || stops at the first failure: when the effects cannot be written, the music is not
    // attempted.
    if (!WriteSoundEffects(out.string()) || !WriteMusic(out.string())) return 1;

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu pictures, music and effects in %.1f s\n", AllPictures().size(),
                seconds);
    return 0;
}
