"""Runs the encoding tools."""
import os
import subprocess


def run(args):
    # The generator turns pixman's SIMD paths off for itself (see generate); the tools
    # need not inherit that, and ffmpeg, which loads pixman too, would report it.
    env = {k: v for k, v in os.environ.items() if k != "PIXMAN_DISABLE"}
    subprocess.run(args, check=True, stdin=subprocess.DEVNULL, env=env)
