/*
 * Holds the shared service table and the ordered installer list, both as function-local statics
 * built on first use, so a static initialiser elsewhere can reach them whatever the initialisation
 * order; a repeated installer is added once.
 */
#include "game/sys/cSysServices.h"

#include <algorithm>
#include <vector>

namespace Tovrin1::Sys {

cSysServices& SysServices() {
    static cSysServices s_services;
    return s_services;
}

namespace {
std::vector<void (*)()>& Installers() {
    static std::vector<void (*)()> s_installers;
    return s_installers;
}
} // namespace

void AddSysServicesInstaller(void (*install)()) {
    auto& installers = Installers();
    if (install != nullptr && std::find(installers.begin(), installers.end(), install) == installers.end())
        installers.push_back(install);
}

void RunSysServicesInstallers() {
    for (void (*install)() : Installers())
        install();
}

} // namespace Tovrin1::Sys
