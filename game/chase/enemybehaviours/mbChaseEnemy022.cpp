#include "game/chase/enemybehaviours/mbChaseEnemy022.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/player/cChasePlayer.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy022;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy022::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab(EFFPATH + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    m_OutEffect00Org = LoadEnemyPrefab(EFFPATH + "Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab");
    m_Aria_00Org = LoadEnemyPrefab(EFFPATH + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_MuzzleFlare_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab");
    Tovrin1::Chase::cChaseBulletE0222::preload();
    Tovrin1::Chase::cChaseBulletE0223::preload();
}

void mbChaseEnemy022::unload() {
    mbChaseEnemySoundOf::unload();
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_MuzzleFlare_00Org = nullptr;
    Tovrin1::Chase::cChaseBulletE0222::unload();
    Tovrin1::Chase::cChaseBulletE0223::unload();
}

void mbChaseEnemy022::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_022_01)
            StartCoroutine(ActionAttack1());
    }
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    // The sound body is named so that vanishing can tell it from the effects.
    const Obj<TavroEngine::Transform> t = transform();
    if (t->childCount() > 0)
        t->GetChild(t->childCount() - 1)->gameObject()->set_name(System::String(SE_NAME));
    StartCoroutine(StartAction());
}

IEnumerator mbChaseEnemy022::StartAction() {
    PlayAudio(SE_APPEAR, nullptr);
    co_yield nullptr;
    PlayAudio(SE_RUN_LOOP, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

IEnumerator mbChaseEnemy022::CheckFreeze() {
    while (m_Enemy != nullptr && (m_Enemy->get_FreezeCount() > 0 || m_Enemy->get_SuctionCount() > 0))
        co_yield nullptr;
    co_yield nullptr;
}

void mbChaseEnemy022::Damage() {
    if (m_Anim != nullptr && m_Anim->GetCurrentAnimatorStateInfo(0).IsName(STATE_INFO_RUN))
        StartCoroutine(DamageAction());
    else
        PlayAudio(SE_CRY, nullptr);
}

IEnumerator mbChaseEnemy022::DamageAction() {
    co_yield nullptr;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_DAMAGE, true);
}

bool mbChaseEnemy022::checkStopEnemyUpdate() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        return true;
    if (m_Enemy == nullptr)
        return false;
    if (m_Enemy->CurrentHP() != 0 && m_Enemy->m_State != cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    StartCoroutine(ActionDead());
    return true;
}

void mbChaseEnemy022::SetTrigger(const System::String& name) {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(name);
}

void mbChaseEnemy022::Spawn(const Obj<GameObject>& org) {
    if (org == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = transform();
    TavroEngine::Object::Instantiate(org, t->position(), t->rotation())->transform()->set_parent(t);
}

void mbChaseEnemy022::SetColliders(bool enabled) {
    if (m_Colliders == nullptr)
        return;
    for (int32_t i = 0; i < m_Colliders->Length(); ++i)
        if ((*m_Colliders)[i] != nullptr)
            (*m_Colliders)[i]->set_enabled(enabled);
}

void mbChaseEnemy022::Dissapear() {
    SetTrigger(STATE_DISAPPEAR);
    PlayAudio(SE_WARP, nullptr);
    if (m_Enemy == nullptr)
        return;
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr &&
        m_MakeMap->get_ChasePlayer()->TappedEnemy.Get() == m_Enemy.Get()) {
        m_MakeMap->get_ChasePlayer()->TappedEnemy = nullptr;
        m_Enemy->set_Targeted(false);
    }
    m_Enemy->SetVisibleLockOn(false);
    m_Enemy->SetCollision2D(false);
    m_Enemy->m_WallAttackLimit = 0;
    SetColliders(false);
    const Obj<GameObject> root = m_Enemy->GetObject();
    if (root == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = root->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        const System::String name = child->name();
        if (name != System::String(u"control") && name != System::String(u"shadow") && name != System::String(SE_NAME))
            TavroEngine::Object::Destroy(child);
    }
}

IEnumerator mbChaseEnemy022::Wait(float t, bool stopTest) {
    m_Stopped = false;
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        if (stopTest && checkStopEnemyUpdate()) {
            m_Stopped = true;
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy022::ActionAttack1() {
    cChaseEnemy022* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    Spawn(m_InEffect00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT1, true));
    if (m_Stopped)
        co_return;
    const float wallLimit = e->m_WallAttackLimit;
    scaleObj = nullptr;
    if (const Obj<GameObject> root = e->GetObject(); root != nullptr) {
        const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length() && scaleObj == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                scaleObj = (*all)[i]->gameObject();
    }
    m_Colliders = scaleObj != nullptr ? scaleObj->GetComponentsInChildren<TavroEngine::Collider>(true) : nullptr;
    const int32_t warpNum = int32_t(ATK01_WARP_NUM);
    for (int32_t i = 0; i < warpNum; ++i) {
        Dissapear();
        e->SetWarpIn(true);
        co_yield StartCoroutine(Wait(ATK01_WARP_IN_TIME, false));
        const float x2 = WarpX(m_X, TavroEngine::Random::Range(0.5f, 2.0f));
        const float z2 = TavroEngine::Random::Range(ATK01_POS_Z2, ATK01_POS_Z1);
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x2, z2, 10.0f, 10.0f);
        co_yield StartCoroutine(Wait(ATK01_WARP_OFF_TIME, false));
        PlayAudio(SE_WARP_OUT, nullptr);
        SetTrigger(STATE_APPEAR);
        co_yield StartCoroutine(Wait(ATK01_WARP_OUT_TIME, false));
        e->SetVisibleLockOn(true);
        e->SetCollision2D(true);
        e->m_WallAttackLimit = wallLimit;
        SetColliders(true);
        e->SetWarpIn(false);
        if (i == warpNum - 1)
            break;
        co_yield StartCoroutine(Wait(ATK01_WARP_ON_TIME, true));
        if (m_Stopped)
            co_return;
    }
    e->m_WallAttackLimit = 0;
    SetTrigger(STATE_ATTACK2);
    co_yield StartCoroutine(Wait(ATK01_WAIT2, true));
    if (m_Stopped)
        co_return;
    Spawn(m_Aria_00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT3, true));
    if (m_Stopped)
        co_return;
    PlayAudio(SE_SHOT, nullptr);
    Spawn(m_MuzzleFlare_00Org);
    if (m_MakeMap != nullptr) {
        const Ref<Tovrin1::Chase::cChaseBulletE0222> bullet =
            MakeRef<Tovrin1::Chase::cChaseBulletE0222>(m_MakeMap->gameObject());
        if (bullet->EntryDirect(m_MakeMap->transform(), m_X, ATK01_BULLET_Y, m_Z, ATK01_BULLET_SPEED,
                                ATK01_BULLET_SCALE) != nullptr)
            m_MakeMap->AddBullets(bullet);
    }
    e->m_WallAttackLimit = wallLimit;
    co_yield StartCoroutine(Wait(ATK01_WAIT4, true));
    if (m_Stopped)
        co_return;
    co_yield StartCoroutine(Wait(ATK01_WAIT5, true));
    if (m_Stopped)
        co_return;
    Dissapear();
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK01_WAIT6);
    if (checkStopEnemyUpdate())
        co_return;
    if (cChaseEnemy022* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy022::EAI_KILL);
}

// The logic object is a run-time script object, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy022, "", "Tovrin1.dll") {
    using C = mbChaseEnemy022;
    klass.Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST, &C::SE_MAGIC_INVO, &C::SE_LIGHTWALL_LOOP,
                 &C::SE_WARP, &C::SE_WARP_OUT, &C::SE_SHOT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK2, &C::STATE_APPEAR, &C::STATE_DISAPPEAR, &C::STATE_INFO_RUN,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_SCALE, &C::ATK01_POS_Z1,
                 &C::ATK01_POS_Z2, &C::ATK01_POS_ZE, &C::ATK01_WAIT1, &C::ATK01_WARP_NUM, &C::ATK01_BULLET_SPEED,
                 &C::ATK01_BULLET_SCALE, &C::ATK01_BULLET_Y, &C::ATK01_WARP_IN_TIME, &C::ATK01_WARP_OFF_TIME,
                 &C::ATK01_WARP_OUT_TIME, &C::ATK01_WARP_ON_TIME, &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_WAIT4,
                 &C::ATK01_WAIT5, &C::ATK01_WAIT6, &C::ATK01_SPEED2, &C::POS_Z_LIMIT, &C::m_MakeMap,
                 TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::scaleObj, &C::m_Colliders>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
