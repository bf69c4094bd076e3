"""The two music loops, composed here as notes (melody, chords, bass and a light beat),
written as MIDI and played through FluidSynth with the General MIDI sound font.

A loop joins without a seam: the song is played three times over and the middle time is
cut out, so its first notes already ring over the last ones' tails, and the room's echo,
as they will when it repeats. Each loop lasts a whole number of 64-sample blocks (FluidSynth's step) and of
milliseconds (its MIDI player's), so every time through is played alike.
"""
import os

from . import midi
from .midi import (ACOUSTIC_BASS, CELESTA, DRUMS, FLUTE, MARIMBA, NYLON_GUITAR, PIZZICATO,
                   STRINGS, Note, key)
from .sound_files import MUSIC_RATE, encode_mp3, finish, sox

BEATS_PER_BAR = 4
MELODY, DOUBLE, CHORDS, BASS = 0, 1, 2, 3
KICK, SIDE_STICK, CLOSED_HAT, SHAKER = 36, 37, 42, 70

# Semitones above the root of each kind of chord.
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def chord_keys(name, octave):
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "b#" else "")
    base = key(f"{root}{octave}")
    return [base + step for step in CHORD_SHAPES[name[len(root):]]]


def bars_of_chords(chords):
    """Each bar's chords with their start and length: "Dm G" is two chords of two beats."""
    for bar, names in enumerate(chords):
        split = names.split()
        for i, name in enumerate(split):
            length = BEATS_PER_BAR / len(split)
            yield name, bar * BEATS_PER_BAR + i * length, length


def melody_notes(melody, channel, velocity, transpose=0):
    notes, now = [], 0.0
    for token in melody.split():
        name, beats = token.split(":")
        if name != "-":
            notes.append(Note(channel, key(name) + transpose, now, float(beats) * 0.92, velocity))
        now += float(beats)
    return notes, now


def guitar_picking(chords):
    """Chords picked in eighths, low to high and back."""
    notes = []
    for name, start, length in bars_of_chords(chords):
        low = chord_keys(name, 3)
        pattern = [low[0], low[2], low[1] + 12, low[2]]
        for i in range(int(length * 2)):
            notes.append(Note(CHORDS, pattern[i % 4], start + i * 0.5, 0.9, 58 if i % 2 else 66))
    return notes


def string_pad(chords):
    """Chords held softly under the melody."""
    return [Note(CHORDS, k, start, length, 46)
            for name, start, length in bars_of_chords(chords) for k in chord_keys(name, 4)]


def walking_bass(chords):
    """The root on the chord's first beat, its fifth halfway."""
    notes = []
    for name, start, length in bars_of_chords(chords):
        root = chord_keys(name, 2)[0]
        notes.append(Note(BASS, root, start, min(length, 2) * 0.9, 92))
        if length >= 4:
            notes.append(Note(BASS, root + 7, start + 2, 1.8, 84))
    return notes


def light_beat(bars, busy):
    """Kick on one and three, a side stick on two and four when busy; a shaker in eighths."""
    notes = []
    for bar in range(bars):
        t = bar * BEATS_PER_BAR
        if busy:
            notes += [Note(DRUMS, KICK, t, 0.25, 62), Note(DRUMS, KICK, t + 2, 0.25, 56),
                      Note(DRUMS, SIDE_STICK, t + 1, 0.25, 44), Note(DRUMS, SIDE_STICK, t + 3, 0.25, 44)]
        notes += [Note(DRUMS, SHAKER, t + i * 0.5, 0.25, 40 if i % 2 else 30) for i in range(8)]
    return notes


class Song:
    """A loop: its tempo, a chord for each bar, the melody as "note:beats" ("-" rests),
    and who plays: (program, channel volume, pan, velocity) for the melody and for its
    double an octave above, the player of the chords and its program, the bass
    program, whether the beat is busy, and the drums' volume."""

    def __init__(self, tempo, chords, melody, lead, double, accompaniment, bass, busy, drums):
        self.tempo, self.chords, self.melody = tempo, chords, melody
        self.lead, self.double, self.accompaniment = lead, double, accompaniment
        self.bass, self.busy, self.drums = bass, busy, drums


SONGS = {
    # Bright and bouncy in C major: marimba with a flute above it, picked guitar.
    "MAIN SCREEN.mp3": Song(
        120, ["C", "Am", "F", "G", "C", "Am", "Dm G", "C",
              "F", "G", "Em", "Am", "F", "G", "C Am", "Dm G"],
        "E5:0.5 F5:0.5 G5:1 C6:1 G5:1   A5:1 G5:0.5 E5:0.5 C5:2   F5:0.5 G5:0.5 A5:1 G5:1 F5:1 "
        "D5:1.5 E5:0.5 D5:1 B4:1   E5:0.5 F5:0.5 G5:1 C6:1 E6:1   D6:1 C6:0.5 A5:0.5 E5:2 "
        "F5:1 A5:1 G5:1 B5:1   C6:3 -:1 "
        "A5:1 A5:0.5 G5:0.5 F5:1 A5:1   G5:1 G5:0.5 F5:0.5 D5:2   G5:1 G5:0.5 A5:0.5 B5:1 G5:1 "
        "A5:1.5 G5:0.5 E5:2   F5:0.5 G5:0.5 A5:1 C6:1 A5:1   B5:0.5 A5:0.5 G5:1 D6:2 "
        "E6:1 D6:0.5 C6:0.5 A5:1 C6:1   D6:1 A5:1 G5:1.5 -:0.5",
        (MARIMBA, 110, 58, 100), (FLUTE, 70, 72, 52), (guitar_picking, NYLON_GUITAR, 88, 44),
        (ACOUSTIC_BASS, 100), True, 70),
    # Calm and gentle in F major: flute with a celesta's glint, held strings, pizzicato.
    "LEVEL SCREEN.mp3": Song(
        100, ["F", "Dm", "Bb", "C", "F", "Dm", "Gm C", "F",
              "Bb", "C", "Am", "Dm", "Bb", "C", "F Dm", "Gm C7"],
        "C5:1 F5:1 A5:1.5 G5:0.5   F5:1.5 E5:0.5 D5:2   D5:1 F5:1 Bb5:1.5 A5:0.5   G5:2 E5:1 C5:1 "
        "C5:1 F5:1 A5:1 C6:1   D6:1.5 C6:0.5 A5:2   Bb5:1 G5:1 E5:1 G5:1   F5:3 -:1 "
        "D6:1 D6:0.5 C6:0.5 Bb5:1 F5:1   C6:1 C6:0.5 Bb5:0.5 G5:2   A5:1 C6:1 E6:1.5 D6:0.5 "
        "F5:1 A5:1 D6:2   D6:1 C6:1 Bb5:1 A5:1   G5:1 A5:0.5 Bb5:0.5 C6:2 "
        "A5:1 C6:1 F5:1 A5:1   G5:1.5 F5:0.5 E5:2",
        (FLUTE, 104, 60, 96), (CELESTA, 64, 76, 44), (string_pad, STRINGS, 72, 52),
        (PIZZICATO, 100), False, 50),
}


def arrange(song):
    """The song's notes, and each channel's (program, volume, pan, reverb send): the room
    is added after, over the whole band."""
    lead, beats = melody_notes(song.melody, MELODY, song.lead[3])
    double, _ = melody_notes(song.melody, DOUBLE, song.double[3], 12)
    play_chords, chord_program, chord_volume, chord_pan = song.accompaniment
    if beats != len(song.chords) * BEATS_PER_BAR:
        raise ValueError(f"the melody lasts {beats} beats, the chords {len(song.chords) * BEATS_PER_BAR}")
    notes = lead + double + play_chords(song.chords) + walking_bass(song.chords) + light_beat(len(song.chords), song.busy)
    instruments = {MELODY: (*song.lead[:3], 0), DOUBLE: (*song.double[:3], 0),
                   CHORDS: (chord_program, chord_volume, chord_pan, 0), BASS: (song.bass[0], song.bass[1], 64, 0),
                   DRUMS: (0, song.drums, 64, 0)}
    return notes, instruments


def loop_samples(tempo_bpm, beats):
    samples = beats * 60 * MUSIC_RATE / tempo_bpm
    milliseconds = beats * 60_000 / tempo_bpm
    if samples != int(samples) or int(samples) % 64 or milliseconds != int(milliseconds):
        raise ValueError(f"{beats} beats at {tempo_bpm} bpm do not fill whole blocks")
    return int(samples)


def make_music(name, out_path, tmp):
    song = SONGS[name]
    notes, instruments = arrange(song)
    beats = len(song.chords) * BEATS_PER_BAR
    period = loop_samples(song.tempo, beats)
    three_times = [Note(n.channel, n.key, n.start + time * beats, n.length, n.velocity)
                   for time in range(3) for n in notes]
    rendered = os.path.join(tmp, "rendered.wav")
    midi.write_and_render(three_times, instruments, song.tempo, 3 * beats, os.path.join(tmp, "song.mid"),
                          rendered, MUSIC_RATE, effects=False)
    wav = os.path.join(tmp, "loop.wav")
    # a small warm room (sox's reverb holds no oscillator, so every time through is alike)
    sox(rendered, wav, "reverb", "35", "60", "40", "trim", f"{period}s", f"{period}s")
    finish(wav, "music", out_path, tmp, lambda w, mp3: encode_mp3(w, mp3, music=True))
