#pragma once

// The table of the engine's built-in modules (navigation, legacy animation, 3D physics, terrain, 2D physics, audio,
// canvas UI). Each entry names the function that registers the module's classes and the module's set-up hook. The
// table stays empty until the script runtime starts; then the module runner fills it and runs the set-up hooks in
// table order. The class-registration functions it holds are not called through it: engine start-up calls each
// module's registration itself (see AddModuleClassRegistration).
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

// The built-in modules, in the order RegisterBuiltinModules enters them.
enum class BuiltinModule : int {
    kNavigation = 0,
    kLegacyAnimation,
    kPhysics,
    kTerrain,
    kPhysics2D,
    kAudio,
    kCanvasUI,
    kCount,
};

// The core cannot name the modules' functions, so each built-in module names its class-registration function and
// set-up hook here from its static initialiser. A module that is not part of the program leaves its entry empty.
bool DeclareBuiltinModule(BuiltinModule module, ModuleTable::Function registerClasses, ModuleTable::Function setup);
// What a module declared (both null for a module the program does not hold).
ModuleTable::Entry GetBuiltinModuleDeclaration(BuiltinModule module);

// Appends an entry to the process-wide module table.
void RegisterModule(ModuleTable::Function registerClasses, ModuleTable::Function setup);

// Registers the seven built-in modules, in this order: navigation, legacy animation, 3D physics, terrain,
// 2D physics, audio, canvas UI.
void RegisterBuiltinModules();

// The module runner of the script runtime start: fills an empty table with the built-in modules, then runs every
// set-up hook in table order.
void RunModuleSetup();

// The class list's share of the optional modules that a program starts (audio, text, sprites, GUI, canvas,
// animation): each module, when it is started, adds the function that registers its classes, and engine start-up
// calls each of them once, right after the engine's own class list. A function added twice is kept once.
void AddModuleClassRegistration(ModuleTable::Function registerClasses);
// Calls every added function, in the order they were added (engine start-up, once per engine initialisation).
void RegisterModuleClassesFromList();
