/*
 * Drives lights from state polled every frame. mbChaseLight runs a delay and then a lifetime,
 * choosing colour and intensity from the target's distance; mbChaseSetLight compares its tunnel
 * flag with the last one applied and touches the lights only when they differ.
 */
#include "game/chase/runtime/mbChaseLight.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

void mbChaseLight::Start() {
    m_Light = GetComponent<TavroEngine::Light>();
    if (m_Light == nullptr)
        return;
    // Keeps the light dark through m_Wait, since Update sets no intensity until the wait is over.
    m_Light->set_color(TavroEngine::Color::black());
    m_Light->set_intensity(0);
}

void mbChaseLight::Update() {
    // A light object without its light has nothing to switch.
    if (m_Light == nullptr)
        return;
    const Obj<TavroEngine::Transform> parent = transform()->parent();
    // Sits before the wait check, so the range follows the parent from the first frame: scale 6
    // gives range 3.
    if (parent != nullptr)
        m_Light->set_range(parent->localScale().x * 0.5f);
    const float delta = TavroEngine::Time::deltaTime();
    // The frame that ends the wait also returns, and its overshoot is not taken from the lifetime.
    // With 0.05 and steps of 0.02, three frames wait and the fourth starts m_LifeTime.
    if (m_Wait > 0) {
        m_Wait -= delta;
        return;
    }
    if (m_Target == nullptr || m_Refer1 == nullptr || m_Refer2 == nullptr || m_LifeTime <= 0)
        return;
    m_LifeTime -= delta;
    if (m_LifeTime <= 0) {
        m_LifeTime = 0;
        m_Light->set_intensity(0);
        return;
    }
    const TavroEngine::Vector3 a = m_Target->transform()->position();
    const TavroEngine::Vector3 b = transform()->position();
    // Height is ignored: only x and z count.
    const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
    // The inner circle goes first because a target inside it normally passes the outer test too.
    // Scale 4 gives radius 2: distance 1.9 shows m_Color2, 2.0 falls through to the outer test.
    if (d < m_Refer2->transform()->lossyScale().x * 0.5f) {
        m_Light->set_color(m_Color2);
        m_Light->set_intensity(m_Intensity);
    } else if (d < m_Refer1->transform()->lossyScale().x * 0.5f) {
        m_Light->set_color(m_Color1);
        m_Light->set_intensity(m_Intensity);
    } else {
        m_Light->set_intensity(0);
    }
}

// The two groups get opposite states; a null array or entry is skipped.
void mbChaseSetLight::ChangeLight() {
    const auto set = [](const Ref<System::Array<Obj<TavroEngine::Light>>>& lights, bool on) {
        if (lights == nullptr)
            return;
        for (int32_t i = 0; i < lights->Length(); ++i)
            if ((*lights)[i] != nullptr)
                (*lights)[i]->set_enabled(on);
    };
    set(m_BaseLight, !m_InTunnel);
    set(m_TunnelLight, m_InTunnel);
}

void mbChaseSetLight::Start() {
    // Applied unconditionally, because both flags start false and Update alone would see no
    // difference to act on.
    ChangeLight();
    m_LastTunnel = m_InTunnel;
}

void mbChaseSetLight::Update() {
    if (m_InTunnel == m_LastTunnel)
        return;
    ChangeLight();
    m_LastTunnel = m_InTunnel;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseLight, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseLight::m_Target, &mbChaseLight::m_Refer1, &mbChaseLight::m_Color1, &mbChaseLight::m_Refer2,
                 &mbChaseLight::m_Color2, &mbChaseLight::m_Intensity, &mbChaseLight::m_Wait, &mbChaseLight::m_LifeTime,
                 &mbChaseLight::m_Light>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseSetLight, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseSetLight::m_BaseLight, &mbChaseSetLight::m_TunnelLight, &mbChaseSetLight::m_LastTunnel,
                 &mbChaseSetLight::m_InTunnel>();
}
