#pragma once

// The boot helpers that scenes carry: BootLoader makes its prefabs once for the run (objects already present by
// name are reused), GlobalInitializer installs the server client's payload cipher (key from the network settings)
// and removes itself, Startup selects the stored language, and NowLoading is the counted loading indicator: shown
// from the first show until as many hides, its collider object active exactly while shown. Main thread only.

#include "game/data/util/GameObjectUtils.h"
#include "game/data/util/UniqueComponent.h"

class BootLoader : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(BootLoader, MyScriptBehaviour)
public:
    ScriptObjectList objects;

private:
    void Awake();
};

class GlobalInitializer : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GlobalInitializer, MyScriptBehaviour)
    void Awake();
};

class Startup : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Startup, MyScriptBehaviour)
    void Awake();
};

class NowLoading : public UniqueComponent<NowLoading> {
    TAVRO_SCRIPT_CLASS(NowLoading, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> collider;

    virtual void show();
    virtual void showWithProgress();
    virtual void hide();
    virtual void progress(float p);
    bool isShowing();
    int32_t ShowCount() const { return m_showCount; }

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void open(bool withProgress);

    int32_t m_showCount = 0;
};
