#include "engine/ui/CanvasBatchBuilder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/ModuleInterfaces.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/ui/UIVertexData.h"

namespace UI {

namespace {

constexpr float kBatchInfinity = std::numeric_limits<float>::infinity();

uint8_t ToByte(float c) {
    if (c > 1.0f)
        return 255;
    return uint8_t(std::floor(std::max(c, 0.0f) * 255.0f + 0.5f));
}

ColorRGBAf LinearIfNeeded(const ColorRGBAf& c, bool linear) {
    if (!linear)
        return c;
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

int32_t MainTexID() {
    return Tincture::PropertyNameRegistry::Init("_MainTex");
}

} // namespace

float GammaToLinearSpace(float value) {
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

void ClearBatches(BatchMap& batches) {
    for (auto& [index, batch] : batches) {
        DestroySingleObject(batch.mesh);
        batch.mesh = nullptr;
        batch.materials.clear();
        for (MaterialPropertyBlock* block : batch.properties)
            delete block;
        batch.properties.clear();
    }
}

AABB GetBatchBounds(const Batch& batch) {
    return batch.mesh != nullptr ? batch.mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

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
    batch.mesh->MarkDynamic();
    // A new mesh starts with one sub-mesh; a batch has none until it is filled.
    batch.mesh->SetSubMeshCount(0, false);
}

void MakeRuns(const RenderElement* first, const RenderElement* last, std::vector<BatchRun>& runs) {
    const RenderElement* e = first;
    while (e < last) {
        BatchRun run;
        run.first = e;
        if (e->nestedCanvas) {
            run.vertexCount = 0;
            run.elementCount = 1;
            run.hasGeometry = 0;
            ++e;
        } else {
            const RenderElement* k = e;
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

void FillBatch(const BatchRun* runs, int32_t runCount, Batch& batch, float canvasAlpha) {
    int64_t total = 0;
    for (int32_t i = 0; i < runCount; ++i)
        total += runs[i].vertexCount;
    Mesh* mesh = batch.mesh;
    if (total > kMaxBatchVertices) {
        ErrorString(FormatString("Canvas element contains more than %d vertices. This is not supported",
                                 kMaxBatchVertices)
                        .c_str());
    } else if (mesh != nullptr) {
        mesh->Clear(false);
        mesh->ResizeVertices(uint32_t(total), kVertexChannelAll);
        const VertexData& vd = mesh->GetVertexData();
        StrideIterator<Vector3f> positions = vd.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<Vector3f> normals = vd.MakeChannelIterator<Vector3f>(kShaderChannelNormal);
        StrideIterator<uint8_t> colors = vd.MakeChannelIterator<uint8_t>(kShaderChannelColor);
        StrideIterator<Vector2f> uv0 = vd.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord0);
        StrideIterator<Vector2f> uv1 = vd.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord1);
        StrideIterator<Vector4f> tangents = vd.MakeChannelIterator<Vector4f>(kShaderChannelTangent);

        const uint8_t alphaByte = ToByte(canvasAlpha);
        const bool linear = GetActiveColorSpace() == kLinearColorSpace;
        const ColorRGBAf canvasColor = LinearIfNeeded(ColorRGBAf(1, 1, 1, float(alphaByte) / 255.0f), linear);
        // Byte-to-float tables of the vertex colour channels, converted once per fill.
        float rgbTable[256], alphaTable[256];
        for (int c = 0; c < 256; ++c) {
            alphaTable[c] = float(c) / 255.0f;
            rgbTable[c] = linear ? GammaToLinearSpace(alphaTable[c]) : alphaTable[c];
        }

        Vector3f meshMin(kBatchInfinity, kBatchInfinity, kBatchInfinity), meshMax = -meshMin;
        size_t v = 0;
        for (int32_t r = 0; r < runCount; ++r) {
            const BatchRun& run = runs[r];
            if (!run.hasGeometry)
                continue;
            for (int32_t k = 0; k < run.elementCount; ++k) {
                const RenderElement& e = run.first[k];
                if (e.vertexCount <= 0 || e.vertices == nullptr)
                    continue;
                const ColorRGBAf ec = LinearIfNeeded(e.color, linear);
                const float tint[4] = {canvasColor.r * ec.r, canvasColor.g * ec.g, canvasColor.b * ec.b,
                                       canvasColor.a * ec.a * e.groupAlpha};
                const Matrix4x4f& m = e.matrix;
                const float axisLength = Magnitude(m.GetAxisX());
                const float ns = axisLength > 1e-6f ? 1.0f / axisLength : 1.0f;
                for (int32_t j = 0; j < e.vertexCount; ++j, ++v) {
                    const UIVertexData& in = e.vertices[j];
                    const Vector3f p = m.MultiplyPoint3(in.position);
                    positions[v] = p;
                    meshMin = Min(meshMin, p);
                    meshMax = Max(meshMax, p);
                    normals[v] = m.MultiplyVector3(in.normal) * ns;
                    uint8_t* color = &colors[v];
                    color[0] = ToByte(rgbTable[in.color[0]] * tint[0]);
                    color[1] = ToByte(rgbTable[in.color[1]] * tint[1]);
                    color[2] = ToByte(rgbTable[in.color[2]] * tint[2]);
                    color[3] = ToByte(alphaTable[in.color[3]] * tint[3]);
                    uv0[v] = in.uv0;
                    uv1[v] = in.uv1;
                    const Vector3f t = m.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * ns;
                    tangents[v] = Vector4f(t.x, t.y, t.z, in.tangent.w);
                }
            }
        }

        mesh->SetSubMeshCount(size_t(runCount), false);
        static std::vector<uint16_t> s_Indices;
        uint32_t base = 0;
        for (int32_t r = 0; r < runCount; ++r) {
            const int32_t quads = runs[r].vertexCount / 4;
            s_Indices.resize(size_t(quads) * 6);
            for (int32_t q = 0; q < quads; ++q) {
                const uint16_t b = uint16_t(base + uint32_t(q) * 4);
                uint16_t* out = &s_Indices[size_t(q) * 6];
                out[0] = b;
                out[1] = uint16_t(b + 1);
                out[2] = uint16_t(b + 2);
                out[3] = uint16_t(b + 2);
                out[4] = uint16_t(b + 3);
                out[5] = b;
            }
            // Sub-mesh vertex range and bounds follow from the indices.
            mesh->SetIndices(s_Indices.data(), s_Indices.size(), size_t(r), kMeshTriangles, kIndices16Bit);
            base += uint32_t(runs[r].vertexCount);
        }
        if (meshMin.x == kBatchInfinity && meshMin.y == kBatchInfinity && meshMin.z == kBatchInfinity)
            mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        else
            mesh->SetBounds(AABB((meshMin + meshMax) * 0.5f, (meshMax - meshMin) * 0.5f));
        mesh->SetChannelsDirty(kVertexChannelAll, true);
    }

    batch.materials.assign(size_t(runCount), 0);
    batch.properties.assign(size_t(runCount), nullptr);
    batch.nestedFlags.assign(size_t(runCount), 0);
    for (int32_t r = 0; r < runCount; ++r) {
        const BatchRun& run = runs[r];
        batch.nestedFlags[size_t(r)] = uint8_t(1 - run.hasGeometry);
        if (!run.hasGeometry)
            continue;
        batch.materials[size_t(r)] = run.first->material;
        if (Texture* texture = static_cast<Texture*>(PPtrResolveOfClass(run.first->texture, Texture::kClassID))) {
            auto* block = new MaterialPropertyBlock();
            block->AddPropertyTexture(MainTexID(), texture->GetDimension(), texture->GetTextureID().m_ID);
            batch.properties[size_t(r)] = block;
        }
    }
}

void BuildBatches(const RenderElement* elements, int32_t count, float canvasAlpha, BatchMap& batches) {
    ClearBatches(batches);
    std::vector<RenderElement> ordered(size_t(std::max(count, 0)));
    const int32_t n = SortForBatching(elements, count, ordered.data());
    std::vector<BatchRun> runs;
    MakeRuns(ordered.data(), ordered.data() + n, runs);
    int32_t b = 0;
    EnsureBatchMesh(batches[0]);
    size_t first = 0;
    int64_t sum = 0;
    for (size_t j = 0; j < runs.size(); ++j) {
        sum += runs[j].vertexCount;
        if (sum > kMaxBatchVertices) {
            FillBatch(runs.data() + first, int32_t(j - first), batches[b], canvasAlpha);
            ++b;
            EnsureBatchMesh(batches[b]);
            first = j;
            sum = runs[j].vertexCount;
        }
    }
    if (!runs.empty())
        FillBatch(runs.data() + first, int32_t(runs.size() - first), batches[b], canvasAlpha);
}

} // namespace UI
