/*
 * Runs quakes one after another and plants bombs on the enemies they reach. Start turns the orbium
 * id into a tier, and FireActionOne uses that tier's time for the camera, the quake's life and the
 * wait before the next quake. Each entered quake is handed to the stage; its UpdateEnemy counts
 * the time down and calls CheckQuake, which passes every candidate to CheckQuakeOne. The templates
 * are static and shared, with the five tiers first and the bomb last. Bombs are tied to their
 * quake by the instance id of the quake's object.
 */
#include "game/chase/skills/cChaseOrbium0010.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

// ---- the quake ----

cChaseOrbium0010010::cChaseOrbium0010010(const Obj<GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction)
    : cChaseEnemy(obj), m_ID(id), m_OrbiumAction(std::move(orbiumAction)) {
    // Id 108 gives tier 2. An id outside the table is clamped from -1 to 0 so the array index
    // stays valid; cChaseOrbium0010Beh::Start turns such ids away before a quake is made.
    m_PrefabIndex = std::max(cChaseOrbium0010Beh::TierOf(id), 0);
    preload();
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
}

void cChaseOrbium0010010::preload() {
    // The first tier stands for the set: once it is gone (its bundle released, or never found) all six load again.
    if (m_BulletOrgs[0] != nullptr)
        return;
    for (size_t i = 0; i < PATHS.size(); ++i) {
        // A throwaway flag: no load state is kept apart from the templates, so clearing them in
        // unload is enough to make the next preload run in full.
        bool each = false;
        LoadSkillTemplate(m_BulletOrgs[i], each, PATHS[i]);
    }
}

void cChaseOrbium0010010::unload() {
    // This also empties the bomb slot, so a quake still running plants nothing more until the
    // templates are loaded again.
    m_BulletOrgs.fill(nullptr);
}

Obj<GameObject> cChaseOrbium0010010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<GameObject> org = m_BulletOrgs[size_t(m_PrefabIndex)];
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0010010: no template for the quake; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    // The instance id of this object marks the quake's bombs, so quakes fired in a row each have a
    // mark of their own.
    m_Object = GameObject::Create("quake");
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    InstantiateSkill(org, m_Object->transform());
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbium0010010::UpdateEnemy(float, float) {
    // The first update only starts the clock; bombs are planted from the second on. LIFE_TIME is
    // copied here, so a change to it after this update has no effect.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    if (m_MakeMap != nullptr) {
        m_X = m_MakeMap->GetPlayerX();
        m_Z = m_MakeMap->GetPlayerZ();
    }
    if (m_WaitCount > 0) {
        // The check follows the countdown without testing it again. With 0.01 s left and a 0.03 s
        // frame the count drops to -0.02, this frame still plants bombs, and the next update ends
        // the quake.
        m_WaitCount -= TavroEngine::Time::deltaTime();
        CheckQuake();
        return;
    }
    EndSkillObject(*this);
}

void cChaseOrbium0010010::CheckQuake() {
    if (m_MakeMap == nullptr)
        return;
    if (cMakeMap::m_MissionGoal == GM::eMissionGoal::BOSS)
        for (const Ref<cChaseEnemy>& boss : m_MakeMap->get_ChaseBosses())
            CheckQuakeOne(boss, true);
    // A copy: planting a bomb does not change the list, but an enemy's end during the pass must not move the walk.
    const std::vector<Ref<cChaseEnemy>> enemies = m_MakeMap->get_ChaseEnemies();
    for (const Ref<cChaseEnemy>& e : enemies)
        CheckQuakeOne(e, false);
}

// Works in three stages: conditions that rule the enemy out, a search for a bomb this quake
// already put on it, then the planting at the enemy's hit node.
void cChaseOrbium0010010::CheckQuakeOne(const Ref<cChaseEnemy>& enemy, bool isBoss) {
    if (enemy == nullptr || enemy->get_QuakeCancel() || enemy->get_Move2D() == nullptr ||
        enemy->GetObject() == nullptr || m_Object == nullptr)
        return;
    // No 2D collision counts as being in the air, unless the enemy is flagged to ignore that test.
    if (!enemy->get_QuakeIgnoreCollision2D() && enemy->CountCollision2D0() == 0)
        return;
    if (!isBoss && (enemy->CurrentHP() == 0 || enemy->get_Disappear()))
        return;
    const Obj<GameObject> target = enemy->GetObject();
    const int32_t mine = m_Object->GetInstanceID();
    if (m_BombObj != nullptr) {
        const Obj<Transform> t = target->transform();
        // Only direct children are searched, which is enough because bombs are parented straight
        // to the target. A tag with another id belongs to another quake and does not stop this
        // one.
        for (int32_t i = 0; i < t->childCount(); ++i) {
            const Obj<mbChaseInstanceID> tag = t->GetChild(i)->gameObject()->GetComponent<mbChaseInstanceID>();
            if (tag != nullptr && tag->m_InstanceID == mine)
                return;
        }
        m_BombObj = nullptr;
    }
    Obj<Transform> anchor;
    // The first node found on the enemy hit layer supplies the bomb's position and rotation.
    const auto all = target->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length() && anchor == nullptr; ++i)
        if ((*all)[i]->gameObject()->layer() == cMakeMap::LAYER_HIT_ENEMY)
            anchor = (*all)[i];
    const Obj<GameObject> org = m_BulletOrgs[BOMB_ID];
    if (anchor == nullptr || org == nullptr)
        return;
    m_BombObj =
        TavroEngine::Object::Instantiate(org, cChaseEnemy::GetColliderCenter(anchor->gameObject()), anchor->rotation());
    // Parented to the target and not to the anchor, which may lie deeper, where the child search
    // above would not find the bomb.
    m_BombObj->transform()->set_parent(target->transform());
    m_BombObj->set_name(System::String::FromUTF8(ORBIUM_BOMB));
    // Without an action the bomb is still planted and tagged but carries no attack record.
    if (m_OrbiumAction != nullptr)
        AddSkillAttackRecord(m_BombObj, m_OrbiumAction, true, false)->m_ID = Model::eOrbium(m_ID);
    // This tag is what later passes compare with the quake's id; without it they could not
    // recognise the bomb.
    m_BombObj->AddComponent<mbChaseInstanceID>()->m_InstanceID = mine;
}

// ---- the hit effect ----

cChaseOrbium0010011::cChaseOrbium0010011(const Obj<GameObject>& obj, float AttributeEffect) : cChaseEnemy(obj) {
    preload();
    m_AttributeEffect = AttributeEffect;
}
void cChaseOrbium0010011::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0010011::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0010011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // A missing template returns null without a log line, so the caller has to expect null.
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    // The effect is instantiated straight under the parent with no holder object, so m_Object is
    // the prefab instance itself.
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0010011::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}
void cChaseOrbium0010011::UpdateEnemy(float, float) {
    // Taken before the life step, which can move the state on, so that the hit is played on the
    // entry frame.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0010Beh::Start() {
    mm = GetComponent<cMakeMap>();
    // TierOf reads m_ID, so the id must be set before Start, as must the action.
    m_PrefabIndex = TierOf(m_ID);
    // An id outside the quake table has no quake time: the firing does not start rather than read time -1.
    if (mm == nullptr || m_OrbiumAction == nullptr || m_PrefabIndex < 0) {
        Logger::warning("cChaseOrbium0010Beh: orbium " + std::to_string(m_ID) + " has no quake tier; not fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0010Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    // One quake unless the action is connected; then DOUBLE gives two and TRIPLE three.
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    m_FireCount = 0;
    StartCoroutine(FireActionOne());
}

IEnumerator cChaseOrbium0010Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    // The index is valid because Start begins this coroutine only with a tier of 0 to 4. Id 108
    // gives 4 s, so TRIPLE keeps the firing going for about 12 s.
    const float time = effTime[size_t(m_PrefabIndex)];
    for (int32_t shot = 0; shot < m_FireNum; ++shot) {
        if (mm != nullptr) {
            const Ref<cChaseOrbium0010010> quake = MakeRef<cChaseOrbium0010010>(mm->gameObject(), m_ID, m_OrbiumAction);
            // Called before the entry and whatever its result, so the camera effect does not
            // depend on the quake's template.
            mm->set_QuakeCamera(time);
            // Replaces the default of 7 s, and must come before the quake's first update, which
            // copies the value into its countdown.
            quake->LIFE_TIME = time;
            if (const Obj<GameObject> obj =
                    quake->EntryDirect(mm->transform(), mm->GetPlayerX(), 0.2f, mm->GetPlayerZ())) {
                AddSkillAttackRecord(obj, m_OrbiumAction, true, false)->m_ID = Tovrin1::Model::eOrbium(m_ID);
                mm->AddBullets(quake);
            }
        }
        // The same time as the quake's life, so the next one starts about when this one ends.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(time);
    }
    // One more step passes before the behaviour removes itself; only the component goes, and the
    // stage object it sits on stays.
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0010Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0010Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0010010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0010010::preload>().Method<&cChaseOrbium0010010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0010011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0010011::preload>().Method<&cChaseOrbium0010011::unload>();
}
} // namespace Tovrin1::Chase
