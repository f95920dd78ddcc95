#pragma once

#include <cstdint>
#include <vector>

// Which components may sit together on one game object: for every component class, the classes a game object
// must have before it is added (required), the classes that must not be present with it (conflicting), and
// whether more than one component of exactly that class may be added.
//
// The table is expanded once from a fixed list of rows naming engine classes: a row on a class applies to every
// registered class derived from it, so a lookup is one map search by exact class ID and never walks the class
// hierarchy. Rows naming classes that are not registered have no effect. Main thread only.

// Sorted ascending, no duplicates.
using ComponentClassList = std::vector<int32_t>;

// The required classes of exactly this class ID (empty when none).
const ComponentClassList& GetRequiredComponentClasses(int32_t classID);
// The conflicting classes of exactly this class ID (empty when none).
const ComponentClassList& GetConflictingComponentClasses(int32_t classID);
// True when components of exactly this class may be added more than once to one game object.
bool DoesComponentAllowMultipleInclusion(int32_t classID);
// Binary search in a sorted list.
bool ClassListContains(const ComponentClassList& list, int32_t classID);

// Builds the table when it is not built yet. The table is rebuilt when the class registry rebuilt its derivation
// bits since (classes registered late, for example by a module started after the first lookup).
void InitComponentRequirements();
