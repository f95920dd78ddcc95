#pragma once

// How the duel's views run their sequences: RunGuarded steps a sequence and every sequence it yields (nested
// IEnumerators are stepped in place, other yields go to the scheduler), so an exception anywhere in the chain ends
// the whole chain here instead of in the scheduler: it is logged with the view's name and `onEnd` runs, which lets
// the view report that it is no longer available (a win sequence waiting on it would otherwise wait for ever).
// `onEnd` also runs when the sequence ends normally. Main thread only.

#include "platform/runtime/IEnumerator.h"

#include <functional>
#include <string>

namespace Tovrin1::Duel {

IEnumerator RunGuarded(IEnumerator body, std::string name, std::function<void()> onEnd);

} // namespace Tovrin1::Duel

#include "engine/script/Obj.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

// The named UI object of the duel scene's "UI Root" table (mbLoomObjects), or null.
Obj<TavroEngine::GameObject> LoomObject(const System::String& name);
// Plays a sound once through the duel's sound store; nothing without one (the roulette has none yet).
void PlayViewSe(const System::String& name);
// The touches the views wait for: a touch released / begun this frame (cInput's), replaceable by a test.
struct cViewInput {
    static inline std::function<bool()> touchUp;
    static inline std::function<bool()> touchDown;
    static bool TouchUp();
    static bool TouchDown();
};
// The localised text of a key.
System::String ViewText(const char16_t* key);
void SetActiveIf(const Obj<TavroEngine::GameObject>& obj, bool f);

} // namespace Tovrin1::Duel
