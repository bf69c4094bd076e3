"""Voice prompts, sound effects, music loops and the race countdown, each made as a WAV
file (speech.py, effects.py, music.py), brought to its role's loudness and encoded
(sound_files.py): MP3 with lame, the countdown AAC in MP4 with ffmpeg."""
import os
import tempfile

from .effects import make_countdown, make_effect
from .music import make_music
from .speech import make_voice

MAKERS = {"voice": make_voice, "effect": make_effect, "music": make_music,
          "countdown": make_countdown}


def write(entry, out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        MAKERS[entry.kind](entry.name, os.path.join(out_dir, entry.name), tmp)
