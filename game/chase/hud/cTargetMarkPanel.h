#pragma once

// Marks that follow a world object on the 2D layer. The target mark (one per locked-on enemy: an animated cursor,
// a small HP gauge unless asked without, and the damage numbers that pop from it), the goal mark over a goal enemy,
// and the rare-pop marker over an enemy carrying a rare item. Each controller serves every mark of its kind for a
// chase: the race view asks it for marks, routes damage through the target mark's, and raises their destroy flag
// when the chase ends, after which every mark removes itself on its next update. Enemies drive the marks by named
// messages ("LockOn", "SetGauge", "SetVisible", "Kill", the damage family). A mark whose point is behind the
// camera sits at z -10000, out of view. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/model/cBattleDamage.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class Animation;
class GameObject;
class Renderer;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Common {
class cAnimMaterialColor;
class cEnemyDamagePanel;
class cTargetMarkPanel;
} // namespace Tovrin1::Common
namespace Tovrin1::Chase {
class mbHpGaugeParts;
}

class mbTargetMarkPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTargetMarkPanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_gauge;
    Obj<TavroEngine::GameObject> m_cursor;
    Ref<Tovrin1::Common::cTargetMarkPanel> m_panel;
    std::vector<Obj<TavroEngine::Renderer>> m_renderers;
    bool m_renderersCached = false;
    Obj<TavroEngine::Animation> m_anim;
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_offset;
    Obj<Tovrin1::Chase::mbHpGaugeParts> m_HpGaugeParts;

    void set_target(const Obj<TavroEngine::Transform>& t) { m_target = t; }
    void set_panel(const Ref<Tovrin1::Common::cTargetMarkPanel>& p) { m_panel = p; }
    void set_offset(const TavroEngine::Vector3& o) { m_offset = o; }

    void Awake();
    void Update();
    void LateUpdate() { updatePosition(); }

    void LockOn(bool open);
    void SetGauge(float rate);
    void SetVisible(bool visible);
    void Kill();
    void SetDamage(int32_t damage) { Damage(damage, 0); }
    void SetDamageW1(int32_t damage) { Damage(damage, 1); }
    void SetDamageW2(int32_t damage) { Damage(damage, 2); }
    void SetDamageR1(int32_t damage) { Damage(damage, 3); }
    void SetDamageAB(int32_t damage) { Damage(damage, 4); }
    void SetDamageNE(int32_t damage) { Damage(damage, 5); }
    void SetDamageNE2(int32_t damage) { Damage(damage, 6); }
    void updatePosition();

private:
    void Damage(int32_t damage, int32_t kind);
};

// The cursor's animated colour, written into its materials after the animation has run.
class mbTargetMarkCursor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTargetMarkCursor, TavroEngine::ScriptBehaviour)
public:
    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 0);
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;

    void Awake();
    void Start();
    void LateUpdate();
    void OnDestroy();
};

namespace Tovrin1::Common {

class cTargetMarkPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cTargetMarkPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/TargetMarkPanel/TargetMarkPanel.prefab";

    cTargetMarkPanel();
    // A mark following `target` + `offset`; without its HP gauge when deleteGauge. Null without the prefab.
    Obj<TavroEngine::GameObject> generateObj(const Obj<TavroEngine::Transform>& target,
                                             const TavroEngine::Vector3& offset, bool deleteGauge);
    // A damage number at (pos.x, pos.y, -101), never in full-power style.
    void SetDamage(int32_t damage, const TavroEngine::Vector3& pos, bool isFullPow, GM::eEffectType damageType);
    bool get_isDestroy() const { return m_destroy; }
    void set_isDestroy(bool value) { m_destroy = value; }

    Obj<TavroEngine::GameObject> m_prefab;
    Ref<cEnemyDamagePanel> m_enemyDamagePanel;
    bool m_destroy = false;
};

} // namespace Tovrin1::Common

namespace Tovrin1::Chase {

class cGoalMarkPanel;
class cRarePopPanel;

// A mark over a goal enemy.
class mbGoalMarkPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGoalMarkPanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_offset;
    Ref<cGoalMarkPanel> m_panel;
    std::vector<Obj<TavroEngine::Renderer>> m_renderer;

    void set_target(const Obj<TavroEngine::Transform>& t) { m_target = t; }
    void set_offset(const TavroEngine::Vector3& o) { m_offset = o; }
    void set_panel(const Ref<cGoalMarkPanel>& p) { m_panel = p; }
    void Awake();
    void Update();
    void SetVisible(bool f);
    void Kill();
};

class cGoalMarkPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cGoalMarkPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/GoalMarkPanel/GoalMarkPanel.prefab";
    cGoalMarkPanel();
    Obj<TavroEngine::GameObject> generateObj(const Obj<TavroEngine::Transform>& target,
                                             const TavroEngine::Vector3& offset);
    bool get_isDestroy() const { return m_destroy; }
    void set_isDestroy(bool value) { m_destroy = value; }

    Obj<TavroEngine::GameObject> m_prefab;
    bool m_destroy = false;
};

// A marker over an enemy carrying a rare item; it goes when its enemy's object does.
class mbRarePopPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRarePopPanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_offset;
    Ref<cRarePopPanel> m_panel;
    Obj<TavroEngine::GameObject> m_targetObj;
    std::vector<Obj<TavroEngine::Renderer>> m_renderer;

    void set_target(const Obj<TavroEngine::Transform>& t);
    void set_offset(const TavroEngine::Vector3& o) { m_offset = o; }
    void set_panel(const Ref<cRarePopPanel>& p) { m_panel = p; }
    void Awake();
    void Update();
    void updatePosition();
    void SetVisible(bool f);
    void Kill();
};

class cRarePopPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cRarePopPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/RarePopPanel/RarePopPanel01.prefab";
    cRarePopPanel();
    Obj<TavroEngine::GameObject> generateObj(const Obj<TavroEngine::Transform>& target,
                                             const TavroEngine::Vector3& offset);
    bool get_isDestroy() const { return m_destroy; }
    void set_isDestroy(bool value) { m_destroy = value; }

    Obj<TavroEngine::GameObject> m_prefab;
    bool m_destroy = false;
};

} // namespace Tovrin1::Chase
