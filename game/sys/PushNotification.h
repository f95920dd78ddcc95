#pragma once

// The script side of push notifications: the player's two switches (ordinary notifications, rescue requests), the
// installation's object identifier that login sends to the game server, and rescue pushes to other players. It lives
// on the boot scene's PushNotification object; when it wakes it routes the server client's push seam
// (Tovrin1::PushNotification: the login's object id, the rescue reply's notices) to itself.

#include <string>
#include <vector>

#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/String.h"

namespace Tovrin1::Sys {

class PushNotification : public UniqueComponent<PushNotification> {
    TAVRO_SCRIPT_CLASS(PushNotification, MyScriptBehaviour)
public:
    void Awake() { UniqueAwake(); }
    void initialize() override;
    void setConfig(bool notification, bool rescue);
    System::String getBundleIdentifier();
    // Null until the installation was saved once.
    System::String getObjectId();
    // With targets: to those installations (by object identifier); without (or empty): to every installation that
    // accepts rescue requests.
    void sendMessage(const std::string& title, const std::string& message, const std::vector<std::string>* targets);

    static inline bool IsSendOnce = false;

private:
    void OnDestroy();
};

} // namespace Tovrin1::Sys
