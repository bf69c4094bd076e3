"""Runs the encoding tools."""
import os
import subprocess


# Where generate keeps an empty home folder for the tools, made anew for each run.
TOOL_HOME = "ASSETGEN_TOOL_HOME"


def _environment():
    # The generator turns pixman's SIMD paths off for itself (see generate); the tools
    # need not inherit that, and ffmpeg, which loads pixman too, would report it.
    env = {k: v for k, v in os.environ.items() if k != "PIXMAN_DISABLE"}
    # No user's settings (~/.festivalrc and the like) reach the tools, and whatever
    # state a tool leaves in its home on a first run is gone by the next: every run
    # is a first run, on every machine.
    home = env.get(TOOL_HOME)
    if home:
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
    return env


def run(args, stdin_path=None):
    with open(stdin_path or os.devnull, "rb") as stdin:
        subprocess.run(args, check=True, stdin=stdin, env=_environment())


def report(args):
    """Runs a tool for what it says on standard error (a measurement, say)."""
    done = subprocess.run(args, check=True, stdin=subprocess.DEVNULL, env=_environment(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return done.stderr
