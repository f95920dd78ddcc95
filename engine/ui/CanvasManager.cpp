/*
 * Drives canvases through a frame: the loop's slots call small hooks, which forward to the one
 * manager in `s_CanvasManager`. Each draw or submit pass walks `m_Canvases` in list order and
 * picks the render modes it serves. A canvas first brings its batches up to date with
 * `UpdateCanvas`, then its entries go out in order, with nested canvases handled recursively at
 * their placeholders. Overlay canvases are drawn straight to the device, the others become
 * one-frame renderers. Changed renderers wait in `m_DirtyRenderers` until their canvas updates.
 */
#include "engine/ui/CanvasManager.h"

#include <algorithm>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/PlayerLoop.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Object.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace UI {

namespace {

CanvasManager* s_CanvasManager = nullptr;

// The value is a shader global, so it stays in force until the next call; each draw or submit pass
// below therefore sets it before its loop.
void SetGUIZTestMode(float value) {
    Tincture::GetGlobalProperties().SetFloat(Tincture::PropertyNameRegistry::Init("tavro_GUIZTestMode"), value);
}

// The hooks in the player loop's canvas slots.
void HookUpdateCanvasRectTransforms() {
    // The slots keep these hooks after `DestroyCanvasManager`, which clears just the camera's
    // hook, so each one must cope with a null manager.
    if (s_CanvasManager != nullptr)
        s_CanvasManager->UpdateCanvasRectTransforms();
}
void HookPlaceCameraCanvases() {
    if (s_CanvasManager != nullptr)
        s_CanvasManager->PlaceCameraCanvases();
}
void HookSendWillRenderCanvases() {
    if (s_CanvasManager != nullptr)
        s_CanvasManager->SendWillRenderCanvases();
}
void HookSubmitWorldSpaceCanvases() {
    if (s_CanvasManager != nullptr)
        s_CanvasManager->SubmitWorldSpaceCanvases();
}
void HookSubmitCameraSpaceCanvases() {
    if (s_CanvasManager != nullptr)
        s_CanvasManager->SubmitCameraSpaceCanvases();
}
void HookDrawOverlayCanvases() {
    if (s_CanvasManager != nullptr)
        s_CanvasManager->DrawOverlayCanvases();
}

// A camera rendered on request draws the canvases it sees with its own render: camera canvases are placed, scripts
// rebuild, then the world-space canvases and this camera's canvases are submitted to it.
void HookCameraRenderedOnRequest(Camera& camera) {
    if (s_CanvasManager == nullptr)
        return;
    s_CanvasManager->PlaceCameraCanvases();
    s_CanvasManager->SendWillRenderCanvases();
    s_CanvasManager->SubmitCanvasesForCamera(&camera);
}

// Must be a strict order for the sort: equal canvases give false both ways and keep their places.
// Plane distance 100 goes before 50, sorting order 1 before 2. World-space canvases compare equal
// throughout and stay as they were listed.
bool SortsBefore(Canvas* a, Canvas* b, int32_t mode) {
    if (mode == kScreenSpaceCamera)
        return a->m_PlaneDistance > b->m_PlaneDistance;
    if (mode == kScreenSpaceOverlay)
        return a->m_SortingOrder < b->m_SortingOrder;
    return false;
}

} // namespace

CanvasManager* GetCanvasManager() {
    return s_CanvasManager;
}

// A repeated call keeps the existing manager and its canvases and just writes the same hooks
// again.
void CreateCanvasManager() {
    if (s_CanvasManager == nullptr)
        s_CanvasManager = new CanvasManager();
    ModuleCallbacks& slots = GetModuleCallbacks();
    slots.slots[ModuleCallbacks::kCanvasFrameStart] = &HookUpdateCanvasRectTransforms;
    slots.slots[ModuleCallbacks::kCanvasEndOfFrame1] = &HookPlaceCameraCanvases;
    slots.slots[ModuleCallbacks::kCanvasEndOfFrame2] = &HookSendWillRenderCanvases;
    slots.slots[ModuleCallbacks::kCanvasEndOfFrame3] = &HookSubmitWorldSpaceCanvases;
    slots.slots[ModuleCallbacks::kCanvasEndOfFrame4] = &HookSubmitCameraSpaceCanvases;
    slots.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint] = &HookDrawOverlayCanvases;
    Camera::SetOnDemandRenderHook(&HookCameraRenderedOnRequest);
}

void DestroyCanvasManager() {
    Camera::SetOnDemandRenderHook(nullptr);
    delete s_CanvasManager;
    s_CanvasManager = nullptr;
}

CanvasManager::CanvasManager() = default;
CanvasManager::~CanvasManager() = default;

// An overlay canvas goes in front of the first listed canvas with a larger sorting order: 3 added
// to 0, 3, 5 lands after the equal 3 and before the 5. Others go to the end. Nothing checks for a
// canvas already listed, so a second add would list it twice.
void CanvasManager::AddCanvas(Canvas* canvas) {
    if (canvas->GetEffectiveRenderMode() == kScreenSpaceOverlay && !m_Canvases.empty()) {
        auto it = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                               [&](Canvas* other) { return other->m_SortingOrder > canvas->m_SortingOrder; });
        m_Canvases.insert(it, canvas);
        return;
    }
    m_Canvases.push_back(canvas);
}

// Also drops the canvas's set of dirty renderers, so its pointer is not left behind as a key. A
// canvas that was never added is accepted.
void CanvasManager::RemoveCanvas(Canvas* canvas) {
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (it != m_Canvases.end())
        m_Canvases.erase(it);
    m_DirtyRenderers.erase(canvas);
}

void CanvasManager::SortCanvases() {
    // The comparison orders canvases of one render mode only, so each mode is sorted among its own slots.
    for (int32_t mode = kScreenSpaceOverlay; mode <= kWorldSpace; ++mode) {
        // Slot numbers and canvases are gathered side by side, sorted and written back. With
        // overlay 5, world, overlay 2 the overlay slots are 0 and 2, so the list becomes overlay
        // 2, world, overlay 5.
        std::vector<size_t> slots;
        std::vector<Canvas*> canvases;
        for (size_t i = 0; i < m_Canvases.size(); ++i) {
            if (m_Canvases[i]->GetEffectiveRenderMode() == mode) {
                slots.push_back(i);
                canvases.push_back(m_Canvases[i]);
            }
        }
        std::stable_sort(canvases.begin(), canvases.end(),
                         [mode](Canvas* a, Canvas* b) { return SortsBefore(a, b, mode); });
        for (size_t k = 0; k < slots.size(); ++k)
            m_Canvases[slots[k]] = canvases[k];
    }
}

// A canvas not in the list gives the list's size, not -1.
int32_t CanvasManager::IndexOfCanvas(const Canvas* canvas) const {
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return int32_t(it - m_Canvases.begin());
}

// The set keeps one entry per renderer however often it is marked; a renderer without a live
// canvas passes null and is not queued.
void CanvasManager::AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer) {
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(renderer);
}

void CanvasManager::RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer) {
    // Found, not created: the key may be a canvas that no longer exists.
    auto it = m_DirtyRenderers.find(canvas);
    if (it != m_DirtyRenderers.end())
        it->second.erase(renderer);
}

void CanvasManager::UpdateDirtyRenderers(Canvas* canvas) {
    if (canvas == nullptr)
        return;
    auto it = m_DirtyRenderers.find(canvas);
    if (it == m_DirtyRenderers.end())
        return;
    // A synchronisation never adds to the set, but take it out first all the same.
    std::set<CanvasRenderer*> renderers;
    // The canvas keeps its key with an empty set. A renderer whose `SyncElements` returns early
    // keeps its flags but is out of the set until it is marked again.
    renderers.swap(it->second);
    for (CanvasRenderer* renderer : renderers)
        renderer->SyncElements();
}

size_t CanvasManager::GetDirtyRendererCount(Canvas* canvas) const {
    auto it = m_DirtyRenderers.find(canvas);
    return it != m_DirtyRenderers.end() ? it->second.size() : 0;
}

void CanvasManager::UpdateCanvasRectTransforms() {
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        m_Canvases[i]->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases() {
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        if (m_Canvases[i]->GetEffectiveRenderMode() == kScreenSpaceCamera)
            m_Canvases[i]->PlaceInFrontOfCameraAndNotify();
    }
}

// The script method is looked up by name on each call, and without a match the frame goes on with
// no event raised.
void CanvasManager::SendWillRenderCanvases() {
    ScriptingInvocation invocation(TavroEngine::kEngineAssembly, "TavroEngine", "Canvas", "SendWillRenderCanvases");
    if (invocation.method != nullptr)
        invocation.InvokeNoExceptionOut();
}

void CanvasManager::DrawOverlayCanvases() {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    int viewport[4];
    RectRoundToInt(GetRenderManager().GetWindowRect(), viewport);
    device->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    SetGUIZTestMode(8.0f);
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        if (m_Canvases[i]->GetEffectiveRenderMode() == kScreenSpaceOverlay)
            DrawOverlayCanvas(*m_Canvases[i]);
    }
}

namespace {
// A map with batches can still have no entries, so testing the map for being empty would not do.
bool BatchesHoldEntries(const BatchMap& batches) {
    for (const auto& [index, batch] : batches)
        if (!batch.materials.empty())
            return true;
    return false;
}
} // namespace

void CanvasManager::DrawOverlayCanvas(Canvas& canvas) {
    // Must come first: the update can rebuild the batches and reorder the child canvases that the
    // rest of this method reads.
    const bool has = canvas.UpdateCanvas();
    if (!has && canvas.m_ChildCanvases.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace);
    // A copy, so that changes to the child list during the recursion do not disturb this walk.
    const std::vector<Canvas*> children = canvas.m_ChildCanvases;
    if (!BatchesHoldEntries(canvas.m_Batches)) {
        for (Canvas* child : children)
            DrawOverlayCanvas(*child);
    } else {
        size_t next = 0;
        const Matrix4x4f identity;
        for (const auto& [index, batch] : canvas.m_Batches) {
            for (size_t i = 0; i < batch.materials.size(); ++i) {
                // Placeholders and children are matched by count: the first placeholder draws
                // `children[0]`, the next `children[1]`. This relies on the child order that
                // `RebuildRenderList` leaves behind.
                if (batch.nestedFlags[i] && next < children.size()) {
                    DrawOverlayCanvas(*children[next++]);
                    continue;
                }
                // Set again for each entry because a nested canvas drawn in between sets its own
                // matrices.
                device.SetProjectionMatrix(canvas.GetOverlayMatrix());
                device.SetWorldMatrix(identity.GetPtr());
                device.SetViewMatrix(identity.GetPtr());
                DrawCanvasBatch(batch, i);
            }
        }
    }
    device.SetSRGBWrite(false);
}

void CanvasManager::DrawCanvasBatch(const Batch& batch, size_t index) {
    // A batch refused for its size has slots but no geometry: nothing to draw.
    if (batch.mesh == nullptr || index >= batch.mesh->GetSubMeshCount())
        return;
    auto* material = static_cast<Material*>(PPtrResolveOfClass(batch.materials[index], Material::kClassID));
    if (material == nullptr)
        return;
    ::Shader* shader = material->GetShader();
    if (shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    const Tincture::Shader& parsed = *shader->GetParsedForm();
    const int subShader = shader->GetActiveSubShaderIndex();
    if (subShader < 0 || size_t(subShader) >= parsed.subShaders.size())
        return;
    const Tincture::SubShader& sub = *parsed.subShaders[size_t(subShader)];
    for (size_t p = 0; p < sub.passes.size(); ++p) {
        if (sub.passes[p]->GetLightMode() != 0)
            continue;
        const VertexChannelBindings* channels = material->SetPass(int(p), subShader);
        if (channels == nullptr)
            continue;
        if (batch.properties[index] != nullptr) {
            GetGfxDevice().SetMaterialProperties(*batch.properties[index]);
        }
        // Entry `index` is also the sub-mesh number: materials, properties and nested flags line
        // up with the mesh's sub-meshes.
        DrawMeshRaw(*channels, *batch.mesh, int(index));
    }
}

void CanvasManager::SubmitWorldSpaceCanvases() {
    SetGUIZTestMode(4.0f);
    // Passed by reference through the whole pass, so numbering runs on from one canvas to the next
    // and starts again with the next pass.
    uint16_t order = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        if (m_Canvases[i]->GetEffectiveRenderMode() == kWorldSpace)
            SubmitCanvas(*m_Canvases[i], nullptr, order, false);
    }
}

void CanvasManager::SubmitCameraSpaceCanvases() {
    SetGUIZTestMode(4.0f);
    uint16_t order = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        Canvas* canvas = m_Canvases[i];
        if (canvas->GetEffectiveRenderMode() == kScreenSpaceCamera)
            SubmitCanvas(*canvas, canvas->GetRootCanvas()->GetCamera(), order, false);
    }
}

void CanvasManager::SubmitCanvasesForCamera(Camera* camera) {
    SetGUIZTestMode(4.0f);
    uint16_t order = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        Canvas* canvas = m_Canvases[i];
        const int32_t mode = canvas->GetEffectiveRenderMode();
        // World-space canvases go to the requesting camera too; camera canvases are taken if their
        // root's camera is this one. Both kinds share one run of `order` numbers, in list order.
        if (mode == kWorldSpace || (mode == kScreenSpaceCamera && canvas->GetRootCanvas()->GetCamera() == camera))
            SubmitCanvas(*canvas, camera, order, false);
    }
}

void CanvasManager::SubmitCanvas(Canvas& canvas, Camera* camera, uint16_t& order, bool placeFirst) {
    if (placeFirst)
        canvas.UpdateCanvasRectTransform(true);
    const bool has = canvas.UpdateCanvas();
    if (!has && canvas.m_ChildCanvases.empty())
        return;
    const std::vector<Canvas*> children = canvas.m_ChildCanvases;
    if (!BatchesHoldEntries(canvas.m_Batches)) {
        for (Canvas* child : children)
            SubmitCanvas(*child, camera, order, placeFirst);
        return;
    }
    GameObject* gameObject = canvas.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    const int32_t layer = gameObject->GetLayer();
    const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
    size_t next = 0;
    for (const auto& [index, batch] : canvas.m_Batches) {
        for (size_t i = 0; i < batch.materials.size(); ++i) {
            if (batch.nestedFlags[i] && next < children.size()) {
                SubmitCanvas(*children[next++], camera, order, placeFirst);
                continue;
            }
            // Counted before the geometry check, so an entry without a mesh still uses a number,
            // while a placeholder uses none itself. An entry, a nested canvas with two entries and
            // a further entry get 1, then 2 and 3, then 4.
            ++order;
            if (batch.mesh == nullptr || i >= batch.mesh->GetSubMeshCount())
                continue;
            // Entries of one canvas tree pass the root's combined box rather than their own, so
            // the bounds do not tell them apart and `order` has to.
            const AABB bounds = canvas.GetRootCanvas()->GetCombinedBounds();
            Canvas* sortingRoot = canvas.GetSortingRoot();
            MeshIntermediateRenderer* renderer =
                DrawMeshWithDistanceSortingOrder(matrix, batch.mesh, order, bounds,
                                                 PPtr<Material>::FromInstanceID(batch.materials[i]), layer, false,
                                                 false, int(i), camera);
            if (batch.properties[i] != nullptr)
                renderer->SetPropertyBlock(*batch.properties[i]);
            // Sorting order fills the upper 16 bits and the layer value the lower: 2 and 3 give
            // 0x00020003. The casts to 16 bits keep a negative value from spilling into the other
            // half.
            renderer->SetSortKey((uint32_t(uint16_t(sortingRoot->m_SortingOrder)) << 16) |
                                 uint16_t(SortingLayerIDToValue(sortingRoot->m_SortingLayerID)));
        }
    }
}

} // namespace UI
