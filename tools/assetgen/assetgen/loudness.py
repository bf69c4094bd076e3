"""Loudness by EBU R128: every sound is brought to the integrated loudness of its role.

A sound shorter than one 400 ms gating block is measured padded with silence to one block,
as the tests measure it too.
"""
import json

from .commands import report

# Integrated loudness in LUFS: speech and praise clear over everything, effects a step
# below them, the music quietly under both.
TARGET_LUFS = {"voice": -16.0, "effect": -20.0, "countdown": -20.0, "music": -24.0}
# True peak ceiling in dBTP, with room for what MP3 and AAC encoding add.
PEAK_CEILING = -2.0
# How near the target the generator brings each sound, in LU.
TOLERANCE = 0.15


def measure(path):
    """(integrated loudness in LUFS, true peak in dBTP) of a sound file."""
    said = report(["ffmpeg", "-nostdin", "-hide_banner", "-i", path,
                   "-af", "apad=whole_dur=0.4,loudnorm=print_format=json", "-f", "null", "-"])
    figures = json.loads(said[said.rindex("{"):said.rindex("}") + 1])
    return float(figures["input_i"]), float(figures["input_tp"])

