/*
 * Keeps two maps from class ID to sorted class list and one set of class IDs, filled from the
 * constant name rows below. The containers are created and deleted through the runtime init
 * registry, but filled only when a lookup first needs them. The three table lookups start with
 * InitComponentRequirements, which refills everything once the class registry version has moved
 * on. Returned lists live inside the maps, so a reference must not be kept across a rebuild or
 * clean-up.
 */
#include "engine/core/object/gameobject/ComponentRequirement.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {

using ClassListMap = std::map<int32_t, ComponentClassList>;
using ClassSet = std::set<int32_t>;

// The three containers exist together, between init and clean-up; outside that span they are null
// and lookups must cope with it.
ClassListMap* gRequiredComponents = nullptr;
ClassListMap* gConflictingComponents = nullptr;
ClassSet* gAllowMultipleComponents = nullptr;

// Set before the rows are applied, together with the registry version the expansion was made against.
bool gRequirementTableBuilt = false;
uint32_t gRequirementTableVersion = 0;

// Creates the containers empty; class names are not resolved until the first lookup.
void InitComponentRequirementTables() {
    gRequiredComponents = TAVRO_NEW(ClassListMap, kMemResource)();
    gConflictingComponents = TAVRO_NEW(ClassListMap, kMemResource)();
    gAllowMultipleComponents = TAVRO_NEW(ClassSet, kMemResource)();
}

void CleanupComponentRequirementTables() {
    TAVRO_DELETE(gRequiredComponents, kMemResource);
    TAVRO_DELETE(gConflictingComponents, kMemResource);
    TAVRO_DELETE(gAllowMultipleComponents, kMemResource);
    gRequiredComponents = nullptr;
    gConflictingComponents = nullptr;
    gAllowMultipleComponents = nullptr;
    // Without this reset, a second init under an unchanged registry version would count as built
    // and its new containers would stay empty.
    gRequirementTableBuilt = false;
}

// Registers both functions during static initialization; the constant exists only to make that
// call happen.
[[maybe_unused]] const bool gContainersRegistered = RuntimeInitCleanupRegistry::Register(
    0, &InitComponentRequirementTables, &CleanupComponentRequirementTables);

// `name` is spread over its derived classes when a row is applied, while `other` is stored as it
// stands.
struct ClassPair {
    const char* name;
    const char* other;
};

// (component class, the class it requires)
constexpr ClassPair kRequirementRows[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"TextMesh", "Transform"},
    {"Collider", "Transform"},
    {"Halo", "Transform"},
    {"Cloth", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "MeshRenderer"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Canvas", "RectTransform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// The 3D physics classes and the 2D ones never share a game object.
constexpr const char* kPhysics3DClasses[] = {"Rigidbody", "Collider", "Joint", "ConstantForce"};
constexpr const char* kPhysics2DClasses[] = {"Rigidbody2D", "Collider2D", "Joint2D"};

// (component class, a class it conflicts with), besides the physics pairs.
constexpr ClassPair kConflictRows[] = {
    {"MeshFilter", "SpriteRenderer"},
    {"MeshRenderer", "SpriteRenderer"},
    {"SpriteRenderer", "MeshFilter"},
    {"SpriteRenderer", "MeshRenderer"},
};

// Matched by exact class, so a derived class needs its own entry: the joints are listed one by one
// and not through "Joint".
constexpr const char* kAllowMultipleClasses[] = {
    "SpringJoint2D", "DistanceJoint2D",  "HingeJoint2D",      "SliderJoint2D",  "WheelJoint2D",      "HingeJoint",
    "FixedJoint",    "CharacterJoint",   "ConfigurableJoint", "SpringJoint",    "AudioSource",       "OffMeshLink",
    "Skybox",        "ScriptBehaviour",  "NetworkView",       "BoxCollider",    "SphereCollider",    "CapsuleCollider",
    "MeshCollider",  "CircleCollider2D", "BoxCollider2D",     "EdgeCollider2D", "PolygonCollider2D",
};

// Keeps the order that ClassListContains relies on. Inserting 20 into {4, 54} stops at 54 and
// gives {4, 20, 54}; inserting 20 again finds it and changes nothing, as when a class and its base
// both have a row for the same `other`.
void InsertSorted(ComponentClassList& list, int32_t classID) {
    auto position = std::lower_bound(list.begin(), list.end(), classID);
    if (position == list.end() || *position != classID)
        list.insert(position, classID);
}

// Gives every registered class that is `name` or derives from it (abstract ones included) the class `other` in
// its list of `map`.
void RegisterExpandedRow(ClassListMap& map, const char* name, const char* other) {
    const int32_t classID = Object::StringToClassID(name);
    const int32_t otherID = Object::StringToClassID(other);
    // -1 means the name is not registered; either side missing drops the whole row.
    if (classID == -1 || otherID == -1)
        return;
    std::vector<int32_t> derived;
    Object::FindAllDerivedClasses(classID, &derived, false);
    // Classes derived from `other` are not added to the list, so a reader has to compare
    // components by derivation, as GameObject::FindConflictingComponent does.
    for (int32_t derivedID : derived)
        InsertSorted(map[derivedID], otherID);
}

void RegisterRequiredComponent(const char* name, const char* requiredName) {
    RegisterExpandedRow(*gRequiredComponents, name, requiredName);
}

// Records one direction only; a mutual conflict takes a second call with the names swapped.
void RegisterConflictingComponents(const char* name, const char* conflictingName) {
    RegisterExpandedRow(*gConflictingComponents, name, conflictingName);
}

void RegisterAllowMultipleComponent(const char* name) {
    const int32_t classID = Object::StringToClassID(name);
    if (classID != -1)
        gAllowMultipleComponents->insert(classID);
}

const ComponentClassList& EmptyClassList() {
    // A static local, so the returned reference stays valid even when no containers exist.
    static const ComponentClassList empty;
    return empty;
}

// A class without rows gets an empty entry of its own on its first lookup, so every class answers with its own
// list; only while no containers exist is the shared empty list the answer.
const ComponentClassList& FindList(ClassListMap* map, int32_t classID) {
    if (map == nullptr)
        return EmptyClassList();
    // The insertion made here for an unknown class leaves references handed out earlier valid,
    // because std::map does not move its elements.
    return (*map)[classID];
}

} // namespace

void InitComponentRequirements() {
    const uint32_t version = Object::GetClassRegistryVersion();
    // A table built at version 3 is kept while the registry still reports 3 and refilled once it
    // reports another value.
    if (gRequirementTableBuilt && gRequirementTableVersion == version)
        return;
    // Without containers (before start-up or after clean-up) there is nothing to build into; lookups answer empty.
    if (gRequiredComponents == nullptr || gConflictingComponents == nullptr || gAllowMultipleComponents == nullptr)
        return;
    // Marked as built only past the container check, so a call made too early is simply tried
    // again later. From here on, a nested call returns at once and does not clear a half-filled
    // table.
    gRequirementTableBuilt = true;
    gRequirementTableVersion = version;

    // Emptied first because rows are only ever added: entries from the previous derivation state
    // would otherwise survive the refill.
    gRequiredComponents->clear();
    gConflictingComponents->clear();
    gAllowMultipleComponents->clear();

    // The order of the rows does not matter, since each list is sorted as it grows.
    for (const ClassPair& row : kRequirementRows)
        RegisterRequiredComponent(row.name, row.other);
    for (const ClassPair& row : kConflictRows)
        RegisterConflictingComponents(row.name, row.other);
    for (const char* physics3D : kPhysics3DClasses) {
        for (const char* physics2D : kPhysics2DClasses) {
            // Lookups go by the class asked about, so each pair is entered both ways: 4 classes
            // times 3, twice, makes 24 rows before expansion.
            RegisterConflictingComponents(physics3D, physics2D);
            RegisterConflictingComponents(physics2D, physics3D);
        }
    }
    for (const char* name : kAllowMultipleClasses)
        RegisterAllowMultipleComponent(name);
}

const ComponentClassList& GetRequiredComponentClasses(int32_t classID) {
    InitComponentRequirements();
    return FindList(gRequiredComponents, classID);
}

const ComponentClassList& GetConflictingComponentClasses(int32_t classID) {
    InitComponentRequirements();
    return FindList(gConflictingComponents, classID);
}

bool DoesComponentAllowMultipleInclusion(int32_t classID) {
    InitComponentRequirements();
    // Without containers the answer is false, meaning a single component per game object.
    return gAllowMultipleComponents != nullptr && gAllowMultipleComponents->count(classID) != 0;
}

bool ClassListContains(const ComponentClassList& list, int32_t classID) {
    // Finds exact IDs only; a list holding a base class does not contain its derived classes. An
    // unsorted list would give wrong answers.
    return std::binary_search(list.begin(), list.end(), classID);
}
