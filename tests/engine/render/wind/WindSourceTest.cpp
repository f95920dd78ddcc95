// The wind query: an empty list, the directional and spherical force models with the pulse, and the radius edge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/wind/WindSource.h"

namespace {

float Pulse(float magnitude, float frequency, float time, float x, float z) {
    const float phase = time * 3.14159265358979f * frequency + 0.1f * x + 0.1f * z;
    return 1.0f + magnitude * 0.333f * (std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase));
}

void ExpectForce(const WindForce& f, float x, float y, float z, float w) {
    EXPECT_NEAR(f.x, x, 1e-5f);
    EXPECT_NEAR(f.y, y, 1e-5f);
    EXPECT_NEAR(f.z, z, 1e-5f);
    EXPECT_NEAR(f.w, w, 1e-5f);
}

TEST(WindSourceTest, EmptyListGivesNoWind) {
    ASSERT_TRUE(GetWindZones().empty());
    ExpectForce(ComputeWindForce(GetWindZones(), Vector3f(3, 4, 5), Vector3f(1, 1, 1)), 0, 0, 0, 0);
    ExpectForce(ComputeWindForce(GetWindZones(), Vector3f(0, 0, 0), Vector3f(0, 0, 0), 100.0f), 0, 0, 0, 0);
}

TEST(WindSourceTest, SourcesAddUpWithTheirPulseAndFalloff) {
    WindSource directional;
    directional.forward = Vector3f(0, 0, 2); // normalised before use
    directional.strength = 2.0f;
    directional.turbulence = 0.5f;
    directional.pulseMagnitude = 0.5f;
    directional.pulseFrequency = 0.25f;

    WindSource spherical;
    spherical.mode = 7; // anything but 0
    spherical.position = Vector3f(0, 0, 0);
    spherical.radius = 10.0f;
    spherical.strength = 3.0f;
    spherical.turbulence = 1.0f;
    spherical.pulseMagnitude = 0.0f;

    // Box centred at (6, 0, 0), extents (1, 2, 1): nearest point (5, 0, 0), q = 25, falloff 0.75; the target
    // (6, 1, 0) is a quarter of the box height above the centre.
    const Vector3f center(6, 0, 0), extents(1, 2, 1);
    const float time = 2.0f;
    const float pulse = Pulse(0.5f, 0.25f, time, 6, 0);
    const float falloff = 0.75f;
    const float len = std::sqrt(37.0f);

    ExpectForce(directional.ComputeForce(center, extents, time), 0, 0, 2.0f * pulse, 0.5f * pulse);
    ExpectForce(spherical.ComputeForce(center, extents, time), 3.0f * falloff * 6.0f / len,
                3.0f * falloff * 1.0f / len, 0, falloff);

    directional.AddToManager();
    spherical.AddToManager();
    ExpectForce(ComputeWindForce(GetWindZones(), center, extents, time), 3.0f * falloff * 6.0f / len,
                3.0f * falloff / len, 2.0f * pulse, 0.5f * pulse + falloff);
    spherical.RemoveFromManager();
    directional.RemoveFromManager();
    EXPECT_TRUE(GetWindZones().empty());
}

TEST(WindSourceTest, SphericalSourceEdgesGiveNoWindOrNoDirection) {
    WindSource source;
    source.mode = WindSource::kSpherical;
    source.radius = 4.0f;
    source.pulseMagnitude = 0.0f;
    // The box's nearest point exactly at the radius: q = radius^2, no wind.
    ExpectForce(source.ComputeForce(Vector3f(5, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
    // Beyond it, none either.
    ExpectForce(source.ComputeForce(Vector3f(50, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
    // The source at the target point itself: only the turbulence, no NaN direction.
    const WindForce inside = source.ComputeForce(Vector3f(0, 0, 0), Vector3f(1, 0, 1), 0.0f);
    ExpectForce(inside, 0, 0, 0, 1.0f);
    // A zero radius reaches nothing.
    source.radius = 0.0f;
    ExpectForce(source.ComputeForce(Vector3f(0, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
}

} // namespace
