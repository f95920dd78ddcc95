#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/hooks/ScriptCallHooks.h"

class Component;
class GameObject;
class Object;
struct ScriptingClass;
struct ScriptingObject;
struct ScriptingWrapper;

// The pairing of engine objects with their script-side wrappers, method lookup by name, and calls of a named script
// method on the script components of a game object or a hierarchy (the script API's SendMessage and
// BroadcastMessage). The script runtime is reached through the script host's hooks (ScriptCallHooks,
// ScriptComponentHooks); without them there are no wrappers, no methods and no calls. Main thread only, except
// Object::AttachScriptingObject.

// The object's wrapper, made on first request: the script class registered for the object's class, or for its
// nearest base class that has one, allocated without a constructor and attached. Null for null, for a script
// component without a script instance (class 114) and when no class up to Object has a script class.
ScriptingWrapper* GetOrCreateScriptingObject(Object* object);

// The named method of a class looked up by namespace and name (any argument count, base classes searched); the null
// method when the class or the method is not found. The assembly name does not narrow the search.
ScriptingMethod ScriptingFindMethodByClassName(const char* assemblyName, const char* nameSpace, const char* className,
                                               const char* methodName);
// The same class lookup, then ScriptingFindMethodInHierarchy.
ScriptingMethod ScriptingFindMethodInHierarchyByClassName(const char* assemblyName, const char* nameSpace,
                                                          const char* className, const char* methodName, int flags);
// The first method of that name passing the flags, in the class and then in its bases, nearest first; flag 8 keeps
// the search to the class itself. The null method for a null class.
ScriptingMethod ScriptingFindMethodInHierarchy(ScriptingClass* scriptClass, const char* methodName, int flags);
// The method of that name on a script component's script class (instance methods, bases searched); the null method
// when the component has no script instance.
ScriptingMethod FindScriptComponentMethod(Component& behaviour, const char* methodName);

// Calls the named method, with the argument, on every script component of the game object that has a script
// instance and such a method, in component order. Nothing happens on a game object that is not active in the
// hierarchy. Components added by a call are reached when their slot lies further on. True when at least one method
// was called; a call that destroys the game object ends the walk at once (true).
bool CallScriptMethodOnGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// The same with the name in an engine string.
bool CallScriptMethodOnGameObject(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument);
// The same on the game object, then depth first on its children's subtrees in child order. The children are those
// of the moment the game object's own calls are done: a child destroyed by an earlier call is skipped, one added is
// not visited.
bool CallScriptMethodOnHierarchy(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
bool CallScriptMethodOnHierarchy(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument);

// The script API's immediate destruction: with the check whether a component may be removed; the script's flag is
// not passed on.
void DestroyObjectImmediateFromScript(Object* object, bool unused);
// The script API's unloading of an asset: deleted without leaving its serialized file, so it can be loaded again.
// Null does nothing.
void UnloadObjectFromScript(Object* object);
