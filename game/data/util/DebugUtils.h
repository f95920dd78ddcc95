#pragma once

#include "platform/runtime/Exception.h"

#include <cstdint>
#include <string>

template <class T> class Obj;
namespace TavroEngine {
class GameObject;
}

// Assertions of the game layer: a failed one raises a script exception (reply factories use it to refuse entries
// that lack required keys; nothing is created then).
class DebugUtils {
public:
    static void Assert(bool condition) {
        if (!condition)
            throw System::Exception(System::String::FromUTF8("!!!!Assetion Failed!!!!"));
    }
    // Two spaces per level of a hierarchy dump (none for 0 or less).
    // A text dump of an object tree: the object's name after getIndent(hierarchy - 1), then each child's dump one
    // level deeper on its own line after getIndent(hierarchy). getHierarchyString() dumps every active root object.
    // (GameObjectUtils.cpp, which links the script API.)
    static std::string getHierarchyString(const Obj<TavroEngine::GameObject>& parent, int32_t hierarchy);
    static std::string getHierarchyString();
    // getHierarchyString() as an info line of the game log (a debugging aid: only a quiet-line watcher sees it).
    static void showHierarchy();
    static std::string getIndent(int32_t hierarchy) {
        return std::string(hierarchy > 0 ? size_t(hierarchy) * 2 : 0, ' ');
    }
};
