// Course lights: the danger-zone light's wait, circles, edges and life; the tunnel light switch, alone and driven
// by the stage's tunnel switch.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChaseLightTest = ChaseStageTest;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Steps the course lights through time and compares what the lamps do with where the target stands
// or which side of the tunnel is switched on. The zone test walks a target through two circles and
// then lets the life time run out. The tunnel test first sets the switch's flag by hand and then
// lets the stage change it. Intensity is read from the engine's own light behind the script
// handle, so it shows the value that really arrived there.
float Intensity(const Obj<TavroEngine::Light>& light) {
    return ResolveOrRaise<::Light>(light.Get()).GetIntensity();
}

} // namespace

TEST_F(mbChaseLightTest, LightsInTheCircleTheTargetStandsInForItsLifeTime) {
    const Obj<GameObject> holder = GameObject::Create(u"zone");
    // The light takes its range from this parent: a scale of 8 gives a range of 4.
    holder->transform()->set_localScale(Vector3(8, 1, 8));
    const Obj<GameObject> lightObj = GameObject::Create(u"light");
    lightObj->transform()->set_parent(holder->transform());
    const Obj<TavroEngine::Light> light = lightObj->AddComponent<TavroEngine::Light>();
    const Obj<mbChaseLight> zone = lightObj->AddComponent<mbChaseLight>();
    const Obj<GameObject> outer = GameObject::Create(u"outer");
    outer->transform()->set_localScale(Vector3(10, 1, 10)); // radius 5
    const Obj<GameObject> inner = GameObject::Create(u"inner");
    inner->transform()->set_localScale(Vector3(4, 1, 4)); // radius 2
    const Obj<GameObject> target = GameObject::Create(u"player");
    zone->m_Target = target;
    zone->m_Refer1 = outer;
    zone->m_Refer2 = inner;
    zone->m_Color1 = Color::red();
    zone->m_Color2 = Color(0, 0, 1, 1);
    zone->m_Intensity = 2;

    Step(0.04); // Start, then the wait of 0.05 s
    EXPECT_EQ(Intensity(light), 0);
    EXPECT_FLOAT_EQ(light->range(), 4) << "half the parent's scale";
    // Two frames make 0.08 s, more than the wait of 0.05 s, yet the light is still off: the frame
    // that runs Start does not count towards it.
    Step(0.04);
    EXPECT_EQ(Intensity(light), 0) << "still waiting";

    // Distance is measured on x and z alone: (1, 9, 1) is about 1.41 from the centre, inside the
    // radius of 2. Both edges are exclusive. A blue of 1 means the inner circle's colour and 0 the
    // outer one's, while -1 skips the colour check because the light is off.
    const struct {
        Vector3 at;
        float intensity;
        float blue;
    } cases[] = {
        {Vector3(1, 9, 1), 2, 1},  // inner circle (height ignored)
        {Vector3(0, 0, 3), 2, 0},  // outer circle
        {Vector3(2, 0, 0), 2, 0},  // on the inner edge: outside it, inside the outer one
        {Vector3(5, 0, 0), 0, -1}, // on the outer edge: outside
    };
    for (const auto& c : cases) {
        target->transform()->set_position(c.at);
        Step(0.1);
        EXPECT_EQ(Intensity(light), c.intensity) << c.at.x << "," << c.at.z;
        if (c.blue >= 0) {
            EXPECT_EQ(light->color().b, c.blue) << c.at.x << "," << c.at.z;
        }
    }
    target->transform()->set_position(Vector3(0, 0, 0));
    // The four cases took 0.4 s, so these 20 frames bring the work to about 2.4 s, still within
    // its life. The ten after them pass 3 s.
    for (int i = 0; i < 20; ++i)
        Step(0.1);
    EXPECT_EQ(Intensity(light), 2);
    for (int i = 0; i < 10; ++i) // past 3 s of work
        Step(0.1);
    EXPECT_EQ(Intensity(light), 0);
    EXPECT_EQ(zone->m_LifeTime, 0);
    // The target still stands in the inner circle, so only the spent life time can keep the light
    // off.
    Step(0.1);
    EXPECT_EQ(Intensity(light), 0) << "off for good";
}

TEST_F(mbChaseLightTest, TunnelLightsFollowTheStagesTunnelSwitch) {
    BuildStage();
    Step();
    const Obj<GameObject> setting = GameObject::Create(u"setting");
    const Obj<TavroEngine::Light> normal = GameObject::Create(u"sun")->AddComponent<TavroEngine::Light>();
    const Obj<TavroEngine::Light> tunnel = GameObject::Create(u"lamp")->AddComponent<TavroEngine::Light>();
    const Obj<mbChaseSetLight> lights = setting->AddComponent<mbChaseSetLight>();
    lights->m_BaseLight = MakeRef<System::Array<Obj<TavroEngine::Light>>>(std::initializer_list{normal});
    lights->m_TunnelLight = MakeRef<System::Array<Obj<TavroEngine::Light>>>(std::initializer_list{tunnel});
    // Set before the first frame, so the lights must take the starting state from the flag and not
    // wait for a change.
    lights->m_InTunnel = true;
    Step();
    EXPECT_FALSE(normal->enabled()) << "in the tunnel from the first frame";
    EXPECT_TRUE(tunnel->enabled());

    mm->m_SettingObj = setting;
    // The stage reaches the switch through its setting object. The flag changes within the call,
    // and the lamps are checked after the next frame.
    mm->TunnelSwitch(false);
    EXPECT_FALSE(lights->m_InTunnel);
    Step();
    EXPECT_TRUE(normal->enabled());
    EXPECT_FALSE(tunnel->enabled());
    mm->TunnelSwitch(true);
    Step();
    EXPECT_FALSE(normal->enabled());
    EXPECT_TRUE(tunnel->enabled());
}

} // namespace ChaseStageTests
