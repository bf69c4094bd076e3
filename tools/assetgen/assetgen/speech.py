"""Voice prompts: Festival speaking with the HTS voice of an American woman (slt), a
little higher and slower than her own voice, for young children.

Festival's HTS engine makes the same samples on every run; it opens no audio device.
"""
import os

from .commands import run
from .sound_files import RATE, duration, encode_mp3, finish, sox

# Half-tones above the voice's own pitch, and the speaking rate (1 is the voice's own).
PITCH_HALF_TONES = 2.0
SPEAKING_RATE = 0.92
MAX_VOICE_SECONDS = 3.7

# Spoken as written, except where the file name's spelling would make the voice say
# something else than the name means; each replacement sounds the same as the name.
RESPELLINGS = {
    "wow splend it": "wow, splendid!",
    "you're friend is a head then you": "your friend is ahead then you",
    "you're drawing is done": "your drawing is done!",
    "this 1 is for you and your friend": "this one is for you and your friend",
    "sketchwise for kids": "sketch wise, for kids!",
    "very intelligent": "very intelligent!",
    "great you won": "great, you won!",
    "beautiful": "beautiful!",
    "very good": "very good!",
    "that was perfect": "that was perfect!",
    "that's very cute": "that's very cute!",
}


def phrase(name):
    text = name[:-len(".mp3")].strip()
    return RESPELLINGS.get(text, text)


def speak(text, rate, wav, tmp):
    text_file = os.path.join(tmp, "phrase.txt")
    with open(text_file, "w") as f:
        f.write(text + "\n")
    setup = ('(set! hts_engine_params (append hts_engine_params (list '
             f'(list "-fm" {PITCH_HALF_TONES}) (list "-r" {rate}))))')
    run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", setup, "-o", wav, text_file])


def make_voice(name, out_path, tmp):
    raw = os.path.join(tmp, "raw.wav")
    wav = os.path.join(tmp, "voice.wav")
    rate = SPEAKING_RATE
    while True:
        speak(phrase(name), rate, raw, tmp)
        # trim the silence around the words, keep a short breath on each side
        sox(raw, "-r", str(RATE), "-c", "1", "-b", "16", wav,
            "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d",
            "reverse", "pad", "0.05", "0.1")
        if duration(wav) <= MAX_VOICE_SECONDS or rate > 1.3:
            break
        rate += 0.05
    finish(wav, "voice", out_path, tmp, encode_mp3)
