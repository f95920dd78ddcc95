/*
 * Drives an enemy that starts no attack of its own and mainly follows its collision body. Start
 * hooks up the sound object and the animators, then StartAction brings in the movement sound and
 * the lock-on after a short delay. Update copies the body's place into m_X and m_Z each frame,
 * whitens the enemy once when the race closes, and starts the death at zero hit points. Parameter
 * changes go to every animator found among the children, so a model of several parts moves
 * together.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy064.h"

#include "game/chase/enemy/types/cChaseEnemy064.h"
#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::Chase::cChaseEnemy064;

void mbChaseEnemy064::preload() {
    // The prefabs are static and shared by the class, so a repeated call changes nothing.
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_GlowtideOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
    m_ReduceEnegyOrg = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_001/Eff_ne010_003_EnergyDown_00.prefab");
}

void mbChaseEnemy064::unload() {
    m_InEffect00Org = m_GlowtideOrg = m_ReduceEnegyOrg = nullptr;
    mbChaseEnemySoundOf::unload();
}

void mbChaseEnemy064::Start() {
    // No attack is started, whatever the entry kind.
    CommonStartScales();
    // Without the sound prefab there is nothing to attach, so only the action and the animator
    // list are set up.
    if (m_SeObjOrg == nullptr) {
        StartCoroutine(StartAction());
        m_Anims = GetComponentsInChildren<TavroEngine::Animator>();
        return;
    }
    const Obj<GameObject> se =
        TavroEngine::Object::Instantiate(m_SeObjOrg, transform()->position(), transform()->rotation());
    se->transform()->set_parent(transform());
    m_Anims = GetComponentsInChildren<TavroEngine::Animator>();
    if (m_Anims->Length() > 0) {
        const Obj<GameObject> first = (*m_Anims)[0]->gameObject();
        Obj<cChaseAudioClip> clip = first->GetComponent<cChaseAudioClip>();
        // An existing clip component is looked for on the first animator's object, then on the
        // second. Only if neither has one is a new one added to the first.
        if (clip == nullptr && m_Anims->Length() > 1)
            clip = (*m_Anims)[1]->gameObject()->GetComponent<cChaseAudioClip>();
        if (clip == nullptr)
            clip = first->AddComponent<cChaseAudioClip>();
        // Points at this enemy's own instance and not at the shared prefab.
        clip->m_ReferAudioObj = se;
        m_SeBody = first;
    }
    StartCoroutine(StartAction());
}

void mbChaseEnemy064::Update() {
    if (m_MakeMap == nullptr)
        return;
    cChaseEnemy064* e = Enemy();
    // The collision body moves in a flat plane whose y is the road's depth, so p.y becomes m_Z.
    // With m_ScaleZ 0.5, a p.y of 6 gives 12. A zero scale skips the update and keeps the last
    // place.
    if (e != nullptr && e->get_Collision2D() != nullptr && m_ScaleX != 0 && m_ScaleZ != 0) {
        const TavroEngine::Vector3 p = e->get_Collision2D()->transform()->position();
        m_X = p.x / m_ScaleX;
        m_Z = p.y / m_ScaleZ;
    }
    // A stop alone is not enough, the race must also be closing. m_closedRace makes the whitening
    // and the shadow removal happen once, although the other conditions can stay true for many
    // frames.
    if (checkStopEnemyUpdate() && m_MakeMap->IsRaceStatClosing() && !m_closedRace) {
        if (e != nullptr)
            e->SetFadeWhite();
        m_closedRace = true;
        destroyShadow();
    }
    if (e != nullptr && e->CurrentHP() == 0)
        StartCoroutine(ActionDead());
}

void mbChaseEnemy064::SetAnimationParameter(const System::String& stateName, bool value) {
    // Null until Start has collected the animators, so earlier calls are dropped.
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetBool(stateName, value);
}

void mbChaseEnemy064::destroyShadow() {
    const Obj<Transform> t = transform();
    // Looks at direct children only; a shadow deeper in the model is not found.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == u"shadow")
            TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
}

IEnumerator mbChaseEnemy064::StartAction() {
    co_yield nullptr;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_MOVE, nullptr);
    // Tested after the delay, since the enemy may have been detached in the meantime.
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

IEnumerator mbChaseEnemy064::ActionAppear() {
    cChaseEnemy064* e = Enemy();
    if (e != nullptr)
        e->SetCollision2D(true);
    // The collision is switched on before this test, so a stop here skips the fade and the effect
    // but leaves the collision on.
    if (checkStopEnemyUpdate())
        co_return;
    if (e != nullptr)
        e->SetFadeIn(true);
    co_yield nullptr;
    if (m_InEffect00Org != nullptr)
        TavroEngine::Object::Instantiate(m_InEffect00Org, transform()->position(), transform()->rotation())
            ->transform()
            ->set_parent(transform());
}

IEnumerator mbChaseEnemy064::ActionAttack1() {
    co_yield Run(ActionAppear());
    if (checkStopEnemyUpdate())
        co_return;
    if (cChaseEnemy064* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy064::EAI_KILL);
}

// Gives up at least one frame when the enemy is not held, so a loop that awaits it still advances
// frame by frame. While held it waits for the release and then one frame more. At zero hit points
// it returns at once, so the caller is not kept waiting on a dead enemy.
IEnumerator mbChaseEnemy064::CheckFreeze() {
    cChaseEnemy064* e = Enemy();
    // A null enemy is never held, so the loop below can use e without a test of its own.
    const auto held = [e] {
        return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
    };
    if (!held()) {
        co_yield nullptr;
        co_return;
    }
    while (held()) {
        if (e->get_SuctionCount() > 0)
            m_Suctioned = true;
        if (e->CurrentHP() == 0)
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy064, "", "Tovrin1.dll") {
    using C = mbChaseEnemy064;
    // The sound and tuning members come first and the running state follows in the second list.
    // Renaming a listed member has to be repeated here.
    klass.Fields<&C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_STEAL_ENERGY, &C::SE_DEAD, &C::STATE_DAMAGE, &C::STATE_DEATH,
                 &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::POS_Z_LIMIT, &C::ATK_INTERVAL_DISTANCE,
                 &C::ATK_INTERVAL_SPARE_DISTANCE, &C::ATK_INTERVAL_MAP_WIDTH, &C::ATK_INTERVAL_MAP_HEIGHT_MIN,
                 &C::ATK_INTERVAL_MAP_HEIGHT_MAX, &C::m_MakeMap, &C::m_SeBody, &C::m_reduceEnegyEffect>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_COMMON_PLANE_FIELDS(C), &C::m_motionDamageEnable, &C::m_closedRace,
                 &C::m_enemyDeaded>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
