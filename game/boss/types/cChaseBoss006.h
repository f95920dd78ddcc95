#pragma once

// Boss 006's entity: the plain boss entity (cChaseBossPlain.h) with boss 006's prefab and behaviour and the tank's
// parts (cChaseBossTank.h); its engine loop is the fourth clip of the behaviour's m_AudioClip, played at the control
// object. Made by cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossPlain.h"
#include "game/boss/cChaseBossTank.h"

class cBoss006Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss006 : public cChaseBossPlainOf<cChaseBoss006, cBoss006Behaviour>, public cChaseBossTankParts {
    TAVRO_SCRIPT_CLASS(cChaseBoss006, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss006, cBoss006Behaviour>;

public:
    static constexpr int32_t kNumber = 6;
    static constexpr const char* kEntryLog = "cChaseBoss006";
    static constexpr float kDistanceOffset = 0.0f;
    static constexpr bool kQuakeCancel = false;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = false;
    static ePart NamePart(const System::String& name) {
        return IsSignal(name) ? ePart::kSignal : IsEmitter(name) ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part) { Take(part, m_ShadowObj); }
    // The engine loop, once the behaviour has its start position.
    void BehaviourPlaced();
};

} // namespace Tovrin1::Chase
