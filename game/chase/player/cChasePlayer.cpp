/*
 * Loads the player's shared templates, wires the player to its stage and turns the equipped bike's
 * values into tuning. The templates are static and outlive a stage: basePreload fills them,
 * afterBasePreload warms the pool with some of them, and baseUnload clears them. Per stage, Init
 * finds the map, camera and damage objects and drops old model links, while Start resets steering
 * and position. The sound methods keep a running sound in a member slot, where null means that
 * nothing is held.
 */
#include "game/chase/player/cChasePlayer.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseDamage.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

using TavroEngine::GameObject;

Obj<GameObject> LoadObject(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}

// Clearing the slot matters as much as the stop: PlaySe_BikeWallHit takes a slot that is not null
// as a sound still running and would not start it again.
void StopSlot(Ref<Tovrin1::Sys::cSePlayer>& slot) {
    if (slot == nullptr)
        return;
    slot->Stop();
    slot = nullptr;
}

// Takes one copy of `prefab` from the pool and gives it back, its self-destroying timers off so it stays pooled.
void WarmPool(const Obj<GameObject>& prefab) {
    const Obj<mbChasePool> pool = mbChasePool::instance();
    // A template that failed to load is skipped, so one missing prefab does not end the warming of
    // the rest.
    if (pool == nullptr || prefab == nullptr)
        return;
    const Obj<GameObject> copy =
        pool->GetGameObject(prefab, TavroEngine::Vector2(0, 0), TavroEngine::Quaternion::identity());
    if (copy == nullptr)
        return;
    // `true` also finds the timers on inactive children, which would otherwise stay enabled in the
    // pooled copy.
    if (const auto kills = copy->GetComponentsInChildren<cChaseAutoKill>(true); kills != nullptr)
        for (int32_t i = 0; i < kills->Length(); ++i)
            (*kills)[i]->set_enabled(false);
    pool->ReleaseGameObject(copy);
}

} // namespace

cChasePlayer::cChasePlayer() = default;
cChasePlayer::~cChasePlayer() = default;

void cChasePlayer::basePreload() {
    // A duel between two turns of a mission releases the bundle the shared effects came from while the flag stays:
    // a template that went with it (as against one never found) has them all loaded again.
    const auto gone = [](const Obj<GameObject>& org) { return Tovrin1::Chase::TemplateGone(org); };
    bool anyGone = gone(m_BackBodyHit_Org) || gone(m_SuperWallAttack_00_Org) || gone(m_SuperWallAttack_01_Org) ||
                   gone(m_BarricadeBreak_00_Org) || gone(m_BarricadeBreakHit_00_Org) ||
                   gone(m_BarricadeBreakHit_02_Org) || gone(m_Eff_SlideSpin_Demo_00_Org) ||
                   gone(m_Eff_AirSword_Attack_Demo_00_Org) || gone(m_Controller02Org) ||
                   std::any_of(m_Sword_Org.begin(), m_Sword_Org.end(), gone);
    for (const auto& side : m_SwordLine_Org)
        anyGone = anyGone || std::any_of(side.begin(), side.end(), gone);
    for (const auto& row : m_AirSpeed_Org)
        anyGone = anyGone || std::any_of(row.begin(), row.end(), gone);
    // With the templates present the loads are skipped, yet the pool is still warmed, as both
    // paths end in afterBasePreload.
    if (m_baseLoaded && !anyGone) {
        afterBasePreload();
        return;
    }
    const std::string etc = "Assets/ABResources/Chase/Effect/Player/Etc/";
    m_SuperWallAttack_00_Org = LoadObject(etc + "BarrierAttack/Eff_SuperWallAttack_00.prefab");
    m_SuperWallAttack_01_Org = LoadObject(etc + "BarrierAttack/Eff_SuperWallAttack_01.prefab");
    m_BarricadeBreak_00_Org = LoadObject(etc + "BarrierAttack/Eff_BarricadeBreak_00.prefab");
    const std::string hit = "Assets/ABResources/Chase/Effect/Hit/";
    m_BarricadeBreakHit_00_Org = LoadObject(hit + "Eff_BarricadeBreakHit_00.prefab");
    m_BarricadeBreakHit_02_Org = LoadObject(hit + "Eff_BarricadeBreakHit_02.prefab");
    const std::string sword = "Assets/ABResources/Chase/Effect/Player/Sword/";
    // Index 0 holds level 1: m_Sword_Org[0] comes from the LV1 prefab and m_Sword_Org[2] from LV3.
    for (int32_t level = 0; level < 3; ++level)
        m_Sword_Org[size_t(level)] =
            LoadObject(sword + "Eff_Sword_Type01_LV" + std::to_string(level + 1) + "_01.prefab");
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < 4; ++i)
            m_SwordLine_Org[size_t(side)][size_t(i)] =
                LoadObject(sword + "SwordLine/Eff_SwordLine_Type01_Attack_" + (side == 0 ? "L" : "R") + "_0" +
                           std::to_string(i) + ".prefab");
    m_BackBodyHit_Org = LoadObject(hit + "Eff_BackBodyHit_00.prefab");
    const std::string air = "Assets/ABResources/Chase/Effect/AirSpeedUP/";
    // File numbers run from 02 to 04 for k from 0 to 2. Row 1 holds the loops, so
    // m_AirSpeed_Org[1][0] is Eff_AirSpeedUP_loop_Demo_02.
    for (int32_t k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 2);
        m_AirSpeed_Org[0][size_t(k)] = LoadObject(air + "Eff_S_AirSpeedUP_Demo_0" + n + ".prefab");
        m_AirSpeed_Org[1][size_t(k)] = LoadObject(air + "Eff_AirSpeedUP_loop_Demo_0" + n + ".prefab");
    }
    const std::string chase = "Assets/ABResources/Chase/";
    m_Eff_SlideSpin_Demo_00_Org = LoadObject(chase + "Effect/Slide/Eff_SlideSpin_Demo_00.prefab");
    m_Eff_AirSword_Attack_Demo_00_Org = LoadObject(chase + "Effect/SwordTrack/Eff_AirSword_Attack_Demo_00.prefab");
    m_Controller02Org = LoadObject(chase + "Char/Controller02.prefab");
    // The table is zeroed and handed to an active player before ResetIll, so the old values are
    // gone by the time of the reset.
    m_IllParams = {};
    if (s_Current != nullptr) {
        if (s_Current->m_Ill != nullptr) {
            s_Current->m_Ill->m_IllParams = m_IllParams;
            s_Current->m_Ill->ResetIll();
        }
        if (s_Current->m_Buff != nullptr)
            s_Current->m_Buff->ResetIll();
    }
    // Set even if single loads gave null: the flag says that loading was done, not that each
    // template exists.
    m_baseLoaded = true;
    afterBasePreload();
}

void cChasePlayer::afterBasePreload() {
    for (const Obj<GameObject>& prefab : m_Sword_Org)
        WarmPool(prefab);
    // Both tables have two rows, so one index serves: the side for sword lines, the effect row for
    // air speed.
    for (int32_t side = 0; side < 2; ++side) {
        for (const Obj<GameObject>& prefab : m_SwordLine_Org[size_t(side)])
            WarmPool(prefab);
        for (const Obj<GameObject>& prefab : m_AirSpeed_Org[size_t(side)])
            WarmPool(prefab);
    }
    mbChaseIll::preload();
    // Assigned after mbChaseIll::preload, so an active player gets the table as it stands once
    // that call is done.
    if (s_Current != nullptr && s_Current->m_Ill != nullptr)
        s_Current->m_Ill->m_IllParams = m_IllParams;
}

// The bike is loaded only while m_BikeOrg is null, so another `name` takes effect once the old
// template was dropped. Rider and weapon also reload when cMakeMap gives a different name. Their
// names are stored before the load, but after a failure the null template still makes the next
// call try again.
void cChasePlayer::PreloadModel(const std::string& name) {
    const std::string chase = "Assets/ABResources/Chase/";
    // A missing model leaves the stage without a rider to see: said once per model, as the error it is.
    const auto model = [](const std::string& path) {
        const Obj<GameObject> prefab = LoadObject(path);
        if (prefab == nullptr)
            PrintfConsole("cChasePlayer: no rider model %s\n", path.c_str());
        return prefab;
    };
    if (m_BikeOrg == nullptr)
        m_BikeOrg = model(chase + "Bike/bike" + name + ".prefab");
    // A scene change between two stages of a mission (a duel, a continue) may release the templates' objects while
    // their names stay: a template that is gone is loaded again, or the next stage would ride without its rider.
    if (m_CharOrgName != cMakeMap::get_PlayerName() || m_CharOrg == nullptr) {
        m_CharOrgName = cMakeMap::get_PlayerName();
        m_CharOrg = model(chase + m_CharOrgName);
    }
    if (m_WeaponOrgName != cMakeMap::get_WeaponName() || m_WeaponOrg == nullptr) {
        m_WeaponOrgName = cMakeMap::get_WeaponName();
        m_WeaponOrg = model(chase + m_WeaponOrgName);
    }
}

// Clears the shared effect templates and the flag that lets basePreload skip its loads. The bike,
// rider and weapon templates and their stored names are not touched here.
void cChasePlayer::baseUnload() {
    for (auto& side : m_SwordLine_Org)
        side.fill(nullptr);
    m_Sword_Org.fill(nullptr);
    m_BackBodyHit_Org = nullptr;
    for (auto& row : m_AirSpeed_Org)
        row.fill(nullptr);
    m_Eff_SlideSpin_Demo_00_Org = nullptr;
    m_Eff_AirSword_Attack_Demo_00_Org = nullptr;
    m_Controller02Org = nullptr;
    m_SuperWallAttack_00_Org = nullptr;
    m_SuperWallAttack_01_Org = nullptr;
    m_BarricadeBreak_00_Org = nullptr;
    m_BarricadeBreakHit_00_Org = nullptr;
    m_BarricadeBreakHit_02_Org = nullptr;
    m_IllParams = {};
    mbChaseIll::unload();
    m_baseLoaded = false;
}

void cChasePlayer::unloadAll() {
    Tovrin1::Chase::cChaseBike::unload();
}

// `stage` must not be null, as it is used at once. The links to models are cleared so that nothing
// points at the previous stage's objects; a null m_BikeControl also makes Start leave the ailment
// component alone.
void cChasePlayer::Init(const Obj<GameObject>& stage) {
    m_MakeMapObject = stage;
    m_MakeMap = stage->GetComponentInChildren<cMakeMap>();
    m_CC = stage->GetComponentInChildren<cChaseCamera>();
    m_BikeControl = nullptr;
    m_Bike = nullptr;
    m_SwingObj = nullptr;
    m_Player_body = nullptr;
    m_Player_hd_body = nullptr;
    m_Player_hd_hole = nullptr;
    m_Player_bike001 = nullptr;
    m_BikeSlidePlayer = nullptr;
    m_BikeSpinPlayer = nullptr;
    m_BikeWallHitPlayer = nullptr;
    m_BikeSlipPlayer = nullptr;
    // A damage object set earlier is kept; the stage is searched only when there is none.
    if (m_ChaseDamage == nullptr)
        m_ChaseDamage = stage->GetComponentInChildren<cChaseDamage>();
}

// Puts the player back in the middle of the lanes with neutral steering. s_Current must be set
// first, since the ailment component is pointed at the active player and not at this object.
void cChasePlayer::Start() {
    m_SeEnd = false;
    SteerInputScale = TavroEngine::Vector3(1, 1, 1);
    SteerInputRotateX = TavroEngine::Vector3(1, 1, 0);
    SteerInputRotateZ = TavroEngine::Vector3(0, 1, 1);
    SteerLaneScale = 1.0f;
    m_SteerZInput = 0;
    LaneNow = LaneTarget = PlayerOffsetZ = PlayerOffsetZTarget = 0;
    if (m_PlayerMove2D != nullptr)
        m_PlayerMove2D->set_IsPlayer(true);
    ExecGoodSlidingOk = true;
    if (m_BikeControl != nullptr && m_Ill != nullptr)
        m_Ill->m_Player = s_Current;
}

// The base builds nothing and returns null; cChaseBike overrides this to assemble the models.
Obj<GameObject> cChasePlayer::EntryPlayer(const Obj<TavroEngine::Transform>&) {
    return {};
}

void cChasePlayer::ChangeController2() {
    // The rider's second controller lives on a carrier prefab; without an animator on either side nothing moves.
    if (m_Controller02Org == nullptr || m_Char == nullptr)
        return;
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(m_Controller02Org, TavroEngine::Vector3(),
                                                                  TavroEngine::Quaternion::identity());
    if (copy == nullptr)
        return;
    const Obj<TavroEngine::Animator> from = copy->GetComponent<TavroEngine::Animator>();
    const Obj<TavroEngine::Animator> to = m_Char->GetComponent<TavroEngine::Animator>();
    if (from != nullptr && to != nullptr) {
        to->set_runtimeAnimatorController(from->runtimeAnimatorController());
        // The carrier lets go of the controller before it is destroyed, leaving it to the rider's
        // animator.
        from->set_runtimeAnimatorController(nullptr);
    }
    // Reached without animators too, so the temporary copy does not stay behind.
    TavroEngine::Object::Destroy(copy);
}

// The rigidbody, collider and movement links are cleared together with their object, so null tests
// such as the one in Start hold afterwards. A second call destroys nothing.
void cChasePlayer::DestroyCollision() {
    if (Collision2D != nullptr)
        TavroEngine::Object::Destroy(Collision2D);
    Collision2D = nullptr;
    m_PlayerRigidbody2D = nullptr;
    m_PlayerCollider2D.clear();
    m_PlayerMove2D = nullptr;
}

void cChasePlayer::JumpParamSetup() {
    if (m_Player_body == nullptr || m_Bike == nullptr)
        return;
    // The height is taken relative to the bike, so the road's own height drops out. With the hips
    // at y 1.0 and the bike at 0.2, JumpYOrg is 0.8 and the landing height 0.9. Both must be in
    // their resting pose when this runs.
    JumpYOrg = m_Player_body->transform()->position().y - m_Bike->transform()->position().y;
    m_LandingHeight = JumpYOrg + 0.1f;
}

void cChasePlayer::FireMagic(int32_t num) {
    // Nothing in the game calls this. The shot is found by name, as the stage finds its chase objects.
    if (m_MakeMap == nullptr)
        return;
    for (int32_t i = 0; i < num; ++i) {
        const std::vector<ScriptValue> at{ScriptValue::FromFloat(m_MakeMap->GetPlayerX()), ScriptValue::FromFloat(1.5f),
                                          ScriptValue::FromFloat(cMakeMap::PLAYER_DEFAULT_Z)};
        // A shot that could not be entered is null and is not added to the bullet list. The shots
        // of one call enter at the same point, the player's x at height 1.5.
        if (const Ref<Tovrin1::Chase::cChaseEnemy> shot =
                Tovrin1::Chase::EnemyDetail::EnterByName(*m_MakeMap, "cChaseBulletM001", {}, at);
            shot != nullptr)
            m_MakeMap->AddBullets(shot);
    }
}

// Sets each of these skills on or off, so bits from an earlier bike do not linger. For flags 10 (2
// + 8) the super wall attack is on, m_HeatUpRate is 1.2, barricade break is off and
// m_ChargeBoostRate is 1.0. The off value must be exactly 1.0, because HaveHeatUp and
// HaveChargeBoost compare with it.
void cChasePlayer::setSkill(int32_t flags) {
    m_SuperWallAttackSkill = (flags & SuperWallAttack) != 0;
    m_BarricadeBreakSkill = (flags & BarricadeBreak) != 0;
    m_HeatUpRate = (flags & HeatUp) != 0 ? 1.2f : 1.0f;
    m_ChargeBoostRate = (flags & ChargeBoost) != 0 ? 1.2f : 1.0f;
}

void cChasePlayer::setHandling(int32_t value) {
    // A value of 400 gives 0.6. Values up to 133 end at the lower limit 0.2, and values from 1334
    // at the upper limit 2.0.
    X_SPEED_RATE = std::clamp(float(value) * 1.5f / 1000.0f, 0.2f, 2.0f);
}

void cChasePlayer::setAccel(int32_t value) {
    // Higher acceleration means a shorter gear time: 600 gives 30 s and 1000 gives 10 s. From 1140
    // up it stays at 3 s, and at 0 or below it stays at 60 s. The limit is static in the camera
    // class, so it is not tied to this player object.
    cChaseCamera::GEAR_TIME_LIMIT = std::clamp(float(1200 - value) / 20.0f, 3.0f, 60.0f);
}

void cChasePlayer::set_ForceSlide(bool v) {
    // Only the change from on to off starts the wait, so the old state is tested before it is
    // overwritten. Passing false again does not extend a wait already running.
    if (m_ForceSlide && !v)
        m_ForceSlideWait = LATENCY_AFTER_FORCE_SLIDE;
    m_ForceSlide = v;
}

// ---- Sounds.

void cChasePlayer::StopSe_BikeSpin() {
    StopSlot(m_BikeSpinPlayer);
}
void cChasePlayer::StopSe_BikeSlip() {
    StopSlot(m_BikeSlipPlayer);
}
void cChasePlayer::StopSe_BikeWallHit() {
    StopSlot(m_BikeWallHitPlayer);
}

void cChasePlayer::PlaySe_BikeSlip() {
    // The old sound is stopped first, as overwriting the slot would lose the handle needed to stop
    // it.
    StopSe_BikeSlip();
    if (m_MakeMap != nullptr)
        m_BikeSlipPlayer = cChaseSe::PlaySlot(m_MakeMap->GetBikeAC(cMakeMap::eACIDbike::SE_BIKE_SPIN_LOOP), true);
}

void cChasePlayer::PlaySe_BikeWallHit() {
    // Unlike the slip sound, a held one is not restarted, so repeated calls during a long scrape
    // keep one sound going. It can start again only after StopSe_BikeWallHit has cleared the slot.
    if (m_BikeWallHitPlayer != nullptr || m_MakeMap == nullptr)
        return;
    m_BikeWallHitPlayer = cChaseSe::PlaySlot(m_MakeMap->GetBikeAC(cMakeMap::eACIDbike::SE_DAMAGE_ROADWALL_LOOP), true);
}

// The slide loop is stopped by name on the map's audio clip component, not through a slot. The
// spin sound ends with it, even when there is no map.
void cChasePlayer::StopSe_BikeSlide() {
    if (m_MakeMap != nullptr && m_MakeMap->m_SettingAC != nullptr)
        m_MakeMap->m_SettingAC->StopAudio(System::String::FromUTF8(m_MakeMap->SE_MAP_BIKE_SLIDE_LOOP));
    StopSe_BikeSpin();
}

void cChasePlayer::PlaySe_BikeSlide() {
    // This also stops the spin sound, so order matters: PlaySe_BikeSpin called after this keeps
    // both sounds, while the other way round the spin is cut off.
    StopSe_BikeSlide();
    if (m_MakeMap != nullptr && m_MakeMap->m_SettingAC != nullptr)
        m_MakeMap->m_SettingAC->PlayAudio(System::String::FromUTF8(m_MakeMap->SE_MAP_BIKE_SLIDE_LOOP));
}

void cChasePlayer::PlaySe_BikeSpin() {
    StopSe_BikeSpin();
    if (m_MakeMap == nullptr)
        return;
    m_BikeSpinPlayer = cChaseSe::PlaySlot(m_MakeMap->GetBikeAC(cMakeMap::eACIDbike::SE_SLIDING_ROLL), true);
    // No slot keeps this second sound, so StopSe_BikeSpin stops only the first one.
    cChaseSe::PlaySlot(m_MakeMap->GetBikeAC(cMakeMap::eACIDbike::SE_SLIDING_ROLL_02), false);
}

// The spin sound stops here as well, through StopSe_BikeSlide. Nothing is remembered for a resume;
// the sounds return with the next PlaySe_ calls.
void cChasePlayer::PauseSe() {
    StopSe_BikeSlide();
    StopSe_BikeWallHit();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChasePlayer, "", "Tovrin1.dll") {
    klass.Fields<&cChasePlayer::m_WallAttackRadius>();
}
