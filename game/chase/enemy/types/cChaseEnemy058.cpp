/*
 * Sets up enemy 058 on the common frame and passes eight course values to its behaviour through
 * setters. SetupKind is the entry's route and setEntryParameter a direct one; both end in
 * setAttack1EntryParameter, but SetupKind alone also places the enemy. The constructor runs
 * preload, whose m_Loaded flag is shared by instances until unload clears it.
 */
#include "game/chase/enemy/types/cChaseEnemy058.h"

#include "game/chase/bullet/cChaseBulletE0581.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

// Instantiates the frame's member functions for this type here, where cChaseEnemyFrameImpl.h has
// made their bodies visible.
template class cChaseEnemyFrameOf<cChaseEnemy058, mbChaseEnemy058>;

cChaseEnemy058::cChaseEnemy058(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_EnemyId = 58;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy058::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy058::preload();
    cChaseBulletE0581::preload();
    m_Loaded = true;
}

void cChaseEnemy058::unload() {
    ClearCommon();
    mbChaseEnemy058::unload();
    cChaseBulletE0581::unload();
    m_Loaded = false;
}

bool cChaseEnemy058::setEntryParameter(eItemKind kind, std::span<const int32_t> target) {
    if (kind != eItemKind::ENEMY_058_01)
        return false;
    return setAttack1EntryParameter(target);
}

// A false return leaves the pattern, the behaviour and the name untouched, as the test comes
// before any write. A missing m_Object skips just the renaming and still returns true.
bool cChaseEnemy058::setAttack1EntryParameter(std::span<const int32_t> target) {
    // The entry has refused a short list before the prefab was made; a direct call with one sets nothing.
    if (m_Beh == nullptr || target.size() < 8)
        return false;
    m_Type = eAIType::AI_PATTERN1;
    mbChaseEnemy058& b = *m_Beh;
    b.set_ATK01_APPEAR_WAIT_TIME(float(target[1]) * 0.01f);
    b.set_ATK01_RUSH_SPD(float(target[2]) * 0.1f);
    b.set_ATK01_WALL_WAIT_TIME(float(target[3]) * 0.01f);
    b.set_ATK01_FIRE_RATE(float(target[4]) * 0.1f);
    b.set_ATK01_FIRE_SLIP_TIME(float(target[5]) * 0.01f);
    b.set_ATK01_FIRE_SLIP_INTERVAL(float(target[6]) * 0.01f);
    b.set_ATK01_FIRE_SLIP_DAMAGE(SlipDamage(target[7]));
    if (m_Object != nullptr)
        m_Object->set_name(ObjectName(eItemKind::ENEMY_058_01));
    return true;
}

// The result of the attack set-up is dropped, so the position is set either way.
void cChaseEnemy058::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    m_OrbiumHitOffsetY = 1.0f;
    setAttack1EntryParameter(target);
    // Course column 20 is the centre: posX 35 gives 1.5 and posX 5 gives -1.5. EntryTail picks the
    // sign of m_Xadd from this value, and the centre itself counts as the left side.
    m_X = float(posX - 20) * 0.1f;
    // Depth is in tenths, divided by 0.3 and added to the player's offset: target[0] of 30 puts
    // the enemy 10 ahead.
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
}

// Writes the length into each Eff_EnemyFade2 found under the body root; it does not start a fade.
// Without a body root nothing happens.
void cChaseEnemy058::SetFadeTime(float time) {
    if (m_TargetTrans == nullptr)
        return;
    const auto fades = m_TargetTrans->gameObject()->GetComponentsInChildren<Eff_EnemyFade2>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_fade_in = time;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy058, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy058::preload);
    klass.Method("unload", &cChaseEnemy058::unload);
    klass.Method("SetFadeIn", &cChaseEnemy058::SetFadeIn);
    klass.Method("SetFadeTime", &cChaseEnemy058::SetFadeTime);
}

} // namespace Tovrin1::Chase
