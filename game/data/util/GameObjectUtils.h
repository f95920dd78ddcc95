#pragma once

// The kit the game layer uses to make, keep and remove game objects: the base behaviour MyScriptBehaviour, the
// prefab factory, deferred destruction (DelayedDestroy) and the native alert dialog (cAlertView). All of them sit
// directly on the engine's script API and run on the main thread only.
//
// Destruction is always deferred to the engine's next destruction point (the end of the frame for delay 0), so an
// object removed here still exists for the rest of the frame; destroyAllChilds therefore deactivates the children
// at once, so lists refilled right after the call do not show them.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

#include "platform/runtime/List.h"

#include <string>

class DelayedDestroy : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DelayedDestroy, TavroEngine::ScriptBehaviour)
public:
    // Asks the engine to destroy `go` after `delay` seconds; nothing while the game is not playing.
    static void destroy(const Obj<TavroEngine::GameObject>& go, float delay);
    // Adds a DelayedDestroy component holding `delay`; its start message destroys `go`.
    static void add(const Obj<TavroEngine::GameObject>& go, float delay);
    float DelayTime() const { return delayTime; }
    void set_DelayTime(float value) { delayTime = value; }

    float delayTime = 0;

private:
    void Start();
};

class MyScriptBehaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MyScriptBehaviour, TavroEngine::ScriptBehaviour)
public:
    void activate(bool flag);
    void deactivate() { activate(false); }
    // Keeps the own game object across scene loads.
    void immortal();
    void suicide() { suicide(0); }
    void suicide(float delay);
    // Every child of `parent` is deactivated now and destroyed at the next destruction point.
    static void destroyAllChilds(const Obj<TavroEngine::GameObject>& parent);
    void destroyAllChilds();
};

// Keeps its game object across scene loads from its wake-up on.
class BindDontDestroyOnLoad : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(BindDontDestroyOnLoad, TavroEngine::ScriptBehaviour)
    void Awake();
};

// Sets the engine's target frame rate to FPS on its wake-up.
class ChangeFPS : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ChangeFPS, TavroEngine::ScriptBehaviour)
public:
    static void create(const Obj<TavroEngine::GameObject>& parent, int32_t fps);
    int32_t FPS = 0;

private:
    void Awake();
};

using ScriptObjectList = Ref<System::Collections::Generic::List<Obj<TavroEngine::Object>>>;

// Makes each listed prefab unique (PrefabFactory::createUnique, no parent, active) on its wake-up. A missing list or
// an entry that is no game object is a NullReferenceException.
class UniqueObjectLoader : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UniqueObjectLoader, MyScriptBehaviour)
public:
    ScriptObjectList objects;

private:
    void Awake();
};

// The same, keeping the objects it made or found in Objects and destroying them with itself: they live exactly as
// long as the loader (also objects that already existed under the same name).
class UniqueRelationObjectLoader : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UniqueRelationObjectLoader, MyScriptBehaviour)
public:
    ScriptObjectList prefabs;
    std::vector<Obj<TavroEngine::GameObject>> Objects;

private:
    void Awake();
    void OnDestroy();
};

class PrefabFactory {
public:
    // A copy of `prefab` named `name` (the prefab's own name when absent), under `parent` (none when absent or
    // destroyed), local scale 1, active state `active`. A null prefab is a NullReferenceException.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& prefab, const System::String& name,
                                               const Obj<TavroEngine::GameObject>& parent, bool active);
    // The prefab loaded from the built-in resources; a path that names no prefab fails the assertion.
    static Obj<TavroEngine::GameObject> create(const System::String& path, const System::String& name,
                                               const Obj<TavroEngine::GameObject>& parent, bool active);
    // The active object named like the prefab, unchanged, or a new copy carrying the prefab's name. A null prefab is
    // a NullReferenceException.
    static Obj<TavroEngine::GameObject> createUnique(const Obj<TavroEngine::GameObject>& prefab,
                                                     const Obj<TavroEngine::GameObject>& parent, bool active);
    // A path that names no prefab is a NullReferenceException.
    static Obj<TavroEngine::GameObject> createUnique(const System::String& path,
                                                     const Obj<TavroEngine::GameObject>& parent, bool active);
};

// The native alert dialog. A tapped button sends the message `methodForButtonCB` to the game object named
// `objectForButtonCB`, with the button's index as text ("0" for the first or only button, "1" for the second),
// delivered with the other queued native messages of the frame.
class cAlertView {
public:
    static void Open(const std::string& title, const std::string& message, const std::string& buttonTitle,
                     const std::string& objectForButtonCB, const std::string& methodForButtonCB);
    static void Open(const std::string& title, const std::string& message, const std::string& button0Title,
                     const std::string& button1Title, const std::string& objectForButtonCB,
                     const std::string& methodForButtonCB);
};
