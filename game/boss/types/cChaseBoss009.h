#pragma once

// Boss 009's entity: the plain boss entity (cChaseBossPlain.h) with boss 009's prefab and behaviour, and its own
// steps: fire-point nodes made under the tail and the hands (the tail tip the thunder rings start from, the two
// muzzles of the explosives), the rigid bodies set from the behaviour's settings, the 2D body on the "hip" emitter,
// and the collision object that sleeps while the behaviour asks. Made by cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossPlain.h"

class cBoss009Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss009 : public cChaseBossPlainOf<cChaseBoss009, cBoss009Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss009, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss009, cBoss009Behaviour>;

public:
    static constexpr int32_t kNumber = 9;
    static constexpr const char* kEntryLog = "cChaseBoss009";
    static constexpr float kDistanceOffset = 9.0f;
    static constexpr bool kQuakeCancel = false;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"hip" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

    Obj<TavroEngine::GameObject> m_tail_End;
    Obj<TavroEngine::GameObject> m_MuzzleR;
    Obj<TavroEngine::GameObject> m_MuzzleL;
    Obj<TavroEngine::GameObject> m_collision;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
    void RigidSetup();
    void PerFrame();
};

} // namespace Tovrin1::Chase
