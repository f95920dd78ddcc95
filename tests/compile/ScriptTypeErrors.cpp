// Mistakes that the script layer's types refuse. Each SCRIPT_TYPE_ERROR_* case must fail to compile with its own
// message (tests/CMakeLists.txt); the file without a case must compile, so the cases fail for their reason only.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TypeErrors {

class Item : public System::Object {
    TAVRO_SCRIPT_CLASS(Item, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Item, "TypeErrors", "Tovrin1.dll") {}

class Other : public System::Object {
    TAVRO_SCRIPT_CLASS(Other, System::Object)
    int count = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Other, "TypeErrors", "Tovrin1.dll") {}

struct Unregistered {
    int value = 0;
};

class Walker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Walker, TavroEngine::ScriptBehaviour)
    void Update() {}
    // A message carries at most one argument, so Hit with its single int suits SendMessage, while
    // Push with two is there to be refused.
    void Hit(int damage) { (void)damage; }
    void Push(int x, int y) { (void)x, (void)y; }
    static void Reset() {}
    // Every parameter is taken by value, so the coroutine frame holds its own copies and they
    // outlive the caller's arguments. The refused Wait variants below each break this.
    IEnumerator Run(float delay, std::string name, Ref<Item> item) {
        (void)delay;
        (void)name;
        (void)item;
        co_return;
    }
    IEnumerator Wander() { co_return; }
    void Say(std::string text) { (void)text; }
    static void Count(const std::vector<int>& steps) { (void)steps; }
    float speed = 1;
    // Obj and Ref are not interchangeable: a Ref to a ScriptBehaviour such as Walker itself is
    // refused by the REF_TO_BEHAVIOUR case.
    Obj<TavroEngine::ScriptBehaviour> next; // engine objects: handles
    Ref<Item> item;                         // plain script objects: owning references
    System::String label;
#if defined(SCRIPT_TYPE_ERROR_COROUTINE_REFERENCE)
    // The frame would keep only the reference, so a temporary string passed by the caller would be
    // gone once the coroutine resumes.
    IEnumerator Wait(const std::string& name) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_POINTER)
    IEnumerator Wait(Item* item) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_STRING_VIEW)
    // Passing by value is not enough here: a view copies a pointer and a length, never the
    // characters.
    IEnumerator Wait(std::string_view name) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_SPAN)
    IEnumerator Wait(std::span<const int> steps) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_CHAR_POINTER)
    IEnumerator Wait(const char* name) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_REF_TO_BEHAVIOUR)
    Ref<Walker> self;
#endif
    // These members are declared in every build and compile as ordinary C++ members. Only
    // registering one of them in the body below is refused.
    std::string note;
    std::vector<int> steps;
    std::map<int, int> table;
    Item* raw = nullptr;
    std::function<void()> callback;
    Unregistered unregistered;
};
// The accepted fields and method are registered in every build, and the conditional chain adds at
// most one refused line, so a failure has a single cause.
TAVRO_REGISTER_SCRIPT_CLASS(Walker, "TypeErrors", "Tovrin1.dll") {
    klass.Fields<&Walker::speed, &Walker::next, &Walker::item, &Walker::label>();
    klass.Method<&Walker::Wander>();
#if defined(SCRIPT_TYPE_ERROR_FIELD_STD_STRING)
    klass.Field<&Walker::note>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_STD_VECTOR)
    klass.Field<&Walker::steps>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_STD_MAP)
    klass.Field<&Walker::table>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_RAW_POINTER)
    klass.Field<&Walker::raw>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_FUNCTION)
    klass.Field<&Walker::callback>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_UNREGISTERED_STRUCT)
    klass.Field<&Walker::unregistered>();
#elif defined(SCRIPT_TYPE_ERROR_METHOD_STD_STRING)
    klass.Method<&Walker::Say>();
#elif defined(SCRIPT_TYPE_ERROR_METHOD_STD_CONTAINER)
    klass.Method<&Walker::Count>();
#elif defined(SCRIPT_TYPE_ERROR_FIELD_OF_OTHER_CLASS)
    // The pointer names a member of Other while klass describes Walker, so the owning class does
    // not match.
    klass.Field<&Other::count>();
#endif
}

// The C++ base is Walker in every build; only the parent named in the class line changes. Other is
// unrelated, while ScriptBehaviour is a real ancestor but leaves out Walker between them.
class Sprinter : public Walker {
#if defined(SCRIPT_TYPE_ERROR_WRONG_PARENT)
    TAVRO_SCRIPT_CLASS(Sprinter, Other)
#elif defined(SCRIPT_TYPE_ERROR_SKIPPED_PARENT)
    TAVRO_SCRIPT_CLASS(Sprinter, TavroEngine::ScriptBehaviour)
#else
    TAVRO_SCRIPT_CLASS(Sprinter, Walker)
#endif
};
TAVRO_REGISTER_SCRIPT_CLASS(Sprinter, "TypeErrors", "Tovrin1.dll") {}

// Derived from script classes without a class line of their own.
class Jogger : public Walker {};
// Deriving alone compiles in every build. The refusal comes at a use that needs the class's own
// line, such as MakeRef<Crate>() below.
class Crate : public Item {};

// This is not a template, so the compiler checks the whole body even though nothing in this file
// calls it.
inline void Use(Obj<TavroEngine::GameObject> gameObject, Obj<Walker> walker) {
    // The forms that compile: typed messages and coroutines name registered or registrable members.
    gameObject->SendMessage<&Walker::Hit>(3);
    gameObject->SendMessage<&Walker::Hit>(2.5f); // numbers convert as the message's argument does
    gameObject->SendMessage<&Walker::Hit>();
    walker->SendMessage<&Walker::Hit>(3, TavroEngine::SendMessageOptions::DontRequireReceiver);
    walker->BroadcastMessage<&Walker::Update>();
    walker->StartCoroutine<&Walker::Wander>();
    walker->StopCoroutine<&Walker::Wander>();
    gameObject->AddComponent<Sprinter>();
    MakeRef<Item>();
#if defined(SCRIPT_TYPE_ERROR_UNLINED_ADD_COMPONENT)
    gameObject->AddComponent<Jogger>();
#elif defined(SCRIPT_TYPE_ERROR_UNLINED_GET_COMPONENT)
    walker->GetComponent<Jogger>();
#elif defined(SCRIPT_TYPE_ERROR_UNLINED_CLASS_OF)
    (void)ScriptClassOf<Jogger>();
#elif defined(SCRIPT_TYPE_ERROR_UNLINED_HANDLE)
    Obj<Jogger> jogger;
    // Member functions of a class template are compiled only when used, so this call makes the
    // handle's access to Jogger compile too.
    jogger->Update();
#elif defined(SCRIPT_TYPE_ERROR_UNLINED_MAKE_REF)
    MakeRef<Crate>();
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_LAMBDA)
    int steps = 3;
    // Captures live in the lambda object, not in the coroutine frame, and this one refers to a
    // local that ends with Use.
    auto body = [&steps]() -> IEnumerator {
        ++steps;
        co_return;
    };
    walker->StartCoroutine(body());
#elif defined(SCRIPT_TYPE_ERROR_MESSAGE_TWO_ARGUMENTS)
    walker->SendMessage<&Walker::Push>(1);
#elif defined(SCRIPT_TYPE_ERROR_MESSAGE_VALUE)
    // A string has no conversion to the int that Hit takes, unlike the 2.5f above.
    gameObject->SendMessage<&Walker::Hit>(System::String(u"ten"));
#elif defined(SCRIPT_TYPE_ERROR_MESSAGE_STATIC)
    // Reset is static, so its address is a plain function pointer and there is no object for the
    // message to act on.
    walker->SendMessage<&Walker::Reset>();
#endif
}

} // namespace TypeErrors
