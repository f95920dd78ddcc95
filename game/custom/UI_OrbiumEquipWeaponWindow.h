#pragma once

// The warning before an orbium that sits on weapons is used up or taken off ("Prefabs/UI/UI_OrbiumEquipWeaponWindow",
// made once under its screen and shown again for the next orbium): the caller's message and execute text over the
// player's weapons that carry the orbium in one of their four slots, each listed once as a UI_WeaponItem placeholder
// under the stored "HaveWeapon" sort (a tap on a weapon does nothing). Execute closes it and sends its target
// "onClick_OrbiumEquipWeaponWindowExecute"; cancel only closes it. The shared sort window is bound to the popup
// while it is shown and handed back to the screen that held it when it closes. A failed weapon read is the data-read
// error 218. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <optional>
#include <vector>

class UILabel;
class UI_WeaponItem;
class WeaponGrid;

class UI_OrbiumEquipWeaponWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_OrbiumEquipWeaponWindow, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> scrollView, weaponParent;
    Obj<UILabel> message, executeButton;

    Obj<WeaponGrid> Grid;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Orbium> OrbiumData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Orbium& orbiumData,
                                               const System::String& messageText,
                                               const System::String& executeButtonText);
    // Shows `o` in the window made before (or makes it), under `screen`.
    static Obj<TavroEngine::GameObject> show(Obj<TavroEngine::GameObject> window,
                                             const Obj<TavroEngine::GameObject>& screen,
                                             const Tovrin1::Model::Orbium& o, const System::String& messageText,
                                             const System::String& executeButtonText);
    // Closes `window` when it is shown; false when there was nothing to close.
    static bool closeShown(const Obj<TavroEngine::GameObject>& window);
    // The warning of an orbium picked as material: "{name} Lv{level} sits on a weapon", and the Pick button.
    static System::String pickWarning(const Tovrin1::Model::Orbium& o);
    static System::String pickButton();
    void setMessage(const System::String& messageText, const System::String& executeButtonText);
    void setData(const Tovrin1::Model::Orbium& orbiumData);
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list);
    void onGetWeaponListFailed();
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_Execute();
    void onClick_Cancel();
    void close();

    // The weapons of `list` that carry `orbiumId` in a slot, each once, in the list's order.
    static std::vector<const Tovrin1::Model::Weapon*> Carrying(const std::vector<Tovrin1::Model::Weapon>& list,
                                                               const NString& orbiumId);

private:
    struct SortBinding {
        Obj<TavroEngine::GameObject> target;
        System::String baseKey;
        GridBase::SortType defaultSortType{};
        GridBase::SortType type1{}, type2{};
        GridBase::OrderType order1{}, order2{};
        std::vector<bool> filters;
    };
    std::optional<SortBinding> m_HeldSort; // the screen's binding of the sort window while the popup holds it
    uint32_t m_ReadSerial = 0;
};
