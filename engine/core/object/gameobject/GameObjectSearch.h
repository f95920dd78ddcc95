#pragma once

#include <cstdint>
#include <string>

class Component;
class GameObject;
class MessageDefinition;
class Object;
class ScriptAsset;
class Transform;
struct MessageArgument;
template <typename T> class DynamicArray;

// Searches over game objects that the script API and the engine modules share: components over a hierarchy, active
// game objects by tag, the main camera, tag names given by scripts, the description of an object, and one message
// to every active game object. The searches change nothing but their output and call no component code. Main
// thread only.

// Appends every component of the game object and its descendants whose class is `classID` or derives from it, in
// pre-order (a game object's own matches first, children in child order). Without `includeInactive`, a game object
// that is not active in the hierarchy contributes nothing, and neither does anything below it.
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int32_t classID,
                             DynamicArray<Component*>& result);
// The same with the exact class ID and regardless of activity.
void GetComponentsInChildrenExactClass(GameObject& gameObject, int32_t classID, DynamicArray<Component*>& result);
// The first component of exactly `classID` on the game object or, failing that, on its nearest ancestor that has
// one; null when there is none or the game object has no transform.
Component* GetComponentInParents(GameObject& gameObject, int32_t classID);
// For any class but the script component class: the first component that is or derives from `classID`. For the
// script component class: the first script component whose script object's class is the class `script` names or
// derives from it (components without a script object are passed over); null when `script` is null or names no
// loaded class.
Component* GetComponentByClassIDOrScript(GameObject& gameObject, int32_t classID, ScriptAsset* script);

// The first active game object with the tag, in the order of the tagged active list; tag 0 finds nothing (untagged
// game objects are in a list of their own).
GameObject* FindGameObjectWithTag(uint32_t tag);
// Appends all of them, in the same order.
void FindGameObjectsWithTag(uint32_t tag, DynamicArray<GameObject*>& result);
// The first enabled camera (class 20) on a game object tagged "MainCamera" (tag 5): FindEnabledComponentWithTag.
Component* FindMainCamera();
// Over the active game objects with the tag, in tagged-list order: each one's first component of exactly `classID`,
// the first of them that is enabled. A component that is not a behaviour cannot be switched off and counts as
// enabled. Null when there is none.
Component* FindEnabledComponentWithTag(uint32_t tag, int32_t classID);

// The tag number of a tag name given by a script. An unknown name raises the script exception "Tag: %s is not
// defined!" through the script host; without a script host it is logged as an error and -1 is returned.
int32_t TagFromScriptString(const char* name);

// "name (type)": the type is "TavroEngine." and the class name, or, for a script component, the namespace-qualified
// class name of its script. "null" for null.
std::string ObjectToString(Object* object);

// Sends the message to every game object that is active in the hierarchy, in ascending instance ID. The receivers
// are fixed before the first delivery: a game object activated meanwhile gets nothing, one destroyed or deactivated
// by an earlier receiver is skipped.
void SendMessageToEveryone(const MessageDefinition& message, MessageArgument& argument);
