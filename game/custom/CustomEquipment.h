#pragma once

// The least of the window of newly usable equipment that the menu's start-of-screen chain opens: open shows it,
// filled from gv.CustomEquipmentList, and its close empties that list and hands the completion back once. The
// customisation screens' issue completes it in place. Registers with the menu controller when its instance wakes.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

namespace Tovrin1::Custom {

class CustomEquipment : public UniqueComponent<CustomEquipment> {
    TAVRO_SCRIPT_CLASS(CustomEquipment, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    CompleteCallback Callback; // run when the window closes

    void open(CompleteCallback callback);
    // Fills the window from gv.CustomEquipmentList; the least window has nothing to fill.
    void setData() {}
    // Deactivates the window, empties the list and runs Callback.
    void onClick_Close();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
};

} // namespace Tovrin1::Custom
