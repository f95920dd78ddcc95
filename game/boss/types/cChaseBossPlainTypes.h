#pragma once

// The entities of the plain bosses whose attacks are their own issues' (020, 022 to 025, 031, 032, 047, 050, 053,
// 054, 065, 085): each is the plain boss entity (cChaseBossPlain.h) with its row of cChaseBossTypes, the parts its
// prefab hands it and the few steps of its own. 020 makes fire points under its tail and hands and keeps one
// collision asleep with the behaviour; 022 and 085 take their distance offset from the behaviour; 032, 053 and 054
// carry a foot spark under their shadow that burns while the animator plays the run state, and 032 jumps when its
// upper bike collision meets a "GoodWall". None of them slides or jumps for the stage. Made by
// cChaseEnemy::CreateBoss by their class names; main thread only.

#include "game/boss/cChaseBossPlain.h"

namespace TavroEngine {
class Animator;
}

class cBoss020Behaviour;
class cBoss022Behaviour;
class cBoss023Behaviour;
class cBoss024Behaviour;
class cBoss025Behaviour;
class cBoss031Behaviour;
class cBoss032Behaviour;
class cBoss047Behaviour;
class cBoss050Behaviour;
class cBoss053Behaviour;
class cBoss054Behaviour;
class cBoss065Behaviour;
class cBoss085Behaviour;

namespace Tovrin1::Chase {

// The flying and walking bosses of one shape: no entry of their own without a stage, 10 of distance offset, the
// course quakes cancelled. SHADOW: the "shadow" part is set up as the enemy's shadow.
template <class T, class Beh, bool SHADOW> class cChaseBossWalkerOf : public cChaseBossPlainOf<T, Beh> {
    using Base = cChaseBossPlainOf<T, Beh>;

public:
    using typename Base::ePart;
    static constexpr float kDistanceOffset = 10.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = true;
    using Base::Base;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
};

#define TAVRO_BOSS_WALKER(N, SHADOW, EMITTER, ON_EMITTER)                                                              \
    class cChaseBoss##N : public cChaseBossWalkerOf<cChaseBoss##N, cBoss##N##Behaviour, SHADOW> {                      \
        TAVRO_SCRIPT_CLASS(cChaseBoss##N, cChaseEnemy)                                                                 \
        friend class cChaseBossPlainOf<cChaseBoss##N, cBoss##N##Behaviour>;                                            \
        friend class cChaseBossWalkerOf<cChaseBoss##N, cBoss##N##Behaviour, SHADOW>;                                   \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr int32_t kNumber = 1##N - 1000;                                                                \
        static constexpr const char* kEntryLog = "cChaseBoss" #N;                                                      \
        static constexpr bool kCollisionOnEmitter = ON_EMITTER;                                                        \
        static ePart NamePart(const System::String& name) {                                                            \
            return name == u"signal" ? ePart::kSignal : name == EMITTER ? ePart::kEmitter : ePart::kNone;              \
        }                                                                                                              \
        using cChaseBossWalkerOf::cChaseBossWalkerOf;                                                                  \
    };

TAVRO_BOSS_WALKER(023, false, u"Hips", false)
TAVRO_BOSS_WALKER(031, false, u"Hips", false)
TAVRO_BOSS_WALKER(024, true, u"Hips", true)
TAVRO_BOSS_WALKER(025, true, u"Hips", true)
TAVRO_BOSS_WALKER(047, true, u"Hips", true)
TAVRO_BOSS_WALKER(050, true, u"Hips", true)

#undef TAVRO_BOSS_WALKER

// Boss 065: a walker whose emitter is "Hip" and whose head part goes to its behaviour.
class cChaseBoss065 : public cChaseBossWalkerOf<cChaseBoss065, cBoss065Behaviour, true> {
    TAVRO_SCRIPT_CLASS(cChaseBoss065, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss065, cBoss065Behaviour>;
    friend class cChaseBossWalkerOf<cChaseBoss065, cBoss065Behaviour, true>;

public:
    static constexpr int32_t kNumber = 65;
    static constexpr const char* kEntryLog = "cChaseBoss065";
    static constexpr bool kCollisionOnEmitter = true;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hip" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossWalkerOf::cChaseBossWalkerOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
};

// Boss 020: fire points "tail_End", "MuzzleL" and "MuzzleR" made under "tail1", "L_hand" and "R_hand"; the collision
// object (the last rigid body carrying a cChaseCollision) sleeps while the behaviour's m_CollisionSleep is set.
class cChaseBoss020 : public cChaseBossPlainOf<cChaseBoss020, cBoss020Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss020, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss020, cBoss020Behaviour>;

public:
    static constexpr int32_t kNumber = 20;
    static constexpr const char* kEntryLog = "cChaseBoss020";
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

// Bosses 022 and 085: the distance offset is the behaviour's DISTANCE_OFFSET once it is found; the "shadow" part is
// the enemy's shadow object as it is.
class cChaseBoss022 : public cChaseBossPlainOf<cChaseBoss022, cBoss022Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss022, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss022, cBoss022Behaviour>;

public:
    static constexpr int32_t kNumber = 22;
    static constexpr const char* kEntryLog = "cChaseBoss022";
    static constexpr float kDistanceOffset = 0.0f; // the enemy's own default until the entry reads the behaviour's
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = false;
    static constexpr bool kRiderAnimations = false;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"hip" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
    void BehaviourFound();
};

class cChaseBoss085 : public cChaseBossPlainOf<cChaseBoss085, cBoss085Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss085, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss085, cBoss085Behaviour>;

public:
    static constexpr int32_t kNumber = 85;
    static constexpr const char* kEntryLog = "cChaseBoss085";
    static constexpr float kDistanceOffset = 4.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static constexpr bool kRiderAnimations = false;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hips" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
    void BehaviourFound();
};

// The foot-spark bosses 032, 053 and 054: the spark is cloned under the "shadow" part (where the enemy's shadow is
// set up) and its spawners are switched on while the animator under the control object plays the behaviour's run
// state and off in any other state, tested once per update. It starts on, as the prefab made it.
template <class T, class Beh> class cChaseBossSparkOf : public cChaseBossPlainOf<T, Beh> {
    using Base = cChaseBossPlainOf<T, Beh>;

public:
    using typename Base::ePart;
    static constexpr float kDistanceOffset = 17.0f;
    static constexpr bool kQuakeCancel = false;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kCollisionOnEmitter = true;
    static constexpr bool kRiderAnimations = false;
    static constexpr float JUMP_WAIT_TIME = 0.5f;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Emitter" ? ePart::kEmitter : ePart::kNone;
    }

    static inline Obj<TavroEngine::GameObject> m_Eff_FootSpark_00Org;

    cChaseBossSparkOf() = default;
    explicit cChaseBossSparkOf(const Obj<TavroEngine::GameObject>& obj);

    Obj<TavroEngine::GameObject> m_FootSparkObj;
    Obj<TavroEngine::Animator> m_FootSparkAnim;
    bool m_FootSparkActive = true;

    // The spark's switch of one update (public for the table test).
    void FootSpark();

protected:
    static void PreloadMore();
    static void UnloadMore();
    void ExtraPart(const Obj<TavroEngine::GameObject>& part);
    void BehaviourPlaced();
    void PerFrame() { FootSpark(); }
};

class cChaseBoss053 : public cChaseBossSparkOf<cChaseBoss053, cBoss053Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss053, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss053, cBoss053Behaviour>;
    friend class cChaseBossSparkOf<cChaseBoss053, cBoss053Behaviour>;

public:
    static constexpr int32_t kNumber = 53;
    static constexpr const char* kEntryLog = "cChaseBoss053";
    static constexpr const char* kFootSpark =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type001/Eff_Boss014_Type001_FootSpark_00.prefab";
    using cChaseBossSparkOf::cChaseBossSparkOf;
};

class cChaseBoss054 : public cChaseBossSparkOf<cChaseBoss054, cBoss054Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss054, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss054, cBoss054Behaviour>;
    friend class cChaseBossSparkOf<cChaseBoss054, cBoss054Behaviour>;

public:
    static constexpr int32_t kNumber = 54;
    static constexpr const char* kEntryLog = "cChaseBoss054";
    static constexpr const char* kFootSpark =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type002/Eff_Boss014_Type002_FootSpark_00.prefab";
    using cChaseBossSparkOf::cChaseBossSparkOf;
};

// Boss 032 also orders its behaviour's jump when its upper bike collision meets a "GoodWall", at most once per
// 0.5 s of cooldown.
class cChaseBoss032 : public cChaseBossSparkOf<cChaseBoss032, cBoss032Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss032, cChaseEnemy)
    friend class cChaseBossPlainOf<cChaseBoss032, cBoss032Behaviour>;
    friend class cChaseBossSparkOf<cChaseBoss032, cBoss032Behaviour>;

public:
    static constexpr int32_t kNumber = 32;
    static constexpr const char* kEntryLog = "cChaseBoss032";
    static constexpr const char* kFootSpark = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/"
                                              "Eff_Boss006_Type003_FootSpark_Instance_00.prefab";
    cChaseBoss032() = default;
    explicit cChaseBoss032(const Obj<TavroEngine::GameObject>& obj);

    float m_JumpCountWait1 = 0;

    // The jump-trigger walk over this frame's boss fence contacts, then the cooldown (public for the table test).
    void JumpTriggers();

protected:
    void AfterMove() { JumpTriggers(); }
};

} // namespace Tovrin1::Chase
