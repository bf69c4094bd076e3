"""Sound effects and the race countdown: the tuned ones played on General MIDI's mallets
and bells through FluidSynth, the noisy ones (scratch, swish, rubbing, shutter) shaped
from sox's noise with soft edges and no high hiss."""
import os

from . import midi
from .midi import CELESTA, MARIMBA, MUSIC_BOX, VIBRAPHONE, Note, key
from .sound_files import RATE, encode_m4a, encode_mp3, finish, sox


def notes(program, played, tempo=120):
    """A tuned effect: (program, [(key name, start beat, length in beats, velocity)], tempo)."""
    return program, [Note(0, key(k), start, length, velocity) for k, start, length, velocity in played], tempo


TUNED = {
    "OTHER BUTTON.mp3": notes(MARIMBA, [("G5", 0, 0.2, 100)]),
    "other button.mp3": notes(CELESTA, [("E6", 0, 0.25, 96), ("G6", 0.25, 0.5, 100)]),
    "PLAY BUTTON.mp3": notes(MARIMBA, [("C5", 0, 0.25, 96), ("E5", 0.2, 0.25, 100),
                                       ("G5", 0.4, 0.25, 104), ("C6", 0.6, 0.6, 110)]),
    "particle.mp3": notes(MUSIC_BOX, [(k, i * 0.1, 0.4, 80 + 4 * i)
                                      for i, k in enumerate(["C6", "E6", "G6", "C7", "E7", "G7"])]),
    "particlee.mp3": notes(VIBRAPHONE, [("G5", 0, 0.3, 100), ("B5", 0.3, 0.3, 100), ("D6", 0.6, 0.3, 104),
                                        ("G5", 0.9, 1.4, 96), ("B5", 0.9, 1.4, 96), ("D6", 0.9, 1.4, 100),
                                        ("G6", 0.9, 1.4, 108)]),
    "CountDown_SOund1.m4a": notes(MARIMBA, [("A5", 0, 0.4, 110)]),
    "CountDown_SOund2.m4a": notes(MARIMBA, [("A5", 0, 0.4, 110)]),
    "CountDown_SOund3.m4a": notes(MARIMBA, [("A5", 0, 0.4, 110)]),
    "CountDown_SOund4.m4a": notes(VIBRAPHONE, [("C5", 0, 1.4, 100), ("E5", 0.05, 1.35, 100),
                                               ("G5", 0.1, 1.3, 104), ("C6", 0.15, 1.25, 108)]),
}

# The shaped noises as sox recipes: each a list of pieces, joined end to end.
NOISES = {
    "pencil tap.mp3": [["synth", "0.14", "pinknoise", "bandpass", "3200", "1500", "tremolo", "40", "60",
                        "fade", "h", "0.01", "0.14", "0.08"]],
    "paint brus tap.mp3": [["synth", "0.35", "brownnoise", "lowpass", "1200", "lowpass", "1600",
                            "fade", "h", "0.12", "0.35", "0.2"]],
    "sketch pen tap.mp3": [["synth", "0.16", "sine", "1400:1900", "tremolo", "30", "40", "lowpass", "3000",
                            "fade", "h", "0.015", "0.16", "0.07"]],
    "eraser tap.mp3": [["synth", "0.32", "pinknoise", "bandpass", "700", "400", "tremolo", "14", "80",
                        "fade", "h", "0.02", "0.32", "0.1"]],
    "colour tap.mp3": [["synth", "0.16", "sine", "280:900", "fade", "h", "0.006", "0.16", "0.11"]],
    "camera click.mp3": [["synth", "0.03", "whitenoise", "bandpass", "2500", "1500",
                          "fade", "h", "0.002", "0.03", "0.025"],
                         ["synth", "0.05", "sine", "0", "vol", "0"],
                         ["synth", "0.06", "brownnoise", "lowpass", "1800", "fade", "h", "0.002", "0.06", "0.05"]],
}


def play_tuned(name, wav, tmp):
    program, played, tempo = TUNED[name]
    end = max(n.start + n.length for n in played)
    rendered = os.path.join(tmp, "rendered.wav")
    midi.write_and_render(played, {0: (program, 110, 64, 24)}, tempo, end,
                          os.path.join(tmp, "effect.mid"), rendered, RATE)
    # mono, and the ringing tail trimmed where it falls under hearing, then faded out
    trimmed = os.path.join(tmp, "trimmed.wav")
    sox(rendered, "-b", "16", trimmed, "remix", "1,2", "reverse", "silence", "1", "0.005", "-50d", "reverse")
    sox(trimmed, wav, "fade", "h", "0", "-0", "0.05")


def shape_noise(name, wav, tmp):
    pieces = []
    for i, recipe in enumerate(NOISES[name]):
        piece = os.path.join(tmp, f"piece{i}.wav")
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", piece, *recipe)
        pieces.append(piece)
    sox(*pieces, wav)


def make_effect(name, out_path, tmp):
    wav = os.path.join(tmp, "effect.wav")
    (play_tuned if name in TUNED else shape_noise)(name, wav, tmp)
    finish(wav, "effect", out_path, tmp, encode_mp3)


def make_countdown(name, out_path, tmp):
    wav = os.path.join(tmp, "count.wav")
    play_tuned(name, wav, tmp)
    finish(wav, "countdown", out_path, tmp, encode_m4a)
