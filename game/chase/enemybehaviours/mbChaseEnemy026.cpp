#include "game/chase/enemybehaviours/mbChaseEnemy026.h"

#include "game/chase/enemy/types/cChaseEnemy026.h"
#include "game/chase/enemybehaviours/mbChaseEnemyBikerImpl.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <numbers>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy026;

void mbChaseEnemy026::preload() {
    if (m_Loaded)
        return;
    using BikerDetail::Load;
    m_SeObjOrg = Load("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_InEffect00Org = Load("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_GlowtideOrg = Load("Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_003/Eff_ne010_003_";
    m_ReduceEnergy00Org = Load(ne + "EnergyDown_00.prefab");
    m_ReduceEnergy01Org = Load(ne + "EnergyDown_01.prefab");
    m_Loaded = true;
}

void mbChaseEnemy026::unload() {
    m_SeObjOrg = m_InEffect00Org = m_GlowtideOrg = m_ReduceEnergy00Org = m_ReduceEnergy01Org = nullptr;
    m_Loaded = false;
}

void mbChaseEnemy026::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    if (checkStopEnemyUpdate()) {
        if (m_MakeMap->IsRaceStatClosing() && !m_closedRace) {
            if (cChaseEnemy026* e = LogicObject(); e != nullptr)
                e->SetFadeWhite();
            m_closedRace = true;
            destroyShadow();
        }
        destroyEnegyPlayerEffect();
    }
    if (m_Enemy != nullptr && m_Enemy->CurrentHP() == 0)
        StartCoroutine(ActionDead());
}

// ---- the ride and the station keeping ----

IEnumerator mbChaseEnemy026::ActionAttack1() {
    co_yield StartCoroutine(ActionAppear());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove1(ATK01_MOVE_SPD1, ATK01_WAIT1));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove2(ATK01_MOVE_SPD2, ATK01_WAIT2));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionProvoke(ATK01_WAIT2));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove3(ATK01_MOVE_SPD3));
    if (checkStopEnemyUpdate())
        co_return;
    if (cChaseEnemy026* e = LogicObject(); e != nullptr)
        e->SetEai(cChaseEnemy026::EAI_KILL);
}

IEnumerator mbChaseEnemy026::ActionMove1(float spd, float time) {
    float timer = time;
    const float targetZ = m_Z + spd * m_ScaleZ * time * 10.0f;
    while (timer > 0) {
        setDirection(targetZ, ATK01_MOVE_SPD1);
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy026::ActionMove2(float spd, float time) {
    float timer = time;
    while (timer > 0) {
        // The last half second straightens the bike for good.
        if (timer < BIKE_DIRECTION_CHANGE_TIME_SEC)
            StartCoroutine(changeBikeDirectionCoroutine(0, true));
        setMoveSpdByDistance(spd);
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

void mbChaseEnemy026::setMoveSpdByDistance(float spd) {
    if (m_MakeMap == nullptr)
        return;
    const float dist = ATK_INTERVAL_DISTANCE, spare = ATK_INTERVAL_SPARE_DISTANCE;
    const float px = m_MakeMap->GetPlayerX(), pz = m_MakeMap->GetPlayerZ();
    const float dx = (px - m_X) * m_ScaleX, dz = (pz - m_Z) * m_ScaleZ;
    const float d = std::sqrt(dx * dx + dz * dz);
    float s = spd;
    if (d > dist + spare) {
        // Far: head for the player.
        m_targetX = px;
        m_targetZ = pz;
        touchedEdge = false;
    } else if (d > dist) {
        // Slow band: slower the nearer, holding its place in the band's middle.
        touchedEdge = false;
        s = spd * (d - dist - spare / 2) / (spare / 2);
        if (s < 0.1f) {
            if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
                m->SetDirection(0, 0);
                m->m_UseTarget = false;
            }
            StartCoroutine(changeBikeDirectionCoroutine(0, false));
            return;
        }
    } else {
        // Near: away from the player, along the band's edges once it touches one.
        if (!touchedEdge) {
            const TavroEngine::Vector3 n =
                TavroEngine::Vector3((m_X - px) / (2 * ATK_INTERVAL_MAP_WIDTH), 0,
                                     (m_Z - pz) / (ATK_INTERVAL_MAP_HEIGHT_MAX - ATK_INTERVAL_MAP_HEIGHT_MIN))
                    .normalized();
            m_targetX = m_X + m_ScaleX * n.x;
            m_targetZ = m_Z + m_ScaleZ * n.z;
        }
        touchedEdge = setMoveSpdMapEdge();
    }
    setSpeed(m_targetX, m_targetZ, s, s / m_ScaleZ);
    const float dir = std::fabs(m_targetX - m_X) <= 0.1f ? 0.0f : m_targetX > m_X ? 1.0f : -1.0f;
    StartCoroutine(changeBikeDirectionCoroutine(dir, false));
}

bool mbChaseEnemy026::setMoveSpdMapEdge() {
    const float w = ATK_INTERVAL_MAP_WIDTH, hmin = ATK_INTERVAL_MAP_HEIGHT_MIN, hmax = ATK_INTERVAL_MAP_HEIGHT_MAX;
    if (touchedEdge) {
        if (m_Z > hmax || m_Z < hmin) {
            m_targetX = m_X;
            m_targetZ = m_Z;
        }
        return true;
    }
    if (m_X >= -w && m_X <= w)
        return false;
    if (m_X > w) {
        if (m_targetX < m_X)
            return true;
        m_targetX = w - 0.1f;
    } else {
        if (m_targetX > m_X)
            return true;
        m_targetX = 0.1f - w;
    }
    m_targetZ = m_Z <= (hmax + hmin) / 2 ? hmax + 1 : hmin - 1;
    return true;
}

// ---- the provoke and the drain ----

IEnumerator mbChaseEnemy026::ActionProvoke(float move2Time) {
    if (move2Time < 0)
        co_return;
    m_motionDamageEnable = false;
    SetAnimationParameter(STATE_PROVOKE, true);
    const auto damageSide = [this] {
        SetAnimationParameter(m_MakeMap->GetPlayerX() <= m_X ? STATE_DAMAGE_R : STATE_DAMAGE_L, true);
    };
    while (!checkCurrentAnimation(ATK_PROVOKE_MOTION_KINETRA_NAME)) {
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        if (Held()) {
            co_yield StartCoroutine(CheckFreeze());
            SetAnimationParameter(STATE_PROVOKE, true);
        }
        co_yield nullptr;
    }
    StartCoroutine(MoveProvoke());
    StartCoroutine(actionReduceEnergy());
    createReduceEnergyAbsorptionEffect();
    float effectTimer = ATK_PROVOKE_EFFECT_TIMING;
    float timer = ATK_PROVOKE_TIME - ATK_PROVOKE_REDUCE_ENERGY_TIME;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        effectTimer -= TavroEngine::Time::deltaTime();
        if (effectTimer < 0) {
            createReduceEnergyAbsorptionEffect();
            effectTimer = 0.5f;
        }
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        if (Held()) {
            // Held: the provoke is cut short.
            finishedProvoke = true;
            m_motionDamageEnable = true;
            damageSide();
            co_yield StartCoroutine(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    SetAnimationParameter(STATE_PROVOKE, false);
    SetAnimationParameter(STATE_STOP_PROVOKE_BIKE, true);
    finishedProvoke = true;
    timer += ATK_PROVOKE_REDUCE_ENERGY_TIME;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            damageSide();
            co_yield StartCoroutine(CheckFreeze());
            checkStopEnemyUpdate();
            co_return;
        }
        co_yield nullptr;
    }
    m_motionDamageEnable = true;
}

IEnumerator mbChaseEnemy026::MoveProvoke() {
    constexpr float pi = std::numbers::pi_v<float>;
    const float l = ATK_PROVOKE_AMPLITUDE * 1.625f;
    const float w = ATK_INTERVAL_MAP_WIDTH;
    const float firstX = std::clamp(m_X, l - w, w - l);
    const float spdZ = 1.3f;
    float dir = 1;
    const float t = m_Anims != nullptr && m_Anims->Length() > 0 && (*m_Anims)[0] != nullptr
                        ? (*m_Anims)[0]->GetCurrentAnimatorStateInfo(0).length() * 0.5f
                        : 0.5f;
    const float k = t > 0 ? l / (2 * t / pi) : 0;
    m_provokeCalcParam.firstX = m_X;
    m_provokeCalcParam.TIME_MAX = t;
    m_provokeCalcParam.k = k;
    m_provokeCalcParam.time = -t / 2;
    float timer = t;
    while (true) {
        const Obj<cChaseMove2D> mover = Mover();
        if (finishedProvoke) {
            if (mover != nullptr)
                mover->SetSpeed(0);
            co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        m_provokeCalcParam.time += TavroEngine::Time::deltaTime();
        if (timer < 0) {
            dir = -dir;
            m_provokeCalcParam.dir = dir;
            timer = t;
        }
        const float speed = t > 0 ? std::sin((t - timer) * pi / t) * k : 0;
        if (mover != nullptr)
            mover->SetTargetEnemy(firstX + dir * l, m_Z, speed, spdZ);
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy026::actionReduceEnergy() {
    float timer = ATK_PROVOKE_REDUCE_ENERGY_TIME;
    int32_t taken = 0;
    bool active = false;
    if (m_MakeMap->get_EnergyNum() - taken > 0) {
        createReduceEnergyPlayerEffect();
        active = true;
    }
    while (true) {
        if (finishedProvoke) {
            destroyEnegyPlayerEffect();
            co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        if (timer < 0) {
            timer = ATK_PROVOKE_REDUCE_ENERGY_TIME;
            if (active) {
                reduceEnergy();
                PlayAudio(SE_STEAL_ENERGY, nullptr);
                taken = std::max(ATK01_REDUCE_ENERGY, 0);
            } else {
                taken = 0;
            }
            // The count does not yet hold the steal: the player loses it as the trails land.
            active = m_MakeMap->get_EnergyNum() - taken > 0;
            if (active)
                createReduceEnergyPlayerEffect();
        }
        co_yield nullptr;
    }
}

void mbChaseEnemy026::reduceEnergy() {
    createReduceEnergiesEffect(std::min(m_MakeMap->get_EnergyNum(), std::max(ATK01_REDUCE_ENERGY, 0)));
}

std::vector<int32_t> mbChaseEnemy026::TrailValues(int32_t reduceValue, int32_t division) {
    std::vector<int32_t> out;
    if (reduceValue < 1 || division < 1)
        return out;
    const int32_t count = reduceValue / division;
    if (count == 0) {
        out.push_back(reduceValue);
        return out;
    }
    int32_t rest = reduceValue - count * division;
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(division + (rest > 0 ? 1 : 0));
        if (rest > 0)
            --rest;
    }
    return out;
}

void mbChaseEnemy026::createReduceEnergiesEffect(int32_t reduceValue) {
    if (reduceValue < 1)
        return;
    Obj<TavroEngine::Transform> body;
    const auto all = GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"bi_001_009_body"))
            body = (*all)[i];
    if (body == nullptr)
        return;
    // Where the swaying body will be when the trails arrive, half a unit forward.
    const sProvokeCalculateParam& p = m_provokeCalcParam;
    const float ahead =
        p.TIME_MAX > 0
            ? p.k * std::sin((p.time + ATK_PROVOKE_EFFECT_VANISH_TIME) / p.TIME_MAX * std::numbers::pi_v<float>)
            : 0.0f;
    const Obj<GameObject> marker = GameObject::Create(u"reduceEnergyTarget");
    marker->transform()->set_position(body->position() +
                                      body->TransformDirection(TavroEngine::Vector3(ahead, 0, 0.5f)));
    // The marker outlives the trails flying to it, and then goes: one would stay behind for every steal otherwise.
    marker->AddComponent<cChaseAutoKill>()->m_KillTime = kMarkerLife;
    for (const int32_t v : TrailValues(reduceValue, ATK_TRAIL_NUM_DIVISION))
        createReduceEnergyEffect(v, marker);
}

void mbChaseEnemy026::createReduceEnergyEffect(int32_t reduceEnergyValue, const Obj<GameObject>& targetObj) {
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    if (m_GlowtideOrg == nullptr || player == nullptr)
        return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    const Obj<GameObject> trail = TavroEngine::Object::Instantiate(m_GlowtideOrg, pt->position(), pt->rotation());
    if (trail == nullptr)
        return;
    trail->transform()->set_parent(m_MakeMap->gameObject()->transform());
    trail->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    if (const Obj<cChaseHoming2D> homing = trail->GetComponentInChildren<cChaseHoming2D>(); homing != nullptr)
        homing->SetupObject(player, targetObj, -reduceEnergyValue, m_MakeMap);
}

void mbChaseEnemy026::createReduceEnergyPlayerEffect() {
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (m_ReduceEnergy00Org == nullptr || player == nullptr)
        return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    m_reduceEnergyEffect00 = TavroEngine::Object::Instantiate(m_ReduceEnergy00Org, pt->position(), pt->rotation());
    m_reduceEnergyEffect00->transform()->set_parent(pt);
    m_reduceEnergyEffect00->transform()->set_localPosition(TavroEngine::Vector3(0, 1, -0.25f));
    m_reduceEnergyEffect00->AddComponent<cChaseAutoKill>()->m_KillTime = 1.0f;
}

void mbChaseEnemy026::destroyEnegyPlayerEffect() {
    if (m_reduceEnergyEffect00 != nullptr)
        TavroEngine::Object::Destroy(m_reduceEnergyEffect00);
    m_reduceEnergyEffect00 = nullptr;
}

void mbChaseEnemy026::createReduceEnergyAbsorptionEffect() {
    if (m_ReduceEnergy01Org == nullptr)
        return;
    m_reduceEnergyEffect01 = SpawnHere(m_ReduceEnergy01Org);
    const Obj<TavroEngine::Transform> t = m_reduceEnergyEffect01->transform();
    t->set_localScale(TavroEngine::Vector3(0.6f, 0.6f, 0.6f));
    t->set_localPosition(t->localPosition() + TavroEngine::Vector3(0, 1, 0));
}

// ---- the exit and the death ----

IEnumerator mbChaseEnemy026::ActionMove3(float spd) {
    while (true) {
        if (m_Z <= POS_Z_LIMIT) {
            if (cChaseEnemy026* e = LogicObject(); e != nullptr)
                e->SetEai(cChaseEnemy026::EAI_KILL);
            co_return;
        }
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(m_X, POS_Z_LIMIT, spd, spd);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

// The logic class plays sounds and sets the animators through the shared shape.
template class mbChaseEnemyBikerOf<mbChaseEnemy026>;

// The logic object is a run-time script object, registered as not stored; the sway state is run-time state.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy026, "", "Tovrin1.dll") {
    using C = mbChaseEnemy026;
    klass.Fields<
        &C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_STEAL_ENERGY, &C::SE_DEAD, &C::STATE_DAMAGE_R, &C::STATE_DAMAGE_L,
        &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_PROVOKE, &C::STATE_STOP_PROVOKE_BIKE, &C::STATE_DIRECTION,
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_PROVOKE_TIME, &C::ATK_PROVOKE_EFFECT_TIME,
        &C::ATK_PROVOKE_REDUCE_ENERGY_TIME, &C::ATK_PROVOKE_EFFECT_VANISH_TIME, &C::ATK_PROVOKE_EFFECT_TIMING,
        &C::ATK_PROVOKE_AMPLITUDE, &C::ATK_PROVOKE_MOTION_KINETRA_NAME, &C::ATK_TRAIL_NUM_DIVISION, &C::DEAD_SPEED,
        &C::POS_Z_LIMIT, &C::ATK_INTERVAL_DISTANCE, &C::ATK_INTERVAL_SPARE_DISTANCE, &C::ATK_INTERVAL_MAP_WIDTH,
        &C::ATK_INTERVAL_MAP_HEIGHT_MIN, &C::ATK_INTERVAL_MAP_HEIGHT_MAX, &C::m_MakeMap, &C::m_SeBody, &C::m_Anims>();
    klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_reduceEnergyEffect00, &C::m_reduceEnergyEffect01, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned,
                 &C::m_ScaleX, &C::m_ScaleZ, &C::m_motionDamageEnable, &C::m_restrictChangeBikeDirection,
                 &C::m_currentTargetBikeDirection, &C::BIKE_DIRECTION_CHANGE_TIME_SEC, &C::m_enemyDeaded, &C::m_targetX,
                 &C::m_targetZ, &C::touchedEdge, &C::finishedProvoke, &C::m_closedRace, &C::ATK01_MOVE_SPD1,
                 &C::ATK01_WAIT1, &C::ATK01_MOVE_SPD2, &C::ATK01_WAIT2, &C::ATK01_MOVE_SPD3, &C::ATK01_REDUCE_ENERGY>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
