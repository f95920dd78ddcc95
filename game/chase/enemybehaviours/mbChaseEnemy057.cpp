/*
 * Runs the two attacks of the thunder flyer as coroutines that Start picks by the enemy's kind.
 * Each attack chains an aimed entry, its main action and a kill state, and tests the stop
 * condition after each link, because a nested coroutine that ends early only returns to its
 * caller. The thunder path waits for the player to come in front, then plays wind-up, warning,
 * strike and exit. Effects come from static prefabs or are bullets handed to the map. The facing
 * m_LastYDeg ties the range test, the warning line and the thunder together.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy057.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRusherImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0571;
using Tovrin1::Chase::cChaseBulletE0572;
using Tovrin1::Chase::cChaseBulletE0574;
using Tovrin1::Chase::cChaseEnemy057;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy057::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_Aria_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_Flap_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/Eff_ne014_Type002_beakstrike_00.prefab");
    m_Thunder_NoticeOrg = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/Eff_ne014_002_ThunderLine_01.prefab");
}

void mbChaseEnemy057::unload() {
    // These handles are static, so clearing them affects every enemy of this type: the start
    // methods that use a prefab test it for null and then make no effect.
    m_InEffect00Org = m_Aria_00Org = m_Flap_00Org = m_Thunder_NoticeOrg = nullptr;
    mbChaseEnemySoundOf::unload();
}

void mbChaseEnemy057::Start() {
    CommonStartScales();
    // The attack starts between the two common steps because its first part already runs inside
    // StartCoroutine and needs the scales. Kinds other than 01 and 02 fall through and still get
    // the common tail.
    if (m_MakeMap != nullptr && m_Enemy != nullptr) {
        if (m_Enemy->m_Kind == eItemKind::ENEMY_057_02)
            StartCoroutine(ActionAttack2());
        else if (m_Enemy->m_Kind == eItemKind::ENEMY_057_01)
            StartCoroutine(ActionAttack1());
    }
    CommonStartTail();
}

float mbChaseEnemy057::TurnRate() const {
    // The thunder caster turns slowly: the player must walk into its line.
    return m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_057_01 ? 15.0f : 1.0f;
}

IEnumerator mbChaseEnemy057::ActionAppear(float waitTime) {
    return ActionAppearAimed(waitTime);
}

IEnumerator mbChaseEnemy057::ActionAttack1() {
    cChaseEnemy057* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield Run(ActionAppear(ATK01_WAIT1));
    if (checkStopEnemyUpdate())
        co_return;
    // The rush is the shared one; it calls back into this class for the flap and dash effects and
    // reads the constants of the header.
    co_yield Run(ActionRush());
    if (checkStopEnemyUpdate())
        co_return;
    // Reached only when no stop was seen, so a stopped attack leaves the enemy's state as it is.
    e->SetEai(cChaseEnemy057::EAI_KILL);
}

IEnumerator mbChaseEnemy057::ActionAttack2() {
    cChaseEnemy057* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN2;
    co_yield Run(ActionAppear(ATK02_WAIT1));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield Run(ActionThunder());
    if (checkStopEnemyUpdate())
        co_return;
    e->SetEai(cChaseEnemy057::EAI_KILL);
}

// Waits at most ATK02_WAIT2 seconds (3 by default) and casts in either case: at once when the
// player is in front and in range, otherwise when the timer has run out. Aiming comes before the
// range test, so the test sees this frame's facing.
IEnumerator mbChaseEnemy057::ActionThunder() {
    for (float timer = ATK02_WAIT2; timer > 0;) {
        // No damage motion in the last half second before the cast.
        if (timer < 0.5f)
            m_DamageMotionEnable = false;
        aimForPlayerDirection();
        timer -= TavroEngine::Time::deltaTime();
        if (checkAttack2Range()) {
            co_yield Run(ActionAttack2Magic());
            co_return;
        }
        if (checkStopEnemyUpdate())
            co_return;
        // The loop gives up the frame here. Each pass takes off a single frame's time, so a long
        // wait inside CheckFreeze does not use up the timer.
        co_yield Run(CheckFreeze());
    }
    co_yield Run(ActionAttack2Magic());
}

// Compares the direction to the player with the facing by a dot product. The model looks against
// its yaw, so a player straight ahead gives -1. With yaw 0 and scaled offsets (0, -30) the result
// is -1 and the test passes; with (30, -30) it is about -0.71 and fails.
bool mbChaseEnemy057::checkAttack2Range() const {
    if (m_MakeMap == nullptr)
        return false;
    const float vx = (m_MakeMap->GetPlayerX() - m_X) * m_ScaleX;
    const float vy = (m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ;
    const float length = std::sqrt(vx * vx + vy * vy);
    // With the default range of 10 the limit is 100 scaled units. A zero length is refused here
    // because the division below would have no direction.
    if (length > ATK02_ATK_RANGE * 10.0f || length <= 0)
        return false;
    const float r = m_LastYDeg * 0.017453292f;
    return (vx / length) * std::sin(r) + (vy / length) * std::cos(r) < -0.8f;
}

// Once the cast motion plays, the warning lasts ATK02_WAIT3 and the thunder ATK02_WAIT4. A stop
// ends the coroutine at any phase, while a hold only marks the cast as cancelled and lets the
// phases run on to the exit.
IEnumerator mbChaseEnemy057::ActionAttack2Magic() {
    bool cancelled = false;
    // Captures the flag by reference, which stays valid across the yields because both live in the
    // coroutine's frame. Nothing sets the flag back, so one hold in the wind-up or the warning is
    // enough to drop the thunder.
    const auto hold = [this, &cancelled] {
        cancelled = true;
        m_DamageMotionEnable = true;
        SetAnimationParameter(STATE_MAGIC_CAST, false);
        SetAnimationParameter(STATE_DAMAGE, true);
    };
    m_DamageMotionEnable = false;
    SetAnimationParameter(STATE_MAGIC_CAST, true);
    // The wind-up: until the cast motion plays (after a hold it stays here until then, or a stop ends it).
    while (!checkCurrentAnimation(ATK02_ATK_MOTION_KINETRA_NAME)) {
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            stopMagicCastEffect();
            hold();
        }
        co_yield Run(CheckFreeze());
    }
    startMagicCastEffect();
    startNoticeThunderEffect();
    PlayAudio(SE_MAGIC_CAST, nullptr);
    for (float timer = ATK02_WAIT3; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate()) {
            StopAudio(SE_MAGIC_CAST);
            stopNoticeThunderEffect();
            co_return;
        }
        if (Held()) {
            stopMagicCastEffect();
            StopAudio(SE_MAGIC_CAST);
            stopNoticeThunderEffect();
            hold();
        }
        co_yield Run(CheckFreeze());
    }
    stopMagicCastEffect();
    stopNoticeThunderEffect();
    StopAudio(SE_MAGIC_CAST);
    // A hold during the cast cancels the thunder for good.
    if (!cancelled) {
        startThunderEffect();
        PlayAudio(SE_THUNDER, nullptr);
    }
    // The strike lasts ATK02_WAIT4 seconds, and the phase is waited out even when the thunder was
    // cancelled. A hold here comes too late to prevent the strike, so it cuts the running one
    // short.
    for (float timer = ATK02_WAIT4; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate()) {
            StopAudio(SE_THUNDER);
            stopThunderEffect();
            co_return;
        }
        if (Held()) {
            StopAudio(SE_THUNDER);
            hold();
            stopThunderEffect();
        }
        co_yield Run(CheckFreeze());
    }
    SetAnimationParameter(STATE_MAGIC_CAST, false);
    m_DamageMotionEnable = true;
    // May run when no thunder exists, after a cancel or a hold; stopThunderEffect then returns at
    // its null test.
    stopThunderEffect();
    StopAudio(SE_THUNDER);
    co_yield Run(ActionRiseFadeOut(ATK02_WAIT5));
}

void mbChaseEnemy057::startFlapEffect() {
    if (m_Flap_00Org == nullptr)
        return;
    m_flapEffect = TavroEngine::Object::Instantiate(m_Flap_00Org, transform()->position(), transform()->rotation());
    m_flapEffect->transform()->set_parent(transform());
    // Set after parenting, so the half size is relative to the enemy's own scale.
    m_flapEffect->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
}

// The strike gets this enemy's transform and so belongs to the rusher, while the flash gets the
// map's transform and does not. Without a map neither is made.
void mbChaseEnemy057::startDashEffect() {
    createDashShootOutEffect();
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0571> strike = MakeRef<cChaseBulletE0571>(m_MakeMap->gameObject());
    strike->BULLET_ANGLE = Vector3(0, m_LastYDeg, 0);
    m_dashEffect = strike->EntryDirect(transform(), m_X, m_Y, m_Z);
    // A strike whose entry gave no object is not handed to the map. The object is also kept in
    // m_dashEffect so that stopDashEffect can destroy it.
    if (m_dashEffect != nullptr)
        m_MakeMap->AddBullets(strike);
}

void mbChaseEnemy057::createDashShootOutEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0574> flash = MakeRef<cChaseBulletE0574>(m_MakeMap->gameObject());
    if (flash->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
        m_MakeMap->AddBullets(flash);
}

void mbChaseEnemy057::startMagicCastEffect() {
    if (m_Aria_00Org == nullptr)
        return;
    m_magicCastEffect =
        TavroEngine::Object::Instantiate(m_Aria_00Org, transform()->position(), transform()->rotation());
    m_magicCastEffect->transform()->set_parent(transform());
}

void mbChaseEnemy057::stopMagicCastEffect() {
    // The circle fades out by itself.
    EffectStop(m_magicCastEffect);
    // The handle is dropped while the circle is still fading, so a later cast can store a new one
    // without touching the old.
    m_magicCastEffect = nullptr;
}

void mbChaseEnemy057::startNoticeThunderEffect() {
    if (m_Thunder_NoticeOrg == nullptr)
        return;
    m_thunderNoticeEffect =
        TavroEngine::Object::Instantiate(m_Thunder_NoticeOrg, transform()->position(), transform()->rotation());
    m_thunderNoticeEffect->transform()->set_parent(transform());
    // The warning line lies along the facing, as long as the thunder will be.
    if (const Obj<Transform> c = m_thunderNoticeEffect->transform()->Find(u"control"); c != nullptr) {
        c->set_localPosition(Vector3(0, ATK02_POS_Y, 0));
        // The half turn points the line where the enemy looks, as the range test's negative sign
        // does. Angle, height and range must stay equal to those in startThunderEffect, or the
        // warning would show a different line from the strike.
        c->set_localEulerAngles(Vector3(0, m_LastYDeg + 180.0f, 0));
        const Vector3 s = c->localScale();
        // With the default range of 10 the prefab's z scale is multiplied by 20; width and height
        // keep the prefab's values.
        c->set_localScale(Vector3(s.x, s.y, s.z * ATK02_ATK_RANGE * 2.0f));
    }
}

void mbChaseEnemy057::startThunderEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0572> thunder = MakeRef<cChaseBulletE0572>(m_MakeMap->gameObject());
    thunder->BULLET_ANGLE = Vector3(0, m_LastYDeg + 180.0f, 0);
    thunder->BULLET_RANGE = ATK02_ATK_RANGE;
    // Uses the fixed height ATK02_POS_Y in place of m_Y, so the line is at the same height
    // wherever the enemy hovers.
    m_thunderEffect = thunder->EntryDirect(transform(), m_X, ATK02_POS_Y, m_Z);
    if (m_thunderEffect != nullptr)
        m_MakeMap->AddBullets(thunder);
}

void mbChaseEnemy057::stopThunderEffect() {
    if (m_thunderEffect == nullptr)
        return;
    EffectStop(m_thunderEffect);
    // The hurting parts go at once; the rest fades out.
    const auto all = m_thunderEffect->GetComponentsInChildren<Transform>(true);
    // The list was collected beforehand with inactive children included, so a bomb part that is
    // not switched on yet is removed too.
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->name() == System::String(u"bomb"))
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
    m_thunderEffect = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy057, "", "Tovrin1.dll") {
    using C = mbChaseEnemy057;
    // The members are named by pointer, so renaming or removing one in the header breaks the build
    // here.
    klass.Fields<&C::SE_APPEAR, &C::SE_DASH, &C::SE_MAGIC_CAST, &C::SE_THUNDER, &C::SE_SWORD_HIT, &C::SE_MOVE,
                 &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::STATE_DASH, &C::STATE_MAGIC_CAST, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ESCAPE, &C::ATK01_WAIT1, &C::ATK01_ATK_SPEED, &C::ATK01_WAIT2,
                 &C::ATK02_WAIT1, &C::ATK02_WAIT2, &C::ATK02_ATK_RANGE, &C::ATK02_WAIT3, &C::ATK02_WAIT4,
                 &C::ATK02_WAIT5, &C::ATK02_POS_Y, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z,
                 &C::ATK01_POS_Z0, &C::ATK_APPEAR_Y, &C::ATK_APPEAR_FALL_TIME, &C::ATK_DEFAULT_Y, &C::ATK_DISAPPEAR_Y,
                 &C::ATK_DISAPPEAR_RISE_TIME, &C::ATK_DISAPPEAR_FADE_TIME, &C::ATK01_ATK_MOTION_KINETRA_NAME,
                 &C::ATK02_ATK_MOTION_KINETRA_NAME, &C::ATK01_ATK_MOTION_TIME, &C::POS_Z_LIMIT, &C::m_MakeMap,
                 &C::m_Anim, &C::m_SeBody>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_COMMON_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_DamageMotionEnable, &C::m_deadedEnemy,
                 &C::workingMoveHeight, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg, &C::m_flapEffect,
                 &C::m_dashEffect, &C::m_magicCastEffect, &C::m_thunderNoticeEffect, &C::m_thunderEffect>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
