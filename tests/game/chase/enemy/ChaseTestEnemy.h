#pragma once

// The tests' own chase object: enemy type 009, a number no enemy type uses. Its prefab is built in code:
//   "enemy009" (m_Object) / "control" (m_ObjControl) / "body" (mark target, a mesh renderer, a layer-10 scan
//   collision) and "dummy" / "body" (the transparent twin), plus the two wall-slide spark nodes.
// Entry runs the common entry (SetEntry with target "body"); the protected operations are opened for the tests.

#include "game/chase/enemy/cChaseEnemy.h"

namespace Tovrin1::Chase {

class cChaseEnemy009 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseEnemy009, cChaseEnemy)

public:
    static inline int preloads = 0;
    static inline int unloads = 0;
    static void preload() { ++preloads; }
    static void unload() { ++unloads; }

    cChaseEnemy009() = default;
    explicit cChaseEnemy009(const Obj<TavroEngine::GameObject>& obj);

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;
    // The boss form, as the stage's older tests enter plain objects.
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, int32_t target, int32_t slot) override;

    int32_t damages = 0;
    void ExecDamage(int64_t damageValue, int32_t flag) override {
        ++damages;
        cChaseEnemy::ExecDamage(damageValue, flag);
    }

    using cChaseEnemy::CheckCollisionOff;
    using cChaseEnemy::DestroyCollision;
    using cChaseEnemy::m_SwapCount;
    using cChaseEnemy::MoveXZ;
    using cChaseEnemy::SetAlpha;
    using cChaseEnemy::SetFadeIn;
    using cChaseEnemy::SetFadeWhite;
    using cChaseEnemy::SetRenderer;
    using cChaseEnemy::SetScanCollision;
    using cChaseEnemy::SetupAlphaShader;
    using cChaseEnemy::SetupAttribute;
    using cChaseEnemy::SetupWallAttachNode;
    using cChaseEnemy::UpdateAge;
    using cChaseEnemy::UpdateLockOnBoss;
};

} // namespace Tovrin1::Chase
