/*
 * Loads and unloads what the first searchlight needs, its laser projectile included, and registers
 * the class for scripts; entering, following and dying come from the searchlight template.
 */
#include "game/chase/enemy/types/cChaseEnemy011.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemySearchlightImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy011::cChaseEnemy011(const Obj<TavroEngine::GameObject>& obj)
    : cChaseEnemySearchlightOf(obj, "en_004_001_body", 11) {}

void cChaseEnemy011::preload() {
    // Calls after the first return here until unload lowers the flag.
    if (m_Loaded)
        return;
    LoadCommon();
    cChaseBulletE0111::preload();
    mbChaseEnemy011::preload();
    m_Loaded = true;
}

void cChaseEnemy011::unload() {
    ClearCommon();
    cChaseBulletE0111::unload();
    mbChaseEnemy011::unload();
    m_Loaded = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy011::preload);
    klass.Method("unload", &cChaseEnemy011::unload);
    // SetFadeIn is inherited from the base, but is registered under this class.
    klass.Method("SetFadeIn", &cChaseEnemy011::SetFadeIn);
}

} // namespace Tovrin1::Chase
