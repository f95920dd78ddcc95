#pragma once

// The entities of bosses 010, 011 (the armed robots) and 014 (the runner) on the plain boss entity
// (cChaseBossPlain.h), each a row of cChaseBossTypes. 010 and 011 walk no part names and take the 2D body on the
// control object; 014 takes its signal and emitter by name, its 2D body on the emitter, and in its update neither
// shows nor hides its lock-on marks and takes over only the behaviour's x and z. Made by cChaseEnemy::CreateBoss by
// their class names. Main thread only.

#include "game/boss/cChaseBossPlain.h"

class cBoss010Behaviour;
class cBoss011Behaviour;
class cBoss014Behaviour;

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
        static constexpr bool kNeedsStage = true;                                                                      \
        static constexpr bool kCollisionOnEmitter = false;                                                             \
        static ePart NamePart(const System::String&) { return ePart::kNone; }                                          \
        using cChaseBossPlainOf::cChaseBossPlainOf;                                                                    \
    };

TAVRO_BOSS_ROBOT(010)
TAVRO_BOSS_ROBOT(011)

#undef TAVRO_BOSS_ROBOT

class cChaseBoss014 : public cChaseBossPlainOf<cChaseBoss014, cBoss014Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss014, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss014, cBoss014Behaviour>;

public:
    static constexpr int32_t kNumber = 14;
    static constexpr const char* kEntryLog = "cChaseBoss014";
    static constexpr float kDistanceOffset = 0.0f;
    static constexpr bool kQuakeCancel = false;
    static constexpr bool kNeedsStage = true;
    static constexpr bool kCollisionOnEmitter = true;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Emitter" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

    void UpdateEnemy(float px, float pz) override;
    Obj<TavroEngine::Animator> m_FootSparkAnim;

protected:
    void EntryDone();
};

} // namespace Tovrin1::Chase
