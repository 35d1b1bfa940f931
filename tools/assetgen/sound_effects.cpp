// The eighteen sound effects: glass in every form, struck, stepped on, broken and blown up.
#include "audio_files.h"
#include "sounds.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Seconds become a whole number of frames at kRate, with any fraction of a frame dropped.
Stereo Buffer(float seconds) {
    return Stereo(size_t(seconds * kRate));
}

// Mixes one note into s, with `at` and `hold` in seconds, `note` as a MIDI number and `pan` from
// -1 (left) to 1 (right). RenderNote adds to what is already there, so notes may overlap freely.
void Note(Stereo& s, float at, float note, float hold, float vel, const Instrument& ins,
          float pan = 0, uint32_t seed = 1) {
    RenderNote(NoteOut{&s}, size_t(at * kRate), note, hold, vel, pan, ins, seed);
}

// A struck piece of glass: an inharmonic bell.
Instrument Ping(float decay, float index = 1.6f) {
    Instrument i;
    i.wave = WAVE_SINE;
    // With no sustain the level falls while the note is held, then the release takes it down
    // faster. A ping ends hold + decay seconds after it starts: the second one in Decide stops at
    // 0.06 + 0.02 + 0.18 = 0.26 s, inside its 0.35 s buffer.
    i.attack = 0.001f, i.decay = decay, i.sustain = 0.0f, i.release = decay;
    // A ratio that is not a whole number puts the sidebands off the harmonic series, which gives
    // the bell-like ring.
    i.fm_ratio = 3.41f, i.fm_index = index;
    i.gain = 0.5f;
    return i;
}

// The noise wave ignores pitch, so the note number 60 passed with this instrument changes nothing;
// cutoff and decay shape the sound.
Instrument Noise(float decay, float cutoff) {
    Instrument i;
    i.wave = WAVE_NOISE;
    i.attack = 0.001f, i.decay = decay, i.sustain = 0.0f, i.release = decay;
    i.cutoff = cutoff;
    i.gain = 0.6f;
    return i;
}

// `drop` counts semitones above the written note: in Land, a drop of 12 on note 48 starts at 60
// and sinks towards 48 with a time constant of 0.03 s. Negative drops elsewhere start low and
// rise.
Instrument Thump(float decay, float drop) {
    Instrument i;
    i.wave = WAVE_SINE;
    i.attack = 0.001f, i.decay = decay, i.sustain = 0, i.release = decay;
    i.pitch_drop = drop, i.pitch_drop_time = 0.03f;
    i.gain = 0.9f;
    return i;
}

// Many small shards: pings at random high pitches scattered over `spread` seconds.
void Shatter(Stereo& s, float at, int shards, float spread, float low, float high, float vel,
             uint32_t seed) {
    NoiseGen n;
    n.state = seed;
    for (int k = 0; k < shards; ++k) {
        // Multiplying two draws, each mapped to 0..1, crowds the shards towards `at` and thins
        // them out later. Two draws of 0.5 with a spread of 0.35 s land 0.0875 s in.
        float t = at + spread * (0.5f + 0.5f * n.next()) * (0.5f + 0.5f * n.next());
        float note = low + (high - low) * (0.5f + 0.5f * n.next());
        Note(s, t, note, 0.01f, vel * (0.5f + 0.5f * (0.5f + 0.5f * n.next())),
             Ping(0.05f + 0.08f * (0.5f + 0.5f * n.next()), 1.0f), n.next() * 0.6f, seed + k);
    }
}

// A noise burst with its low end taken out, for the crack of breaking glass; its top is
// rolled off too, where white noise is only hiss.
void Crack(Stereo& s, float at, float decay, float vel, uint32_t seed) {
    Stereo bright = Buffer(float(s.size()) / kRate), dull = Buffer(float(s.size()) / kRate);
    Instrument a = Noise(decay, 9000), b = Noise(decay, 1800);
    a.steep = true;
    // Both renders must share seed, start and envelope: the same noise then passes through two
    // filters, and the lows they have in common cancel in the subtraction. Different seeds would
    // leave two unrelated noises, lows included.
    RenderNote(NoteOut{&bright}, size_t(at * kRate), 60, 0.005f, vel, 0, a, seed);
    RenderNote(NoteOut{&dull}, size_t(at * kRate), 60, 0.005f, vel, 0, b, seed);
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] += (bright.l[i] - dull.l[i]) * 0.5f;
        s.r[i] += (bright.r[i] - dull.r[i]) * 0.5f;
    }
}

Stereo Cursor() {
    Stereo s = Buffer(0.08f);
    Note(s, 0, 93, 0.01f, 0.6f, Ping(0.025f, 0.8f));
    return s;
}

Stereo Decide() {
    Stereo s = Buffer(0.35f);
    Note(s, 0, 88, 0.02f, 0.7f, Ping(0.12f, 0.8f));
    Note(s, 0.06f, 95, 0.02f, 0.8f, Ping(0.18f, 0.8f));
    return s;
}

// The negative drop starts the sweep two octaves down, at note 60, and lets it rise towards 84.
// Seven pings climb over it in whole tones from 84 to 96, alternating left and right.
Stereo Warp() {
    Stereo s = Buffer(0.7f);
    Instrument sweep;
    sweep.wave = WAVE_TRIANGLE, sweep.attack = 0.02f, sweep.decay = 0.3f, sweep.sustain = 0.5f,
    sweep.release = 0.2f, sweep.pitch_drop = -24, sweep.pitch_drop_time = 0.15f, sweep.gain = 0.35f;
    sweep.vibrato = 0.5f, sweep.vibrato_rate = 18, sweep.vibrato_delay = 0;
    Note(s, 0, 84, 0.3f, 1.0f, sweep);
    for (int k = 0; k < 7; ++k)
        Note(s, 0.05f + k * 0.06f, 84 + k * 2, 0.01f, 0.5f, Ping(0.12f, 0.7f),
             (k % 2) ? 0.5f : -0.5f);
    return s;
}

Stereo Climb() {
    Stereo s = Buffer(0.12f);
    Note(s, 0, 84, 0.01f, 0.5f, Ping(0.04f, 1.2f));
    Crack(s, 0, 0.01f, 0.3f, 3);
    return s;
}

Stereo Land() {
    Stereo s = Buffer(0.2f);
    Note(s, 0, 48, 0.02f, 0.7f, Thump(0.06f, 12));
    Note(s, 0.005f, 81, 0.01f, 0.4f, Ping(0.06f, 1.5f));
    return s;
}

// The square voice starts an octave up, at 76, and glides slowly: when its 0.4 s hold ends it is
// still 12 / e, about 4.4 semitones, above note 64.
Stereo PlayerBreak() {
    Stereo s = Buffer(1.0f);
    Instrument fall;
    fall.wave = WAVE_SQUARE, fall.pulse = 0.3f, fall.attack = 0.005f, fall.decay = 0.5f,
    fall.sustain = 0.2f, fall.release = 0.3f, fall.pitch_drop = 12, fall.pitch_drop_time = 0.4f,
    fall.cutoff = 2500, fall.gain = 0.25f;
    Note(s, 0, 64, 0.4f, 1.0f, fall);
    Note(s, 0, 40, 0.05f, 0.8f, Thump(0.15f, 18));
    Crack(s, 0, 0.12f, 0.9f, 7);
    Shatter(s, 0, 26, 0.35f, 84, 104, 0.6f, 11);
    return s;
}

// The notes of a major chord, closing an octave above the first, step from pan -0.45 on the left
// to 0.45 on the right.
Stereo Make() {
    Stereo s = Buffer(0.45f);
    static const int kArp[4] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k)
        Note(s, k * 0.045f, kArp[k], 0.01f, 0.55f, Ping(0.15f, 1.0f), (k - 1.5f) * 0.3f);
    return s;
}

Stereo PunchSwing() {
    Stereo s = Buffer(0.2f);
    Instrument whoosh = Noise(0.06f, 900);
    // The slow attack swells through 0.04 s of the 0.06 s hold while the cutoff falls from 900 +
    // 2500 = 3400 Hz towards 900, so it rushes instead of striking.
    whoosh.attack = 0.04f, whoosh.sustain = 0.3f, whoosh.cutoff_env = 2500, whoosh.gain = 0.8f;
    whoosh.steep = true; // air moving, not hiss
    Note(s, 0, 60, 0.06f, 0.8f, whoosh);
    return s;
}

Stereo PunchHit() {
    Stereo s = Buffer(0.25f);
    Note(s, 0, 45, 0.02f, 0.9f, Thump(0.07f, 14));
    Note(s, 0.003f, 76, 0.01f, 0.5f, Ping(0.09f, 2.0f));
    Crack(s, 0, 0.02f, 0.4f, 5);
    return s;
}

Stereo PunchBig() {
    Stereo s = Buffer(0.6f);
    Note(s, 0, 36, 0.05f, 1.0f, Thump(0.15f, 20));
    Note(s, 0.005f, 72, 0.05f, 0.6f, Ping(0.3f, 2.5f));
    Note(s, 0.01f, 79, 0.05f, 0.45f, Ping(0.3f, 2.0f), 0.4f);
    Crack(s, 0, 0.05f, 0.6f, 9);
    return s;
}

Stereo StoneGot() {
    Stereo s = Buffer(0.6f);
    static const int kArp[5] = {84, 88, 91, 96, 100};
    for (int k = 0; k < 5; ++k)
        Note(s, k * 0.04f, kArp[k], 0.01f, 0.5f, Ping(0.2f, 0.6f), (k % 2) ? 0.4f : -0.4f);
    return s;
}

Stereo ChipHit() {
    Stereo s = Buffer(0.22f);
    Note(s, 0, 52, 0.01f, 0.6f, Thump(0.05f, 10));
    Note(s, 0.002f, 79, 0.01f, 0.6f, Ping(0.08f, 1.8f));
    Note(s, 0.004f, 86, 0.01f, 0.3f, Ping(0.05f, 1.2f), 0.3f);
    return s;
}

Stereo Jelly() {
    Stereo s = Buffer(0.3f);
    Instrument boing;
    // The pitch starts five semitones low. RenderNote brings vibrato in over a quarter of a
    // second, so this 0.2 s note only reaches about 0.8 of its full wobble.
    boing.wave = WAVE_SINE, boing.attack = 0.005f, boing.decay = 0.15f, boing.sustain = 0.0f,
    boing.release = 0.1f, boing.vibrato = 2.0f, boing.vibrato_rate = 14, boing.vibrato_delay = 0,
    boing.pitch_drop = -5, boing.pitch_drop_time = 0.08f, boing.gain = 0.7f;
    Note(s, 0, 60, 0.1f, 0.9f, boing);
    return s;
}

Stereo ChipBreak() {
    Stereo s = Buffer(0.5f);
    Crack(s, 0, 0.05f, 0.8f, 13);
    Shatter(s, 0, 18, 0.2f, 86, 104, 0.55f, 17);
    Note(s, 0, 50, 0.01f, 0.5f, Thump(0.05f, 8));
    return s;
}

Stereo Bomb() {
    Stereo s = Buffer(1.2f);
    Note(s, 0, 30, 0.1f, 1.0f, Thump(0.5f, 24));
    // The rumble dies away over most of a second, the biggest sound in the game.
    Instrument rumble = Noise(0.6f, 500);
    // The cutoff closes from 3500 Hz towards 500, so the blast opens bright and ends low.
    rumble.cutoff_env = 3000, rumble.gain = 1.0f, rumble.steep = true;
    Note(s, 0, 60, 0.15f, 1.0f, rumble);
    Crack(s, 0, 0.08f, 0.7f, 19);
    Shatter(s, 0.02f, 30, 0.5f, 80, 102, 0.45f, 23);
    return s;
}

Stereo Elevator() {
    Stereo s = Buffer(0.35f);
    Instrument hum;
    hum.wave = WAVE_SAW, hum.attack = 0.03f, hum.decay = 0.2f, hum.sustain = 0.6f,
    hum.release = 0.08f, hum.cutoff = 900, hum.gain = 0.3f, hum.detune = 0.1f, hum.vibrato = 0.3f,
    hum.vibrato_rate = 30, hum.vibrato_delay = 0, hum.pitch_drop = -3, hum.pitch_drop_time = 0.2f;
    Note(s, 0, 48, 0.22f, 0.8f, hum);
    Note(s, 0, 84, 0.01f, 0.3f, Ping(0.1f, 1.0f));
    return s;
}

Stereo Sweep() {
    Stereo s = Buffer(0.3f);
    Shatter(s, 0, 7, 0.08f, 90, 106, 0.35f, 29);
    Crack(s, 0, 0.02f, 0.25f, 31);
    return s;
}

Stereo Spikes() {
    Stereo s = Buffer(0.4f);
    Instrument zing;
    zing.wave = WAVE_SAW, zing.attack = 0.001f, zing.decay = 0.12f, zing.sustain = 0,
    zing.release = 0.15f, zing.cutoff = 4000, zing.gain = 0.35f, zing.detune = 0.6f,
    zing.pitch_drop = -7, zing.pitch_drop_time = 0.05f;
    Note(s, 0, 82, 0.05f, 0.9f, zing);
    Note(s, 0, 71, 0.01f, 0.5f, Ping(0.2f, 3.0f));
    return s;
}

} // namespace

// Stops at the first file that cannot be written; the effects written before it stay on disk.
bool WriteSoundEffects(const std::string& dir) {
    // The table length is written out as 18, so it must follow the rows: a missing row would leave
    // a null `make` for the loop to call.
    struct Effect {
        const char* name;
        Stereo (*make)();
        float peak;
    };
    // The peaks set the balance against the music and among the effects: menu sounds and
    // steps soft, breaks and punches above them, the bomb the biggest of all.
    static const Effect kEffects[18] = {
        {"peg_menu_001", Cursor, 0.42f},     {"peg_menu_002", Decide, 0.42f},
        {"glass_warp_001", Warp, 0.6f},      {"glass_fut_001", Climb, 0.5f},
        {"glass_fut_002", Land, 0.55f},      {"glass_bomb_001", PlayerBreak, 0.9f},
        {"glass_make_001", Make, 0.55f},     {"glass_punch_001", PunchSwing, 0.5f},
        {"glass_punch_002", PunchHit, 0.7f}, {"glass_punch_003", PunchBig, 0.75f},
        {"glass_item_001", StoneGot, 0.6f},  {"glass_hit_001", ChipHit, 0.7f},
        {"glass_Jelly_001", Jelly, 0.42f},   {"glass_break_001", ChipBreak, 0.6f},
        {"glass_bomb_002", Bomb, 0.9f},      {"glass_elev_001", Elevator, 0.5f},
        {"glass_break_002", Sweep, 0.4f},    {"glass_hit_002", Spikes, 0.65f},
    };
    for (const Effect& e : kEffects) {
        Stereo s = e.make();
        Normalise(s, e.peak);
        // A short fade to silence, so no effect ends on a click.
        const size_t fade = kRate / 100;
        // `i` counts back from the end: the last sample gets gain 0, the one before it 1 / fade,
        // and so on up over a hundredth of a second. The second test covers effects shorter than
        // the fade.
        for (size_t i = 0; i < fade && i < s.size(); ++i) {
            float g = float(i) / fade;
            s.l[s.size() - 1 - i] *= g, s.r[s.size() - 1 - i] *= g;
        }
        std::string path = dir + "/sound/" + e.name + ".wav";
        if (!WriteWav(path, s)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
