"""Standard MIDI files written from note lists, and played through FluidSynth with the
General MIDI sound font.

FluidSynth renders faster than real time, with no audio device and no threads of its own
(one CPU core), to a float WAV file, so no dither: the same samples on every run.
"""
import struct

from .commands import run

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS_PER_BEAT = 480
DRUMS = 9

# General MIDI programs, counted from 0.
CELESTA, MUSIC_BOX, VIBRAPHONE, MARIMBA = 8, 10, 11, 12
NYLON_GUITAR, ACOUSTIC_BASS, PIZZICATO, STRINGS, FLUTE = 24, 32, 45, 48, 73


class Note:
    """One note: channel, MIDI key, start and length in beats, velocity 1..127."""

    def __init__(self, channel, key, start, length, velocity):
        self.channel, self.key, self.start, self.length, self.velocity = channel, key, start, length, velocity


def key(name):
    """MIDI key of a note name such as "C4", "F#3" or "Bb5" (C4 is 60)."""
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps, rest = steps + 1, rest[1:]
    elif rest.startswith("b"):
        steps, rest = steps - 1, rest[1:]
    return 12 * (int(rest) + 1) + steps


def _variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def _ticks(beats):
    return int(round(beats * TICKS_PER_BEAT))


def smf(notes, instruments, tempo_bpm, end_beats):
    """A format-0 MIDI file. instruments maps a channel to (program, volume, pan, reverb);
    the file ends at end_beats, so the render lasts exactly that long."""
    events = [(0, 0, bytes([0xFF, 0x51, 3]) + (60_000_000 // tempo_bpm).to_bytes(3, "big"))]
    for channel, (program, volume, pan, reverb) in sorted(instruments.items()):
        if channel != DRUMS:
            events.append((0, 1, bytes([0xC0 | channel, program])))
        events += [(0, 1, bytes([0xB0 | channel, 7, volume])), (0, 1, bytes([0xB0 | channel, 10, pan])),
                   (0, 1, bytes([0xB0 | channel, 91, reverb])), (0, 1, bytes([0xB0 | channel, 93, 0]))]
    for n in notes:
        # a note off sorts before a note on at the same tick, so a repeated key sounds again
        events.append((_ticks(n.start), 3, bytes([0x90 | n.channel, n.key, n.velocity])))
        events.append((_ticks(n.start + n.length), 2, bytes([0x80 | n.channel, n.key, 0])))
    events.append((_ticks(end_beats), 4, bytes([0xFF, 0x2F, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track, now = bytearray(), 0
    for tick, _, data in events:
        track += _variable_length(tick - now) + data
        now = tick
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def render(midi_path, wav_path, rate, effects=True):
    """Plays a MIDI file through the General MIDI sound font into a stereo float WAV.
    Without effects, FluidSynth's reverb and chorus are off: their delay lines are swept
    by free-running oscillators, which would make each time through a loop differ."""
    switches = [] if effects else ["-R", "0", "-C", "0"]
    run(["fluidsynth", "-q", "-n", "-i", *switches, "-g", "0.5", "-r", str(rate), "-O", "float",
         "-T", "wav", "-o", "synth.cpu-cores=1", "-o", "synth.dynamic-sample-loading=1",
         "-F", wav_path, SOUND_FONT, midi_path])


def write_and_render(notes, instruments, tempo_bpm, end_beats, midi_path, wav_path, rate, effects=True):
    with open(midi_path, "wb") as f:
        f.write(smf(notes, instruments, tempo_bpm, end_beats))
    render(midi_path, wav_path, rate, effects)
