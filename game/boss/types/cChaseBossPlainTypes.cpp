/*
 * Supplies the steps in which the plain bosses differ: taking prefab parts, choosing a collision
 * object, switching a foot spark and ordering a jump. A step redefined for one boss stands in for
 * the shared one, so it calls the shared version itself where that work is still wanted. The foot
 * spark depends on an order: PreloadMore loads the template, ExtraPart clones it under the shadow
 * part, BehaviourPlaced finds the animator, and FootSpark then compares states on each update. The
 * explicit instantiations and script registrations stand beside the template bodies they need.
 */
#include "game/boss/types/cChaseBossPlainTypes.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Time.h"
#include "game/boss/cBossSettings.h"
#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss012Behaviour.h"
#include "game/boss/types/cBoss013Behaviour.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/boss/types/cBoss020Behaviour.h"
#include "game/boss/types/cBoss022Behaviour.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/boss/types/cBoss024Behaviour.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/boss/types/cChaseBoss012.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/effects/EffectSpawners.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// The walkers.

template <class T, class Beh, bool SHADOW>
void cChaseBossWalkerOf<T, Beh, SHADOW>::ExtraPart(const Obj<GameObject>& part) {
    // Decided at compile time: for walkers declared with SHADOW false, such as 023 and 031, the
    // body is discarded and a "shadow" part is passed over.
    if constexpr (SHADOW)
        if (part->name() == u"shadow")
            this->SetupShadow(part);
}

void cChaseBoss065::ExtraPart(const Obj<GameObject>& part) {
    // This version hides the walker's, so the call is what still sets up the shadow for 065.
    cChaseBossWalkerOf::ExtraPart(part);
    // A head part met while m_Beh is null is not kept for later, so the behaviour has to be set
    // before the parts are handed over.
    if (part->name() == u"headPos" && m_Beh != nullptr)
        m_Beh->m_HeadPosObj = part;
}

// Boss 020.

void cChaseBoss020::ExtraPart(const Obj<GameObject>& part) {
    const System::String name = part->name();
    // At most one branch runs per part. If two parts share a name, the fire point made for the
    // later one replaces the earlier reference.
    if (name == u"tail1")
        m_tail_End = MakeFirePoint(part, u"tail_End", Vector3(0, 0, 0));
    else if (name == u"L_hand")
        m_MuzzleL = MakeFirePoint(part, u"MuzzleL", Vector3(-0.2014384f, -0.01381563f, -0.0007924251f));
    else if (name == u"R_hand")
        m_MuzzleR = MakeFirePoint(part, u"MuzzleR", Vector3(-0.2014384f, -0.01381563f, 0.0005246662f));
}

void cChaseBoss020::RigidSetup() {
    cChaseBossPlainOf::RigidSetup();
    const auto bodies = m_Object->GetComponentsInChildren<TavroEngine::Rigidbody>(true);
    // The loop has no early exit, so with several matching bodies the last one stays in
    // m_collision. With no match the field is left as it was, and if that is null PerFrame does
    // nothing.
    for (int32_t i = 0; i < bodies->Length(); ++i)
        if ((*bodies)[i]->gameObject()->GetComponent<cChaseCollision>() != nullptr)
            m_collision = (*bodies)[i]->gameObject();
}

void cChaseBoss020::PerFrame() {
    // The flag is copied on each call, not just when it changes, so the collision wakes as well as
    // sleeps with the behaviour. The component is looked up anew each time, and an object that has
    // lost it is skipped.
    if (m_collision != nullptr && m_Behaviour != nullptr)
        if (const Obj<cChaseCollision> cc = m_collision->GetComponent<cChaseCollision>(); cc != nullptr)
            cc->m_Sleep = m_Behaviour->m_CollisionSleep;
}

// Bosses 022 and 085.

void cChaseBoss022::ExtraPart(const Obj<GameObject>& part) {
    if (part->name() == u"shadow")
        m_ShadowObj = part;
}

// Reads m_Beh without a test, so it may run just after the behaviour is set. The value replaces
// the class's kDistanceOffset, which is 0 for this boss.
void cChaseBoss022::BehaviourFound() {
    set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
}

void cChaseBoss085::ExtraPart(const Obj<GameObject>& part) {
    // The shadow is taken with or without a behaviour. The two hand parts belong to the behaviour
    // and are dropped when there is none.
    const System::String name = part->name();
    if (name == u"shadow")
        m_ShadowObj = part;
    else if (m_Beh != nullptr && name == u"handPos")
        m_Beh->m_HandPosObj = part;
    else if (m_Beh != nullptr && name == u"RightHand")
        m_Beh->m_RightHandObj = part;
}

void cChaseBoss085::BehaviourFound() {
    set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
}

// The foot-spark bosses.

template <class T, class Beh>
cChaseBossSparkOf<T, Beh>::cChaseBossSparkOf(const Obj<GameObject>& obj) : cChaseBossPlainOf<T, Beh>(obj) {}

// The template reference is static in a class template, so each boss class has its own and all
// entities of that class share it. It has to be loaded before an entity receives its shadow part,
// since ExtraPart clones it there and does not try again.
template <class T, class Beh> void cChaseBossSparkOf<T, Beh>::PreloadMore() {
    m_Eff_FootSpark_00Org =
        Sys::cResources::Load(T::kFootSpark, &ScriptClassOf<GameObject>()).template As<GameObject>();
}

template <class T, class Beh> void cChaseBossSparkOf<T, Beh>::UnloadMore() {
    // Clears the shared reference and leaves existing clones in their entities' m_FootSparkObj. An
    // entity that gets its shadow part after this has no spark until the next preload.
    m_Eff_FootSpark_00Org = nullptr;
}

template <class T, class Beh> void cChaseBossSparkOf<T, Beh>::ExtraPart(const Obj<GameObject>& part) {
    if (part->name() != u"shadow")
        return;
    // Comes before the template test, so the shadow is set up even when there is no spark to hang
    // under it.
    this->SetupShadow(part);
    // A spark template that did not load makes no spark; the switch then does nothing.
    if (m_Eff_FootSpark_00Org == nullptr)
        return;
    m_FootSparkObj =
        TavroEngine::Object::Instantiate(m_Eff_FootSpark_00Org, m_Eff_FootSpark_00Org->transform()->position(),
                                         m_Eff_FootSpark_00Org->transform()->rotation());
    m_FootSparkObj->transform()->set_parent(part->transform());
}

template <class T, class Beh> void cChaseBossSparkOf<T, Beh>::BehaviourPlaced() {
    // A prefab without a control object has no animator to watch: the spark stays as it is (logged).
    if (this->m_ObjControl == nullptr) {
        Logger::error(std::string(T::kEntryLog) + ": no control object, the foot spark is not switched");
        // m_FootSparkAnim keeps its null here, which makes FootSpark return at its first test on
        // every update.
        return;
    }
    m_FootSparkAnim = this->m_ObjControl->template GetComponentInChildren<TavroEngine::Animator>();
}

template <class T, class Beh> void cChaseBossSparkOf<T, Beh>::FootSpark() {
    if (m_FootSparkAnim == nullptr || m_FootSparkObj == nullptr || this->m_Beh == nullptr)
        return;
    System::String run;
    // The choice follows the behaviour's type at compile time: STATE_RUN where the class has such
    // a member, BASE_RUN otherwise. A behaviour with neither does not compile.
    if constexpr (requires(Beh & b) { b.STATE_RUN; })
        run = this->m_Beh->STATE_RUN;
    else
        run = this->m_Beh->BASE_RUN;
    const bool running = m_FootSparkAnim->GetCurrentAnimatorStateInfo(0).IsName(run);
    // Work is done on a change of state alone. The flag starts true, so a boss first seen outside
    // its run state switches its spawners off at once, while one already running changes nothing.
    if (running == m_FootSparkActive)
        return;
    const auto spawners = m_FootSparkObj->template GetComponentsInChildren<::Eff_BOXAreaRandomInstance_Repeat01>(true);
    for (int32_t i = 0; i < spawners->Length(); ++i)
        (*spawners)[i]->Active = running;
    // Recorded after the spawners are switched. The early returns above leave it alone, so it
    // still tells which state was last applied.
    m_FootSparkActive = running;
}

cChaseBoss032::cChaseBoss032(const Obj<GameObject>& obj) : cChaseBossSparkOf(obj) {
    // Zero means the cooldown is over, so the first fitting contact can order a jump.
    m_JumpCountWait1 = 0;
}

void cChaseBoss032::JumpTriggers() {
    // The behemoths' jump trigger: a "GoodWall" touched by "bikecollisionU" asks for the jump action.
    BehemothJumpTriggers(*this, m_Behaviour, m_JumpCountWait1, JUMP_WAIT_TIME);
}

// An explicit instantiation does not extend to base classes. A spark boss therefore needs two
// lines, as 032 has: one for cChaseBossPlainOf and one for cChaseBossSparkOf.
template class cChaseBossPlainOf<cChaseBoss020, cBoss020Behaviour>;
template class cChaseBossPlainOf<cChaseBoss022, cBoss022Behaviour>;
template class cChaseBossPlainOf<cChaseBoss023, cBoss023Behaviour>;
template class cChaseBossPlainOf<cChaseBoss024, cBoss024Behaviour>;
template class cChaseBossPlainOf<cChaseBoss025, cBoss025Behaviour>;
template class cChaseBossPlainOf<cChaseBoss031, cBoss031Behaviour>;
template class cChaseBossPlainOf<cChaseBoss032, cBoss032Behaviour>;
template class cChaseBossPlainOf<cChaseBoss047, cBoss047Behaviour>;
template class cChaseBossPlainOf<cChaseBoss050, cBoss050Behaviour>;
template class cChaseBossPlainOf<cChaseBoss053, cBoss053Behaviour>;
template class cChaseBossPlainOf<cChaseBoss054, cBoss054Behaviour>;
template class cChaseBossPlainOf<cChaseBoss065, cBoss065Behaviour>;
template class cChaseBossPlainOf<cChaseBoss085, cBoss085Behaviour>;
template class cChaseBossSparkOf<cChaseBoss032, cBoss032Behaviour>;
template class cChaseBossSparkOf<cChaseBoss053, cBoss053Behaviour>;
template class cChaseBossSparkOf<cChaseBoss054, cBoss054Behaviour>;

// Registers the constructor taking the game object, plus preload and unload, under the class's own
// name. A new boss of this kind needs a line below as well as its instantiation above.
#define TAVRO_REGISTER_PLAIN_BOSS(C)                                                                                   \
    TAVRO_REGISTER_SCRIPT_CLASS(C, "Tovrin1.Chase", "Tovrin1.dll") {                                                   \
        klass.Constructor<Obj<GameObject>>();                                                                          \
        klass.Method<&C::preload>();                                                                                   \
        klass.Method<&C::unload>();                                                                                    \
    }

TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss020)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss022)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss023)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss024)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss025)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss031)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss032)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss047)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss050)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss053)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss054)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss065)
TAVRO_REGISTER_PLAIN_BOSS(cChaseBoss085)

#undef TAVRO_REGISTER_PLAIN_BOSS

// ---- the behemoths 012 and 013 (their classes in cChaseBoss012.h), on the foot-spark frame defined here ----

void BehemothJumpTriggers(cChaseEnemy& boss, const Obj<cBossBehaviour>& behaviour, float& wait, float waitTime) {
    // The stage is used without a test, so boss.m_MakeMap must be set before this runs.
    cMakeMap::HitList& hits = boss.m_MakeMap->GetBossFenceHit();
    for (size_t i = 0; i < hits.size(); ++i) {
        const Obj<GameObject> part = hits[i];
        if (part == nullptr)
            continue;
        const Obj<cChaseCollision> cc = part->GetComponentInChildren<cChaseCollision>();
        if (cc == nullptr || cc->m_OtherObject == nullptr)
            continue;
        // The exact comparison with 0 works because the clamp at the end of this function brings
        // the wait to 0.0f itself, not to a small remainder.
        if (cc->m_OtherObject->name() == u"GoodWall" && wait == 0 && part->name() == u"bikecollisionU" &&
            behaviour != nullptr) {
            // Set inside the loop, so a second fitting contact in the same call finds the wait
            // above 0 and orders no second jump.
            wait = waitTime;
            behaviour->SetAction(cBossBehaviour::eAction::ACTION_JUMP);
        }
    }
    // Runs once per call, with or without contacts. With a waitTime of 0.5 and frames of 0.2 s,
    // the call that orders the jump leaves 0.3, the next 0.1 and the third 0, so the fourth call
    // can order another.
    wait = std::max(0.0f, wait - TavroEngine::Time::deltaTime());
}

template class cChaseBossPlainOf<cChaseBoss012, cBoss012Behaviour>;
template class cChaseBossPlainOf<cChaseBoss013, cBoss013Behaviour>;
template class cChaseBossSparkOf<cChaseBoss012, cBoss012Behaviour>;
template class cChaseBossSparkOf<cChaseBoss013, cBoss013Behaviour>;

// TAVRO_REGISTER_PLAIN_BOSS is already undefined at this point, so these two registrations write
// out the same body.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss012::preload>();
    klass.Method<&cChaseBoss012::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss013::preload>();
    klass.Method<&cChaseBoss013::unload>();
}

} // namespace Tovrin1::Chase
