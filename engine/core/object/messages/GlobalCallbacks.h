#pragma once

// A fixed list of up to six parameterless callbacks for one engine-wide moment.
class CallbackArray {
public:
    using Callback = void (*)();
    static constexpr int kMaxCallbacks = 6;

    // Puts the callback into the first empty slot; a full list ignores it.
    void Register(Callback callback);
    // Clears every slot that holds the callback.
    void Unregister(Callback callback);
    // Calls every non-empty slot in slot order.
    void Invoke();

    Callback GetSlot(int index) const { return m_Slots[index]; }

private:
    Callback m_Slots[kMaxCallbacks] = {};
};

// The engine's eight global callback lists. Modules hook into engine moments through them without the core
// knowing the modules.
class GlobalCallbacks {
public:
    enum List {
        kDidLoadLevel = 0,        // after "OnLevelWasLoaded" reached every game object
        kAnimationListUnused = 1, // registered by the legacy animation system, never invoked
        kDidUnloadUnusedAssets = 2,
        kListUnused3 = 3,
        kListUnused4 = 4,
        kInitializedEngineGraphics = 5,
        kListUnused6 = 6,
        kListUnused7 = 7,
        kListCount = 8,
    };

    static GlobalCallbacks& Get();

    // An index outside the eight lists is reported and answers a scratch list that is never invoked.
    CallbackArray& operator[](int list);

private:
    CallbackArray m_Lists[kListCount] = {};
};
