#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/CoreLibrary.h"

// The terrain's script API: TerrainData (its users), TerrainCollider (its data), and the Terrain component, which
// keeps every setting in its own fields and pushes them into its native terrain instance: when the instance is made
// (lazily, by the first use), when a setting is written, and whenever a getter finds the native value drifted. The
// managed value always wins.
namespace TavroEngine {

class Material;

enum class TerrainRenderFlags : int32_t { heightmap = 1, trees = 2, details = 4, all = 7 };

enum class TerrainChangedFlags : int32_t {
    NoChange = 0,
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256,
};

// One tree as scripts place it.
struct TreeInstance {
    Vector3 m_Position;
    float m_WidthScale = 0;
    float m_HeightScale = 0;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index = 0;
    float m_TemporaryDistance = 0;
};

class TerrainData : public Object {
    TAVRO_SCRIPT_CLASS(TerrainData, Object)

    // True when the data counts that game object among its users; a null or dead game object is no user.
    bool HasUser(Obj<GameObject> user);
};

class TerrainCollider : public Collider {
    TAVRO_SCRIPT_CLASS(TerrainCollider, Collider)

    void set_terrainData(Obj<TerrainData> value);
};

class Terrain : public ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Terrain, ScriptBehaviour)

    // The native instance, made on first use with every setting pushed into it.
    System::IntPtr InstanceObject();
    void set_InstanceObject(System::IntPtr value) { m_TerrainInstance = value; }

    Obj<TerrainData> terrainData();
    void set_terrainData(Obj<TerrainData> value);
    float treeDistance();
    void set_treeDistance(float value);
    float treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float detailObjectDistance();
    void set_detailObjectDistance(float value);
    float detailObjectDensity();
    void set_detailObjectDensity(float value);
    float heightmapPixelError();
    void set_heightmapPixelError(float value);
    int32_t heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    float basemapDistance();
    void set_basemapDistance(float value);
    // The older name of basemapDistance.
    float splatmapDistance() { return basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    int32_t lightmapIndex();
    void set_lightmapIndex(int32_t value);
    void SetLightmapIndex(int32_t value) { set_lightmapIndex(value); }
    void ShiftLightmapIndex(int32_t offset) { set_lightmapIndex(lightmapIndex() + offset); }
    int32_t lightmapSize();
    void set_lightmapSize(int32_t value);
    bool castShadows();
    void set_castShadows(bool value);
    Obj<Material> materialTemplate();
    void set_materialTemplate(Obj<Material> value);
    bool drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool collectDetailPatches();
    void set_collectDetailPatches(bool value);
    TerrainRenderFlags editorRenderFlags();
    void set_editorRenderFlags(TerrainRenderFlags value);

    float SampleHeight(const Vector3& worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& instance);
    void RemoveTrees(const Vector2& position, float radius, int32_t prototypeIndex);
    Vector3 GetPosition();
    void Flush();
    void OnTerrainChanged(TerrainChangedFlags flags);
    void SetNeighbors(Obj<Terrain> left, Obj<Terrain> top, Obj<Terrain> right, Obj<Terrain> bottom);

    static Obj<Terrain> activeTerrain();
    static Ref<System::Array<Obj<Terrain>>> activeTerrains();
    static Obj<GameObject> CreateTerrainGameObject(Obj<TerrainData> assignTerrain);
    static void ReconnectTerrainData();

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    Obj<TerrainData> m_TerrainData;
    float m_TreeDistance = 5000;
    float m_TreeBillboardDistance = 50;
    float m_TreeCrossFadeLength = 5;
    int32_t m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80;
    float m_DetailObjectDensity = 1;
    float m_HeightmapPixelError = 5;
    float m_SplatMapDistance = 1000;
    int32_t m_HeightmapMaximumLOD = 0;
    bool m_CastShadows = true;
    int32_t m_LightmapIndex = -1;
    int32_t m_LightmapSize = 1024;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    Obj<Material> m_MaterialTemplate;
    System::IntPtr m_TerrainInstance;

private:
    // The internal calls (the native halves; engine/terrain/bindings).
    void MakeSureObjectIsAlive();
    System::IntPtr Construct();
    void Cleanup(System::IntPtr terrainInstance);
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TerrainRenderFlags)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TerrainChangedFlags)
