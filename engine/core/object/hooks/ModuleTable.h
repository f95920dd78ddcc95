#pragma once

// The table of optional engine modules (navigation, physics, audio, ...). Each entry names the function that
// registers the module's classes and a set-up hook that the script runtime start calls in table order.
class ModuleTable {
public:
    using Function = void (*)();
    static constexpr int kMaxModules = 10;

    struct Entry {
        Function registerClasses;
        Function setup;
    };

    static ModuleTable& GetGlobal();

    // Appends an entry; a full table reports the module and keeps its first ten entries.
    bool Register(Function registerClasses, Function setup);
    // Calls every entry's set-up hook in table order.
    void RunSetupHooks();

    int GetCount() const { return m_Count; }
    const Entry& GetEntry(int index) const { return m_Entries[index]; }

private:
    Entry m_Entries[kMaxModules] = {};
    int m_Count = 0;
};

// Appends an entry to the process-wide module table.
void RegisterModule(ModuleTable::Function registerClasses, ModuleTable::Function setup);

// Registers the seven built-in modules, in this order: navigation, legacy animation, 3D physics, terrain,
// 2D physics, audio, canvas UI.
void RegisterBuiltinModules();

// The module runner of the script runtime start: fills an empty table with the built-in modules, then runs every
// set-up hook in table order.
void RunModuleSetup();
