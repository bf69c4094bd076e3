#pragma once

#include <string>

#include "engine/scene/particle_system.h"

namespace engine {

// The most particles a description may ask to keep alive at once.
inline constexpr unsigned kMaxParticlesLimit = 10000;

// Reads a particle description (a property-list dictionary with the keys of
// docs/particles.md). Absent keys keep their defaults. False when the file
// cannot be read or is not a dictionary (logged once). Numbers are checked:
// one that is not finite keeps the default, one out of its range (in
// docs/particles.md) is clamped; each with a log line.
bool loadParticleConfig(const std::string& file, ParticleSystem::Config& config);

}  // namespace engine
