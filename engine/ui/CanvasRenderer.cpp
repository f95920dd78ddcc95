/*
 * Holds one UI element's vertices, colour, material and mask state and copies them into its
 * canvas's render elements. Setters store the value and call `MarkDirty`, which gathers flags and
 * queues the renderer with its canvas; `SyncElements` later writes the flagged parts into the
 * elements. `RebuildRenderList` registers a primary entry and, for a mask, a pop entry through
 * `RegisterWithCanvas`. Changes of parent, order or mask state also set `structureChanged`, so
 * that the list is rebuilt before the next drawing.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/UIVertexData.h"

namespace UI {

namespace {

void OnRendererTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(argument.GetInt());
}
void OnRendererGroupChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<CanvasRenderer*>(receiver)->OnCanvasGroupChanged();
}

struct StencilPropertyIDs {
    int32_t stencil = Tincture::PropertyNameRegistry::Init("_Stencil");
    int32_t op = Tincture::PropertyNameRegistry::Init("_StencilOp");
    int32_t readMask = Tincture::PropertyNameRegistry::Init("_StencilReadMask");
    int32_t writeMask = Tincture::PropertyNameRegistry::Init("_StencilWriteMask");
    int32_t colorMask = Tincture::PropertyNameRegistry::Init("_ColorMask");
};
// Looked up at each use: the registry is emptied when the shader runtime is cleaned up.
StencilPropertyIDs StencilIDs() {
    return StencilPropertyIDs();
}

// Works out the stencil values for one more mask level. The base value must have its low bits
// filled, such as 0, 1 or 3, so that adding one gives the next free bit: 3 gives bit 4 and
// reference 7.
Material* MakeStencilCopy(Material& base, bool push) {
    const StencilPropertyIDs ids = StencilIDs();
    Material* copy = Material::CreateMaterialCopy(base, 13);
    if (copy == nullptr)
        return nullptr;
    const bool hasStencil = base.HasProperty(ids.stencil);
    const float s = base.GetFloat(ids.stencil);
    const int32_t bit = int32_t(s) + 1;
    const float reference = float(bit | int32_t(s));
    if (push) {
        if (base.HasProperty(ids.op))
            copy->SetFloat(ids.op, 2.0f);
    } else {
        copy->SetFloat(ids.op, 1.0f);
        copy->SetFloat(ids.colorMask, 0.0f);
    }
    if (hasStencil) {
        copy->SetFloat(ids.stencil, reference);
        // Push compares just the bits of the enclosing masks, pop also the mask's own bit: from 3,
        // the read masks are 3 and 7, and both write bit 4 alone.
        if (base.HasProperty(ids.readMask))
            copy->SetFloat(ids.readMask, push ? s : reference);
        if (base.HasProperty(ids.writeMask))
            copy->SetFloat(ids.writeMask, float(bit));
    }
    return copy;
}

} // namespace

CanvasRenderer::CanvasRenderer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

CanvasRenderer::~CanvasRenderer() {
    Unregister(m_Primary);
    Unregister(m_Pop);
    Clear();
    // Has to come last: `Clear` marks the renderer dirty, which can put it back in the canvas's
    // set, and a pointer left there would dangle.
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(m_Canvas, this);
}

void CanvasRenderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRendererTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnCanvasGroupChanged, &OnRendererGroupChanged, kNoParameter);
}

// Flags add up until `SyncElements` clears them. Without a live canvas the renderer is not queued
// but the flags stay.
void CanvasRenderer::MarkDirty(uint16_t flags) {
    m_DirtyFlags |= flags;
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddDirtyRenderer(GetCanvas(), this);
}

// The canvas may have been destroyed since it was stored. The pointer is compared with what its ID
// resolves to, so it is not dereferenced here.
Canvas* CanvasRenderer::GetCanvas() const {
    return m_Canvas != nullptr && Object::IDToPointer(m_CanvasID) == m_Canvas ? m_Canvas : nullptr;
}

void CanvasRenderer::SetCanvas(Canvas* canvas) {
    m_Canvas = canvas;
    m_CanvasID = canvas != nullptr ? canvas->GetInstanceID() : 0;
}

Canvas* CanvasRenderer::FindNearestCanvas() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Canvas*>(GetComponentInParents(*gameObject, Canvas::kClassID)) : nullptr;
}

// Marks the given canvas, the canvas data that still holds this renderer's entry, and the
// ancestors, whose placeholders may change. The climb ends after the first ancestor that has
// elements. `canvas` must not be null.
void CanvasRenderer::MarkEnclosingCanvasesChanged(Canvas* canvas) {
    canvas->m_BatchData.structureChanged = true;
    if (m_Primary.IsRegistered() && m_Primary.batchData != &canvas->m_BatchData)
        m_Primary.batchData->structureChanged = true;
    for (Canvas* c = canvas->m_ParentCanvas; c != nullptr; c = c->m_ParentCanvas) {
        c->m_BatchData.structureChanged = true;
        if (!c->m_BatchData.elements.empty())
            break;
    }
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    // Registration is left to the next list rebuild; this just finds the canvas and flags it. An
    // entry that is already registered needs neither.
    if (gameObject == nullptr || !gameObject->IsActive() || m_Primary.IsRegistered() || (mode & 1) != 0)
        return;
    SetCanvas(FindNearestCanvas());
    if (m_Canvas != nullptr)
        MarkEnclosingCanvasesChanged(m_Canvas);
}

void CanvasRenderer::CheckConsistency() {
    Component::CheckConsistency();
    if (m_Primary.IsRegistered())
        m_Primary.batchData->structureChanged = true;
}

void CanvasRenderer::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    MarkDirty(kDirtyColor | kRebatch);
}

void CanvasRenderer::SetIsMask(bool mask) {
    if (mask == m_IsMask)
        return;
    m_IsMask = mask;
    if (mask)
        CreateStencilMaterials();
    else
        DestroyStencilMaterials();
    // Reported as a sibling change to bring about a list rebuild, because a mask needs a second,
    // pop entry that a plain renderer lacks.
    OnTransformChanged(kChangedSiblingOrder);
    MarkDirty(kDirtyMaterial | kRebatch);
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
    const int32_t materialID = material != nullptr ? material->GetInstanceID() : 0;
    const int32_t textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    const bool materialChanged = materialID != m_Material;
    m_Material = materialID;
    if (materialChanged) {
        // The old copies go first because creating new ones overwrites the IDs by which they are
        // found.
        DestroyStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    const bool textureChanged = textureID != m_Texture;
    m_Texture = textureID;
    if (materialChanged || textureChanged)
        MarkDirty(kDirtyMaterial | kRebatch);
}

void CanvasRenderer::SetVertices(const UIVertexData* items, int32_t count) {
    count = std::max(count, 0);
    // The buffer is replaced just when the count changes, otherwise written over in place.
    // Elements hold this pointer itself, so a replaced buffer needs the vertex flag set below to
    // reach them before batches are built.
    if (count != m_VertexCount) {
        if (m_Vertices != nullptr)
            TAVRO_FREE(GetMemoryLabel(), m_Vertices);
        m_Vertices = count != 0 ? static_cast<UIVertexData*>(
                                      TAVRO_MALLOC_ALIGNED(GetMemoryLabel(), size_t(count) * sizeof(UIVertexData), 16))
                                : nullptr;
        m_VertexCount = m_Vertices != nullptr ? count : 0;
    }
    if (m_Vertices != nullptr && items != nullptr)
        std::memcpy(static_cast<void*>(m_Vertices), items, size_t(m_VertexCount) * sizeof(UIVertexData));
    MarkDirty(kDirtyRect | kDirtyLocalBounds | kDirtyVertices | kRebatch);
}

void CanvasRenderer::Clear() {
    if (m_Vertices != nullptr)
        TAVRO_FREE(GetMemoryLabel(), m_Vertices);
    m_Vertices = nullptr;
    m_VertexCount = 0;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    if (m_Material != 0) {
        m_Material = 0;
        DestroyStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    m_Texture = 0;
    // `kSyncWhileInactive` lets `SyncElements` run for an inactive object too; without it an
    // element would keep pointing to the freed vertices.
    MarkDirty(kDirtyRect | kDirtyLocalBounds | kDirtyMaterial | kDirtyVertices | kDirtyColor | kSyncWhileInactive |
              kRebatch);
}

// The copies belong to this renderer, which keeps their IDs and destroys them in
// `DestroyStencilMaterials`. With no base material both IDs stay as they are.
void CanvasRenderer::CreateStencilMaterials() {
    auto* base = static_cast<Material*>(PPtrResolveOfClass(m_Material, Material::kClassID));
    if (base == nullptr)
        return;
    if (Material* push = MakeStencilCopy(*base, true))
        m_MaskPushMaterial = push->GetInstanceID();
    if (Material* pop = MakeStencilCopy(*base, false))
        m_MaskPopMaterial = pop->GetInstanceID();
}

void CanvasRenderer::DestroyStencilMaterials() {
    for (int32_t* id : {&m_MaskPushMaterial, &m_MaskPopMaterial}) {
        if (Object* material = PPtrResolveOfClass(*id, Material::kClassID))
            DestroyObjectImmediate(material);
        *id = 0;
    }
}

void CanvasRenderer::SyncElements() {
    const int regs = (m_Primary.IsRegistered() ? 1 : 0) | (m_Pop.IsRegistered() ? 2 : 0);
    // Returning early leaves the flags set, so the work is still due once the renderer is
    // registered.
    if (m_DirtyFlags == 0 || regs == 0)
        return;
    GameObject* gameObject = GetGameObject();
    if ((gameObject == nullptr || !gameObject->IsActive()) && (m_DirtyFlags & kSyncWhileInactive) == 0)
        return;
    const uint16_t flags = m_DirtyFlags;
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    BatchRegistration* registrations[2] = {m_Primary.IsRegistered() ? &m_Primary : nullptr,
                                           m_Pop.IsRegistered() ? &m_Pop : nullptr};
    // Local bounds from the vertex positions, computed once for both entries.
    Vector3f lo(RenderElement::kInfinity, RenderElement::kInfinity, RenderElement::kInfinity), hi = -lo;
    // `lo` starts at positive and `hi` at negative infinity, so the first vertex sets both: x
    // values 5 and 2 end as 2 and 5.
    if (flags & kDirtyLocalBounds) {
        for (int32_t i = 0; i < m_VertexCount; ++i) {
            lo = Min(lo, m_Vertices[i].position);
            hi = Max(hi, m_Vertices[i].position);
        }
    }
    Matrix4x4f localToWorld;
    if ((flags & kDirtyTransform) && transform != nullptr)
        localToWorld = transform->GetLocalToWorldMatrix();
    Canvas* canvas = GetCanvas();
    // The walk stops below the canvas, so groups on the canvas's own object and above it are not
    // counted in the element.
    const float groupAlpha =
        (flags & kDirtyGroupAlpha) && transform != nullptr
            ? CanvasGroup::GroupAlpha(transform, canvas != nullptr && canvas->GetGameObject() != nullptr
                                                     ? canvas->GetGameObject()->GetTransform()
                                                     : nullptr,
                                      1.0f)
            : 1.0f;
    // Without this flag a new matrix or rect is written but does not itself ask for new batches.
    const bool rebatch = (flags & kRebatch) != 0;
    for (int r = 0; r < 2; ++r) {
        BatchRegistration* reg = registrations[r];
        if (reg == nullptr)
            continue;
        CanvasBatchData& data = *reg->batchData;
        RenderElement& e = data.elements[size_t(reg->elementIndex)];
        const bool pop = reg == &m_Pop;
        if (flags & kDirtyOrder) {
            // A pop entry takes its mask's element index as key, so the pair shares one value; -1
            // stands in when there is no primary entry.
            e.orderKey = pop ? (m_Primary.IsRegistered() ? m_Primary.elementIndex : -1) : reg->elementIndex;
            data.dirty = true;
        }
        if (flags & kDirtyTransform) {
            MultiplyAffineMatrices(data.worldToCanvas, localToWorld, e.matrix);
            if (rebatch)
                data.dirty = true;
        }
        if (flags & kDirtyVertices) {
            e.vertices = m_Vertices;
            e.vertexCount = m_VertexCount;
            data.dirty = true;
        }
        if (flags & kDirtyLocalBounds) {
            e.boundsMin = lo;
            e.boundsMax = hi;
            data.dirty = true;
        }
        // Uses the element's matrix and local bounds, so it has to follow the steps that may have
        // just renewed them.
        if (flags & kDirtyRect) {
            AABB box((e.boundsMax + e.boundsMin) * 0.5f, (e.boundsMax - e.boundsMin) * 0.5f);
            TransformAABBByCorners(box, e.matrix, box);
            const Vector3f c = box.GetCenter(), x = box.GetExtent();
            e.canvasRect = Rectf(c.x - x.x, c.y - x.y, (c.x + x.x) - (c.x - x.x), (c.y + x.y) - (c.y - x.y));
            if (rebatch)
                data.dirty = true;
        }
        if (flags & kDirtyMaskMode) {
            e.maskMode = pop ? 2 : (m_IsMask ? 1 : 0);
            data.dirty = true;
        }
        if (flags & kDirtyColor) {
            e.color = m_Color;
            data.dirty = true;
        }
        if (flags & kDirtyGroupAlpha) {
            e.groupAlpha = groupAlpha;
            data.dirty = true;
        }
        // Reads `maskMode`, so it comes after the mask step; a mask's two entries get the push and
        // the pop copy.
        if (flags & kDirtyMaterial) {
            e.material = e.maskMode == 2 ? m_MaskPopMaterial : e.maskMode == 1 ? m_MaskPushMaterial : m_Material;
            e.texture = m_Texture;
            data.dirty = true;
        }
    }
    m_DirtyFlags = 0;
}

Canvas* CanvasRenderer::RegisterWithCanvas(Canvas* canvas, int which) {
    SetCanvas(FindNearestCanvas());
    // A renderer nearer to another canvas gets no entry here; the returned canvas tells
    // `RebuildRenderList` which placeholder to add.
    if (m_Canvas == nullptr || m_Canvas != canvas)
        return m_Canvas;
    canvas->m_BatchData.Register((which & 2) != 0 ? m_Pop : m_Primary);
    // The new element is filled at the next sync, which `UpdateCanvas` runs right after the
    // rebuild.
    MarkDirty(0x1ff | kRebatch);
    return m_Canvas;
}

void CanvasRenderer::OnTransformChanged(int32_t mask) {
    if (m_CanvasTransformChanged) {
        m_CanvasTransformChanged = 0;
        bool snap = false;
        Canvas* canvas = GetCanvas();
        if (canvas != nullptr && canvas->GetEffectiveRenderMode() != kWorldSpace)
            snap = canvas->GetEffectivePixelPerfect();
        // A change that came from an ancestor while the flag was set, with no pixel snapping,
        // refreshes matrix and rect but asks for no new batches. The flag serves one message and
        // is cleared.
        if ((mask & kChangedByAncestor) && !snap) {
            MarkDirty(kDirtyRect | kDirtyTransform);
            return;
        }
    }
    if (mask & kChangedParent) {
        // Must precede `SetCanvas`: `m_Canvas` is the key to the old canvas's set, and once it is
        // replaced the stale entry could not be found.
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveDirtyRenderer(m_Canvas, this);
        SetCanvas(FindNearestCanvas());
        if (m_Canvas != nullptr)
            MarkEnclosingCanvasesChanged(m_Canvas);
        else if (m_Primary.IsRegistered())
            m_Primary.batchData->structureChanged = true;
    }
    if ((mask & kChangedSiblingOrder) && m_Primary.IsRegistered())
        m_Primary.batchData->structureChanged = true;
    Canvas* current = GetCanvas();
    // In a pixel-perfect screen-space canvas, a change of position, rotation or scale is also
    // announced as a change of dimensions.
    if ((mask & (kChangedPosition | kChangedRotation | kChangedScale)) && current != nullptr &&
        current->GetEffectiveRenderMode() != kWorldSpace && current->GetEffectivePixelPerfect()) {
        if (GameObject* gameObject = GetGameObject()) {
            MessageArgument argument;
            gameObject->SendMessageAny(kOnRectTransformDimensionsChange, argument);
        }
    }
    // A rebuild is due, and registering again sets the flags anyway, so marking now would add
    // nothing.
    if (m_Primary.IsRegistered() && m_Primary.batchData->structureChanged)
        return;
    MarkDirty(kDirtyRect | kDirtyTransform | kRebatch);
}

void CanvasRenderer::OnCanvasGroupChanged() {
    MarkDirty(kDirtyGroupAlpha | kRebatch);
}

} // namespace UI
