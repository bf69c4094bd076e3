"""The steps every sound shares: sox, loudness, and encoding.

sox runs with -R (repeatable: its noise is seeded the same every run) and -D (no dither);
lame at fixed settings without tags; ffmpeg bit-exact with no CPU-specific code, so that
no machine can change a byte.
"""
import os
import wave

from . import loudness
from .commands import run

RATE = 22050
MUSIC_RATE = 44100


def sox(*args):
    run(["sox", "-R", "-D", "-V1", *args])


def duration(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def ffmpeg_filter(wav, out, filters):
    """Runs ffmpeg's audio filters over a WAV into a 16-bit WAV, bit-exact."""
    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-cpuflags", "0", "-y", "-i", wav,
         "-af", filters, "-c:a", "pcm_s16le", "-fflags", "+bitexact", "-flags:a", "+bitexact",
         "-map_metadata", "-1", out])


def normalise(wav, kind, target, tmp):
    """A 16-bit copy of the WAV at the target loudness. Where the gain would take a peak
    over the ceiling, a limiter with a short look-ahead holds it down and the loudness
    is measured again (speech and effects only: the look-ahead delays the sound, which
    a loop cannot have)."""
    out = os.path.join(tmp, "normalised.wav")
    lufs, peak = loudness.measure(wav)
    gain = target - lufs
    for _ in range(3):
        limited = peak + gain > loudness.PEAK_CEILING and kind != "music"
        filters = f"volume={gain:.2f}dB"
        if limited:
            ceiling = 10 ** ((loudness.PEAK_CEILING - 1.0) / 20)
            filters += f",alimiter=limit={ceiling:.4f}:attack=1:release=30:level=disabled"
        ffmpeg_filter(wav, out, filters)
        miss = target - loudness.measure(out)[0] if limited else 0.0
        if abs(miss) < loudness.TOLERANCE:
            break
        gain += miss
    return out


def finish(wav, kind, out_path, tmp, encode):
    """Brings the WAV to its role's loudness as heard in the encoded file (encoding loses
    a little of the top band) and encodes it."""
    target = loudness.TARGET_LUFS[kind]
    aim = target
    for _ in range(3):
        encode(normalise(wav, kind, aim, tmp), out_path)
        miss = target - loudness.measure(out_path)[0]
        if abs(miss) < loudness.TOLERANCE:
            break
        aim += miss


def encode_mp3(wav, mp3, music=False):
    # Constant bit rate, no ID3 tag, no replay-gain analysis: the same bytes each run.
    # Speech and effects are mono at 22.05 kHz; the music keeps its stereo and full band.
    shape = ["-m", "j", "-b", "128"] if music else ["-m", "m", "-b", "64", "--resample", "22.05"]
    run(["lame", "--silent", *shape, "--cbr", "-q", "2", "--noreplaygain", wav, mp3])


def encode_m4a(wav, m4a):
    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-cpuflags", "0", "-y", "-i", wav,
         "-c:a", "aac", "-b:a", "64k", "-ar", str(RATE), "-ac", "1",
         "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1",
         "-map_chapters", "-1", "-f", "mp4", m4a])
