#pragma once

// The small panel at the top left under the pause button: the icons of the supporter's skills active in the mission
// (or, without any, the weapon's and the bike's special anti-enemy icons in their place) and the two item-box
// counters (normal and rare boxes collected). The view only names the prefab's placeholders; the controller puts a
// generated icon in each placeholder's place (its parent and local position, scale 0.64) and writes the counters
// ("*" and two digits). The race view makes it at the start of the chase and passes the box counts when they change.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cHudPanel.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Common {
class cCommonString;
}

namespace Tovrin1::Chase {

class mbSupportTreasurePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSupportTreasurePanel, TavroEngine::ScriptBehaviour)
public:
    using Objects = Ref<System::Array<Obj<TavroEngine::GameObject>>>;
    Obj<TavroEngine::GameObject> m_boxNum1, m_boxNum2;
    // One placeholder per supporter-skill slot (sharing a group), and the special group's two.
    Objects m_SupportIcons, m_SpecialIcons;
};

class cSupportTreasurePanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cSupportTreasurePanel, cHudPanel)
public:
    static constexpr const char* PREFAB_PATH =
        "Assets/ABResources/ChaseUI4c/SupportTreasurePanel/SupportTreasurePanel.prefab";
    static constexpr float WIDTH = 128, HEIGHT = 120, SUPPORT_WID = 128, SUPPORT_HEI = 90, SUPPORT_TEXT_HEI = 20,
                           SUPPORT_ICON_WID = 60, SUPPORT_ICON_HEI = 60, TREASURE_WID = 136, TREASURE_HEI = 30,
                           BOX_WID = 38, BOX_HEI = 30;
    static constexpr float ICON_SCALE = 0.64f;
    // The special icons' support-skill ids.
    static constexpr int32_t BIKE_SPECIAL_ID = 3, WEAPON_SPECIAL_ID = 2;

    cSupportTreasurePanel();
    // A counter's text: "*" and the count clamped to 0..99 in two digits.
    static System::String BoxText(int32_t num);
    // newObj takes baseObj's place (parent, local position, scale 0.64) and baseObj is destroyed.
    static void setIconParams(const Obj<TavroEngine::GameObject>& baseObj, const Obj<TavroEngine::GameObject>& newObj);

    const Obj<TavroEngine::GameObject>& get_obj() const { return m_obj; }
    void setBoxNum1(int32_t num);
    void setBoxNum2(int32_t num);
    void setBoxNum(Obj<TavroEngine::GameObject>& obj, int32_t num);
    void Destroy() override;

    Obj<mbSupportTreasurePanel> m_script;
    Ref<Common::cCommonString> m_genBoxNum;
    // The last counts given and how often each counter was set (the race view pushes them only on change).
    int32_t boxNum1 = 0, boxNum2 = 0;
    int32_t boxSets1 = 0, boxSets2 = 0;

private:
    void PlaceSpecials(bool hasSupport);
};

} // namespace Tovrin1::Chase
