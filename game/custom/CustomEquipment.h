#pragma once

// The window of newly usable equipment ("CustomEquipment", one instance under the menus' pop-ups), which the menu
// controller's pop-up check opens while gv.CustomEquipmentList (filled by the reward and gift replies) is not empty:
// one entry per record (UI_CustomEquipmentItem, rows of the grid's PlaceholderList that wait for their reads),
// ordered by the grid (custom type, then item kind). A tapped entry closes the window and opens the creation or
// strengthening screen of its weapon or bike, handing the item over in gv; the close button only closes it. Closing
// destroys the entries, waits a frame, hides the window, empties the list and runs the completion once, so a list is
// shown once. Registers with the menu controller when its instance wakes and hides itself when it starts. Main thread
// only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"

class UI_CustomEquipmentItem;

namespace Tovrin1::Custom {

class CustomEquipment : public UniqueComponent<CustomEquipment> {
    TAVRO_SCRIPT_CLASS(CustomEquipment, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    Obj<TavroEngine::GameObject> scrollView; // the list's scroll view
    Obj<TavroEngine::GameObject> parent;     // its grid (a CustomEquipmentGrid)
    CompleteCallback Callback;               // run when the window has closed

    void open(CompleteCallback callback);
    // Builds the list from gv.CustomEquipmentList (none for a missing list).
    void setData();
    void close();
    void onClick_Close() { close(); }

    // The entries' taps (the entry itself comes with the message).
    void onClick_UnlockWeapon(Obj<UI_CustomEquipmentItem> item);
    void onClick_UnlockBike(Obj<UI_CustomEquipmentItem> item);
    void onClick_Weapon(Obj<UI_CustomEquipmentItem> item);
    void onClick_Bike(Obj<UI_CustomEquipmentItem> item);

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start();
    static IEnumerator closeCoroutine(Obj<CustomEquipment> self);
    bool m_open = false;    // opened and not closed yet
    bool m_closing = false; // a close has started
};

} // namespace Tovrin1::Custom
