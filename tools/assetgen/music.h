// The sequencer behind the game's music: chord progressions, pattern players for bass,
// chords, arpeggios and drums, and a melody built from a repeated motif.
#pragma once

#include "synth.h"

#include <string>
#include <vector>

enum ChordKind : uint8_t { MAJ, MIN, DOM7, MIN7, MAJ7, DIM, SUS4 };

struct Chord {
    int root; // MIDI note of the root, any octave
    ChordKind kind;
};

enum Scale : uint8_t { SCALE_MAJOR, SCALE_MINOR, SCALE_DORIAN, SCALE_HARMONIC };

struct Event {
    double beat; // from the start of its section
    float note, beats, velocity, pan;
    int instrument;
};

// Which part plays what. Patterns of 16 steps a bar ('x' a hit, 'o' a soft hit, '.' rest).
struct Arrangement {
    int bass_style = 0;  // 0 root and fifth, 1 walking, 2 eighth pulse, 3 waltz, 4 none
    int chord_style = 0; // 0 held pad, 1 stabs on the offbeats, 2 waltz "oom-pah-pah", 3 none
    int arp_style = 0;   // 0 none, 1 eighths up, 2 sixteenths up and down, 3 broken triplets
    const char* kick = "x.......x.......";
    const char* snare = "....x.......x...";
    const char* hat = "x.x.x.x.x.x.x.x.";
    bool melody = true;
    int melody_octave = 5;
    int rhythm_set = 0; // which family of melody rhythms
    float swing = 0;    // 0 straight, 0.33 a triplet swing of the eighths
};

struct Song {
    const char* file;
    const char* title;
    double bpm;
    int beats_per_bar;
    int intro_beats;          // the loop point, in beats
    std::vector<Chord> intro; // one chord per bar of the intro (may be a part bar)
    std::vector<Chord> body;  // one chord per bar of the looping body
    int key;                  // tonic, MIDI
    Scale scale;
    Arrangement intro_arr, body_arr;
    std::vector<Instrument> instruments; // 0 lead, 1 bass, 2 chords, 3 arp, 4 kick, 5 snare, 6 hat
    uint32_t seed;
    long loop_ms;            // -1: plays once
    double tail_seconds = 0; // extra ring after the end (for a piece that plays once)
};

// Events of a section of chords starting at beat 0.
std::vector<Event> Arrange(const Song& song, const std::vector<Chord>& chords, const Arrangement& a,
                           int beats, uint32_t seed, bool cadence);
