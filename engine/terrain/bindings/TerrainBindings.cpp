/*
 * Bridges script-side terrain calls to the native terrain objects. Scripts hold a TerrainInstance
 * as an opaque IntPtr: Terrain_Construct makes it, the script passes it back with later calls, and
 * Terrain_Cleanup deletes it. In between, most functions turn that pointer into a reference
 * through Of, convert the arguments to native types and forward the call. Terrain_OnEnable and
 * Terrain_OnDisable also keep the terrain manager's list in step, and the static activeTerrain
 * getters read that list back as script components. The two Register functions at the end bind
 * each function to the name scripts call it by.
 */
#include "engine/terrain/bindings/TerrainBindings.h"

#include <list>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/ComponentLookup.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainInstance.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/api/Terrain.h"

namespace {

namespace TE = TavroEngine;
using Instance = System::IntPtr;

// Used twice in Terrain_SetMaterialTemplate, for the wrapper lookup and for the type check, so
// both ask for the same class.
constexpr int32_t kMaterialClassID = 21;

// A call on a terrain whose instance was never made (or was freed) raises instead of reaching freed or null memory.
TerrainInstance& Of(Instance instance) {
    // An IntPtr that was never filled in holds zero and is caught here, before any member call.
    if (instance.value == nullptr)
        RaiseNullExceptionObject(nullptr);
    // This dereference relies on the raise above not returning.
    return *static_cast<TerrainInstance*>(instance.value);
}

// Goes from the native instance to its game object and from there to the script-facing component.
// The result is null when the instance, the game object or the component is missing, or when the
// component found is of another type, so callers can hand it straight back to script.
TE::Terrain* TerrainComponentOf(TerrainInstance* terrain) {
    if (terrain == nullptr || terrain->GetGameObject() == nullptr)
        return nullptr;
    return dynamic_cast<TE::Terrain*>(GetComponentByClass(*terrain->GetGameObject(), &TE::Terrain::StaticClass()));
}

// --- TerrainData, TerrainCollider ---------------------------------------------------------------------------------

bool TerrainData_HasUser(TE::TerrainData* self, TE::GameObject* user) {
    ::TerrainData& data = ResolveOrRaise<::TerrainData>(self);
    // The terrain data must resolve or the call raises, while the user may come out as null and is
    // passed on like that.
    return data.HasUser(ResolveOrNull<::GameObject>(user));
}

void TerrainCollider_set_terrainData(TE::TerrainCollider* self, TE::TerrainData* value) {
    // The data is handed over as an instance ID wrapped in a PPtr, so the asset itself is not
    // resolved in this call.
    ResolveOrRaise<::TerrainCollider>(self).SetTerrainData(
        PPtr<::TerrainData>::FromInstanceID(GetInstanceIDFromScriptingWrapper(value)));
}

// --- Terrain --------------------------------------------------------------------------------------------------------

void Terrain_MakeSureObjectIsAlive(TE::Terrain* self) {
    (void)ResolveOrNull<::ScriptBehaviour>(self);
}
// The game object is taken from the behaviour behind the script component, so a component that
// does not resolve raises before anything is allocated. The caller owns the returned pointer and
// has to give it back to Terrain_Cleanup, the one place here that deletes it.
Instance Terrain_Construct(TE::Terrain* self) {
    ::ScriptBehaviour& behaviour = ResolveOrRaise<::ScriptBehaviour>(self);
    return Instance{new TerrainInstance(behaviour.GetGameObject())};
}
// Unlike the other instance calls, this one accepts a null pointer and does nothing, so a
// component that was never constructed can still be cleaned up.
void Terrain_Cleanup(TE::Terrain*, Instance instance) {
    // A freed terrain must not stay listed (its component went away without being disabled).
    if (instance.value == nullptr)
        return;
    auto* terrain = static_cast<TerrainInstance*>(instance.value);
    // The manager's list holds raw pointers, so the removal has to come before the delete. After a
    // normal disable the terrain has already been taken out once, so RemoveTerrain must accept a
    // terrain that is no longer listed.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->RemoveTerrain(terrain);
    // From here on the IntPtr kept by the script dangles and must not be passed in again.
    delete terrain;
}
int32_t Terrain_GetEditorRenderFlags(TE::Terrain*, Instance instance) {
    return Of(instance).GetEditorRenderFlags();
}
void Terrain_SetEditorRenderFlags(TE::Terrain*, Instance instance, int32_t flags) {
    Of(instance).SetEditorRenderFlags(flags);
}
// The instance resolves its stored reference first, and the object found is then wrapped for
// script.
TE::TerrainData* Terrain_GetTerrainData(TE::Terrain*, Instance instance) {
    return WrapperAs<TE::TerrainData>(Of(instance).ResolveTerrainData());
}
void Terrain_SetTerrainData(TE::Terrain*, Instance instance, TE::TerrainData* data) {
    Of(instance).SetTerrainData(PPtr<::TerrainData>::FromInstanceID(GetInstanceIDFromScriptingWrapper(data)));
}

// Makes a getter and a setter that forward to TerrainInstance. For example, (float, TreeDistance)
// produces Terrain_GetTreeDistance and Terrain_SetTreeDistance, which call GetTreeDistance and
// SetTreeDistance. The name must therefore match the native methods exactly, and values pass
// through without clamping.
#define TAVRO_TERRAIN_FIELD(Type, Name)                                                                                \
    Type Terrain_Get##Name(TE::Terrain*, Instance instance) { return Of(instance).Get##Name(); }                       \
    void Terrain_Set##Name(TE::Terrain*, Instance instance, Type value) { Of(instance).Set##Name(value); }
TAVRO_TERRAIN_FIELD(float, TreeDistance)
TAVRO_TERRAIN_FIELD(float, TreeBillboardDistance)
TAVRO_TERRAIN_FIELD(float, TreeCrossFadeLength)
TAVRO_TERRAIN_FIELD(int32_t, TreeMaximumFullLODCount)
TAVRO_TERRAIN_FIELD(float, DetailObjectDistance)
TAVRO_TERRAIN_FIELD(float, DetailObjectDensity)
TAVRO_TERRAIN_FIELD(float, HeightmapPixelError)
TAVRO_TERRAIN_FIELD(int32_t, HeightmapMaximumLOD)
TAVRO_TERRAIN_FIELD(float, BasemapDistance)
TAVRO_TERRAIN_FIELD(int32_t, LightmapIndex)
TAVRO_TERRAIN_FIELD(int32_t, LightmapSize)
TAVRO_TERRAIN_FIELD(bool, CastShadows)
TAVRO_TERRAIN_FIELD(bool, DrawTreesAndFoliage)
TAVRO_TERRAIN_FIELD(bool, CollectDetailPatches)
#undef TAVRO_TERRAIN_FIELD

TE::Material* Terrain_GetMaterialTemplate(TE::Terrain*, Instance instance) {
    ::Object* material = ::Object::IDToPointer(Of(instance).GetMaterialTemplate());
    // The template is stored as an instance ID and looked up on each call, so an ID that no longer
    // finds an object reads as null in script.
    return material != nullptr ? WrapperAs<TE::Material>(material) : nullptr;
}
void Terrain_SetMaterialTemplate(TE::Terrain*, Instance instance, TE::Material* material) {
    ::Object* native = ScriptingToObject(material, kMaterialClassID);
    const bool isMaterial = native != nullptr && native->IsDerivedFromClass(kMaterialClassID);
    // Null and objects that are not materials both store ID 0, which replaces any template set
    // before.
    Of(instance).SetMaterialTemplate(isMaterial ? native->GetInstanceID() : 0);
}
float Terrain_SampleHeight(TE::Terrain*, Instance instance, TE::Vector3* position) {
    // The vector arrives by pointer and is checked before the instance, so a bad position is
    // reported first.
    const TE::Vector3& p = *NullCheckArgument(position);
    return Of(instance).SampleHeight(Vector3f(p.x, p.y, p.z));
}
void Terrain_ApplyDelayedHeightmapModification(TE::Terrain*, Instance instance) {
    Of(instance).ApplyDelayedHeightmapModification();
}
// Script and native tree instances are separate types, so the values are copied field by field. A
// field added to both has to be copied here as well, or the native side keeps its default.
void Terrain_AddTreeInstance(TE::Terrain*, Instance instance, TE::TreeInstance* tree) {
    const TE::TreeInstance& source = *NullCheckArgument(tree);
    ::TreeInstance native;
    native.position = Vector3f(source.m_Position.x, source.m_Position.y, source.m_Position.z);
    native.widthScale = source.m_WidthScale;
    native.heightScale = source.m_HeightScale;
    // Both colours are passed channel by channel in the order red, green, blue, alpha.
    native.color = ColorRGBA32(source.m_Color.r, source.m_Color.g, source.m_Color.b, source.m_Color.a);
    native.lightmapColor = ColorRGBA32(source.m_LightmapColor.r, source.m_LightmapColor.g, source.m_LightmapColor.b,
                                       source.m_LightmapColor.a);
    native.index = source.m_Index;
    native.temporaryDistance = source.m_TemporaryDistance;
    Of(instance).AddTreeInstance(native);
}
void Terrain_SetNeighbors(TE::Terrain*, Instance instance, Instance left, Instance top, Instance right,
                          Instance bottom) {
    // The neighbours skip Of on purpose: null is a normal value and means there is no terrain on
    // that side. Only the instance being changed has to exist.
    Of(instance).SetNeighbors(static_cast<TerrainInstance*>(left.value), static_cast<TerrainInstance*>(top.value),
                              static_cast<TerrainInstance*>(right.value), static_cast<TerrainInstance*>(bottom.value));
}
TE::Vector3 Terrain_GetPosition(TE::Terrain*, Instance instance) {
    const Vector3f p = Of(instance).GetPosition();
    return TE::Vector3(p.x, p.y, p.z);
}
void Terrain_Flush(TE::Terrain*, Instance instance) {
    Of(instance).Flush();
}
void Terrain_RemoveTrees(TE::Terrain*, Instance instance, TE::Vector2* position, float radius, int32_t prototype) {
    const TE::Vector2& p = *NullCheckArgument(position);
    Of(instance).RemoveTrees(Vector2f(p.x, p.y), radius, prototype);
}
void Terrain_OnTerrainChanged(TE::Terrain*, Instance instance, int32_t flags) {
    Of(instance).OnTerrainChanged(flags);
}
// The instance is enabled first and listed afterwards, so the manager receives it once its own
// OnEnable has run. The terrain enabled last becomes the active one.
void Terrain_OnEnable(TE::Terrain*, Instance instance) {
    TerrainInstance& terrain = Of(instance);
    terrain.OnEnable();
    if (ITerrainManager* manager = GetITerrainManager())
        manager->AddTerrainAndSetActive(&terrain);
}
// Runs in the opposite order to Terrain_OnEnable: the terrain leaves the manager's list before it
// is disabled and flushed. The instance itself stays allocated and can be enabled again.
void Terrain_OnDisable(TE::Terrain*, Instance instance) {
    TerrainInstance& terrain = Of(instance);
    if (ITerrainManager* manager = GetITerrainManager())
        manager->RemoveTerrain(&terrain);
    terrain.OnDisable();
    terrain.Flush();
}
// Gives null when there is no manager, no active terrain, or no terrain component on its game
// object.
TE::Terrain* Terrain_get_activeTerrain() {
    ITerrainManager* manager = GetITerrainManager();
    return manager != nullptr ? TerrainComponentOf(manager->GetActiveTerrain()) : nullptr;
}
Ref<System::Array<Obj<TE::Terrain>>> Terrain_get_activeTerrains() {
    // Without a manager this list stays empty, and script gets an array of length zero, not null.
    std::list<TerrainInstance*> terrains;
    if (ITerrainManager* manager = GetITerrainManager())
        terrains = manager->GetActiveTerrains();
    auto result = NewScriptingArray<Obj<TE::Terrain>>(int32_t(terrains.size()));
    // The index advances for each listed terrain, even when its component lookup gives null. The
    // array therefore keeps the length of the list and may contain null entries.
    int32_t i = 0;
    for (TerrainInstance* terrain : terrains)
        SetScriptingArrayElement(*result, i++, TerrainComponentOf(terrain));
    return result;
}

} // namespace

void RegisterTerrainBindings() {
// Adjacent string literals are joined, so "Terrain::Cleanup" is registered as
// "TavroEngine.Terrain::Cleanup". The name must match the script declaration, and so must the
// parameter list, as only a function address is passed.
#define TAVRO_BIND(name, function) RegisterInternalCall("TavroEngine." name, &function)
    TAVRO_BIND("TerrainData::HasUser", TerrainData_HasUser);
    TAVRO_BIND("Terrain::MakeSureObjectIsAlive", Terrain_MakeSureObjectIsAlive);
    TAVRO_BIND("Terrain::Cleanup", Terrain_Cleanup);
    TAVRO_BIND("Terrain::GetEditorRenderFlags", Terrain_GetEditorRenderFlags);
    TAVRO_BIND("Terrain::SetEditorRenderFlags", Terrain_SetEditorRenderFlags);
    TAVRO_BIND("Terrain::Internal_GetTerrainData", Terrain_GetTerrainData);
    TAVRO_BIND("Terrain::Internal_SetTerrainData", Terrain_SetTerrainData);
    // The field functions generated by TAVRO_TERRAIN_FIELD are bound by hand, so a new field needs
    // a getter line and a setter line here too.
    TAVRO_BIND("Terrain::Internal_GetTreeDistance", Terrain_GetTreeDistance);
    TAVRO_BIND("Terrain::Internal_SetTreeDistance", Terrain_SetTreeDistance);
    TAVRO_BIND("Terrain::Internal_GetTreeBillboardDistance", Terrain_GetTreeBillboardDistance);
    TAVRO_BIND("Terrain::Internal_SetTreeBillboardDistance", Terrain_SetTreeBillboardDistance);
    TAVRO_BIND("Terrain::Internal_GetTreeCrossFadeLength", Terrain_GetTreeCrossFadeLength);
    TAVRO_BIND("Terrain::Internal_SetTreeCrossFadeLength", Terrain_SetTreeCrossFadeLength);
    TAVRO_BIND("Terrain::Internal_GetTreeMaximumFullLODCount", Terrain_GetTreeMaximumFullLODCount);
    TAVRO_BIND("Terrain::Internal_SetTreeMaximumFullLODCount", Terrain_SetTreeMaximumFullLODCount);
    TAVRO_BIND("Terrain::Internal_GetDetailObjectDistance", Terrain_GetDetailObjectDistance);
    TAVRO_BIND("Terrain::Internal_SetDetailObjectDistance", Terrain_SetDetailObjectDistance);
    TAVRO_BIND("Terrain::Internal_GetDetailObjectDensity", Terrain_GetDetailObjectDensity);
    TAVRO_BIND("Terrain::Internal_SetDetailObjectDensity", Terrain_SetDetailObjectDensity);
    TAVRO_BIND("Terrain::Internal_GetHeightmapPixelError", Terrain_GetHeightmapPixelError);
    TAVRO_BIND("Terrain::Internal_SetHeightmapPixelError", Terrain_SetHeightmapPixelError);
    TAVRO_BIND("Terrain::Internal_GetHeightmapMaximumLOD", Terrain_GetHeightmapMaximumLOD);
    TAVRO_BIND("Terrain::Internal_SetHeightmapMaximumLOD", Terrain_SetHeightmapMaximumLOD);
    TAVRO_BIND("Terrain::Internal_GetBasemapDistance", Terrain_GetBasemapDistance);
    TAVRO_BIND("Terrain::Internal_SetBasemapDistance", Terrain_SetBasemapDistance);
    TAVRO_BIND("Terrain::Internal_GetLightmapIndex", Terrain_GetLightmapIndex);
    TAVRO_BIND("Terrain::Internal_SetLightmapIndex", Terrain_SetLightmapIndex);
    TAVRO_BIND("Terrain::Internal_GetLightmapSize", Terrain_GetLightmapSize);
    TAVRO_BIND("Terrain::Internal_SetLightmapSize", Terrain_SetLightmapSize);
    TAVRO_BIND("Terrain::Internal_GetCastShadows", Terrain_GetCastShadows);
    TAVRO_BIND("Terrain::Internal_SetCastShadows", Terrain_SetCastShadows);
    TAVRO_BIND("Terrain::Internal_GetMaterialTemplate", Terrain_GetMaterialTemplate);
    TAVRO_BIND("Terrain::Internal_SetMaterialTemplate", Terrain_SetMaterialTemplate);
    TAVRO_BIND("Terrain::Internal_GetDrawTreesAndFoliage", Terrain_GetDrawTreesAndFoliage);
    TAVRO_BIND("Terrain::Internal_SetDrawTreesAndFoliage", Terrain_SetDrawTreesAndFoliage);
    TAVRO_BIND("Terrain::Internal_GetCollectDetailPatches", Terrain_GetCollectDetailPatches);
    TAVRO_BIND("Terrain::Internal_SetCollectDetailPatches", Terrain_SetCollectDetailPatches);
    // The three names with the INTERNAL_CALL_ prefix are those whose functions take a struct
    // argument by pointer.
    TAVRO_BIND("Terrain::INTERNAL_CALL_Internal_SampleHeight", Terrain_SampleHeight);
    TAVRO_BIND("Terrain::Internal_ApplyDelayedHeightmapModification", Terrain_ApplyDelayedHeightmapModification);
    TAVRO_BIND("Terrain::INTERNAL_CALL_Internal_AddTreeInstance", Terrain_AddTreeInstance);
    TAVRO_BIND("Terrain::Internal_SetNeighbors", Terrain_SetNeighbors);
    TAVRO_BIND("Terrain::Internal_GetPosition", Terrain_GetPosition);
    TAVRO_BIND("Terrain::Internal_Flush", Terrain_Flush);
    TAVRO_BIND("Terrain::INTERNAL_CALL_Internal_RemoveTrees", Terrain_RemoveTrees);
    TAVRO_BIND("Terrain::Internal_OnTerrainChanged", Terrain_OnTerrainChanged);
    TAVRO_BIND("Terrain::Construct", Terrain_Construct);
    TAVRO_BIND("Terrain::Internal_OnEnable", Terrain_OnEnable);
    TAVRO_BIND("Terrain::Internal_OnDisable", Terrain_OnDisable);
    TAVRO_BIND("Terrain::get_activeTerrain", Terrain_get_activeTerrain);
    TAVRO_BIND("Terrain::get_activeTerrains", Terrain_get_activeTerrains);
#undef TAVRO_BIND
}

void RegisterTerrainColliderBindings() {
    // TAVRO_BIND is undefined by now, so the TavroEngine prefix is written out.
    RegisterInternalCall("TavroEngine.TerrainCollider::set_terrainData", &TerrainCollider_set_terrainData);
}
