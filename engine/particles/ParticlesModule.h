#pragma once

#include "engine/core/math/ColorRGBA32.h"

// Starts the particle module once: installs the player loop's particle entries (BeginUpdateAll, EndUpdateAll) and
// queues the script bindings. The program calls it at start-up, before the script runtime starts, and adds
// RegisterParticleClasses to its class list (main thread).
void InitializeParticlesModule();
void RegisterParticleClasses();

// The script bindings' registration entry (queued by InitializeParticlesModule).
void RegisterParticleSystemBindings();

// A script colour channel as 8 bits: above 1 gives 255, otherwise the integer part of max(c, 0) × 255 + 0.5.
ColorRGBA32 ParticleColorFromFloats(float r, float g, float b, float a);
