#pragma once

// The heads-up display panels the race view creates and drives, in their least form: each makes its object on
// construction (an empty object named after the panel, hung under the GUI root by the race view), exposes it as
// `obj`, keeps the last values it was given where the race view and the tests read them, and removes its object in
// Destroy(). The display's own issue gives them their prefabs, look and motion in place; the operations stay.
// The player's HP band is in cPlayerHpPanel.h, the speed and progress panel in cSpeedProgressPanel.h, the boss
// gauge and the limit link in cBossGaugePanel.h, the banner and auto-play behaviours in mbMissionGoalView.h. Main
// thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/model/cBattleDamage.h"
#include "game/model/eMissionGoal.h"
#include "game/sys/cPausePanels.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace TavroEngine {
class AudioClip;
class GameObject;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::GM {
class cOrbiumAction;
}

namespace Tovrin1::Chase {

// The two item-box counters and the supporter's skill icon (the child "Support").
class cSupportTreasurePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cSupportTreasurePanel, System::Object)
public:
    cSupportTreasurePanel();
    // A counter's text: "*" and the count clamped to 0..99 in two digits.
    static System::String BoxText(int32_t num);
    Obj<TavroEngine::GameObject> obj;
    void setBoxNum1(int32_t num);
    void setBoxNum2(int32_t num);
    void Destroy();

    int32_t boxNum1 = 0, boxNum2 = 0;
    // How often each counter was set (the race view pushes them only on change).
    int32_t boxSets1 = 0, boxSets2 = 0;
};

} // namespace Tovrin1::Chase
