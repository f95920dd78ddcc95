/*
 * Rebuilds a canvas's batch map from its render elements. BuildBatches empties the old batches,
 * has the drawable elements copied in drawing order, lets MakeRuns cut the copies into runs, and
 * hands FillBatch as many consecutive runs as fit one mesh. Runs point into the ordered copies,
 * which live only as long as the BuildBatches call, so a Batch must keep no pointer to a run or an
 * element. Slot r of a batch's material, property and nested-flag arrays describes sub-mesh r; a
 * nested canvas takes a slot without geometry, which keeps its place in the drawing order.
 */
#include "engine/ui/CanvasBatchBuilder.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/memory/AlignedScratch.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/ui/UIVertexData.h"

namespace UI {

namespace {

constexpr float kBatchInfinity = std::numeric_limits<float>::infinity();

// 255 above 1, else the nearest integer to max(c, 0) x 255 (halves upward; the value is never negative here, so
// truncation after adding one half is the floor).
inline uint8_t ToByte(float c) {
    if (c > 1.0f)
        return 255;
    // For example 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(int32_t(std::max(c, 0.0f) * 255.0f + 0.5f));
}

// Alpha is coverage, not light, so it passes through unconverted in both colour spaces.
ColorRGBAf LinearIfNeeded(const ColorRGBAf& c, bool linear) {
    if (!linear)
        return c;
    return ColorRGBAf(::GammaToLinearSpace(c.r), ::GammaToLinearSpace(c.g), ::GammaToLinearSpace(c.b), c.a);
}

int32_t MainTexID() {
    return Tincture::PropertyNameRegistry::Init("_MainTex");
}

} // namespace

// The map's records stay and are only emptied: a canvas that once needed three batches keeps three
// records, so readers must accept a batch whose mesh is null, as GetBatchBounds does.
void ClearBatches(BatchMap& batches) {
    for (auto& [index, batch] : batches) {
        DestroySingleObject(batch.mesh);
        batch.mesh = nullptr;
        batch.materials.clear();
        // The batch owns these blocks; FillBatch allocates them and this is where they are freed.
        for (MaterialPropertyBlock* block : batch.properties)
            delete block;
        batch.properties.clear();
    }
}

AABB GetBatchBounds(const Batch& batch) {
    return batch.mesh != nullptr ? batch.mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

// Leaves an existing mesh as it is. The mesh can still be null afterwards, when the object could
// not be produced; FillBatch then writes no geometry but still fills the slot arrays.
void EnsureBatchMesh(Batch& batch) {
    if (batch.mesh != nullptr)
        return;
    batch.mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    if (batch.mesh == nullptr)
        return;
    batch.mesh->Reset();
    batch.mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    batch.mesh->SetHideFlags(13);
    batch.mesh->SetName("BatchedMesh");
    // A new mesh starts with one sub-mesh; a batch has none until it is filled.
    batch.mesh->SetSubMeshCount(0, false);
}

// Only neighbours merge, so the result depends on the sorted order. Elements A, A, nested, A, B
// give four runs: A with two elements, the nested canvas, A with one, and B. Runs are appended to
// the vector without clearing it, and an empty range adds none.
void MakeRuns(const RenderElement* first, const RenderElement* last, std::vector<BatchRun>& runs) {
    const RenderElement* e = first;
    while (e < last) {
        BatchRun run;
        run.first = e;
        // A nested canvas gets a run of its own with a vertex count of 0, so it reserves no
        // vertices or indices but still counts as one sub-mesh.
        if (e->nestedCanvas) {
            run.vertexCount = 0;
            run.elementCount = 1;
            run.hasGeometry = 0;
            ++e;
        } else {
            const RenderElement* k = e;
            // The first pass compares e with itself and succeeds, since e is no nested canvas
            // here. Each run therefore holds at least one element and the outer loop moves on.
            while (k < last && k->material == e->material && k->texture == e->texture && !k->nestedCanvas) {
                run.vertexCount += k->vertexCount;
                ++k;
            }
            run.elementCount = int32_t(k - e);
            e = k;
        }
        runs.push_back(run);
    }
}

// Writes the runs as sub-meshes 0 to runCount - 1 of the batch's mesh, then sets the drawing state
// of each. The elements and the vertices they point at must stay alive during the call. A runCount
// of 0 is valid and leaves an empty mesh and empty arrays.
void FillBatch(const BatchRun* runs, int32_t runCount, Batch& batch, float canvasAlpha) {
    int64_t total = 0;
    for (int32_t i = 0; i < runCount; ++i)
        total += runs[i].vertexCount;
    Mesh* mesh = batch.mesh;
    // BuildBatches starts a new batch before the limit is passed, so this is reached only by a
    // single run that is too large by itself, for example 70000 vertices of one material and
    // texture.
    if (total > kMaxBatchVertices) {
        // No geometry: the mesh stays as new (no sub-meshes, no vertices, zero bounds), so nothing is drawn for the
        // batch's slots.
        ErrorString(FormatString("Canvas element contains more than %d vertices. This is not supported",
                                 kMaxBatchVertices)
                        .c_str());
    } else if (mesh != nullptr) {
        // The mesh's own layouts are the single interleaved stream of a new mesh, the canvas vertex layout. Index
        // space is reserved per run without copies, checks or bounds; it is written in place further down.
        mesh->ResizeVertices(uint32_t(total), kVertexChannelAll);
        // Nested canvases are given a sub-mesh too, with no indices, so sub-mesh numbers and run
        // numbers agree. Four vertices make a quad of six indices: a run of 8 vertices reserves
        // 12.
        mesh->SetSubMeshCount(size_t(runCount), false);
        for (int32_t r = 0; r < runCount; ++r)
            mesh->SetIndices(nullptr, size_t(runs[r].vertexCount / 4) * 6, size_t(r), kMeshTriangles,
                             kIndices16Bit | kIndicesOnlyResize | kIndicesNoBounds);
        // The iterators point into the mesh's vertex storage, so they are made after the resize,
        // and the vertices must not be resized again while they are in use.
        const VertexData& vd = mesh->GetVertexData();
        StrideIterator<Vector3f> positions = vd.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<Vector3f> normals = vd.MakeChannelIterator<Vector3f>(kShaderChannelNormal);
        StrideIterator<uint8_t> colors = vd.MakeChannelIterator<uint8_t>(kShaderChannelColor);
        StrideIterator<Vector2f> uv0 = vd.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord0);
        StrideIterator<Vector2f> uv1 = vd.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord1);
        StrideIterator<Vector4f> tangents = vd.MakeChannelIterator<Vector4f>(kShaderChannelTangent);

        // The alpha is rounded to a byte step before use: 0.25 becomes 64, and so 64 / 255, about
        // 0.251.
        const uint8_t alphaByte = ToByte(canvasAlpha);
        const bool linear = GetActiveColorSpace() == kLinearColorSpace;
        const ColorRGBAf canvasColor = LinearIfNeeded(ColorRGBAf(1, 1, 1, float(alphaByte) / 255.0f), linear);
        // Byte-to-float tables of the vertex colour channels, converted once per fill.
        float rgbTable[256], alphaTable[256];
        // In linear space the vertex colours are converted before the tint multiplies them. That
        // is why a white tint may skip the tables only in gamma space: a plain copy would leave
        // out the conversion.
        for (int c = 0; c < 256; ++c) {
            alphaTable[c] = float(c) / 255.0f;
            rgbTable[c] = linear ? ::GammaToLinearSpace(alphaTable[c]) : alphaTable[c];
        }

        // The mesh's single interleaved stream has the canvas vertex layout: whole records are written at once.
        UIVertexData* records = nullptr;
        // Stride and offset of each channel are compared with UIVertexData. If one differs,
        // records stays null and the loop that writes channel by channel does the work instead.
        if (total > 0 && positions.stride == sizeof(UIVertexData)) {
            auto* base = reinterpret_cast<uint8_t*>(positions.pointer);
            auto offsetOf = [base](const void* p) { return reinterpret_cast<const uint8_t*>(p) - base; };
            if (offsetOf(normals.pointer) == offsetof(UIVertexData, normal) &&
                offsetOf(colors.pointer) == offsetof(UIVertexData, color) &&
                offsetOf(uv0.pointer) == offsetof(UIVertexData, uv0) &&
                offsetOf(uv1.pointer) == offsetof(UIVertexData, uv1) &&
                offsetOf(tangents.pointer) == offsetof(UIVertexData, tangent) && normals.stride == positions.stride &&
                colors.stride == positions.stride && uv0.stride == positions.stride &&
                uv1.stride == positions.stride && tangents.stride == positions.stride)
                records = reinterpret_cast<UIVertexData*>(base);
        }
        // Marks bounds that hold no point yet: the first vertex replaces both ends, and a minimum
        // that is still infinite later means nothing was written.
        const Vector3f empty(kBatchInfinity, kBatchInfinity, kBatchInfinity);
        Vector3f meshMin = empty, meshMax = -empty;
        // Runs on through all elements and runs of the mesh, so each of the three vertex loops
        // must advance it once per vertex.
        size_t v = 0;
        for (int32_t r = 0; r < runCount; ++r) {
            const BatchRun& run = runs[r];
            if (!run.hasGeometry)
                continue;
            Vector3f runMin = empty, runMax = -empty;
            for (int32_t k = 0; k < run.elementCount; ++k) {
                const RenderElement& e = run.first[k];
                if (e.vertexCount <= 0 || e.vertices == nullptr)
                    continue;
                const ColorRGBAf ec = LinearIfNeeded(e.color, linear);
                // The three alphas multiply: canvas 1, element 0.5 and group 0.5 give 0.25, which
                // turns an opaque vertex into alpha byte 64.
                const float tint[4] = {canvasColor.r * ec.r, canvasColor.g * ec.g, canvasColor.b * ec.b,
                                       canvasColor.a * ec.a * e.groupAlpha};
                // A white, opaque tint in gamma space leaves the vertex colours as they are.
                const bool plainTint =
                    !linear && tint[0] == 1.0f && tint[1] == 1.0f && tint[2] == 1.0f && tint[3] == 1.0f;
                const Matrix4x4f& m = e.matrix;
                // Most elements are only translated: then normals and tangents pass unchanged and positions are
                // shifted (the same values the full products give).
                const bool translationOnly = m.Get(0, 0) == 1 && m.Get(1, 0) == 0 && m.Get(2, 0) == 0 &&
                                             m.Get(0, 1) == 0 && m.Get(1, 1) == 1 && m.Get(2, 1) == 0 &&
                                             m.Get(0, 2) == 0 && m.Get(1, 2) == 0 && m.Get(2, 2) == 1 &&
                                             m.Get(3, 0) == 0 && m.Get(3, 1) == 0 && m.Get(3, 2) == 0 &&
                                             m.Get(3, 3) == 1;
                if (records != nullptr && translationOnly && plainTint) {
                    const Vector3f shift = m.GetPosition();
                    for (int32_t j = 0; j < e.vertexCount; ++j, ++v) {
                        const UIVertexData& in = e.vertices[j];
                        UIVertexData& out = records[v];
                        // The copy brings normal, colour, texture coordinates and tangent along;
                        // only the position is then replaced.
                        out = in;
                        out.position = Vector3f(in.position.x + shift.x, in.position.y + shift.y,
                                                in.position.z + shift.z);
                        runMin = Min(runMin, out.position);
                        runMax = Max(runMax, out.position);
                    }
                    continue;
                }
                // Dividing by the length of the matrix's x axis undoes a uniform scale: at scale 2
                // a unit normal comes out with length 2 and ns = 0.5 brings it back to 1. An axis
                // of nearly zero length uses 1 to avoid dividing by zero.
                const float axisLength = Magnitude(m.GetAxisX());
                const float ns = axisLength > 1e-6f ? 1.0f / axisLength : 1.0f;
                if (records != nullptr) {
                    for (int32_t j = 0; j < e.vertexCount; ++j, ++v) {
                        const UIVertexData& in = e.vertices[j];
                        UIVertexData& out = records[v];
                        const Vector3f p = m.MultiplyPoint3(in.position);
                        out.position = p;
                        runMin = Min(runMin, p);
                        runMax = Max(runMax, p);
                        out.normal = m.MultiplyVector3(in.normal) * ns;
                        if (plainTint) {
                            std::memcpy(out.color, in.color, 4);
                        } else {
                            // In gamma space a red byte of 128 under a tint of 0.5 becomes 64.
                            out.color[0] = ToByte(rgbTable[in.color[0]] * tint[0]);
                            out.color[1] = ToByte(rgbTable[in.color[1]] * tint[1]);
                            out.color[2] = ToByte(rgbTable[in.color[2]] * tint[2]);
                            out.color[3] = ToByte(alphaTable[in.color[3]] * tint[3]);
                        }
                        out.uv0 = in.uv0;
                        out.uv1 = in.uv1;
                        const Vector3f t = m.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * ns;
                        // The tangent's w is no part of the direction, so it is carried over
                        // untransformed.
                        out.tangent = Vector4f(t.x, t.y, t.z, in.tangent.w);
                    }
                    continue;
                }
                // Reached only when records is null; the same values go through the separate
                // channel iterators.
                for (int32_t j = 0; j < e.vertexCount; ++j, ++v) {
                    const UIVertexData& in = e.vertices[j];
                    const Vector3f p = m.MultiplyPoint3(in.position);
                    positions[v] = p;
                    runMin = Min(runMin, p);
                    runMax = Max(runMax, p);
                    normals[v] = m.MultiplyVector3(in.normal) * ns;
                    uint8_t* color = &colors[v];
                    if (plainTint) {
                        std::memcpy(color, in.color, 4);
                    } else {
                        color[0] = ToByte(rgbTable[in.color[0]] * tint[0]);
                        color[1] = ToByte(rgbTable[in.color[1]] * tint[1]);
                        color[2] = ToByte(rgbTable[in.color[2]] * tint[2]);
                        color[3] = ToByte(alphaTable[in.color[3]] * tint[3]);
                    }
                    uv0[v] = in.uv0;
                    uv1[v] = in.uv1;
                    const Vector3f t = m.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * ns;
                    tangents[v] = Vector4f(t.x, t.y, t.z, in.tangent.w);
                }
            }
            // An empty run gets a zero box, as infinite ends would give a meaningless centre. It
            // is also kept out of the mesh bounds, which would otherwise stretch to the origin.
            if (runMin.x == kBatchInfinity && runMin.y == kBatchInfinity && runMin.z == kBatchInfinity) {
                mesh->SetSubMeshBounds(size_t(r), AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
            } else {
                // The box is given as centre and half size: ends 10 and 30 become 20 and 10.
                mesh->SetSubMeshBounds(size_t(r), AABB((runMin + runMax) * 0.5f, (runMax - runMin) * 0.5f));
                meshMin = Min(meshMin, runMin);
                meshMax = Max(meshMax, runMax);
            }
        }

        // With no runs there is no sub-mesh 0 to ask for its index data. Otherwise its start
        // serves as the start of the indices of all runs, which are written one after another.
        if (runCount > 0) {
            auto* out = const_cast<uint16_t*>(mesh->GetSubMeshIndexData(0));
            size_t written = 0;
            const size_t reserved = mesh->GetTotalIndexCount();
            // First vertex of the current run within the mesh. After a run of 4 vertices the next
            // run's first quad is 4, 5, 6, 6, 7, 4. With at most 65535 vertices in a mesh, the
            // highest index is 65534 and fits 16 bits.
            uint32_t base = 0;
            for (int32_t r = 0; r < runCount; ++r) {
                const int32_t quads = runs[r].vertexCount / 4;
                for (int32_t q = 0; q < quads && written + 6 <= reserved; ++q, written += 6) {
                    // Stored one by one: a quad built on the stack and copied stalls on store forwarding.
                    const uint16_t b = uint16_t(base + uint32_t(q) * 4);
                    uint16_t* quad = out + written;
                    quad[0] = b;
                    quad[1] = uint16_t(b + 1);
                    quad[2] = uint16_t(b + 2);
                    quad[3] = uint16_t(b + 2);
                    quad[4] = uint16_t(b + 3);
                    quad[5] = b;
                }
                base += uint32_t(runs[r].vertexCount);
            }
            // Each sub-mesh's vertex range is the span its written indices reach.
            for (int32_t r = 0; r < runCount; ++r)
                mesh->UpdateSubMeshVertexRange(size_t(r));
        }
        if (meshMin.x == kBatchInfinity && meshMin.y == kBatchInfinity && meshMin.z == kBatchInfinity)
            mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        else
            mesh->SetBounds(AABB((meshMin + meshMax) * 0.5f, (meshMax - meshMin) * 0.5f));
        // The vertices were written directly into the mesh's storage, so the mesh is told here
        // that its channels changed.
        mesh->SetChannelsDirty(kVertexChannelAll, true);
    }

    // Done even when no geometry was written, so the arrays still have one slot per run.
    batch.materials.assign(size_t(runCount), 0);
    // This overwrites the pointers without deleting the blocks, so the batch must have been
    // through ClearBatches first.
    batch.properties.assign(size_t(runCount), nullptr);
    batch.nestedFlags.assign(size_t(runCount), 0);
    for (int32_t r = 0; r < runCount; ++r) {
        const BatchRun& run = runs[r];
        batch.nestedFlags[size_t(r)] = uint8_t(1 - run.hasGeometry);
        if (!run.hasGeometry)
            continue;
        // All elements of a run share material and texture, so the first one speaks for the run.
        const RenderElement& head = *run.first;
        batch.materials[size_t(r)] = head.material;
        // If the ID resolves to no texture, the slot's property block stays null.
        if (Texture* texture = static_cast<Texture*>(PPtrResolveOfClass(head.texture, Texture::kClassID))) {
            auto* block = new MaterialPropertyBlock();
            block->AddPropertyTexture(MainTexID(), texture->GetDimension(), texture->GetTextureID().m_ID);
            batch.properties[size_t(r)] = block;
        }
    }
}

// The copies still point at the renderers' own vertex storage, so that storage must not change
// until this returns.
void BuildBatches(const RenderElement* elements, int32_t count, float canvasAlpha, BatchMap& batches) {
    // Every rebuild starts from nothing: a new mesh for each batch it fills, so no vertex, range or bound of the last
    // fill can survive into this one. Records past the ones filled keep empty arrays and no mesh.
    ClearBatches(batches);
    // The drawable elements copied in drawing order, in scratch memory for this rebuild only: a small canvas (under
    // 2000 bytes of elements, a dozen with 64-bit pointers in them) sorts on the stack and costs no allocation.
    // Without memory for it (reported by the allocator) the canvas draws nothing this time.
    AlignedScratch<RenderElement> ordered(size_t(std::max(count, 0)));
    // A count of 0 here makes the range below empty, so no runs are made and nothing is filled.
    const int32_t n = ordered.Data() != nullptr ? SortForBatching(elements, count, ordered.Data()) : 0;
    std::vector<BatchRun> runs;
    MakeRuns(ordered.Data(), ordered.Data() + n, runs);
    int32_t b = 0;
    // Made before any run is looked at, so even a canvas with nothing to draw has a record 0.
    EnsureBatchMesh(batches[0]);
    size_t first = 0;
    int64_t sum = 0;
    for (size_t j = 0; j < runs.size(); ++j) {
        sum += runs[j].vertexCount;
        // Runs are not split between meshes. With 40000, 20000 and 10000 vertices the sum reaches
        // 70000 at the third run: the first two fill batch 0 and the third opens batch 1 with a
        // sum of 10000. If the very first run is over the limit, batch 0 is filled with no runs.
        if (sum > kMaxBatchVertices) {
            FillBatch(runs.data() + first, int32_t(j - first), batches[b], canvasAlpha);
            ++b;
            EnsureBatchMesh(batches[b]);
            first = j;
            sum = runs[j].vertexCount;
        }
    }
    // The loop fills a batch only when a later run overflows it, so the last group is still
    // waiting here.
    if (!runs.empty())
        FillBatch(runs.data() + first, int32_t(runs.size() - first), batches[b], canvasAlpha);
}

} // namespace UI
