/*
 * Runs the five attacks of this boss as coroutines built from the rider frame's steps. Each one
 * opens, moves to its distance, holds for a wind-up, fires a projectile or calls riders, holds
 * again while a guide clock runs, and closes. The holds report the boss's death through
 * m_HoldDead, which has to be read after each of them before going on. m_Clock is zeroed before a
 * hold that carries a CheckAtk method, so the marks count from that point. The loaded objects are
 * static and shared by instances until unload drops them.
 */
#include "game/boss/types/cBoss002Behaviour.h"

#include "game/boss/cBossRiderImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossShots.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

// The projectile family's classes of this boss, as it fires them (cBossShotsRiders.cpp).
void RegisterBoss002Shots();

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Chase::eItemKind;
using Tovrin1::Sys::cResources;

// Compiles the frame's member functions for this class here, so their definitions from
// cBossRiderImpl.h have to be visible above this line.
template class cBossRiderOf<cBoss002Behaviour>;

// ---- loading ----

void cBoss002Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    // Loaded on every call, outside the m_Loaded guard, since SE_NAME can be reassigned. With its
    // default the path ends in Boss/SE/bo_001001.prefab.
    m_SeObjOrg = cResources::LoadGameObject(std::string("Assets/ABResources/Chase/Boss/SE/") + SE_NAME + ".prefab");
    // The two effects are loaded once for the class; a second instance finds them in the statics.
    if (!m_Loaded) {
        m_Aria_Demo_00Org =
            cResources::LoadGameObject(std::string(COMMON00) + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
        m_WheelieSmoke_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type002_WheelieSmoke_00.prefab");
        m_Loaded = true;
    }
    // Comes before the loop because the loop asks for these classes by name.
    RegisterBoss002Shots();
    for (const char* name : BULLET_CLASSES)
        cBossShots::Preload(name);
    // The called riders: loaded through the enemy factory (and released by this class's unload).
    Tovrin1::Chase::cChaseEnemy::PreloadEnemy(CALLED_ENEMY);
}

// m_Loaded has to fall together with the references: left true, the next preload would skip the
// effects and they would stay null.
void cBoss002Behaviour::unload() {
    m_Aria_Demo_00Org = m_WheelieSmoke_00Org = m_SeObjOrg = nullptr;
    m_Loaded = false;
    for (const char* name : BULLET_CLASSES)
        cBossShots::Unload(name);
    Tovrin1::Chase::cChaseEnemy::UnloadEnemy(CALLED_ENEMY);
}

// ---- shared pieces ----

IEnumerator cBoss002Behaviour::ActionTypeNAtkB2() {
    SetAnimBool(STATE_WILLY, true);
    Effect(m_WheelieSmoke_00Org, transform());
    float t = 0.3f;
    do {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    } while (t > 0);
    SetAnimBool(STATE_WILLY, false);
}

// The row needs at least three values, because row[2] is read as the lane position. m_Calls counts
// calls, including those that bring nobody.
void cBoss002Behaviour::CallEnemy(eItemKind kind, std::span<const int32_t> row, bool quakeIgnore) {
    ++m_Calls;
    const Ref<cChaseEnemy> e = cChaseEnemy::CreateEnemy(CALLED_ENEMY, m_MakeMap->gameObject());
    if (e == nullptr) {
        Logger::error("cBoss002Behaviour: no enemy class for type 24; the call brings nobody");
        return;
    }
    // Set before EntryEnemy, so the flag is already in place when the enemy's object is made.
    if (quakeIgnore)
        e->set_QuakeIgnoreCollision2D(true);
    // The row goes in twice: its third value as the position, and the whole row as the target
    // array. A row of 100, 8, 40 enters at 40.
    const Obj<GameObject> obj = e->EntryEnemy(m_MakeMap->transform(), kind, row[2], false, 0, row);
    if (obj == nullptr)
        return;
    // The factory has given it the attributes of its type number already.
    m_MakeMap->AddChaseEnemies(e);
}

// ---- guide clocks ----

void cBoss002Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_A_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::JUMP));
    curTime = n;
}

void cBoss002Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_B_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss002Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NA_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::JUMP));
    // The clock starts right after the mine is fired and this mark equals its first life span, so
    // the explosion sound is timed here at 1.5 seconds and not sent by the mine.
    if (ClockPasses(c, n, ATK_NA_BULLET_LIFE1))
        PlayAudio(SE_EXPLOSION_MINE, nullptr);
    curTime = n;
}

void cBoss002Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NB_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss002Behaviour::CheckAtkNC(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NC_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::MOVE));
    curTime = n;
}

// ---- attacks ----

IEnumerator cBoss002Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_SEMI_CENTER, ATK_A_SEMI_SIZE));
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, 1.0f));
    SetAnimTrigger(STATE_ATTACK03);
    // Taken after the move, so the holds of this attack pin the boss to the place it has just
    // reached.
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_A_WAIT1, nullptr, x1, z1));
    // On death the coroutine leaves at once, without the closing step.
    if (m_HoldDead)
        co_return;
    // The countdown is single precision: with the defaults five subtractions leave a little, so six mines fly, and
    // each later one flies for less, so that all land together. A throwing phase shorter than one interval has no
    // spacing to share out: its mines all go to the first place.
    float remaining = ATK_A_WAIT2;
    // With the defaults k is 5 and the spacing 1, so the first target is 1 * (-0.5 - 2) = -2.5 and
    // the six mines aim at -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5, even about the middle.
    const int32_t k = ATK_A_INTERVAL > 0 ? int32_t(ATK_A_WAIT2 / ATK_A_INTERVAL) : 0;
    const float spacing = k > 0 ? 5.0f / float(k) : 0.0f;
    float tx = spacing * (-0.5f - float(k / 2));
    while (remaining > 0) {
        // The time already used comes off both life spans: the first mine gets 1.5 and 1.6, the
        // second 1.4 and 1.5, the sixth about 1.0 and 1.1.
        const float elapsed = ATK_A_WAIT2 - remaining;
        cBossShotArgs args;
        args.TOP_Y = ATK_A_BULLET_TOP_Y;
        args.LIFE_SPAN1 = ATK_A_BULLET_LIFE1 - elapsed;
        args.LIFE_SPAN2 = ATK_A_BULLET_LIFE2 - elapsed;
        args.BULLET_SPEED = ATK_A_BOMB_SPEED;
        args.x = m_X;
        args.y = ATK_A_BULLET_Y1;
        // m_Z is the boss's offset from the stage's boss position, so the two are added to place
        // the shot.
        args.z = m_MakeMap->GetBossZ() + m_Z;
        args.form = cBossShotArgs::Form::Target;
        args.tx = tx;
        args.tz = ATK_A_POS_ZT;
        Obj<GameObject> obj;
        // Registered whatever the entry gave: the stage's purge drops a mine that made no object.
        Fire(BULLET_CLASSES[3], args, true, obj);
        tx += spacing;
        // An interval of 0 or less would never end the phase: the frame's time stands in for it.
        const float step = ATK_A_INTERVAL > 0 ? ATK_A_INTERVAL : TavroEngine::Time::deltaTime();
        co_yield Run(Hold(step, nullptr, x1, z1));
        if (m_HoldDead)
            co_return;
        remaining -= step;
    }
    // Zeroed once for the two holds that follow. Their lengths add up to ATK_A_WAIT3, by default
    // 1.0 + 1.0 = 2.0, with the explosion sound between them. A longer first life span moves the
    // sound later and shortens the second hold by as much.
    m_Clock = 0;
    co_yield Run(Hold(ATK_A_BULLET_LIFE1 - ATK_A_WAIT2, &cBoss002Behaviour::CheckAtkA, x1, z1));
    if (m_HoldDead)
        co_return;
    PlayAudio(SE_EXPLOSION_P_GRENADE, nullptr);
    co_yield Run(Hold(ATK_A_WAIT3 - (ATK_A_BULLET_LIFE1 - ATK_A_WAIT2), &cBoss002Behaviour::CheckAtkA, x1, z1));
    if (m_HoldDead)
        co_return;
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss002Behaviour::ActionTypeAtkB() {
    co_yield Run(Opening(A::ACTION_ATTACK_B, ATK_B_SEMI_CENTER, ATK_B_SEMI_SIZE));
    co_yield Run(ActionMoveZ(ATK_B_POS_Z, 1.0f));
    Effect(m_Aria_Demo_00Org, transform());
    PlayAudio(SE_MAGIC_CIRCLE, nullptr);
    SetAnimTrigger(STATE_ATTACK01);
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(1.0f, nullptr, x1, z1));
    if (m_HoldDead)
        co_return;
    cBossShotArgs args;
    // The drum starts at x 0, the road's middle, and not at the boss's own x; its z lies 3 below
    // the boss's.
    args.x = 0;
    args.y = 0;
    args.z = m_MakeMap->GetBossZ() + m_Z - 3.0f;
    Obj<GameObject> obj;
    Fire(BULLET_CLASSES[1], args, false, obj);
    m_Clock = 0;
    // The guide mark, 2.0 by default, has to stay below this 2.7, or the hold ends before the
    // guide is shown.
    co_yield Run(Hold(2.7f, &cBoss002Behaviour::CheckAtkB, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

IEnumerator cBoss002Behaviour::ActionTypeNAtkA() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_A, ATK_NA_SEMI_CENTER, ATK_NA_SEMI_SIZE));
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z, 1.0f));
    SetAnimTrigger(STATE_ATTACK03);
    // The boss moves along with the player during this hold, so the mine's start is read from m_X
    // and m_Z afterwards and not saved beforehand.
    co_yield Run(TrackHold(ATK_NA_WAIT1, nullptr, ATK_NA_POS_Z));
    if (m_HoldDead)
        co_return;
    cBossShotArgs args;
    args.TOP_Y = ATK_NA_BULLET_TOP_Y;
    args.LIFE_SPAN1 = ATK_NA_BULLET_LIFE1;
    args.LIFE_SPAN2 = ATK_NA_BULLET_LIFE2;
    // The mine names its speed BOMB_SPEED and hands it on to its shock wave.
    args.BOMB_SPEED = ATK_NA_BOMB_SPEED;
    args.x = m_X;
    args.y = ATK_NA_BULLET_Y1;
    args.z = m_MakeMap->GetBossZ() + m_Z;
    args.form = cBossShotArgs::Form::Target;
    args.tx = 0;
    args.tz = ATK_NA_POS_ZT;
    Obj<GameObject> obj;
    Fire(BULLET_CLASSES[0], args, true, obj);
    // Counted from the throw: by default the guide comes at 1.0, the explosion sound at 1.5 and
    // the end of the hold at 2.0.
    m_Clock = 0;
    co_yield Run(TrackHold(ATK_NA_WAIT2, &cBoss002Behaviour::CheckAtkNA, ATK_NA_POS_Z));
    if (m_HoldDead)
        co_return;
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss002Behaviour::ActionTypeNAtkB() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_B, ATK_NB_SEMI_CENTER, ATK_NB_SEMI_SIZE));
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z, 1.0f));
    // No hold has run yet, so m_HoldDead says nothing about this attack. The check leaves its
    // answer in m_NextAction, and a dead boss stops before the wheelie.
    co_yield Run(ActionDeadCheck());
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    co_yield Run(ActionTypeNAtkB2());
    // The boss draws ahead from 70 to 80 before the riders are called, and the hold below keeps
    // this second distance.
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z2, 1.0f));
    co_yield Run(ActionDeadCheck());
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    // Both riders enter in the same frame, at lane positions 0 and 40.
    for (const auto& row : m_NBtable)
        CallEnemy(eItemKind::ENEMY_024_01, row, true);
    m_Clock = 0;
    co_yield Run(TrackHold(ATK_NB_WAIT2, &cBoss002Behaviour::CheckAtkNB, ATK_NB_POS_Z2));
    if (m_HoldDead)
        co_return;
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss002Behaviour::ActionTypeNAtkC() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_C, ATK_NC_SEMI_CENTER, ATK_NC_SEMI_SIZE));
    co_yield Run(ActionMoveZ0(ATK_NC_POS_Z, 1.0f));
    SetAnimTrigger(STATE_ATTACK06);
    co_yield Run(TrackHold(ATK_NC_WAIT1, nullptr, ATK_NC_POS_Z));
    if (m_HoldDead)
        co_return;
    for (size_t i = 0; i < m_NCtable.size(); ++i) {
        CallEnemy(eItemKind::ENEMY_024_02, m_NCtable[i], false);
        // Pauses after the second rider of each pair, the last pair included. With six rows that
        // is three pauses of 0.5, so m_Clock starts 1.5 seconds after the first pair. A death
        // during a pause cancels the pairs still to come.
        if (i % 2 == 1) {
            co_yield Run(TrackHold(ATK_NC_INTERVAL, nullptr, ATK_NC_POS_Z));
            if (m_HoldDead)
                co_return;
        }
    }
    m_Clock = 0;
    co_yield Run(TrackHold(ATK_NC_WAIT2, &cBoss002Behaviour::CheckAtkNC, ATK_NC_POS_Z));
    if (m_HoldDead)
        co_return;
    co_yield Run(ClosingAfterFrame());
}

// ---- sounds of the projectiles ----

void cBoss002Behaviour::PlayBulletSe(std::string_view seField, const Obj<GameObject>& targetObj) {
    if (seField == "SE_LASER_LOOP")
        PlayAudio(SE_LASER_LOOP, targetObj);
    else if (seField == "SE_LASER_SHOT")
        PlayAudio(SE_LASER_SHOT, targetObj);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss002Behaviour, "", "Tovrin1.dll") {
    using C = cBoss002Behaviour;
    klass.Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::BIKE_BODY_NAME, &C::SE_ENGINE_LOOP, &C::SE_EXPLOSION_P_GRENADE,
                 &C::SE_MAGIC_CIRCLE, &C::SE_EXPLOSION_MINE, &C::SE_SWORD_HIT, &C::SE_LASER_LOOP, &C::SE_LASER_SHOT,
                 &C::STATE_ATTACK01, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH_L, &C::STATE_DEATH_R,
                 &C::STATE_ATTACK03, &C::STATE_WILLY, &C::STATE_ATTACK06, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_POS_ZT, &C::ATK_A_WAIT1,
                 &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_INTERVAL, &C::ATK_A_BULLET_Y1, &C::ATK_A_BULLET_TOP_Y,
                 &C::ATK_A_BULLET_LIFE1, &C::ATK_A_BULLET_LIFE2, &C::ATK_A_BOMB_SPEED, &C::ATK_A_TUTORIAL,
                 &C::ATK_A_SEMI_CENTER, &C::ATK_A_SEMI_SIZE, &C::ATK_B_KEY_WAIT, &C::ATK_B_POS_Z, &C::ATK_B_TUTORIAL,
                 &C::ATK_B_SEMI_CENTER, &C::ATK_B_SEMI_SIZE, &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                 &C::ATK_NA_POS_Z, &C::ATK_NA_POS_ZT, &C::ATK_NA_BULLET_Y1, &C::ATK_NA_BULLET_TOP_Y,
                 &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2, &C::ATK_NA_BOMB_SPEED, &C::ATK_NA_TUTORIAL,
                 &C::ATK_NA_SEMI_CENTER, &C::ATK_NA_SEMI_SIZE, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_POS_Z, &C::ATK_NB_POS_Z2,
                 &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_TUTORIAL, &C::ATK_NB_SEMI_CENTER, &C::ATK_NB_SEMI_SIZE,
                 &C::ATK_NC_KEY_WAIT, &C::ATK_NC_POS_Z, &C::ATK_NC_WAIT1, &C::ATK_NC_INTERVAL, &C::ATK_NC_WAIT2,
                 &C::ATK_NC_TUTORIAL, &C::ATK_NC_SEMI_CENTER, &C::ATK_NC_SEMI_SIZE, &C::m_ControlObject, &C::m_LastZ,
                 &C::m_BikeAnim>();
    klass.Method<&cBoss002Behaviour::unload>();
}
