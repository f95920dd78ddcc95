// The wind query: an empty list, the directional and spherical force models with the pulse, the radius edge, and the
// source as a component whose transform gives its place and axis.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/Quaternion.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/wind/WindSource.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWindSource.h"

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

class WindSourceTest : public ::testing::Test {
protected:
    // A source on its own game object, placed and turned by the game object's transform.
    TestWindSource* MakeSource(const Vector3f& position, const Quaternionf& rotation = Quaternionf::identity()) {
        GameObject* gameObject = MakeTestGameObject("Wind");
        gameObject->GetTransform()->SetPositionAndRotation(position, rotation);
        m_Objects.push_back(gameObject);
        return AddTestWindSource(*gameObject);
    }
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyTestHierarchy(gameObject);
    }
    std::vector<GameObject*> m_Objects;
};

TEST_F(WindSourceTest, EmptyListGivesNoWind) {
    ASSERT_TRUE(GetWindZones().empty());
    ExpectForce(ComputeWindForce(GetWindZones(), Vector3f(3, 4, 5), Vector3f(1, 1, 1)), 0, 0, 0, 0);
    ExpectForce(ComputeWindForce(GetWindZones(), Vector3f(0, 0, 0), Vector3f(0, 0, 0), 100.0f), 0, 0, 0, 0);
}

TEST_F(WindSourceTest, SourcesAddUpWithTheirPulseAndFalloff) {
    // Turned a quarter about y: the transform's forward axis (0, 0, 1) blows along +x.
    TestWindSource& directional =
        *MakeSource(Vector3f(50, 50, 50), AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
    directional.strength = 2.0f;
    directional.turbulence = 0.5f;
    directional.pulseMagnitude = 0.5f;
    directional.pulseFrequency = 0.25f;

    TestWindSource& spherical = *MakeSource(Vector3f(0, 0, 0));
    spherical.mode = 7; // anything but 0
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

    ExpectForce(ComputeWindSourceForce(directional, center, extents, time), 2.0f * pulse, 0, 0, 0.5f * pulse);
    ExpectForce(ComputeWindSourceForce(spherical, center, extents, time), 3.0f * falloff * 6.0f / len,
                3.0f * falloff * 1.0f / len, 0, falloff);

    directional.AddToManager();
    spherical.AddToManager();
    ExpectForce(ComputeWindForce(GetWindZones(), center, extents, time), 2.0f * pulse + 3.0f * falloff * 6.0f / len,
                3.0f * falloff / len, 0, 0.5f * pulse + falloff);
    // Moving the game object moves the source.
    spherical.GetGameObject()->GetTransform()->SetPosition(Vector3f(100, 0, 0));
    ExpectForce(ComputeWindForce(GetWindZones(), center, extents, time), 2.0f * pulse, 0, 0, 0.5f * pulse);
    spherical.RemoveFromManager();
    directional.RemoveFromManager();
    EXPECT_TRUE(GetWindZones().empty());
}

TEST_F(WindSourceTest, SphericalSourceEdgesGiveNoWindOrNoDirection) {
    TestWindSource& source = *MakeSource(Vector3f(0, 0, 0));
    source.mode = WindSource::kSpherical;
    source.radius = 4.0f;
    source.pulseMagnitude = 0.0f;
    // The box's nearest point exactly at the radius: q = radius^2, no wind.
    ExpectForce(ComputeWindSourceForce(source, Vector3f(5, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
    // Beyond it, none either.
    ExpectForce(ComputeWindSourceForce(source, Vector3f(50, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
    // The source at the target point itself: only the turbulence, no NaN direction.
    ExpectForce(ComputeWindSourceForce(source, Vector3f(0, 0, 0), Vector3f(1, 0, 1), 0.0f), 0, 0, 0, 1.0f);
    // A zero radius reaches nothing.
    source.radius = 0.0f;
    ExpectForce(ComputeWindSourceForce(source, Vector3f(0, 0, 0), Vector3f(1, 1, 1), 0.0f), 0, 0, 0, 0);
}

TEST_F(WindSourceTest, DestroyedSourceLeavesTheList) {
    TestWindSource& source = *MakeSource(Vector3f(0, 0, 0));
    source.AddToManager();
    ASSERT_FALSE(GetWindZones().empty());
    DestroyTestHierarchy(m_Objects.back());
    m_Objects.pop_back();
    EXPECT_TRUE(GetWindZones().empty());
}

} // namespace
