/*
 * Sets up a gunship's run and carries it through hits to its death. SetupKind turns the entry's
 * integers into the behaviour's ATK01 values, and StepKind tests for death while the run lasts.
 * ExecDamage and setDeadByGimmick both mark the enemy dead first and then go through SetDead1,
 * which stops the sound, shows the fade-out effect and ends in ExecDead. The prefabs are shared by
 * all instances and guarded by m_Loaded.
 */
#include "game/chase/enemy/types/cChaseEnemy004.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy004::cChaseEnemy004(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "en_002_001_body";
    // Makes sure the shared prefabs are there even when nothing preloaded the type; with m_Loaded
    // set the call returns at once.
    preload();
    m_Alpha = 1.0f;
    m_Anim = nullptr;
    m_Earth = false;
    m_EnemyId = 4;
    m_QuakeCancel = true;
    m_IllSize = 1;
    m_enableHitFence = false;
}

void cChaseEnemy004::preload() {
    if (m_Loaded)
        return;
    using namespace FrameDetail;
    // The type's table order: prefab, hit, fade-out, then the attack effects.
    m_EnemyOrg = Load(Chase(kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_OutEffect00Org = Load(Chase(kOutEffect));
    m_Attack_00Org = Load(Chase("Effect/Vortane/Eff_HeliAttack_00.prefab"));
    m_MuzzleFlashOrg = Load(Chase("Effect/Vortane/Eff_HeliAttack_MuzzleFlash_00.prefab"));
    m_AttackSpotOrg = Load(Chase("Effect/Vortane/Eff_HeliAttackSpot_00.prefab"));
    mbChaseEnemy004::preload();
    m_Loaded = true;
}

void cChaseEnemy004::unload() {
    ClearCommon();
    m_Attack_00Org = m_MuzzleFlashOrg = m_AttackSpotOrg = nullptr;
    mbChaseEnemy004::unload();
    m_Loaded = false;
}

// Reads target[0] to target[4] unchecked, so five values must be present. The start z lies back
// from z1 by the distance flown in the wait time. Values 30, 150, 4, 20, 3 give z1 = offset + 10,
// wait 1.5 and speed 8, so Z0 = offset + 10 - 12 = offset - 2, with 3 shots at an interval of 0.2.
// A posX of 35 gives m_X = 1.5.
void cChaseEnemy004::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    m_Target = target[0];
    m_X = float(posX - 20) * 0.1f;
    const float z1 = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    const float speed = float(target[2]) * 2.0f;
    const float wait = float(target[1]) * 0.01f;
    m_Beh->ATK01_POS_X0 = m_X;
    m_Beh->ATK01_POS_Z1 = z1;
    m_Beh->ATK01_POS_Z0 = z1 - speed * wait;
    m_Z = m_Beh->ATK01_POS_Z0;
    m_Beh->ATK01_SPEED1 = speed;
    m_Beh->ATK01_WAIT1 = wait;
    m_Beh->ATK01_FIRE_INTERVAL = float(target[3]) * 0.01f;
    m_Beh->ATK01_FIRE_COUNT = target[4];
}

void cChaseEnemy004::EntryTail(int32_t) {
    // The gunship shows at once: the entry's delay is not used.
    cChaseEnemyFrameOf::EntryTail(0);
}

void cChaseEnemy004::StepKind(float) {
    if (m_Eai == EAI_01_RUN)
        CheckDead();
}

void cChaseEnemy004::setDeadByGimmick() {
    m_HP = 0;
    m_State = eAIState::AI_STATE_DEAD;
    m_Eai = EAI_DEAD;
    AnimBool(m_Beh->STATE_DEATH, true);
    SetDead1(eCauseOfDeath::HIT_TO_FENCE);
    // The gauge is sent its final 0 before DestroyLockOn takes the lock-on away; the m_MaxHP test
    // avoids a division by 0.
    if (m_LockOnObj != nullptr)
        m_LockOnObj->SendMessage(System::String(u"SetGauge"), m_MaxHP > 0 ? float(m_HP) / float(m_MaxHP) : 0.0f,
                                 TavroEngine::SendMessageOptions::DontRequireReceiver);
    DestroyLockOn();
}

void cChaseEnemy004::ExecDamage(int64_t damageValue, int32_t flag) {
    if (m_State == eAIState::AI_STATE_DEAD)
        return;
    if (damageValue > 0) {
        // Nothing in this method subtracts damageValue, so the test sees the HP as it stood before
        // the base call below.
        if (m_HP <= 0) {
            m_HP = 0;
            m_State = eAIState::AI_STATE_DEAD;
            m_Eai = EAI_DEAD;
            AnimBool(m_Beh->STATE_DEATH, true);
            SetDead1(eCauseOfDeath::HIT_TO_WEAPON);
            DestroyLockOn();
        } else {
            // No damage motion while the attack pose is held.
            if (m_Anim != nullptr && !m_Anim->GetBool(m_Beh->STATE_ATTACK1))
                m_Anim->SetBool(m_Beh->STATE_DAMAGE, true);
            if (flag == 0)
                m_Beh->PlayAudio(m_Beh->SE_SWORD_HIT, nullptr);
        }
    }
    // Reached with zero or negative damage too, which skips only the reactions above.
    cChaseEnemy::ExecDamage(damageValue, flag);
}

void cChaseEnemy004::SetDead1(eCauseOfDeath deadType) {
    m_CauseOfDeath = deadType;
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        m_Running = false;
    }
    if (m_OutEffect00Org != nullptr && m_Object != nullptr) {
        const Obj<TavroEngine::Transform> t = m_Object->transform();
        const Obj<TavroEngine::GameObject> e =
            TavroEngine::Object::Instantiate(m_OutEffect00Org, t->position(), t->rotation());
        // The parent must be set before the local position, which is then measured from the enemy.
        // With the emitter at height 2.5 and the object at 1.5, the effect sits 1.0 up and follows
        // the object.
        e->transform()->set_parent(t);
        const float hipsY = m_Emitter != nullptr ? m_Emitter->transform()->position().y - t->position().y : 0.0f;
        e->transform()->set_localPosition(TavroEngine::Vector3(0, hipsY, 0));
    }
    // A death by fence, which setDeadByGimmick also reports, emits no glowtide.
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        EmitGlowtide(m_Object, TavroEngine::Vector3(), int32_t(cMakeMap::GetStageParam(kParticle)),
                     GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(kChaseEnemy)));
    SetCollision(false);
    ExecDead();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy004, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy004::preload);
    klass.Method("unload", &cChaseEnemy004::unload);
    klass.Method("DeadFade", &cChaseEnemy004::DeadFade);
}

} // namespace Tovrin1::Chase
