// What the particle renderer draws: quads per render mode, size limits, sheet frames, sorting, chunking and
// mesh copies, read back from a CPU stand-in for the device's dynamic buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/VertexData.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/render/mesh/Mesh.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Hands out CPU chunks and keeps a copy of every drawn one.
class RecordingVBO : public DynamicVBO {
public:
    struct Draw {
        uint32_t channelMask;
        int renderMode;
        int vertices, indices;
        std::vector<uint8_t> vertexBytes;
        std::vector<uint16_t> indexData;
    };
    std::vector<Draw> draws;
    int chunksRefused = 0;
    bool refuse = false;

    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                  void*& outIndices) override {
        if (refuse) {
            ++chunksRefused;
            return false;
        }
        m_Mask = channelMask;
        m_Mode = renderMode;
        m_Vertices.assign(size_t(vertexCount) * 64, 0xCD);
        m_Indices.assign(size_t(indexCount), 0xFFFF);
        outVertices = m_Vertices.data();
        outIndices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(int actualVertices, int actualIndices) override { m_Released = {actualVertices, actualIndices}; }
    void DrawChunk(const VertexChannelBindings&) override {
        Draw draw{m_Mask, m_Mode, m_Released.first, m_Released.second, m_Vertices, m_Indices};
        draws.push_back(std::move(draw));
    }

private:
    uint32_t m_Mask = 0;
    int m_Mode = 0;
    std::pair<int, int> m_Released;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

class RecordingDevice : public ParticleDrawDevice {
public:
    RecordingVBO vbo;
    Matrix4x4f view;
    std::vector<Matrix4x4f> worldMatrices;
    int batchedRenderers = 0;
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    const Matrix4x4f& GetViewMatrix() override { return view; }
    void SetViewMatrix(const Matrix4x4f& m) override { view = m; }
    void SetWorldMatrix(const Matrix4x4f& m) override { worldMatrices.push_back(m); }
    void AddBatchingStats(int, int, int renderers) override { batchedRenderers += renderers; }
    uint32_t GetSourceChannels(const VertexChannelBindings& channels) override { return channels.sourceMask; }
    std::vector<const MaterialPropertyBlock*> groupProperties;
    void SetMaterialProperties(const MaterialPropertyBlock& block) override { groupProperties.push_back(&block); }
};

const ParticleVertex* Quads(const RecordingVBO::Draw& draw) {
    return reinterpret_cast<const ParticleVertex*>(draw.vertexBytes.data());
}

ParticleRecord At(const Vector3f& position, float size = 1.0f, float rotation = 0.0f) {
    ParticleRecord r;
    r.m_Position = position;
    r.m_Size = size;
    r.m_Rotation = rotation;
    r.m_StartLifetime = r.m_Lifetime = 1.0f;
    r.m_Color = ColorRGBA32(255, 255, 255, 255);
    r.m_RandomSeed = 5;
    return r;
}

class ParticleGeometryTest : public ParticleTest {
protected:
    // A system whose particles are exactly the given records, in world space, with a renderer.
    ParticleSystem* Fixed(std::vector<ParticleRecord> records, ParticleRendererSettings** settings = nullptr) {
        ParticleSystem* system = MakeSystem("drawn");
        system->GetSettings().moveWithTransform = false;
        system->SetParticles(records.data(), records.size());
        ParticleRendererSettings& renderer = AddRenderer(system);
        renderer.m_MaxParticleSize = 100.0f;
        if (settings != nullptr)
            *settings = &renderer;
        return system;
    }
    void Draw(ParticleSystem* system) {
        ASSERT_TRUE(RenderParticleSystem(*system, *GetParticleRendererLink().findSettings(*system->GetGameObject()),
                                         &camera, device, channels));
    }

    void TearDown() override {
        ParticleTest::TearDown();
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
    }
    // A one-sub-mesh triangle-list mesh with the given streams (empty: absent); destroyed by the fixture.
    Mesh* MakeMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& triangles,
                   const std::vector<Vector3f>& normals = {}, const std::vector<Vector4f>& tangents = {}) {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        mesh->Reset();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetVertices(positions.data(), positions.size());
        if (!normals.empty())
            mesh->SetNormals(normals.data(), normals.size());
        if (!tangents.empty())
            mesh->SetTangents(tangents.data(), tangents.size());
        mesh->SetTriangles(triangles.data(), triangles.size(), 0);
        meshes.push_back(mesh);
        return mesh;
    }
    static void UseMeshes(ParticleRendererSettings& settings, std::initializer_list<Mesh*> list) {
        settings.m_RenderMode = kParticleRenderMesh;
        int k = 0;
        for (Mesh* mesh : list)
            settings.m_Mesh[k++] = mesh;
        settings.RebuildMeshCache();
    }
    static Vector3f VertexPosition(const RecordingVBO::Draw& draw, size_t stride, size_t vertex) {
        Vector3f p;
        std::memcpy(&p, draw.vertexBytes.data() + vertex * stride, 12);
        return p;
    }

    RecordingDevice device;
    ParticleCamera camera;
    VertexChannelBindings channels;
    std::vector<Mesh*> meshes;
};

} // namespace

TEST_F(ParticleGeometryTest, BillboardCornersTurnWithRotation) {
    ParticleSystem* system = Fixed({At(Vector3f(0, 0, -10), 2.0f, 0.0f), At(Vector3f(0, 0, -10), 2.0f, 1.5707964f)});
    Draw(system);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    const RecordingVBO::Draw& draw = device.vbo.draws[0];
    EXPECT_EQ(draw.channelMask, kParticleQuadChannels);
    EXPECT_EQ(draw.renderMode, kParticleQuadPrimitive);
    EXPECT_EQ(draw.vertices, 8);
    const ParticleVertex* v = Quads(draw);
    // Rotation 0: top-left first, with the unsheeted corner coordinates.
    EXPECT_NEAR(v[0].position.x, -1.0f, 1e-5f);
    EXPECT_NEAR(v[0].position.y, 1.0f, 1e-5f);
    EXPECT_EQ(v[0].uv[0], 0.0f);
    EXPECT_EQ(v[0].uv[1], 1.0f);
    EXPECT_NEAR(v[2].position.x, 1.0f, 1e-5f);
    // A quarter turn: vertex 0 moves to the top right.
    EXPECT_NEAR(v[4].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v[4].position.y, 1.0f, 1e-5f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
}

TEST_F(ParticleGeometryTest, OnScreenSizeIsLimited) {
    const struct {
        bool orthographic;
        float maxParticleSize;
        float depth;
        float expectedHalfSize;
    } rows[] = {
        {false, 0.0f, -10.0f, 0.0f}, // no size at all
        {false, 0.5f, -10.0f, 2.5f}, // half the view's width (W = 1 at near 1) at depth 10, halved again
        {false, 0.5f, -2.0f, 0.5f},  // nearer: smaller limit
        {true, 0.5f, -10.0f, 0.25f}, // orthographic: the same at every depth
        {true, 0.5f, -100.0f, 0.25f},
    };
    for (const auto& row : rows) {
        RecordingDevice dev;
        ParticleRendererSettings* settings = nullptr;
        ParticleSystem* system = Fixed({At(Vector3f(0, 0, row.depth), 100.0f)}, &settings);
        settings->m_MaxParticleSize = row.maxParticleSize;
        ParticleCamera cam;
        cam.orthographic = row.orthographic;
        cam.nearPlane = 1.0f;
        cam.viewportWidthAtNear = 1.0f;
        ASSERT_TRUE(RenderParticleSystem(*system, *settings, &cam, dev, channels));
        const ParticleVertex* v = Quads(dev.vbo.draws[0]);
        EXPECT_NEAR(v[1].position.x - row.depth * 0.0f, row.expectedHalfSize, 1e-4f)
            << row.orthographic << " " << row.maxParticleSize << " " << row.depth;
    }
}

TEST_F(ParticleGeometryTest, SheetFramesPickTilesAndTheNextFrame) {
    ParticleSystem* system = Fixed({At(Vector3f(0, 0, -5))});
    system->m_UV->enabled = true;
    system->m_UV->tilesX = 4;
    system->m_UV->tilesY = 2;
    system->m_UV->frameOverTime = MinMaxCurve(0.3f);
    Draw(system);
    const ParticleVertex* v = Quads(device.vbo.draws[0]);
    EXPECT_FLOAT_EQ(v[0].uv[0], 0.5f);
    EXPECT_FLOAT_EQ(v[1].uv[0], 0.75f);
    EXPECT_FLOAT_EQ(v[0].uv[1], 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv[1], 0.5f);
    EXPECT_FLOAT_EQ(v[0].tangent[0], 0.75f); // next frame 3
    EXPECT_NEAR(v[0].tangent[2], 0.4f, 1e-5f);

    // A value of exactly 1 selects frame 8, whose row lies below the sheet.
    ParticleRenderSetup setup;
    setup.tilesX = 4;
    setup.tilesY = 2;
    setup.tileCount = 8.0f;
    setup.tileU = 0.25f;
    setup.tileV = 0.5f;
    setup.hasSheetFrames = true;
    ParticleArrays ps;
    ps.Resize(1);
    ps.position[0] = Vector3f(0, 0, -5);
    ParticleSystem::RenderValues values;
    values.colors.resize(1);
    values.sizes.assign(1, 1.0f);
    values.sheetFrames.assign(1, 1.0f);
    values.hasSheetFrames = true;
    setup.maxSizeConstant = 10.0f;
    ParticleRendererSettings settings;
    ParticleVertex out[4];
    FillVertices(out, setup, settings, ps, values, 0, 1, Matrix4x4f(), Matrix4x4f(), kParticleRenderBillboard);
    EXPECT_FLOAT_EQ(out[0].uv[0], 0.0f);
    EXPECT_FLOAT_EQ(out[0].uv[1], 0.0f); // row 2 starts at v = 1 − 2 × 0.5
    // The filler follows the mode it is given, not the settings': an oriented quad lies in the setup's axes.
    setup.axisU = Vector3f(1, 0, 0);
    setup.axisV = Vector3f(0, 1, 0);
    ps.rotation[0] = -0.78539819f; // θ = 0: corner 0 along axisU
    FillVertices(out, setup, settings, ps, values, 0, 1, Matrix4x4f(), Matrix4x4f(),
                 kParticleRenderHorizontalBillboard);
    EXPECT_NEAR(out[0].position.x, 0.5f, 1e-6f);
    EXPECT_NEAR(out[0].position.y, 0.0f, 1e-6f);
}

TEST_F(ParticleGeometryTest, OrientedAndStretchedQuads) {
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* flat = Fixed({At(Vector3f(0, 0, 0), 1.0f)}, &settings);
    settings->m_RenderMode = kParticleRenderHorizontalBillboard;
    camera.orthographic = true; // the particle sits at the camera's depth: only a constant limit leaves it a size
    Draw(flat);
    camera.orthographic = false;
    const ParticleVertex* v = Quads(device.vbo.draws[0]);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[k].position.y, 0.0f, 1e-6f);                         // flat in the XZ plane
        EXPECT_NEAR(std::fabs(v[k].position.x), std::sqrt(0.125f), 1e-5f); // 0.5 along the diagonals
        EXPECT_NEAR(std::fabs(v[k].position.z), std::sqrt(0.125f), 1e-5f);
    }

    // A particle at rest under a moving camera stretches toward the camera's motion.
    device.vbo.draws.clear();
    ParticleRendererSettings* stretchSettings = nullptr;
    ParticleSystem* still = Fixed({At(Vector3f(0, 0, -10), 1.0f)}, &stretchSettings);
    stretchSettings->m_RenderMode = kParticleRenderStretch;
    stretchSettings->m_CameraVelocityScale = 1.0f;
    stretchSettings->m_LengthScale = 2.0f;
    camera.velocity = Vector3f(4, 0, 0);
    Draw(still);
    const ParticleVertex* s = Quads(device.vbo.draws[0]);
    // Tail q = p + k·cameraVelocity with k = lengthScale·size/|cameraVelocity| = 0.5: two units along +x.
    EXPECT_NEAR((s[1].position.x + s[2].position.x) * 0.5f, 2.0f, 1e-4f);
    EXPECT_NEAR((s[0].position.x + s[3].position.x) * 0.5f, 0.0f, 1e-4f);
    EXPECT_EQ(s[0].uv[0], 0.0f); // head u = 0 … (unsheeted corners)
}

TEST_F(ParticleGeometryTest, QuadChunksHoldAtMost5333Particles) {
    for (size_t n : {size_t(5333), size_t(5334)}) {
        RecordingDevice dev;
        std::vector<ParticleRecord> records(n, At(Vector3f(0, 0, -5)));
        ParticleRendererSettings* settings = nullptr;
        ParticleSystem* system = Fixed(records, &settings);
        system->m_Initial.maxNumParticles = 10000;
        ASSERT_TRUE(RenderParticleSystem(*system, *settings, &camera, dev, channels));
        ASSERT_EQ(dev.vbo.draws.size(), n == 5333 ? 1u : 2u);
        EXPECT_EQ(dev.vbo.draws.back().vertices, n == 5333 ? 4 * 5333 : 4);
    }
    // A refused chunk stops this system's drawing for the frame without a report.
    RecordingDevice refusing;
    refusing.vbo.refuse = true;
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* system = Fixed({At(Vector3f(0, 0, -5))}, &settings);
    EXPECT_TRUE(RenderParticleSystem(*system, *settings, &camera, refusing, channels));
    EXPECT_TRUE(refusing.vbo.draws.empty());
}

TEST_F(ParticleGeometryTest, RenderersShareChunksUpTo5333Particles) {
    // Each group takes its first renderer's property block: the blocks seen are those of the groups' first items.
    MaterialPropertyBlock blocks[2];
    const struct {
        std::vector<size_t> counts;
        size_t draws;
        std::vector<const MaterialPropertyBlock*> groupProperties;
    } rows[] = {
        {{3000, 2333}, 1, {&blocks[0]}},
        {{3000, 2334}, 2, {&blocks[0], &blocks[1]}},
        {{6000}, 2, {&blocks[0]}}, // alone, in its own chunks
    };
    for (const auto& row : rows) {
        RecordingDevice dev;
        std::vector<ParticleRenderItem> items;
        for (size_t count : row.counts) {
            ParticleRendererSettings* settings = nullptr;
            ParticleSystem* system = Fixed(std::vector<ParticleRecord>(count, At(Vector3f(0, 0, -5))), &settings);
            system->m_Initial.maxNumParticles = 10000;
            items.push_back({system, settings, &blocks[items.size()]});
        }
        RenderMultipleParticleSystems(items.data(), items.size(), camera, dev, channels);
        EXPECT_EQ(dev.vbo.draws.size(), row.draws) << row.counts.size();
        EXPECT_EQ(dev.groupProperties, row.groupProperties) << row.counts.size();
        if (row.draws == 1) {
            EXPECT_EQ(dev.batchedRenderers, 2);
        }
    }
}

TEST_F(ParticleGeometryTest, SortingOrdersByDepthOrAgeAndSaturatesFarKeys) {
    std::vector<ParticleRecord> records = {At(Vector3f(0, 0, -1)), At(Vector3f(0, 0, -9)), At(Vector3f(0, 0, -4))};
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* system = Fixed(records, &settings);
    settings->m_SortMode = kParticleSortByDistance;
    Draw(system);
    const ParticleArrays& ps = system->GetParticles(); // the own arrays stay sorted
    EXPECT_EQ(ps.position[0].z, -9.0f);
    EXPECT_EQ(ps.position[1].z, -4.0f);
    EXPECT_EQ(ps.position[2].z, -1.0f);

    const struct {
        float value;
        int32_t key;
    } keys[] = {{1.0f, 40000}, {-0.5f, -20000}, {1e6f, INT32_MAX}, {-1e6f, INT32_MIN}, {std::nanf(""), 0}};
    for (const auto& row : keys)
        EXPECT_EQ(ParticleSortKey(row.value), row.key) << row.value;

    ParticleArrays ages;
    ages.Resize(3);
    const float lifetimes[3] = {0.2f, 0.9f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        ages.startLifetime[i] = 1.0f;
        ages.lifetime[i] = lifetimes[i];
    }
    SortParticles(ages, nullptr, kParticleSortYoungestFirst, Matrix4x4f(), 3);
    EXPECT_EQ(ages.lifetime[0], 0.9f);
    SortParticles(ages, nullptr, kParticleSortOldestFirst, Matrix4x4f(), 3);
    EXPECT_EQ(ages.lifetime[0], 0.2f);
}

TEST_F(ParticleGeometryTest, ChildSystemsWithoutRenderersAreDrawnByTheParent) {
    ParticleSystem* parent = Fixed({At(Vector3f(0, 0, -5))});
    parent->m_UV->enabled = true;
    parent->m_UV->tilesX = 2;
    ParticleSystem* child = MakeSystem("child", 9, parent->GetGameObject());
    child->GetSettings().moveWithTransform = true;
    child->GetGameObject()->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    ParticleRecord local = At(Vector3f(0, 0, -5));
    child->SetParticles(&local, 1);
    child->m_Color->enabled = true;
    child->m_Color->gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    ParticleSystem* owned = MakeSystem("owned", 10, parent->GetGameObject());
    owned->SetParticles(&local, 1);
    AddRenderer(owned); // drawn by its own renderer only

    EXPECT_EQ(CountDrawnParticles(*parent), 2u);
    Draw(parent);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    EXPECT_EQ(device.vbo.draws[0].vertices, 8);
    const ParticleVertex* v = Quads(device.vbo.draws[0]);
    EXPECT_NEAR((v[4].position.x + v[6].position.x) * 0.5f, 3.0f, 1e-4f); // the child's particle in world space
    EXPECT_EQ(v[4].color, ColorRGBA32(255, 0, 0, 255).GetUInt32());       // coloured by the child's module
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[5].uv[0], 0.5f); // cut by the parent's two tiles
}

TEST_F(ParticleGeometryTest, MeshModeCopiesMeshesPerParticle) {
    Mesh* triangle = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    Mesh* quad =
        MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)}, {0, 1, 2, 2, 1, 3},
                 std::vector<Vector3f>(4, Vector3f(0, 0, 1)), std::vector<Vector4f>(4, Vector4f(1, 0, 0, -1)));
    Mesh* split = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    split->SetSubMeshCount(2, false); // several sub-meshes: takes no slot

    ParticleRendererSettings* settings = nullptr;
    std::vector<ParticleRecord> records;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        ParticleRecord r = At(Vector3f(float(seed), 0, -5), 2.0f);
        r.m_RandomSeed = seed;
        r.m_Color = ColorRGBA32(200, 100, 50, 255);
        records.push_back(r);
    }
    ParticleSystem* system = Fixed(records, &settings);
    UseMeshes(*settings, {split, triangle, nullptr, quad});
    EXPECT_EQ(settings->meshSlots[0].meshInstanceID, triangle->GetInstanceID()); // compacted
    EXPECT_EQ(settings->meshSlots[1].meshInstanceID, quad->GetInstanceID());
    EXPECT_FALSE(settings->meshSlots[2].used);

    channels.sourceMask = 0x20; // the pass reads tangents but not normals: normals are written too
    Draw(system);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    const RecordingVBO::Draw& draw = device.vbo.draws[0];
    EXPECT_EQ(draw.channelMask, 34u | 13u);
    int vertices = 0, indices = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const float r = ParticleRandomFloat(seed, kRandomMeshChoice);
        vertices += r <= 0.5f ? 3 : 4;
        indices += r <= 0.5f ? 3 : 6;
    }
    EXPECT_EQ(draw.vertices, vertices);
    EXPECT_EQ(draw.indices, indices);
    for (int i = 0; i < draw.indices; ++i)
        EXPECT_LT(draw.indexData[size_t(i)], vertices);
    // First vertex of the first particle: its position (size 2, no rotation), a zero normal for the triangle
    // (no normal stream) and the particle's colour kept, since neither mesh has a colour stream.
    ASSERT_LE(ParticleRandomFloat(0, kRandomMeshChoice), 0.5f) << "particle 0 draws the triangle";
    const size_t stride = 52;
    EXPECT_FLOAT_EQ(VertexPosition(draw, stride, 1).x, 2.0f);
    float normal[3];
    std::memcpy(normal, draw.vertexBytes.data() + 12, 12);
    EXPECT_EQ(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2], 0.0f);
    uint32_t color;
    std::memcpy(&color, draw.vertexBytes.data() + 24, 4);
    EXPECT_EQ(color, ColorRGBA32(200, 100, 50, 255).GetUInt32());

    // Deleting a cached mesh empties its slot; later slots are not drawn until the cache is rebuilt.
    settings->OnMeshDeleted(triangle->GetInstanceID());
    device.vbo.draws.clear();
    Draw(system);
    EXPECT_TRUE(device.vbo.draws.empty());
}

// Mesh mode reads its triangle lists from the draw's setup and draws with the view matrix the device holds when the
// mesh draw starts; a vertex format other than 0, 2 or 34 is reported and leaves the particle's vertices unwritten.
TEST_F(ParticleGeometryTest, MeshModeSetupViewAndVertexFormat) {
    Mesh* triangle = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* system = Fixed({At(Vector3f(0, 0, -5))}, &settings);
    UseMeshes(*settings, {triangle});
    const ParticleRenderSetup setup = BuildParticleRenderSetup(*system, *settings, camera, Matrix4x4f(), false);
    EXPECT_EQ(setup.meshIndices[0], settings->meshSlots[0].indices.data());
    EXPECT_EQ(setup.meshIndexCounts[0], 3u);
    EXPECT_EQ(setup.meshIndices[1], nullptr);
    EXPECT_EQ(setup.meshIndexCounts[1], 0u);

    Matrix4x4f held, stale;
    held.SetTranslate(Vector3f(0, 0, -3));
    stale.SetTranslate(Vector3f(9, 9, 9));
    device.view = held;
    ParticleSystem::RenderValues values;
    values.colors.assign(1, ColorRGBA32(255, 255, 255, 255));
    values.sizes.assign(1, 1.0f);
    DrawParticleGeometry(*system, *settings, system->GetParticles(), values, Matrix4x4f(), stale, camera, device,
                         channels, nullptr, 1);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    EXPECT_EQ(device.view.GetPosition().z, -3.0f);

    ParticleMeshStreams streams;
    ASSERT_TRUE(GetParticleMeshStreams(triangle, streams));
    std::vector<uint8_t> bytes(3 * 52, 0xAB);
    LogCapture log;
    EXPECT_FALSE(WriteMeshParticleVertices(bytes.data(), 32, streams, held, held, ColorRGBA32(255, 255, 255, 255)));
    EXPECT_TRUE(log.Contains("Invalid normalTangentMask"));
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xAB; }));
    EXPECT_TRUE(WriteMeshParticleVertices(bytes.data(), 2, streams, held, held, ColorRGBA32(255, 255, 255, 255)));
    EXPECT_FLOAT_EQ(VertexPosition(device.vbo.draws[0], 24, 1).x, 1.0f);
    Vector3f second;
    std::memcpy(&second, bytes.data() + ParticleMeshVertexStride(2), 12);
    EXPECT_EQ(second, Vector3f(1, 0, -3));
}

// The vertices are the mesh's own at the time of the draw; only the triangle list is cached, and a mesh that no
// longer holds the vertices it names is not drawn.
TEST_F(ParticleGeometryTest, MeshModeDrawsTheMeshAsItIsNow) {
    Mesh* triangle = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* system = Fixed({At(Vector3f(0, 0, -5))}, &settings);
    UseMeshes(*settings, {triangle});
    const size_t stride = 24; // position, colour, uv
    Draw(system);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    EXPECT_FLOAT_EQ(VertexPosition(device.vbo.draws[0], stride, 1).x, 1.0f);

    const Vector3f moved[3] = {Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 3, 0)};
    triangle->SetVertices(moved, 3);
    device.vbo.draws.clear();
    Draw(system);
    ASSERT_EQ(device.vbo.draws.size(), 1u);
    EXPECT_FLOAT_EQ(VertexPosition(device.vbo.draws[0], stride, 1).x, 3.0f);

    triangle->Clear(false);
    triangle->SetVertices(moved, 2);
    device.vbo.draws.clear();
    Draw(system);
    EXPECT_TRUE(device.vbo.draws.empty()) << "the cached triangle names vertex 2, which the mesh no longer has";
}

// The shape module emits from its cached copy of the mesh and hears through the mesh's user list when the mesh
// changes, when it is deleted, and no longer once the module has moved on to another mesh.
TEST_F(ParticleGeometryTest, ShapeMeshFollowsItsMeshThroughEditsAndDeletion) {
    ParticleSystem::InitializeClass(); // the class list's callback, which the player runs at start
    CloseMessageHandlers();
    Mesh* first = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    Mesh* second = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    ParticleSystem* system = MakeSystem("mesh emitter");
    system->m_Shape.type = kShapeMesh;
    system->m_Shape.placementMode = kMeshPlacementTriangle;
    system->m_Emission.rate = MinMaxCurve(100.0f);
    auto emitAt = [&](Mesh* mesh) {
        system->m_Shape.m_Mesh = PPtr<Mesh>(mesh);
        system->AwakeFromLoad(kDefaultAwakeFromLoad);
    };
    // Every particle of a fresh emission lies in the triangle with corners (x0, 0), (x0 + 1, 0), (x0, 1); the
    // mesh has no colours or normals, so colours stay white and the particles do not move.
    auto expectEmittedFrom = [&](float x0, const char* when) {
        system->Simulate(0.2f, true);
        const ParticleArrays& ps = system->GetParticles();
        ASSERT_GT(ps.Count(), 5u) << when;
        for (size_t i = 0; i < ps.Count(); ++i) {
            const Vector3f& p = ps.position[i];
            EXPECT_GE(p.x, x0 - 1e-5f) << when;
            EXPECT_GE(p.y, -1e-5f) << when;
            EXPECT_LE(p.x - x0 + p.y, 1.0f + 1e-5f) << when;
            EXPECT_EQ(ps.color[i], ColorRGBA32(255, 255, 255, 255)) << when;
            EXPECT_EQ(ps.velocity[i], Vector3f(0, 0, 0)) << when;
        }
    };
    const Vector3f moved[3] = {Vector3f(10, 0, 0), Vector3f(11, 0, 0), Vector3f(10, 1, 0)};
    const Vector3f away[3] = {Vector3f(-20, 0, 0), Vector3f(-19, 0, 0), Vector3f(-20, 1, 0)};

    emitAt(first);
    expectEmittedFrom(0.0f, "as loaded");
    first->SetVertices(moved, 3);
    expectEmittedFrom(10.0f, "after the mesh was edited");

    emitAt(second);
    first->SetVertices(away, 3); // the module left this mesh's list
    expectEmittedFrom(0.0f, "after moving to another mesh");

    second->SetVertices(moved, 3);
    system->m_Initial.startSpeed = MinMaxCurve(0.0f);
    meshes.erase(std::find(meshes.begin(), meshes.end(), second));
    DestroySingleObject(second);
    EXPECT_EQ(system->m_Shape.mesh, nullptr);
    system->Simulate(0.2f, true);
    ASSERT_GT(system->GetParticleCount(), 5u);
    for (size_t i = 0; i < system->GetParticleCount(); ++i) // where the initial module put them
        EXPECT_EQ(system->GetParticles().position[i], Vector3f(0, 0, 0));
}

TEST_F(ParticleGeometryTest, MeshChunksKeepSixteenBitIndices) {
    std::vector<Vector3f> positions;
    for (int i = 0; i < 30000; ++i)
        positions.push_back(Vector3f(float(i), 0, 0));
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < 300; ++i) // a few triangles are enough; the vertex count decides
        triangles.push_back(i);
    Mesh* big = MakeMesh(positions, triangles);
    ParticleRendererSettings* settings = nullptr;
    ParticleSystem* system = Fixed(std::vector<ParticleRecord>(3, At(Vector3f(0, 0, -5))), &settings);
    UseMeshes(*settings, {big});
    Draw(system);
    // 2 × 30000 vertices fit one chunk; a third would need indices beyond 65535.
    ASSERT_EQ(device.vbo.draws.size(), 2u);
    EXPECT_EQ(device.vbo.draws[0].vertices, 60000);
    EXPECT_EQ(device.vbo.draws[1].vertices, 30000);
    EXPECT_EQ(device.vbo.draws[0].channelMask, 13u); // position, colour, uv only
}

TEST(ParticleRendererSettingsTest, LoadedValuesAreMadeConsistent) {
    const struct {
        float maxSize, normal;
        float expectedMaxSize, expectedNormal;
    } rows[] = {{-1.0f, 1.7f, 0.0f, 1.0f}, {0.7f, -0.2f, 0.7f, 0.0f}, {std::nanf(""), std::nanf(""), 0.0f, 1.0f}};
    for (const auto& row : rows) {
        ParticleRendererSettings settings;
        settings.m_MaxParticleSize = row.maxSize;
        settings.m_NormalDirection = row.normal;
        settings.CheckConsistency();
        EXPECT_EQ(settings.m_MaxParticleSize, row.expectedMaxSize);
        EXPECT_EQ(settings.m_NormalDirection, row.expectedNormal);
    }
}
