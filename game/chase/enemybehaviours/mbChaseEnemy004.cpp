/*
 * Runs the shooter's attack as parallel coroutines that share state through members. Start picks
 * the attack run or the wait for death by the enemy's kind; ActionAttack1 approaches, starts the
 * marks, waits, starts the shots and leaves. ActionAttack1mark records the row's position and
 * fills m_makeObjs, which ActionAttack1bomb reads, so the marks must start before the shots.
 * m_Suctioned, set by CheckWallAttack, cuts both short, and hit points at 0 lead to ActionDead,
 * which ends in the kill state.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy004.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy004;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy004::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    // With no resource service the flash prefab is not loaded, and ActionAttack1bomb fires without
    // a flash while it is null.
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        m_MuzzleFlash_00Org = Tovrin1::Sys::cResources::LoadGameObject(EFFPATH + "Eff_ne002_001_MuzzleFlash_00.prefab");
    Tovrin1::Chase::cChaseBulletE0041::preload();
    Tovrin1::Chase::cChaseBulletE0042::preload();
    m_Loaded = true;
}

void mbChaseEnemy004::unload() {
    mbChaseEnemySoundOf::unload();
    m_MuzzleFlash_00Org = nullptr;
    Tovrin1::Chase::cChaseBulletE0041::unload();
    Tovrin1::Chase::cChaseBulletE0042::unload();
}

float mbChaseEnemy004::MarkZ(float fromZ, float toZ, int32_t i, int32_t count) {
    // From 30 to 6 with four marks, t is 0.25, 0.5, 0.75 and 1, so the depths are 24, 18, 12 and
    // 6: the first mark already lies one step away from the enemy. A count of 0 or less gives toZ.
    const float t = count > 0 ? float(i + 1) / float(count) : 1.0f;
    return fromZ + (toZ - fromZ) * std::clamp(t, 0.0f, 1.0f);
}

void mbChaseEnemy004::Start() {
    m_Anim = GetComponentInChildren<TavroEngine::Animator>();
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_004_01)
            StartCoroutine(ActionAttack1());
        else if (m_Enemy != nullptr)
            StartCoroutine(WaitForDeath());
    }
    if (m_SeObjOrg == nullptr) {
        m_Suctioned = false;
        return;
    }
    // No animator: the sound body stays unwired and the type plays nothing.
    mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
    m_Suctioned = false;
}

IEnumerator mbChaseEnemy004::StartAction() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_FLY_LOOP, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

// m_Suctioned stays set after the suction ends, and the attack loops read it to give up firing.
// The closing yield makes each pass of a caller's loop take at least one frame.
IEnumerator mbChaseEnemy004::CheckWallAttack() {
    while (m_Enemy != nullptr && (m_Enemy->get_Freezed() || m_Enemy->get_SuctionCount() > 0)) {
        if (m_Enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        co_yield nullptr;
    }
    co_yield nullptr;
}

void mbChaseEnemy004::Steer(float x1, float targetZ) {
    if (m_Enemy != nullptr && m_Enemy->get_Move2D() != nullptr)
        m_Enemy->get_Move2D()->SetTargetEnemy(x1, targetZ, 0.1f, ATK01_SPEED1);
}

IEnumerator mbChaseEnemy004::ActionAttack1() {
    cChaseEnemy004* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    float time1 = ATK01_WAIT1;
    // The column is taken once, so the approach heads straight up the course even if m_X shifts on
    // the way.
    float x1 = m_X;
    // Ends one unit short of the firing depth (29 for 30) or when the time is up, whichever comes
    // first. Held frames do not use up the time, because each pass subtracts a single frame.
    while (time1 > 0 && m_Z < ATK01_POS_Z1 - 1.0f && HP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Steer(x1, ATK01_POS_Z1);
        co_yield StartCoroutine(CheckWallAttack());
    }
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    // An enemy that was suctioned on the way skips marks and shots and goes on to leave.
    if (ATK01_FIRE_COUNT > 0 && !m_Suctioned) {
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK1, true);
        // Not awaited: the marks appear during the wind-up below. With the defaults, four marks
        // 0.1 s apart are down well within the 2 s of ATK01_WAIT2, before the first shot needs
        // them.
        StartCoroutine(ActionAttack1mark());
        time1 = ATK01_WAIT2;
        while (time1 > 0 && HP() > 0 && !m_Suctioned) {
            time1 -= TavroEngine::Time::deltaTime();
            co_yield StartCoroutine(CheckWallAttack());
        }
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        StartCoroutine(ActionAttack1bomb());
        // Covers the whole volley, which runs beside this wait: with the defaults, 0.3 s times 4
        // shots is 1.2 s.
        time1 = ATK01_FIRE_INTERVAL * float(ATK01_FIRE_COUNT);
        while (time1 > 0 && HP() > 0 && !m_Suctioned) {
            time1 -= TavroEngine::Time::deltaTime();
            co_yield StartCoroutine(CheckWallAttack());
        }
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK1, false);
    }
    time1 = ATK01_WAIT1;
    // Read again, so the enemy leaves along the column it is in now, not the one it came up.
    x1 = m_X;
    while (time1 > 0 && HP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Steer(x1, ATK01_POS_ZE);
        co_yield StartCoroutine(CheckWallAttack());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    // The enemy is looked up again because the logic object may have gone during the yields.
    if (cChaseEnemy004* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy004::EAI_KILL);
}

IEnumerator mbChaseEnemy004::ActionAttack1mark() {
    // Fixed once for the whole row, so the shots still go to the marks when the enemy has moved on
    // since.
    m_markX = m_X;
    m_markZ = m_Z;
    m_markPZ = cMakeMap::GetPlayerOffset();
    const int32_t count = std::max(ATK01_FIRE_COUNT, 0);
    m_makeObjs = MakeRef<System::Array<Obj<GameObject>>>(count);
    for (int32_t i = 0; i < count; ++i) {
        if (m_MakeMap == nullptr)
            co_return;
        const Ref<Tovrin1::Chase::cChaseBulletE0041> mark =
            MakeRef<Tovrin1::Chase::cChaseBulletE0041>(m_MakeMap->gameObject());
        const Obj<GameObject> obj =
            mark->EntryDirect(m_MakeMap->transform(), m_markX, 0, MarkZ(m_markZ, m_markPZ, i, count));
        // ActionDead may drop the array while this coroutine waits between two marks, hence the
        // test on each pass.
        if (m_makeObjs != nullptr && i < m_makeObjs->Length())
            (*m_makeObjs)[i] = obj;
        if (obj != nullptr)
            m_MakeMap->AddBullets(mark);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.1f);
        if (HP() == 0 || m_Suctioned)
            co_return;
    }
}

IEnumerator mbChaseEnemy004::ActionAttack1bomb() {
    const int32_t count = std::max(ATK01_FIRE_COUNT, 0);
    for (int32_t i = 0; i < count; ++i) {
        if (m_MakeMap == nullptr)
            co_return;
        const Ref<Tovrin1::Chase::cChaseBulletE0042> shot =
            MakeRef<Tovrin1::Chase::cChaseBulletE0042>(m_MakeMap->gameObject());
        shot->SPEED_DECELERATION = ATK01_DECELERATION;
        // The same position arguments as for the mark of this index, so shot i goes to the spot of
        // mark i.
        if (shot->EntryDirect(m_MakeMap->transform(), m_markX, 0, MarkZ(m_markZ, m_markPZ, i, count)) != nullptr)
            m_MakeMap->AddBullets(shot);
        if (m_MuzzleFlash_00Org != nullptr) {
            const Obj<TavroEngine::Transform> t = transform();
            TavroEngine::Object::Instantiate(m_MuzzleFlash_00Org, t->position(), t->rotation())
                ->transform()
                ->set_parent(t);
        }
        PlayAudio(SE_SHOT, nullptr);
        // The mark is replaced by its shot; a slot a suction left empty holds nothing.
        if (m_makeObjs != nullptr && i < m_makeObjs->Length() && (*m_makeObjs)[i] != nullptr) {
            TavroEngine::Object::Destroy((*m_makeObjs)[i]);
            (*m_makeObjs)[i] = nullptr;
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK01_FIRE_INTERVAL);
        if (HP() == 0 || m_Suctioned)
            co_return;
    }
}

void mbChaseEnemy004::ClearMarks() {
    if (m_makeObjs == nullptr)
        return;
    for (int32_t i = 0; i < m_makeObjs->Length(); ++i)
        if ((*m_makeObjs)[i] != nullptr) {
            TavroEngine::Object::Destroy((*m_makeObjs)[i]);
            (*m_makeObjs)[i] = nullptr;
        }
    // Dropping the array as well tells a mark or shot coroutine still running that there are no
    // slots left to fill or empty.
    m_makeObjs = nullptr;
}

IEnumerator mbChaseEnemy004::ActionDead() {
    cChaseEnemy004* e = Enemy();
    // Target following is switched off here and the direction zeroed below, so that the enemy is
    // not steered on while it fades.
    if (e != nullptr && e->get_Move2D() != nullptr)
        e->get_Move2D()->m_UseTarget = false;
    ClearMarks();
    if (e != nullptr) {
        e->DeadFade();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetDirection(0, 0);
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    // The kill state comes a second after DeadFade was called, which leaves the fade time to show.
    if (cChaseEnemy004* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy004::EAI_KILL);
    co_yield nullptr;
}

IEnumerator mbChaseEnemy004::WaitForDeath() {
    // Polls the hit points each frame without the hold check, so a death is noticed even while the
    // enemy is frozen.
    while (HP() > 0)
        co_yield nullptr;
    // The state machine that removes the enemy at its kill state runs only for an active pattern.
    if (cChaseEnemy004* e = Enemy(); e != nullptr)
        e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield StartCoroutine(ActionDead());
}

// The logic object is a run-time script object, registered as not stored; so are the marks on the road.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy004, "", "Tovrin1.dll") {
    using C = mbChaseEnemy004;
    klass.Fields<&C::SE_FLY_LOOP, &C::SE_STANDBY, &C::SE_SHOT, &C::SE_DEAD, &C::SE_SWORD_HIT, &C::STATE_DEATH,
                 &C::STATE_DIRECTION, &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::ATK01_POS_X0, &C::ATK01_POS_Z0,
                 &C::ATK01_POS_Z1, &C::ATK01_POS_ZE, &C::ATK01_SPEED1, &C::ATK01_WAIT1, &C::ATK01_FIRE_INTERVAL,
                 &C::ATK01_FIRE_COUNT, &C::ATK01_WAIT2, &C::ATK01_DECELERATION, &C::DEAD_SPEED, &C::LOCKON_ZPOS,
                 &C::DEAD_Y0, &C::DEAD_Y, &C::AFTER_SHELLING_WAIT, &C::ATTACK_BOMB_WAIT, &C::LANE_X_SIZE,
                 &C::MOVE_X_SPEED, &C::m_MakeMap, &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_markX, &C::m_markZ, &C::m_markPZ>();
    klass.Field<&C::m_makeObjs>(kFieldPublic | kFieldNotSerialized);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
