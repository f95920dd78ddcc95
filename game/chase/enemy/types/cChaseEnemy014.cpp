/*
 * Sets up each accepted kind of the flying bomb and steps patterns 1 and 5 through their states.
 * AcceptEntry has to pass before SetupKind, which turns the course's integers into waits, scale
 * and position and picks the first state. From then on StepKind moves m_Eai forward, with
 * m_WaitCount as the one timer that a state fills for its successor. Both patterns finish by
 * launching a bullet as the blast and setting AI_STATE_KILL. The prefab templates are static, so
 * all objects share one load.
 */
#include "game/chase/enemy/types/cChaseEnemy014.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemyBombImpl.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

cChaseEnemy014::cChaseEnemy014(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBombOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 14;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// Out of line: the warning marker's handle needs its complete class.
cChaseEnemy014::~cChaseEnemy014() = default;

// Each constructor calls this, so m_Loaded makes every call after the first return at once, until
// unload clears the flag and the next call loads again.
void cChaseEnemy014::preload() {
    if (m_Loaded)
        return;
    using namespace FrameDetail;
    m_EnemyOrg = Load(Chase(kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    m_OutEffect00Org = Load(Chase(kOutEffect));
    LoadBomb();
    m_Destruct_00Org = Load(EFFPATH + "Eff_ne005_001_Destruct_00.prefab");
    m_Destruct_01Org = Load(EFFPATH + "Eff_ne005_001_Destruct_01.prefab");
    mbChaseEnemy014::preload();
    m_Loaded = true;
}

// The two Destruct templates are static, so an enemy that is still alive sees them become null
// too.
void cChaseEnemy014::unload() {
    ClearCommon();
    ClearBomb();
    m_Destruct_00Org = m_Destruct_01Org = nullptr;
    mbChaseEnemy014::unload();
    m_Loaded = false;
}

// Raises the stop flag on each fade component and leaves the object itself in place. Inactive
// children are searched as well, and null is accepted because an effect may never have been
// spawned.
void cChaseEnemy014::EffectStop(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return;
    const auto fades = obj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

bool cChaseEnemy014::AcceptEntry(const cChaseEnemyKindRow& row, std::span<const int32_t>) {
    // Pattern 5 hangs in front of the boss: without one there is nothing to follow.
    if (row.kind == eItemKind::ENEMY_014_05 && m_MakeMap->GetBoss() == nullptr) {
        Logger::error("cChaseEnemy014: entry ENEMY_014_05 needs a boss on the stage");
        return false;
    }
    return true;
}

// Needs as many target values as the kind's row in kKinds states: four for kind 01, one for the
// others.
void cChaseEnemy014::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    const mbChaseEnemy014& b = *m_Beh;
    switch (row.kind) {
    case eItemKind::ENEMY_014_01:
        // Positions come in tenths around 20, so posX 25 gives 0.5. A target[0] of 30 becomes 3 /
        // 0.3, which is 10 units past the player offset.
        m_X = float(posX - 20) * 0.1f;
        m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
        m_Type = eAIType::AI_PATTERN1;
        // Waits come in hundredths: 150 gives 1.5 seconds. Values below 1 become 0.01, which also
        // keeps m_WaitTime2 from being zero when EAI_01_RUN2 divides by it.
        m_WaitTime1 = target[1] < 1 ? 0.01f : float(target[1]) * 0.01f;
        m_WaitTime2 = target[2] < 1 ? 0.01f : float(target[2]) * 0.01f;
        m_BombScale = float(target[3]) * 0.1f;
        m_Eai = EAI_01_APPEAR;
        break;
    case eItemKind::ENEMY_014_02:
        SetParam1(target[0]);
        m_Type = eAIType::AI_PATTERN2;
        m_Z = b.ATK02_POS_Z0;
        m_Eai = EAI_02_APPEAR;
        break;
    case eItemKind::ENEMY_014_03:
        SetParam3(target[0]);
        m_Type = eAIType::AI_PATTERN1;
        m_Z = b.ATK03_POS_Z0;
        m_Eai = EAI_03_APPEAR;
        break;
    default:
        // Only kind 05 gets here, as kKinds has no other row left. Its wait is in tenths, so 50
        // gives 5 seconds.
        ATK05_WAIT_TIME = float(target[0]) * 0.1f;
        m_Type = eAIType::AI_PATTERN1;
        // The boss is used without a null test, which relies on AcceptEntry having refused the
        // entry when there is none.
        m_Z = b.ATK05_POS_Z0 + m_MakeMap->GetBossZ() + m_MakeMap->GetBoss()->m_Z;
        m_Eai = EAI_05_APPEAR;
        break;
    }
}

System::String cChaseEnemy014::ObjectName(eItemKind kind) {
    switch (kind) {
    case eItemKind::ENEMY_014_01:
        return System::String(u"enemy014_01");
    case eItemKind::ENEMY_014_02:
        return System::String(u"enemy014_02");
    case eItemKind::ENEMY_014_03:
        return System::String(u"enemy014_03");
    default:
        return System::String(u"enemy014_05");
    }
}

// Repeats the sum from SetupKind so the bomb keeps its distance while the boss moves. Once the
// boss is gone m_Z keeps its last value, and the collision is still reset.
void cChaseEnemy014::FollowBoss() {
    if (const Ref<cChaseEnemy> boss = m_MakeMap->GetBoss(); boss != nullptr)
        m_Z = m_Beh->ATK05_POS_Z0 + m_MakeMap->GetBossZ() + boss->m_Z;
    ResetCollision2D();
}

// Height of the "Hips" node above the object's own origin, or 0 without such a node. The loop does
// not stop at a match, so the last one found counts.
float cChaseEnemy014::HipsHeight() const {
    Obj<TavroEngine::Transform> hips;
    const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
            hips = (*all)[i];
    return hips != nullptr ? hips->position().y - m_Object->transform()->position().y : 0.0f;
}

// A state that leaves by break reaches the death check at the end, while one that returns skips
// it. That is how the appearance of pattern 5 and the steps after a blast stay out of CheckDead.
void cChaseEnemy014::StepKind(float) {
    const mbChaseEnemy014& b = *m_Beh;
    const float dt = TavroEngine::Time::deltaTime();
    bool check = true;
    switch (m_Eai) {
    // ---- pattern 1: beside the player, swell, explode ----
    case EAI_01_APPEAR:
        m_Xadd = 0;
        m_WaitCount = m_WaitTime1;
        SetFadeIn(true);
        Dir(0, 0);
        Spawn(m_InEffect00Org, m_Object, m_Object);
        SetCollision2D(true);
        m_Eai = EAI_01_RUN1;
        break;
    case EAI_01_RUN1:
        Dir(0, 0);
        if (CountDown(dt)) {
            m_WallAttackLimit = 0;
            set_FreezeCancel(true);
            set_SuctionCancel(true);
            m_WaitCount = m_WaitTime2;
            AnimBool(b.STATE_ATTACK004, true);
            m_Destruct_00 = Spawn(m_Destruct_00Org, m_Object, m_Object);
            if (m_Destruct_00 != nullptr) {
                // The charge effect takes the same m_BombScale as the later explosion, so the
                // player sees the size of the blast in advance.
                m_Destruct_00->transform()->set_localScale(TavroEngine::Vector3(m_BombScale, m_BombScale, m_BombScale));
                m_Destruct_00->transform()->set_localPosition(TavroEngine::Vector3(0, b.ATK01_POS_Y, 0));
            }
            if (m_ScaleObj != nullptr) {
                m_Destruct_01 = Spawn(m_Destruct_01Org, m_ScaleObj, m_ScaleObj);
                // Cleared before the search, so that a body without "Hips" leaves it null and
                // EAI_01_RUN2 skips the swelling.
                m_HipsObj = nullptr;
                const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>(true);
                for (int32_t i = 0; i < all->Length(); ++i)
                    if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                        m_HipsObj = (*all)[i]->gameObject();
                if (m_HipsObj != nullptr)
                    m_HipsObj->AddComponent<mbChasePostST>();
            }
            m_Beh->PlayAudio(b.SE_SWELL, nullptr);
            m_Beh->PlayAudio(b.SE_CHARGE, nullptr);
            m_Eai = EAI_01_RUN2;
        }
        break;
    case EAI_01_RUN2: {
        Dir(0, 0);
        const bool wasCounting = m_WaitCount > 0;
        const bool done = CountDown(dt);
        // The growth is spread over the whole wait: the steps add up to about 2, so a scale that
        // starts at 1 ends near the cap of 3. With m_WaitTime2 at 2 seconds, a frame of 0.02 adds
        // 0.02.
        if (wasCounting && m_HipsObj != nullptr)
            if (const Obj<mbChasePostST> post = m_HipsObj->GetComponent<mbChasePostST>(); post != nullptr)
                post->m_Scale = std::min(post->m_Scale + 2.0f * dt / m_WaitTime2, 3.0f);
        if (done) {
            m_WaitCount = 0.01f;
            m_Running = true;
            AnimBool(b.STATE_ATTACK004, false);
            EffectStop(m_Destruct_00);
            m_Eai = EAI_01_BOMB;
        }
        break;
    }
    case EAI_01_BOMB:
        Dir(0, 0);
        if (CountDown(dt)) {
            m_Beh->PlayAudio(b.SE_EXPLOSION, nullptr);
            // The blast starts at hip height, where the body swelled, and joins the map's bullets
            // only if EntryDirect returned an object.
            const Ref<cChaseBulletE0142> bomb = MakeRef<cChaseBulletE0142>(m_MakeMap->gameObject());
            bomb->SPEED_DECELERATION = b.ATK01_DECELERATION;
            bomb->BULLET_SCALE = m_BombScale;
            if (bomb->EntryDirect(m_MakeMap->transform(), m_X, HipsHeight(), m_Z) != nullptr)
                m_MakeMap->AddBullets(bomb);
            m_WaitCount = 0.1f;
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = EAI_01_BOMB2;
            // The enemy has just been put into the kill state by its own blast, so this step must
            // not test for death as well.
            check = false;
        }
        break;
    case EAI_01_BOMB2:
        Dir(0, 0);
        if (CountDown(dt))
            m_Eai = EAI_KILL;
        return;
    // ---- pattern 5: before the boss, countdown, blast ----
    case EAI_05_APPEAR:
        // For this first second the bomb already follows the boss but has no collision;
        // EAI_05_RUN1 switches it on when the count ends.
        m_WaitCount = 1.0f;
        SetFadeIn(true);
        Dir(0, 0);
        SetCollision2D(false);
        m_Beh->PlayAudio(b.SE_APPEAR, nullptr);
        Spawn(m_InEffect00Org, m_Object, m_Object);
        m_Eai = EAI_05_RUN1;
        return;
    case EAI_05_RUN1:
        Dir(0, 0);
        if (m_WaitCount > 0) {
            const bool done = CountDown(dt);
            FollowBoss();
            if (done) {
                m_WaitCount = ATK05_WAIT_TIME;
                SetCollision2D(true);
                m_Beh->PlayAudio(b.SE_FLY_LOOP, nullptr);
                m_Running = true;
                m_Eai = EAI_05_RUN2;
            }
        }
        break;
    case EAI_05_RUN2:
        if (m_WaitCount > 0) {
            const bool done = CountDown(dt);
            FollowBoss();
            if (done) {
                AnimBool(b.STATE_ATTACK003, true);
                m_WaitCount = b.ATK05_KILL_TIME;
                m_Eai = EAI_05_STOP1;
            }
        }
        break;
    case EAI_05_STOP1:
        if (m_WaitCount > 0) {
            // The count before and after the step are compared to find the frame that passes a
            // mark. With a mark of 0.5, a step from 0.51 to 0.49 triggers it, and later steps do
            // not because old is then below the mark.
            const float old = m_WaitCount;
            CountDown(dt);
            FollowBoss();
            if (old > get_ATK05_EF_TIME() && m_WaitCount < get_ATK05_EF_TIME())
                Spawn(m_BigBurst_01Org, m_Object, m_ObjControl);
            if (old > get_ATK05_BOMB_TIME() && m_WaitCount < get_ATK05_BOMB_TIME()) {
                const Ref<cChaseBulletE0145> blast = MakeRef<cChaseBulletE0145>(m_MakeMap->gameObject());
                blast->SPEED_DECELERATION = b.ATK05_DECELERATION;
                // FollowBoss has already run in this step, so the blast starts from the bomb's
                // current place in front of the boss.
                if (blast->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
                    m_MakeMap->AddBullets(blast);
            }
            if (m_WaitCount < 0) {
                if (m_InforLoopObj != nullptr)
                    TavroEngine::Object::Destroy(m_InforLoopObj);
                // Clearing the handle keeps BeforeDead from destroying the same object again.
                m_InforLoopObj = nullptr;
                m_WaitCount = 0;
                // Visible until the kill state removes it in the next frame.
                m_State = eAIState::AI_STATE_KILL;
                m_Eai = EAI_KILL;
                return;
            }
        }
        break;
    default:
        return;
    }
    if (check && m_Eai != EAI_KILL)
        CheckDead();
}

// Ends what the attack left running. Patterns that never spawned the Destruct effects pass null
// handles, which EffectStop ignores.
void cChaseEnemy014::BeforeDead() {
    if (m_InforLoopObj != nullptr)
        TavroEngine::Object::Destroy(m_InforLoopObj);
    m_InforLoopObj = nullptr;
    EffectStop(m_Destruct_00);
    EffectStop(m_Destruct_01);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy014, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy014::preload);
    klass.Method("unload", &cChaseEnemy014::unload);
}

} // namespace Tovrin1::Chase
