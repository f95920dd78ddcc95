#pragma once

// The kit's on-screen debug log: at most 21 lines, oldest first, shown by an immediate-mode GUI pass of the one
// instance, which lives on a hidden object "_Loom Debug" kept across level loads and made on first use. Outside
// play, lines go to the engine's plain log instead. Ray debugging (`debugRaycast`, switched by the event camera)
// shows the hierarchy path of the object under the pointer while no lines are logged. `DrawBounds` draws the x-y
// outline of a box as red debug lines at the depth of its centre. Main thread only.

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

class LoomDebug : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LoomDebug, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t kMaxLines = 21;
    using Lines = System::Collections::Generic::List<System::String>;

    static bool debugRaycast() { return mRayDebug; }
    // Ignored outside play; switching it on makes the instance.
    static void set_debugRaycast(bool value);
    static void CreateInstance();
    // Parenthesised, since the engine's log header defines a function-like macro of this name: callers write
    // `(LoomDebug::LogString)(text)`.
    static void(LogString)(const System::String& text);
    // The texts of the values joined with ", "; a null value raises NullReferenceException before anything is
    // logged.
    static void Log(std::initializer_list<TavroEngine::DebugMessage> objs);
    static void DrawBounds(const TavroEngine::Bounds& b);
    // The four edges DrawBounds draws: bottom, left, right, top.
    static std::array<std::pair<TavroEngine::Vector3, TavroEngine::Vector3>, 4>
    BoundsEdges(const TavroEngine::Bounds& b);

    // The lines on screen, oldest first.
    static const Ref<Lines>& lines();
    // What the GUI pass shows while no lines are logged: "Last Hit: " and the path of the object under the pointer
    // (quotes removed) while ray debugging is on and the game plays; null otherwise.
    static System::String HoverText();

    static inline bool mRayDebug = false;

private:
    void OnGUI();
    static Obj<LoomDebug>& Instance();
};
