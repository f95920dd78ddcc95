#pragma once

// The back button a host scene hands to a menu screen it shows outside the menu scene (the duel's result and
// failure panels, the roulettes). The screen locks it while a call is in flight, routes its back handling through
// it and sets its end flag when it is done; the host waits for that flag. The screens stand below the duel's
// library, so they see the button through this interface, which the host's button implements (or adapts to).

#include <memory>

#include "engine/script/api/GameObject.h"
#include "platform/runtime/Delegate.h"

class IHostBackButton {
public:
    using ClickBackHandler = System::Delegate<void()>;
    virtual ~IHostBackButton() = default;
    virtual bool IsLock() const = 0;
    virtual void set_IsLock(bool value) = 0;
    virtual bool IsEnd() const = 0;
    virtual void set_IsEnd(bool value) = 0;
    virtual void setCallBack(ClickBackHandler handler) = 0;
    // The button's object (shown and hidden by the screens); none when it has gone.
    virtual Obj<TavroEngine::GameObject> ButtonObject() const = 0;
};

using HostBackButtonPtr = std::shared_ptr<IHostBackButton>;
