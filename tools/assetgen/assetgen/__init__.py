"""The game's asset generator: pictures, sounds, particles, dictionary and fonts."""
