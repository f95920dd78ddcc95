/*
 * Manages the type's shared assets and passes an entry's position and tuning to the enemy and its
 * behaviour. Construction goes through preload, and the static m_Loaded flag keeps repeated
 * construction from loading again.
 */
#include "game/chase/enemy/types/cChaseEnemy022.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy022::cChaseEnemy022(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFollowerOf(obj) {
    BODY_ROOT = "en_008_001_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 22;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy022::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy022::preload();
    m_Loaded = true;
}

void cChaseEnemy022::unload() {
    ClearCommon();
    mbChaseEnemy022::unload();
    // There is no count of users: one unload clears the flag however many enemies have called
    // preload, and the next preload loads everything again.
    m_Loaded = false;
}

void cChaseEnemy022::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    // One table is enough because kKinds has a single row.
    ApplyTuning(kTuning, target);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy022, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy022::preload);
    klass.Method("unload", &cChaseEnemy022::unload);
    klass.Method("SetFadeIn", &cChaseEnemy022::SetFadeIn);
    klass.Method("SetWarpIn", &cChaseEnemy022::SetWarpIn);
}

} // namespace Tovrin1::Chase
