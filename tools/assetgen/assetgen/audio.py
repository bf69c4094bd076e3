"""Voice prompts, sound effects, music loops and the race countdown.

Every sound is made as a WAV file (espeak-ng for speech, sox or our own synthesis for the
rest) and then encoded: MP3 with lame at fixed settings, AAC in MP4 with ffmpeg in its
bit-exact mode. sox runs with -R (repeatable: its noise and dither are seeded the same
every run) and ffmpeg with -cpuflags 0, so that no CPU-specific code path can change a
byte between machines.
"""
import array
import math
import os
import tempfile
import wave

from .commands import run

RATE = 22050
VOICE = "en-us+f3"
VOICE_PITCH = "70"
VOICE_SPEED = 145
MAX_VOICE_SECONDS = 3.7

# Spoken as written, except where the file name's spelling would make espeak-ng say
# something else than the name means; each replacement sounds the same as the name.
RESPELLINGS = {
    "wow splend it": "wow, splendid!",
    "you're friend is a head then you": "your friend is ahead then you",
    "you're drawing is done": "your drawing is done",
    "this 1 is for you and your friend": "this one is for you and your friend",
    "sketchwise for kids": "sketch wise for kids",
}


def sox(*args):
    run(["sox", "-R", "-D", "-V1", *args])


def duration(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def encode_mp3(wav, mp3):
    # Constant 64 kbit/s mono, no ID3 tag, no replay-gain analysis: the same bytes each run.
    run(["lame", "--silent", "-m", "m", "-b", "64", "--cbr", "-q", "2", "--noreplaygain",
         "--resample", "22.05", wav, mp3])


def encode_m4a(wav, m4a):
    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-cpuflags", "0", "-y", "-i", wav,
         "-c:a", "aac", "-b:a", "64k", "-ar", str(RATE), "-ac", "1",
         "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1",
         "-map_chapters", "-1", "-f", "mp4", m4a])


def phrase(name):
    text = name[:-len(".mp3")].strip()
    return RESPELLINGS.get(text, text)


def make_voice(name, out_path, tmp):
    raw = os.path.join(tmp, "raw.wav")
    wav = os.path.join(tmp, "voice.wav")
    speed = VOICE_SPEED
    while True:
        run(["espeak-ng", "-v", VOICE, "-p", VOICE_PITCH, "-s", str(speed), "-w", raw,
             phrase(name)])
        # trim the silence espeak leaves around the words, keep a short breath on each side
        sox(raw, "-r", str(RATE), "-c", "1", "-b", "16", wav,
            "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%",
            "reverse", "pad", "0.05", "0.1", "norm", "-1")
        if duration(wav) <= MAX_VOICE_SECONDS or speed > 220:
            break
        speed += 10
    encode_mp3(wav, out_path)


# Sound effects as sox synth recipes: each a list of pieces, concatenated.
EFFECTS = {
    "OTHER BUTTON.mp3": [["synth", "0.09", "sine", "520:1040", "fade", "q", "0.005", "0.09", "0.06"]],
    "other button.mp3": [["synth", "0.12", "triangle", "1046.5", "fade", "q", "0.005", "0.12", "0.09"],
                         ["synth", "0.22", "triangle", "1318.5", "fade", "q", "0.005", "0.22", "0.18"]],
    "PLAY BUTTON.mp3": [["synth", "0.1", "square", f, "fade", "q", "0.005", "0.1", "0.05", "vol", "0.4"]
                        for f in ("523.3", "659.3", "784.0")]
                       + [["synth", "0.35", "square", "1046.5", "fade", "q", "0.005", "0.35", "0.3", "vol", "0.4"]],
    "particle.mp3": [["synth", "0.7", "sine", "2093", "sine", "2637", "sine", "3136",
                      "tremolo", "18", "90", "fade", "q", "0.01", "0.7", "0.6", "vol", "0.5"]],
    "particlee.mp3": [["synth", "0.15", "triangle", "784", "fade", "q", "0.005", "0.15", "0.05"],
                      ["synth", "0.15", "triangle", "988", "fade", "q", "0.005", "0.15", "0.05"],
                      ["synth", "0.9", "triangle", "1175", "sine", "1568", "sine", "2349",
                       "tremolo", "12", "60", "fade", "q", "0.005", "0.9", "0.7", "vol", "0.7"]],
    "pencil tap.mp3": [["synth", "0.14", "pinknoise", "highpass", "2500", "tremolo", "40", "80",
                        "fade", "q", "0.005", "0.14", "0.07"]],
    "paint brus tap.mp3": [["synth", "0.35", "brownnoise", "lowpass", "1200", "fade", "h", "0.12", "0.35", "0.2",
                            "vol", "2.5"]],
    "sketch pen tap.mp3": [["synth", "0.16", "sine", "1800:2600", "tremolo", "30", "50",
                            "fade", "q", "0.005", "0.16", "0.05"]],
    "eraser tap.mp3": [["synth", "0.32", "whitenoise", "bandpass", "900", "300", "tremolo", "14", "95",
                        "fade", "q", "0.01", "0.32", "0.08"]],
    "colour tap.mp3": [["synth", "0.14", "sine", "300:1100", "fade", "q", "0.002", "0.14", "0.08"]],
    "camera click.mp3": [["synth", "0.03", "whitenoise", "highpass", "1500", "fade", "q", "0.001", "0.03", "0.025"],
                         ["synth", "0.05", "sine", "0", "vol", "0"],
                         ["synth", "0.06", "whitenoise", "lowpass", "3000", "fade", "q", "0.001", "0.06", "0.05"]],
}


def make_effect(name, out_path, tmp):
    pieces = []
    for i, recipe in enumerate(EFFECTS[name]):
        piece = os.path.join(tmp, f"piece{i}.wav")
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", piece, *recipe)
        pieces.append(piece)
    wav = os.path.join(tmp, "effect.wav")
    sox(*pieces, wav, "norm", "-1")
    encode_mp3(wav, out_path)


COUNTDOWN = {
    "CountDown_SOund1.m4a": [["synth", "0.25", "sine", "880", "fade", "q", "0.005", "0.25", "0.1"]],
    "CountDown_SOund2.m4a": [["synth", "0.25", "sine", "880", "fade", "q", "0.005", "0.25", "0.1"]],
    "CountDown_SOund3.m4a": [["synth", "0.25", "sine", "880", "fade", "q", "0.005", "0.25", "0.1"]],
    "CountDown_SOund4.m4a": [["synth", "1.1", "sine", "1046.5", "sine", "1318.5", "sine", "1568",
                              "fade", "q", "0.005", "1.1", "0.8"]],
}


def make_countdown(name, out_path, tmp):
    wav = os.path.join(tmp, "count.wav")
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", wav, *COUNTDOWN[name][0], "norm", "-2")
    encode_m4a(wav, out_path)


# --- music -------------------------------------------------------------------------

def note_frequency(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


# Semitones from A4 of the notes used.
NOTES = {"C4": -9, "D4": -7, "E4": -5, "F4": -4, "G4": -2, "A4": 0, "B4": 2, "C5": 3,
         "D5": 5, "E5": 7, "G5": 10, "A5": 12,
         "C3": -21, "F3": -16, "G3": -14, "A3": -12, "E3": -17, "D3": -19}

SONGS = {
    # Melody: (note or None for a rest, beats), played over a bass of one note per beat.
    "MAIN SCREEN.mp3": {
        "tempo": 120,
        "melody": [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("C5", 2),
                   ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("D5", 2), (None, 2),
                   ("C5", 1), ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 2),
                   ("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1), ("C5", 2), (None, 2)] * 2
                  + [("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("E5", 1), ("C5", 2)],
        "bass": ["C3", "G3", "A3", "F3"],
    },
    "LEVEL SCREEN.mp3": {
        "tempo": 112,
        "melody": [("C5", 0.5), ("D5", 0.5), ("E5", 1), ("G5", 1), ("E5", 1),
                   ("A4", 0.5), ("C5", 0.5), ("D5", 1), ("C5", 2),
                   ("G4", 0.5), ("A4", 0.5), ("C5", 1), ("D5", 1), ("E5", 1),
                   ("D5", 0.5), ("C5", 0.5), ("A4", 1), ("G4", 2)] * 3
                  + [("E5", 1), ("D5", 1), ("C5", 2)],
        "bass": ["C3", "A3", "F3", "G3"],
    },
}


def synth_song(song):
    beat = 60.0 / song["tempo"]
    melody_beats = sum(b for _, b in song["melody"])
    bars = math.ceil(melody_beats / 4)
    total_beats = bars * 4
    n = int(round(total_beats * beat * RATE))
    buf = [0.0] * n

    def add_note(freq, start, length, volume, shape, release):
        s0 = int(start * RATE)
        count = int((length + release) * RATE)
        step = 2 * math.pi * freq / RATE
        for i in range(count):
            j = s0 + i
            if j >= n:
                break
            t = i / RATE
            if t < 0.01:
                env = t / 0.01
            elif t < length:
                env = math.exp(-2.2 * t)
            else:
                env = math.exp(-2.2 * length) * max(0.0, 1 - (t - length) / release)
            phase = step * i
            if shape == "bell":
                v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
            else:
                v = math.sin(phase)
            buf[j] += volume * env * v

    t = 0.0
    for name, beats in song["melody"]:
        if name:
            add_note(note_frequency(NOTES[name]), t, beats * beat * 0.9, 0.32, "bell", 0.08)
        t += beats * beat
    for b in range(total_beats):
        root = song["bass"][(b // 4) % len(song["bass"])]
        add_note(note_frequency(NOTES[root]), b * beat, beat * 0.7, 0.28, "sine", 0.05)
    # a soft shaker on the off-beats, from a fixed noise sequence
    seed = 12345
    for b in range(total_beats):
        s0 = int((b + 0.5) * beat * RATE)
        for i in range(int(0.04 * RATE)):
            seed = (1103515245 * seed + 12345) & 0x7FFFFFFF
            j = s0 + i
            if j < n:
                buf[j] += 0.05 * (seed / 0x3FFFFFFF - 1.0) * (1 - i / (0.04 * RATE))
    # the loop joins without a click: it starts from silence and fades to silence
    fade_in, fade_out = int(0.05 * RATE), int(0.25 * RATE)
    for i in range(fade_in):
        buf[i] *= i / fade_in
    for i in range(fade_out):
        buf[n - 1 - i] *= i / fade_out
    peak = max(abs(v) for v in buf) or 1.0
    return array.array("h", (int(round(v / peak * 0.85 * 32767)) for v in buf))


def make_music(name, out_path, tmp):
    samples = synth_song(SONGS[name])
    wav = os.path.join(tmp, "music.wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())
    encode_mp3(wav, out_path)


MAKERS = {"voice": make_voice, "effect": make_effect, "music": make_music,
          "countdown": make_countdown}


def write(entry, out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        MAKERS[entry.kind](entry.name, os.path.join(out_dir, entry.name), tmp)
