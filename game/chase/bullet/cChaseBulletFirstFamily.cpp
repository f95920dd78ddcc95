/*
 * Runs the effects of several enemy attacks: some follow their firer, the acids drift on their
 * own, and short flashes time out. EntryDirect makes the effect, tags the hurting ones with their
 * attack and sets course position and state; UpdateEnemy then moves or ends it, and a null
 * m_Object means finished. The stage's damage display is the shared signal that the player was
 * hit: the blizzard and the line answer it with a flash, the acids with a poison roll. Followers
 * look up their firer once, at entry, on the parent's object.
 */
#include "game/chase/bullet/cChaseBulletFirstFamily.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/enemybehaviours/mbChaseEnemy052.h"
#include "game/chase/enemybehaviours/mbChaseEnemy057.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// One flash on the player for each start of the damage display: the latch opens again once the display ends.
template <class TFlash> bool HitCheck(cMakeMap* mm, bool& hitted) {
    // With display counts of 0, 1, 1, 0, 1 over five updates, a flash comes in the second and in
    // the fifth.
    if (mm == nullptr || mm->get_DamageCameraCount() <= 0) {
        hitted = false;
        return false;
    }
    if (hitted)
        return false;
    // Latched before the entry is tried, so a flash that cannot be made is not tried again in
    // every update of the same display.
    hitted = true;
    const Ref<TFlash> flash = MakeRef<TFlash>(mm->gameObject());
    // The flash hangs under the stage, not under the firer, and keeps the place the player had at
    // this moment.
    if (flash->EntryDirect(mm->transform(), mm->GetPlayerX(), 0.5f, mm->GetPlayerZ()) == nullptr)
        return false;
    // Only a flash that was really entered reaches the stage, and only then does the caller count
    // it.
    mm->AddBullets(flash);
    return true;
}

bool Gone(const Obj<GameObject>& o) {
    return o == nullptr;
}

} // namespace

// ---- the timed flashes ----

template <class T>
Obj<GameObject> cChaseBulletTimedFlashOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Decided at compile time: a class whose kMissingLog is nullptr has no log code at all. The
    // log does not stop the entry; that is left to Begin.
    if constexpr (T::kMissingLog != nullptr) {
        if (this->m_EffOrg[0] == nullptr)
            Logger::error(T::kMissingLog);
    }
    if (!this->Begin())
        return nullptr;
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    m_lifeTime = LIFE_TIME;
    return this->m_Object;
}

template <class T> void cChaseBulletTimedFlashOf<T>::UpdateEnemy(float, float) {
    if (Gone(this->m_Object))
        return;
    // The closing test comes before the countdown, so no time is taken from a flash that ends
    // here. A class without kEndsOnClosing plays out its full time even while the race closes.
    if constexpr (T::kEndsOnClosing) {
        if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing()) {
            TavroEngine::Object::Destroy(this->m_Object);
            this->m_Object = nullptr;
            return;
        }
    }
    this->StepCountdownPlain(m_lifeTime);
}

// ---- the blizzard ----

cChaseBulletE0521::cChaseBulletE0521(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

Obj<GameObject> cChaseBulletE0521::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    // The deceleration is read once, at entry, so a firer that wants another value than the
    // constructor's 10 must set it before this call.
    TagAttack(eStageParamKind::ENEMY_052_ATTACK1, SPEED_DECELERATION);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    // Null if there is no parent or the parent lacks this behaviour; the blizzard then stays at
    // the x and z it was entered with.
    m_parentScript = parent != nullptr ? parent->gameObject()->GetComponent<mbChaseEnemy052>() : nullptr;
    return m_Object;
}

// This update has neither a countdown nor a closing test, so the end of the blizzard must come
// from elsewhere.
void cChaseBulletE0521::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    // Only x and z follow the firer; the height stays as entered.
    if (m_parentScript != nullptr) {
        m_X = m_parentScript->m_X;
        m_Z = m_parentScript->m_Z;
    }
    if (HitCheck<cChaseBulletE0522>(m_MakeMap.Get(), m_hitted))
        ++m_Flashes;
}

// ---- the flashes ----

cChaseBulletE0522::cChaseBulletE0522(const Obj<GameObject>& obj) : cChaseBulletTimedFlashOf(obj) {
    preload();
}

cChaseBulletE0561::cChaseBulletE0561(const Obj<GameObject>& obj) : cChaseBulletTimedFlashOf(obj) {
    preload();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0521)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0522)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0561)

// ---- type 057 ----

cChaseBulletE0573::cChaseBulletE0573(const Obj<GameObject>& obj) : cChaseBulletTimedFlashOf(obj) {
    preload();
}

cChaseBulletE0574::cChaseBulletE0574(const Obj<GameObject>& obj) : cChaseBulletTimedFlashOf(obj) {
    preload();
}

cChaseBulletE0571::cChaseBulletE0571(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

void cChaseBulletE0571::preload() {
    // The base call must come first, since the test below reads the prefab slot it fills.
    cChaseBulletOf::preload();
    if (m_EffOrg[0] == nullptr)
        Logger::info("bullete0571.m_Eff_01Org == null");
}

Obj<GameObject> cChaseBulletE0571::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_057_ATTACK1, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_parentScript = parent != nullptr ? parent->gameObject()->GetComponent<mbChaseEnemy057>() : nullptr;
    // The angle is added to the rotation the prefab brings along, and only once. BULLET_ANGLE must
    // therefore be set before the entry; a later change has no effect on this object.
    if (const Obj<Transform> c = m_Object->transform()->Find(u"control"); c != nullptr)
        c->set_localEulerAngles(c->localEulerAngles() + BULLET_ANGLE);
    return m_Object;
}

void cChaseBulletE0571::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return;
    }
    if (m_parentScript != nullptr) {
        m_X = m_parentScript->m_X;
        m_Z = m_parentScript->m_Z;
    }
}

cChaseBulletE0572::cChaseBulletE0572(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

Obj<GameObject> cChaseBulletE0572::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // This entry makes its own instance instead of calling Begin, and gives it no rotation, so
    // that the direction comes from m_Line alone.
    if (m_EffOrg[0] == nullptr)
        return nullptr;
    // Without "control" the line has nothing to stretch along the facing: nothing is left behind.
    m_Object = TavroEngine::Object::Instantiate(m_EffOrg[0], m_EffOrg[0]->transform()->position(),
                                                TavroEngine::Quaternion::identity());
    m_Line = m_Object->transform()->Find(u"control");
    if (m_Line == nullptr) {
        AbortEntry("cChaseBulletE0572");
        return nullptr;
    }
    TagAttack(eStageParamKind::ENEMY_057_ATTACK2, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_parentScript = parent != nullptr ? parent->gameObject()->GetComponent<mbChaseEnemy057>() : nullptr;
    m_Object->transform()->set_localPosition(Vector3(0, 0, 0));
    // The range is a scale factor: the line is BULLET_RANGE long only if the prefab's line is 1
    // long.
    m_Line->set_localScale(Vector3(1, 1, BULLET_RANGE));
    m_Line->set_localEulerAngles(BULLET_ANGLE);
    // The height is added to the prefab's own offset: a line at local y 0.2 entered with y 1 ends
    // up at 1.2.
    m_Line->set_localPosition(m_Line->localPosition() + Vector3(0, y, 0));
    return m_Object;
}

void cChaseBulletE0572::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    // Written anew in each update, so a firer that changes BULLET_ANGLE swings the line while it
    // is out. The angle is absolute here, whereas E0571 adds it to the prefab's.
    if (m_Line != nullptr)
        m_Line->set_localEulerAngles(BULLET_ANGLE);
    if (m_parentScript != nullptr) {
        m_X = m_parentScript->m_X;
        m_Z = m_parentScript->m_Z;
    }
    // The hurting parts in place every second frame, their x and z kept.
    const auto all = m_Object->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<Transform> t = (*all)[i];
        if (t->name() != System::String(u"bomb"))
            continue;
        // The present height alone tells which way to switch: 0 goes to 1000, and 1000 goes back
        // to 0 in the next update. A part that starts at 1 or higher is first brought down to 0,
        // so its own height is not kept.
        const Vector3 p = t->localPosition();
        t->set_localPosition(Vector3(p.x, p.y >= 1.0f ? 0.0f : 1000.0f, p.z));
    }
    if (HitCheck<cChaseBulletE0573>(m_MakeMap.Get(), m_hitted))
        ++m_Flashes;
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0571)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0572)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0573)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0574)

// ---- type 060 ----

cChaseBulletE0602::cChaseBulletE0602(const Obj<GameObject>& obj) : cChaseBulletTimedFlashOf(obj) {
    preload();
}

cChaseBulletE0601::cChaseBulletE0601(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

void cChaseBulletE0601::preload() {
    cChaseBulletOf::preload();
    if (m_EffOrg[0] == nullptr)
        Logger::info("bullete0601.m_Eff_00Org == null");
}

Obj<GameObject> cChaseBulletE0601::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_060_ATTACK2, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    if (const Obj<Transform> c = m_Object->transform()->Find(u"control"); c != nullptr)
        c->set_localEulerAngles(c->localEulerAngles() + BULLET_ANGLE);
    // The direction is copied, so changing BULLET_DIRECTION later does not bend the flight. It is
    // separate from BULLET_ANGLE, which only turns "control"; the firer has to keep the two in
    // agreement.
    m_bulletMoveDirection = BULLET_DIRECTION;
    // A tenth of a second of travel ahead of the mouth.
    if (m_ScaleX != 0)
        m_X += BULLET_SPEED * m_bulletMoveDirection.x / m_ScaleX * 0.1f;
    // Dividing by the scale turns a distance into course units: speed 10, direction 1 and scale 2
    // give 10 / 2 * 0.1 = 0.5.
    if (m_ScaleZ != 0)
        m_Z += BULLET_SPEED * m_bulletMoveDirection.z / m_ScaleZ * 0.1f;
    m_lifeTime = LIFE_TIME;
    // Replaces the APPEAR set above. UpdateEnemy counts the life down only in ACCEL1 and ACCEL2,
    // so in another state the acid would fly on without end.
    m_State = AI::AI01_STATE_ACCEL1;
    return m_Object;
}

namespace {
// The acids' hurting parts go once: every "bomb" under the effect.
void DestroyAcidBombs(const Obj<GameObject>& object, bool& destroyed) {
    // The latch lets both the closing race and the end of the first phase ask for this, in any
    // order and repeatedly, while the search through the children runs once.
    if (destroyed || object == nullptr)
        return;
    const auto all = object->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->name() == System::String(u"bomb"))
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
    destroyed = true;
}

// This only raises the stop flags; the object itself stays until the second phase has counted
// down.
void FadeAcid(const Obj<GameObject>& object) {
    const auto fades = object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}
} // namespace

void cChaseBulletE0601::DestroyBombs() {
    DestroyAcidBombs(m_Object, m_destroyedBomb);
}

void cChaseBulletE0601::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    const float dt = TavroEngine::Time::deltaTime();
    // A zero scale (no stage) leaves the acid where it is rather than at infinity.
    if (m_ScaleX != 0)
        m_X += dt * BULLET_SPEED * m_bulletMoveDirection.x / m_ScaleX;
    if (m_ScaleZ != 0)
        m_Z += dt * BULLET_SPEED * m_bulletMoveDirection.z / m_ScaleZ;
    // Closing takes away only the hurting parts; the acid goes on flying and fades at its usual
    // time.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        DestroyBombs();
    // The first damage display seen in the flying phase uses up the one roll, whatever caused it:
    // the flag is set before the distance is tested, so a display far from the acid spends it too.
    if (!m_hitted && m_State == AI::AI01_STATE_ACCEL1 && m_MakeMap != nullptr &&
        m_MakeMap->get_DamageCameraCount() > 0) {
        m_hitted = true;
        // Multiplying by the scale turns course units back into distance, to be held against a box
        // of 1.2 across and 2.2 along. A course difference of 0.5 at scale 2 is 1.0 and lies
        // inside.
        const float dx = std::abs(m_MakeMap->GetPlayerX() - m_X) * m_ScaleX;
        const float dz = std::abs(m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ;
        if (dx > 1.2f || dz > 2.2f) {
            Logger::info("dist : " + System::Single::ToString(dx).ToUTF8() + ", " +
                         System::Single::ToString(dz).ToUTF8());
        } else {
            const float r = TavroEngine::Random::Range(0.0f, 100.0f);
            Logger::info(System::Single::ToString(r).ToUTF8() + " : " +
                         System::Single::ToString(ATK02_POISON_RATE).ToUTF8());
            // The rate is a percentage: at 30, a roll of 12.5 poisons and one of 30 or more does
            // not. A rate of 0 cannot poison, since no roll lies below 0.
            if (r < ATK02_POISON_RATE) {
                constexpr int32_t poison = cChasePlayer::SD_POISON;
                cChasePlayer::SetIllTime(poison, ATK02_POISON_SLIP_TIME);
                cChasePlayer::SetIllInterval(poison, ATK02_POISON_SLIP_INTERVAL);
                cChasePlayer::SetIllDamage(poison, float(cChaseAttackInfo::GetPlayerIllDamage(
                                                       int64_t(ATK02_POISON_SLIP_DAMAGE), GameEnum::Element::Poison)));
                m_Poisoned = true;
            }
        }
    }
    if (m_State == AI::AI01_STATE_ACCEL1) {
        // A life of 0 or less at entry means no end by time: the countdown does not start and the
        // acid stays in this phase.
        if (m_lifeTime > 0) {
            m_lifeTime -= dt;
            if (m_lifeTime <= 0) {
                const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
                for (int32_t i = 0; i < fades->Length(); ++i)
                    (*fades)[i]->m_EffStop = true;
                DestroyBombs();
                m_State = AI::AI_STATE_ACCEL2;
                // The second phase keeps the object alive, still moving but without its bombs, so
                // that the fade has time to show before the object is destroyed.
                m_lifeTime = OBJECT_LIFE_TIME;
            }
        }
    } else if (m_State == AI::AI_STATE_ACCEL2 && m_lifeTime > 0) {
        // Being the else branch, this takes its first step in the update after the change of
        // phase, so the fade time is not shortened by the step that ended the flight.
        m_lifeTime -= dt;
        if (m_lifeTime <= 0) {
            TavroEngine::Object::Destroy(m_Object);
            m_Object = nullptr;
        }
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0601)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0602)

cChaseBulletE0651::cChaseBulletE0651(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

void cChaseBulletE0651::preload() {
    cChaseBulletOf::preload();
    if (m_EffOrg[0] == nullptr)
        Logger::info("bullete0651.m_Eff_00Org == null");
}

Obj<GameObject> cChaseBulletE0651::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_065_ATTACK1, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    // The speed below is derived from this same life, so that one phase covers BULLET_DISTANCE: 6
    // over 2 s gives 3 per second. Both values must be set before the entry.
    m_lifeTime = LIFE_TIME;
    m_State = AI::AI01_STATE_ACCEL1;
    // A life of 0 would divide by zero: such an acid stays where it was entered.
    BULLET_SPEED = LIFE_TIME > 0 ? BULLET_DISTANCE / LIFE_TIME : 0;
    return m_Object;
}

void cChaseBulletE0651::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    const float dt = TavroEngine::Time::deltaTime();
    // Unlike the 0601 acid, this one moves only in x and without dividing by the scale, so
    // BULLET_DISTANCE is in course units. The movement goes on through the second phase.
    m_X += dt * BULLET_SPEED * BULLET_DIRECTION.x;
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        DestroyAcidBombs(m_Object, m_destroyedBomb);
    // Either phase may roll the poison, once.
    if (!m_hitted && m_MakeMap != nullptr && m_MakeMap->get_DamageCameraCount() > 0) {
        m_hitted = true;
        const float dx = std::abs(m_MakeMap->GetPlayerX() - m_X) * m_ScaleX;
        const float dz = std::abs(m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ;
        if (dx <= 1.2f && dz <= 2.2f) {
            const float r = TavroEngine::Random::Range(0.0f, 100.0f);
            // The rate passes through GetPlayerIllRate first, so the figure rolled against may
            // differ from ATK_POISON_RATE; the 0601 acid compares with its raw rate.
            const float rate = cChaseAttackInfo::GetPlayerIllRate(ATK_POISON_RATE, GameEnum::Element::Poison);
            if (r < rate) {
                constexpr int32_t poison = cChasePlayer::SD_POISON;
                cChasePlayer::SetIllTime(poison, ATK_POISON_SLIP_TIME);
                cChasePlayer::SetIllInterval(poison, ATK_POISON_SLIP_INTERVAL);
                cChasePlayer::SetIllDamage(poison, float(cChaseAttackInfo::GetPlayerIllDamage(
                                                       int64_t(ATK_POISON_SLIP_DAMAGE), GameEnum::Element::Poison)));
                m_Poisoned = true;
            }
        }
    }
    // Outside the band (or lost to a bad number) the current phase ends in this update.
    if (!(m_X <= LATERAL_BAND && m_X >= -LATERAL_BAND))
        m_lifeTime = dt * 0.5f;
    // For an acid outside the band and a dt of 0.02, the life was just cut to 0.01 and falls to
    // -0.01 here, which starts the second phase. If it is still outside in the next update, the
    // refilled life is cut again and the object is destroyed, so it is gone after two updates.
    if (m_State == AI::AI01_STATE_ACCEL1) {
        if (m_lifeTime > 0) {
            m_lifeTime -= dt;
            if (m_lifeTime <= 0) {
                m_State = AI::AI_STATE_ACCEL2;
                FadeAcid(m_Object);
                DestroyAcidBombs(m_Object, m_destroyedBomb);
                // The fade gets the whole LIFE_TIME once more, where the 0601 acid has a separate
                // OBJECT_LIFE_TIME for it.
                m_lifeTime = LIFE_TIME;
            }
        }
    } else if (m_State == AI::AI_STATE_ACCEL2 && m_lifeTime > 0) {
        m_lifeTime -= dt;
        if (m_lifeTime <= 0) {
            TavroEngine::Object::Destroy(m_Object);
            m_Object = nullptr;
        }
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0651)

} // namespace Tovrin1::Chase
