/*
 * Sets up a gun rider on the shared bike shape. The constructor calls preload, which loads once
 * behind a static flag that unload clears again. On entry, SetupKind scales the raw integers into
 * the behaviour's fields through m_Beh, so the behaviour must exist by then.
 */
#include "game/chase/enemy/types/cChaseEnemy027.h"

#include "game/chase/enemy/types/cChaseEnemyBikerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy027::cChaseEnemy027(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBikerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 27;
    m_IllSize = 1;
}

void cChaseEnemy027::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy027::preload();
    m_Loaded = true;
}

void cChaseEnemy027::unload() {
    ClearCommon();
    mbChaseEnemy027::unload();
    m_Loaded = false;
}

// Both kind rows declare nine values, so t[8] is the last one in range. For example, 50 in t[5]
// gives a distance of 5.0, and 50 in t[8] gives a wait of 0.5.
void cChaseEnemy027::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    SetupRide(row.kind, posX, t);
    mbChaseEnemy027& b = *m_Beh;
    b.ATK01_FIRE_DIST = float(t[5]) * 0.1f;
    b.ATK01_FIRE_ANGLE = float(t[6]) * 0.5f;
    b.ATK01_MOVE_SPD3 = float(t[7]) * 0.1f;
    b.ATK01_FIRE_WAIT = float(t[8]) * 0.01f;
}

void cChaseEnemy027::EntryTail(int32_t delay) {
    cChaseEnemyBikerOf::EntryTail(delay);
    // Cleared first so that no object from an earlier entry remains when nothing matches. The
    // search covers direct children and ends at the first match.
    m_ScaleObj = nullptr;
    if (m_ObjControl != nullptr) {
        const Obj<TavroEngine::Transform> c = m_ObjControl->transform();
        for (int32_t i = 0; i < c->childCount() && m_ScaleObj == nullptr; ++i)
            if (c->GetChild(i)->gameObject()->name() == System::String(u"scale"))
                m_ScaleObj = c->GetChild(i)->gameObject();
    }
}

bool cChaseEnemy027::DamageMotion() const {
    return m_Beh->m_DamageMotionEnable;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy027, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy027::preload);
    klass.Method("unload", &cChaseEnemy027::unload);
    klass.Method("SetFadeIn", &cChaseEnemy027::SetFadeIn);
    klass.Method("setFadeOut", &cChaseEnemy027::setFadeOut);
}

} // namespace Tovrin1::Chase
