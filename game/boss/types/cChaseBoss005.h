#pragma once

// Boss 005's entity: the plain boss entity (cChaseBossPlain.h) with boss 005's prefab and behaviour and the tank's
// parts (cChaseBossTank.h); its distance offset is the behaviour's DISTANCE_OFFSET, taken at entry. Made by
// cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossPlain.h"
#include "game/boss/cChaseBossTank.h"

class cBoss005Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss005 : public cChaseBossPlainOf<cChaseBoss005, cBoss005Behaviour>, public cChaseBossTankParts {
    TAVRO_SCRIPT_CLASS(cChaseBoss005, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss005, cBoss005Behaviour>;

public:
    static constexpr int32_t kNumber = 5;
    static constexpr const char* kEntryLog = "cChaseBoss005";
    // The enemy's own default until the entry reads the behaviour's DISTANCE_OFFSET.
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
    void BehaviourFound();
};

} // namespace Tovrin1::Chase
