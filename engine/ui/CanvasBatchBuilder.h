#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/ui/CanvasBatchData.h"

class Mesh;
class MaterialPropertyBlock;

// The batch builder turns a canvas's render elements into a few "BatchedMesh" meshes: the drawable elements are
// ordered for batching, cut into runs of equal material and texture (one sub-mesh each) and written transformed into
// canvas space and tinted, at most 65535 vertices a mesh. Run by the canvas update when its batch data is dirty; the
// canvas manager draws the result. Main thread only.
namespace UI {

// One batched mesh with its per-sub-mesh drawing state.
struct Batch {
    std::vector<int32_t> materials;                 // per sub-mesh: material instance ID (0 for a nested canvas)
    std::vector<MaterialPropertyBlock*> properties; // per sub-mesh: "_MainTex" of the run, or null; owned
    Mesh* mesh = nullptr;                           // owned
    std::vector<uint8_t> nestedFlags;               // per sub-mesh: 1 when a nested canvas is drawn in its place
};
using BatchMap = std::map<int32_t, Batch>;

struct BatchRun {
    int32_t vertexCount = 0;
    const RenderElement* first = nullptr; // into the ordered copies of the elements
    int32_t elementCount = 0;
    uint8_t hasGeometry = 1;
};

inline constexpr int32_t kMaxBatchVertices = 65535;

// Writes the drawable elements in drawing order to `out` (room for `count`) and answers how many: the builder sorts
// copies, which its runs point into; the form that writes addresses is the order the copies are taken in.
int32_t SortForBatching(const RenderElement* elements, int32_t count, RenderElement* out);
int32_t SortForBatching(const RenderElement* elements, int32_t count, const RenderElement** out);

void BuildBatches(const RenderElement* elements, int32_t count, float canvasAlpha, BatchMap& batches);
void ClearBatches(BatchMap& batches);
AABB GetBatchBounds(const Batch& batch);
void EnsureBatchMesh(Batch& batch);
void MakeRuns(const RenderElement* first, const RenderElement* last, std::vector<BatchRun>& runs);
void FillBatch(const BatchRun* runs, int32_t runCount, Batch& batch, float canvasAlpha);

} // namespace UI
