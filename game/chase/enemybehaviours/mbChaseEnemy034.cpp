/*
 * Brings the enemy in with an entry effect, holds it for a wait, then drives it along its lane to
 * depth ATK01_POS_ZE and asks the logic object to remove it. Start launches two coroutines that do
 * not wait for each other: ActionAttack1 for the movement and StartAction for the sounds and the
 * lock-on mark. The movement is paced by CheckFreeze and gives way to ActionDead as soon as it
 * finds HP() at 0. The prefabs that preload fetches must be in place before Start.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy034.h"

#include "game/chase/enemy/types/cChaseEnemy034.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy034;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy034::preload() {
    // A second call returns before the base preload and the loads below.
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    LoadCasterEffects(m_InEffect00Org, m_OutEffect00Org, m_Aria_00Org);
    m_MuzzleFlare_00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab");
}

void mbChaseEnemy034::unload() {
    mbChaseEnemySoundOf::unload();
    // Only the prefab references are dropped here; effects already spawned from them are not
    // touched.
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_MuzzleFlare_00Org = nullptr;
}

void mbChaseEnemy034::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        // The attack starts ahead of the sound prefab's test below, so an enemy without a sound
        // prefab still runs it. Kinds other than ENEMY_034_01 get no attack from here.
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_034_01)
            StartCoroutine(ActionAttack1());
    }
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    const Obj<TavroEngine::Transform> t = transform();
    // The last child takes the sound's name. The count is tested first because with no children
    // the index would be -1.
    if (t->childCount() > 0)
        t->GetChild(t->childCount() - 1)->gameObject()->set_name(System::String(SE_NAME));
    StartCoroutine(StartAction());
}

IEnumerator mbChaseEnemy034::StartAction() {
    PlayAudio(SE_APPEAR, nullptr);
    co_yield nullptr;
    PlayAudio(SE_RUN_LOOP, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    // Half a second has passed since the last test, so m_Enemy is tested again before the lock-on
    // mark is shown.
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

// Only a freeze or a suction holds this type (a wall attack does not).
IEnumerator mbChaseEnemy034::CheckFreeze() {
    // m_Enemy is tested on each frame, so the wait also ends when the logic object is gone.
    while (m_Enemy != nullptr && (m_Enemy->get_FreezeCount() > 0 || m_Enemy->get_SuctionCount() > 0))
        co_yield nullptr;
    // This yield is reached even when nothing holds the enemy, so each pass of the timer loops in
    // ActionAttack1 takes at least one frame.
    co_yield nullptr;
}

void mbChaseEnemy034::Damage() {
    // The damage motion is started only out of the run state; in another state, or without an
    // animator, the cry is played instead.
    if (m_Anim != nullptr && m_Anim->GetCurrentAnimatorStateInfo(0).IsName(STATE_INFO_RUN))
        StartCoroutine(DamageAction());
    else
        PlayAudio(SE_CRY, nullptr);
}

IEnumerator mbChaseEnemy034::DamageAction() {
    co_yield nullptr;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_DAMAGE, true);
}

IEnumerator mbChaseEnemy034::ActionAttack1() {
    cChaseEnemy034* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    // Each timer loses one deltaTime per pass and CheckFreeze waits inside the pass, so a freeze
    // of two seconds costs the timer a single frame and the rest of the wait is still served
    // afterwards.
    float time1 = ATK01_WAIT1;
    if (m_InEffect00Org != nullptr) {
        const Obj<TavroEngine::Transform> t = transform();
        TavroEngine::Object::Instantiate(m_InEffect00Org, t->position(), t->rotation())->transform()->set_parent(t);
    }
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    // The run is ended by this time, not by a test of the depth reached.
    time1 = LeaveTime(m_Z, ATK01_POS_ZE, ATK01_SPEED2);
    // The lane is taken once, so the target set on each pass keeps the enemy on the X it had when
    // the run began.
    const float x1 = m_X;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x1, ATK01_POS_ZE, 0.1f, ATK01_SPEED2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    // Enemy() is asked again after all the waiting, and a null answer means there is nothing left
    // to remove.
    if (cChaseEnemy034* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy034::EAI_KILL);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy034, "", "Tovrin1.dll") {
    using C = mbChaseEnemy034;
    // The list takes member pointers, so a field renamed or removed in the class must be changed
    // here too.
    klass.Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST, &C::SE_MAGIC_INVO, &C::SE_LIGHTWALL_LOOP,
                 &C::SE_WARP, &C::SE_WARP_OUT, &C::SE_SHOT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK2, &C::STATE_APPEAR, &C::STATE_DISAPPEAR, &C::STATE_INFO_RUN,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_SCALE, &C::ATK01_POS_Z1,
                 &C::ATK01_POS_Z2, &C::ATK01_POS_ZE, &C::ATK01_WAIT1, &C::ATK01_WARP_NUM, &C::ATK01_BULLET_SPEED,
                 &C::ATK01_BULLET_SCALE, &C::ATK01_BULLET_Y, &C::ATK01_WARP_IN_TIME, &C::ATK01_WARP_OFF_TIME,
                 &C::ATK01_WARP_OUT_TIME, &C::ATK01_WARP_ON_TIME, &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_WAIT4,
                 &C::ATK01_SPEED2, &C::POS_Z_LIMIT, &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody,
                 &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
