"""Loudness by EBU R128: every sound is brought to the integrated loudness of its role.

A sound shorter than one 400 ms gating block is measured padded with silence to one block,
as the tests measure it too.
"""
import re

from .commands import report

# Integrated loudness in LUFS: speech and praise clear over everything, effects a step
# below them, the music quietly under both.
TARGET_LUFS = {"voice": -16.0, "effect": -20.0, "countdown": -20.0, "music": -24.0}
# True peak ceiling in dBTP, with room for what MP3 and AAC encoding add.
PEAK_CEILING = -2.0
# How near the target the generator brings each sound, in LU.
TOLERANCE = 0.2


def measure(path):
    """(integrated loudness in LUFS, true peak in dBTP) of a sound file, to 0.1 dB, from
    the summary of ffmpeg's EBU R128 meter (decoding with no CPU-specific code, so every
    machine reads the same figure)."""
    said = report(["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-cpuflags", "0", "-i", path,
                   "-af", "apad=whole_dur=0.4,ebur128=peak=true", "-f", "null", "-"])
    summary = said[said.rindex("Summary:"):]
    lufs = re.search(r"\bI:\s*(-?[\d.]+|-inf) LUFS", summary).group(1)
    peak = re.search(r"\bPeak:\s*(-?[\d.]+|-inf) dBFS", summary).group(1)
    return float(lufs), float(peak)
