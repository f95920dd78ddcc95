#include "game/chase/enemy/types/cChaseEnemy014.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

cChaseEnemy014::cChaseEnemy014(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 14;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// Out of line: the warning marker's handle needs its complete class.
cChaseEnemy014::~cChaseEnemy014() = default;

void cChaseEnemy014::preload() {
    if (m_Loaded)
        return;
    using namespace FrameDetail;
    m_EnemyOrg = Load(Chase(kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    m_InEffect00Org = Load(Chase("Effect/Enemy/Eff_Enemy_in_00.prefab"));
    m_OutEffect00Org = Load(Chase(kOutEffect));
    m_Aria_00Org = Load(COMPATH + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_InforLoopOrg = Load(EFFPATH + "Eff_en005_001_BigBurst_InforLoop_00.prefab");
    m_BigBurst_01Org = Load(EFFPATH + "Eff_en005_001_BigBurst_01.prefab");
    m_Destruct_00Org = Load(EFFPATH + "Eff_ne005_001_Destruct_00.prefab");
    m_Destruct_01Org = Load(EFFPATH + "Eff_ne005_001_Destruct_01.prefab");
    cChaseBulletE0141::preload();
    cChaseBulletE0142::preload();
    cChaseBulletE0143::preload();
    cChaseBulletE0144::preload();
    cChaseBulletE0145::preload();
    mbChaseEnemy014::preload();
    m_Loaded = true;
}

void cChaseEnemy014::unload() {
    ClearCommon();
    m_InEffect00Org = m_Aria_00Org = m_InforLoopOrg = m_BigBurst_01Org = m_Destruct_00Org = m_Destruct_01Org = nullptr;
    cChaseBulletE0141::unload();
    cChaseBulletE0142::unload();
    cChaseBulletE0143::unload();
    cChaseBulletE0144::unload();
    cChaseBulletE0145::unload();
    mbChaseEnemy014::unload();
    m_Loaded = false;
}

void cChaseEnemy014::SetParam1(int32_t p) {
    const int32_t t = (p % 100000) % 100;
    const int32_t d = (p % 100000) / 100;
    const int32_t s = p / 100000;
    m_SwingTimeScale = t == 0 ? 1.0f : float(t) * 0.1f;
    m_SwingTime = float(d) * 0.017453292f / m_SwingTimeScale;
    m_SwingSize = float(s) * 0.03f * m_SwingTimeScale;
}

void cChaseEnemy014::SetParam3(int32_t p) {
    const int32_t r = p % 1000;
    m_MoveTime = r >= 1 ? float(r) * 0.1f : 0.1f;
    m_RightSide = p >= -999 && p <= 999;
    m_SwingSize = 0;
}

void cChaseEnemy014::EffectStop(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return;
    const auto fades = obj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

void cChaseEnemy014::ResetCollision2D() {
    if (m_Collision2D != nullptr)
        m_Collision2D->transform()->set_position(TavroEngine::Vector3(m_X * m_ScaleX, m_Z * m_ScaleZ, 0));
}

bool cChaseEnemy014::AcceptEntry(const cChaseEnemyKindRow& row) {
    // Pattern 5 hangs in front of the boss: without one there is nothing to follow.
    if (row.kind == eItemKind::ENEMY_014_05 && m_MakeMap->GetBoss() == nullptr) {
        Logger::error("cChaseEnemy014: entry ENEMY_014_05 needs a boss on the stage");
        return false;
    }
    return true;
}

void cChaseEnemy014::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    const mbChaseEnemy014& b = *m_Beh;
    switch (row.kind) {
    case eItemKind::ENEMY_014_01:
        m_X = float(posX - 20) * 0.1f;
        m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
        m_Type = eAIType::AI_PATTERN1;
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
        ATK05_WAIT_TIME = float(target[0]) * 0.1f;
        m_Type = eAIType::AI_PATTERN1;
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

void cChaseEnemy014::EntryTail(int32_t delay) {
    const int32_t first = m_Eai;
    m_lapTime = 0;
    cChaseEnemyFrameOf::EntryTail(delay);
    m_Eai = first;
    m_Xadd = m_X > 0 ? -0.5f : 0.5f;
    m_ScaleObj = nullptr;
    if (m_ObjControl != nullptr)
        if (const Obj<TavroEngine::Transform> s = m_ObjControl->transform()->Find(System::String(u"scale"));
            s != nullptr)
            m_ScaleObj = s->gameObject();
    m_ScaleX = cMakeMap::GetLaneSize();
    m_ScaleZ = cMakeMap::GetCollision2DScaleY();
}

void cChaseEnemy014::UpdateEnemy(float px, float pz) {
    m_Px = px;
    m_Pz = pz;
    cChaseEnemyFrameOf::UpdateEnemy(px, pz);
}

void cChaseEnemy014::NoFloor() {
    if (m_Eai == EAI_01_APPEAR || m_Eai == EAI_02_APPEAR || m_Eai == EAI_03_APPEAR || m_Eai == EAI_04_APPEAR ||
        m_Eai == EAI_05_APPEAR) {
        if (m_Object != nullptr)
            m_Object->SetActive(false);
        m_State = eAIState::AI_STATE_KILL;
        m_Eai = EAI_NONE;
        return;
    }
    cChaseEnemyFrameOf::NoFloor();
}

void cChaseEnemy014::Dir(float x, float y) {
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(x, y);
}

bool cChaseEnemy014::CountDown(float dt) {
    if (m_WaitCount <= 0)
        return false;
    m_WaitCount -= dt;
    return m_WaitCount < 0;
}

void cChaseEnemy014::HideAndKill() {
    if (m_Object != nullptr)
        m_Object->SetActive(false);
    m_State = eAIState::AI_STATE_KILL;
    m_Eai = EAI_KILL;
}

Obj<TavroEngine::GameObject> cChaseEnemy014::Spawn(const Obj<TavroEngine::GameObject>& org,
                                                   const Obj<TavroEngine::GameObject>& at,
                                                   const Obj<TavroEngine::GameObject>& under) {
    if (org == nullptr || at == nullptr || under == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<TavroEngine::GameObject> e = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    e->transform()->set_parent(under->transform());
    return e;
}

void cChaseEnemy014::FollowBoss() {
    if (const Ref<cChaseEnemy> boss = m_MakeMap->GetBoss(); boss != nullptr)
        m_Z = m_Beh->ATK05_POS_Z0 + m_MakeMap->GetBossZ() + boss->m_Z;
    ResetCollision2D();
}

float cChaseEnemy014::HipsHeight() const {
    Obj<TavroEngine::Transform> hips;
    const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
            hips = (*all)[i];
    return hips != nullptr ? hips->position().y - m_Object->transform()->position().y : 0.0f;
}

void cChaseEnemy014::UpdateA() {
    UpdateLockOn();
    const float dt = TavroEngine::Time::deltaTime();
    const float f = GetDeltaTime();
    m_lapTime += dt;
    if (m_State != eAIState::AI_STATE_FALL && m_State != eAIState::AI_STATE_KILL && !m_MakeMap->ExistFloor(m_Z))
        NoFloor();
    if (m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = m_Collision2D->transform()->position();
        m_X = p.x / cMakeMap::GetLaneSize();
        m_Z = p.y / cMakeMap::GetCollision2DScaleY();
    }
    if (m_SwingSize != 0) {
        m_SwingTime += dt;
        m_SwingW = std::cos(std::fmod(m_SwingTime * m_SwingTimeScale, 3.14159265f)) * m_SwingSize;
    } else {
        m_SwingW = 0;
    }
    m_Z = std::max(m_Z, m_Beh->POS_Z_LIMIT);
    StepKind(f);
}

void cChaseEnemy014::StepKind(float f) {
    const mbChaseEnemy014& b = *m_Beh;
    const float dt = TavroEngine::Time::deltaTime();
    const float w = m_SwingW;
    bool check = true;
    switch (m_Eai) {
    case EAI_FALL:
        m_Y -= f * m_Drop;
        if (m_Z < -5.0f)
            HideAndKill();
        return;
    case EAI_DEAD:
        if (m_Move2D != nullptr)
            m_Move2D->SetDirectionY(b.DEAD_MOVE_SPD);
        m_Alpha = std::max(0.0f, m_Alpha - 0.02f * f);
        if (m_Alpha <= 0)
            HideAndKill();
        return;
    case EAI_KILL:
        SeSuccession();
        DestroyLockOn();
        if (m_Object != nullptr) {
            m_Object->SetActive(false);
            TavroEngine::Object::Destroy(m_Object);
        }
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        m_State = eAIState::AI_STATE_NONE;
        m_Eai = EAI_NONE;
        return;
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
                m_Destruct_00->transform()->set_localScale(TavroEngine::Vector3(m_BombScale, m_BombScale, m_BombScale));
                m_Destruct_00->transform()->set_localPosition(TavroEngine::Vector3(0, b.ATK01_POS_Y, 0));
            }
            if (m_ScaleObj != nullptr) {
                m_Destruct_01 = Spawn(m_Destruct_01Org, m_ScaleObj, m_ScaleObj);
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
            const Ref<cChaseBulletE0142> bomb = MakeRef<cChaseBulletE0142>(m_MakeMap->gameObject());
            bomb->SPEED_DECELERATION = b.ATK01_DECELERATION;
            bomb->BULLET_SCALE = m_BombScale;
            if (bomb->EntryDirect(m_MakeMap->transform(), m_X, HipsHeight(), m_Z) != nullptr)
                m_MakeMap->AddBullets(bomb);
            m_WaitCount = 0.1f;
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = EAI_01_BOMB2;
            check = false;
        }
        break;
    case EAI_01_BOMB2:
        Dir(0, 0);
        if (CountDown(dt))
            m_Eai = EAI_KILL;
        return;
    // ---- pattern 2: down the course swinging, the circle, one shot ----
    case EAI_02_APPEAR:
        m_Xadd = 0;
        m_WaitCount = 1.0f;
        SetFadeIn(true);
        Dir(w, b.ATK02_MOVE_SPD1Y);
        Spawn(m_InEffect00Org, m_Object, m_Object);
        m_Eai = EAI_02_RUN;
        return;
    case EAI_02_RUN:
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (CountDown(dt)) {
            m_WaitCount = 0;
            m_Running = true;
            m_Eai = EAI_02_DECELE1;
        }
        break;
    case EAI_02_DECELE1:
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (m_Z < b.ATK02_POS_Z1) {
            AnimBool(b.STATE_ATTACK004, true);
            m_AriaObj = Spawn(m_Aria_00Org, m_Object, m_Object);
            m_WaitCount = b.ATK02_FIRE_TIME;
            m_Eai = EAI_02_DECELE2;
        }
        break;
    case EAI_02_DECELE2:
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (CountDown(dt)) {
            m_WaitCount = 0;
            const Ref<cChaseBulletE0143> shot = MakeRef<cChaseBulletE0143>(m_MakeMap->gameObject());
            shot->SPEED_DECELERATION = b.ATK02_DECELERATION;
            Obj<TavroEngine::Transform> hips;
            const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>(true);
            for (int32_t i = 0; i < all->Length(); ++i)
                if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                    hips = (*all)[i];
            if (hips != nullptr) {
                const float y = m_Object->transform()->InverseTransformPoint(hips->position()).y;
                if (shot->EntryDirect(m_MakeMap->transform(), m_X, y, m_Z) != nullptr)
                    m_MakeMap->AddBullets(shot);
            }
            m_Eai = EAI_02_DECELE3;
        }
        break;
    case EAI_02_DECELE3:
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (m_Z < b.LOCKON_POS_Z)
            DestroyLockOn();
        if (m_Z < b.ATK02_POS_ZE) {
            if (m_Object != nullptr)
                m_Object->SetActive(false);
            m_Eai = EAI_KILL;
        }
        break;
    // ---- pattern 3: in, home beside the player, swell, burst ----
    case EAI_03_APPEAR:
        m_WaitCount = 1.0f;
        SetFadeIn(true);
        Dir(0, 0);
        SetCollision2D(false);
        Spawn(m_InEffect00Org, m_Object, m_Object);
        m_Eai = EAI_03_RUN1;
        return;
    case EAI_03_RUN1:
        Dir(0, 0);
        if (CountDown(dt)) {
            m_IsNear = false;
            m_WaitCount = 1000.0f;
            SetCollision2D(true);
            m_Beh->PlayAudio(b.SE_CHARGE, nullptr);
            m_Running = true;
            m_Eai = EAI_03_RUN2;
        }
        break;
    case EAI_03_RUN2: {
        if (m_WaitCount <= 0)
            break;
        if (m_IsNear) {
            const float old = m_WaitCount;
            m_WaitCount -= dt;
            if (old > b.ATK03_YOKOKU_TIME && m_WaitCount < b.ATK03_YOKOKU_TIME)
                Spawn(m_BigBurst_01Org, m_Object, m_ObjControl);
            const float k = std::clamp(1.0f - m_WaitCount / m_MoveTime, 0.0f, 1.0f);
            const float scale = b.ATK03_SCALE_1 + (b.ATK03_SCALE_2 - b.ATK03_SCALE_1) * k;
            if (m_ScaleObj != nullptr) {
                m_ScaleObj->transform()->set_localScale(TavroEngine::Vector3(scale, scale, scale));
                m_ScaleObj->transform()->set_localPosition(
                    TavroEngine::Vector3(0, b.ATK03_SCALE_POSY1 + (b.ATK03_SCALE_POSY2 - b.ATK03_SCALE_POSY1) * k, 0));
            }
            if (m_ShadowObj != nullptr) {
                const float s = scale / b.ATK03_SCALE_1;
                m_ShadowObj->transform()->set_localScale(TavroEngine::Vector3(s, s, s));
            }
        }
        const float tx = m_RightSide ? m_Px + b.ATK03_OFFSET_X : m_Px - b.ATK03_OFFSET_X;
        float vx = 0;
        if (m_X < tx - b.ATK03_OFFSET_ROOM)
            vx = b.ATK03_MOVE_SPD_X;
        else if (m_X > tx + b.ATK03_OFFSET_ROOM)
            vx = -b.ATK03_MOVE_SPD_X;
        float vz;
        if (m_Z <= m_Pz + b.ATK03_OFFSET_ROOM) {
            if (!m_IsNear) {
                AnimBool(b.STATE_ATTACK004, true);
                m_IsNear = true;
                m_WaitCount = m_MoveTime;
                m_InforLoopObj = Spawn(m_InforLoopOrg, m_Object, m_ObjControl);
            }
            vz = m_Z >= m_Pz - b.ATK03_OFFSET_ROOM ? 0.0f : b.ATK03_MOVE_SPD_Z2;
        } else {
            vz = m_IsNear ? -b.ATK03_MOVE_SPD_Z2 : -b.ATK03_MOVE_SPD_Z1;
        }
        Dir(vx, vz);
        if (m_WaitCount < 0) {
            m_WaitCount = 0.1f;
            AnimBool(b.STATE_ATTACK004, false);
            m_Running = true;
            m_Eai = EAI_03_STOP1;
        }
        break;
    }
    case EAI_03_STOP1:
        Dir(0, 0);
        if (CountDown(dt)) {
            m_Beh->PlayAudio(b.SE_EXPLOSION, nullptr);
            const Ref<cChaseBulletE0144> burst = MakeRef<cChaseBulletE0144>(m_MakeMap->gameObject());
            burst->SPEED_DECELERATION = b.ATK03_DECELERATION;
            if (burst->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
                m_MakeMap->AddBullets(burst);
            if (m_InforLoopObj != nullptr)
                TavroEngine::Object::Destroy(m_InforLoopObj);
            m_InforLoopObj = nullptr;
            m_WaitCount = 0;
            HideAndKill();
            return;
        }
        break;
    // ---- pattern 5: before the boss, countdown, blast ----
    case EAI_05_APPEAR:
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
            const float old = m_WaitCount;
            CountDown(dt);
            FollowBoss();
            if (old > get_ATK05_EF_TIME() && m_WaitCount < get_ATK05_EF_TIME())
                Spawn(m_BigBurst_01Org, m_Object, m_ObjControl);
            if (old > get_ATK05_BOMB_TIME() && m_WaitCount < get_ATK05_BOMB_TIME()) {
                const Ref<cChaseBulletE0145> blast = MakeRef<cChaseBulletE0145>(m_MakeMap->gameObject());
                blast->SPEED_DECELERATION = b.ATK05_DECELERATION;
                if (blast->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
                    m_MakeMap->AddBullets(blast);
            }
            if (m_WaitCount < 0) {
                if (m_InforLoopObj != nullptr)
                    TavroEngine::Object::Destroy(m_InforLoopObj);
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

void cChaseEnemy014::BeforeDead() {
    if (m_InforLoopObj != nullptr)
        TavroEngine::Object::Destroy(m_InforLoopObj);
    m_InforLoopObj = nullptr;
    EffectStop(m_Destruct_00);
    EffectStop(m_Destruct_01);
}

void cChaseEnemy014::setDeadByGimmick() {
    PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Eai = EAI_DEAD;
    SetDead(eCauseOfDeath::HIT_TO_FENCE);
    DestroyLockOn();
    m_HP = 0;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy014, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy014::preload);
    klass.Method("unload", &cChaseEnemy014::unload);
}

} // namespace Tovrin1::Chase
