// Sound costs: decoding music per second of audio, the mixer with music and four effects
// playing, and the memory that eight compressed pieces of music hold.
//
//   vitralune-bench --benchmark_filter=Sound --benchmark_repetitions=5
//                   --benchmark_report_aggregates_only=true
//
// The music is made here (30 s of a synthetic tune, stereo Ogg Vorbis) unless the build's
// game_files/bgm/ holds the real pieces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/sound_internal.h"
#include "tests/sound/fixtures.h"

namespace {

constexpr int kSecondFrames = 44100;

// A tune: a melody of plucked tones over a bass line, no two seconds the same.
std::string EncodeTune(int seconds) {
    const int total = seconds * kSecondFrames;
    std::vector<int16_t> frames(static_cast<size_t>(total) * 2);
    for (int i = 0; i < total; i++) {
        double t = double(i) / kSecondFrames;
        int note = int(t * 4);
        double since = t - note / 4.0;
        double melody = 220 * std::pow(2.0, ((note * 7) % 12) / 12.0);
        double bass = 55 * std::pow(2.0, ((note / 4 * 5) % 12) / 12.0);
        double v = 0.4 * std::sin(2 * M_PI * melody * t) * std::exp(-6 * since) +
                   0.25 * std::sin(2 * M_PI * bass * t) +
                   0.1 * std::sin(2 * M_PI * melody * 2.01 * t) * std::exp(-9 * since);
        frames[2 * i] = int16_t(32767 * v);
        frames[2 * i + 1] = int16_t(32767 * (0.9 * v + 0.05 * std::sin(2 * M_PI * 330 * t)));
    }
    return MakeVorbis(frames, 2, 44100);
}

// The build's game folder, beside this program.
std::filesystem::path GameDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "game";
}

// The music files the benchmarks use: the real ones when built, else the tune.
struct Music {
    std::vector<std::string> paths;
    std::string folder;
};

const Music& TheMusic() {
    static const Music music = [] {
        Music m;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path real = GameDir() / "game_files" / "bgm";
        if (fs::is_directory(real, ec)) {
            for (const auto& entry : fs::directory_iterator(real, ec))
                if (entry.path().extension() == ".ogg") m.paths.push_back(entry.path().string());
        }
        if (m.paths.size() < 8) {
            m.paths.clear();
            m.folder = (fs::temp_directory_path() / "vitralune-sound-bench").string();
            fs::create_directories(m.folder, ec);
            std::string tune = EncodeTune(30);
            std::string path = m.folder + "/tune.ogg";
            std::ofstream(path, std::ios::binary) << tune;
            for (int i = 0; i < 8; i++) m.paths.push_back(path);
            std::vector<int16_t> effect(kSecondFrames / 3);
            for (size_t i = 0; i < effect.size(); i++)
                effect[i] = int16_t(6000 * std::sin(i * 0.07) * (1.0 - double(i) / effect.size()));
            std::ofstream(m.folder + "/effect.wav", std::ios::binary)
                << MakeWave(effect, 1, 44100, 16);
        }
        std::sort(m.paths.begin(), m.paths.end());
        return m;
    }();
    return music;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decoding one second of music from compressed memory, as a voice of a type-2 sound does.
void BM_SoundDecodeMusicSecond(benchmark::State& state) {
    std::string bytes = ReadAll(TheMusic().paths[0]);
    SoundDecoder* d = DecoderOpenMemory(
        SoundCodec::kVorbis, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        for (int left = kSecondFrames; left > 0;) {
            int got = DecoderRead(d, out.data(), left < 1024 ? left : 1024);
            if (got <= 0) {
                DecoderSeek(d, 0);
                continue;
            }
            left -= got;
        }
        benchmark::DoNotOptimize(out.data());
    }
    DecoderClose(d);
    // One iteration is one second of audio, so its time in seconds is the share of a core.
    state.counters["core_share"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reference for the decode: copying one second of decoded stereo frames.
void BM_SoundCopyDecodedSecond(benchmark::State& state) {
    std::vector<int16_t> from(2 * kSecondFrames, 7), to(2 * kSecondFrames);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The mixer and the decoder together: one second of output (60 game frames of 735) with
// a looping compressed piece and four effects that restart as soon as they end.
void BM_SoundMixMusicAndFourEffects(benchmark::State& state) {
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    int music = LoadSoundMem(TheMusic().paths[0].c_str(), 3, -1);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    std::string effect_path = TheMusic().folder.empty()
                                  ? (GameDir() / "game_files/sound/glass_bomb_002.wav").string()
                                  : TheMusic().folder + "/effect.wav";
    int effects[4];
    for (int& e : effects) e = LoadSoundMem(effect_path.c_str(), 3, -1);
    ChangeVolumeSoundMem(128, music);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
    int16_t block[735 * 2];
    for (auto _ : state) {
        for (int frame = 0; frame < 60; frame++) {
            for (int e : effects)
                if (CheckSoundMem(e) == 0) PlaySoundMem(e, DX_PLAYTYPE_BACK, TRUE);
            MixerMix(block, 735);
        }
        benchmark::DoNotOptimize(block);
    }
    if (music == -1 || effects[0] == -1) state.SkipWithError("sounds did not load");
    KitSoundShutdown();
    // One iteration is one second of audio, so its time in seconds is the share of a core.
    state.counters["core_share"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What eight pieces loaded as type 2 hold, against what they would take decoded.
void BM_SoundResidentEightPieces(benchmark::State& state) {
    size_t heap = 0, resident = 0, decoded = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
        for (const std::string& path : TheMusic().paths) LoadSoundMem(path.c_str(), 3, -1);
        heap = mallinfo2().uordblks - before;
        resident = KitSoundResidentBytes();
        decoded = KitSoundDecodedBytes();
        KitSoundShutdown();
    }
    state.counters["heap_bytes"] = double(heap);
    state.counters["resident_bytes"] = double(resident);
    state.counters["decoded_bytes"] = double(decoded);
    state.counters["resident_per_decoded"] = decoded ? double(resident) / double(decoded) : 0;
}

} // namespace

BENCHMARK(BM_SoundDecodeMusicSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundCopyDecodedSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundMixMusicAndFourEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundResidentEightPieces)->Iterations(1)->Unit(benchmark::kMillisecond);
