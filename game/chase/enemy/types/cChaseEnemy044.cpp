/*
 * Sets up one enemy type: shared assets, tuning from the course entry and the model's scale node.
 * Construction preloads once for the type behind the static m_Loaded flag, until unload clears it.
 * SetupKind fills the behaviour's speeds and times, and EntryTail adds the node lookup to the
 * base's own tail.
 */
#include "game/chase/enemy/types/cChaseEnemy044.h"

#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemyBikerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy044::cChaseEnemy044(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBikerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 44;
    m_IllSize = 1;
}

void cChaseEnemy044::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy044::preload();
    cChaseBulletE0441::preload();
    m_Loaded = true;
}

void cChaseEnemy044::unload() {
    ClearCommon();
    mbChaseEnemy044::unload();
    cChaseBulletE0441::unload();
    m_Loaded = false;
}

// Needs all seven values that kKinds declares, t[0] to t[6].
void cChaseEnemy044::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> t) {
    mbChaseEnemy044& b = *m_Beh;
    m_X = float(posX - 20) * 0.1f;
    // An entry depth of 15 becomes 1.5 / 0.3, about 5 beyond the player's offset.
    m_Z = cMakeMap::GetPlayerOffset() + float(t[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    // Speeds and the distance come in tenths with no floor: 35 gives 3.5, and 0 stays 0.
    b.ATK01_MOVE_SPD1 = float(t[1]) * 0.1f;
    b.ATK01_MOVE_SPD2X = float(t[2]) * 0.1f;
    b.ATK01_MOVE_SPD2Z = float(t[3]) * 0.1f;
    // No weaving below 1.
    b.ATK01_WAIT1 = t[4] >= 1 ? float(t[4]) * 0.01f : -1.0f;
    b.ATK01_MOVE_DIST = float(t[5]) * 0.1f;
    b.ATK01_MOVE_SPD4 = float(t[6]) * 0.1f;
}

void cChaseEnemy044::EntryTail(int32_t delay) {
    cChaseEnemyBikerOf::EntryTail(delay);
    // Cleared first, so a model without a "scale" child leaves null here and not the node of an
    // earlier entry.
    m_ScaleObj = nullptr;
    if (m_ObjControl != nullptr)
        if (const Obj<TavroEngine::Transform> s = m_ObjControl->transform()->Find(System::String(u"scale"));
            s != nullptr)
            m_ScaleObj = s->gameObject();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy044, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy044::preload);
    klass.Method("unload", &cChaseEnemy044::unload);
    klass.Method("SetFadeIn", &cChaseEnemy044::SetFadeIn);
    klass.Method("setFadeOut", &cChaseEnemy044::setFadeOut);
}

} // namespace Tovrin1::Chase
