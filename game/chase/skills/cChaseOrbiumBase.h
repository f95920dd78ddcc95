#pragma once

// The generic skill objects: cChaseOrbiumBase shows a fired action that has no kind of its own (its prefab from
// the orbium prefab table, 8 s at the player, or ahead of it for a comet), and cChaseOrbiumHitEffect shows the hit
// effect of an action on a hit enemy (5 s). Both are chase objects in the stage manager's bullet list: entered with
// EntryDirect, stepped with UpdateEnemy (state 1 entered, 2 running, 0 done), placed by the stage at (m_X, m_Y,
// m_Z). Without a prefab (no table row) EntryDirect enters nothing and answers null, so the caller registers
// nothing. The prefab cache (s_Prefabs, by table row) lives as long as the process. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/model/cOrbiumPrefabPathDB.h"

#include <array>
#include <memory>

namespace Tovrin1::GM {
class cOrbiumAction;
}

namespace Tovrin1::Chase {

enum class eOrbiumStartPoint : int32_t {
    Player = 0,
    Fix = 1,
    NearestEnemyFromPlayer = 2,
    NearestEnemyFromPoint = 3,
    Comet = 4
};
enum class eOrbiumBehavior : int32_t { Single = 0, FollowPlayer = 1, AimTarget = 2 };

class cChaseOrbiumBase : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumBase, cChaseEnemy)

public:
    static constexpr float COMET_Z = 30.0f;
    static constexpr float COMET_MOVE_Z = 0.0f;
    static inline std::array<Obj<TavroEngine::GameObject>, GM::cOrbiumPrefabPathDB::Max> s_Prefabs{};

    cChaseOrbiumBase() = default;
    cChaseOrbiumBase(const Obj<TavroEngine::GameObject>& mm_obj, std::shared_ptr<GM::cOrbiumAction> ma);

    // The cached template of the action's prefab row (a Burst or All variation without a row of its own uses the
    // Normal row); null without a row. The table is read from its resource on first use.
    static Obj<TavroEngine::GameObject> loadPrefab(GM::eOrbiumAction action, GM::eOrbiumVariation variation);
    // Nothing to drop: the cache outlives the stage.
    static void unload() {}

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

    const std::shared_ptr<GM::cOrbiumAction>& get_OrbiumAction() const { return m_OrbiumAction; }
    TavroEngine::Vector3 get_StartPoint() const { return m_StartPoint; }
    void set_StartPoint(const TavroEngine::Vector3& v) { m_StartPoint = v; }

    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    TavroEngine::Vector3 m_StartPoint;
    Obj<TavroEngine::GameObject> m_MainPrefab;
    float m_EndTime = 8.0f;
    eOrbiumStartPoint m_StartType = eOrbiumStartPoint::Player;
    eOrbiumBehavior m_Behavior = eOrbiumBehavior::Single;
    TavroEngine::Vector3 m_Offset;
};

class cChaseOrbiumHitEffect : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumHitEffect, cChaseEnemy)

public:
    cChaseOrbiumHitEffect() = default;
    // `action` is an eOrbiumAction number (the enemy's hit routine makes it by name with that argument).
    cChaseOrbiumHitEffect(const Obj<TavroEngine::GameObject>& mm_obj, int32_t action);
    static void unload() {}

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

    GM::eOrbiumAction get_OrbiumAction() const { return m_OrbiumAction; }

    GM::eOrbiumAction m_OrbiumAction = GM::eOrbiumAction::NONE;
    TavroEngine::Vector3 m_StartPoint;
    Obj<TavroEngine::GameObject> m_MainPrefab;
    float m_EndTime = 5.0f;
};

// The life cycle every skill object shares: state 1 (entered) becomes 2 with `life` seconds on the first update;
// in state 2 the timer runs down and, once it is no longer positive, the object is destroyed and the state is 0.
// Answers true on the frame the object ended.
bool StepSkillLife(cChaseEnemy& self, float life);
// The end every skill object shares: its object destroyed, object and control node forgotten, state 0.
void EndSkillObject(cChaseEnemy& self);

// The template of a kind's object class: loaded once per stage from `path` (a path with nothing behind it is logged
// and leaves the template null, so the class's entries answer null and nothing is registered), and again when the
// template it holds was destroyed (its bundle released by a scene change).
void LoadSkillTemplate(Obj<TavroEngine::GameObject>& org, bool& loaded, const char* path);
// Two templates of one class, each loaded once under the class's one `loaded` flag (and again when destroyed).
void LoadSkillTemplates(Obj<TavroEngine::GameObject>& first, Obj<TavroEngine::GameObject>& second, bool& loaded,
                        const char* firstPath, const char* secondPath);
// Whether `org` held a template that has been destroyed since (as against one never found).
bool TemplateGone(const Obj<TavroEngine::GameObject>& org);
// A copy of `prefab` at the template's own place and rotation, under `parent`; null without a template.
Obj<TavroEngine::GameObject> InstantiateSkill(const Obj<TavroEngine::GameObject>& prefab,
                                              const Obj<TavroEngine::Transform>& parent);
// The standard attack record on `obj` (kind ORBIUM_ATTACK, the action and its spell, element, attack, hit on, not
// all-range), with the connected support orbium and the spell's id when asked for.
Obj<cChaseAttackInfo> AddSkillAttackRecord(const Obj<TavroEngine::GameObject>& obj,
                                           const std::shared_ptr<GM::cOrbiumAction>& ma, bool withAction2, bool withId);

// A copy of the first template (level below 2) or the second at the parent's place and rotation, entered at
// (x, y, z); null without that template. The kinds' level-chosen effects share it.
Obj<TavroEngine::GameObject> EnterLevelEffect(cChaseEnemy& self, const Obj<TavroEngine::GameObject>& org01,
                                              const Obj<TavroEngine::GameObject>& org02,
                                              const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                              int32_t level);
// Plays the magic hit sound of the attribute rate `rate` on `obj` (its mbChaseLoadAudio), if it has one.
void PlaySkillHit(const Obj<TavroEngine::GameObject>& obj, float rate);

// The branches of a kind's shot (which of its templates a shot takes): a plain orbium's, a burst orbium's and the
// ZODEROD spread's, for each of three tiers.
enum class eOrbiumBranch : int32_t {
    Base01 = 0,
    Burst01 = 1,
    All01 = 2,
    Base02 = 3,
    Burst02 = 4,
    All02 = 5,
    Base03 = 6,
    Burst03 = 7,
    All03 = 8,
    Max = 9
};

} // namespace Tovrin1::Chase
