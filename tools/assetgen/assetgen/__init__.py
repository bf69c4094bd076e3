"""The game's asset generator: pictures, sounds, particles and the dictionary."""
