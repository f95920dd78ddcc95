#pragma once

// What a button prefab's behaviour (mbCommonButton) offers the button generators (cCommonButtonBase): the touch
// registry's callback, the tap callback, the caption, and the three parts (left cap, centre, right cap) of the
// normal and the touched face, which the generator sizes. Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/cButtonReceiver.h"
#include "platform/runtime/Array.h"

#include <functional>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

// Called with the button's object when it is tapped.
using dTapCB = std::function<void(const Obj<TavroEngine::GameObject>&)>;
using GameObjectArray = Ref<System::Array<Obj<TavroEngine::GameObject>>>;

class iCommonButtonBase {
public:
    virtual bool onButton(Sys::cButtonInfo& info) = 0;
    virtual void setTapCB(dTapCB cb) = 0;
    virtual void setText(const Obj<TavroEngine::GameObject>& text) = 0;
    virtual GameObjectArray getNormalParts() = 0;
    virtual GameObjectArray getTouchParts() = 0;

protected:
    ~iCommonButtonBase() = default;
};

} // namespace Tovrin1::Common
