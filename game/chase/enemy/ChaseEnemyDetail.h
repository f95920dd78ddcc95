#pragma once

// Small helpers the chase object's source files share (not for other folders): walks over the components under a
// game object, the first node of a name, and the by-name messages the marks receive.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class cMakeMap;

namespace Tovrin1::Chase {
class cChaseEnemy;
}

namespace Tovrin1::Chase::EnemyDetail {

// A registered chase-object class of that name in the chase namespace; null for anything else, so a name made
// from data can only ever reach a chase object.
const ScriptClass* ChaseObjectClass(const std::string& name);
// An instance through the class's constructor taking (stage object, args...); null when none fits.
Ref<cChaseEnemy> ConstructChaseObject(const ScriptClass* klass, const Obj<TavroEngine::GameObject>& obj,
                                      const std::vector<ScriptValue>& args = {});
// Makes an object of a chase-object class found by name with (stage object, ctorArgs...) and enters it with its
// EntryDirect(stage transform, entryArgs...); null when the class, a fitting constructor or the entry is missing, or
// when the entry gives no game object.
Ref<cChaseEnemy> EnterByName(cMakeMap& mm, const char* className, const std::vector<ScriptValue>& ctorArgs,
                             const std::vector<ScriptValue>& entryArgs);

// Calls f(Obj<T>) for every T on `root` and its descendants (active ones; inactive too when asked), in the
// engine's order. Nothing for a missing root.
template <class T, class F>
void ForEachInChildren(const Obj<TavroEngine::GameObject>& root, F&& f, bool includeInactive = false) {
    if (root == nullptr)
        return;
    const auto all = root->GetComponentsInChildren<T>(includeInactive);
    for (int32_t i = 0; i < all->Length(); ++i)
        f((*all)[i]);
}

inline bool NameIs(const Obj<TavroEngine::GameObject>& obj, std::u16string_view name) {
    return obj->name().View() == name;
}

// The first transform under `root` (itself included) named `name`, or null.
inline Obj<TavroEngine::Transform> FindNode(const Obj<TavroEngine::GameObject>& root, std::u16string_view name) {
    Obj<TavroEngine::Transform> found;
    if (root == nullptr)
        return found;
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length() && found == nullptr; ++i)
        if (NameIs((*all)[i]->gameObject(), name))
            found = (*all)[i];
    return found;
}

// A message by name to a mark (no value when V is std::nullptr_t). Send: a mark without a receiver for it is fine;
// SendRequired (the lock-on upkeep's): the mark must answer it, and one that does not is reported.
template <class V = std::nullptr_t>
void SendWith(TavroEngine::SendMessageOptions options, const Obj<TavroEngine::GameObject>& to, const char16_t* message,
              const V& value = nullptr) {
    if (to == nullptr)
        return;
    if constexpr (std::is_same_v<V, std::nullptr_t>)
        to->SendMessage(System::String(message), options);
    else
        to->SendMessage(System::String(message), value, options);
}
template <class... V> void Send(const Obj<TavroEngine::GameObject>& to, const char16_t* message, const V&... value) {
    SendWith(TavroEngine::SendMessageOptions::DontRequireReceiver, to, message, value...);
}
template <class... V>
void SendRequired(const Obj<TavroEngine::GameObject>& to, const char16_t* message, const V&... value) {
    SendWith(TavroEngine::SendMessageOptions::RequireReceiver, to, message, value...);
}

} // namespace Tovrin1::Chase::EnemyDetail
