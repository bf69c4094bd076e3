#pragma once

#include <string>

#include "engine/scene/particle_system.h"

namespace engine {

// Reads a particle description (a property-list dictionary). Keys are named
// like the Config fields: "emissionRate", "life", "gravityX", ...; a colour
// is four keys such as "startColorRed", "startColorGreen", "startColorBlue",
// "startColorAlpha"; the blend is "blendSource" and "blendDestination", each a
// GL factor number (0, 1, 770, 771) or a name ("zero", "one", "srcAlpha",
// "oneMinusSrcAlpha"). Absent keys keep their defaults. False when the file
// cannot be read or is not a dictionary.
bool loadParticleConfig(const std::string& file, ParticleSystem::Config& config);

}  // namespace engine
