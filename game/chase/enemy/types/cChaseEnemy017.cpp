/*
 * Translates the course data of enemy 017 into the tuning values of its behaviour, which then
 * carries out the attack. SetupKind writes the ATK01 values straight into m_Beh, so they belong to
 * this one run. What remains here per step is the death check, along with the choice of motions by
 * comparing the player's X with m_X.
 */
#include "game/chase/enemy/types/cChaseEnemy017.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy017::cChaseEnemy017(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 17;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy017::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    m_DrillAttack_00Org = FrameDetail::Load(EFFPATH + "Eff_en006_001_DrillAttack_00.prefab");
    m_TyphoonAttack_00Org = FrameDetail::Load(EFFPATH + "Eff_en006_001_TyphoonAttack_00.prefab");
    mbChaseEnemy017::preload();
    m_Loaded = true;
}

void cChaseEnemy017::unload() {
    ClearCommon();
    m_DrillAttack_00Org = m_TyphoonAttack_00Org = nullptr;
    mbChaseEnemy017::unload();
    m_Loaded = false;
}

// The first branch reads m_X without setting it, so the lane has to be in place before this call.
void cChaseEnemy017::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    const float po = cMakeMap::GetPlayerOffset();
    mbChaseEnemy017& b = *m_Beh;
    if (row.kind == eItemKind::ENEMY_017_03 || row.kind == eItemKind::ENEMY_017_04) {
        const int32_t t = target[0];
        m_Z = b.ATK03_POS_Z0;
        b.ATK01_POS_Z0 = b.ATK03_POS_Z0;
        // One number holds two values: 12015 gives 12 units past the player offset and, from the
        // rest of 15, a wait of 1.5 seconds.
        b.ATK01_POS_Z1 = po + float(t / 1000);
        b.ATK01_DIRECTION = row.kind == eItemKind::ENEMY_017_03 ? 1.0f : -1.0f;
        // Travel time is distance over speed, so ATK01_SPEED1 must already hold a value other than
        // zero.
        b.ATK01_WAIT1 = (b.ATK01_POS_Z1 - b.ATK03_POS_Z0) / b.ATK01_SPEED1;
        b.ATK01_WAIT2 = float(t % 1000) * 0.1f;
        m_Target = m_X < 0 ? 2 : -2;
        b.ATK01_POS_ZE = b.ATK03_POS_Z0;
        b.ATK01_WAIT3 = 0;
    } else {
        m_X = float(posX - 20) * 0.1f;
        const float z = po + (float(target[0]) * 0.1f) / 0.3f;
        m_Z = z;
        b.ATK01_POS_X0 = m_X;
        b.ATK01_POS_Z0 = z;
        b.ATK01_SPEED1 = float(target[2]) * 0.1f;
        // The end point follows from speed and time: target[2] = 50 and target[1] = 200 mean 5
        // units a second for 2 seconds, so 10 units beyond z.
        b.ATK01_POS_Z1 = z + b.ATK01_SPEED1 * (float(target[1]) * 0.01f);
        b.ATK01_POS_ZE = z;
        // Sign and strength share one value: an angle of 180 with target[5] = 15 gives -1.5.
        b.ATK01_DIRECTION = DirectionSign(target[3]) * float(target[5]) * 0.1f;
        b.ATK01_WAIT1 = float(target[1]) * 0.01f;
        b.ATK01_WAIT2 = float(target[4]) * 0.01f;
        b.ATK01_WAIT3 = float(target[6]) * 0.01f;
    }
    // Every entry runs the one attack of kind 01, with what its own kind set.
    m_Kind = eItemKind::ENEMY_017_01;
}

System::String cChaseEnemy017::ObjectName(eItemKind kind) {
    if (kind == eItemKind::ENEMY_017_03 || kind == eItemKind::ENEMY_017_04)
        return cChaseEnemyFrameOf::ObjectName(kind);
    return System::String(u"enemy017_01");
}

// Checking in the run state alone keeps a falling or dying enemy from being tested for death again
// here.
void cChaseEnemy017::StepKind(float) {
    if (m_Eai == EAI_01_RUN)
        CheckDead();
}

// Does nothing while the STATE_ATTACK003 flag is set, so a hit does not break into that motion. A
// player exactly level with the enemy counts as left.
void cChaseEnemy017::DamageReaction() {
    if (m_Anim == nullptr || m_Anim->GetBool(m_Beh->STATE_ATTACK003))
        return;
    m_Anim->SetBool(m_MakeMap->GetPlayerX() <= m_X ? m_Beh->STATE_DAMAGE_LEFT1 : m_Beh->STATE_DAMAGE_RIGHT1, true);
}

// Uses the right-hand motion wherever the player is, unlike DeathSide.
void cChaseEnemy017::DeathFlag() {
    AnimBool(m_Beh->STATE_DEATH_RIGHT, true);
}

void cChaseEnemy017::DeathSide() {
    AnimBool(m_MakeMap->GetPlayerX() <= m_X ? m_Beh->STATE_DEATH_LEFT : m_Beh->STATE_DEATH_RIGHT, true);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy017, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy017::preload);
    klass.Method("unload", &cChaseEnemy017::unload);
}

} // namespace Tovrin1::Chase
