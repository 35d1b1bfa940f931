// A small synthesiser: a few oscillator shapes, envelopes, a filter and noise, rendering
// notes into a stereo float buffer. Simple on purpose: the music must render quickly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kRate = 44100;

enum Wave : uint8_t { WAVE_SINE, WAVE_TRIANGLE, WAVE_SQUARE, WAVE_SAW, WAVE_NOISE };

struct Instrument {
    Wave wave = WAVE_SINE;
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f; // seconds, level
    float gain = 0.3f;
    float pulse = 0.5f;            // square duty
    float detune = 0.0f;           // a second oscillator this many semitones away (0: none)
    float cutoff = 0.0f;           // one-pole lowpass in Hz (0: off)
    float cutoff_env = 0.0f;       // extra cutoff at the note's start, decaying with decay
    bool steep = false;            // the lowpass twice over: 12 dB an octave, for noise
    float highpass = 0.0f;         // one-pole highpass in Hz (0: off), after the lowpass
    float vibrato = 0.0f;          // depth in semitones
    float vibrato_rate = 5.0f;     // Hz
    float vibrato_delay = 0.2f;    // seconds before vibrato starts
    float pitch_drop = 0.0f;       // semitones the pitch falls from at the start
    float pitch_drop_time = 0.05f; // seconds the fall takes
    float fm_ratio = 0.0f;         // a sine modulator at this frequency ratio (0: none)
    float fm_index = 0.0f;         // modulation depth, decaying with decay; less on high notes
    float noise_mix = 0.0f;        // noise blended into the tone
    float width = 0.0f;            // stereo spread of the detuned pair, 0..1
};

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t frames = 0) : l(frames), r(frames) {}
    size_t size() const { return l.size(); }
};

float NoteFrequency(float midi_note);

// Adds one note starting at frame `start`, held for `hold` seconds (release after it).
// pan -1 left .. +1 right. Writes nothing past the buffer's end unless wrap is set, in which
// case the note's tail continues from wrap_from (a looping section).
struct NoteOut {
    Stereo* out;
    size_t wrap_from = 0; // frames at and after out->size() go back to this frame
    bool wrap = false;
};
void RenderNote(const NoteOut& o, size_t start, float midi_note, float hold, float velocity,
                float pan, const Instrument& ins, uint32_t seed = 1);

// Deterministic white noise in -1..1.
struct NoiseGen {
    uint32_t state = 0x12345678u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return int32_t(state) / 2147483648.0f;
    }
};
