#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"

// The records that connect canvas renderers, the canvas that owns them and the batch builder. A canvas owns one
// CanvasBatchData holding one RenderElement per registered entry; a renderer knows its entries through its
// BatchRegistration records. Main thread only.
namespace UI {

struct UIVertexData;
struct CanvasBatchData;

// Where one entry of a renderer stands in its canvas's batch data. Unregistered: null data, indices -1.
struct BatchRegistration {
    CanvasBatchData* batchData = nullptr;
    int32_t elementIndex = -1;
    int32_t listIndex = -1;
    int32_t absoluteDepth = -1;

    bool IsRegistered() const { return batchData != nullptr; }
    void Reset() { *this = BatchRegistration(); }
};

// What the batch builder reads of one entry.
struct RenderElement {
    int32_t material = 0; // instance ID; the push or pop copy for masks
    int32_t texture = 0;
    int32_t orderKey = 0; // own index; a pop entry carries its mask's index
    Matrix4x4f matrix;    // renderer local space to canvas space
    Vector3f boundsMin{kInfinity, kInfinity, kInfinity};
    Vector3f boundsMax{-kInfinity, -kInfinity, -kInfinity};
    Rectf canvasRect{0, 0, 0, 0};
    ColorRGBAf color{1, 1, 1, 1};
    float groupAlpha = 1.0f;
    const UIVertexData* vertices = nullptr; // the renderer's storage, not a copy
    int32_t vertexCount = 0;
    int32_t maskMode = 0; // 0 ordinary, 1 mask push, 2 mask pop
    uint8_t nestedCanvas = 0;

    static constexpr float kInfinity = __builtin_inff();
};

struct CanvasBatchData {
    Matrix4x4f worldToCanvas;
    std::vector<BatchRegistration*> registrations; // hierarchy order; null once its renderer unregistered
    std::vector<RenderElement> elements;
    bool dirty = false;
    bool structureChanged = false;

    // Adds an entry for `registration` at the end of both lists.
    void Register(BatchRegistration& registration);
    // Detaches every registration still pointing here and empties both lists; `freeStorage` also frees them.
    void Reset(bool freeStorage);
};

// Takes one entry out of its batch data (nothing when unregistered); its element stays until the next rebuild.
void Unregister(BatchRegistration& registration);

} // namespace UI
