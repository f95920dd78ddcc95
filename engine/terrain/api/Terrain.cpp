/*
 * Implements the terrain script classes as thin calls into native code, each bound by a managed
 * signature string. Most Terrain calls carry a native instance handle from InstanceObject, which
 * constructs the instance on demand and loads it with the component's fields. A setting therefore
 * exists twice, in its field and in the native instance; setters write both and getters compare
 * them. OnDestroy releases the instance and clears the handle. The registrations at the end
 * describe the classes and their serialised fields to the script runtime.
 */
#include "engine/terrain/api/Terrain.h"

#include <vector>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/InternalCalls.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The names given here are strings, so renaming an enumerator in C++ does not rename it for
// scripts.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TerrainRenderFlags, "TavroEngine", "TerrainRenderFlags",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::TerrainRenderFlags;
    klass.EnumValue("heightmap", TerrainRenderFlags::heightmap);
    klass.EnumValue("trees", TerrainRenderFlags::trees);
    klass.EnumValue("details", TerrainRenderFlags::details);
    // The union of the three flags above: 1 + 2 + 4 = 7. A new flag has to be added to this value
    // as well.
    klass.EnumValue("all", TerrainRenderFlags::all);
}

// Apart from NoChange, each value is a single bit, so changes can be combined: Heightmap with
// TreeInstances is 1 + 2 = 3.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TerrainChangedFlags, "TavroEngine", "TerrainChangedFlags",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::TerrainChangedFlags;
    klass.EnumValue("NoChange", TerrainChangedFlags::NoChange);
    klass.EnumValue("Heightmap", TerrainChangedFlags::Heightmap);
    klass.EnumValue("TreeInstances", TerrainChangedFlags::TreeInstances);
    klass.EnumValue("DelayedHeightmapUpdate", TerrainChangedFlags::DelayedHeightmapUpdate);
    klass.EnumValue("FlushEverythingImmediately", TerrainChangedFlags::FlushEverythingImmediately);
    klass.EnumValue("RemoveDirtyDetailsImmediately", TerrainChangedFlags::RemoveDirtyDetailsImmediately);
    klass.EnumValue("WillBeDestroyed", TerrainChangedFlags::WillBeDestroyed);
}

namespace TavroEngine {

namespace {

using Instance = System::IntPtr;

// Exact comparison with no tolerance, so the smallest float difference counts as drift. NaN
// differs from itself, so a NaN setting is pushed again on every read.
template <class T> bool Differ(const T& a, const T& b) {
    return a != b;
}
// Goes through Obj's own == rather than comparing raw pointers, so object identity is decided in
// one place.
template <class A, class B> bool DifferObjects(const Obj<A>& a, const Obj<B>& b) {
    return !(a == b);
}

} // namespace

bool TerrainData::HasUser(Obj<GameObject> user) {
    // The function-local static is built on the first call and reused afterwards. The string names
    // the managed method with its parameter types; the compiler cannot check it against the
    // function pointer type, so the two must be changed together.
    static InternalCall<bool (*)(TerrainData*, GameObject*)> s_Call(
        "TavroEngine.TerrainData::HasUser(TavroEngine.GameObject)");
    return s_Call.Get()(this, user.Get());
}

// Nothing is kept on the managed side here, unlike in Terrain: the value goes straight to the
// native collider, without an instance handle.
void TerrainCollider::set_terrainData(Obj<TerrainData> value) {
    static InternalCall<void (*)(TerrainCollider*, TerrainData*)> s_Call(
        "TavroEngine.TerrainCollider::set_terrainData(TavroEngine.TerrainData)");
    s_Call.Get()(this, value.Get());
}

// This call and the next two pass the component itself and do not go through InstanceObject.
// InstanceObject calls this one and Construct, so fetching the handle here would recurse.
void Terrain::MakeSureObjectIsAlive() {
    static InternalCall<void (*)(Terrain*)> s_Call("TavroEngine.Terrain::MakeSureObjectIsAlive()");
    s_Call.Get()(this);
}

// Returns a bare instance; InstanceObject has to push the settings into it before it is used.
System::IntPtr Terrain::Construct() {
    static InternalCall<Instance (*)(Terrain*)> s_Call("TavroEngine.Terrain::Construct()");
    return s_Call.Get()(this);
}

// Takes the handle as an argument and leaves m_TerrainInstance alone, so the caller must clear the
// field afterwards.
void Terrain::Cleanup(System::IntPtr terrainInstance) {
    static InternalCall<void (*)(Terrain*, Instance)> s_Call("TavroEngine.Terrain::Cleanup(System.IntPtr)");
    s_Call.Get()(this, terrainInstance);
}

// One setting: the getter pushes the managed value back when the native one drifted; the setter stores and pushes.
#define TAVRO_TERRAIN_SETTING(Type, NativeType, property, field, Name, TypeName)                                       \
    namespace {                                                                                                        \
    NativeType Native_Get##Name(Terrain* self, Instance instance) {                                                    \
        static InternalCall<NativeType (*)(Terrain*, Instance)> s_Call(                                                \
            "TavroEngine.Terrain::Internal_Get" #Name "(System.IntPtr)");                                              \
        return s_Call.Get()(self, instance);                                                                           \
    }                                                                                                                  \
    void Native_Set##Name(Terrain* self, Instance instance, NativeType value) {                                        \
        static InternalCall<void (*)(Terrain*, Instance, NativeType)> s_Call(                                          \
            "TavroEngine.Terrain::Internal_Set" #Name "(System.IntPtr," TypeName ")");                                 \
        s_Call.Get()(self, instance, value);                                                                           \
    }                                                                                                                  \
    }                                                                                                                  \
    Type Terrain::property() {                                                                                         \
        if (Differ(field, Type(Native_Get##Name(this, InstanceObject()))))                                             \
            Native_Set##Name(this, InstanceObject(), field);                                                           \
        return field;                                                                                                  \
    }                                                                                                                  \
    void Terrain::set_##property(Type value) {                                                                         \
        field = value;                                                                                                 \
        Native_Set##Name(this, InstanceObject(), value);                                                               \
    }

// Each use makes four functions: the property's getter and setter, and the Native_Get and
// Native_Set pair that InstanceObject also calls, which is why these stand above it. Here they are
// treeDistance, set_treeDistance, Native_GetTreeDistance and Native_SetTreeDistance, the last
// bound to "Internal_SetTreeDistance(System.IntPtr,System.Single)". With 5000 in the field and 200
// in the native instance, reading pushes 5000 and returns 5000. The last argument must name the
// managed type that matches the native one. Note that basemapDistance is stored in
// m_SplatMapDistance.
TAVRO_TERRAIN_SETTING(float, float, treeDistance, m_TreeDistance, TreeDistance, "System.Single")
TAVRO_TERRAIN_SETTING(float, float, treeBillboardDistance, m_TreeBillboardDistance, TreeBillboardDistance,
                      "System.Single")
TAVRO_TERRAIN_SETTING(float, float, treeCrossFadeLength, m_TreeCrossFadeLength, TreeCrossFadeLength, "System.Single")
TAVRO_TERRAIN_SETTING(int32_t, int32_t, treeMaximumFullLODCount, m_TreeMaximumFullLODCount, TreeMaximumFullLODCount,
                      "System.Int32")
TAVRO_TERRAIN_SETTING(float, float, detailObjectDistance, m_DetailObjectDistance, DetailObjectDistance,
                      "System.Single")
TAVRO_TERRAIN_SETTING(float, float, detailObjectDensity, m_DetailObjectDensity, DetailObjectDensity, "System.Single")
TAVRO_TERRAIN_SETTING(float, float, heightmapPixelError, m_HeightmapPixelError, HeightmapPixelError, "System.Single")
TAVRO_TERRAIN_SETTING(int32_t, int32_t, heightmapMaximumLOD, m_HeightmapMaximumLOD, HeightmapMaximumLOD,
                      "System.Int32")
TAVRO_TERRAIN_SETTING(float, float, basemapDistance, m_SplatMapDistance, BasemapDistance, "System.Single")
TAVRO_TERRAIN_SETTING(int32_t, int32_t, lightmapIndex, m_LightmapIndex, LightmapIndex, "System.Int32")
TAVRO_TERRAIN_SETTING(int32_t, int32_t, lightmapSize, m_LightmapSize, LightmapSize, "System.Int32")
TAVRO_TERRAIN_SETTING(bool, bool, castShadows, m_CastShadows, CastShadows, "System.Boolean")
TAVRO_TERRAIN_SETTING(bool, bool, drawTreesAndFoliage, m_DrawTreesAndFoliage, DrawTreesAndFoliage, "System.Boolean")
TAVRO_TERRAIN_SETTING(bool, bool, collectDetailPatches, m_CollectDetailPatches, CollectDetailPatches,
                      "System.Boolean")
#undef TAVRO_TERRAIN_SETTING

namespace {

// The two object settings are written out by hand because a reference has to be unwrapped to a raw
// pointer for the call and wrapped again for the comparison, which the macro does not do.
TerrainData* Native_GetTerrainData(Terrain* self, Instance instance) {
    static InternalCall<TerrainData* (*)(Terrain*, Instance)> s_Call(
        "TavroEngine.Terrain::Internal_GetTerrainData(System.IntPtr)");
    return s_Call.Get()(self, instance);
}
void Native_SetTerrainData(Terrain* self, Instance instance, TerrainData* value) {
    static InternalCall<void (*)(Terrain*, Instance, TerrainData*)> s_Call(
        "TavroEngine.Terrain::Internal_SetTerrainData(System.IntPtr,TavroEngine.TerrainData)");
    s_Call.Get()(self, instance, value);
}
Material* Native_GetMaterialTemplate(Terrain* self, Instance instance) {
    static InternalCall<Material* (*)(Terrain*, Instance)> s_Call(
        "TavroEngine.Terrain::Internal_GetMaterialTemplate(System.IntPtr)");
    return s_Call.Get()(self, instance);
}
// Like the other Native_Set functions, it expects a handle already fetched by the caller and does
// not touch the managed field.
void Native_SetMaterialTemplate(Terrain* self, Instance instance, Material* value) {
    static InternalCall<void (*)(Terrain*, Instance, Material*)> s_Call(
        "TavroEngine.Terrain::Internal_SetMaterialTemplate(System.IntPtr,TavroEngine.Material)");
    s_Call.Get()(self, instance, value);
}

} // namespace

Obj<TerrainData> Terrain::terrainData() {
    // The raw native pointer is wrapped in an Obj first, so both sides are compared by the same
    // rule. When they differ, the native side is overwritten and the field is left as it is.
    if (DifferObjects(m_TerrainData, Obj<TerrainData>(Native_GetTerrainData(this, InstanceObject()))))
        Native_SetTerrainData(this, InstanceObject(), m_TerrainData.Get());
    return m_TerrainData;
}
void Terrain::set_terrainData(Obj<TerrainData> value) {
    // The field is written before InstanceObject runs. If that call has to construct the instance,
    // the instance is loaded with the new data at once and never sees the old one.
    m_TerrainData = value;
    Native_SetTerrainData(this, InstanceObject(), value.Get());
}

Obj<Material> Terrain::materialTemplate() {
    // InstanceObject may construct the instance during this read; it then receives the template
    // before it is compared.
    if (DifferObjects(m_MaterialTemplate, Obj<Material>(Native_GetMaterialTemplate(this, InstanceObject()))))
        Native_SetMaterialTemplate(this, InstanceObject(), m_MaterialTemplate.Get());
    return m_MaterialTemplate;
}
void Terrain::set_materialTemplate(Obj<Material> value) {
    // Same order as in set_terrainData: field first, then the push.
    m_MaterialTemplate = value;
    Native_SetMaterialTemplate(this, InstanceObject(), value.Get());
}

// These flags have no managed field. They are read from the native instance each time, and
// InstanceObject does not restore them when it constructs a new instance.
TerrainRenderFlags Terrain::editorRenderFlags() {
    static InternalCall<int32_t (*)(Terrain*, Instance)> s_Call(
        "TavroEngine.Terrain::GetEditorRenderFlags(System.IntPtr)");
    return TerrainRenderFlags(s_Call.Get()(this, InstanceObject()));
}
void Terrain::set_editorRenderFlags(TerrainRenderFlags value) {
    static InternalCall<void (*)(Terrain*, Instance, int32_t)> s_Call(
        "TavroEngine.Terrain::SetEditorRenderFlags(System.IntPtr,System.Int32)");
    // The enum crosses as a plain Int32, as the signature string says; the getter casts it back.
    s_Call.Get()(this, InstanceObject(), int32_t(value));
}

// Gives the native handle that the other calls pass on. Calling it can have side effects: the
// first use constructs the instance and pushes all sixteen serialised fields. A new setting needs
// a push here as well as its field registration, or a fresh instance would keep its native default
// until the first read or write of that setting.
System::IntPtr Terrain::InstanceObject() {
    // Runs ahead of the early return, so the check is made on every use and not just on the first.
    MakeSureObjectIsAlive();
    if (m_TerrainInstance.value != nullptr)
        return m_TerrainInstance;
    // Stored before the pushes, so a call that comes back to InstanceObject while they run gets
    // this handle and does not construct a second instance.
    m_TerrainInstance = Construct();
    // Every setting goes to the new instance, in this order.
    Native_SetTerrainData(this, m_TerrainInstance, m_TerrainData.Get());
    // The pushes use the Native_Set functions directly; the property setters would rewrite the
    // fields and repeat the alive check for each value.
    Native_SetTreeDistance(this, m_TerrainInstance, m_TreeDistance);
    Native_SetTreeBillboardDistance(this, m_TerrainInstance, m_TreeBillboardDistance);
    Native_SetTreeCrossFadeLength(this, m_TerrainInstance, m_TreeCrossFadeLength);
    Native_SetTreeMaximumFullLODCount(this, m_TerrainInstance, m_TreeMaximumFullLODCount);
    Native_SetDetailObjectDistance(this, m_TerrainInstance, m_DetailObjectDistance);
    Native_SetDetailObjectDensity(this, m_TerrainInstance, m_DetailObjectDensity);
    Native_SetHeightmapPixelError(this, m_TerrainInstance, m_HeightmapPixelError);
    Native_SetBasemapDistance(this, m_TerrainInstance, m_SplatMapDistance);
    Native_SetHeightmapMaximumLOD(this, m_TerrainInstance, m_HeightmapMaximumLOD);
    Native_SetCastShadows(this, m_TerrainInstance, m_CastShadows);
    Native_SetLightmapIndex(this, m_TerrainInstance, m_LightmapIndex);
    Native_SetLightmapSize(this, m_TerrainInstance, m_LightmapSize);
    Native_SetDrawTreesAndFoliage(this, m_TerrainInstance, m_DrawTreesAndFoliage);
    Native_SetCollectDetailPatches(this, m_TerrainInstance, m_CollectDetailPatches);
    // A template that was never assigned is pushed too, as whatever Get returns for an empty Obj.
    Native_SetMaterialTemplate(this, m_TerrainInstance, m_MaterialTemplate.Get());
    return m_TerrainInstance;
}

float Terrain::SampleHeight(const Vector3& worldPosition) {
    static InternalCall<float (*)(Terrain*, Instance, Vector3*)> s_Call(
        "TavroEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight(TavroEngine.Terrain,System.IntPtr,"
        "TavroEngine.Vector3&)");
    // The native side takes a non-const pointer, matching the by-reference parameter in the
    // signature, so it gets a local copy and the caller's const vector cannot be altered.
    Vector3 position = worldPosition;
    return s_Call.Get()(this, InstanceObject(), &position);
}

void Terrain::ApplyDelayedHeightmapModification() {
    static InternalCall<void (*)(Terrain*, Instance)> s_Call(
        "TavroEngine.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)");
    // Fetching the handle first means that this also works as the first call on a component, as
    // with the other instance calls below.
    s_Call.Get()(this, InstanceObject());
}

void Terrain::AddTreeInstance(const TreeInstance& instance) {
    static InternalCall<void (*)(Terrain*, Instance, TreeInstance*)> s_Call(
        "TavroEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(TavroEngine.Terrain,System.IntPtr,"
        "TavroEngine.TreeInstance&)");
    // A local copy for the same reason as in SampleHeight; it lives until the call returns, so the
    // pointer is valid just for that time.
    TreeInstance tree = instance;
    s_Call.Get()(this, InstanceObject(), &tree);
}

// The prototype index is handed over unchanged, and no count of removed trees comes back to the
// script.
void Terrain::RemoveTrees(const Vector2& position, float radius, int32_t prototypeIndex) {
    static InternalCall<void (*)(Terrain*, Instance, Vector2*, float, int32_t)> s_Call(
        "TavroEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees(TavroEngine.Terrain,System.IntPtr,"
        "TavroEngine.Vector2&,System.Single,System.Int32)");
    Vector2 point = position;
    s_Call.Get()(this, InstanceObject(), &point, radius, prototypeIndex);
}

Vector3 Terrain::GetPosition() {
    static InternalCall<Vector3 (*)(Terrain*, Instance)> s_Call(
        "TavroEngine.Terrain::Internal_GetPosition(System.IntPtr)");
    // The position is asked of the native instance on each call; the component caches none.
    return s_Call.Get()(this, InstanceObject());
}

void Terrain::Flush() {
    static InternalCall<void (*)(Terrain*, Instance)> s_Call("TavroEngine.Terrain::Internal_Flush(System.IntPtr)");
    s_Call.Get()(this, InstanceObject());
}

void Terrain::OnTerrainChanged(TerrainChangedFlags flags) {
    static InternalCall<void (*)(Terrain*, Instance, int32_t)> s_Call(
        "TavroEngine.Terrain::Internal_OnTerrainChanged(System.IntPtr,TavroEngine.TerrainChangedFlags)");
    // The flags are handed on as their Int32 value, so a combination such as 3 arrives intact.
    s_Call.Get()(this, InstanceObject(), int32_t(flags));
}

// Native code links instances, not components, so each neighbour is first turned into its handle.
// For a neighbour that has not been used yet, this constructs its instance and loads its settings.
void Terrain::SetNeighbors(Obj<Terrain> left, Obj<Terrain> top, Obj<Terrain> right, Obj<Terrain> bottom) {
    static InternalCall<void (*)(Terrain*, Instance, Instance, Instance, Instance, Instance)> s_Call(
        "TavroEngine.Terrain::Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,"
        "System.IntPtr)");
    const Instance self = InstanceObject();
    // A side without a neighbour becomes a default IntPtr, so a terrain with just a right
    // neighbour passes its own handle, then null, null, the right handle and null.
    auto of = [](Obj<Terrain>& terrain) { return terrain != nullptr ? terrain->InstanceObject() : Instance(); };
    // Separate declarators are evaluated left to right, which fixes the order in which instances
    // may be constructed; as function arguments their order would be unspecified.
    const Instance l = of(left), t = of(top), r = of(right), b = of(bottom);
    s_Call.Get()(this, self, l, t, r, b);
}

void Terrain::OnEnable() {
    static InternalCall<void (*)(Terrain*, Instance)> s_Call("TavroEngine.Terrain::Internal_OnEnable(System.IntPtr)");
    // The first enable of a component usually finds no handle yet, so the instance is constructed
    // with its terrain data before the native enable runs.
    s_Call.Get()(this, InstanceObject());
}

void Terrain::OnDisable() {
    static InternalCall<void (*)(Terrain*, Instance)> s_Call("TavroEngine.Terrain::Internal_OnDisable(System.IntPtr)");
    s_Call.Get()(this, InstanceObject());
}

// The order matters: disabling needs a live instance, and the handle may be cleared only after
// Cleanup has received it.
void Terrain::OnDestroy() {
    // OnDisable goes through InstanceObject, so a component that was never used gets an instance
    // here, and the next line releases it.
    OnDisable();
    Cleanup(m_TerrainInstance);
    // Without this, InstanceObject would go on returning the handle of a released instance.
    m_TerrainInstance = Instance();
}

// Static, so it passes neither a component nor a handle; the raw result is wrapped in an Obj for
// the caller.
Obj<Terrain> Terrain::activeTerrain() {
    static InternalCall<Terrain* (*)()> s_Call("TavroEngine.Terrain::get_activeTerrain()");
    return Obj<Terrain>(s_Call.Get()());
}

Ref<System::Array<Obj<Terrain>>> Terrain::activeTerrains() {
    static InternalCall<Ref<System::Array<Obj<Terrain>>> (*)()> s_Call("TavroEngine.Terrain::get_activeTerrains()");
    return s_Call.Get()();
}

// Creates a static game object with both components, gives both the same data and returns the
// object.
Obj<GameObject> Terrain::CreateTerrainGameObject(Obj<TerrainData> assignTerrain) {
    Obj<GameObject> gameObject =
        GameObject::Create(System::String(u"Terrain"), {&Terrain::StaticClass(), &TerrainCollider::StaticClass()});
    gameObject->set_isStatic(true);
    Obj<Terrain> terrain = gameObject->GetComponent<Terrain>();
    Obj<TerrainCollider> collider = gameObject->GetComponent<TerrainCollider>();
    // A missing component raises NullReferenceException at its first use (->).
    collider->set_terrainData(assignTerrain);
    // Assigned before OnEnable, so the native enable finds the data in place. This is also where
    // the native instance is constructed, through InstanceObject.
    terrain->set_terrainData(assignTerrain);
    terrain->OnEnable();
    return gameObject;
}

// Brings the listed terrains back in line with their data's user lists: no data means disable,
// data that does not count the terrain as a user means disable and enable again, and the rest stay
// untouched.
void Terrain::ReconnectTerrainData() {
    Ref<System::Array<Obj<Terrain>>> listed = activeTerrains();
    // The list is copied before any terrain is switched, so the loop does not depend on the
    // returned array while OnDisable and OnEnable run.
    std::vector<Obj<Terrain>> terrains;
    for (int32_t i = 0; i < listed->Length(); ++i)
        terrains.push_back((*listed)[i]);
    for (Obj<Terrain>& terrain : terrains) {
        // Reading through the getter first corrects a drifted native value, so the user check
        // below is made against the data the native instance now holds.
        Obj<TerrainData> data = terrain->terrainData();
        if (data == nullptr) {
            terrain->OnDisable();
        } else if (!data->HasUser(terrain->gameObject())) {
            // A plain OnEnable would run on an instance that is still enabled; the pair gives it a
            // full restart.
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}

// The empty bodies register the class itself and add no fields; TerrainData and TerrainCollider
// keep no managed state of their own here.
TAVRO_REGISTER_SCRIPT_CLASS(TerrainData, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TerrainCollider, "TavroEngine", kEngineAssembly) {}
// Registers the same sixteen fields that InstanceObject pushes, in the same order.
// m_TerrainInstance is left out of the list: a native handle means nothing outside the run that
// made it, and InstanceObject constructs a new one from these fields.
TAVRO_REGISTER_SCRIPT_CLASS(Terrain, "TavroEngine", kEngineAssembly) {
    klass.Field<&Terrain::m_TerrainData>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_TreeDistance>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_TreeBillboardDistance>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_TreeCrossFadeLength>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_TreeMaximumFullLODCount>()
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_DetailObjectDistance>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_DetailObjectDensity>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_HeightmapPixelError>().Attribute("TavroEngine.SerializeField");
    // This is the value behind basemapDistance, and behind its older name splatmapDistance as
    // well.
    klass.Field<&Terrain::m_SplatMapDistance>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_HeightmapMaximumLOD>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_CastShadows>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_LightmapIndex>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_LightmapSize>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_DrawTreesAndFoliage>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_CollectDetailPatches>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Terrain::m_MaterialTemplate>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine
