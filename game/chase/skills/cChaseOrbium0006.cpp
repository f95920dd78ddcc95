/*
 * Casts rings of crystals that stay with the player, one after another, and for a connected
 * ZODEROD also a blast with a widening collider. Start enters the blast if it is due and starts
 * FireAction, which makes each ring and hands it to the stage. Ring and coroutine are tied
 * together by m_Done: FireAction clears it, and the ring sets it through m_Beh when its life ends,
 * which lets the next ring begin. Templates are static, and constructors load them before
 * EntryDirect needs them.
 */
#include "game/chase/skills/cChaseOrbium0006.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

// ---- the ring ----

cChaseOrbium0006010::Ring cChaseOrbium0006010::RingOf(int32_t id) {
    // Blizzard01..03 are 4..6; their upgrades 40..43, 44..47 and 48..51, tiers 1..4 each.
    if (id >= 4 && id <= 6)
        return {0, id - 3, 3.0f};
    // Each run of four ids shares a type and climbs through the tiers. Id 46 is 6 past the start:
    // tier 6 % 4 + 1 = 3, type 6 / 4 + 1 = 2, life 3 + 1.5 = 4.5 s.
    if (id >= 40 && id <= 51) {
        const int32_t tier = (id - 40) % 4 + 1;
        return {tier, (id - 40) / 4 + 1, 3.0f + 0.5f * float(tier)};
    }
    // The negative index is the mark for an id without a ring; the constructor then loads nothing
    // and the life given here is not used.
    return {-1, 0, 7.0f};
}

cChaseOrbium0006010::cChaseOrbium0006010(const Obj<GameObject>& obj, int32_t id, const Obj<cChaseOrbium0006Beh>& beh)
    : cChaseEnemy(obj), m_Beh(beh), m_ID(id) {
    const Ring r = RingOf(id);
    if (r.index < 0)
        return;
    m_PrefabIndex = r.index;
    m_Type = r.type;
    m_LifeTime = r.life;
    preload(m_PrefabIndex);
}

// The path list is built once, on the first call, and then reused; only the template at the given
// index is asked for.
void cChaseOrbium0006010::preload(int32_t index) {
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(PATHS.size()));
        for (size_t i = 0; i < PATHS.size(); ++i)
            (*a)[int32_t(i)] = System::String::FromUTF8(PATHS[i]);
        return a;
    }();
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, paths, index);
}

void cChaseOrbium0006010::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

Obj<GameObject> cChaseOrbium0006010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // An id outside the ring table has no template index: no ring rather than a template picked by -1.
    if (m_PrefabIndex < 0) {
        Logger::warning("cChaseOrbium0006010: orbium " + std::to_string(m_ID) + " has no ring; not fired");
        return nullptr;
    }
    // Only the lower bound needs a test, as RingOf gives no index above 4; the path list must
    // therefore hold at least five entries.
    const Obj<GameObject> org = s_BulletOrgs != nullptr ? (*s_BulletOrgs)[m_PrefabIndex] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0006010: no template for the ring; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    // An empty object carries the crystals, so one position, one life and one attack record serve
    // the whole ring.
    m_Object = GameObject::Create("blizzard");
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    // Types 1 to 3 give 2 to 4 crystals, spread evenly around the vertical axis: type 2 places
    // three at 0, 120 and 240 degrees.
    const int32_t n = m_Type + 1;
    for (int32_t i = 0; i < n; ++i) {
        const Obj<GameObject> crystal = InstantiateSkill(org, m_Object->transform());
        crystal->transform()->set_localEulerAngles(Vector3(0, float(i) * 360.0f / float(n), 0));
    }
    SetCollisionSingleHit(false);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

// The ring follows the player only once its life is running; before that it stays where it
// entered. The position is set ahead of the life step, so that step already works with the new
// place.
void cChaseOrbium0006010::UpdateEnemy(float px, float) {
    if (m_State == eAIState::AI_STATE_ACCEL1) {
        m_X = px;
        if (m_MakeMap != nullptr)
            m_Z = m_MakeMap->GetPlayerZ();
    }
    // Tells FireAction that the next ring may start. The last ring is not waited for and can
    // outlive the component, hence the test of m_Beh.
    if (StepSkillLife(*this, m_LifeTime) && m_Beh != nullptr)
        m_Beh->m_Done = true;
}

// ---- the hit effect ----

cChaseOrbium0006011::cChaseOrbium0006011(const Obj<GameObject>& obj, float AttributeEffect)
    : cChaseEnemy(obj), m_AttributeEffect(AttributeEffect) {
    preload();
}
void cChaseOrbium0006011::preload() {
    if (m_Loaded)
        return;
    // The second template gets a flag of its own, because m_Loaded may already be set by the first
    // load and the second could then be taken for done. The shared flag is tested once, above, for
    // both.
    bool each = false;
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH01);
    LoadSkillTemplate(m_Bullet02Org, each, PATH02);
}
void cChaseOrbium0006011::unload() {
    m_Bullet01Org = m_Bullet02Org = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0006011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t level) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet02Org, parent, x, y, z, level);
}
void cChaseOrbium0006011::UpdateEnemy(float, float) {
    // Remembered before the step, which can change the state, so that the hit sound goes with the
    // start of the effect.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}
void cChaseOrbium0006011::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}

// ---- the blast ----

cChaseOrbium0006100::cChaseOrbium0006100(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0006100::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0006100::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0006100::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Leaves before the position or state is touched, so Start can simply drop a blast that gives
    // no object.
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    SetCollisionSingleHit(false);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    // Kept so that UpdateEnemy can scale it without searching each time. If the prefab has no
    // collider this stays null and the blast only follows the player and ages.
    m_SpreadCollider = m_Object->GetComponentInChildren<TavroEngine::Collider>();
    return m_Object;
}
void cChaseOrbium0006100::UpdateEnemy(float px, float) {
    // The first call only begins the life. The widening has to wait, because it works out the
    // elapsed time from m_WaitCount.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        StepSkillLife(*this, LIFE_TIME);
        return;
    }
    if (m_State == eAIState::AI_STATE_ACCEL1) {
        m_X = px;
        if (m_MakeMap != nullptr)
            m_Z = m_MakeMap->GetPlayerZ();
        if (StepSkillLife(*this, LIFE_TIME))
            m_SpreadCollider = nullptr; // it went with the object
    }
    if (m_SpreadCollider == nullptr)
        return;
    // The end flag was set by an earlier call, so the collider keeps its full size until this one
    // before it is switched off. Clearing the pointer makes later calls stop at the test above.
    if (m_ColliderEnd) {
        m_SpreadCollider->set_enabled(false);
        m_SpreadCollider = nullptr;
        return;
    }
    const float elapsed = LIFE_TIME - m_WaitCount;
    if (elapsed < COLLIDER_START_TIME)
        return;
    // Runs from 0 at the start time to 1 after COLLIDER_SCALE_TIME. It is held at 1, so a long
    // frame cannot make the collider larger than intended.
    float k = (elapsed - COLLIDER_START_TIME) / COLLIDER_SCALE_TIME;
    if (k >= 1) {
        k = 1;
        m_ColliderEnd = true;
    }
    // The scale starts at 1 and ends at COLLIDER_MAX_SCALE + 1, not at the constant itself;
    // halfway through it is half the constant plus 1.
    const float s = k * COLLIDER_MAX_SCALE + 1.0f;
    m_SpreadCollider->transform()->set_localScale(Vector3(s, s, s));
}

} // namespace Tovrin1::Chase

// ---- the casting ----

void cChaseOrbium0006Beh::Start() {
    using namespace Tovrin1::Chase;
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0006Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0006Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    // The second action counts here whether or not it is connected.
    m_FireNum = ma->get_action2() == eOrbiumAction::TRIPLE ? 3 : ma->get_action2() == eOrbiumAction::DOUBLE ? 2 : 1;
    m_FireCount = 0;
    // The blast comes on top of the ring and does not replace it: ZODEROD leaves m_FireNum at 1,
    // so one blast and one ring are cast. A blast that fails to enter does not hold the ring back.
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD) {
        const Ref<cChaseOrbium0006100> blast = MakeRef<cChaseOrbium0006100>(mm->gameObject());
        if (const Obj<GameObject> obj = blast->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ())) {
            AddSkillAttackRecord(obj, ma, true, false)->m_ID = Tovrin1::Model::eOrbium(m_ID);
            mm->AddBullets(blast);
        }
    }
    StartCoroutine(FireAction());
}

IEnumerator cChaseOrbium0006Beh::FireAction() {
    using namespace Tovrin1::Chase;
    for (int32_t i = 0; i < m_FireNum; ++i) {
        m_FireCount = i + 1;
        // Cleared before the ring is made; otherwise the end of the previous ring would still
        // count and the wait below would be skipped.
        m_Done = false;
        bool entered = false;
        if (mm != nullptr) {
            const Ref<cChaseOrbium0006010> ring =
                MakeRef<cChaseOrbium0006010>(mm->gameObject(), m_ID, Obj<cChaseOrbium0006Beh>(this));
            // The player's place is read for each ring, so a later one enters where the player is
            // by then.
            if (const Obj<GameObject> obj = ring->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ())) {
                AddSkillAttackRecord(obj, m_OrbiumAction, true, false)->m_ID = Tovrin1::Model::eOrbium(m_ID);
                mm->AddBullets(ring);
                entered = true;
            }
        }
        // A ring that was not entered never ends: the next one does not wait for it.
        if (i + 1 < m_FireNum)
            while (entered && !m_Done)
                co_yield nullptr;
    }
    // Reached without waiting for the last ring, which the stage goes on holding after this
    // component is destroyed.
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0006Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0006Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0006010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0006010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0006011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0006011::preload>().Method<&cChaseOrbium0006011::unload>();
    klass.Method<&cChaseOrbium0006011::EntryDirect>();
}
// The blast registers no EntryDirect, unlike the hit effect above.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0006100, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0006100::preload>().Method<&cChaseOrbium0006100::unload>();
}
} // namespace Tovrin1::Chase
