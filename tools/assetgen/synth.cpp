/*
 * Renders one instrument note at a time and adds it to a stereo buffer, so that callers build up
 * sounds and music by repeated calls. For each frame RenderNote works out envelope and pitch, asks
 * Osc for one or two voices, then filters, pans and mixes them. Phases are counted in cycles from
 * 0 to 1, not in radians. The sine table is the only shared state and is filled at program start;
 * everything else lives within a call.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFmCeiling = 15000; // Hz

// sin(2 pi x) for x in [0, 1), from a table: the synth spends most of its time here.
struct SineTable {
    static constexpr int kSize = 4096;
    // The extra entry closes the cycle, giving the last step a right-hand neighbour to interpolate
    // towards.
    float v[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[i] = float(std::sin(kTwoPi * i / kSize));
    }
};
const SineTable kSine;

inline float FastSin(double x) {
    x -= std::floor(x);
    double p = x * SineTable::kSize;
    int i = int(p);
    float f = float(p - i);
    return kSine.v[i] + (kSine.v[i + 1] - kSine.v[i]) * f;
}

// Band-limited step correction for square and saw.
inline float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}

inline float Osc(Wave w, double phase, double dt, float pulse, NoiseGen& n) {
    switch (w) {
    case WAVE_SINE: return FastSin(phase);
    case WAVE_TRIANGLE: return float(4.0 * std::fabs(phase - 0.5) - 1.0);
    // The wave rises at phase 0 and falls at `pulse`, hence one correction added and one
    // subtracted. With a pulse of 0.3 the mean is -0.4, so the levels become 1.4 and -0.6 before
    // scaling.
    case WAVE_SQUARE: {
        float v = phase < pulse ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        double p2 = phase - pulse;
        if (p2 < 0) p2 += 1.0;
        v -= PolyBlep(p2, dt);
        // A narrow pulse sits mostly low: take its mean out, or every piece with one carries
        // a DC offset that steps the speaker when the music starts and stops.
        return (v - (2 * pulse - 1)) * 0.7f;
    }
    case WAVE_SAW: return float(2.0 * phase - 1.0) - PolyBlep(phase, dt);
    case WAVE_NOISE: return n.next();
    }
    return 0.0f;
}

} // namespace

float NoteFrequency(float midi_note) {
    return 440.0f * std::pow(2.0f, (midi_note - 69.0f) / 12.0f);
}

void RenderNote(const NoteOut& o, size_t start, float midi_note, float hold, float velocity,
                float pan, const Instrument& ins, uint32_t seed) {
    Stereo& out = *o.out;
    const size_t total = size_t((hold + ins.release) * kRate) + 1;
    const size_t hold_frames = size_t(hold * kRate);
    const size_t attack_frames = std::max<size_t>(1, size_t(ins.attack * kRate));
    const double base = NoteFrequency(midi_note);
    const double det_ratio = ins.detune != 0 ? std::pow(2.0, ins.detune / 12.0) : 0;
    double ph1 = 0, ph2 = 0.25, phm = 0;
    float lp = 0, lp2 = 0, lp3 = 0, lp4 = 0;
    NoiseGen noise;
    // Equal seeds must give equal noise, as Crack relies on this to cancel its lows; the
    // multiplier spreads neighbouring seeds apart.
    noise.state ^= seed * 2654435761u;
    // Equal-power panning: the squares of the two gains add up to 1. Pan must stay within -1..1,
    // or a root goes negative.
    const float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
    const float wl = std::sqrt(0.5f * (1 - ins.width)), wr = std::sqrt(0.5f * (1 + ins.width));
    // Envelope and modulation decays, kept as running products (no exp per sample).
    const float kd = std::exp(-1.0f / (std::max(ins.decay, 1e-4f) * kRate));
    // A quarter of the release time as time constant leaves e^-4, about 2 percent, when the note
    // is cut off.
    const float kr = std::exp(-1.0f / (std::max(ins.release * 0.25f, 1e-4f) * kRate));
    const float kp = ins.pitch_drop != 0 ? std::exp(-1.0f / (ins.pitch_drop_time * kRate)) : 0;
    float decay_part = 1 - ins.sustain, mod = 1, drop = ins.pitch_drop, env = 0, rel = 1;
    // The modulation depth is kept within what the note's pitch allows, so that the upper
    // sidebands stay below kFmCeiling: a high bell keeps its shimmer but neither hisses nor
    // folds back over the top of the band as inharmonic whistles.
    float fm_index = ins.fm_index;
    if (ins.fm_ratio > 0) {
        // The highest strong sideband lies near base + (index + 1) * modulator frequency. Note 100
        // is about 2637 Hz, so at ratio 3.41 the index may reach only about 0.37.
        const double headroom = (kFmCeiling - base) / (base * ins.fm_ratio) - 1.0;
        fm_index = float(std::clamp(headroom, 0.0, double(ins.fm_index)));
    }
    const double vib_w = kTwoPi * ins.vibrato_rate / kRate;
    const size_t vib_start = size_t(ins.vibrato_delay * kRate);
    const float g0 = ins.gain * velocity;
    const float hw = float(kTwoPi) * ins.highpass / kRate, hk = hw / (1 + hw);
    float hpl = 0, hpr = 0;
    for (size_t i = 0; i < total; ++i) {
        size_t at = start + i;
        if (at >= out.size()) {
            if (!o.wrap) break;
            // Tails fold into the loop region: with size 1000 and wrap_from 200, frame 1050 lands
            // on 250. wrap_from must be below the size, or the modulus is zero.
            at = o.wrap_from + (at - out.size()) % (out.size() - o.wrap_from);
        }
        if (i < hold_frames) {
            if (i < attack_frames)
                env = float(i) / attack_frames;
            else
                env = ins.sustain + decay_part, decay_part *= kd;
        } else {
            // `env` stays at its last held value and is scaled by `rel`, so a release during the
            // attack does not jump.
            rel *= kr;
        }
        float e = i < hold_frames ? env : env * rel;
        mod *= kd;
        double f = base;
        if (kp != 0) f *= std::exp2(drop / 12.0), drop *= kp;
        if (ins.vibrato != 0 && i > vib_start) {
            float depth = ins.vibrato * std::min(1.0f, float(i - vib_start) / (kRate / 4));
            // The constant is ln 2 / 12, which makes depth read as semitones for small swings.
            f *= 1.0 + 0.0577623 * depth * FastSin(vib_w * double(i) / kTwoPi);
        }
        double dt = f / kRate;
        double phase1 = ph1;
        if (ins.fm_ratio > 0) {
            // The offset goes into a copy of the phase, so modulation never shifts the pitch that
            // ph1 keeps.
            phase1 += fm_index * mod * FastSin(phm) / kTwoPi;
            phm += dt * ins.fm_ratio;
            phm -= std::floor(phm);
            phase1 -= std::floor(phase1);
        }
        float a = Osc(ins.wave, phase1, dt, ins.pulse, noise);
        float b = 0;
        if (det_ratio > 0) {
            double dt2 = dt * det_ratio;
            b = Osc(ins.wave, ph2, dt2, ins.pulse, noise);
            ph2 += dt2;
            ph2 -= std::floor(ph2);
        }
        ph1 += dt;
        ph1 -= std::floor(ph1);
        if (ins.noise_mix > 0) a = a * (1 - ins.noise_mix) + noise.next() * ins.noise_mix;
        float l = a, r = a;
        // The two voices get mirrored weights, so width spreads them to opposite sides.
        if (det_ratio > 0) {
            l = a * wl + b * wr;
            r = a * wr + b * wl;
        }
        if (ins.cutoff > 0) {
            float w = float(kTwoPi) * std::min(ins.cutoff + ins.cutoff_env * mod, 18000.0f) / kRate;
            // This form keeps k below 1 at every cutoff, so the filter cannot overshoot.
            float k = w / (1 + w);
            lp += k * (l - lp);
            lp2 += k * (r - lp2);
            l = lp, r = lp2;
            if (ins.steep) {
                lp3 += k * (l - lp3);
                lp4 += k * (r - lp4);
                l = lp3, r = lp4;
            }
        }
        if (ins.highpass > 0) {
            // Follows the low part of the signal, which is then subtracted to leave the highs.
            hpl += hk * (l - hpl);
            hpr += hk * (r - hpr);
            l -= hpl, r -= hpr;
        }
        float g = e * g0;
        out.l[at] += l * g * gl;
        out.r[at] += r * g * gr;
    }
}
