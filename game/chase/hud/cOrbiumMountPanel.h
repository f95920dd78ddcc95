#pragma once

// The orbium mounted in the current weapon's slots as four round buttons, two at the bottom left and two at the
// bottom right. Each slot shows its orbium's icon and name under a dark overlay that uncovers clockwise from the top
// as the action recharges; a fully charged slot can be tapped (further taps wait in a queue until the race view
// has read the pending one). The panel charges the actions while the chase runs, can be disabled for a while (all
// slots then recover together under pulsing marks, and the recharge sound plays when they are back), and shows the
// joints of connected pairs. Created, updated and read by the race view. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::GM {
class cOrbium;
class cOrbiumAction;
} // namespace Tovrin1::GM
namespace Tovrin1::Sys {
class cAtlasMeshSpec;
class cButtonInfo;
} // namespace Tovrin1::Sys

namespace Tovrin1::Chase {

enum class eOrbiumConnect : int32_t { None = 0, OnePairA = 1, OnePairB = 2, TwoPairs = 3 };

// One half of the panel (two slots).
class mbOrbiumMountPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbOrbiumMountPanel, TavroEngine::ScriptBehaviour)
public:
    using Objects = Ref<System::Array<Obj<TavroEngine::GameObject>>>;
    Objects m_item;
    Obj<TavroEngine::GameObject> m_joint;
    Objects m_hole, m_charge;
    Obj<TavroEngine::GameObject> m_mask;
    Objects m_backEff, m_pushEff;
    Obj<TavroEngine::AudioClip> m_seRecharge;
    Objects m_disableMark;

    void Awake();
};

class cOrbiumMountPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cOrbiumMountPanel, System::Object)
public:
    static constexpr const char* PREFAB_DIR = "Assets/ABResources/ChaseUI4c/OrbiumMountPanel";
    static constexpr const char* L_PREFAB_PATH =
        "Assets/ABResources/ChaseUI4c/OrbiumMountPanel/OrbiumMountPanelL.prefab";
    static constexpr const char* R_PREFAB_PATH =
        "Assets/ABResources/ChaseUI4c/OrbiumMountPanel/OrbiumMountPanelR.prefab";
    static constexpr float DISABLE_MARK_BLINK_SCALE = 10, WIDTH = 330, HEIGHT = 130;
    static constexpr int32_t SLOT_SIZE = 4;
    static constexpr float SLOT_WID = 130, SLOT_HEI = 130, ICON_WID = 82, ICON_HEI = 82, ICON_SCALE = 1.3902439f,
                           CHARGE_WID = 130, CHARGE_HEI = 130, CHARGE_FROM = 1.5707964f, CHARGE_STEP = 0.39269909f;

    // 1 for the passive kinds 2001..2005, -1 for none, 0 otherwise.
    static int32_t GetOrbiumType(int32_t act);
    // Whether joint 0 / joint 1 shows for a connection on a weapon with `pits` slots.
    static bool JointShown(eOrbiumConnect mc, int32_t pits, int32_t joint);

    cOrbiumMountPanel();
    ~cOrbiumMountPanel() override;

    bool isAvail(int32_t index) const;
    bool onButton(Sys::cButtonInfo& info);
    bool get_isTap() const { return m_isTap; }
    void set_isTap(bool value);
    bool get_isTouch() const { return m_isTouch; }
    void set_isTouch(bool) { m_isTouch = false; }
    std::shared_ptr<GM::cOrbiumAction> getTapAction() const { return m_tapAction; }
    void update();
    void updateDelta(float deltaTime);
    void fullCharge();
    float get_OrbiumDisableCount() const { return m_OrbiumDisableCount; }
    void set_OrbiumDisableCount(float value);
    // The world x of a slot's button; 0 outside the actions.
    float getSlotX(int32_t index) const;
    void startTapEff(int32_t idx);
    const std::array<Obj<TavroEngine::GameObject>, 2>& get_obj() const { return m_obj; }
    void Destroy();

    std::array<Obj<TavroEngine::GameObject>, 2> m_obj;
    std::array<Obj<TavroEngine::GameObject>, SLOT_SIZE> m_item, m_hole, m_charge, m_pushEff, m_disableMark;
    std::array<Obj<TavroEngine::GameObject>, 2> m_joint;
    float m_disableMarkCount = 0;
    Obj<TavroEngine::AudioClip> m_seRecharge;
    std::vector<int32_t> m_ReserveIndex;
    eOrbiumConnect m_orbiumConnect = eOrbiumConnect::None;
    std::vector<std::shared_ptr<GM::cOrbiumAction>> m_orbiumAction;
    std::array<float, SLOT_SIZE> w_chargeRate{};
    std::array<bool, SLOT_SIZE> m_active{};
    bool m_isTap = false;
    bool m_isTouch = false;
    std::shared_ptr<GM::cOrbiumAction> m_tapAction;
    int32_t m_tapIndex = -1;
    float m_OrbiumDisableCountMax = 0;
    float m_OrbiumDisableCount = 0;
    Ref<Sys::cAtlasMeshSpec> m_chargeSpec;
    // How often the race view updated the panel and the recharge sound played.
    int32_t updates = 0;
    int32_t recharges = 0;

private:
    // The overlay fan every slot's charge is drawn from.
    void initCharge();
    void genObj(const char* prefabPath, int32_t copyIdx, int32_t jointIdx);
    void setJoint(eOrbiumConnect mc, int32_t pitNum, bool a, bool b);
    static void setOrbium(const Obj<TavroEngine::GameObject>& obj, const std::shared_ptr<GM::cOrbium>& m);
    // The slot's button, hit by its own bounds; the tap finds its slot from the object, so `index` is not kept.
    void registButton(const Obj<TavroEngine::GameObject>& obj, int32_t index);
    void setCharge(int32_t idx, float rate);
    void setBlink(int32_t idx, bool f);
    void setTapAction(int32_t index);
    bool Request(int32_t index);
};

} // namespace Tovrin1::Chase
