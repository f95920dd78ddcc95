#pragma once

// The plain boss entity (007, 008 and the other bosses with no per-frame work of their own): the chase object the
// stage holds as its boss. It loads and instantiates the boss prefab, wires the prefab's parts into the chase-object
// frame (the parts its class names: signal, emitter ...), sets up the 2D body and lock-on marks from its row of
// cChaseBossTypes, and takes over its behaviour's position every frame. The behaviour (the class's Beh) owns the
// movement and the attacks.
//
// T declares kNumber, kEntryLog, the entry's constants (kDistanceOffset, kQuakeCancel, kNeedsStage: the
// constructor loads nothing without a stage, kCollisionOnEmitter: the 2D body on the emitter instead of the control
// object, and optionally kRiderAnimations = false: the entry marks no animation with player id 1) and a static
// NamePart(name) giving the part field a prefab part's name fills (kSignal, kEmitter or kNone); a class may shadow the
// hooks ExtraPart (a part of no field), RigidSetup (the rigid-body steps), BehaviourFound (right after the typed
// behaviour is found, before the object is parented), BehaviourPlaced (after the behaviour has its start position,
// before the 2D body and marks are set up), PerFrame (its own work after the lock-on update), AfterMove (after the
// position hand-over, not during a wall attack) and the static PreloadMore and UnloadMore (templates of its own). The
// stage makes it through cChaseEnemy::CreateBoss by its class name, enters it once and updates it every frame while its
// object exists. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

class cBossBehaviour;

namespace Tovrin1::Chase {

template <class T, class Beh> class cChaseBossPlainOf : public cChaseEnemy {
public:
    enum class ePart { kNone, kSignal, kEmitter };

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Enemy01Org;
    static void preload();
    static void unload();

    cChaseBossPlainOf() = default;
    explicit cChaseBossPlainOf(const Obj<TavroEngine::GameObject>& obj);

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, int32_t target, int32_t slot) override;
    using cChaseEnemy::EntryEnemy;
    void UpdateEnemy(float px, float pz) override;
    void UpdateA(float, float) {}

    Obj<cBossBehaviour> m_Behaviour;
    Obj<Beh> m_Beh;

protected:
    void ExtraPart(const Obj<TavroEngine::GameObject>&) {}
    void RigidSetup();
    void BehaviourFound() {}
    void BehaviourPlaced() {}
    void PerFrame() {}
    void AfterMove() {}
    static void PreloadMore() {}
    static void UnloadMore() {}
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace Tovrin1::Chase
