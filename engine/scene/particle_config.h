#pragma once

#include <string>

#include "engine/scene/particle_system.h"

namespace engine {

// Reads a particle description (a property-list dictionary with the keys of
// docs/particles.md). Absent keys keep their defaults. False when the file
// cannot be read or is not a dictionary (logged once).
bool loadParticleConfig(const std::string& file, ParticleSystem::Config& config);

}  // namespace engine
