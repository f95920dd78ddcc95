#pragma once

// The demo animation player on the root of a duel effect animation prefab: at wake-up it makes one hidden instance
// of every entry's effect and attaches it (to another entry's instance by index, a scene object, a duel battler,
// or a named node below one of them); playing the demo starts the prefab's legacy animation and the entries marked
// to start at once, and the clips start further entries and sounds through their events (ParticlePlay, SePlay,
// SeRandomCount, SeRandomPlay). Each started entry hides itself again after its own end time. Instances live until
// reset or destruction. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace Tovrin1::Sys {
enum class eSeId : int32_t;
}

namespace Tovrin1::Effect {

// One entry of the player's list (prefab settings).
class cEffect : public System::Object {
    TAVRO_SCRIPT_CLASS(cEffect, System::Object)
public:
    Obj<TavroEngine::GameObject> EffectObject;
    TavroEngine::Vector3 Position;
    TavroEngine::Vector3 Rotation;
    System::String RootAttachName;
    System::String NodeAttachName;
    float EndTime = 0;
    bool JustStart = false;
};

// The running state of one entry: a time written only while started.
class cEffectStatus : public System::Object {
    TAVRO_SCRIPT_CLASS(cEffectStatus, System::Object)
public:
    void initialize() {
        m_Time = 0;
        m_Started = false;
    }
    void start() { m_Started = true; }
    void end() { m_Started = false; }
    float Time() const { return m_Time; }
    void set_Time(float value) {
        if (m_Started)
            m_Time = value;
    }
    bool isActive() const { return m_Started; }

private:
    float m_Time = 0;
    bool m_Started = false;
};

class cDemoAnimNotClone : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cDemoAnimNotClone, TavroEngine::ScriptBehaviour)
public:
    System::String m_Label;
    Ref<System::Array<Ref<cEffect>>> m_Particle = MakeRef<System::Array<Ref<cEffect>>>(0);

    void playAnimation();
    void stopAnimation();
    void reset();

    // Animation event targets.
    void ParticlePlay(int32_t id);
    void SePlay(Tovrin1::Sys::eSeId id);
    void SeRandomCount(int32_t count) { m_SeCount = count; }
    void SeRandomPlay(Tovrin1::Sys::eSeId id);
    // The id SeRandomPlay plays for a random value r in [0, 1].
    static int32_t RandomSeId(int32_t id, int32_t count, float r);

    // Read-outs for tools and tests: the instance of entry i (none for an empty slot) and its status.
    Obj<TavroEngine::GameObject> Instance(int32_t i) const;
    Ref<cEffectStatus> Status(int32_t i) const;
    int32_t SeCount() const { return m_SeCount; }

    void SetAnimationSpeed(const Obj<TavroEngine::GameObject>& obj, float val);

private:
    void Awake();
    void Update();
    void OnDestroy();
    void initialize();
    void justPlay();
    static void SetPlayAutomatically(const Obj<TavroEngine::GameObject>& obj, bool val);
    static void SetPlay(const Obj<TavroEngine::GameObject>& obj);
    int32_t Count() const { return m_Particle != nullptr ? m_Particle->Length() : 0; }

    Ref<System::Array<Ref<cEffectStatus>>> m_EffectStatus;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_EffectObjects;
    int32_t m_SeCount = 0;
};

} // namespace Tovrin1::Effect
