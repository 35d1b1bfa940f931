// The eight pieces of music. Each looping piece is an intro exactly as long as its loop
// point and a body rendered as a circle (notes ringing past its end continue at its start),
// so the end of the file runs on into the loop point without a seam.
#include "audio_files.h"
#include "music.h"
#include "sounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Kept to one letter so that the chord tables below stay readable. Each entry in a body table
// stands for one bar.
constexpr Chord C(int root, ChordKind k) {
    return Chord{root, k};
}

// Note names for roots (octave doesn't matter for chords).
enum : int {
    // Sharps and flats of the same pitch share a value, such as Cs and Db at 61, so either
    // spelling gives the same chord. The enum is unscoped so that its names pass as plain ints.
    Cn = 60,
    Cs = 61,
    Db = 61,
    Dn = 62,
    Ds = 63,
    Eb = 63,
    En = 64,
    Fn = 65,
    Fs = 66,
    Gn = 67,
    Gs = 68,
    Ab = 68,
    An = 69,
    As = 70,
    Bb = 70,
    Bn = 71
};

// The melody voice. A narrower pulse sounds thinner and a higher cutoff brighter, and the songs
// set both. Vibrato has a delay, so short notes stay straight and long ones begin to sway.
Instrument Lead(float pulse, float cutoff, float gain = 0.2f) {
    Instrument i;
    i.wave = WAVE_SQUARE, i.pulse = pulse, i.attack = 0.01f, i.decay = 0.25f, i.sustain = 0.55f,
    i.release = 0.12f, i.cutoff = cutoff, i.cutoff_env = 2000, i.vibrato = 0.18f,
    i.vibrato_delay = 0.25f, i.gain = gain;
    return i;
}

// A struck sound made by frequency modulation. Sustain is zero, so a note dies away even while it
// is held, and the release equals the decay so that letting go early doesn't choke it. A larger
// index gives a harsher strike.
Instrument Bell(float decay, float gain, float index = 1.2f, float ratio = 3.5f) {
    Instrument i;
    i.wave = WAVE_SINE, i.attack = 0.003f, i.decay = decay, i.sustain = 0.0f, i.release = decay,
    i.fm_ratio = ratio, i.fm_index = index, i.gain = gain;
    return i;
}

// Starts from a Bell with a ratio of 1 and then overrides two fields. Some sustain keeps held
// chords audible, and the shorter release stops one chord from blurring into the next.
Instrument EPiano(float gain) {
    Instrument i = Bell(0.5f, gain, 1.0f, 1.0f);
    i.sustain = 0.25f, i.release = 0.2f;
    return i;
}

// The cutoff also serves as the depth of the filter envelope, so a brighter bass gets a wider
// sweep too. The triangle basses below pass 0, which sets both to zero.
Instrument Bass(Wave w, float cutoff, float gain) {
    Instrument i;
    i.wave = w, i.attack = 0.004f, i.decay = 0.25f, i.sustain = 0.6f, i.release = 0.06f,
    i.cutoff = cutoff, i.cutoff_env = cutoff, i.gain = gain;
    return i;
}

// The slow attack and long release let neighbouring chords melt together, and the detuning and
// stereo width make the sound broad.
Instrument Pad(float cutoff, float gain) {
    Instrument i;
    i.wave = WAVE_SAW, i.attack = 0.25f, i.decay = 1.0f, i.sustain = 0.8f, i.release = 0.6f,
    i.detune = 0.1f, i.width = 0.8f, i.cutoff = cutoff, i.gain = gain;
    return i;
}

// A sine whose pitch falls quickly at the start, which gives the thump. It takes no parameters, so
// the songs share one kick.
Instrument Kick() {
    Instrument i;
    i.wave = WAVE_SINE, i.attack = 0.001f, i.decay = 0.12f, i.sustain = 0, i.release = 0.1f,
    i.pitch_drop = 24, i.pitch_drop_time = 0.025f, i.gain = 0.75f;
    return i;
}

// Mostly noise, with a little triangle under it for body. Sustain is zero, so the length of the
// written note hardly matters.
Instrument Snare(float gain) {
    Instrument i;
    i.wave = WAVE_TRIANGLE, i.noise_mix = 0.75f, i.attack = 0.001f, i.decay = 0.07f, i.sustain = 0,
    i.release = 0.08f, i.cutoff = 7000, i.gain = gain;
    return i;
}

// Noise with the lows cut away and a very short decay, leaving a tick.
Instrument Hat(float gain) {
    Instrument i;
    i.wave = WAVE_NOISE, i.attack = 0.001f, i.decay = 0.018f, i.sustain = 0, i.release = 0.03f,
    i.highpass = 5000;
    i.gain = gain;
    return i;
}

// Builds the songs in the order they are written out. A Song is filled by position, so the values
// must follow its field order; the empty braces are chords, arrangements and instruments set
// afterwards. The tempo is derived from the loop point, so that the intro's beats last exactly
// that long: 8 beats in 5231 ms is 8 * 60000 / 5231, about 91.8 a minute. Changing one of these
// numbers without the others pulls the loop point off the beat.
std::vector<Song> Songs() {
    std::vector<Song> s;
    {
        // A black cat on the lead roof: a swung, sly minor tune over a walking bass.
        Song g{"d18_kuroneko.ogg",
               "Kuroneko",
               8 * 60000.0 / 5231,
               4,
               8,
               {},
               {},
               Dn,
               SCALE_DORIAN,
               {},
               {},
               {},
               18,
               5231};
        // Two bars of four beats, matching the 8 intro beats given above.
        g.intro = {C(Dn, MIN7), C(Gn, DOM7)};
        g.body = {C(Dn, MIN7), C(Gn, DOM7), C(Cn, MAJ7), C(Fn, MAJ7), C(Bn, DIM),  C(En, DOM7),
                  C(An, MIN7), C(An, DOM7), C(Dn, MIN7), C(Gn, DOM7), C(Cn, MAJ7), C(Fn, MAJ7),
                  C(En, MIN7), C(An, DOM7), C(Dn, MIN7), C(An, DOM7)};
        // Drum patterns have one character for each sixteenth note: 16 to a bar of four beats and
        // 12 to a bar of three.
        Arrangement a;
        a.bass_style = 1, a.chord_style = 1, a.kick = "x.......x.......",
        a.snare = "....o.......o...", a.hat = "x...x.o.x...x.o.", a.swing = 0.33f,
        a.melody_octave = 4, a.rhythm_set = 0;
        g.body_arr = a;
        // The body has already taken its copy, so switching parts off from here on affects the
        // intro alone. The songs below rely on the same order.
        a.melody = false, a.snare = nullptr;
        g.intro_arr = a;
        // The position in this list is the part number that events carry: melody, bass, chords,
        // arpeggio, kick, snare, hat. Reordering it would hand notes to the wrong voice and send
        // the wrong parts through the echo.
        g.instruments = {Lead(0.3f, 1800, 0.17f),
                         Bass(WAVE_TRIANGLE, 0, 0.5f),
                         EPiano(0.1f),
                         Bell(0.1f, 0.06f),
                         Kick(),
                         Snare(0.16f),
                         Hat(0.09f)};
        s.push_back(g);
    }
    {
        // The glass works: sixteenth-note machinery in E minor.
        Song g{"factory.ogg",
               "Factory",
               2 * 60000.0 / 905,
               4,
               2,
               {},
               {},
               En,
               SCALE_MINOR,
               {},
               {},
               {},
               2,
               905};
        // The intro is two beats long, so this one chord covers just half a bar.
        g.intro = {C(Bn, DOM7)};
        // Twenty bars, ending on the dominant seventh of E minor, which pulls the ear back to the
        // first chord when the piece loops.
        g.body = {C(En, MIN), C(En, MIN), C(Cn, MAJ),  C(Dn, MAJ),  C(En, MIN),
                  C(En, MIN), C(An, MIN), C(Bn, DOM7), C(Cn, MAJ),  C(Dn, MAJ),
                  C(En, MIN), C(En, MIN), C(An, MIN),  C(Bn, DOM7), C(En, MIN),
                  C(En, MIN), C(Cn, MAJ), C(Dn, MAJ),  C(Bn, DOM7), C(Bn, DOM7)};
        Arrangement a;
        a.bass_style = 2, a.chord_style = 3, a.arp_style = 2, a.kick = "x...x...x...x...",
        a.snare = "....x.......x..o", a.hat = "xoxoxoxoxoxoxoxo", a.melody_octave = 4,
        a.rhythm_set = 1;
        g.body_arr = a;
        // A snare pickup replaces the kick and hat. Its hits lie in the first eight steps, since
        // two beats are all the intro has.
        a.melody = false, a.arp_style = 0, a.kick = nullptr, a.hat = nullptr,
        a.snare = "x.x.xxxx........";
        g.intro_arr = a;
        g.instruments = {Lead(0.25f, 2600, 0.15f),
                         Bass(WAVE_SAW, 700, 0.28f),
                         Pad(1000, 0.05f),
                         Bell(0.08f, 0.07f, 2.0f, 2.0f),
                         Kick(),
                         Snare(0.18f),
                         Hat(0.07f)};
        s.push_back(g);
    }
    {
        // A bright waltz in G with bells.
        Song g{"haro.ogg", "Haro", 3 * 60000.0 / 1305, 3, 3, {}, {}, Gn, SCALE_MAJOR, {}, {}, {},
               33,         1305};
        // One bar of the dominant leads into G, and the body's last chord is the same one, so the
        // loop is entered the same way each time.
        g.intro = {C(Dn, DOM7)};
        g.body = {C(Gn, MAJ), C(En, MIN),  C(Cn, MAJ),  C(Dn, MAJ), C(Gn, MAJ), C(En, MIN),
                  C(An, MIN), C(Dn, DOM7), C(Cn, MAJ),  C(Dn, MAJ), C(Bn, MIN), C(En, MIN),
                  C(Cn, MAJ), C(An, MIN),  C(Dn, DOM7), C(Gn, MAJ), C(Gn, MAJ), C(Bn, MIN),
                  C(Cn, MAJ), C(Gn, MAJ),  C(An, MIN),  C(Dn, MAJ), C(Gn, MAJ), C(Gn, MAJ),
                  C(Cn, MAJ), C(Dn, MAJ),  C(Bn, MIN),  C(En, MIN), C(An, MIN), C(Dn, DOM7),
                  C(Gn, MAJ), C(Dn, DOM7)};
        // Three beats to the bar, hence patterns of twelve steps.
        Arrangement a;
        a.bass_style = 3, a.chord_style = 2, a.arp_style = 1, a.kick = "x...........",
        a.snare = nullptr, a.hat = "....o...o...", a.melody_octave = 4, a.rhythm_set = 0;
        g.body_arr = a;
        a.melody = false, a.arp_style = 0;
        g.intro_arr = a;
        g.instruments = {Bell(0.6f, 0.2f, 1.0f, 2.0f),
                         Bass(WAVE_TRIANGLE, 0, 0.45f),
                         EPiano(0.08f),
                         Bell(0.25f, 0.06f, 0.8f, 3.0f),
                         Kick(),
                         Snare(0.1f),
                         Hat(0.06f)};
        s.push_back(g);
    }
    {
        // A quick scherzo in A minor, one beat of pickup.
        Song g{"scherzo.ogg",
               "Scherzo",
               1 * 60000.0 / 305,
               3,
               1,
               {},
               {},
               An,
               SCALE_HARMONIC,
               {},
               {},
               {},
               44,
               305};
        // A single beat of the dominant, lasting 305 ms. It is the shortest intro here.
        g.intro = {C(En, DOM7)};
        std::vector<Chord> phrase = {C(An, MIN), C(En, DOM7), C(An, MIN),  C(En, DOM7),
                                     C(An, MIN), C(Dn, MIN),  C(En, DOM7), C(An, MIN),
                                     C(Fn, MAJ), C(Cn, MAJ),  C(Dn, MIN),  C(En, DOM7),
                                     C(An, MIN), C(Dn, MIN),  C(En, DOM7), C(An, MIN)};
        // Three rounds of the sixteen-bar phrase make 48 bars, or 144 beats of 305 ms: about 43.9
        // seconds.
        for (int k = 0; k < 3; ++k) g.body.insert(g.body.end(), phrase.begin(), phrase.end());
        Arrangement a;
        a.bass_style = 3, a.chord_style = 2, a.arp_style = 0, a.kick = "x...........",
        a.snare = "........o...", a.hat = "....x...x...", a.melody_octave = 4, a.rhythm_set = 1;
        g.body_arr = a;
        a.melody = false, a.hat = nullptr, a.snare = nullptr;
        g.intro_arr = a;
        g.instruments = {Lead(0.5f, 3000, 0.15f),
                         Bass(WAVE_TRIANGLE, 0, 0.45f),
                         Bell(0.2f, 0.08f, 0.6f, 1.0f),
                         Bell(0.1f, 0.05f),
                         Kick(),
                         Snare(0.12f),
                         Hat(0.06f)};
        s.push_back(g);
    }
    {
        // Sleight of hand: tiptoeing staccato in C harmonic minor.
        Song g{"trick.ogg", "Trick", 2 * 60000.0 / 1210, 4,  2,  {},
               {},          Cn,      SCALE_HARMONIC,     {}, {}, {},
               55,          1210};
        // Two beats of G seventh before C minor, so the chord again fills half a bar.
        g.intro = {C(Gn, DOM7)};
        g.body = {C(Cn, MIN), C(Cn, MIN),  C(Ab, MAJ),  C(Gn, DOM7), C(Cn, MIN),
                  C(Fn, MIN), C(Gn, DOM7), C(Gn, DOM7), C(Ab, MAJ),  C(Bb, MAJ),
                  C(Eb, MAJ), C(Ab, MAJ),  C(Fn, MIN),  C(Gn, DOM7), C(Cn, MIN),
                  C(Cn, MIN), C(Ab, MAJ),  C(Fn, MIN),  C(Gn, DOM7), C(Gn, DOM7)};
        Arrangement a;
        a.bass_style = 0, a.chord_style = 1, a.arp_style = 3, a.kick = "x.....x...x.....",
        a.snare = "....x.......x...", a.hat = "..x...x...x...x.", a.melody_octave = 4,
        a.rhythm_set = 0;
        g.body_arr = a;
        // The intro keeps the bass, chords, snare and hat, so the kick and arpeggio arrive with
        // the body.
        a.melody = false, a.arp_style = 0, a.kick = nullptr;
        g.intro_arr = a;
        g.instruments = {Lead(0.125f, 2200, 0.15f),
                         Bass(WAVE_SQUARE, 600, 0.3f),
                         Bell(0.15f, 0.07f, 0.5f, 1.0f),
                         Bell(0.12f, 0.06f, 1.5f, 3.5f),
                         Kick(),
                         Snare(0.14f),
                         Hat(0.07f)};
        s.push_back(g);
    }
    {
        // A world's last stage: a helter-skelter chase in D major.
        Song g{"b05_Dotabata.ogg",
               "Dotabata",
               16 * 60000.0 / 4610,
               4,
               16,
               {},
               {},
               Dn,
               SCALE_MAJOR,
               {},
               {},
               {},
               66,
               4610};
        g.intro = {C(Dn, MAJ), C(An, MAJ), C(Gn, MAJ), C(An, DOM7)};
        std::vector<Chord> phrase = {C(Dn, MAJ), C(An, MAJ),  C(Bn, MIN), C(Fs, MIN),
                                     C(Gn, MAJ), C(Dn, MAJ),  C(En, MIN), C(An, DOM7),
                                     C(Dn, MAJ), C(An, MAJ),  C(Bn, MIN), C(Fs, MIN),
                                     C(Gn, MAJ), C(An, DOM7), C(Dn, MAJ), C(Dn, MAJ)};
        // Two rounds of sixteen bars, about 37 seconds at this tempo.
        for (int k = 0; k < 2; ++k) g.body.insert(g.body.end(), phrase.begin(), phrase.end());
        Arrangement a;
        a.bass_style = 2, a.chord_style = 1, a.arp_style = 0, a.kick = "x...x...x...x...",
        a.snare = "....x.......x...", a.hat = "x.x.x.x.x.x.x.x.", a.melody_octave = 5,
        a.rhythm_set = 1;
        g.body_arr = a;
        // The melody stays on here, unlike in the other intros, and just its choice of rhythms
        // changes.
        g.intro_arr = a;
        g.intro_arr.rhythm_set = 2;
        g.instruments = {Lead(0.125f, 3200, 0.15f),
                         Bass(WAVE_TRIANGLE, 0, 0.45f),
                         Bell(0.12f, 0.07f, 0.8f, 1.0f),
                         Bell(0.1f, 0.05f),
                         Kick(),
                         Snare(0.16f),
                         Hat(0.07f)};
        s.push_back(g);
    }
    {
        // The last world: a heartbeat that grows into a storm, B minor.
        Song g{"d20_HeartBeatCrescendo.ogg",
               "Heartbeat Crescendo",
               8 * 60000.0 / 3310,
               4,
               8,
               {},
               {},
               Bn,
               SCALE_HARMONIC,
               {},
               {},
               {},
               77,
               3310};
        // Eight beats on the tonic and dominant, two whole bars.
        g.intro = {C(Bn, MIN), C(Fs, DOM7)};
        g.body = {C(Bn, MIN), C(Gn, MAJ),  C(En, MIN), C(Fs, DOM7), C(Bn, MIN),  C(Gn, MAJ),
                  C(Cs, DIM), C(Fs, DOM7), C(Gn, MAJ), C(An, MAJ),  C(Fs, MIN),  C(Bn, MIN),
                  C(En, MIN), C(Fs, DOM7), C(Bn, MIN), C(Bn, MIN),  C(Gn, MAJ),  C(An, MAJ),
                  C(Dn, MAJ), C(Fs, DOM7), C(Gn, MAJ), C(En, MIN),  C(Fs, DOM7), C(Fs, DOM7)};
        Arrangement a;
        a.bass_style = 2, a.chord_style = 0, a.arp_style = 2, a.kick = "x..x....x..x....",
        a.snare = "....x.......x.xo", a.hat = "x.x.x.x.x.x.x.x.", a.melody_octave = 4,
        a.rhythm_set = 2;
        g.body_arr = a;
        // The intro is stripped down to kick, bass and chords, with a bass style of its own, so
        // that the body comes in as a swell.
        a.melody = false, a.arp_style = 0, a.bass_style = 4, a.snare = nullptr, a.hat = nullptr;
        g.intro_arr = a;
        g.instruments = {Lead(0.35f, 2400, 0.17f),
                         Bass(WAVE_SAW, 500, 0.3f),
                         Pad(1400, 0.06f),
                         Bell(0.1f, 0.06f, 1.2f, 2.0f),
                         Kick(),
                         Snare(0.18f),
                         Hat(0.07f)};
        s.push_back(g);
    }
    {
        // The ending: bells over a slow hymn in F, once, ending on a held chord.
        Song g{"ten.ogg", "Ten", 76, 4, 0, {}, {}, Fn, SCALE_MAJOR, {}, {}, {}, 88, -1, 4.0};
        // This piece has no intro and a loop point of -1, which marks it as played once. The
        // suspended chord before the end resolves into the final F, which then rings on through
        // the 4 seconds of tail.
        g.body = {C(Fn, MAJ), C(Cn, MAJ),  C(Dn, MIN), C(Bb, MAJ), C(Fn, MAJ),  C(Cn, MAJ),
                  C(Bb, MAJ), C(Cn, MAJ),  C(Dn, MIN), C(An, MIN), C(Bb, MAJ),  C(Fn, MAJ),
                  C(Gn, MIN), C(Cn, DOM7), C(Fn, MAJ), C(Bb, MAJ), C(Cn, SUS4), C(Fn, MAJ)};
        Arrangement a;
        a.bass_style = 0, a.chord_style = 0, a.arp_style = 1, a.kick = nullptr, a.snare = nullptr,
        a.hat = nullptr, a.melody_octave = 4, a.rhythm_set = 2;
        g.body_arr = a;
        // The drum patterns are null, but the drum voices keep their slots so that the list has
        // the same layout as in the other songs.
        g.instruments = {Bell(0.9f, 0.2f, 0.8f, 2.0f),
                         Bass(WAVE_TRIANGLE, 0, 0.4f),
                         Pad(1600, 0.07f),
                         Bell(0.4f, 0.06f, 0.6f, 3.0f),
                         Kick(),
                         Snare(0.1f),
                         Hat(0.05f)};
        s.push_back(g);
    }
    return s;
}

// A soft ping-pong echo of the melody, chords and arpeggios: the glass rings in the nave.
// In a looping body the echo wraps too, so the body stays a seamless circle; a few passes
// let the echoes that cross its end settle.
void AddEcho(const Song& song, const Stereo& send, Stereo& out, bool wrap) {
    const size_t n = send.size();
    // The echo comes three quarters of a beat later, but at most 0.4 seconds. At 91.8 beats a
    // minute that would be 0.49 seconds, so the limit applies; at 208 it is about 0.22.
    const size_t delay = size_t(std::min(0.75 * 60.0 / song.bpm, 0.4) * kRate);
    if (n <= delay) return;
    const float feedback = 0.32f, mix = 0.35f, damp = 0.35f;
    std::vector<float> el(n, 0.0f), er(n, 0.0f);
    // The filter state is carried from one pass to the next, so in a circular body the end flows
    // into the start here too.
    float lpl = 0, lpr = 0;
    // In the first pass the opening frames look back to the end of the buffer, where no echo has
    // been worked out yet. Each further pass reads the values the one before left there. With a
    // feedback of 0.32 what still changes shrinks quickly, so four passes are enough. Values are
    // overwritten, not summed, so repeating a pass doesn't make the echo louder.
    for (int pass = 0; pass < (wrap ? 4 : 1); ++pass)
        for (size_t i = 0; i < n; ++i) {
            size_t j;
            // With a delay of 100 in a buffer of 1000, frame 250 listens to frame 150, and frame
            // 30 to frame 930 if the buffer wraps. Without wrapping, frame 30 has nothing to echo
            // yet and is skipped.
            if (i >= delay)
                j = i - delay;
            else if (wrap)
                j = i + n - delay;
            else
                continue;
            // Left feeds right and right feeds left, each a little duller each time.
            lpl += damp * ((send.r[j] + er[j]) - lpl);
            lpr += damp * ((send.l[j] + el[j]) - lpr);
            el[i] = feedback * lpl;
            er[i] = feedback * lpr;
        }
    // The dry sound of the echoed parts reaches the output here too, at full level, so Render
    // can't do without this step. The first echo is at most 0.32 * 0.35, about a ninth of the
    // note, and each later one is about a third of the one before.
    for (size_t i = 0; i < n; ++i) {
        out.l[i] += send.l[i] + mix * el[i];
        out.r[i] += send.r[i] + mix * er[i];
    }
}

// Plays the events into a buffer whose size the caller has already set. With wrap on, whatever
// rings past the end carries on at the start; with it off, the buffer's end cuts it short.
void Render(const Song& song, const std::vector<Event>& events, Stereo& out, bool wrap) {
    const double frames_per_beat = 60.0 / song.bpm * kRate;
    Stereo send(out.size());
    NoteOut dry{&out, 0, wrap}, wet{&send, 0, wrap};
    // Each rendered note gets the next seed, so notes differ from one another while the same song
    // gives the same samples on every run.
    uint32_t seed = song.seed;
    for (const Event& e : events) {
        // Each start is rounded from its own absolute beat, so rounding errors never add up over a
        // long piece.
        size_t start = size_t(std::lround(e.beat * frames_per_beat));
        // A note that would begin at or past the end has no place in the buffer. One that begins
        // inside it may still ring beyond.
        if (start >= out.size()) continue;
        float hold = float(e.beats * 60.0 / song.bpm);
        // Melody, chords and arpeggios (parts 0, 2, 3) go through the echo.
        bool echoed = e.instrument == 0 || e.instrument == 2 || e.instrument == 3;
        RenderNote(echoed ? wet : dry, start, e.note, hold, e.velocity, e.pan,
                   song.instruments[size_t(e.instrument)], ++seed);
    }
    AddEcho(song, send, out, wrap);
}

// The piece, and in *loop_length the frames of its loop (from the loop point).
Stereo Piece(const Song& song, long* loop_length) {
    const double frames_per_beat = 60.0 / song.bpm * kRate;
    // One chord to a bar, so the table's length fixes the length of the body.
    const int first_beats = int(song.body.size()) * song.beats_per_bar;
    // The last argument is true just for a piece that is played once, since a looping body has no
    // ending.
    std::vector<Event> body =
        Arrange(song, song.body, song.body_arr, first_beats, song.seed, song.loop_ms < 0);
    int body_beats = first_beats;
    if (song.loop_ms >= 0) {
        // A looping body plays its chords a second time with new melodies and a changed
        // accompaniment (all of them, or the first half when that would pass 88 seconds), so
        // the loop is long enough to listen to for an hour.
        std::vector<Chord> again = song.body;
        // The intro plus two full rounds of the body. The scherzo comes to 0.305 + 2 * 43.92 =
        // 88.145 seconds, just over the limit, so its second round keeps 24 of the 48 bars.
        double seconds = song.loop_ms / 1000.0 + 2 * first_beats * 60.0 / song.bpm;
        if (seconds > 88) again.resize(again.size() / 2);
        // Works on a copy, so the first round keeps its sound. The arpeggio is switched off if it
        // was on and on if it was off, and chord style 1 becomes 0. Dotabata goes from rhythm set
        // 1, chords 1, no arpeggio to rhythm set 2, chords 0, arpeggio 1.
        Arrangement b = song.body_arr;
        b.rhythm_set += 1;
        b.arp_style = b.arp_style ? 0 : 1;
        if (b.chord_style == 1) b.chord_style = 0;
        const int again_beats = int(again.size()) * song.beats_per_bar;
        // Another seed gives other melodies. The new events count their beats from zero, so they
        // are moved behind the first round: by 144 beats in the scherzo.
        for (Event e : Arrange(song, again, b, again_beats, song.seed + 100, false)) {
            e.beat += first_beats;
            body.push_back(e);
        }
        body_beats += again_beats;
    }
    // Rounded once, from the whole length in beats. This is also the loop length reported to the
    // caller, so the buffer and the loop can't disagree.
    const size_t body_frames = size_t(std::lround(body_beats * frames_per_beat));
    // Setting the variable to anything, even to nothing, turns the report on. A part without notes
    // shows as 0 notes from 200 to -1, the starting values of the search.
    if (std::getenv("ASSETGEN_VERBOSE")) {
        for (int part = 0; part < 4; ++part) {
            float lo = 200, hi = -1;
            int count = 0;
            for (const Event& e : body)
                if (e.instrument == part)
                    lo = std::min(lo, e.note), hi = std::max(hi, e.note), ++count;
            std::fprintf(stderr, "  %s part %d: %d notes %.0f..%.0f\n", song.file, part, count, lo,
                         hi);
        }
        std::fprintf(stderr, "  lead:");
        for (const Event& e : body)
            if (e.instrument == 0 && e.beat < 16)
                std::fprintf(stderr, " %.0f@%.2f", e.note, e.beat);
        std::fprintf(stderr, "\n");
    }
    if (song.loop_ms < 0) {
        // Played once: the last chord rings out, then silence.
        Stereo out(body_frames + size_t(song.tail_seconds * kRate));
        Render(song, body, out, false);
        const size_t fade = size_t(1.5 * kRate);
        // Counts backwards from the last frame, which becomes silent. Squaring the ramp makes the
        // end softer: halfway through the fade the gain is a quarter. The buffer has to be at
        // least 1.5 seconds long, which the 4 seconds of tail ensure.
        for (size_t i = 0; i < fade; ++i) {
            float g = float(i) / fade;
            out.l[out.size() - 1 - i] *= g * g, out.r[out.size() - 1 - i] *= g * g;
        }
        return out;
    }
    // WriteMusic works out the loop start with the same formula. The two must stay alike, or the
    // marker would miss the first frame of the body.
    const size_t intro_frames = size_t(song.loop_ms * kRate / 1000);
    Stereo intro(intro_frames), loop(body_frames);
    // The intro isn't a circle, so it is rendered without wrapping, and with a seed of its own.
    Render(song, Arrange(song, song.intro, song.intro_arr, song.intro_beats, song.seed + 1, false),
           intro, false);
    // Wrapping puts the ring of the last notes under the first ones, which is what the player
    // hears on jumping back.
    Render(song, body, loop, true);
    // After the loop's end the file runs on for a moment into the body's start again: the
    // game jumps back before it is heard, and the codec's trouble with the end of a stream
    // falls there, outside the loop, while the loop's own end is coded just as its start is.
    const size_t tail = std::min<size_t>(body_frames, kRate / 10);
    *loop_length = long(body_frames);
    // Laid out as intro, one full body, then a tail of up to a tenth of a second that repeats the
    // body's opening.
    Stereo out(intro_frames + body_frames + tail);
    for (size_t i = 0; i < intro_frames; ++i) out.l[i] = intro.l[i], out.r[i] = intro.r[i];
    // The remainder starts the body over once its end is passed, and that repeat fills the tail.
    for (size_t i = 0; i < body_frames + tail; ++i)
        out.l[intro_frames + i] = loop.l[i % body_frames],
                             out.r[intro_frames + i] = loop.r[i % body_frames];
    // The intro's last moments become the body's last moments, so that arriving at the loop
    // point from the intro and from the end of the file is the same.
    const size_t w = std::min<size_t>(intro_frames, kRate / 10), settled = kRate * 60 / 1000;
    // Over the intro's last tenth of a second the body's ending is faded in. The curve rises for
    // the first 40 ms, is at one half after 20, and the last 60 ms are the body's samples alone.
    // An intro shorter than those 60 ms would make the unsigned w - settled wrap around; the
    // shortest one here is 305 ms.
    for (size_t k = 0; k < w; ++k) {
        // Both indexes run up to the last frame of their section, so the two endings line up frame
        // by frame.
        size_t i = intro_frames - w + k, j = body_frames - w + k;
        float a =
            k >= w - settled ? 1.0f : 0.5f - 0.5f * std::cos(3.14159265f * k / float(w - settled));
        out.l[i] = intro.l[i] * (1 - a) + loop.l[j] * a;
        out.r[i] = intro.r[i] * (1 - a) + loop.r[j] * a;
    }
    if (std::getenv("ASSETGEN_VERBOSE")) {
        float worst = 0;
        // Compares the 600 left-channel frames before the loop point with the 600 before the end
        // of the body. Where they lie in the stretch that was copied over, the difference is zero.
        for (size_t k = 1; k <= 600; ++k)
            worst = std::max(
                worst, std::fabs(out.l[intro_frames - k] - out.l[intro_frames + body_frames - k]));
        std::fprintf(stderr, "%s: seam before encoding %.6f\n", song.file, worst);
    }
    return out;
}

} // namespace

// Renders, levels and encodes the songs one after another into the bgm folder under dir. The first
// file that can't be written ends the run with false, and the ones before it stay.
bool WriteMusic(const std::string& dir) {
    for (const Song& song : Songs()) {
        auto t0 = std::chrono::steady_clock::now();
        // Stays at -1 for a piece that is played once, as Piece fills it in just for looping ones.
        long loop_length = -1;
        Stereo s = Piece(song, &loop_length);
        auto t1 = std::chrono::steady_clock::now();
        // Every piece at about the same loudness, none of them clipping.
        double sum = 0;
        // The mean square over both channels, which follows perceived loudness better than the
        // peak does.
        for (size_t i = 0; i < s.size(); ++i) sum += 0.5 * (s.l[i] * s.l[i] + s.r[i] * s.r[i]);
        float rms = float(std::sqrt(sum / double(s.size())));
        float peak = 1e-6f;
        for (size_t i = 0; i < s.size(); ++i)
            peak = std::max({peak, std::fabs(s.l[i]), std::fabs(s.r[i])});
        // Aims for an RMS of 0.13 but holds the highest peak to 0.85. With an RMS of 0.05 and a
        // peak of 0.5 the candidates are 2.6 and 1.7; the smaller wins, and the piece ends up a
        // little quieter than the others. The tiny floors keep silence from dividing by zero.
        float gain = std::min(0.13f / std::max(rms, 1e-6f), 0.85f / peak);
        // One gain for the whole piece and both channels, so its dynamics, its stereo balance and
        // the match at the loop point are kept.
        for (size_t i = 0; i < s.size(); ++i) s.l[i] *= gain, s.r[i] *= gain;
        // In frames, like the loop length, with -1 standing for no loop.
        long loop_start = song.loop_ms < 0 ? -1 : long(song.loop_ms * kRate / 1000);
        std::string path = dir + "/bgm/" + song.file;
        bool written = WriteOgg(path, s, loop_start, loop_length, song.title);
        if (std::getenv("ASSETGEN_VERBOSE"))
            std::fprintf(
                stderr, "%s: %.1f s of music, synth %.2f s, encode %.2f s\n", song.file,
                double(s.size()) / kRate, std::chrono::duration<double>(t1 - t0).count(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count());
        if (!written) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
