/*
 * Enters and kills one enemy type whose motions and attacks live in its behaviour. SetupKind
 * converts the entry's integers into behaviour values, EntryTail adds the signal point and then
 * runs the frame's own tail, and SetDead takes the enemy from its hit to the dead state. All three
 * use m_Beh without a null test, so the behaviour must be linked before they run. Assets are
 * loaded once for all instances, by the first construction after a start or an unload.
 */
#include "game/chase/enemy/types/cChaseEnemy084.h"

#include "engine/script/api/Quaternion.h"
#include "game/chase/bullet/cChaseBulletE0841.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy084::cChaseEnemy084(const Obj<GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    preload();
    m_EnemyId = 84;
    m_IllSize = 1;
}

void cChaseEnemy084::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy084::preload();
    cChaseBulletE0841::preload();
    cChaseBulletE0842::preload();
    cChaseBulletE0843::preload();
    m_Loaded = true;
}

void cChaseEnemy084::unload() {
    ClearCommon();
    mbChaseEnemy084::unload();
    cChaseBulletE0841::unload();
    cChaseBulletE0842::unload();
    cChaseBulletE0843::unload();
    m_Loaded = false;
}

// The list is indexed without a size test and relies on the counts in kKinds: index 6 is the
// highest read for kind 01, 7 for kind 02. Any kind but 01 takes the second half.
void cChaseEnemy084::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(t[0]) * 0.1f / 0.3f;
    mbChaseEnemy084& b = *m_Beh;
    if (row.kind == eItemKind::ENEMY_084_01) {
        // Values below 1 are raised to one step of their scale, so a wait of 0 becomes 0.01 while
        // 150 becomes 1.5.
        b.ATK01_WAIT1 = t[2] < 1 ? 0.01f : float(t[2]) * 0.01f;
        // One step is 0.05: 20 gives 1.0, or -1.0 with the flag set. The floor applies before the
        // sign, so 0 with the flag gives -0.05 and the speed is never zero.
        b.ATK01_MOVE_SPD1 = t[3] < 1 ? 0.05f : float(t[3]) * 0.05f;
        // The reversal comes after the speed is set.
        if (t[1] != 0)
            b.ATK01_MOVE_SPD1 = -b.ATK01_MOVE_SPD1;
        b.ATK01_ATTACK_Z = t[4] < 1 ? 0.1f : float(t[4]) * 0.1f;
        b.ATK01_MOVE_SPD2 = t[5] < 1 ? 0.2f : float(t[5]) * 0.2f;
        b.ATK01_POS_LEN = t[6] < 1 ? 0.1f : float(t[6]) * 0.1f;
        return;
    }
    b.ATK02_WAIT2 = t[2] < 1 ? 0.01f : float(t[2]) * 0.01f;
    b.ATK02_MOVE_SPD2 = t[3] < 1 ? 1.0f : float(t[3]);
    // Without a floor, 0 stays 0 here, where the other values would be raised to a step.
    b.ATK02_BULLET_WAIT = float(t[4]) * 0.01f;
    b.ATK02_BULLET_SPD = t[5] < 1 ? 1.0f : float(t[5]);
    b.ATK02_BULLET_SCALE = t[6] < 1 ? 0.1f : float(t[6]) * 0.1f;
    b.ATK02_WAIT3 = t[7] < 1 ? 0.01f : float(t[7]) * 0.01f;
    // After every other value.
    if (t[1] != 0)
        b.ATK02_MOVE_SPD2 = -b.ATK02_MOVE_SPD2;
}

void cChaseEnemy084::EntryTail(int32_t) {
    // Every entry, a kind of another type too, fades the behaviour's body node.
    BODY_ROOT = m_Beh->BODY_ROOT.ToUTF8();
    // The signal point under the active "Head", at the behaviour's height (a head switched off at the entry gets
    // none).
    const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"Head")) {
            m_Signal = GameObject::Create(u"signal");
            const Obj<TavroEngine::Transform> s = m_Signal->transform();
            s->set_parent((*all)[i]);
            // The local values follow set_parent so that they are measured from the head: unit
            // scale, no turn, raised by SIGNAL_POSY.
            s->set_localScale(TavroEngine::Vector3(1, 1, 1));
            s->set_localRotation(TavroEngine::Quaternion::identity());
            s->set_localPosition(TavroEngine::Vector3(0, m_Beh->SIGNAL_POSY, 0));
        }
    // The qualified name reaches the frame's version; a plain call would come back to this method.
    // The 0 replaces the delay the caller gave.
    cChaseEnemyFrameOf::EntryTail(0);
}

void cChaseEnemy084::SetFadeIn(bool val) {
    cChaseEnemy::SetFadeIn(val);
    StartFades(m_Object, val, false);
}

void cChaseEnemy084::SetDead(eCauseOfDeath deadType) {
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        // Cleared together with the stop, so a later call does not look for the running sound
        // again.
        m_Running = false;
    }
    PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    m_HP = 0;
    // The knock-hit stays where the enemy was hit.
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON && m_HitEffect02Org != nullptr && m_Object != nullptr)
        TavroEngine::Object::Instantiate(m_HitEffect02Org, m_Object->transform()->position(),
                                         m_Object->transform()->rotation());
    m_Beh->FadeOutEffect();
    // The cause decides what a death shows: a weapon kill emits glowtide without the knock-hit, a
    // fence kill has the knock-hit without glowtide, and other causes get both.
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        EmitGlowtide(m_Object, 0.0f, int32_t(cMakeMap::GetStageParam(kParticle)),
                     GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(kChaseEnemy)));
    // Comes last, when the cause, the dead state and the zero hit points are already in place.
    ExecDead();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy084, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy084::preload);
    klass.Method("unload", &cChaseEnemy084::unload);
}

} // namespace Tovrin1::Chase
