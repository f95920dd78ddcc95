#pragma once

// The device facts the launch, login, support-page and inheritance-id calls send as "system_info": 29 members in
// alphabetical order, each read from the engine's SystemInfo when the table is built (nothing is cached, so a later
// request reports the facts of its own moment). The capability enumeration goes as its member's name, the stencil
// support as a number. The device identifier is sent to the server only and is never logged.
//
// The installation identifier ("device_unique_identifier") is the game system layer's (Sys::Device::getUiid, the
// keychain's installation id, or thirteen zeros in an editor), not the engine's device identifier. The server client
// sits below that layer, so the boot scene's global initializer hands it the source; without one the empty text goes,
// as for a device whose identifier cannot be made.

#include <functional>
#include <string>

#include "game/data/model/ReplyValue.h"

namespace Tovrin1 {

class SystemInfo {
public:
    static ReplyMap toHashtable();
    // Read again for every table; empty to take it away.
    static void SetInstallationIdentifierSource(std::function<std::string()> source);
};

} // namespace Tovrin1
