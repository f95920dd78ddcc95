#include "game/chase/enemybehaviours/mbChaseEnemy046.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Mathf.h"
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Time;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy046;
using Tovrin1::Chase::eItemKind;

namespace {
const std::string kCommon = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
}

void mbChaseEnemy046::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab(kCommon + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    m_OutEffect00Org = LoadEnemyPrefab(kCommon + "Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab");
    m_Aria_00Org = LoadEnemyPrefab(kCommon + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_ScratchAttack_00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne011_002_Rush_00.prefab");
    m_ScratchAttack_01Org = LoadEnemyPrefab(EFFPATH + "Eff_ne011_002_ScratchAttack_01.prefab");
}

void mbChaseEnemy046::unload() {
    mbChaseEnemySoundOf::unload();
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_ScratchAttack_00Org = m_ScratchAttack_01Org = nullptr;
}

void mbChaseEnemy046::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr) {
            if (m_Enemy->m_Kind == eItemKind::ENEMY_046_02)
                StartCoroutine(ActionAttack2());
            else if (m_Enemy->m_Kind == eItemKind::ENEMY_046_01)
                StartCoroutine(ActionAttack1());
        }
    }
    ShapeStart();
}

void mbChaseEnemy046::Update() {
    if (m_Anim != nullptr) {
        const bool run = m_Anim->GetCurrentAnimatorStateInfo(0).IsName(SINFO_RUN);
        if (run && !m_RunSe) {
            PlayAudio(SE_RUN_LOOP, nullptr);
            m_RunSe = true;
        } else if (!run && m_RunSe) {
            StopAudio(SE_RUN_LOOP);
            m_RunSe = false;
        }
    }
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // A death or the race's close is noticed within a frame even while no attack runs.
    checkStopEnemyUpdate();
}

void mbChaseEnemy046::Damage() {
    if (m_Anim == nullptr)
        return;
    if (m_Anim->GetCurrentAnimatorStateInfo(0).IsName(SINFO_RUN))
        m_Anim->SetTrigger(STATE_DAMAGE);
    else
        PlayAudio(SE_CRY, nullptr);
}

Obj<GameObject> mbChaseEnemy046::SpawnAt(const Obj<GameObject>& org, const Obj<GameObject>& at) {
    if (org == nullptr || at == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    o->transform()->set_parent(t);
    return o;
}

void mbChaseEnemy046::FadeOutEffect() {
    SpawnAt(m_OutEffect00Org, gameObject());
}

void mbChaseEnemy046::PlayAudioSmall(const System::String& str, const Obj<GameObject>& targetObj) {
    PlayAudio(str, targetObj);
    if (m_SeBody == nullptr || targetObj == nullptr)
        return;
    const auto sources = targetObj->GetComponentsInChildren<TavroEngine::AudioSource>(true);
    for (int32_t i = 0; i < sources->Length(); ++i)
        (*sources)[i]->set_volume((*sources)[i]->volume() * SE_VOLUME_WALL_HIT);
}

bool mbChaseEnemy046::checkStopEnemyUpdate() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        if (cChaseEnemy046* e = Enemy(); e != nullptr)
            e->SetFadeIn(false);
        return true;
    }
    if (m_Enemy == nullptr)
        return false;
    if (HP() != 0 && m_Enemy->m_State != cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    StartCoroutine(ActionDead());
    if (m_Anim != nullptr)
        m_Anim->set_speed(1.0f);
    return true;
}

IEnumerator mbChaseEnemy046::CheckFreeze() {
    while (Frozen()) {
        if (m_Enemy != nullptr && m_Enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        co_yield nullptr;
    }
    co_yield nullptr;
}

IEnumerator mbChaseEnemy046::ActionDead() {
    if (m_enemyDeaded)
        co_return;
    m_enemyDeaded = true;
    cChaseEnemy046* e = Enemy();
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    do {
        time1 -= Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        co_yield nullptr;
    } while (time1 > 0);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    if (cChaseEnemy046* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy046::EAI_KILL);
    co_yield nullptr;
}

IEnumerator mbChaseEnemy046::Drift(float t, float x, float z, float spd) {
    cChaseEnemy046* e = Enemy();
    while (t > 0 && HP() != 0) {
        t -= Time::deltaTime();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x, z, 0.1f, spd);
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy046::ActionAttack1() {
    cChaseEnemy046* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    const float sx = cMakeMap::GetLaneSize();
    const float sz = 0.3f;
    SpawnAt(m_InEffect00Org, gameObject());
    float time1 = ATK01_WAIT1;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, ATK01_MOVE_SPD1);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    if (m_Anim != nullptr) {
        m_Anim->SetBool(STATE_ATTACK1, true);
        m_Anim->set_speed(ATK01_MOTION_SPD);
    }
    time1 = ATK01_WAIT2;
    const float attackZ = ATK01_ATTACK_Z / sz;
    if (mover != nullptr)
        mover->SetDirection(0, -std::fabs(ATK01_MOVE_SPD1));
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
        if (m_Z < m_MakeMap->GetPlayerZ() + attackZ)
            break;
    }
    e->m_WallAttackLimit = 0;
    StartCoroutine(ActionAttack1A());
    const float dx = sx * (m_MakeMap->GetPlayerX() - m_X);
    const float dz = sz * (m_MakeMap->GetPlayerZ() - m_Z);
    const float yDeg = std::atan2(-dz, dx) * 57.29578f - 90.0f;
    const Obj<GameObject> ctrlObj = e->GetControlObject();
    const TavroEngine::Vector3 diff = TavroEngine::Vector3(dx, 0, dz).normalized();
    float lap = 0;
    time1 = ATK01_POS_LEN * ATK01_TIME_SCALE1 / ATK01_MOVE_SPD2;
    const float x2 = m_X + ATK01_POS_LEN * diff.x / sx;
    const float z2 = m_Z + ATK01_POS_LEN * diff.z / sz;
    e->set_FreezeCancel(true);
    e->set_SuctionCancel(true);
    e->SetCollision2D(false);
    while (time1 > 0 && m_X >= -ATK01_WALL_LIMIT && m_X <= ATK01_WALL_LIMIT) {
        if (lap > 0.1f && mover != nullptr && !mover->m_UseTarget)
            break;
        lap += Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK01_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        time1 -= Time::deltaTime();
        if (mover != nullptr)
            mover->SetTargetEnemy(x2, z2, ATK01_MOVE_SPD2, ATK01_MOVE_SPD2);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
        if (m_Suctioned)
            break;
    }
    time1 = std::fabs(m_Z - ATK01_POS_ZE) * ATK01_TIME_SCALE2 / ATK01_MOVE_SPD2;
    const float x3 = m_X;
    lap = 1.0f;
    while (time1 > 0 && HP() != 0) {
        time1 -= Time::deltaTime();
        lap -= Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK01_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        if (mover != nullptr)
            mover->SetTargetEnemy(x3, ATK01_POS_ZE, ATK01_MOVE_SPD2, ATK01_MOVE_SPD2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (checkStopEnemyUpdate())
        co_return;
    e->SetEai(cChaseEnemy046::EAI_KILL);
}

IEnumerator mbChaseEnemy046::ActionAttack1A() {
    cChaseEnemy046* e = Enemy();
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF1_TIME, 0.01f));
    const Obj<GameObject> ctrl = e != nullptr ? e->GetControlObject() : nullptr;
    if (ctrl == nullptr)
        co_return;
    SpawnAt(m_ScratchAttack_01Org, ctrl);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF_TIME - ATK01_EF1_TIME, 0.01f));
    const Obj<GameObject> obj = SpawnAt(m_ScratchAttack_00Org, ctrl);
    if (obj != nullptr) {
        const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::ENEMY_046_ATTACK1;
        cai->m_SpeedDeceleration = ATK01_DECELERATION;
    }
    float time1 = ATK01_EF_LIFE;
    bool first = true;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        co_yield nullptr;
        if (!first && m_Suctioned)
            break;
        first = false;
    }
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
}

IEnumerator mbChaseEnemy046::ActionAttack2() {
    cChaseEnemy046* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    SpawnAt(m_InEffect00Org, gameObject());
    float time1 = ATK02_WAIT1;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    float z2 = m_Z + ATK02_WAIT2 * ATK02_MOVE_SPD2;
    float x1 = m_X;
    co_yield StartCoroutine(Drift(ATK02_WAIT2, x1, z2, ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    SpawnAt(m_Aria_00Org, gameObject());
    PlayAudio(SE_MAGIC_CAST, nullptr);
    const float wallAttackLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    const float dx = cMakeMap::GetLaneSize() * (m_MakeMap->GetPlayerX() - m_X);
    const float dz = 0.3f * (m_MakeMap->GetPlayerZ() - m_Z);
    // The same side rule as the fire beast's cast.
    m_Side = mbChaseEnemy028::CastSide(dx, dz, ATK02_FRONT_DEGREE);
    if (m_Side != 0)
        StartCoroutine(ActionAttack2A());
    co_yield StartCoroutine(Drift(ATK02_WAIT2A, x1, z2, ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    Fire();
    if (m_Side != 0)
        StartCoroutine(ActionAttack2B());
    e->m_WallAttackLimit = wallAttackLimit;
    time1 = ATK02_WAIT3 - 1.0f;
    z2 = m_Z + time1 * ATK02_MOVE_SPD2;
    x1 = m_X;
    co_yield StartCoroutine(Drift(time1, x1, z2, ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    // The last second: the fade-out in place.
    time1 = 1.0f;
    e->SetFadeIn(false);
    if (e->get_Move2D() != nullptr) {
        e->get_Move2D()->m_UseTarget = false;
        e->get_Move2D()->SetDirection(0, 0);
    }
    while (time1 > 0 && HP() != 0) {
        time1 -= Time::deltaTime();
        co_yield StartCoroutine(CheckFreeze());
    }
    if (checkStopEnemyUpdate())
        co_return;
    e->SetEai(cChaseEnemy046::EAI_KILL);
}

void mbChaseEnemy046::Fire() {
    using namespace Tovrin1::Chase;
    cChaseEnemy046* e = Enemy();
    float y = 0.5f;
    float z = m_Z;
    if (e->m_Signal != nullptr && e->GetObject() != nullptr) {
        const TavroEngine::Vector3 pos =
            e->GetObject()->transform()->InverseTransformPoint(e->m_Signal->transform()->position());
        y = pos.y;
        z = m_Z + pos.z / 0.3f;
    }
    for (int32_t i = -1; i <= 1; ++i) {
        const Ref<cChaseBulletE0461> enemy1 = MakeRef<cChaseBulletE0461>(m_MakeMap->gameObject());
        enemy1->HORMING_RATE = HORMING_RATE;
        enemy1->SPEED_DECELERATION = ATK02_DECELERATION;
        enemy1->BULLET_ANGLE = float(i) * ATK02_RANGE_DEGREE;
        enemy1->m_ParentObj = gameObject();
        if (const Obj<GameObject> objX =
                enemy1->EntryDirect(m_MakeMap->transform(), m_X, y, z, ATK02_BULLET_SPD, ATK02_BULLET_SCALE);
            objX != nullptr) {
            PlayAudio(SE_FIRE, objX);
            m_MakeMap->AddBullets(enemy1);
        }
    }
    const Ref<cChaseBulletE0462> enemy2 = MakeRef<cChaseBulletE0462>(m_MakeMap->gameObject());
    if (enemy2->EntryDirect(m_MakeMap->transform(), m_X, y, z) != nullptr)
        m_MakeMap->AddBullets(enemy2);
}

IEnumerator mbChaseEnemy046::ActionAttack2A() {
    float time1 = ATK02_DIR_WAIT1;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_DIRECTION,
                             m_Side * TavroEngine::Mathf::Clamp01((ATK02_DIR_WAIT1 - time1) / ATK02_DIR_WAIT1));
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy046::ActionAttack2B() {
    float time1 = ATK02_DIR_WAIT2;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_DIRECTION, 0);
        co_yield nullptr;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy046, "", "Tovrin1.dll") {
    using C = mbChaseEnemy046;
    klass.Fields<&C::BODY_ROOT, &C::HORMING_RATE, &C::SIGNAL_POSY, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST,
                 &C::SE_FIRE, &C::SE_FIRE_HIT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::SINFO_RUN, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_DIRECTION, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS,
                 &C::WALL_ATTACK_LIMIT, &C::ATK01_ROT_SCALE, &C::ATK01_WAIT2, &C::ATK01_EF1_TIME, &C::ATK01_EF_TIME,
                 &C::ATK01_EF_LIFE, &C::ATK01_MOTION_SPD, &C::ATK01_POS_ZE, &C::ATK01_DECELERATION,
                 &C::ATK01_WALL_LIMIT, &C::ATK01_TIME_SCALE1, &C::ATK01_TIME_SCALE2, &C::ATK02_WAIT1, &C::ATK02_WAIT2A,
                 &C::ATK02_DIR_WAIT1, &C::ATK02_DIR_WAIT2, &C::ATK02_DECELERATION, &C::ATK02_FRONT_DEGREE,
                 &C::SE_VOLUME_WALL_HIT, &C::POS_Z_LIMIT, &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_Suctioned,
                 &C::m_Side, &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    // The attack properties are set at entry and not stored.
    klass.Fields<&C::m_RunSe, &C::m_enemyDeaded>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
