/*
 * Provides the life cycle, template loading and attack record that skill objects share, and the
 * two generic objects built on them. A generic object picks its prefab in its constructor through
 * loadPrefab, so EntryDirect only has to place and instantiate it. Entry leaves the state at
 * AI_STATE_APPEAR; StepSkillLife moves it to AI_STATE_ACCEL1 on the first update and hands it to
 * EndSkillObject when the time is up.
 */
#include "game/chase/skills/cChaseOrbiumBase.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using GM::eOrbiumAction;
using GM::eOrbiumVariation;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

// The prefab table's rows, read from their resource once.
void LoadPrefabTable() {
    // loadPrefab calls this on every request, so a loaded table has to return at once.
    if (GM::cOrbiumPrefabPathDB::IsLoaded())
        return;
    const Obj<TavroEngine::TextAsset> asset =
        Sys::cResources::Load(GM::cOrbiumPrefabPathDB::RESOURCE).As<TavroEngine::TextAsset>();
    if (asset == nullptr) {
        Logger::warning("cChaseOrbiumBase: no orbium prefab table (GameMaster/OrbiumPrefabPath)");
        GM::cOrbiumPrefabPathDB::Load({});
        return;
    }
    GM::cOrbiumPrefabPathDB::Load(asset->text().ToUTF8());
}

// A copy of `prefab` at the template's own place, under `parent`.
Obj<GameObject> InstantiateUnder(const Obj<GameObject>& prefab, const Obj<Transform>& parent) {
    const Obj<GameObject> obj =
        TavroEngine::Object::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation());
    if (obj != nullptr && parent != nullptr)
        obj->transform()->set_parent(parent);
    return obj;
}

} // namespace

bool StepSkillLife(cChaseEnemy& self, float life) {
    using State = cChaseEnemy::eAIState;
    // The first update only starts the timer and deducts nothing, so `life` counts from here and
    // not from the entry.
    if (self.m_State == State::AI_STATE_APPEAR) {
        self.m_State = State::AI_STATE_ACCEL1;
        self.m_WaitCount = life;
        return false;
    }
    if (self.m_State != State::AI_STATE_ACCEL1)
        return false;
    if (self.m_WaitCount > 0)
        self.m_WaitCount -= TavroEngine::Time::deltaTime();
    // Tested again after the deduction, so the object ends in the frame its time runs out: 0.01 s
    // left and a frame of 0.02 s end it now. The state is then AI_STATE_NONE, so true is answered
    // just once per entry.
    if (self.m_WaitCount > 0)
        return false;
    EndSkillObject(self);
    return true;
}

void EndSkillObject(cChaseEnemy& self) {
    self.m_WaitCount = 0;
    // The object is destroyed before its handle is dropped, since the handle is what Destroy
    // needs.
    if (self.m_Object != nullptr)
        TavroEngine::Object::Destroy(self.m_Object);
    self.m_Object = nullptr;
    self.m_ObjControl = nullptr;
    // This state makes StepSkillLife return early, so an ended object that is still being updated
    // does nothing.
    self.m_State = cChaseEnemy::eAIState::AI_STATE_NONE;
}

bool TemplateGone(const Obj<GameObject>& org) {
    // A destroyed object compares equal to null but its handle keeps a non-zero instance ID; a
    // handle that never held one has ID 0. Comparing with null alone could not tell the two apart.
    return org.GetInstanceID() != 0 && org == nullptr;
}

void LoadSkillTemplate(Obj<GameObject>& org, bool& loaded, const char* path) {
    // The stage's templates outlive a duel between two of its turns, their bundle does not: one destroyed with it
    // is loaded again from the bundle the stage has loaded since.
    if (loaded && !TemplateGone(org))
        return;
    org = Sys::cResources::Load(path).As<GameObject>();
    // Set even when the load found nothing, so a missing prefab is looked up and logged once and
    // not at every preload, until the class clears its flag.
    loaded = true;
    if (org == nullptr)
        Logger::warning(std::string("skill: no prefab ") + path + "; its objects are not entered");
}

void LoadSkillTemplates(Obj<GameObject>& first, Obj<GameObject>& second, bool& loaded, const char* firstPath,
                        const char* secondPath) {
    // The second template needs its own copy of the flag, taken before the first load. That load
    // sets `loaded` to true, and with the shared flag a second template never loaded before would
    // then be skipped.
    bool secondLoaded = loaded && !TemplateGone(second);
    LoadSkillTemplate(first, loaded, firstPath);
    LoadSkillTemplate(second, secondLoaded, secondPath);
}

Obj<GameObject> InstantiateSkill(const Obj<GameObject>& prefab, const Obj<Transform>& parent) {
    return prefab != nullptr ? InstantiateUnder(prefab, parent) : nullptr;
}

Obj<cChaseAttackInfo> AddSkillAttackRecord(const Obj<GameObject>& obj, const std::shared_ptr<GM::cOrbiumAction>& ma,
                                           bool withAction2, bool withId) {
    // Both are required, since every value below is read from the action; callers have to expect
    // null.
    if (obj == nullptr || ma == nullptr)
        return nullptr;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ORBIUM_ATTACK;
    cai->set_orbiumAct(ma);
    cai->m_OrbiumAction = ma->get_action1();
    if (withAction2)
        cai->m_OrbiumAction2 = ma->get_action2();
    cai->m_Element = GameEnum::Element(ma->get_element());
    cai->m_Attack = ma->get_attack();
    cai->m_NoHit = false;
    cai->m_Zoderod = false;
    if (withId)
        cai->m_ID = Model::eOrbium(ma->get_action1ID());
    return cai;
}

Obj<GameObject> EnterLevelEffect(cChaseEnemy& self, const Obj<GameObject>& org01, const Obj<GameObject>& org02,
                                 const Obj<Transform>& parent, float x, float y, float z, int32_t level) {
    // Levels 0 and 1 take the first template, 2 and above the second. There is no fallback from
    // one to the other.
    const Obj<GameObject> org = level < 2 ? org01 : org02;
    if (org == nullptr)
        return nullptr;
    self.m_X = x;
    self.m_Y = y;
    self.m_Z = z;
    self.m_Object = parent != nullptr ? TavroEngine::Object::Instantiate(org, parent->position(), parent->rotation())
                                      : InstantiateSkill(org, nullptr);
    if (parent != nullptr)
        self.m_Object->transform()->set_parent(parent);
    self.GetObjControl();
    self.m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return self.m_Object;
}

void PlaySkillHit(const Obj<GameObject>& obj, float rate) {
    if (obj == nullptr)
        return;
    if (const Obj<mbChaseLoadAudio> audio = obj->GetComponent<mbChaseLoadAudio>(); audio != nullptr)
        audio->PlayHit(rate);
}

// ---- cChaseOrbiumBase ----

cChaseOrbiumBase::cChaseOrbiumBase(const Obj<GameObject>& mm_obj, std::shared_ptr<GM::cOrbiumAction> ma)
    : cChaseEnemy(mm_obj), m_OrbiumAction(std::move(ma)) {
    // Without an action m_MainPrefab stays null, and EntryDirect then logs a warning and enters
    // nothing.
    if (m_OrbiumAction == nullptr)
        return;
    // ZODEROD is tested first, so a burst action connected with it takes the All variation and not
    // Burst.
    const eOrbiumVariation v = m_OrbiumAction->get_action2() == eOrbiumAction::ZODEROD ? eOrbiumVariation::All
                               : m_OrbiumAction->isBurst()                             ? eOrbiumVariation::Burst
                                                                                       : eOrbiumVariation::Normal;
    m_MainPrefab = loadPrefab(m_OrbiumAction->get_action1(), v);
    m_Behavior = eOrbiumBehavior::Single;
    if (m_OrbiumAction->get_action1() == eOrbiumAction::COMET) {
        m_StartType = eOrbiumStartPoint::Comet;
        // A comet starts COMET_Z ahead of the z it is entered with; EntryDirect adds this offset.
        m_Offset = Vector3(0, 0, COMET_Z);
    } else {
        m_StartType = eOrbiumStartPoint::Player;
    }
}

// Finds the table row for the action and variation, then answers the template cached under that
// row, loading it if the slot is empty.
Obj<GameObject> cChaseOrbiumBase::loadPrefab(eOrbiumAction action, eOrbiumVariation variation) {
    LoadPrefabTable();
    int32_t row = GM::cOrbiumPrefabPathDB::getPrefabIndex(action, variation);
    // A row of Max or above means the table has none. Any variation but Normal then falls back to
    // the Normal row, HitEffect included; Normal itself has nothing further to try.
    if (row >= GM::cOrbiumPrefabPathDB::Max) {
        if (variation == eOrbiumVariation::Normal)
            return nullptr;
        row = GM::cOrbiumPrefabPathDB::getPrefabIndex(action, eOrbiumVariation::Normal);
        if (row >= GM::cOrbiumPrefabPathDB::Max)
            return nullptr;
    }
    // A reference, so the load below fills the slot itself. A slot whose prefab was destroyed or
    // not found compares equal to null and is loaded again at the next request.
    Obj<GameObject>& cached = s_Prefabs[size_t(row)];
    if (cached == nullptr)
        cached = Sys::cResources::Load(GM::cOrbiumPrefabPathDB::getPath(row)).As<GameObject>();
    return cached;
}

Obj<GameObject> cChaseOrbiumBase::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_MainPrefab == nullptr) {
        Logger::warning("cChaseOrbiumBase: the action has no prefab; nothing entered");
        return nullptr;
    }
    m_X = x + m_Offset.x;
    m_Y = y + m_Offset.y;
    m_Z = z + m_Offset.z;
    switch (m_StartType) {
    case eOrbiumStartPoint::Player:
        // The player's z replaces the one passed in. A comet goes to the default branch and keeps
        // the sum from above: entered at z 12, it stands at 42.
        if (m_MakeMap != nullptr)
            m_Z = m_MakeMap->GetPlayerZ() + m_Offset.z;
        break;
    case eOrbiumStartPoint::Fix:
        m_X = m_Offset.x;
        m_Y = m_Offset.y;
        m_Z = m_Offset.z;
        break;
    default:
        break;
    }
    // m_Object is an empty holder and the prefab copy is its child, so placing the holder leaves
    // the copy's own transform alone.
    m_Object = GameObject::Create("orbium_base");
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    if (const Obj<GameObject> shown = InstantiateUnder(m_MainPrefab, m_Object->transform()); shown != nullptr)
        shown->transform()->set_localEulerAngles(Vector3());
    SetCollisionSingleHit(false);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumBase::UpdateEnemy(float px, float) {
    // Skipped on the first update, when the state is still AI_STATE_APPEAR and m_WaitCount has not
    // been set.
    if (m_State == eAIState::AI_STATE_ACCEL1) {
        if (m_Behavior == eOrbiumBehavior::FollowPlayer && m_MakeMap != nullptr) {
            m_X = px;
            m_Z = m_MakeMap->GetPlayerZ();
        }
        if (m_StartType == eOrbiumStartPoint::Comet) {
            // The difference is the time since the timer started: of 8 s, a wait of 7 means 1 s
            // has passed, which is still within the first 1.5 s.
            if (m_EndTime - m_WaitCount < 1.5f)
                m_Z -= COMET_MOVE_Z * TavroEngine::Time::deltaTime() / 1.5f;
            else
                m_Z = COMET_Z;
        }
    }
    // Stepped last, so the movement above uses the wait as it stood before this frame's deduction.
    StepSkillLife(*this, m_EndTime);
}

// ---- cChaseOrbiumHitEffect ----

cChaseOrbiumHitEffect::cChaseOrbiumHitEffect(const Obj<GameObject>& mm_obj, int32_t action)
    : cChaseEnemy(mm_obj), m_OrbiumAction(eOrbiumAction(action)) {
    // An action without a hit-effect row shows its Normal prefab, by loadPrefab's fallback.
    m_MainPrefab = cChaseOrbiumBase::loadPrefab(m_OrbiumAction, eOrbiumVariation::HitEffect);
}

Obj<GameObject> cChaseOrbiumHitEffect::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_MainPrefab == nullptr) {
        Logger::warning("cChaseOrbiumHitEffect: the action has no hit-effect prefab; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    // Unlike cChaseOrbiumBase, the prefab copy itself is m_Object, with no holder around it, and
    // it keeps the template's rotation.
    m_Object = InstantiateUnder(m_MainPrefab, parent);
    if (m_Object == nullptr)
        return nullptr;
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumHitEffect::UpdateEnemy(float, float) {
    // Only the time is stepped: the effect keeps the position it was entered at and ends after
    // m_EndTime.
    StepSkillLife(*this, m_EndTime);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumBase, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbiumBase::unload>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumHitEffect, "Tovrin1.Chase", "Tovrin1.dll") {
    // The parameter types must stay in step with the C++ constructor, because the enemy's hit
    // routine creates this class by name with an action number.
    klass.Constructor<Obj<GameObject>, int32_t>();
    klass.Method<&cChaseOrbiumHitEffect::unload>();
}

} // namespace Tovrin1::Chase
