#include "game/sys/cSysServices.h"

namespace Tovrin1::Sys {

cSysServices& SysServices() {
    static cSysServices s_services;
    return s_services;
}

} // namespace Tovrin1::Sys
