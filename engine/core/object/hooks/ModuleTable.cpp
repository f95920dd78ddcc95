#include "engine/core/object/hooks/ModuleTable.h"

#include "engine/core/log/Log.h"

namespace {
constinit ModuleTable gModuleTable;

// The modules' class registration is driven by the class list, not through this table, and their set-up hooks
// have nothing to do: the entries only record which modules exist, in their fixed order.
void NoModuleWork() {}
} // namespace

ModuleTable& ModuleTable::GetGlobal() {
    return gModuleTable;
}

bool ModuleTable::Register(Function registerClasses, Function setup) {
    if (m_Count >= kMaxModules) {
        ErrorString("RegisterModule: the module table is full (10 entries); the module is not registered");
        return false;
    }
    m_Entries[m_Count++] = Entry{registerClasses, setup};
    return true;
}

void ModuleTable::RunSetupHooks() {
    for (int i = 0; i < m_Count; ++i) {
        if (m_Entries[i].setup != nullptr)
            m_Entries[i].setup();
    }
}

void RegisterModule(ModuleTable::Function registerClasses, ModuleTable::Function setup) {
    gModuleTable.Register(registerClasses, setup);
}

void RegisterBuiltinModules() {
    const int kBuiltinModuleCount = 7; // navigation, legacy animation, 3D physics, terrain, 2D physics, audio, UI
    for (int i = 0; i < kBuiltinModuleCount; ++i)
        RegisterModule(&NoModuleWork, &NoModuleWork);
}

void RunModuleSetup() {
    if (gModuleTable.GetCount() == 0)
        RegisterBuiltinModules();
    gModuleTable.RunSetupHooks();
}
