#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainRenderers.h"

class GameObject;
class Camera;

// The native object behind the script component TavroEngine.Terrain: a terrain placed in a scene. It keeps the
// drawing settings, the terrain data it draws and, per camera that sees it, one set of renderers (made on first
// use, dropped after 100 frames without use, on a flush, when the terrain moves or when the data they were made
// for is gone). Changes of the data are gathered in pending flags and applied to every camera's renderers at the
// next cull.
//
// Made by the script component's `Construct` binding and freed by its `Cleanup`; enabled terrains are listed by the
// terrain manager and are users of their data. Main thread only.
class TerrainInstance {
public:
    struct CameraRenderers {
        Camera* camera = nullptr;
        TerrainRenderer* terrain = nullptr;
        TreeRenderer* trees = nullptr;
        DetailRenderer* details = nullptr;
        int32_t lastUsedFrame = 0;
        // The data the renderers were made for: when it is gone the entries are rebuilt.
        int32_t terrainDataID = 0;
    };

    explicit TerrainInstance(GameObject* gameObject);
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    float GetHeightmapPixelError() const { return m_HeightmapPixelError; }
    void SetHeightmapPixelError(float value) { m_HeightmapPixelError = value; }
    int GetHeightmapMaximumLOD() const { return m_HeightmapMaximumLOD; }
    void SetHeightmapMaximumLOD(int value) { m_HeightmapMaximumLOD = value; }
    float GetBasemapDistance() const { return m_BasemapDistance; }
    void SetBasemapDistance(float value) { m_BasemapDistance = value; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index);
    int GetLightmapSize() const { return m_LightmapSize; }
    // Accepted and not kept: nothing reads the lightmap size.
    void SetLightmapSize(int) {}
    float GetTreeDistance() const { return m_TreeDistance; }
    void SetTreeDistance(float value) { m_TreeDistance = value; }
    float GetTreeBillboardDistance() const { return m_TreeBillboardDistance; }
    void SetTreeBillboardDistance(float value) { m_TreeBillboardDistance = value; }
    float GetTreeCrossFadeLength() const { return m_TreeCrossFadeLength; }
    void SetTreeCrossFadeLength(float value) { m_TreeCrossFadeLength = value; }
    int GetTreeMaximumFullLODCount() const { return m_TreeMaximumFullLODCount; }
    void SetTreeMaximumFullLODCount(int value) { m_TreeMaximumFullLODCount = value; }
    float GetDetailObjectDistance() const { return m_DetailObjectDistance; }
    void SetDetailObjectDistance(float value) { m_DetailObjectDistance = value; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }
    void SetDetailObjectDensity(float density);
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetDrawTreesAndFoliage() const { return m_DrawTreesAndFoliage; }
    void SetDrawTreesAndFoliage(bool value) { m_DrawTreesAndFoliage = value; }
    bool GetCollectDetailPatches() const { return m_CollectDetailPatches; }
    void SetCollectDetailPatches(bool value) { m_CollectDetailPatches = value; }
    int GetEditorRenderFlags() const { return m_EditorRenderFlags; }
    void SetEditorRenderFlags(int flags) { m_EditorRenderFlags = flags; }
    int32_t GetMaterialTemplate() const { return m_MaterialTemplate; }
    void SetMaterialTemplate(int32_t instanceID) { m_MaterialTemplate = instanceID; }
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    void SetTerrainData(PPtr<TerrainData> data) { m_TerrainData = data; }
    int GetPendingChangeFlags() const { return m_PendingChangeFlags; }

    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    TerrainInstance* GetLeftNeighbor() const { return m_LeftNeighbor; }
    TerrainInstance* GetTopNeighbor() const { return m_TopNeighbor; }
    TerrainInstance* GetRightNeighbor() const { return m_RightNeighbor; }
    TerrainInstance* GetBottomNeighbor() const { return m_BottomNeighbor; }

    GameObject* GetGameObject() const { return m_GameObject; }
    // The game object's world position now (not the one seen at the last cull).
    Vector3f GetPosition() const;
    // Relative to the terrain (its y not added); 0 when the data does not resolve.
    float SampleHeight(const Vector3f& worldPosition) const;

    void OnEnable();
    void OnDisable();
    void Flush();
    void OnTerrainChanged(int flags);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& tree);
    void RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

    // Culling support (the terrain manager).
    CameraRenderers* GetCameraRenderers();
    void GarbageCollectRenderers();
    void ApplyPendingChanges();
    // Flushes when the game object moved since the last cull; true when it did.
    bool UpdatePosition();
    const std::vector<CameraRenderers>& GetRendererEntries() const { return m_Renderers; }
    // The entry of the current camera without making one; null when there is none.
    CameraRenderers* FindCameraRenderers();
    TerrainData* ResolveTerrainData() const;

private:
    static void DestroyEntry(CameraRenderers& entry);

    PPtr<TerrainData> m_TerrainData;
    Vector3f m_Position;
    GameObject* m_GameObject;
    float m_HeightmapPixelError = 5.0f;
    int32_t m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000.0f;
    int32_t m_LightmapIndex = -1;
    int32_t m_LightmapSize = 1024;
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int32_t m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    float m_DetailObjectDensity = 1.0f;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    int32_t m_MaterialTemplate = 0;
    TerrainInstance* m_LeftNeighbor = nullptr;
    TerrainInstance* m_RightNeighbor = nullptr;
    TerrainInstance* m_BottomNeighbor = nullptr;
    TerrainInstance* m_TopNeighbor = nullptr;
    int32_t m_EditorRenderFlags = kTerrainRenderAll;
    int32_t m_PendingChangeFlags = 0;
    std::vector<CameraRenderers> m_Renderers;
    // Every live instance, so that a freed terrain is unlinked from the neighbours that still point at it.
    ListNode<TerrainInstance> m_LiveNode;
};
