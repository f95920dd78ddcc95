/*
 * Keeps one set of terrain, tree and detail renderers per camera and decides when each set is
 * built, refreshed or destroyed. GetCameraRenderers builds a set through the installed factory the
 * first time a camera asks. Data changes arrive in OnTerrainChanged, which either flushes at once
 * or gathers flags for ApplyPendingChanges, while edits made through this object reach the
 * existing renderers directly. The terrain data is looked up by ID on each use, and a file-wide
 * list of live instances lets a dying terrain clear the neighbour links that point at it.
 */
#include "engine/terrain/TerrainInstance.h"

#include <algorithm>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/transform/Transform.h"

namespace {

const TerrainRendererFactory* gRendererFactory = nullptr;
TerrainCurrentCameraFunction gCurrentCamera = nullptr;
// Built on first use, so it is ready whenever the first terrain is constructed, whatever the order
// of static initialisation.
List<TerrainInstance>& LiveInstances() {
    static List<TerrainInstance> list;
    return list;
}

// An entry last used in frame 500 survives the collection in frame 600 and goes in frame 601.
constexpr uint32_t kStaleFrames = 100;

} // namespace

void SetTerrainRendererFactory(const TerrainRendererFactory* factory) {
    gRendererFactory = factory;
}
const TerrainRendererFactory* GetTerrainRendererFactory() {
    return gRendererFactory;
}
void SetTerrainCurrentCameraFunction(TerrainCurrentCameraFunction function) {
    gCurrentCamera = function;
}
// The context is reset first, so with no function installed the caller gets false and default
// values, not leftovers.
bool GetTerrainCurrentCamera(TerrainCameraContext& context) {
    context = TerrainCameraContext();
    return gCurrentCamera != nullptr && gCurrentCamera(context);
}

TerrainInstance::TerrainInstance(GameObject* gameObject) : m_GameObject(gameObject), m_LiveNode(this) {
    LiveInstances().push_back(m_LiveNode);
}

TerrainInstance::~TerrainInstance() {
    // Neighbour links are plain pointers: no terrain may keep pointing at this one.
    for (ListNode<TerrainInstance>* node = LiveInstances().begin(); node != LiveInstances().end();
         node = node->GetNext()) {
        TerrainInstance& other = *node->GetData();
        for (TerrainInstance** link : {&other.m_LeftNeighbor, &other.m_RightNeighbor, &other.m_BottomNeighbor,
                                       &other.m_TopNeighbor}) {
            if (*link == this)
                *link = nullptr;
        }
    }
    // Unlinked only after the walk, which therefore visits this terrain too and clears any link it
    // has to itself.
    m_LiveNode.RemoveFromList();
    // Renderers exist only while enabled, and OnDisable flushed them; a terrain freed while enabled (no OnDisable)
    // must not leak them either.
    Flush();
}

// Returns null once the data is gone or when none is set, so callers must check the result every
// time and not hold on to it.
TerrainData* TerrainInstance::ResolveTerrainData() const {
    return dynamic_object_cast<TerrainData>(Object::IDToPointer(m_TerrainData.GetInstanceID()));
}

Vector3f TerrainInstance::GetPosition() const {
    Transform* transform = m_GameObject != nullptr ? m_GameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// Turns the world position into a fraction of the terrain's size. With the terrain at x = 100 and
// 200 wide, world x = 150 gives (150 - 100) / 200 = 0.25. Positions beyond the edges give
// fractions outside 0 to 1, which are passed on unclamped.
float TerrainInstance::SampleHeight(const Vector3f& worldPosition) const {
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr)
        return 0;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f p = GetPosition();
    const Vector3f size = heightmap.GetSize();
    return heightmap.GetInterpolatedHeight((worldPosition.x - p.x) / size.x, (worldPosition.z - p.z) / size.z);
}

// Stored as well as pushed out: renderers built later receive the stored index from
// GetCameraRenderers or AddTreeInstance.
void TerrainInstance::SetLightmapIndex(int index) {
    m_LightmapIndex = index;
    for (CameraRenderers& entry : m_Renderers) {
        if (entry.terrain != nullptr)
            entry.terrain->SetLightmapIndex(index);
        if (entry.trees != nullptr)
            entry.trees->SetLightmapIndex(index);
        if (entry.details != nullptr)
            entry.details->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float density) {
    density = density < 0 ? 0 : (density > 1 ? 1 : density);
    // Compared after clamping, so asking for 3 when the density is already 1 costs no reload.
    if (density == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = density;
    for (CameraRenderers& entry : m_Renderers) {
        if (entry.details != nullptr)
            entry.details->ReloadAllDetails();
    }
}

// Sets this terrain's side only; the neighbours' own links need their own calls. Null means no
// neighbour on that side.
void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom) {
    m_LeftNeighbor = left;
    m_TopNeighbor = top;
    m_RightNeighbor = right;
    m_BottomNeighbor = bottom;
}

void TerrainInstance::OnEnable() {
    // The data keeps its users in a set, so enabling twice still leaves one entry.
    if (TerrainData* data = ResolveTerrainData())
        data->AddUser(m_GameObject);
}

void TerrainInstance::OnDisable() {
    if (TerrainData* data = ResolveTerrainData())
        data->RemoveUser(m_GameObject);
    // Runs even when the data no longer resolves, because the renderers belong to this object and
    // not to the data.
    Flush();
}

// An entry owns its renderers through plain pointers and has no destructor, so this must run
// before an entry leaves the vector. The pointers are nulled so that a second run deletes nothing.
void TerrainInstance::DestroyEntry(CameraRenderers& entry) {
    delete entry.trees;
    delete entry.terrain;
    delete entry.details;
    entry.trees = nullptr;
    entry.terrain = nullptr;
    entry.details = nullptr;
}

void TerrainInstance::Flush() {
    for (CameraRenderers& entry : m_Renderers)
        DestroyEntry(entry);
    // Swapping with an empty vector also gives back the storage, which clear() need not do.
    // Pointers handed out by GetCameraRenderers or FindCameraRenderers are dead after this.
    std::vector<CameraRenderers>().swap(m_Renderers);
}

// Leaves lastUsedFrame alone, so looking an entry up here does not save it from garbage
// collection.
TerrainInstance::CameraRenderers* TerrainInstance::FindCameraRenderers() {
    TerrainCameraContext context;
    if (!GetTerrainCurrentCamera(context))
        return nullptr;
    for (CameraRenderers& entry : m_Renderers) {
        if (entry.camera == context.camera)
            return &entry;
    }
    return nullptr;
}

TerrainInstance::CameraRenderers* TerrainInstance::GetCameraRenderers() {
    TerrainCameraContext context;
    if (!GetTerrainCurrentCamera(context) || m_GameObject == nullptr)
        return nullptr;
    // Returns before the frame is stamped: a camera that stops seeing this layer lets its entry
    // age until it is collected.
    if ((context.cullingMask & m_GameObject->GetLayerMask()) == 0)
        return nullptr;
    const int32_t frame = GetGameFrameStamp();
    for (CameraRenderers& entry : m_Renderers) {
        if (entry.camera != context.camera)
            continue;
        if (Object::IDToPointer(entry.terrainDataID) != nullptr) {
            entry.lastUsedFrame = frame;
            return &entry;
        }
        // With the data gone, the sets of all cameras are dropped, not just this one. The flush
        // empties the vector being iterated, so the loop must be left immediately.
        Flush();
        break;
    }
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr)
        return nullptr;
    const Vector3f p = GetPosition();
    CameraRenderers entry;
    entry.camera = context.camera;
    entry.terrainDataID = data->GetInstanceID();
    entry.lastUsedFrame = frame;
    // A missing factory or maker leaves that pointer null, and the entry is stored all the same.
    // This is why the renderers are tested for null before use.
    if (gRendererFactory != nullptr) {
        if (gRendererFactory->makeTerrainRenderer != nullptr)
            entry.terrain = gRendererFactory->makeTerrainRenderer(*data, p, m_LightmapIndex);
        if (gRendererFactory->makeTreeRenderer != nullptr)
            entry.trees = gRendererFactory->makeTreeRenderer(data->GetTreeDatabase(), p, m_LightmapIndex);
        if (gRendererFactory->makeDetailRenderer != nullptr)
            entry.details = gRendererFactory->makeDetailRenderer(*data, p, m_LightmapIndex);
    }
    m_Renderers.push_back(entry);
    // Points into the vector: valid only until the next entry is added, collected or flushed.
    return &m_Renderers.back();
}

void TerrainInstance::GarbageCollectRenderers() {
    const uint32_t frame = uint32_t(GetGameFrameStamp());
    for (size_t i = 0; i < m_Renderers.size();) {
        CameraRenderers& entry = m_Renderers[i];
        // Unsigned subtraction keeps the age right when the frame number wraps: last used at
        // 2147483640 and now at -2147483640 gives 16.
        if (entry.camera == nullptr || frame - uint32_t(entry.lastUsedFrame) > kStaleFrames) {
            DestroyEntry(entry);
            // The next entry moves into slot i, so the index advances only when nothing was
            // erased.
            m_Renderers.erase(m_Renderers.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// A height map change reloads trees, details and terrain, while a change of tree instances alone
// reloads only the trees. With no renderers the flags are simply dropped, since a set built later
// starts from the current data.
void TerrainInstance::ApplyPendingChanges() {
    const int32_t flags = m_PendingChangeFlags;
    if (!m_Renderers.empty()) {
        if ((flags & kTerrainDelayedHeightmapUpdate) != 0) {
            for (CameraRenderers& entry : m_Renderers)
                if (entry.terrain != nullptr)
                    entry.terrain->ReloadPrecomputedError();
        }
        if ((flags & (kTerrainHeightmap | kTerrainTreeInstances)) != 0) {
            for (CameraRenderers& entry : m_Renderers)
                if (entry.trees != nullptr)
                    entry.trees->ReloadTrees();
        }
        if ((flags & kTerrainHeightmap) != 0) {
            for (CameraRenderers& entry : m_Renderers)
                if (entry.details != nullptr)
                    entry.details->ReloadAllDetails();
            for (CameraRenderers& entry : m_Renderers)
                if (entry.terrain != nullptr)
                    entry.terrain->ReloadAll();
        }
    }
    m_PendingChangeFlags = 0;
}

// Renderers are given the position when they are made, so a move means rebuilding them. The
// comparison is exact: even the smallest shift flushes every camera's set.
bool TerrainInstance::UpdatePosition() {
    const Vector3f p = GetPosition();
    if (p.x == m_Position.x && p.y == m_Position.y && p.z == m_Position.z)
        return false;
    m_Position = p;
    Flush();
    return true;
}

void TerrainInstance::OnTerrainChanged(int flags) {
    // Handled before the flush test, and its bit is still gathered below when no flush is asked
    // for.
    if ((flags & kTerrainRemoveDirtyDetailsImmediately) != 0) {
        for (CameraRenderers& entry : m_Renderers)
            if (entry.details != nullptr)
                entry.details->ReloadDirtyDetails();
    }
    if ((flags & kTerrainFlushEverythingImmediately) != 0) {
        Flush();
        // The flags of a flushing call are not gathered, because new renderers will read the
        // changed data anyway. Flags gathered earlier stay pending.
        return;
    }
    m_PendingChangeFlags |= flags;
}

void TerrainInstance::ApplyDelayedHeightmapModification() {
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> recomputed;
    data->GetHeightmap().RecomputeInvalidPatches(recomputed);
    // No patch was waiting, so trees and renderers are left untouched and calling this repeatedly
    // is cheap.
    if (recomputed.empty())
        return;
    // Done before the renderers reload, so the tree database already matches the recomputed
    // heights.
    data->GetTreeDatabase().RecalculateTreePositions();
    for (CameraRenderers& entry : m_Renderers) {
        if (entry.terrain != nullptr) {
            entry.terrain->ReloadPrecomputedError();
            entry.terrain->ReloadBounds();
        }
        if (entry.details != nullptr)
            entry.details->ReloadAllDetails();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree) {
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    // Must be read before AddTree, after which the list can no longer tell whether this is the
    // first tree.
    const bool hadTrees = !trees.GetInstances().empty();
    if (!trees.AddTree(tree) || m_Renderers.empty())
        return;
    const Vector3f p = GetPosition();
    for (CameraRenderers& entry : m_Renderers) {
        // The first tree gets a newly made tree renderer for each camera; later ones are injected
        // into the existing renderer, sparing a full rebuild.
        if (!hadTrees) {
            delete entry.trees;
            entry.trees = nullptr;
            if (gRendererFactory != nullptr && gRendererFactory->makeTreeRenderer != nullptr)
                entry.trees = gRendererFactory->makeTreeRenderer(trees, p, m_LightmapIndex);
        } else if (entry.trees != nullptr) {
            // Passes on the instance as the database holds it, not the caller's argument.
            entry.trees->InjectTree(trees.GetInstances().back());
        }
    }
}

void TerrainInstance::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex) {
    TerrainData* data = ResolveTerrainData();
    if (data == nullptr)
        return;
    // A result of 0 means nothing was removed, so the full reload for every camera is skipped.
    if (data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex) == 0)
        return;
    for (CameraRenderers& entry : m_Renderers)
        if (entry.trees != nullptr)
            entry.trees->ReloadTrees();
}
