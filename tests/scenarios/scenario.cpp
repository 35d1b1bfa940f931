/*
 * Builds the script text and save images a scenario starts from, and reduces what the run leaves
 * behind to numbers a test can compare. The script pieces are plain strings that callers join in
 * playing order, each relying on the screen and cursor the one before it left. After the run,
 * sound is read straight from the game folder, while pictures are loaded once by ReadShot and then
 * hashed or masked. Unreadable input gives a fixed result instead of an error, so tests check
 * sizes or compare against zero as well.
 */
#include "tests/scenarios/scenario.h"

#include "menus/progress.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

// Both ends count: first = last = 0 covers bytes 44 up to 2984, one game frame of 2940 bytes. Left
// and right samples are scanned alike.
int32_t AudioPeak(const TempGameDir& dir, const std::string& audio, int32_t first, int32_t last) {
    // The runner's WAV: a 44-byte header, then 16-bit stereo at 44100 Hz, 735 frames a game frame.
    constexpr size_t HEADER = 44, BYTES_PER_GAME_FRAME = 735 * 4;
    std::string wav = dir.read(audio);
    size_t begin = HEADER + static_cast<size_t>(first) * BYTES_PER_GAME_FRAME;
    size_t end = HEADER + static_cast<size_t>(last + 1) * BYTES_PER_GAME_FRAME;
    if (first < 0 || last < first || end > wav.size()) return -1;
    int32_t peak = 0;
    for (size_t at = begin; at + 1 < end; at += 2) {
        // Low byte first; going through uint8_t keeps a negative char from spreading its sign over
        // the high byte.
        int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) |
                                              static_cast<uint8_t>(wav[at + 1]) << 8);
        // Widened before the sign change, so -32768 gives 32768, which int16_t cannot hold.
        peak = std::max(peak, sample < 0 ? -int32_t{sample} : int32_t{sample});
    }
    return peak;
}

bool HasGameFiles(const TempGameDir& dir) {
    return dir.exists("game_files/graph/menu/mes_load_001.png") &&
           dir.exists("game_files/graph/game/glass_chip_01.png");
}

// Builds the word from its highest byte down: 2c 01 00 00 gives 300. A stored 0 looks the same as
// a short file, so check the size first where that matters.
int32_t WordAt(const std::string& bytes, size_t offset) {
    if (offset + 4 > bytes.size()) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int32_t>(v);
}

// Takes frames + 1 frames in all, which counts when a test works out a moment in the sound.
std::string Press(const std::string& key, int32_t frames) {
    return "hold " + key + " for 1\nwait " + std::to_string(frames) + "\n";
}

std::string OpenLevelSelect() {
    // The loading picture and the six-frame load phase are over well before frame 20.
    return "answer no\nwait 20\n" + Press("Z", 3);
}

// Goes the shorter way round on both axes, so it holds only with the cursor on stage 0. Stage 99
// is world 9, place 9: two UP, one LEFT, then the decide.
std::string StartStageFromLevelSelect(int32_t stage) {
    std::string script;
    int32_t world = stage / 10, place = stage % 10;
    // Up from world 0 passes the back row, so worlds past the middle are nearer that way.
    if (world <= 5) {
        for (int32_t i = 0; i < world; i++) script += Press("DOWN", 2);
    } else {
        // Eleven rows make the ring, ten worlds and the back row; the columns below wrap after
        // ten.
        for (int32_t i = 0; i < 11 - world; i++) script += Press("UP", 2);
    }
    if (place <= 5) {
        for (int32_t i = 0; i < place; i++) script += Press("RIGHT", 2);
    } else {
        for (int32_t i = 0; i < 10 - place; i++) script += Press("LEFT", 2);
    }
    // The 40-frame wipe, the 35-frame warp-in and the first settling.
    return script + Press("Z", 120);
}

namespace {

std::string RecordBytes(const ProgressRecord& record) {
    std::string bytes(sizeof record, '\0');
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

} // namespace

std::string ProgressImage(std::initializer_list<int32_t> cleared,
                          std::initializer_list<int32_t> unlocked, int32_t edit_maps_unlocked) {
    ProgressRecord record{};
    record.stage_unlocked[0] = 1;
    for (int32_t stage : cleared) {
        // Counted before the flag is set, so a stage listed twice counts once.
        if (!record.stage_cleared[stage]) record.cleared_count++;
        record.stage_cleared[stage] = 1;
        record.stage_unlocked[stage] = 1;
    }
    for (int32_t stage : unlocked) record.stage_unlocked[stage] = 1;
    record.edit_maps_unlocked = edit_maps_unlocked;
    record.mark = 99;
    return RecordBytes(record);
}

// Both bounds are inclusive: cleared_through 98 counts 99 stages. Clearing does not unlock here,
// unlike in ProgressImage, so unlocked_through should reach at least as far.
std::string ProgressImageThrough(int32_t cleared_through, int32_t unlocked_through,
                                 int32_t edit_maps_unlocked) {
    ProgressRecord record{};
    for (int32_t stage = 0; stage <= unlocked_through; stage++) record.stage_unlocked[stage] = 1;
    record.stage_unlocked[0] = 1;
    for (int32_t stage = 0; stage <= cleared_through; stage++) {
        record.stage_cleared[stage] = 1;
        record.cleared_count++;
    }
    record.edit_maps_unlocked = edit_maps_unlocked;
    record.mark = 99;
    return RecordBytes(record);
}

Shot ReadShot(const std::string& path) {
    Shot shot;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
    // Must be set before PNG_IMAGE_SIZE, which depends on it: 320 by 240 in RGB needs 230400
    // bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return shot;
    }
    // Filled in only once the pixels are read, so a failed read keeps width 0.
    shot.width = static_cast<int32_t>(image.width);
    shot.height = static_cast<int32_t>(image.height);
    shot.rgb = std::move(rgb);
    return shot;
}

// The position is not hashed, so equal pixels at different places match. A region wholly outside
// gives the bare starting value, and two such regions compare equal.
uint64_t RegionHash(const Shot& shot, int32_t x, int32_t y, int32_t w, int32_t h) {
    uint64_t hash = 14695981039346656037ull;
    for (int32_t row = y; row < y + h && row < shot.height; row++) {
        for (int32_t col = x; col < x + w && col < shot.width; col++) {
            if (row < 0 || col < 0) continue;
            const uint8_t* p = &shot.rgb[(static_cast<size_t>(row) * shot.width + col) * 3];
            for (int i = 0; i < 3; i++) hash = (hash ^ p[i]) * 1099511628211ull;
        }
    }
    return hash;
}

uint32_t PixelAt(const Shot& shot, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return 0;
    const uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// Bit i is the pixel at (x + i % 8, y + i / 8), so bit 10 is (x + 2, y + 1). Pixels outside the
// shot read as black and leave their bits 0.
uint64_t BrightMask(const Shot& shot, int32_t x, int32_t y) {
    uint64_t mask = 0;
    for (int32_t i = 0; i < 64; i++) {
        uint32_t p = PixelAt(shot, x + i % 8, y + i / 8);
        if ((p >> 16 & 0xff) > 180 && (p >> 8 & 0xff) > 180 && (p & 0xff) > 180) mask |= 1ull << i;
    }
    return mask;
}

uint64_t PicturesHash(const TempGameDir& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(dir.file("game_files/graph"), ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, and the hash depends on the order of the bytes.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}
