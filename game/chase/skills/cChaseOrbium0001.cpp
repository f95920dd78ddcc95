/*
 * Fires an orbium's tornadoes one after another and runs the objects involved. cChaseOrbium0001Beh
 * reads the action, enters an optional shock, then enters tornadoes in a coroutine that waits for
 * m_Done, which a tornado sets when it ends. A tornado follows the player, and on its active
 * updates measures the distance to the enemies, plants bombs on near ones and pulls those it may
 * move. Bombs carry the instance id of their tornado, by which it knows its own. The hit effect
 * and the shock are separate objects with similar entry and life steps.
 */
#include "game/chase/skills/cChaseOrbium0001.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

namespace {

// The tiers' life and radii (before the lane scaling), by tier index.
struct Tier {
    float life, damage, suction;
};
constexpr std::array<Tier, 5> kTiers = {
    {{3.0f, 0.3f, 0.6f}, {3.5f, 0.5f, 1.0f}, {4.0f, 0.5f, 1.0f}, {4.5f, 0.5f, 1.0f}, {5.0f, 0.5f, 1.0f}}};

// The wind's element in an enemy's defence table, and the effects that mean it does not touch the enemy.
constexpr int32_t kAirElement = 5;

// Depth first, the object itself before its children, so the topmost match on the first branch
// that has one wins; null when nothing is on the layer.
Obj<Transform> FirstOnLayer(const Obj<Transform>& t, int32_t layer) {
    if (t == nullptr)
        return nullptr;
    if (t->gameObject()->layer() == layer)
        return t;
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Obj<Transform> found = FirstOnLayer(t->GetChild(i), layer); found != nullptr)
            return found;
    return nullptr;
}

} // namespace

// ---- the tornado ----

int32_t cChaseOrbium0001010::TierOf(int32_t id) {
    if (id >= 10 && id <= 12)
        return 0;
    // The ids run in groups of four, one for each tier from 1 to 4: 64 gives 1, 67 gives 4, 68
    // gives 1 again and 75 gives 4.
    if (id >= 64 && id <= 75)
        return (id - 64) % 4 + 1;
    return -1;
}

cChaseOrbium0001010::cChaseOrbium0001010(const Obj<GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction,
                                         const Obj<cChaseOrbium0001Beh>& beh)
    : cChaseEnemy(obj), m_OrbiumAction(std::move(orbiumAction)), m_ID(id), m_Beh(beh) {
    // An id without a tier gives -1 and leaves the life and radii at their defaults; EntryDirect
    // then refuses to enter it.
    m_PrefabIndex = TierOf(id);
    if (m_PrefabIndex >= 0) {
        const Tier& t = kTiers[size_t(m_PrefabIndex)];
        m_LifeTime = t.life;
        m_DamageRadius = t.damage;
        m_SuctionRadius = t.suction;
    }
    preload();
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
    // Must follow the tier values, which it scales in place. Tier 0's radii 0.3 and 0.6 become
    // 0.81 and 1.62 lane widths, the measure in which CheckSuctionOne gets its distances.
    m_DamageRadius *= cMakeMap::GetLaneSize() * 2.7f;
    m_SuctionRadius *= cMakeMap::GetLaneSize() * 2.7f;
}

void cChaseOrbium0001010::preload() {
    if (m_Loaded && std::none_of(m_BulletOrgs.begin(), m_BulletOrgs.end(), TemplateGone))
        return;
    bool each = false;
    for (size_t i = 0; i < PATHS.size(); ++i) {
        // The flag is worked out for each slot, so a template that is still held is not reported
        // as missing because another one has gone.
        each = !TemplateGone(m_BulletOrgs[i]) && m_Loaded;
        LoadSkillTemplate(m_BulletOrgs[i], each, PATHS[i]);
    }
    m_Loaded = true;
}

void cChaseOrbium0001010::unload() {
    m_BulletOrgs.fill(nullptr);
    m_Loaded = false;
}

Obj<GameObject> cChaseOrbium0001010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // An identity outside the tier table has no tornado: nothing is entered rather than a template picked by -1.
    if (m_PrefabIndex < 0 || m_PrefabIndex >= BOMB) {
        Logger::warning("cChaseOrbium0001010: orbium " + std::to_string(m_ID) + " has no tornado tier; not fired");
        return nullptr;
    }
    const Obj<GameObject> org = m_BulletOrgs[size_t(m_PrefabIndex)];
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0001010: no template for the tier; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    m_Object = player != nullptr ? TavroEngine::Object::Instantiate(org, player->transform()->position(),
                                                                    player->transform()->rotation())
                                 : InstantiateSkill(org, nullptr);
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    // PlantBomb puts this same id on its bombs, which ties them to this tornado and not to another
    // one.
    m_Object->AddComponent<mbChaseInstanceID>()->m_InstanceID = m_Object->GetInstanceID();
    SetCollisionSingleHit(true);
    GetObjControl();
    m_ScaleX = cMakeMap::GetLaneSize();
    m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbium0001010::UpdateEnemy(float px, float) {
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        // The fade is added to the tier's life: a tier 0 tornado runs 3 seconds before EffStop and
        // FADE_TIME after it, pulling all the while.
        m_WaitCount = m_LifeTime + FADE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    CheckCollisionOff();
    m_X = px;
    if (m_MakeMap != nullptr)
        m_Z = m_MakeMap->GetPlayerZ();
    CheckSuction();
    // Comparing the count on both sides of the step catches the one update that crosses FADE_TIME,
    // so EffStop is called once.
    const float before = m_WaitCount;
    if (m_WaitCount > 0)
        m_WaitCount -= TavroEngine::Time::deltaTime();
    if (before >= FADE_TIME && m_WaitCount < FADE_TIME)
        EffStop();
    if (m_WaitCount > 0)
        return;
    EndSkillObject(*this);
    // Lets FireAction go on to the next tornado. The test matters for the last one: the firing
    // component destroys itself a frame after entering it and so is gone before that tornado ends.
    if (m_Beh != nullptr)
        m_Beh->m_Done = true;
}

void cChaseOrbium0001010::CheckSuction() {
    if (m_MakeMap == nullptr)
        return;
    if (cMakeMap::m_MissionGoal == GM::eMissionGoal::BOSS)
        CheckSuctionOne(m_MakeMap->GetBoss());
    // A copy: a pull may not change the list, but an enemy's end during this pass must not move the walk.
    const std::vector<Ref<cChaseEnemy>> enemies = m_MakeMap->get_ChaseEnemies();
    for (const Ref<cChaseEnemy>& e : enemies)
        CheckSuctionOne(e);
}

void cChaseOrbium0001010::CheckSuctionOne(const Ref<cChaseEnemy>& enemy) {
    if (enemy == nullptr || enemy->get_Move2D() == nullptr || enemy->GetObject() == nullptr || m_MakeMap == nullptr)
        return;
    const bool isBoss = enemy == m_MakeMap->GetBoss();
    const float bz = isBoss ? m_MakeMap->GetBossZ() : 0.0f;
    // The differences point from the enemy to the tornado, so a pull along them draws the enemy
    // in.
    const float dx = BULLET_SCALE_X * (m_X - enemy->m_X);
    float dz = BULLET_SCALE_Z * (m_Z - (enemy->m_Z + bz));
    const float h = enemy->get_Collision2DHeight() * m_ScaleZ;
    // Takes the enemy's extent h off the distance along the course, down to 0 when the tornado is
    // level with its body: with h = 1, dz = 3 becomes 2, -3 becomes -2 and 0.5 becomes 0.
    dz = dz > h ? dz - h : dz < -h ? dz + h : 0.0f;
    if (enemy->CountCollision2D() == 0)
        return;
    const float len = std::sqrt(dx * dx + dz * dz);
    // Measured to the rim of the enemy's collision circle: len 2 and radius 0.5 leave 1.5, and an
    // overlap counts as 0.
    const float dist = std::max(len - enemy->get_Collision2DRadius(), 0.0f);
    if (dist > m_SuctionRadius)
        return;
    if (!isBoss && (enemy->CurrentHP() == 0 || enemy->get_Disappear()))
        return;
    // Comes before the tests below, so a boss, an enemy that refuses the pull and one the wind
    // cannot move can still get the bomb.
    if (dist < m_DamageRadius)
        PlantBomb(enemy);
    if (isBoss || enemy->get_SuctionCancel())
        return;
    if (enemy->m_DefenceParam != nullptr) {
        // The wind spares what it cannot touch: an enemy to which the air element is invalid or absorbed (one merely
        // strong against it is still pulled).
        const GameEnum::ElementAttribute atr = enemy->m_DefenceParam->AttributeOf(GameEnum::Element(kAirElement));
        if (atr == GameEnum::ElementAttribute::Invalid || atr == GameEnum::ElementAttribute::Absorption)
            return;
    }
    const Obj<cChaseMove2D> move = enemy->get_Move2D();
    if (dist >= MIN_RADIUS) {
        // The first contact only starts the pull, at zero speed; the count set below marks the
        // enemy as caught, and later passes, while it is above 0, give the speed towards the
        // tornado.
        if (enemy->m_SuctionCount <= 0) {
            move->m_Suction = true;
            move->SetSuction(0, 0);
        } else {
            move->SetSuction(dx / dist * SUCTION_SPEED, dz / dist * SUCTION_SPEED);
        }
    }
    // Renewed on each pass that gets this far, also nearer than MIN_RADIUS, where the earlier pull
    // is left as it is.
    enemy->m_SuctionCount = SUCTION_COUNT;
}

void cChaseOrbium0001010::PlantBomb(const Ref<cChaseEnemy>& enemy) {
    const Obj<GameObject> target = enemy->GetObject();
    const int32_t mine = m_Object != nullptr ? m_Object->GetInstanceID() : 0;
    // With a bomb remembered, the target's direct children are searched for this tornado's id, and
    // a match means it has its bomb already. A bomb on another target is only forgotten, not
    // destroyed, so several enemies can carry one at the same time.
    if (m_BombObj != nullptr) {
        const Obj<Transform> t = target->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            const Obj<mbChaseInstanceID> tag = t->GetChild(i)->gameObject()->GetComponent<mbChaseInstanceID>();
            if (tag != nullptr && tag->m_InstanceID == mine)
                return;
        }
        m_BombObj = nullptr;
    }
    const Obj<Transform> at = FirstOnLayer(target->transform(), cMakeMap::LAYER_HIT_ENEMY);
    const Obj<GameObject> org = m_BulletOrgs[BOMB];
    if (at == nullptr || org == nullptr)
        return;
    m_BombObj = TavroEngine::Object::Instantiate(org, at->position(), at->rotation());
    // Placed at the hit object but hung directly under the target, where the search above looks
    // for it.
    m_BombObj->transform()->set_parent(target->transform());
    m_BombObj->set_name(System::String::FromUTF8(ORBIUM_BOMB));
    if (m_OrbiumAction != nullptr)
        AddSkillAttackRecord(m_BombObj, m_OrbiumAction, true, true);
    m_BombObj->AddComponent<mbChaseInstanceID>()->m_InstanceID = mine;
}

// ---- the hit effect ----

cChaseOrbium0001012::cChaseOrbium0001012(const Obj<GameObject>& obj, float AttributeEffect)
    : cChaseEnemy(obj), m_AttributeEffect(AttributeEffect) {
    preload();
}
void cChaseOrbium0001012::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0001012::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0001012::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0001012::UpdateEnemy(float, float) {
    // Read before the step, which may move the state on; this way the sound is asked for on the
    // first update alone.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}
void cChaseOrbium0001012::PlayAttributeEffect() {
    if (m_Object == nullptr)
        return;
    if (const Obj<mbChaseLoadAudio> audio = m_Object->GetComponent<mbChaseLoadAudio>(); audio != nullptr)
        audio->PlayHit(m_AttributeEffect);
}

// ---- the spreading shock ----

cChaseOrbium0001013::cChaseOrbium0001013(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0001013::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0001013::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0001013::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    GetObjControl();
    // Null when the prefab has no collider; UpdateEnemy then only moves the shock and runs its
    // life.
    m_SpreadCollider = m_Object->GetComponentInChildren<TavroEngine::Collider>();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0001013::UpdateEnemy(float px, float pz) {
    if (m_State == eAIState::AI_STATE_ACCEL1) {
        m_X = px;
        m_Z = pz;
    }
    if (StepSkillLife(*this, LIFE_TIME) || m_State != eAIState::AI_STATE_ACCEL1 || m_SpreadCollider == nullptr)
        return;
    // The full size stays for one update before the collider goes off, so that last scale still
    // has a chance to touch something.
    if (m_ColliderEnd) {
        m_SpreadCollider->set_enabled(false);
        m_SpreadCollider = nullptr;
        return;
    }
    float t = (LIFE_TIME - m_WaitCount) - COLLIDER_START_TIME;
    if (t < 0)
        return;
    if (t >= COLLIDER_SCALE_TIME) {
        m_ColliderEnd = true;
        t = COLLIDER_SCALE_TIME;
    }
    // Grows evenly from 1, the + 1 keeping the collider at scale 1 when t = 0. The last scale is
    // COLLIDER_SCALE_TIME * COLLIDER_MAX_SCALE + 1, as t is capped above.
    const float s = t * COLLIDER_MAX_SCALE + 1.0f;
    m_SpreadCollider->transform()->set_localScale(Vector3(s, s, s));
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0001Beh::Start() {
    using namespace Tovrin1::Chase;
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0001Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0001Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    m_FireCount = 0;
    // The shock is entered once beside the single tornado, as this action leaves m_FireNum at 1.
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD) {
        const Ref<cChaseOrbium0001013> shock = MakeRef<cChaseOrbium0001013>(mm->gameObject());
        if (const Obj<GameObject> obj = shock->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ())) {
            AddSkillAttackRecord(obj, ma, true, true);
            mm->AddBullets(shock);
        }
    }
    StartCoroutine(FireAction());
}

IEnumerator cChaseOrbium0001Beh::FireAction() {
    using namespace Tovrin1::Chase;
    for (int32_t k = 0; k < m_FireNum; ++k) {
        // Cleared before the entry, or the end of the previous tornado would release the wait for
        // this one at once.
        m_Done = false;
        bool entered = false;
        if (mm != nullptr) {
            const Ref<cChaseOrbium0001010> tornado =
                MakeRef<cChaseOrbium0001010>(mm->gameObject(), m_ID, m_OrbiumAction, Obj<cChaseOrbium0001Beh>(this));
            if (tornado->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ()) != nullptr) {
                mm->AddBullets(tornado);
                entered = true;
            }
        }
        // The last tornado is not waited for: with three, the coroutine waits twice and then ends.
        if (k + 1 >= m_FireNum)
            break;
        // A tornado that was not entered never ends: the next one does not wait for it.
        while (entered && !m_Done)
            co_yield nullptr;
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0001Beh>(this));
}

// Made at run time by the tap; nothing of it is stored.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0001Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0001010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0001010::preload>().Method<&cChaseOrbium0001010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0001012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0001012::preload>().Method<&cChaseOrbium0001012::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0001013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0001013::preload>().Method<&cChaseOrbium0001013::unload>();
}
} // namespace Tovrin1::Chase
