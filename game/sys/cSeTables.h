#pragma once

// The vocabulary of sound effects: the menu effect ids (eSeId) with the built-in clips they name, the effect
// catalogue cSeIdDB (74 rows by effect number: file name, positional and looping flags), and the records that
// describe effects in data (cSeSpec, cSeSpecObject) or on enumeration members (cSeSpecAttribute). The effect
// service resolves clips by path and never reads the catalogue or the records; they serve the callers.
// Main thread only.

#include "engine/script/api/ScriptableObject.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Tovrin1::Sys {

enum class eSeId : int32_t {
    NONE = 0,
    DECIDE = 1,
    CANCEL = 2,
    BACK = 2,
    CURSOR = 3,
    COUNT_DOWN = 4,
    MAX = 5,
};

// An id's enumeration name as the diagnostics print it; a value with no name prints as its number.
std::string SeIdName(eSeId id);

struct cSeIdData {
    int8_t is3D = 0;
    std::string fname;
    int8_t isLoop = 0;
};

// The effect catalogue. A number outside 0..73 raises IndexOutOfRangeException.
class cSeIdDB {
public:
    static constexpr int32_t kRowCount = 74;
    explicit cSeIdDB(eSeId id) : m_ID(id) {}

    static std::string getfname(eSeId id);
    static int8_t getis3D(eSeId id);
    static int8_t getisLoop(eSeId id);
    std::string getfname() const { return getfname(m_ID); }
    int8_t getis3D() const { return getis3D(m_ID); }
    int8_t getisLoop() const { return getisLoop(m_ID); }

    eSeId m_ID;

private:
    static const cSeIdData& row(eSeId id);
};

class cSeSpec : public System::Object {
    TAVRO_SCRIPT_CLASS(cSeSpec, System::Object)
public:
    System::String name;
    bool is3D = false;
    bool isLoop = false;
    float pitch = 0;
    float pan = 0;
    int32_t limit = 0;
};

class cSeSpecObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cSeSpecObject, TavroEngine::ScriptableObject)
public:
    Ref<System::Array<Ref<cSeSpec>>> m_spec;
};

// The attribute that names an effect on an enumeration member. C++ has no member attributes, so a member's
// attributes are attached once at start-up (Attach) and looked up by the enumeration's type and value.
class cSeSpecAttribute : public System::Object {
public:
    cSeSpecAttribute(std::string name, bool is3D, bool isLoop)
        : m_name(std::move(name)), m_is3D(is3D), m_isLoop(isLoop) {}

    template <class E> static void Attach(E value, const char* memberName, Ref<cSeSpecAttribute> attr) {
        attach(typeid(E), int64_t(value), memberName, std::move(attr));
    }
    // The enumeration's member names, so that a member without an attribute is named in the error as well.
    template <class E> static void NameMembers(std::initializer_list<std::pair<E, const char*>> members) {
        for (const auto& [value, name] : members)
            nameMember(typeid(E), int64_t(value), name);
    }
    // The attribute on the member; not exactly one logs "cannot GetCustomAttr(<member>)", then the first is
    // answered (none: IndexOutOfRangeException).
    template <class E> static Ref<cSeSpecAttribute> GetCustomAttr(E value) {
        return getCustomAttr(typeid(E), int64_t(value));
    }
    template <class E> static std::string GetName(E value) { return GetCustomAttr(value)->m_name; }
    template <class E> static bool GetIs3D(E value) { return GetCustomAttr(value)->m_is3D; }
    template <class E> static bool GetIsLoop(E value) { return GetCustomAttr(value)->m_isLoop; }

    std::string m_name;
    bool m_is3D;
    bool m_isLoop;

private:
    static void attach(std::type_index type, int64_t value, const char* memberName, Ref<cSeSpecAttribute> attr);
    static Ref<cSeSpecAttribute> getCustomAttr(std::type_index type, int64_t value);
    static void nameMember(std::type_index type, int64_t value, const char* memberName);
};

} // namespace Tovrin1::Sys

// A script enumeration: animation events name it as a parameter.
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Sys::eSeId)
