/*
 * Loads the biker type, adds its own two values to the shared ride setup and reports the
 * behaviour's damage motion. The constructor runs preload, which does its work only while the
 * static m_Loaded flag is clear.
 */
#include "game/chase/enemy/types/cChaseEnemy026.h"

#include "game/chase/enemy/types/cChaseEnemyBikerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy026::cChaseEnemy026(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBikerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 26;
    m_IllSize = 1;
}

void cChaseEnemy026::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy026::preload();
    m_Loaded = true;
}

void cChaseEnemy026::unload() {
    ClearCommon();
    mbChaseEnemy026::unload();
    m_Loaded = false;
}

void cChaseEnemy026::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    SetupRide(row.kind, posX, t);
    // The shared setup does not get these two from here by name, so they are set separately: 35
    // becomes 3.5, while t[6] is passed on unscaled. The entry must therefore hold at least seven
    // values.
    m_Beh->set_ATK01_MOVE_SPD3(float(t[5]) * 0.1f);
    m_Beh->set_ATK01_REDUCE_ENERGY(t[6]);
}

bool cChaseEnemy026::DamageMotion() const {
    // Reads the behaviour's flag directly and keeps no copy, so m_Beh must be set before this is
    // called.
    return m_Beh->m_motionDamageEnable;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy026, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy026::preload);
    klass.Method("unload", &cChaseEnemy026::unload);
    klass.Method("SetFadeIn", &cChaseEnemy026::SetFadeIn);
    klass.Method("setFadeOut", &cChaseEnemy026::setFadeOut);
    klass.Method("SetFadeWhite", &cChaseEnemy026::SetFadeWhite);
}

} // namespace Tovrin1::Chase
