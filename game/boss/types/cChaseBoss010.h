#pragma once

// The entities of bosses 010, 011 (the armed robots), 017 (the storm dragon), 018 (the drone flyer), 014 (the runner)
// and 015 (the fire demon) on the plain boss entity (cChaseBossPlain.h), each a row of cChaseBossTypes. 010 and 011
// walk no part names and take the 2D body on the control object; 014 takes its signal and emitter by name, its 2D body
// on the emitter, and in its update neither shows nor hides its lock-on marks and takes over only the behaviour's x
// and z; 015 takes its signal, its "Hips" as emitter (the 2D body's place) and its two hands, and cancels the course
// quakes. Made by cChaseEnemy::CreateBoss by their class names. Main thread only.

#include "game/boss/cChaseBossPlain.h"

class cBoss010Behaviour;
class cBoss011Behaviour;
class cBoss017Behaviour;
class cBoss018Behaviour;
class cBoss014Behaviour;
class cBoss015Behaviour;

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

#define TAVRO_BOSS_ROBOT(N)                                                                                            \
    class cChaseBoss##N : public cChaseBossPlainOf<cChaseBoss##N, cBoss##N##Behaviour> {                               \
        TAVRO_SCRIPT_CLASS(cChaseBoss##N, cChaseEnemy)                                                                 \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr int32_t kNumber = 1##N - 1000;                                                                \
        static constexpr const char* kEntryLog = "cChaseBoss" #N;                                                      \
        static constexpr float kDistanceOffset = 0.0f;                                                                 \
        static constexpr bool kQuakeCancel = false;                                                                    \
        static constexpr bool kNeedsStage = false;                                                                     \
        static constexpr bool kCollisionOnEmitter = false;                                                             \
        static ePart NamePart(const System::String&) { return ePart::kNone; }                                          \
        using cChaseBossPlainOf::cChaseBossPlainOf;                                                                    \
    };

TAVRO_BOSS_ROBOT(010)
TAVRO_BOSS_ROBOT(011)

#undef TAVRO_BOSS_ROBOT

// Boss 017, the storm dragon: its signal, its "Hips" as emitter (the 2D body's place) and its shadow by name, held
// 10 further out and cancelling the course quakes.
class cChaseBoss017 : public cChaseBossPlainOf<cChaseBoss017, cBoss017Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss017, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss017, cBoss017Behaviour>;

public:
    static constexpr int32_t kNumber = 17;
    static constexpr const char* kEntryLog = "cChaseBoss017";
    static constexpr float kDistanceOffset = 10.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hips" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
};

// Boss 018, the drone flyer: its signal, its "Hips" as emitter and its shadow by name, its four anchors ("posBelly",
// "posHandR", "posHandL", "Muzzle") handed to the behaviour's m_PosObj, and its 2D body on the signal.
class cChaseBoss018 : public cChaseBossPlainOf<cChaseBoss018, cBoss018Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss018, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss018, cBoss018Behaviour>;

public:
    static constexpr int32_t kNumber = 18;
    static constexpr const char* kEntryLog = "cChaseBoss018";
    static constexpr float kDistanceOffset = 10.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = false;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hips" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
    Obj<TavroEngine::GameObject> CollisionTarget() const { return m_Signal; }
};

class cChaseBoss014 : public cChaseBossPlainOf<cChaseBoss014, cBoss014Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss014, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss014, cBoss014Behaviour>;

public:
    static constexpr int32_t kNumber = 14;
    static constexpr const char* kEntryLog = "cChaseBoss014";
    static constexpr float kDistanceOffset = 0.0f;
    static constexpr bool kQuakeCancel = false;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static constexpr bool kRiderAnimations = false;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Emitter" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

    void UpdateEnemy(float px, float pz) override;
    Obj<TavroEngine::Animator> m_FootSparkAnim;

protected:
    void BehaviourPlaced();
};

class cChaseBoss015 : public cChaseBossPlainOf<cChaseBoss015, cBoss015Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss015, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss015, cBoss015Behaviour>;

public:
    static constexpr int32_t kNumber = 15;
    static constexpr const char* kEntryLog = "cChaseBoss015";
    static constexpr float kDistanceOffset = 0.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hips" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

    Obj<TavroEngine::GameObject> m_HandR;
    Obj<TavroEngine::GameObject> m_HandL;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
};

} // namespace Tovrin1::Chase
