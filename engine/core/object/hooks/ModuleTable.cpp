/*
 * Keeps two separate process-wide lists of function pointers, both of fixed size. Modules first
 * declare their functions in slots indexed by BuiltinModule; RunModuleSetup copies those slots
 * into the module table if it is still empty, then calls the set-up hooks. Class registrations
 * from AddModuleClassRegistration go to the other list, which RegisterModuleClassesFromList walks
 * without touching the table.
 */
#include "engine/core/object/hooks/ModuleTable.h"

#include "engine/core/log/Log.h"

namespace {
constinit ModuleTable gModuleTable;
// Constant initialisation puts these values in place before any static initialiser runs, so a
// module may declare itself from one without its entry being reset later.
constinit ModuleTable::Entry gBuiltinDeclarations[int(BuiltinModule::kCount)] = {};

// The optional modules' class registrations, filled by the modules as they start (static initialisers included).
constexpr int kMaxModuleClassRegistrations = 16;
constinit ModuleTable::Function gModuleClassRegistrations[kMaxModuleClassRegistrations] = {};
constinit int gModuleClassRegistrationCount = 0;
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
    // The count is read on each pass, so an entry that a hook appends to this table is set up in
    // the same run.
    for (int i = 0; i < m_Count; ++i) {
        if (m_Entries[i].setup != nullptr)
            m_Entries[i].setup();
    }
}

bool DeclareBuiltinModule(BuiltinModule module, ModuleTable::Function registerClasses, ModuleTable::Function setup) {
    const int index = int(module);
    if (index < 0 || index >= int(BuiltinModule::kCount))
        return false;
    gBuiltinDeclarations[index] = ModuleTable::Entry{registerClasses, setup};
    return true;
}

ModuleTable::Entry GetBuiltinModuleDeclaration(BuiltinModule module) {
    const int index = int(module);
    if (index < 0 || index >= int(BuiltinModule::kCount))
        return ModuleTable::Entry{nullptr, nullptr};
    return gBuiltinDeclarations[index];
}

void RegisterModule(ModuleTable::Function registerClasses, ModuleTable::Function setup) {
    gModuleTable.Register(registerClasses, setup);
}

void RegisterBuiltinModules() {
    // Undeclared modules are entered too, as null pairs, so an empty table ends with seven of its
    // ten places used and each index equal to its BuiltinModule value.
    for (const ModuleTable::Entry& module : gBuiltinDeclarations)
        RegisterModule(module.registerClasses, module.setup);
}

void RunModuleSetup() {
    // Any existing entry counts as a filled table: a second call finds seven entries, adds none
    // and runs the hooks again.
    if (gModuleTable.GetCount() == 0)
        RegisterBuiltinModules();
    gModuleTable.RunSetupHooks();
}

void AddModuleClassRegistration(ModuleTable::Function registerClasses) {
    if (registerClasses == nullptr)
        return;
    // Duplicates are looked for before the capacity test, so adding a known function to a full
    // list reports nothing.
    for (int i = 0; i < gModuleClassRegistrationCount; ++i)
        if (gModuleClassRegistrations[i] == registerClasses)
            return;
    if (gModuleClassRegistrationCount >= kMaxModuleClassRegistrations) {
        ErrorString("AddModuleClassRegistration: the list of module class registrations is full (16 entries); the "
                    "module's classes are not registered");
        return;
    }
    gModuleClassRegistrations[gModuleClassRegistrationCount++] = registerClasses;
}

void RegisterModuleClassesFromList() {
    // A registration may start a further module, which appends to the list: the count is read afresh each time.
    for (int i = 0; i < gModuleClassRegistrationCount; ++i)
        gModuleClassRegistrations[i]();
}
