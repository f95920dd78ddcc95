#pragma once

// The escort vehicles' behaviours: boss behaviours whose action machinery keeps the vehicle on station, with their
// own loading, start-up, damage and death. Kind 001 starts its engine sound from a sound object, flashes red and
// blinks when hit and steers its animator's "Direction" by its sideways speed; kind 002 plays its first clip once
// at entry (its chase object does that), turns to the side it was hit from and emits energy on every hit. Both end
// in ActionTypeDead: ten seconds held at the depth where the vehicle died. See cChaseEscort.h for the objects.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossBehaviour.h"

class mbChaseBlink;

namespace TavroEngine {
class AudioClip;
}

class mbChaseEscort001 : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEscort001, cBossBehaviour)

public:
    static constexpr float DEAD_HOLD_TIME = 10.0f;

    System::String SE_ENGINE_LOOP = u"se_engine_loop";
    System::String SE_DAMAGE = u"se_damage";
    System::String STATE_DIRECTION = u"Direction";
    System::String STATE_DAMAGE_V = u"Damage_Vertical";
    System::String STATE_DAMAGE_H = u"Damage_Horizontal";
    float DISTANCE_OFFSET = 30.0f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_B_POS_Z = 55.0f;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastX = 0;
    float m_LastZ = 0;
    Obj<mbChaseBlink> m_Blink;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    static void unload();

    void preload() override;
    void Start() override;
    void Update() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    IEnumerator ActionTypeDead() override;
};

class mbChaseEscort002 : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEscort002, cBossBehaviour)

public:
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH = u"death";
    float DISTANCE_OFFSET = 30.0f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_B_POS_Z = 55.0f;
    Ref<System::Array<TavroEngine::Vector3>> bulletPos;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;

    mbChaseEscort002();
    void preload() override {}
    void Start() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    IEnumerator ActionTypeDead() override;
};

namespace Tovrin1::Chase {
// The damage a lock-on mark's "SetDamage" carries: the value narrowed to 32 bits, as the chase objects' own
// damage messages carry it.
int32_t EscortDamageMessageValue(int64_t damageValue);
} // namespace Tovrin1::Chase
