/*
 * Runs a bike-riding enemy whose position comes from its behaviour object m_Beh, while the code
 * here handles entry, the appear wait, damage, the fade and removal. EntryTail binds the model's
 * nodes, hands the behaviour its start position and sets m_Eai to running. UpdateEnemy then goes
 * each frame through the death check, the wait, UpdateA, the tires and the copy of the behaviour's
 * position. Damage, fences, gimmicks and the life limit lead to SetDead, after which UpdateA fades
 * m_Alpha, hides the object and destroys it on a later call. UpdateA switches on m_Eai while the
 * damage and fence checks test m_State, so a death must set both.
 */
#pragma once

// The definitions of cChaseEnemyRiderOf, included by the riders' sources only.

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyRider.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Quaternion.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/model/MapReflection.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::LoadRider() {
    using namespace FrameDetail;
    T::m_EnemyOrg = Load(Chase(T::kEnemyPrefab));
    m_InEffect00Org = Load(Chase("Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_M_00.prefab"));
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::ClearRider() {
    // The fade-in template stays referenced.
    T::m_EnemyOrg = nullptr;
    T::s_ShortTargetLogged = false;
}

// Reads t[1] to t[7], so the span needs at least eight values; t[0] is not used here. Speeds and
// distance come in tenths, the time in hundredths and the angle in whole units: t[1] = 25 gives a
// speed of 2.5 and t[4] = 150 a time of 1.5.
template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::SetupOutward(std::span<const int32_t> t) {
    TBeh& b = *this->m_Beh;
    b.ATK5_MOVE_SPEED1 = float(t[1]) * 0.1f;
    b.ATK5_MOVE_SPEED_X = float(t[2]) * 0.1f;
    b.ATK5_MOVE_SPEED_Z = float(t[3]) * 0.1f;
    b.ATK5_FIRE_TIME = float(t[4]) * 0.01f;
    b.ATK5_FIRE_DISTANCE = float(t[5]) * 0.1f;
    // The angle is held at 1 or more, so a target value of 0 or below still leaves a positive
    // angle.
    b.ATK5_FIRE_ANGLE = float(std::max(t[6], 1));
    b.ATK5_MOVE_SPEED2 = float(t[7]) * 0.1f;
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::SetupSwarm3(std::span<const int32_t> t) {
    // Each row ties a behaviour field to its index in t, so values 1 and 2 are used. The array
    // size must match the rows: one row too many does not compile, while one too few leaves a null
    // member pointer for ApplyTuning.
    static constexpr std::array<cChaseEnemyTuningRow<TBeh>, 2> rows = {
        {{&TBeh::ATK3_MOVE_TIME1, 1, 0.01f, 0.01f}, {&TBeh::ATK3_MOVE_TIME2, 2, 0.01f, 0.01f}}};
    this->ApplyTuning(rows, t);
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::SetupSwarm4(std::span<const int32_t> t) {
    static constexpr std::array<cChaseEnemyTuningRow<TBeh>, 2> rows = {
        {{&TBeh::ATK4_MOVE_TIME, 1, 0.01f, 0.01f}, {&TBeh::ATK4_ATTACK_TIME, 2, 0.01f, 0.01f}}};
    this->ApplyTuning(rows, t);
}

// ---- entry ----

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::EntryTail(int32_t) {
    using TavroEngine::GameObject;
    Map::cMap::SetReflection(this->m_Object);
    const auto players = this->m_Object->template GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < players->Length(); ++i)
        (*players)[i]->m_PlayerID = 1;
    const TBeh& b = *this->m_Beh;
    const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
    // The nodes are picked by name in one pass. If a name occurs twice, the later node wins; if it
    // does not occur, the field keeps what it had, and TurnTires therefore tests both tires for
    // null. The body and tire names come from the behaviour, so they can differ from model to
    // model.
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<GameObject> o = (*all)[i]->gameObject();
        const System::String name = o->name();
        if (name == System::String(u"signal"))
            this->m_Emitter = this->m_Signal = o;
        else if (name == b.BIKE_BODY_NAME)
            m_body = o;
        else if (name == System::String(u"body_core"))
            continue;
        else if (name == b.FRONT_TIRE)
            m_FrontTireObj = o;
        else if (name == b.REAR_TIRE)
            m_RearTireObj = o;
    }
    // The entry's delay is not passed on: a rider is there at once.
    this->SetEntry(0, "control", TavroEngine::Vector3(0, 1, 0), 0.7f, 2.1f, false);
    if (this->m_Rigidbody2D != nullptr)
        this->m_Rigidbody2D->set_mass(1.0f);
    this->self().WallAttackReach();
    // The 2D body lives in a plane where x is the lane and y is the depth m_Z, each multiplied by
    // its own scale.
    if (this->m_Collision2D != nullptr) {
        this->m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(this->m_X * cMakeMap::GetLaneSize(), this->m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        this->m_Collision2D->set_layer(18);
    }
    this->SetupAlphaShader("dummy", this->BODY_ROOT);
    this->m_MakeMap->SetCollisionLayer(this->m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                       TavroEngine::CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(this->m_Object, 16);
    this->m_ObjControl = nullptr;
    this->GetObjControl();
    // UpdateEnemy copies the position from the behaviour to the enemy at the end of a frame.
    // Without this start value the first copy would replace the entry position with whatever the
    // behaviour held.
    this->m_Beh->m_X = this->m_X;
    this->m_Beh->m_Z = this->m_Z;
    this->m_Eai = EAI_01_RUN;
}

// ---- the frame ----

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::TurnTires() {
    // The rotation is applied before the angle is advanced, so the first call shows the angle the
    // field started with.
    const TavroEngine::Quaternion q = TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0);
    if (m_FrontTireObj != nullptr)
        m_FrontTireObj->transform()->set_localRotation(q);
    if (m_RearTireObj != nullptr)
        m_RearTireObj->transform()->set_localRotation(q);
    m_TireAngle += kTireStep;
    // One subtraction is enough while kTireStep stays below 360: 365 becomes 5, and the angle
    // remains under a full turn.
    if (m_TireAngle >= 360.0f)
        m_TireAngle -= 360.0f;
}

// The order matters. T::kCheckDeadFirst chooses whether a death is found before or after the base
// update, but in both cases it comes before UpdateA, which can then start the fade in the same
// frame.
template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::UpdateEnemy(float px, float pz) {
    if (this->m_MakeMap == nullptr)
        return;
    if constexpr (T::kCheckDeadFirst)
        this->self().CheckDead();
    cChaseEnemy::UpdateEnemy(px, pz);
    if constexpr (!T::kCheckDeadFirst)
        this->self().CheckDead();
    // The wait runs down only while the race is running. A frame that returns here skips UpdateA,
    // the tires and the position copy, though the base update and CheckDead have already run.
    if (this->m_AppearWait > 0) {
        if (this->m_MakeMap->IsRaceStatRace())
            this->m_AppearWait -= TavroEngine::Time::deltaTime();
        if (this->m_AppearWait >= 0)
            return;
        this->m_AppearWait = 0;
        this->SetRenderer(true);
    }
    // No freeze test: the behaviour waits out a freeze itself.
    if ((this->m_MakeMap->IsRaceStatRace() || this->m_HP == 0) && this->m_Type >= eAIType::AI_PATTERN1 &&
        this->m_Type <= eAIType::AI_PATTERN4)
        this->self().UpdateA();
    TurnTires();
    if (this->m_Beh == nullptr)
        return;
    // The behaviour owns the position. A value written to m_X, m_Y or m_Z elsewhere in this class
    // lasts only until this copy, so a lasting move has to go through m_Beh.
    this->m_X = this->m_Beh->m_X;
    this->m_Y = this->m_Beh->m_Y;
    this->m_Z = this->m_Beh->m_Z;
}

// One step of the machine on m_Eai. Only the fading state goes on to the code after the switch;
// the others return from inside it. Removal takes two calls: the one that brings the alpha to 0
// deactivates the object and sets EAI_KILL, and the next one destroys it.
template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::UpdateA() {
    this->UpdateLockOn();
    const float s = cChaseEnemy::GetDeltaTime();
    bool hide = false;
    switch (this->m_Eai) {
    case T::EAI_DEAD:
        // SetDead starts the alpha at 1, so at 0.02 for each unit of GetDeltaTime the fade takes
        // 50 units. The clamp keeps the alpha from going negative.
        this->m_Alpha = std::max(this->m_Alpha - s * 0.02f, 0.0f);
        hide = this->m_Alpha <= 0;
        break;
    case EAI_KILL:
        this->SeSuccession();
        this->DestroyLockOn();
        if (this->m_Object != nullptr)
            TavroEngine::Object::Destroy(this->m_Object);
        // The references are cleared along with the object, since CheckDead and ExecDamage use a
        // null m_Object as the sign that there is nothing left to work on.
        this->m_Object = nullptr;
        this->m_ObjControl = nullptr;
        this->DestroyCollision();
        this->m_State = eAIState::AI_STATE_NONE;
        this->m_Eai = T::EAI_NONE;
        return;
    case EAI_01_RUN:
        this->self().CheckDead();
        return;
    default:
        return;
    }
    if (!hide)
        return;
    if (this->m_Object != nullptr)
        this->m_Object->SetActive(false);
    this->m_State = eAIState::AI_STATE_KILL;
    this->m_Eai = EAI_KILL;
}

// ---- damage and death ----

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::ExecDamage(int64_t damageValue, int32_t flag) {
    // A second hit in the frame of the killing one is not counted again.
    if (this->m_State == eAIState::AI_STATE_DEAD || this->m_Eai == T::EAI_DEAD)
        return;
    TBeh& b = *this->m_Beh;
    // The branch is chosen by the HP as it stands before this hit, because the base class's
    // ExecDamage comes last. With HP above 0 the enemy flinches, and with none left a positive hit
    // kills. A damageValue of 0 or less takes neither branch and goes straight to the base class.
    if (damageValue > 0 && this->m_HP > 0) {
        if (flag == 0)
            b.PlayAudio(b.SE_SWORD_HIT, nullptr);
        // The side is judged by the player's lane against the enemy's: player at 1, enemy at 0
        // gives STATE_DAMAGE_L, and equal lanes give the same.
        b.SetAnimBool(this->m_MakeMap->GetPlayerX() >= this->m_X ? b.STATE_DAMAGE_L : b.STATE_DAMAGE_R, true);
        if (this->m_Object != nullptr) {
            const auto cols = this->m_Object->template GetComponentsInChildren<cChaseCollision>(true);
            for (int32_t i = 0; i < cols->Length(); ++i) {
                const Obj<TavroEngine::GameObject> o = (*cols)[i]->gameObject();
                // Only boxes on layer 11 are switched off by a hit; colliders on other layers stay
                // as they are.
                if (o->layer() != 11)
                    continue;
                if (const auto box = o->template GetComponent<TavroEngine::BoxCollider>(); box != nullptr)
                    box->set_enabled(false);
            }
        }
    } else if (damageValue > 0) {
        this->m_HP = 0;
        if (flag == 0)
            b.PlayAudio(b.SE_SWORD_HIT, nullptr);
        this->m_State = eAIState::AI_STATE_DEAD;
        this->m_Eai = T::EAI_DEAD;
        this->self().SetDead(eCauseOfDeath::HIT_TO_WEAPON);
        this->DestroyLockOn();
    }
    cChaseEnemy::ExecDamage(damageValue, flag);
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::SetDead(eCauseOfDeath deadType) {
    // Collision goes first for each cause of death, so the fading model takes no part in further
    // contacts.
    this->SetCollision2D(false);
    this->RemoveCollision();
    this->m_CauseOfDeath = deadType;
    // m_Running is cleared with the sound, so a second call does not look for the audio source
    // again.
    if (this->m_Running && this->m_ObjControl != nullptr) {
        if (const auto s = this->m_ObjControl->template GetComponent<TavroEngine::AudioSource>(); s != nullptr)
            s->Stop();
        this->m_Running = false;
    }
    if (deadType == eCauseOfDeath::SUICIDE) {
        // The life limit: the enemy fades where it is, without a death of its own.
        this->SpawnAtObject(m_InEffect00Org);
        // This branch leaves m_Eai alone. CheckDead has set it to EAI_DEAD before the call, and
        // without that UpdateA would not run the fade.
        this->m_State = eAIState::AI_STATE_DEAD;
        this->m_Alpha = 1.0f;
        return;
    }
    TBeh& b = *this->m_Beh;
    b.PlayAudio(b.SE_SWORD_HIT, nullptr);
    // An HP of 0 also lets UpdateEnemy go on calling UpdateA when the race is not running, so the
    // fade and the removal can finish.
    this->m_HP = 0;
    this->m_State = eAIState::AI_STATE_DEAD;
    this->m_Eai = T::EAI_DEAD;
    this->m_Alpha = 1.0f;
    // A death at a fence or gimmick emits nothing; setDeadByGimmick passes HIT_TO_FENCE for both.
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        this->EmitGlowtide(this->m_Object, 0.0f, int32_t(cMakeMap::GetStageParam(T::kParticle)),
                           GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(T::kChaseEnemy)));
    // The death motion follows the half of the course: lanes below 0 use STATE_DEATH_L, lane 0 and
    // above STATE_DEATH_R.
    b.SetAnimTrigger(this->m_X < 0 ? b.STATE_DEATH_L : b.STATE_DEATH_R);
    this->ExecDead();
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::CheckDead() {
    if (this->m_MakeMap == nullptr)
        return;
    if (this->m_Kind == T::kLifeKind) {
        if (this->m_Object == nullptr || this->m_Eai == T::EAI_DEAD || this->m_Eai == EAI_KILL)
            return;
        // Called from the frame and again from the running state: the age grows twice a frame while it runs.
        this->m_Age += TavroEngine::Time::deltaTime();
        // As the age can grow twice a frame, a limit of 10 is used up after about 5 seconds of
        // running.
        if (this->m_Age > m_LifeTime) {
            this->m_State = eAIState::AI_STATE_DEAD;
            this->m_Eai = T::EAI_DEAD;
            this->SetFadeIn(false);
            this->self().SetDead(eCauseOfDeath::SUICIDE);
            this->DestroyLockOn();
            return;
        }
    }
    // An enemy already dead or being removed must not take a fence hit, or its death would start
    // over.
    if (this->m_Object == nullptr || this->m_State == eAIState::AI_STATE_DEAD ||
        this->m_State == eAIState::AI_STATE_KILL)
        return;
    auto& fences = this->m_MakeMap->GetEnemyFenceHit();
    for (size_t i = 0; i < fences.size(); ++i) {
        const Obj<TavroEngine::GameObject>& hit = fences[i];
        // The map's list covers more than this enemy, so an entry counts only if it still exists,
        // carries a cChaseCollision and belongs to this object.
        if (hit == nullptr || hit->template GetComponentInChildren<cChaseCollision>() == nullptr || !this->IsChild(hit))
            continue;
        this->self().setDeadByGimmick();
        // The erase comes after the last use of hit, which refers into this vector, and the return
        // follows at once because the erase invalidates both hit and the loop's position.
        if constexpr (T::kRemoveFenceHit)
            fences.erase(fences.begin() + std::ptrdiff_t(i));
        return;
    }
    // The test runs for each type, but its result kills only where T::kGimmickKills is set.
    const bool through = this->checkThroughGimmicks();
    if constexpr (T::kGimmickKills)
        if (through)
            this->self().setDeadByGimmick();
}

template <class T, class TBeh> void cChaseEnemyRiderOf<T, TBeh>::setDeadByGimmick() {
    TBeh& b = *this->m_Beh;
    b.PlayAudio(b.SE_SWORD_HIT, nullptr);
    this->m_State = eAIState::AI_STATE_DEAD;
    this->m_Eai = T::EAI_DEAD;
    this->self().SetDead(eCauseOfDeath::HIT_TO_FENCE);
    this->DestroyLockOn();
    this->m_HP = 0;
}

} // namespace Tovrin1::Chase
