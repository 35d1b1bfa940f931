// The resource archive: any bytes as game_files.dat, through which the game's pictures and
// sounds are then looked up (an entry found, missing, damaged or under the wrong key).
#include <zip.h>

#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "kit/archive.h"
#include "kit/headless.h"
#include "kit/kit.h"

#ifndef VITRALUNE_ARCHIVE_KEY
#define VITRALUNE_ARCHIVE_KEY "tulip"
#endif

namespace {

constexpr const char* ARCHIVE_PATH = "game_files.dat";
constexpr const char* PICTURE = "game_files/graph/menu/mes_fps.png";
constexpr const char* SOUND = "game_files/sound/peg_menu_001.wav";

std::string TinyWave() {
    std::string w = "RIFF";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint32_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    const uint32_t samples = 64;
    put32(36 + samples * 2);
    w += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(88200);
    put16(2);
    put16(16);
    w += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; i++) put16((i * 997) & 0xFFFF);
    return w;
}

// A zip of the two entries, encrypted as the game's packer writes them or left plain and
// stored (so that mutations reach the picture and sound decoders behind the archive).
std::string MakeArchive(bool encrypted) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "vitralune-archive-seed";
    fs::remove_all(dir);
    fs::create_directories(dir / "graph/menu");
    fs::create_directories(dir / "sound");
    FuzzWriteFile((dir / "graph/menu/mes_fps.png").c_str(), FuzzReadBuiltFile(PICTURE));
    FuzzWriteFile((dir / "sound/peg_menu_001.wav").c_str(), TinyWave());
    std::string archive = (dir / "out.dat").string();
    std::string bytes;
    if (encrypted) {
        if (KitPackFolder(dir.c_str(), archive.c_str(), VITRALUNE_ARCHIVE_KEY, nullptr))
            bytes = FuzzReadFile(archive);
    } else {
        int error = 0;
        zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const char* name : {"graph/menu/mes_fps.png", "sound/peg_menu_001.wav"}) {
            zip_source_t* source = zip_source_file(za, (dir / name).c_str(), 0, -1);
            zip_int64_t index = zip_file_add(za, name, source, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(za) == 0) bytes = FuzzReadFile(archive);
    }
    fs::remove_all(dir);
    return bytes;
}

FuzzSeeds Seeds() {
    return {{"packed.dat", MakeArchive(true)}, {"plain.dat", MakeArchive(false)}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(false);
    HeadlessReset();
    SetGraphMode(32, 24, 16, 60);
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("dat");
    SetDXArchiveKeyString(VITRALUNE_ARCHIVE_KEY);
    if (DxLib_Init() == -1) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KitArchiveCloseAll(); // the kit keeps an archive open once read; this one is new
    FuzzWriteFile(ARCHIVE_PATH, data, size);
    int picture = LoadGraph(PICTURE);
    DeleteGraph(picture);
    int frames[2];
    if (LoadDivGraph(PICTURE, 2, 2, 1, 4, 4, frames) == 0)
        for (int frame : frames) DeleteGraph(frame);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    int sound = LoadSoundMem(SOUND);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK);
    ScreenFlip();
    DeleteSoundMem(sound);
    LoadGraph("game_files/graph/game/missing.png"); // not in the archive, nor on disk
    return 0;
}
