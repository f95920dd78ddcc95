#pragma once

// Rare drops on the HUD. cRareDropPanel launches a drop effect where an enemy dropped a rare item (following the
// enemy's screen point, or at a layout point in the duel); after its pre-wait it opens, after its drop wait it
// asks the enemy to stream the item to its counter, and it removes itself when its animation ends.
// cRareDropTopPanel owns the two counters at the top left ("x" and two digits, flashing an effect for a second
// on an increase); the race view, the pause manager and the duel's lose view each make their own. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPausePanels.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class Animation;
class GameObject;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Common {
class cAnimMaterialColor;
class cCommonString;
} // namespace Tovrin1::Common

namespace Tovrin1::Chase {

class cChaseEnemy;
class cRareDropPanel;

class mbRareDropPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRareDropPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t SE_RARE_DROP = 14;
    Obj<TavroEngine::Animation> m_anim;
    float m_PreWaitCount = 0;
    float m_WaitCount = 0;
    Obj<TavroEngine::GameObject> m_ItemObj;
    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Common::cAnimMaterialColor> m_animMaterialColor;
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_ofs3d, m_ofs2d;
    Ref<cRareDropPanel> m_panel;
    bool m_Started = false;

    void set_target(const Obj<TavroEngine::Transform>& t) { m_target = t; }
    void set_ofs3d(const TavroEngine::Vector3& v) { m_ofs3d = v; }
    void set_ofs2d(const TavroEngine::Vector3& v) { m_ofs2d = v; }
    void set_panel(const Ref<cRareDropPanel>& p) { m_panel = p; }

    void Awake();
    void Start();
    void Start2();
    void Follow(); // placed once, at the start
    void Update();
    void LateUpdate();
    void OnDestroy();
};

class cRareDropPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cRareDropPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/RareDropPanel/RareDropPanel";
    // The prefab of a drop id: the path and the id in at least two digits.
    static std::string PrefabPath(int32_t id);

    cRareDropPanel();
    ~cRareDropPanel() override;
    void launchObj(int32_t id, const Obj<TavroEngine::Transform>& target, const TavroEngine::Vector3& ofs3d,
                   const TavroEngine::Vector3& ofs2d, const Ref<cChaseEnemy>& enemy, int32_t index, float wait);
    void launch2D(int32_t id, Sys::eLayout layout, const TavroEngine::Vector3& pos, int32_t index, float wait);
    void DropStream();

    Obj<TavroEngine::GameObject> m_Object;
    Ref<cChaseEnemy> m_Enemy;
    int32_t m_Index = 0;

private:
    Obj<mbRareDropPanel> Launch(int32_t id, float wait);
};

class mbRareDropTopPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRareDropTopPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t FORCE_UPDATE_COUNT = 8;
    // "x" and the value in at least two digits.
    static System::String Text(int32_t value) { return System::String::Format(u"x{0:00}", value); }

    Obj<TavroEngine::GameObject> m_num, m_item, m_Effect;
    Ref<Common::cCommonString> m_CommonString;
    int32_t m_LastValue = -1;
    int32_t m_Value = 0;
    int32_t m_ForceCount = 0;
    // How many flashes were started.
    int32_t flashes = 0;

    void Start();
    void Update();
    void SetValue(int32_t value, bool effect);
    IEnumerator EffectAction();
};

// The two rare-drop counters; the pause service holds them through iRareDropTopPanel, as the system layer cannot
// reach the chase HUD.
class cRareDropTopPanel : public iRareDropTopPanel {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/RareDropTopPanel/RareDropTopPanel0";
    static constexpr float PAUSE_W = 142, SPACE_W = 76, SPACE_H = 10, ICON_SCALE = 0.8f, ICON_W = 70.4f, ICON_H = 70.4f;

    cRareDropTopPanel(int32_t val1, int32_t val2);
    void SetValue(int32_t val1, int32_t val2) override;
    void setZ(float z) override;
    Obj<TavroEngine::GameObject> get_obj() override { return m_dummy; }
    const Obj<TavroEngine::GameObject>& get_obj1() const { return m_obj1; }
    const Obj<TavroEngine::GameObject>& get_obj2() const { return m_obj2; }
    void Destroy() override;

    Obj<TavroEngine::GameObject> m_dummy, m_obj1, m_obj2;
    // The values given last.
    int32_t value1 = 0, value2 = 0;
};

} // namespace Tovrin1::Chase
