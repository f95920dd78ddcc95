/*
 * Registers a table of engine classes that are all played by one C++ type, StandInComponent. Each
 * table row gets its own factory, which stores the row's class ID in the new object, and
 * GetClassID reports that ID from then on. The objects write their awake, deactivate and destroy
 * steps to the shared event log and then run whatever callbacks a test has set.
 * EnsureEngineClassStandInsRegistered has to run before one of these classes can be produced by
 * ID.
 */
#include "tests/engine/core/object/EngineClassStandIns.h"

#include <array>
#include <new>
#include <utility>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/TestComponents.h"

namespace {

// One row of the table. Its position matters too: kFactories is built from the same indices, so
// entry i there makes the class of row i.
struct StandInClass {
    int32_t classID;
    int32_t baseClassID;
    const char* name;
    bool isAbstract;
};

// Bases come before the classes derived from them.
constexpr StandInClass kStandIns[] = {
    {33, 2, "MeshFilter", false},
    {25, 2, "Renderer", true},
    {23, 25, "MeshRenderer", false},
    {137, 25, "SkinnedMeshRenderer", false},
    {96, 25, "TrailRenderer", false},
    {199, 25, "ParticleSystemRenderer", false},
    {212, 25, "SpriteRenderer", false},
    {161, 25, "ClothRenderer", false},
    {198, 2, "ParticleSystem", false},
    {20, 2, "Camera", false},
    {124, 2, "FlareLayer", false},
    {92, 2, "GUILayer", false},
    {108, 2, "Light", false},
    {54, 2, "Rigidbody", false},
    {75, 2, "ConstantForce", false},
    {57, 2, "Joint", true},
    {59, 57, "HingeJoint", false},
    {138, 57, "FixedJoint", false},
    {144, 57, "CharacterJoint", false},
    {145, 57, "SpringJoint", false},
    {153, 57, "ConfigurableJoint", false},
    {56, 2, "Collider", true},
    {65, 56, "BoxCollider", false},
    {135, 56, "SphereCollider", false},
    {136, 56, "CapsuleCollider", false},
    {64, 56, "MeshCollider", false},
    {143, 56, "CharacterController", false},
    {146, 56, "WheelCollider", false},
    {154, 56, "TerrainCollider", false},
    {140, 56, "RaycastCollider", false},
    {50, 2, "Rigidbody2D", false},
    {53, 2, "Collider2D", true},
    {58, 53, "CircleCollider2D", false},
    {61, 53, "BoxCollider2D", false},
    {68, 53, "EdgeCollider2D", false},
    {60, 53, "PolygonCollider2D", false},
    {230, 2, "Joint2D", true},
    {229, 230, "AnchoredJoint2D", true},
    {231, 229, "SpringJoint2D", false},
    {232, 229, "DistanceJoint2D", false},
    {233, 229, "HingeJoint2D", false},
    {234, 229, "SliderJoint2D", false},
    {235, 229, "WheelJoint2D", false},
    {133, 2, "GUIElement", true},
    {132, 133, "GUIText", false},
    {180, 2, "AudioBehaviour", true},
    {82, 180, "AudioSource", false},
    {81, 180, "AudioListener", false},
    {167, 2, "AudioReverbZone", false},
    {169, 2, "AudioLowPassFilter", false},
    {168, 2, "AudioEchoFilter", false},
    {170, 2, "AudioDistortionFilter", false},
    {164, 2, "AudioReverbFilter", false},
    {165, 2, "AudioHighPassFilter", false},
    {166, 2, "AudioChorusFilter", false},
    {183, 2, "Cloth", true},
    {160, 183, "InteractiveCloth", false},
    {163, 183, "SkinnedCloth", false},
    {223, 2, "Canvas", false},
    {191, 2, "OffMeshLink", false},
    {114, 2, "ScriptBehaviour", false},
    {142, 18, "AssetBundle", false},
};
constexpr size_t kStandInCount = sizeof(kStandIns) / sizeof(kStandIns[0]);

// The factory signature has no room for a class ID, so the row index is a template argument and
// every row gets a distinct function. ProduceStandIn<9>, for example, makes a Camera with ID 20.
// Returns null when the allocation fails.
template <size_t Index> Object* ProduceStandIn(MemLabelId label, ObjectCreationMode mode) {
    void* memory = TAVRO_MALLOC_ALIGNED(label, sizeof(StandInComponent), 16);
    if (memory == nullptr)
        return nullptr;
    StandInComponent* component = ::new (memory) StandInComponent(label, mode);
    // The constructor leaves the ID at 0, so it must be set before anyone asks the object for its
    // class.
    component->m_StandInClassID = kStandIns[Index].classID;
    return component;
}

// Expands the indices 0 to count - 1 into one function pointer each, in table order. Abstract rows
// get an entry too, which registration leaves unused.
template <size_t... Indices> constexpr auto MakeFactories(std::index_sequence<Indices...>) {
    return std::array<ObjectFactory, sizeof...(Indices)>{&ProduceStandIn<Indices>...};
}
const auto kFactories = MakeFactories(std::make_index_sequence<kStandInCount>());

// Abstract rows count as well. RectTransform (224) is not in the table, so AsStandIn returns null
// for it instead of casting it to the wrong type.
bool IsStandInClass(int32_t classID) {
    for (const StandInClass& standIn : kStandIns) {
        if (standIn.classID == classID)
            return true;
    }
    return false;
}

void Record(const std::string& text) {
    TestEventLog().push_back(text);
}

} // namespace

std::function<void(StandInComponent&)> StandInComponent::s_OnAnyAwake;

StandInComponent::~StandInComponent() {
    // Looks the name up from the stored ID, and the callback below takes no component, because the
    // object is already being torn down.
    Record(std::string("destroyed ") + Object::ClassIDToString(m_StandInClassID));
    if (onDestroyed)
        onDestroyed();
}

void StandInComponent::AwakeFromLoad(AwakeFromLoadMode mode) {
    // The base class goes first, so the log line and both callbacks come after its awake work.
    Component::AwakeFromLoad(mode);
    Record(std::string("awake ") + GetClassName() + " " + std::to_string(int(mode)));
    if (onAwake)
        onAwake(*this);
    if (s_OnAnyAwake)
        s_OnAnyAwake(*this);
}

void StandInComponent::WillDestroy() {
    Record(std::string("willDestroy ") + GetClassName());
    // Set before the callback, so code called from there already sees that destruction has begun;
    // the fake script host answers from this flag.
    willDestroyCalled = true;
    if (onWillDestroy)
        onWillDestroy(*this);
}

void StandInComponent::Deactivate(DeactivateOperation mode) {
    Record(std::string("deactivate ") + GetClassName() + " " + std::to_string(int(mode)));
    if (onDeactivate)
        onDeactivate(*this);
}

void EnsureEngineClassStandInsRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The core's classes and the shared test components, among them the rectangle transform (224).
    EnsureTestComponentClassesRegistered();
    for (size_t i = 0; i < kStandInCount; ++i) {
        const StandInClass& standIn = kStandIns[i];
        // Abstract rows are registered with a null factory, so there is nothing to produce them
        // with.
        if (Object::ClassIDToRTTI(standIn.classID) == nullptr)
            Object::RegisterClass(standIn.classID, standIn.baseClassID, standIn.name, int32_t(sizeof(StandInComponent)),
                                  standIn.isAbstract ? nullptr : kFactories[i], standIn.isAbstract);
    }
    // Must follow the loop so that derivation covers the new rows: HingeJoint (59) then counts as
    // a Joint (57).
    Object::RegisterClassesFromCallbacks();
}

// The class ID alone decides whether the cast is made, so an ID from the table must belong to a
// StandInComponent. Null gives null.
StandInComponent* AsStandIn(Object* object) {
    if (object == nullptr || !IsStandInClass(object->GetClassID()))
        return nullptr;
    return static_cast<StandInComponent*>(object);
}
