/*
 * Loads and releases what the type shares, sets up each new enemy and hands the entry's values to
 * its behaviour. The constructor calls preload itself, so an enemy made without an earlier preload
 * still gets its assets loaded.
 */
#include "game/chase/enemy/types/cChaseEnemy020.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy020::cChaseEnemy020(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFollowerOf(obj) {
    BODY_ROOT = "en_007_001_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 20;
    m_IllSize = 1;
}

void cChaseEnemy020::preload() {
    // The flag is static, so later enemies return here at once until unload clears it.
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy020::preload();
    m_Loaded = true;
}

void cChaseEnemy020::unload() {
    ClearCommon();
    mbChaseEnemy020::unload();
    m_Loaded = false;
}

void cChaseEnemy020::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    ApplyTuning(kTuning, target);
    // Zero and negative values both leave the skip off.
    m_Beh->ATK01_SKIP = target[6] > 0;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy020, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy020::preload);
    klass.Method("unload", &cChaseEnemy020::unload);
    klass.Method("SetFadeIn", &cChaseEnemy020::SetFadeIn);
}

} // namespace Tovrin1::Chase
