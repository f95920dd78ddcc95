/*
 * Sets up enemy 068 on the bike riders' shape and turns ten course values into the behaviour's
 * fields. The constructor runs preload, guarded by m_Loaded until unload clears it. SetupKind
 * fills position, pattern and attack values, EntryTail looks up the scale node, and SetFadeIn
 * extends the base fade to the particle and mesh effects.
 */
#include "game/chase/enemy/types/cChaseEnemy068.h"

#include "game/chase/enemy/types/cChaseEnemyBikerImpl.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy068::cChaseEnemy068(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBikerOf(obj) {
    BODY_ROOT = "bi_002_013_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 68;
    m_IllSize = 1;
}

void cChaseEnemy068::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy068::preload();
    m_Loaded = true;
}

void cChaseEnemy068::unload() {
    ClearCommon();
    mbChaseEnemy068::unload();
    // The bomb and the pillar load their templates when they are first made, and keep them.
    m_Loaded = false;
}

void cChaseEnemy068::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(t[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    // The element below is the kind's distance from ENEMY_068_01, so the four kinds have to stay
    // consecutive and in element order in eItemKind; inserting one between them would shift the
    // bombs.
    mbChaseEnemy068& b = *m_Beh;
    b.ATK01_MOVE1_SPD = float(t[1]) * 0.1f;
    b.ATK01_MOVE2_SPD_X = float(t[2]) * 0.1f;
    b.ATK01_MOVE2_SPD_Z = float(t[3]) * 0.1f;
    // Exactly 0 is the marker that becomes -1; 150 gives 1.5, and a negative value is merely
    // scaled.
    b.ATK01_MOVE2_TIME = t[4] == 0 ? -1.0f : float(t[4]) * 0.01f;
    b.ATK01_MOVE3_TIME = float(t[5]) * 0.01f;
    // The kind is the element; t[6] is not read.
    b.ATK01_ATK_ELEMENT = int32_t(row.kind) - int32_t(eItemKind::ENEMY_068_01);
    b.ATK01_ATK_SPD = float(t[7]) * 0.1f;
    // Here the marker is any negative value, unlike the weave time above: 0 stays a time of 0, and
    // -20 becomes -1, not -0.2.
    b.ATK01_PROVOKE_TIME = t[8] < 0 ? -1.0f : float(t[8]) * 0.01f;
    // An integer amount, unscaled; negative input becomes 0, so a theft tick cannot take a
    // negative amount.
    b.ATK01_PROVOKE_ENERGY = t[9] >= 1 ? t[9] : 0;
}

void cChaseEnemy068::EntryTail(int32_t delay) {
    // The riders' own tail runs first; the scale node is then searched among the control object's
    // direct children, and stays null if none matches.
    cChaseEnemyBikerOf::EntryTail(delay);
    m_ScaleObj = nullptr;
    if (m_ObjControl != nullptr) {
        const Obj<TavroEngine::Transform> c = m_ObjControl->transform();
        for (int32_t i = 0; i < c->childCount(); ++i)
            if (c->GetChild(i)->gameObject()->name() == System::String(u"scale")) {
                m_ScaleObj = c->GetChild(i)->gameObject();
                break;
            }
    }
}

void cChaseEnemy068::SetFadeIn(bool val) {
    cChaseEnemy::SetFadeIn(val);
    if (m_TargetTrans == nullptr)
        return;
    const auto effs = m_TargetTrans->gameObject()->GetComponentsInChildren<Eff_EnemyEffFade>();
    // The flag is the inverse of val: fading out sets m_EffStop to true, fading in clears it so
    // the effects run again.
    for (int32_t i = 0; i < effs->Length(); ++i)
        (*effs)[i]->m_EffStop = !val;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy068, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy068::preload);
    klass.Method("unload", &cChaseEnemy068::unload);
    klass.Method("SetFadeIn", &cChaseEnemy068::SetFadeIn);
}

} // namespace Tovrin1::Chase
