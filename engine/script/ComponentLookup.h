#pragma once

#include <cstdint>
#include <vector>

class Component;
class ComponentResultList;
class GameObject;
struct ScriptClass;
namespace System {
class Object;
}
namespace TavroEngine {
class Component;
}

// Component lookups by script type (GetComponent(Type) and its relatives). A type that stands for an engine class
// (Camera, Transform, Renderer...) is searched by class ID: a component matches when its class is the wanted one or
// derives from it, except for Camera (20) and Animation (111), which match only exactly. Any other type is searched
// by script class: a script component (114) matches when its script class is the type or derives from it.
// Main thread only.

// The engine class ID a type is searched by, or -1 for a search by script class.
int32_t GetComponentSearchClassID(const ScriptClass* type);

// The matches on one game object in component order; nothing when the game object is not active in the
// hierarchy unless includeInactive is set.
void FindComponentsOfType(GameObject& gameObject, const ScriptClass* type, bool includeInactive,
                          std::vector<Component*>& result);

// The matches of a game object and, when recursive, of its children's subtrees depth first (or, towards parents,
// of its ancestors up to the root), in that order.
void CollectComponentsOfType(GameObject& gameObject, const ScriptClass* type, bool recursive, bool includeInactive,
                             bool towardsParents, std::vector<Component*>& result);

// The first match on the game object itself, active or not, as its wrapper; null when none or when that match has
// no wrapper (a script component without instance). A null type raises
// ArgumentException "Type cannot be null." into the calling script code.
TavroEngine::Component* GetComponentByType(GameObject& gameObject, const ScriptClass* type);
// The same for a class that is known not to be null.
TavroEngine::Component* GetComponentByClass(GameObject& gameObject, const ScriptClass* type);

// GetComponentsInternal: the matches of CollectComponentsOfType as a new array of their wrappers (null for a match
// without one), handed over with one reference that the caller adopts; never null. With isGenericTypeArray the
// array's element type is the search type (built by the maker a typed form registered for it, ComponentResultList.h;
// Component without one), otherwise Component. A null type raises ArgumentException "Type cannot be null.".
System::Object* GetComponentsByType(GameObject& gameObject, const ScriptClass* type, bool isGenericTypeArray,
                                    bool recursive, bool includeInactive, bool towardsParents);
// GetComponentsForListInternal: the same search written into the caller's list. A null list raises
// ArgumentException "The results list cannot be null" before anything is searched, then a null type the one of
// GetComponentsByType.
void GetComponentsIntoList(GameObject& gameObject, const ScriptClass* type, bool recursive, bool includeInactive,
                           bool towardsParents, ComponentResultList* list);
