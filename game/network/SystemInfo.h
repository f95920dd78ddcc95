#pragma once

// The device facts the launch, login, support-page and inheritance-id calls send as "system_info": 29 members in
// alphabetical order, each read from the engine's SystemInfo when the table is built (nothing is cached, so a later
// request reports the facts of its own moment). The capability enumeration goes as its member's name, the stencil
// support as a number. The device identifier is sent to the server only and is never logged.

#include "game/data/model/ReplyValue.h"

namespace Tovrin1 {

class SystemInfo {
public:
    static ReplyMap toHashtable();
};

} // namespace Tovrin1
