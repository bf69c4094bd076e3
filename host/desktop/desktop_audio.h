#pragma once

// Real sound through the sound card; without one, the game plays silently.
void installDesktopAudio();
