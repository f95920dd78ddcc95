#pragma once

// Course lights.
// - mbChaseLight: a point light on a boss attack that marks the danger zone: after m_Wait seconds it works for
//   m_LifeTime seconds, lit in m_Color2 while the target stands inside the inner circle (m_Refer2), in m_Color1
//   inside the outer one (m_Refer1; diameters are the circles' lossy scale x), dark otherwise and for good after.
//   A target exactly on a circle's edge is outside it.
// - mbChaseSetLight: switches between the course's normal lights and its tunnel lights; the stage manager writes
//   m_InTunnel (its tunnel switch) and the next Update applies a change.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class GameObject;
class Light;
} // namespace TavroEngine

class mbChaseLight : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseLight, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Target;
    Obj<TavroEngine::GameObject> m_Refer1;
    TavroEngine::Color m_Color1 = TavroEngine::Color::white();
    Obj<TavroEngine::GameObject> m_Refer2;
    TavroEngine::Color m_Color2 = TavroEngine::Color::white();
    float m_Intensity = 1.0f;
    float m_Wait = 0.05f;
    float m_LifeTime = 3.0f;
    Obj<TavroEngine::Light> m_Light;

    void Start();
    void Update();
};

class mbChaseSetLight : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseSetLight, TavroEngine::ScriptBehaviour)

public:
    Ref<System::Array<Obj<TavroEngine::Light>>> m_BaseLight;
    Ref<System::Array<Obj<TavroEngine::Light>>> m_TunnelLight;
    bool m_LastTunnel = false;
    bool m_InTunnel = false;

    void ChangeLight();

    void Start();
    void Update();
};
