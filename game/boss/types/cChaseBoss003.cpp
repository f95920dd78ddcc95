/*
 * Instantiates the bike boss entity for boss 003, builds its entry text, and registers the class
 * with get_RightHand beside the load methods.
 */
#include "game/boss/types/cChaseBoss003.h"

#include "game/boss/cChaseBossBikeImpl.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss003, cBoss003Behaviour>;

// A null parent counts as an empty name, which leaves two spaces in a row; parent "Stage" and slot
// 2 give "cChaseBoss003 Entry Stage", the kind's name, then "2".
std::string cChaseBoss003::EntryInfo(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t slot) {
    const std::string parentName = parent != nullptr ? parent->gameObject()->name().ToUTF8() : std::string();
    return "cChaseBoss003 Entry " + parentName + " " + std::string(Chase::ToString(kind)) + " " + std::to_string(slot);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss003, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss003::preload>();
    klass.Method<&cChaseBoss003::unload>();
    klass.Method<&cChaseBoss003::get_RightHand>();
}

} // namespace Tovrin1::Chase
