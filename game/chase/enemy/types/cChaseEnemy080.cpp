/*
 * Turns an entry's integer list into a position, an AI pattern and the scaled attack values that
 * the behaviour runs on. SetupKind passes the list to setEntryParameter, which picks a setter by
 * kind; the setters write straight into m_Beh, so the behaviour must be there first. Constructing
 * an enemy loads the type's assets through preload, behind a static flag that all instances share.
 */
#include "game/chase/enemy/types/cChaseEnemy080.h"

#include "game/chase/bullet/cChaseBulletTornadoCreature.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy080, mbChaseEnemy080>;

cChaseEnemy080::cChaseEnemy080(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_EnemyId = 80;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy080::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy080::preload();
    cChaseBulletE0801::preload();
    m_Loaded = true;
}

void cChaseEnemy080::unload() {
    ClearCommon();
    mbChaseEnemy080::unload();
    cChaseBulletE0801::unload();
    // Without this reset the next preload would return early and load nothing.
    m_Loaded = false;
}

void cChaseEnemy080::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    m_OrbiumHitOffsetY = 1.0f;
    setEntryParameter(row.kind, target);
    // posX counts tenths around 20, so 25 gives 0.5 and 15 gives -0.5.
    m_X = float(posX - 20) * 0.1f;
    // Depth is measured from the player's offset: target[0] = 30 adds 30 * 0.1 / 0.3 = 10. It is
    // set even if the kind's setter returned false.
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
}

bool cChaseEnemy080::setEntryParameter(eItemKind kind, std::span<const int32_t> target) {
    if (kind == eItemKind::ENEMY_080_02)
        return setAttack2EntryParameter(target);
    if (kind == eItemKind::ENEMY_080_01)
        return setAttack1EntryParameter(target);
    return false;
}

bool cChaseEnemy080::setAttack1EntryParameter(std::span<const int32_t> target) {
    // The entry has refused a short list before the prefab was made; a direct call with one sets nothing.
    if (m_Beh == nullptr || target.size() < 9)
        return false;
    mbChaseEnemy080& b = *m_Beh;
    // kKeepsType leaves the pattern to this set-up, so each setter has to choose it.
    m_Type = eAIType::AI_PATTERN1;
    // Speeds and times come in hundredths (150 becomes 1.5); only the poison rate below is in
    // tenths (25 becomes 2.5).
    b.ATK01_MOVE_SPD = float(target[1]) * 0.01f;
    b.ATK01_ATK_TIME = float(target[2]) * 0.01f;
    b.ATK01_ATK_MOVE_SPD = float(target[3]) * 0.01f;
    b.ATK01_WAIT_TIME = float(target[4]) * 0.01f;
    b.ATK01_POISON_RATE = float(target[5]) * 0.1f;
    b.ATK01_POISON_TIME = float(target[6]) * 0.01f;
    b.ATK01_POISON_INTERVAL = float(target[7]) * 0.01f;
    // Damage is taken unscaled and never drops below 1, so 0 or a negative entry still gives 1.
    b.ATK01_POISON_DAMAGE = target[8] >= 1 ? float(target[8]) : 1.0f;
    if (m_Object != nullptr)
        m_Object->set_name(ObjectName(eItemKind::ENEMY_080_01));
    return true;
}

bool cChaseEnemy080::setAttack2EntryParameter(std::span<const int32_t> target) {
    if (m_Beh == nullptr || target.size() < 5)
        return false;
    mbChaseEnemy080& b = *m_Beh;
    m_Type = eAIType::AI_PATTERN2;
    b.ATK02_WAIT1_TIME = float(target[1]) * 0.01f;
    b.ATK02_ATK_MOVE_TIME = float(target[2]) * 0.01f;
    // Tenths here, unlike pattern 1's speeds: 15 becomes 1.5, not 0.15.
    b.ATK02_ATK_MOVE_SPD = float(target[3]) * 0.1f;
    b.ATK02_WAIT2_TIME = float(target[4]) * 0.01f;
    if (m_Object != nullptr)
        m_Object->set_name(ObjectName(eItemKind::ENEMY_080_02));
    return true;
}

void cChaseEnemy080::SetFadeTime(float time) {
    if (m_TargetTrans == nullptr)
        return;
    const auto fades = m_TargetTrans->gameObject()->GetComponentsInChildren<Eff_EnemyFade2>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_fade_in = time;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy080, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy080::preload);
    klass.Method("unload", &cChaseEnemy080::unload);
    klass.Method("SetFadeIn", &cChaseEnemy080::SetFadeIn);
}

} // namespace Tovrin1::Chase
