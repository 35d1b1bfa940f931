/*
 * Turns one chord per bar and an arrangement into a list of timed note events for one section.
 * Arrange goes through the bars adding bass, chords, arpeggio and drums, then has Melody add its
 * line over the whole section, and last swings and trims the complete list. Times are in beats
 * from the start of the section, and pitched parts use MIDI note numbers. Only the melody draws on
 * the random numbers, which depend on the seed alone, so equal input gives equal events. The list
 * is not sorted by time.
 */
#include "music.h"

#include <algorithm>
#include <cmath>

namespace {

// Stored in each event as its instrument; the swing step at the end of Arrange uses it to tell
// drums from pitched parts.
enum Part { LEAD, BASS, CHORDS, ARP, KICK, SNARE, HAT };

// Semitones above the chord's root. Every list has at least three entries, and the walking bass
// relies on the second one being there.
std::vector<int> Tones(const Chord& c) {
    switch (c.kind) {
    case MAJ: return {0, 4, 7};
    case MIN: return {0, 3, 7};
    case DOM7: return {0, 4, 7, 10};
    case MIN7: return {0, 3, 7, 10};
    case MAJ7: return {0, 4, 7, 11};
    case DIM: return {0, 3, 6};
    case SUS4: return {0, 5, 7};
    }
    return {0, 4, 7};
}

const std::vector<int>& ScaleSteps(Scale s) {
    static const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
    static const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
    static const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
    static const std::vector<int> kHarmonic = {0, 2, 3, 5, 7, 8, 11};
    switch (s) {
    case SCALE_MAJOR: return kMajor;
    case SCALE_MINOR: return kMinor;
    case SCALE_DORIAN: return kDorian;
    case SCALE_HARMONIC: return kHarmonic;
    }
    return kMajor;
}

// The MIDI note of scale degree d (any integer) above the key's tonic in an octave.
int Degree(const Song& s, int d, int octave) {
    const auto& st = ScaleSteps(s.scale);
    int n = int(st.size());
    // Division rounded down, so that negative degrees land in the octave below. Degree -1 gives o
    // = -1 and i = 6; in C major at octave 4 that is 60 + 11 - 12 = 59, the B under middle C.
    int o = (d >= 0 ? d / n : -((-d + n - 1) / n));
    int i = d - o * n;
    return (octave + 1) * 12 + (s.key % 12) + st[i] + 12 * o;
}

// Nearest scale degree whose note is a tone of the chord.
int SnapToChord(const Song& s, int d, int octave, const Chord& c) {
    auto tones = Tones(c);
    // Tries d itself, then one degree down, one up, two down and so on, so a tie goes to the lower
    // note. The test modulo 12 ignores octaves and also holds for negative differences.
    for (int k = 0; k < 7; ++k)
        for (int sign : {0, -1, 1}) {
            int cand = d + sign * k;
            int note = Degree(s, cand, octave);
            for (int t : tones)
                if ((note - (c.root + t)) % 12 == 0) return cand;
        }
    return d;
}

// An xorshift generator: a state of zero would give zeros for ever, and the offset in Arrange
// turns seed 0 into 12345. range includes both ends.
struct Rng {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        return state;
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};

// Two-bar melody rhythms, in eighths (a note's length; negative is a rest).
const std::vector<std::vector<int>>& Rhythms(int set, int beats_per_bar) {
    // Each row adds up to 16 eighths, two bars of four beats; the rows for three beats add up to
    // 12. A new row must keep that sum, counting rests by their length, or the phrase leaves a gap
    // or runs into the next.
    static const std::vector<std::vector<int>> k4[3] = {
        {{2, 1, 1, 2, 2, 4, 2, 2}, {1, 1, 2, 1, 1, 2, 3, 1, 4}, {3, 1, 2, 2, 2, 2, 4}},
        {{1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 4},
         {2, 2, 1, 1, 2, 1, 1, 1, 1, 4},
         {1, 1, 2, 1, 1, 2, 1, 1, 2, 4}},
        {{4, 2, 2, 6, 2}, {3, 1, 4, 4, 4}, {2, 2, 4, 6, -2}},
    };
    static const std::vector<std::vector<int>> k3[2] = {
        {{2, 1, 1, 2, 4, 2}, {2, 2, 2, 3, 1, 2}, {1, 1, 2, 2, 6}},
        {{1, 1, 1, 1, 2, 1, 1, 1, 1, 2}, {2, 1, 1, 2, 2, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 6}},
    };
    if (beats_per_bar == 3) return k3[set % 2];
    return k4[set % 3];
}

// Builds the tune from two motifs, each a rhythm plus a random walk in scale steps. Replaying them
// from a base fitted to the current chord keeps the tune recognisable while the harmony moves.
void Melody(const Song& s, const std::vector<Chord>& chords, const Arrangement& a, Rng& rng,
            bool cadence, std::vector<Event>& out) {
    const int bpb = s.beats_per_bar;
    const auto& rhythms = Rhythms(a.rhythm_set, bpb);
    // Two motifs of two bars: A, A again over the next chords, B, then A with a cadence.
    struct Motif {
        std::vector<int> rhythm, steps;
    } motifs[2];
    for (auto& m : motifs) {
        m.rhythm = rhythms[rng.next() % rhythms.size()];
        int d = 0;
        for (size_t i = 0; i < m.rhythm.size(); ++i) {
            m.steps.push_back(d);
            int step = rng.range(-2, 2);
            // No step of zero, so neighbouring notes differ unless the clamp to -3..5 holds the
            // walk at its edge.
            if (step == 0) step = (rng.next() & 1) ? 1 : -1;
            d = std::clamp(d + step, -3, 5);
        }
    }
    const int bars = int(chords.size());
    // Eight phrases of two bars: A A B A, then B B A A with a lift, and round again.
    static constexpr int kMotif[8] = {0, 0, 1, 0, 1, 1, 0, 0};
    // Scale degrees added to every note of the phrase; the seventh phrase, for example, lies two
    // degrees higher.
    static constexpr int kLift[8] = {0, 1, 0, 0, 0, -1, 2, 0};
    for (int b = 0; b < bars; b += 2) {
        int phrase = (b / 2) % 8;
        const Motif& m = motifs[kMotif[phrase]];
        double beat = b * bpb;
        const Chord& c = chords[size_t(b)];
        // Start the motif from the chord's root, the one nearest the middle of the range.
        int base = 2;
        // Looks outward from degree 2 as far as -2 and 6, which covers all seven scale notes. base
        // therefore stays 2 only when the chord's root is not in the scale.
        for (int k = 0; k <= 4; ++k) {
            if ((Degree(s, 2 - k, a.melody_octave) - c.root) % 12 == 0) {
                base = 2 - k;
                break;
            }
            if ((Degree(s, 2 + k, a.melody_octave) - c.root) % 12 == 0) {
                base = 2 + k;
                break;
            }
        }
        bool last = cadence && b + 2 >= bars;
        for (size_t i = 0; i < m.rhythm.size(); ++i) {
            int len = m.rhythm[i];
            double at = beat;
            beat += std::abs(len) * 0.5;
            // The beat has already moved on, so a rest still takes up its time.
            if (len < 0) continue;
            // The second half of a phrase falls under the next bar's chord. The min keeps the
            // index valid for a note past the last bar, which the break below then drops.
            int bar = std::min(bars - 1, int(at / bpb));
            int d = base + m.steps[i] + kLift[phrase];
            bool strong = std::fmod(at, 1.0) < 1e-6;
            // Only notes on a beat are moved to a chord tone; those between beats stay as passing
            // notes of the scale.
            if (strong) d = SnapToChord(s, d, a.melody_octave, chords[size_t(bar)]);
            float lenb = len * 0.5f;
            if (last && i + 1 == m.rhythm.size()) {
                d = 0; // home on the tonic, held a little longer
                lenb += 1.0f;
            }
            if (at >= bars * bpb) break;
            // Sounding for 0.9 of its length leaves a small gap before the next note.
            out.push_back({at, float(Degree(s, d, a.melody_octave)), lenb * 0.9f,
                           0.8f + 0.2f * strong, 0.1f, LEAD});
        }
    }
}

} // namespace

std::vector<Event> Arrange(const Song& s, const std::vector<Chord>& chords, const Arrangement& a,
                           int beats, uint32_t seed, bool cadence) {
    std::vector<Event> ev;
    Rng rng{seed * 2654435761u + 12345};
    const int bpb = s.beats_per_bar;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        // Wraps to the first chord, so the walking bass in the last bar leads back to the start of
        // a looped section.
        const Chord& next = chords[(bar + 1) % chords.size()];
        double b0 = double(bar) * bpb;
        auto tones = Tones(c);
        // Keeps the bass low: roots from 0 up land in 32 to 43. C gives 36, while A gives 45 and
        // drops to 33.
        int root = 36 + (c.root % 12);
        if (root > 43) root -= 12;
        // Bass.
        switch (a.bass_style) {
        case 0:
            ev.push_back({b0, float(root), bpb == 3 ? 1.5f : 1.8f, 0.9f, 0, BASS});
            ev.push_back({b0 + (bpb == 3 ? 2 : 2), float(root + 7), 1.8f, 0.8f, 0, BASS});
            break;
        case 1: {
            int nroot = 36 + (next.root % 12);
            if (nroot > 43) nroot -= 12;
            // Root, third, fifth, then a semitone beside the next root, approached from the side
            // the line comes from. From C major to F that is 36, 40, 43, 40. A bar of three beats
            // plays only the first three.
            int walk[4] = {root, root + tones[1], root + 7, nroot + ((nroot > root) ? -1 : 1)};
            for (int k = 0; k < bpb; ++k)
                ev.push_back({b0 + k, float(walk[k % 4]), 0.9f, k == 0 ? 0.95f : 0.8f, 0, BASS});
            break;
        }
        case 2:
            // Eighth notes on the root, with every fourth one an octave higher.
            for (int k = 0; k < bpb * 2; ++k)
                ev.push_back({b0 + k * 0.5, float(root + ((k % 4) == 3 ? 12 : 0)), 0.4f,
                              (k % 2) ? 0.7f : 0.9f, 0, BASS});
            break;
        case 3: ev.push_back({b0, float(root), 0.9f, 0.9f, 0, BASS}); break;
        default: break;
        }
        // Chords, from the fourth octave.
        int croot = 55 + ((c.root - 55) % 12 + 12) % 12;
        // croot lies between 55 and 66. The second modulo is for roots below 55: 48 gives -7, then
        // 5, and so 60.
        switch (a.chord_style) {
        case 0:
            for (size_t t = 0; t < tones.size(); ++t)
                ev.push_back({b0, float(croot + tones[t]), float(bpb) - 0.05f, 0.6f,
                              (t % 2) ? 0.35f : -0.35f, CHORDS});
            break;
        case 1:
            // Short chords halfway between the beats, which the swing step below delays like other
            // off eighths.
            for (int k = 0; k < bpb; ++k)
                for (size_t t = 0; t < tones.size(); ++t)
                    ev.push_back({b0 + k + 0.5, float(croot + tones[t]), 0.3f, 0.55f,
                                  (t % 2) ? 0.3f : -0.3f, CHORDS});
            break;
        case 2:
            // Starts at the second beat, leaving the first to the bass.
            for (int k = 1; k < bpb; ++k)
                for (size_t t = 0; t < tones.size(); ++t)
                    ev.push_back({b0 + k, float(croot + tones[t]), 0.5f, 0.55f,
                                  (t % 2) ? 0.3f : -0.3f, CHORDS});
            break;
        default: break;
        }
        // Arpeggios.
        if (a.arp_style) {
            double step = a.arp_style == 2 ? 0.25 : a.arp_style == 3 ? 1.0 / 3 : 0.5;
            // Rounded because a third is not exact in binary, and truncation could lose the last
            // note of the bar.
            int n = int(std::lround(bpb / step));
            std::vector<int> seq;
            for (int o = 0; o < 2; ++o)
                for (int t : tones) seq.push_back(croot + t + 12 * o);
            // Comes back down without repeating the top and bottom notes: a triad gives 6 notes up
            // and 4 down, so 10 in a cycle.
            if (a.arp_style == 2)
                for (int k = int(seq.size()) - 2; k > 0; --k) seq.push_back(seq[size_t(k)]);
            for (int k = 0; k < n; ++k)
                ev.push_back({b0 + k * step, float(seq[size_t(k) % seq.size()]), float(step * 0.9),
                              k % 2 ? 0.55f : 0.7f, (k % 2) ? 0.45f : -0.45f, ARP});
        }
        // Drums: 16 steps a bar of four beats, 12 a bar of three.
        int steps = bpb * 4;
        for (int k = 0; k < steps; ++k) {
            double at = b0 + k * 0.25;
            // k % 4 == 2 is the off eighth of a beat. The shift must equal the one for pitched
            // parts below, or drums and notes drift apart.
            if (a.swing > 0 && (k % 4) == 2) at += a.swing * 0.25;
            auto hit = [&](const char* pat, int part, float pitch) {
                if (!pat) return;
                // A pattern needs a character for every step played: 16 in a bar of four beats, 12
                // in a bar of three. 'x' is a full hit, 'o' a soft one, and anything else is
                // silent.
                char ch = pat[k % 16];
                if (ch == 'x' || ch == 'o')
                    ev.push_back({at, pitch, 0.05f, ch == 'x' ? 1.0f : 0.55f,
                                  part == HAT ? 0.25f : 0, part});
            };
            hit(a.kick, KICK, 36);
            hit(a.snare, SNARE, 50);
            // A fill on the last bar of every eight leads into the next phrase.
            bool fill_bar = bar % 8 == 7 || bar + 1 == chords.size();
            // Steps 11 to 14 in a bar of four beats. Steps where the pattern already has a full
            // hit are left out so that it is not doubled.
            if (a.snare && fill_bar && k >= steps - 5 && k < steps - 1 && a.snare[k % 16] != 'x')
                ev.push_back(
                    {at, 50, 0.05f, k % 2 ? 0.6f : 0.85f, 0.15f * (k % 2 ? 1 : -1), SNARE});
            hit(a.hat, HAT, 80);
        }
    }
    // Added before the swing step, so that the tune swings with its accompaniment.
    if (a.melody) Melody(s, chords, a, rng, cadence, ev);
    // Swing the off eighths of everything pitched, too.
    if (a.swing > 0)
        for (Event& e : ev)
            if (e.instrument != KICK && e.instrument != SNARE && e.instrument != HAT) {
                double f = std::fmod(e.beat, 1.0);
                // Drums were delayed when they were placed, so they are left out here. With a
                // swing of 0.5, beat 2.5 moves to 2.625.
                if (std::fabs(f - 0.5) < 1e-6) e.beat += a.swing * 0.25;
            }
    // Nothing may start past the section.
    ev.erase(std::remove_if(ev.begin(), ev.end(),
                            [&](const Event& e) { return e.beat >= beats - 1e-9; }),
             ev.end());
    // The trimming looks only at starts, so a note that begins in time may still ring past the end
    // of the section.
    return ev;
}
