/*
 * Runs an enemy that attacks alone or as a spinning pair. Start picks one attack coroutine by the
 * logic object's kind, and that coroutine drives effects, sounds, scale and movement step by step.
 * The two of a pair link to each other through m_pairMbEnemy, and the circle must be fixed by
 * calculateAttack2CenterParameter before calculateSpinPosition can move along it. Created effects
 * stay in the m_destruct and m_thunder fields so that the matching stop methods can end them. The
 * attack loops ask checkStopEnemyUpdate again after their waits and clean up before leaving.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy032.h"

#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/Collider.h"
#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemybehaviours/mbChaseEnemyChargeImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy032;
using Kind = Tovrin1::Chase::eItemKind;

// Only the members these types use (the bombs' own attack is not theirs).
template void mbChaseEnemyDestructOf<mbChaseEnemy032, cChaseEnemy032>::preload();
template void mbChaseEnemyDestructOf<mbChaseEnemy032, cChaseEnemy032>::unload();
template class mbChaseEnemyChargeOf<mbChaseEnemy032, cChaseEnemy032>;

TAVRO_REGISTER_SCRIPT_TYPE(eEnemy032Attack2State, "", "mbChaseEnemy032/eEnemy032Attack2State", "Tovrin1.dll") {
    klass.EnumValue("NOTICE", eEnemy032Attack2State::NOTICE);
    klass.EnumValue("ATTACK", eEnemy032Attack2State::ATTACK);
    klass.EnumValue("WAIT", eEnemy032Attack2State::WAIT);
    klass.EnumValue("FADEOUT", eEnemy032Attack2State::FADEOUT);
}

mbChaseEnemy032::mbChaseEnemy032() {
    STATE_DEATH = u"Death";
    STATE_DAMAGE = u"Damage";
    ATK01_DECELERATION = 100.0f;
}

void mbChaseEnemy032::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr) {
            if (m_Enemy->m_Kind == Kind::ENEMY_032_03)
                StartCoroutine(ActionAttack3());
            else if (m_Enemy->m_Kind == Kind::ENEMY_032_02)
                // By name, so that the partner's death can stop it.
                StartCoroutine<&mbChaseEnemy032::ActionAttack2>();
            else if (m_Enemy->m_Kind == Kind::ENEMY_032_01)
                StartCoroutine(ActionAttack1());
        }
    }
    // Without a sound prefab the method ends with the attack already started, but m_Anim is not
    // wired and StartAction does not run.
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

void mbChaseEnemy032::Update() {
    if (m_MakeMap == nullptr)
        return;
    // Tracking comes ahead of the stop check, so a stopped enemy still has its plane position
    // followed and only the turn towards the partner ends.
    TrackPlane();
    if (checkStopEnemyUpdate())
        return;
    if (m_Enemy != nullptr && m_Enemy->m_Kind == Kind::ENEMY_032_02)
        aimForPairDirection();
}

cChaseEnemy032* mbChaseEnemy032::PartnerEnemy() const {
    return m_pairMbEnemy != nullptr ? m_pairMbEnemy->Enemy() : nullptr;
}

// Tells whether the partner is wall-attacked, frozen or under suction. A missing partner counts as
// not held, so the swell loop tests the link for null separately.
bool mbChaseEnemy032::PartnerHeld() const {
    const cChaseEnemy032* p = PartnerEnemy();
    return p != nullptr && (p->m_WallAttacked || p->get_FreezeCount() > 0 || p->get_SuctionCount() > 0);
}

void mbChaseEnemy032::aimForPairDirection() {
    if (m_pairMbEnemy != nullptr)
        aimForTargetDirection(m_pairMbEnemy->transform()->position());
}

// Chooses the settings by the game object's name, not by the logic object's kind, so renaming the
// prefab object changes the result. An object with another name leaves the bullet at its own
// defaults. The pair's spark takes ATK02_SPIN_TIME, 2.0 by default against 1.4 for the single
// kinds, which makes it match the length of the spin.
template <class B> void mbChaseEnemy032::SparkSettings(B& bullet) {
    const System::String name = gameObject()->name();
    if (name == System::String(u"enemy032_01") || name == System::String(u"enemy032_03")) {
        bullet.SPARK_TIME = ATK01_SPARK_TIME;
        bullet.SPEED_DECELERATION = ATK01_DECELERATION;
        bullet.SPARK_SCALE = ATK01_SPARK_SCALE;
    } else if (name == System::String(u"enemy032_02")) {
        bullet.SPARK_TIME = ATK02_SPIN_TIME;
        bullet.SPEED_DECELERATION = ATK01_DECELERATION;
        bullet.SPARK_SCALE = ATK02_SPARK_SCALE;
    }
}

// ---- effects ----

void mbChaseEnemy032::startDestructEffects() {
    using namespace Tovrin1::Chase;
    if (checkStopEnemyUpdate())
        return;
    cChaseEnemy032* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        return;
    // A member linked to a partner shows this effect only with ATK02_SPARK_ENABLE set, while an
    // unlinked enemy shows it in either case. ActionAttack2 links the pair before it calls this
    // method, so both members follow the pair's rule.
    if (m_pairMbEnemy == nullptr || ATK02_SPARK_ENABLE) {
        const Ref<cChaseBulletE0321> d0 = MakeRef<cChaseBulletE0321>(m_MakeMap->gameObject());
        d0->m_Angle = m_firstDeg;
        m_destruct00 = d0->EntryDirect(transform(), m_X, m_Y, m_Z);
        if (m_destruct00 != nullptr) {
            const System::String name = gameObject()->name();
            const bool single = name == System::String(u"enemy032_01") || name == System::String(u"enemy032_03");
            m_destruct00->transform()->set_localScale(Vector3(1, 1, 1) *
                                                      (single ? ATK01_SPARK_SCALE : ATK02_SPARK_SCALE));
            m_destruct00->transform()->set_localPosition(Vector3(0, ATK01_POS_Y, 0));
        }
    }
    const Obj<TavroEngine::GameObject> under = e->m_ScaleObj != nullptr ? e->m_ScaleObj : e->GetControlObject();
    if (under == nullptr)
        return;
    const Ref<cChaseBulletE0322> d1 = MakeRef<cChaseBulletE0322>(m_MakeMap->gameObject());
    m_destruct01 = d1->EntryDirect(under->transform(), 0, 0, 0);
}

// Enters two spark effects with the same settings. The first goes on the map's bullet list and
// decides the result; the second is decoration that is kept in m_destruct03 but not listed, and
// its failure still gives true.
bool mbChaseEnemy032::createSpark() {
    using namespace Tovrin1::Chase;
    if (checkStopEnemyUpdate())
        return false;
    cChaseEnemy032* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        return false;
    const Ref<cChaseBulletE0323> spark = MakeRef<cChaseBulletE0323>(m_MakeMap->gameObject());
    SparkSettings(*spark);
    m_destruct02 = spark->EntryDirect(e->GetControlTransform(), m_X, m_Y, m_Z);
    if (m_destruct02 == nullptr)
        return false;
    m_MakeMap->AddBullets(spark);
    const Ref<cChaseBulletE0325> second = MakeRef<cChaseBulletE0325>(m_MakeMap->gameObject());
    SparkSettings(*second);
    m_destruct03 = second->EntryDirect(e->GetControlTransform(), m_X, m_Y, m_Z);
    return true;
}

void mbChaseEnemy032::stopSparkEffect() {
    if (m_destruct02 != nullptr) {
        cChaseEnemy032::EffectStop(m_destruct02);
        // The argument true takes in inactive children as well, so a "bomb" object that is
        // switched off is removed too. The visible part is left to EffectStop, while the objects
        // named "bomb" are destroyed directly.
        const auto all = m_destruct02->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"bomb"))
                TavroEngine::Object::Destroy((*all)[i]->gameObject());
    }
    cChaseEnemy032::EffectStop(m_destruct03);
}

void mbChaseEnemy032::StopForDeath() {
    const auto skins = gameObject()->GetComponentsInChildren<TavroEngine::SkinnedMeshRenderer>();
    for (int32_t i = 0; i < skins->Length(); ++i)
        (*skins)[i]->set_sortingOrder(1);
    stopDestructEffects();
    stopSparkEffect();
}

void mbChaseEnemy032::createThunderBodyEffect() {
    using namespace Tovrin1::Chase;
    cChaseEnemy032* e = Enemy();
    // This effect and the spin's spark exclude each other: ActionAttack2 calls createSpark with
    // ATK02_SPARK_ENABLE set, and this method returns early in that case.
    if (ATK02_SPARK_ENABLE || e == nullptr || m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0327> body = MakeRef<cChaseBulletE0327>(m_MakeMap->gameObject());
    SparkSettings(*body);
    m_destruct04 = body->EntryDirect(e->GetControlTransform(), m_X, m_Y, m_Z);
}

void mbChaseEnemy032::stopThunderBodyEffect() {
    cChaseEnemy032::EffectStop(m_destruct04);
}

// Draws the warning line from this enemy to the partner's hips. Both members call it, and the test
// on m_pairObject limits it to a side that holds its partner's object, which ActionAttack2 stores
// in the member that enters the other.
void mbChaseEnemy032::startNoticeThunderLine() {
    using namespace Tovrin1::Chase;
    cChaseEnemy032* e = Enemy();
    cChaseEnemy032* p = PartnerEnemy();
    if (m_pairObject == nullptr || e == nullptr || p == nullptr || m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0326> notice = MakeRef<cChaseBulletE0326>(m_MakeMap->gameObject());
    m_thunderNotice = notice->EntryDirect(e->GetControlTransform(), m_X, m_atk2HipsHeight, m_Z, p->GetHipsObject());
    if (m_thunderNotice != nullptr)
        m_MakeMap->AddBullets(notice);
}

// Clearing the field at the end makes repeated calls harmless, which matters because the end of
// the swell, a stop during it and DeadPairObject all come through here.
void mbChaseEnemy032::stopNoticeThuderLine() {
    if (m_thunderNotice == nullptr)
        return;
    cChaseEnemy032::EffectStop(m_thunderNotice);
    TavroEngine::Object::Destroy(m_thunderNotice);
    m_thunderNotice = nullptr;
}

// Makes the body effect first, since a member needs it whether or not it owns the line. A side
// without m_pairObject then reports true with no line made. False means a stop, a negative
// distance to the goal, a missing object or a failed entry.
bool mbChaseEnemy032::createThunderLine() {
    using namespace Tovrin1::Chase;
    if (checkStopEnemyUpdate())
        return false;
    createThunderBodyEffect();
    if (m_pairObject == nullptr)
        return true;
    cChaseEnemy032* e = Enemy();
    cChaseEnemy032* p = PartnerEnemy();
    if (m_MakeMap == nullptr || m_MakeMap->m_DistanceToGoal < 0 || e == nullptr || p == nullptr)
        return false;
    const Ref<cChaseBulletE0324> line = MakeRef<cChaseBulletE0324>(m_MakeMap->gameObject());
    line->SPARK_TIME = ATK02_SPIN_TIME;
    m_thunder00 = line->EntryDirect(e->GetControlTransform(), m_X, m_atk2HipsHeight, m_Z, p->GetHipsObject());
    if (m_thunder00 == nullptr)
        return false;
    m_MakeMap->AddBullets(line);
    return true;
}

// Lays the line's "bomb" boxes between the two hips, which move on every step of the spin. Hips at
// x = -2 and x = 4 on the same height and depth give a centre at x = 1 and a box 6 long and 0.5 in
// the other two directions.
void mbChaseEnemy032::updateThunderLineCollisionParameter() {
    if (checkStopEnemyUpdate() || m_pairObject == nullptr || m_thunder00 == nullptr)
        return;
    cChaseEnemy032* e = Enemy();
    cChaseEnemy032* p = PartnerEnemy();
    if (e == nullptr || p == nullptr || e->GetHipsObject() == nullptr || p->GetHipsObject() == nullptr)
        return;
    const Vector3 a = e->GetHipsObject()->transform()->position();
    const Vector3 b = p->GetHipsObject()->transform()->position();
    const auto boxes = m_thunder00->GetComponentsInChildren<TavroEngine::BoxCollider>(true);
    for (int32_t i = 0; i < boxes->Length(); ++i) {
        const Obj<TavroEngine::BoxCollider> box = (*boxes)[i];
        if (box->gameObject()->name() != System::String(u"bomb"))
            continue;
        const Obj<TavroEngine::Transform> t = box->transform();
        t->set_position((a + b) * 0.5f);
        // The direction runs from the box's new centre to the partner's hips, so the position must
        // be set first; with the old position the box would be turned the wrong way. The box is
        // long in x, hence the turn from the x axis.
        t->set_rotation(TavroEngine::Quaternion::FromToRotation(Vector3(1, 0, 0), (b - t->position()).normalized()));
        box->set_size(Vector3((a - b).magnitude(), 0.5f, 0.5f));
    }
}

void mbChaseEnemy032::stopThunderLineEffect() {
    // The body effect is stopped ahead of the pair check, because a side that owns no line still
    // has one.
    cChaseEnemy032::EffectStop(m_destruct04);
    if (m_pairObject == nullptr || m_thunder00 == nullptr)
        return;
    cChaseEnemy032::EffectStop(m_thunder00);
    const auto all = m_thunder00->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"bomb")) {
            // The search ends at the first "bomb" object. The whole line is destroyed right after,
            // so this covers the hurting part for as long as the line's object remains.
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
            break;
        }
    TavroEngine::Object::Destroy(m_thunder00);
    m_thunder00 = nullptr;
}

// ---- the spin ----

float mbChaseEnemy032::WrapSpinDegree(float deg) {
    // One call takes off a single turn at most, which is enough while a step stays under 360
    // degrees. 370 becomes 10, -365 becomes -5, and exactly 360 is left as it is.
    if (deg > 360.0f)
        deg -= 360.0f;
    if (deg < -360.0f)
        deg += 360.0f;
    return deg;
}

// Fixes the circle's centre, radius and this enemy's starting angle, once: m_settedCircleParameter
// turns later calls into no-ops, so a survivor keeps the circle it shared with its partner. While
// the enemy is stopped nothing is computed and the flag stays down.
void mbChaseEnemy032::calculateAttack2CenterParameter() {
    if (checkStopEnemyUpdate() || m_settedCircleParameter)
        return;
    m_circleCenter = Vector3(0, 0, 0);
    if (m_pairMbEnemy != nullptr) {
        // The centre is the midpoint of the two in scaled units. With m_X at -1, the partner at 3,
        // a scale of 2 and equal depths, it lies at x = 2; this enemy stands at a scaled -2, which
        // gives a radius of 4 and an angle of 180 degrees.
        m_circleCenter.x = m_ScaleX * (m_X + m_pairMbEnemy->m_X) * 0.5f;
        m_circleCenter.z = m_ScaleZ * (m_Z + m_pairMbEnemy->m_Z) * 0.5f;
    } else {
        // Where EntryPairEnemy would have placed the partner.
        m_circleCenter.x = m_ScaleX * (m_X + float(ATK02_POS_X2 - 20) * 0.1f) * 0.5f;
        // The depth setting counts in tenths and is divided by 0.3, so 30 adds 10 to the player's
        // offset. The x setting above has 20 taken off before its tenths are used, so 50 stands
        // for 3.0.
        m_circleCenter.z = m_ScaleZ * (m_Z + cMakeMap::GetPlayerOffset() + float(ATK02_POS_Z2) * 0.1f / 0.3f) * 0.5f;
    }
    const float dz = m_circleCenter.z - m_Z * m_ScaleZ;
    const float dx = m_circleCenter.x - m_X * m_ScaleX;
    m_circleRadius = std::sqrt(dz * dz + dx * dx);
    // The angle is taken from where the enemy stands now, so the spin goes on from that place
    // without a jump.
    m_atk2SpinDegree = std::atan2(m_Z * m_ScaleZ - m_circleCenter.z, m_X * m_ScaleX - m_circleCenter.x) * 57.29578f;
    m_settedCircleParameter = true;
}

// Advances the angle and steers Move2D towards the matching point on the circle; the position
// itself is not written. The circle is kept in scaled units, so the target is divided by the
// scales to compare with m_X and m_Z, and a zero scale has to leave early.
void mbChaseEnemy032::calculateSpinPosition() {
    if (checkStopEnemyUpdate())
        return;
    cChaseEnemy032* e = Enemy();
    if (e == nullptr || e->get_Move2D() == nullptr || m_ScaleX == 0 || m_ScaleZ == 0)
        return;
    // ATK02_SPIN_DIR gives the sense of rotation by its sign. At the defaults of 45 degrees per
    // second and 2 seconds, a spin covers about 90 degrees.
    m_atk2SpinDegree =
        WrapSpinDegree(m_atk2SpinDegree + ATK02_SPIN_DIR * ATK02_SPIN_DEGREE_SPEED * TavroEngine::Time::deltaTime());
    const float rad = m_atk2SpinDegree * 0.017453292f;
    const float tx = (m_circleCenter.x + m_circleRadius * std::cos(rad)) / m_ScaleX;
    const float tz = (m_circleRadius * std::sin(rad) + m_circleCenter.z) / m_ScaleZ;
    if (std::fabs(tx - m_X) >= 0.01f || std::fabs(tz - m_Z) >= 0.01f) {
        e->get_Move2D()->SetDirection(tx - m_X, tz - m_Z);
        // The cap is a fifth of the speed along the arc: radius 4 at 45 degrees per second gives 4
        // * 0.785 * 0.2, about 0.63. It only lowers a higher speed and does not raise a lower one.
        const float cap = m_circleRadius * ATK02_SPIN_DEGREE_SPEED * 0.017453292f * 0.2f;
        if (e->get_Move2D()->GetSpeed() > cap)
            e->get_Move2D()->SetSpeed(cap);
    } else {
        // Within 0.01 of the target on both axes the enemy rests, rather than steering along a
        // tiny difference.
        e->get_Move2D()->SetSpeed(0);
    }
}

// ---- the attacks ----

void mbChaseEnemy032::SwellBegin() {
    startDestructEffects();
    PlayAudio(SE_SWELL, nullptr);
    PlayAudio(SE_CHARGE, nullptr);
}

bool mbChaseEnemy032::Discharge() {
    stopDestructEffects();
    if (cChaseEnemy032* e = Enemy(); e != nullptr && e->get_Move2D() != nullptr)
        e->get_Move2D()->SetDirection(0, 0);
    SetAnimationParameter(STATE_ATTACK006, true);
    StopAudio(SE_FLY_LOOP);
    // The swell effects, the steering and the flight loop have already been ended when this fails.
    // Only an entered spark starts SE_SPARK and marks the attack as running.
    if (!createSpark())
        return false;
    PlayAudio(SE_SPARK, nullptr);
    m_doingAttack = true;
    return true;
}

// Shrinks the body once the timer is under ATK_VANISH_TIME, so with the defaults the last 0.5 of
// the 1.4 seconds. Returns true when the enemy has been stopped, after ending the spark itself.
bool mbChaseEnemy032::AttackStep(float timer) {
    if (timer < ATK_VANISH_TIME)
        updateScale(false, 3.0f, ATK_VANISH_TIME);
    if (checkStopEnemyUpdate()) {
        stopSparkEffect();
        return true;
    }
    return false;
}

void mbChaseEnemy032::AttackEnd() {
    stopSparkEffect();
    StopAudio(SE_SPARK);
    SetAnimationParameter(STATE_ATTACK006, false);
    m_doingAttack = false;
}

void mbChaseEnemy032::FrozenDeath() {
    if (m_pairMbEnemy != nullptr) {
        // The partner must be told first, because this side's own DeadPairObject clears
        // m_pairMbEnemy. The partner's call changes the partner's fields only and does not call
        // back.
        m_pairMbEnemy->DeadPairObject();
        DeadPairObject();
    }
}

IEnumerator mbChaseEnemy032::ActionAttack1() {
    cChaseEnemy032* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    AppearEffect();
    // Waiting on the inner coroutine keeps this one open until the approach and the attack are
    // over.
    co_yield StartCoroutine(ActionAttack1StartedMove());
}

// Both members of a pair run this coroutine: link up, swell, spin, then vanish. The member that
// finds no link is the leader and enters the other. Each keeps its own countdown, and each leaves
// early when it is stopped or loses its link.
IEnumerator mbChaseEnemy032::ActionAttack2() {
    using namespace Tovrin1::Chase;
    cChaseEnemy032* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    // The leader enters its partner; the partner knows the leader already.
    if (m_pairMbEnemy == nullptr) {
        const Ref<cChaseEnemy032> partner = MakeRef<cChaseEnemy032>(m_MakeMap->gameObject());
        partner->set_DataIndex(e->get_DataIndex());
        partner->set_GroupIndex(e->get_GroupIndex());
        m_pairObject = partner->EntryPairEnemy(Obj<mbChaseEnemy032>(this), m_MakeMap->transform());
        if (m_pairObject == nullptr) {
            // With no partner entered, the enemy goes straight to the lone spin, whose centre is
            // worked out from where the partner would have stood.
            StartCoroutine<&mbChaseEnemy032::ActionAttack2PairDead>();
            co_return;
        }
        m_pairMbEnemy = partner->GetMbEnemy032();
        m_MakeMap->AddChaseEnemies(partner);
    }
    // The height is taken once, before any line exists, because both the notice line and the
    // thunder line are entered with it.
    m_atk2HipsHeight = e->GetPosY();
    e->SetFadeIn(true);
    co_yield nullptr;
    AppearEffect();
    float timer = ATK02_WAIT;
    startDestructEffects();
    startNoticeThunderLine();
    PlayAudio(SE_SWELL, nullptr);
    PlayAudio(SE_CHARGE, nullptr);
    // The swell: a held partner holds both countdowns.
    while (timer >= 0) {
        // DeadPairObject clears the link and starts its own coroutine, so this one leaves without
        // touching the effects.
        if (m_pairMbEnemy == nullptr)
            co_return;
        if (!PartnerHeld()) {
            timer -= TavroEngine::Time::deltaTime();
            updateScale(true, 2.5f, ATK02_WAIT);
        }
        co_yield StartCoroutine(CheckFreeze());
        // The check follows the wait on CheckFreeze because the enemy can be stopped while that
        // runs. A stop during the swell releases the partner whatever the HP, so that it does not
        // go on waiting for a paired spin.
        if (checkStopEnemyUpdate()) {
            stopDestructEffects();
            stopNoticeThuderLine();
            if (m_pairMbEnemy != nullptr)
                m_pairMbEnemy->DeadPairObject();
            co_return;
        }
    }
    // The spin.
    stopNoticeThuderLine();
    StopAudio(SE_SWELL);
    StopAudio(SE_CHARGE);
    // Each member works out the circle for itself. From the same two positions both get the same
    // centre, with starting angles 180 degrees apart, so they circle opposite each other.
    calculateAttack2CenterParameter();
    SetAnimationParameter(STATE_ATTACK006, true);
    stopDestructEffects();
    timer = ATK02_SPIN_TIME;
    if (ATK02_SPARK_ENABLE) {
        createSpark();
        PlayAudio(SE_SPARK, nullptr);
    }
    PlayAudio(SE_SHOCK, nullptr);
    createThunderLine();
    m_doingAttack = true;
    m_eAtk2State = eEnemy032Attack2State::ATTACK;
    // The loop also ends when the link is gone, and the clean-up below then runs as after a full
    // countdown.
    while (timer >= 0 && m_pairMbEnemy != nullptr) {
        timer -= TavroEngine::Time::deltaTime();
        calculateSpinPosition();
        updateThunderLineCollisionParameter();
        // Both fallen behind to depth 10: the leader removes them at once.
        if (m_pairObject != nullptr && m_Z < 10.0f && m_pairMbEnemy->m_Z < 10.0f) {
            if (cChaseEnemy032* self = Enemy(); self != nullptr)
                self->SetEai(cChaseEnemy032::EAI_KILL);
            if (cChaseEnemy032* p = PartnerEnemy(); p != nullptr)
                p->SetEai(cChaseEnemy032::EAI_KILL);
            StopAudio(SE_SPARK);
            StopAudio(SE_SHOCK);
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
        if (timer < ATK_VANISH_TIME) {
            if (cChaseEnemy032* self = Enemy(); self != nullptr)
                self->m_WallAttackLimit = 0;
            updateScale(false, 2.5f, ATK_VANISH_TIME);
        }
        if (checkStopEnemyUpdate()) {
            stopSparkEffect();
            stopThunderLineEffect();
            // Unlike in the swell, a stop during the spin tells the partner only when this
            // member's HP is zero.
            if (HP() == 0 && m_pairMbEnemy != nullptr)
                m_pairMbEnemy->DeadPairObject();
            co_return;
        }
    }
    if (ATK02_SPARK_ENABLE)
        StopAudio(SE_SPARK);
    m_doingAttack = false;
    SetAnimationParameter(STATE_ATTACK006, false);
    StopAudio(SE_SHOCK);
    stopSparkEffect();
    stopThunderLineEffect();
    // At the regular end a member removes only itself; the partner gets there by its own
    // countdown.
    if (cChaseEnemy032* self = Enemy(); self != nullptr)
        self->SetEai(cChaseEnemy032::EAI_KILL);
}

void mbChaseEnemy032::DeadPairObject() {
    if (m_eAtk2State == eEnemy032Attack2State::WAIT || m_eAtk2State == eEnemy032Attack2State::FADEOUT)
        return;
    // The paired attack is stopped first, by name, so that it cannot keep steering the enemy
    // beside the lone spin started at the end.
    StopCoroutine<&mbChaseEnemy032::ActionAttack2>();
    stopNoticeThuderLine();
    stopDestructEffects();
    stopSparkEffect();
    // This has to run while m_pairObject is still set: stopThunderLineEffect returns early without
    // it and would leave the line and its box in play.
    stopThunderLineEffect();
    // If the circle is not fixed yet, it must be fixed before the link is cleared, so that the
    // centre comes from the partner's real position and not from the substitute one.
    calculateAttack2CenterParameter();
    if (ATK02_SPARK_ENABLE)
        StopAudio(SE_SPARK);
    m_pairObject = nullptr;
    m_pairMbEnemy = nullptr;
    SetAnimationParameter(STATE_ATTACK006, false);
    SetAnimationParameter(STATE_ATTACK007, false);
    SetAnimationParameter(STATE_DAMAGE, true);
    StopAudio(SE_SHOCK);
    m_doingAttack = false;
    StartCoroutine<&mbChaseEnemy032::ActionAttack2PairDead>();
}

IEnumerator mbChaseEnemy032::ActionAttack2PairDead() {
    // Does nothing when DeadPairObject has already fixed the circle. After a failed partner entry,
    // this is where the circle gets set.
    calculateAttack2CenterParameter();
    // The lone spin gets the full time again, however long the pair had been turning: a partner
    // lost 1.5 seconds into a 2 second spin leaves 2 more seconds. The value -1 skips the loop and
    // goes straight to the removal.
    float timer = m_eAtk2State == eEnemy032Attack2State::WAIT || m_eAtk2State == eEnemy032Attack2State::FADEOUT
                      ? -1.0f
                      : ATK02_SPIN_TIME;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        calculateSpinPosition();
        co_yield StartCoroutine(CheckFreeze());
        if (checkStopEnemyUpdate())
            co_return;
        if (timer < ATK_VANISH_TIME)
            updateScale(false, 3.0f, ATK_VANISH_TIME);
    }
    cChaseEnemy032* e = Enemy();
    if (e == nullptr)
        co_return;
    // The speed is cleared before the kill state is set, so the enemy does not drift on with its
    // last spin step.
    if (e->get_Move2D() != nullptr)
        e->get_Move2D()->SetSpeed(0);
    e->SetEai(cChaseEnemy032::EAI_KILL);
    // The hand-over in this same frame.
    e->UpdateEnemy(0, 0);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy032, "", "Tovrin1.dll") {
    using C = mbChaseEnemy032;
    klass.Fields<
        &C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::SE_SWELL, &C::SE_CHARGE,
        &C::SE_SPARK, &C::SE_SHOCK, &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK006,
        &C::STATE_ATTACK007, &C::STATE_LOOP_OFF, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z,
        &C::ATK01_POS_Z0, &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_WAIT2, &C::ATK01_MOVE_SPD, &C::ATK01_STOP_DIST1,
        &C::ATK01_SPARK_TIME, &C::ATK01_SPARK_SCALE, &C::ATK01_DECELERATION, &C::ATK_VANISH_TIME, &C::ATK02_POS_X2,
        &C::ATK02_POS_Z2, &C::ATK02_WAIT, &C::ATK02_SPIN_DIR, &C::ATK02_MOVE_SPD, &C::ATK02_SPIN_DEGREE_SPEED,
        &C::ATK02_SPIN_TIME, &C::ATK02_SPARK_SCALE, &C::ATK02_SPARK_ENABLE, &C::m_atk2SpinDegree,
        &C::ATK02_SPIN_SCALE_OFFSET, &C::m_atk2MoveSpd, &C::m_atk2HipsHeight, &C::m_eAtk2State, &C::ATK03_LAND_OFFSET_Y,
        &C::m_pairObject, &C::m_pairMbEnemy, &C::m_circleRadius, &C::m_circleCenter, &C::m_settedCircleParameter,
        &C::m_doingAttack, &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_SeBody, &C::m_Anim,
        &C::m_destruct00, &C::m_destruct01, &C::m_destruct02, &C::m_destruct03, &C::m_destruct04, &C::m_thunder00,
        &C::m_thunderNotice, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned, &C::m_ScaleX, &C::m_ScaleZ,
        &C::m_DamageMotionEnable, &C::m_enemyDeaded, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
