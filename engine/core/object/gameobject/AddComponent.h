#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class Component;
class GameObject;
struct ScriptingClass;
template <typename T> class DynamicArray;

// Adding components at run time, with the requirement and conflict rules of the component requirement table and
// the script classes' own attributes, and creating game objects from lists of component class names.
//
// The checks never change anything: the whole list of components to create (the requested one last, each
// missing requirement before what needs it) is collected and checked first, and the first refusal stops
// everything with one message. The message goes into an optional text owned by the caller (null: not kept);
// callers decide whether to log it. Main thread only.

// One component to create: an engine class, or class 114 with the script class it runs.
struct ComponentToAdd {
    int32_t classID;
    ScriptingClass* scriptClass;
};
using ComponentsToAdd = DynamicArray<ComponentToAdd>;

// The new component of classID (requirements added on the way are not returned), or null with the reason in
// `error`.
Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass = nullptr,
                        std::string* error = nullptr);
// By engine class name (the script prefix "TavroEngine." is dropped) or by script class name.
Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error = nullptr);
// Adds the named components in order; a null entry ends the list. A failed name is logged as an error and the
// later names are still added.
void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> componentNames);

// A new game object: reset, named, awakened as created from code and activated, then given the components.
GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames);
// The same with hide flags set first; activated only when `activate` is set.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          std::initializer_list<const char*> componentNames);

// Produces, resets and attaches exactly one component, with no requirement checks. Messages are appended to
// `error`.
Component* AddComponentInternal(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                std::string* error);

// --- The checks, each usable alone ---------------------------------------------------------------------------
// Appends to `toAdd` what must be created for classID (requirements first); `visited` holds every class accepted
// so far in the operation. False, with the message in `error`, at the first refusal.
bool CollectComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                            ComponentsToAdd& toAdd, ComponentsToAdd& visited, std::string* error);
// False when the game object has a component of the class (or derived) and the class may be added only once, or
// when some component conflicts with the class.
bool CanAddComponentOfClass(const GameObject& gameObject, int32_t classID);
// An abstract required class cannot be added automatically; the message lists its concrete classes.
bool CheckRequiredComponentCanBeAdded(const GameObject& gameObject, int32_t classID, std::string* error);
// True when the script class may be added; otherwise `attributeClass` is the class carrying the
// one-per-game-object attribute and `existingClass` the script class of the component already there.
bool CheckDisallowMultipleComponent(const GameObject& gameObject, ScriptingClass* scriptClass,
                                    ScriptingClass** attributeClass, ScriptingClass** existingClass);
// Whether the component's script class (or, for an engine component, its class's script counterpart) is the
// script class or derives from it.
bool ComponentMatchesScriptClass(Component* component, ScriptingClass* scriptClass);
