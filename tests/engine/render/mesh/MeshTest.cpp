// Mesh editing, skin data, the stored form (raw and compressed), CPU skinning and blend shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/mesh/CompressedMesh.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshTransfer.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/render/mesh/TransformVertices.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestClassIDs.h"

namespace {

struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

MeshPtr ProduceMesh() {
    return MeshPtr(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject,
                                                      ObjectCreationMode::CreateDefault)));
}

const Vector3f kTriangle[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};

TEST(Mesh, EditingChecksSizesAndIndices) {
    MeshPtr mesh = ProduceMesh();
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    LogCapture log;
    std::vector<Vector3f> big(65536);
    mesh->SetVertices(big.data(), big.size());
    EXPECT_TRUE(log.Contains("Mesh.vertices is too large"));
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    mesh->SetVertices(big.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);

    mesh->SetVertices(kTriangle, 3);
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent.y, 1.0f);
    const uint32_t outOfRange[3] = {0, 1, 3};
    EXPECT_FALSE(mesh->SetTriangles(outOfRange, 3, 0));
    EXPECT_TRUE(log.Contains("referencing out of bounds vertices"));
    const uint32_t seven[7] = {0, 1, 2, 0, 1, 2, 0};
    EXPECT_FALSE(mesh->SetTriangles(seven, 7, 0));
    EXPECT_TRUE(mesh->SetTriangles(seven, 7, 0, kMeshLines));
    const uint32_t tri[3] = {0, 1, 2};
    EXPECT_TRUE(mesh->SetTriangles(tri, 3, 0));
    // Shrinking below an index in use is refused.
    mesh->SetVertices(kTriangle, 2);
    EXPECT_TRUE(log.Contains("Mesh.vertices is too small"));
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    // Wrong length of another attribute.
    const Vector3f twoNormals[2] = {};
    mesh->SetNormals(twoNormals, 2);
    EXPECT_TRUE(log.Contains("Mesh.normals is out of bounds"));
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelNormal));
}

TEST(Mesh, SubMeshesFollowEachOtherAndQuadsBecomeTriangles) {
    MeshPtr mesh = ProduceMesh();
    std::vector<Vector3f> positions(7);
    mesh->SetVertices(positions.data(), positions.size());
    mesh->SetSubMeshCount(2, false);
    const uint32_t tri[3] = {4, 5, 6};
    const uint32_t quad[4] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(tri, 3, 0));
    ASSERT_TRUE(mesh->SetIndices(quad, 4, 1, kMeshQuads, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    std::vector<uint32_t> all;
    mesh->GetTriangles(all);
    EXPECT_EQ(all, (std::vector<uint32_t>{4, 5, 6, 0, 1, 2, 0, 2, 3}));
    const uint32_t six[6] = {4, 5, 6, 4, 6, 5};
    ASSERT_TRUE(mesh->SetTriangles(six, 6, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u) << "moved by twice the change in count";
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 4u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 3u);
    EXPECT_EQ(mesh->GetPrimitiveCount(), 4);
}

TEST(Mesh, GrowingFillsDefaultsAndColoursConvert) {
    MeshPtr mesh = ProduceMesh();
    mesh->SetVertices(kTriangle, 3);
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const ColorRGBAf colors[3] = {{1.5f, 0.5f, -0.2f, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    mesh->SetNormals(normals, 3);
    mesh->SetColorsConverting(colors, 3);
    const ColorRGBA32 first = mesh->GetVertexData().MakeChannelIterator<ColorRGBA32>(kShaderChannelColor)[0];
    EXPECT_EQ(first.r, 255);
    EXPECT_EQ(first.g, 128);
    EXPECT_EQ(first.b, 0);
    const Vector3f five[5] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 0, 4}};
    mesh->SetVertices(five, 5);
    const VertexData& vd = mesh->GetVertexData();
    EXPECT_EQ(vd.MakeChannelIterator<Vector3f>(kShaderChannelNormal)[4].z, 0.0f);
    EXPECT_EQ(vd.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor)[4].a, 255);
    mesh->SetColors(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelColor));
}

// Seven vertices (a run of four and a tail of three) in the interleaved layout: each setter writes its own values to
// the bit into its own slots and leaves the channels set before it as they were.
TEST(Mesh, EachChannelSetterWritesItsValuesIntoItsOwnSlots) {
    constexpr size_t n = 7;
    Vector3f positions[n], normals[n];
    Vector4f tangents[n];
    Vector2f uvs[n];
    ColorRGBA32 colors[n];
    for (size_t i = 0; i < n; ++i) {
        const float f = float(i);
        positions[i] = Vector3f(f, -f - 0.5f, f * 3.25f);
        normals[i] = Vector3f(-f, f + 0.25f, 1);
        tangents[i] = Vector4f(f * 0.5f, 2, -f, -1);
        uvs[i] = Vector2f(f * 0.125f, 1 - f);
        colors[i] = ColorRGBA32(uint8_t(i), uint8_t(10 + i), uint8_t(200 - i), uint8_t(255 - i));
    }
    MeshPtr mesh = ProduceMesh();
    mesh->SetVertices(positions, n);
    mesh->SetNormals(normals, n);
    mesh->SetTangents(tangents, n);
    mesh->SetUv(0, uvs, n);
    mesh->SetColors(colors, n);
    positions[6].x = 99; // set again over the other channels
    mesh->SetVertices(positions, n);
    const VertexData& vd = mesh->GetVertexData();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&vd.MakeChannelIterator<Vector3f>(kShaderChannelVertex)[i], &positions[i], 12), 0);
        EXPECT_EQ(std::memcmp(&vd.MakeChannelIterator<Vector3f>(kShaderChannelNormal)[i], &normals[i], 12), 0);
        EXPECT_EQ(std::memcmp(&vd.MakeChannelIterator<Vector4f>(kShaderChannelTangent)[i], &tangents[i], 16), 0);
        EXPECT_EQ(std::memcmp(&vd.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord0)[i], &uvs[i], 8), 0);
        EXPECT_EQ(std::memcmp(&vd.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor)[i], &colors[i], 4), 0);
    }
}

TEST(Mesh, RecalculatedNormalsAreUnitAndUnusedVerticesStayZero) {
    MeshPtr mesh = ProduceMesh();
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh->SetVertices(positions, 4);
    const uint32_t tri[3] = {0, 1, 2};
    mesh->SetTriangles(tri, 3, 0);
    mesh->RecalculateNormals();
    StrideIterator<Vector3f> n = mesh->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelNormal);
    EXPECT_FLOAT_EQ(n[0].z, 1.0f);
    EXPECT_EQ(n[3].x, 0.0f);
    EXPECT_EQ(n[3].z, 0.0f);
}

TEST(Mesh, SkinInfluencesAndBoneBounds) {
    MeshPtr mesh = ProduceMesh();
    const Vector3f positions[2] = {{1, 0, 0}, {0, 1, 0}};
    mesh->GetSkin().resize(2);
    mesh->SetVertices(positions, 2);
    mesh->GetSkin()[0] = BoneInfluence{{0.6f, 0.2f, 0.2f, 0}, {0, 1, 2, 0}};
    mesh->GetSkin()[1] = BoneInfluence{{0.5f, 0.5f, 0, 0}, {2, 3, 0, 0}};
    mesh->GetBindPoses().resize(5);
    auto* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluences(2));
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 3);
    const std::vector<MinMaxBox>& bounds = mesh->GetBonesBounds();
    ASSERT_EQ(bounds.size(), 5u);
    EXPECT_EQ(bounds[3].min.y, 1.0f);
    EXPECT_EQ(bounds[3].max.x, 0.0f) << "bone 3 is grown by vertex 1 only";
    EXPECT_TRUE(std::isinf(bounds[4].min.x)) << "no vertex uses bone 4";
}

// A blend-shape vertex moves its vertex's bone boxes to the moved position as well, with scratch arrays on the stack
// for a small mesh and on the heap for a large one.
TEST(Mesh, BoneBoundsTakeBlendShapesOnSmallAndLargeMeshes) {
    for (uint32_t count : {3u, 400u}) {
        MeshPtr mesh = ProduceMesh();
        std::vector<Vector3f> positions(count, Vector3f(0, 0, 0));
        positions[count - 1] = Vector3f(1, 0, 0);
        mesh->SetVertices(positions.data(), int(count));
        mesh->GetSkin().assign(count, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        mesh->GetSkin()[count - 1] = BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}};
        mesh->GetBindPoses().resize(2);
        BlendShapeVertex moved;
        moved.vertex = Vector3f(0, 2, 0);
        moved.index = count - 1;
        std::vector<MinMaxBox> boxes(2, MinMaxBox{Vector3f(INFINITY, INFINITY, INFINITY),
                                                  Vector3f(-INFINITY, -INFINITY, -INFINITY)});
        BlendShapeData shapes;
        shapes.vertices.push_back(moved);
        CalculateBonesBounds(mesh->GetBindPoses(), mesh->GetVertexData().MakeChannelIterator(kShaderChannelVertex),
                             mesh->GetSkin(), count, shapes, boxes);
        EXPECT_EQ(boxes[1].min.y, 0.0f) << count;
        EXPECT_EQ(boxes[1].max.y, 2.0f) << count << ": the moved position";
        EXPECT_EQ(boxes[0].max.y, 0.0f) << count;
        CalculateBonesBounds(mesh->GetBindPoses(), mesh->GetVertexData().MakeChannelIterator(kShaderChannelVertex),
                             std::vector<BoneInfluence>(count - 1), count, shapes, boxes);
        EXPECT_EQ(boxes[1].max.y, 2.0f) << "a skin shorter than the vertices changes nothing";
    }
}

// The long form lays the vertices out as asked; the short form goes back to the mesh's own layouts.
TEST(Mesh, ResizeVerticesTakesTheLayoutsItIsGiven) {
    MeshPtr mesh = ProduceMesh();
    const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    VertexFormatLayout floats;
    std::copy(g_VertexFormatsFloat, g_VertexFormatsFloat + kShaderChannelCount, floats);
    EXPECT_EQ(mesh->ResizeVertices(3, channels, kVertexStreamsSplit, floats), channels);
    EXPECT_TRUE(mesh->GetVertexData().HasStreamLayout(kVertexStreamsSplit));
    EXPECT_EQ(mesh->ResizeVertices(3, channels), 0u) << "no channel added";
    EXPECT_FALSE(mesh->GetVertexData().HasStreamLayout(kVertexStreamsSplit));
}

// Channel names are interned: a copy of the blend shapes shares its names' characters, and a name is found by text.
TEST(Mesh, BlendShapeChannelNamesAreInterned) {
    BlendShapeData shapes;
    shapes.channels.push_back(MeshBlendShapeChannel{"Smile", 7, 0, 1});
    const BlendShapeData copy = shapes;
    EXPECT_EQ(copy.channels[0].name.c_str(), shapes.channels[0].name.c_str());
    EXPECT_EQ(copy.GetChannelIndexByName("Smile"), 0);
    EXPECT_EQ(copy.GetChannelIndexByName("Frown"), -1);
    EXPECT_STREQ(copy.GetChannelName(0), "Smile");
}

// Floats are packed with the product taken in single precision: 1/1023 over a range of 1 at 10 bits is step 1 (a
// double product truncates it to step 0), and 32-bit packing keeps the top value.
TEST(Mesh, PackedFloatsTakeTheirStepsInSinglePrecision) {
    const float values[3] = {0.0f, 1.0f / 1023.0f, 1.0f};
    PackedFloatVector packed;
    packed.PackFloats(values, 1, sizeof(float), 3, 10, false);
    float unpacked[3] = {};
    ASSERT_TRUE(packed.UnpackFloats(unpacked, 1, sizeof(float), 0, 3));
    EXPECT_FLOAT_EQ(unpacked[1], 1.0f / 1023.0f);
    EXPECT_FLOAT_EQ(unpacked[2], 1.0f);
    PackedFloatVector wide;
    wide.PackFloats(values, 1, sizeof(float), 3, 32, false);
    ASSERT_TRUE(wide.UnpackFloats(unpacked, 1, sizeof(float), 0, 3));
    EXPECT_FLOAT_EQ(unpacked[2], 1.0f);
}

TEST(Mesh, LifecycleIDsClearingAndTransformedCopies) {
    MeshPtr a = ProduceMesh(), b = ProduceMesh();
    EXPECT_EQ(a->GetInternalMeshID(), 0);
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    b->AwakeFromLoad(kDefaultAwakeFromLoad);
    const int first = a->GetInternalMeshID();
    // IDs freed by earlier tests are handed out again first, so only distinctness is certain here.
    EXPECT_NE(first, 0);
    EXPECT_NE(b->GetInternalMeshID(), first);
    a->ReleaseResources();
    a->ReleaseResources();
    MeshPtr c = ProduceMesh();
    c->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(c->GetInternalMeshID(), first) << "released IDs are reused";

    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    b->SetVertices(kTriangle, 3);
    b->SetNormals(normals, 3);
    Matrix4x4f scale;
    scale.m_Data[0] = scale.m_Data[5] = scale.m_Data[10] = 3.0f;
    BlendShapeVertex shape;
    shape.index = 1;
    b->GetBlendShapeData().vertices.push_back(shape);
    c->CopyTransformed(*b, scale);
    EXPECT_EQ(c->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelVertex)[2].y, 6.0f);
    EXPECT_FLOAT_EQ(c->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelNormal)[0].z, 1.0f);
    EXPECT_TRUE(c->GetBlendShapeData().vertices.empty()) << "a baked copy takes no blend shapes";

    b->Clear(true);
    EXPECT_EQ(b->GetVertexCount(), 0u);
    EXPECT_EQ(b->GetAvailableChannels(), uint32_t(kVertexChannelPosition | kVertexChannelNormal));
    EXPECT_EQ(b->GetSubMeshCount(), 1u);
    c->Clear(false);
    EXPECT_EQ(c->GetAvailableChannels(), 0u);
}

DynamicArray<uint8_t> WriteMesh(Mesh& mesh) {
    DynamicArray<uint8_t> buffer;
    EXPECT_TRUE(WriteObjectToBuffer(mesh, buffer, 0));
    return buffer;
}

// The colours-in-device-order flag follows the device when colours are written and when a mesh is prepared, and a
// transfer (here a write and a read) leaves a mesh in device order in device order.
TEST(Mesh, ColoursFollowTheOrderTheDeviceWants) {
    DeviceCaps& caps = GetDeviceCaps();
    const bool saved = caps.swapVertexColorBytes;
    caps.swapVertexColorBytes = true;
    MeshPtr mesh = ProduceMesh();
    mesh->SetVertices(kTriangle, 3);
    const ColorRGBA32 colors[3] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8), ColorRGBA32(9, 10, 11, 12)};
    mesh->SetColors(colors, 3);
    EXPECT_TRUE(mesh->GetColorsInDeviceOrder());
    DynamicArray<uint8_t> buffer = WriteMesh(*mesh);
    EXPECT_TRUE(mesh->GetColorsInDeviceOrder());
    MeshPtr copy = ProduceMesh();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_FALSE(copy->GetColorsInDeviceOrder()) << "stored colours are in stored order";
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(copy->GetColorsInDeviceOrder()) << "preparing brings them to the device's order";
    EXPECT_EQ(copy->GetVertexData().MakeChannelIterator<ColorRGBA32>(kShaderChannelColor)[2].b, 11);
    caps.swapVertexColorBytes = false;
    copy->MatchDeviceColorOrder();
    EXPECT_FALSE(copy->GetColorsInDeviceOrder());
    const ColorRGBAf white[3] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    caps.swapVertexColorBytes = true;
    copy->SetColorsConverting(white, 3);
    EXPECT_TRUE(copy->GetColorsInDeviceOrder());
    caps.swapVertexColorBytes = saved;
}

// Records the mesh messages it receives and the mesh each one names.
class MeshUserRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(MeshUserRecorder, Component, TestClassIDs::kMeshUserRecorder, false)
public:
    MeshUserRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), node(this) {}
    ~MeshUserRecorder() override = default;
    ListNode<Object> node;
    std::vector<std::pair<std::string, const Mesh*>> received;
};

void RecordMeshMessage(Object* receiver, int32_t messageID, MessageArgument& argument) {
    static_cast<MeshUserRecorder*>(receiver)->received.emplace_back(GetMessageHandler()->GetMessageName(messageID),
                                                                    argument.GetPointer<const Mesh>());
}

TEST(Mesh, EveryMessageToItsUsersNamesTheMesh) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterClassCallbacksFor<MeshUserRecorder>();
        Object::RegisterClassesFromCallbacks();
        // Only the deletion declares the mesh as its parameter; the other two carry it all the same.
        for (const MessageDefinition* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
            RegisterMessageHandler(MeshUserRecorder::kClassID, *message, &RecordMeshMessage, message->parameterType);
        CloseMessageHandlers();
    }
    auto* recorder = static_cast<MeshUserRecorder*>(
        Object::Produce(MeshUserRecorder::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    MeshPtr mesh = ProduceMesh();
    mesh->AddObjectUser(recorder->node);
    mesh->SetVertices(kTriangle, 3); // the new positions, then their bounds
    mesh->ReleaseResources();
    const std::vector<std::pair<std::string, const Mesh*>> expected = {
        {"OnDidModifyMesh", mesh.get()}, {"OnDidModifyMeshBounds", mesh.get()}, {"OnDidModifyMeshDelete", mesh.get()}};
    EXPECT_EQ(recorder->received, expected);
    DestroySingleObject(recorder);
}

// A one-frame draw hears "changed" when the mesh's bounds change and "deleted" when it releases its resources, after
// which it has nothing to draw; a draw that went first has left the list.
TEST(Mesh, IntermediateUsersHearBoundChangesAndRelease) {
    struct Listener : MeshIntermediateUser {
        Listener() : node(this) {}
        void OnMeshDestroyed() override { events.push_back(0); }
        void OnMeshChanged() override { events.push_back(1); }
        ListNode<MeshIntermediateUser> node;
        std::vector<int> events;
    } listener;
    MeshPtr mesh = ProduceMesh();
    mesh->AddIntermediateUser(listener.node);
    auto draw = std::make_unique<MeshIntermediateRenderer>(Matrix4x4f(), mesh.get(), AABB(), 0, 0, false, false, 0);
    {
        MeshIntermediateRenderer gone(Matrix4x4f(), mesh.get(), AABB(), 0, 0, false, false, 0);
    }
    mesh->SetVertices(kTriangle, 3);
    const uint32_t tri[3] = {0, 1, 2};
    mesh->SetTriangles(tri, 3, 0); // the sub-mesh's bounds
    EXPECT_EQ(listener.events, (std::vector<int>{1, 1}));
    EXPECT_EQ(draw->GetMesh(), mesh.get());
    mesh->ReleaseResources();
    EXPECT_EQ(listener.events, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(draw->GetMesh(), nullptr);
}

TEST(Mesh, StoredFormRoundTripsRawAndCompressed) {
    MeshPtr mesh = ProduceMesh();
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    const Vector3f normals[3] = {{0, 0, -1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetVertices(positions, 3);
    mesh->SetNormals(normals, 3);
    const uint32_t tri[3] = {0, 1, 2};
    mesh->SetTriangles(tri, 3, 0);
    mesh->GetSkin().resize(3);
    mesh->GetSkin()[0] = BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}};
    mesh->GetSkin()[1] = BoneInfluence{{0.6f, 0.4f, 0, 0}, {0, 1, 0, 0}};
    mesh->GetSkin()[2] = BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {0, 1, 0, 1}};
    mesh->GetBindPoses().resize(2);
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        mesh->SetMeshCompression(uint8_t(level));
        DynamicArray<uint8_t> buffer = WriteMesh(*mesh);
        MeshPtr copy = ProduceMesh();
        ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
        ASSERT_TRUE(copy->ValidateLoadedData());
        ASSERT_EQ(copy->GetVertexCount(), 3u);
        EXPECT_EQ(copy->GetIndexBuffer(), mesh->GetIndexBuffer());
        StrideIterator<Vector3f> p = copy->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelVertex);
        EXPECT_NEAR(p[2].y, 2.0f, 1e-4f);
        StrideIterator<Vector3f> n = copy->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelNormal);
        EXPECT_EQ(n[0].z, -1.0f);
        if (level != 0) {
            EXPECT_FLOAT_EQ(copy->GetSkin()[1].weight[0], 18.0f / 31.0f);
            EXPECT_FLOAT_EQ(copy->GetSkin()[1].weight[1], 13.0f / 31.0f);
            EXPECT_FLOAT_EQ(copy->GetSkin()[2].weight[3], 4.0f / 31.0f);
            EXPECT_EQ(copy->GetSkin()[2].boneIndex[3], 1);
        } else {
            EXPECT_EQ(copy->GetSkin()[2].weight[3], 0.1f);
        }
    }
}

// A frozen mesh (stream compression 1 or 2) takes the half or byte layout where the device reads half vertex data,
// floats otherwise and always when it is skinned; decompressing such a mesh stores its normals and uv in that layout
// and they read back as the values they were.
TEST(Mesh, FrozenMeshesTakeTheCompressedLayoutWhereTheDeviceReadsHalves) {
    DeviceCaps& caps = GetDeviceCaps();
    const bool savedCaps = caps.hasHalfVertexFormats;
    struct Case {
        uint8_t compression;
        bool halfVertexFormats;
        bool skinned;
        const VertexChannelFormat* layout;
    };
    const Case cases[] = {
        {0, true, false, g_VertexFormatsFloat},  {1, true, false, g_VertexFormatsHalf},
        {2, true, false, g_VertexFormatsByte},   {1, false, false, g_VertexFormatsFloat},
        {2, false, false, g_VertexFormatsFloat}, {1, true, true, g_VertexFormatsFloat},
    };
    for (const Case& c : cases) {
        MeshPtr mesh = ProduceMesh();
        mesh->SetStreamCompression(c.compression);
        caps.hasHalfVertexFormats = c.halfVertexFormats;
        if (c.skinned)
            mesh->GetSkin().resize(1);
        EXPECT_EQ(mesh->GetChannelsLayout(), c.layout)
            << int(c.compression) << " " << c.halfVertexFormats << " " << c.skinned;
    }

    MeshPtr source = ProduceMesh();
    const Vector3f normals[3] = {{0, 0, -1}, {0.6f, 0, 0.8f}, {0, 1, 0}};
    const Vector2f uv[3] = {{0.25f, 0.5f}, {1, 0}, {0.75f, 0.125f}};
    source->SetVertices(kTriangle, 3);
    source->SetNormals(normals, 3);
    source->SetUv(0, uv, 3);
    const uint32_t tri[3] = {0, 1, 2};
    source->SetTriangles(tri, 3, 0);
    CompressedMesh record;
    record.Compress(*source, 1);
    caps.hasHalfVertexFormats = true;
    for (uint8_t compression : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(compression));
        MeshPtr copy = ProduceMesh();
        copy->SetStreamCompression(compression);
        ASSERT_TRUE(record.Decompress(*copy));
        const VertexData& vd = copy->GetVertexData();
        EXPECT_EQ(vd.GetChannel(kShaderChannelVertex).format, kVertexFormatFloat);
        EXPECT_EQ(vd.GetChannel(kShaderChannelNormal).format, compression == 1 ? kVertexFormatHalf : kVertexFormatByte);
        EXPECT_EQ(vd.GetChannel(kShaderChannelTexCoord0).format, kVertexFormatHalf);
        Vector3f readNormals[3];
        Vector2f readUv[3];
        copy->ExtractNormalArray(readNormals);
        copy->ExtractUvArray(0, readUv);
        const float tolerance = compression == 1 ? 2e-3f : 1.0f / 127.0f + 2e-3f;
        for (int v = 0; v < 3; ++v) {
            EXPECT_NEAR(readNormals[v].x, normals[v].x, tolerance) << v;
            EXPECT_NEAR(readNormals[v].y, normals[v].y, tolerance) << v;
            EXPECT_NEAR(readNormals[v].z, normals[v].z, tolerance) << v;
            EXPECT_NEAR(readUv[v].x, uv[v].x, 2e-3f) << v;
            EXPECT_NEAR(readUv[v].y, uv[v].y, 2e-3f) << v;
        }
    }
    caps.hasHalfVertexFormats = savedCaps;
}

// The stored form's top level in its order and types, and the vector meta flag on every Vector3f node, the blend
// shapes' vertex deltas included.
TEST(Mesh, TypeTreeListsTheStoredFieldsAndMarksEveryVector) {
    MeshPtr mesh = ProduceMesh();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    TransferObject(*mesh, transfer);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "Mesh");
    EXPECT_EQ(tree.m_Version, 8);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Name", "string"},           {"m_SubMeshes", "vector"},         {"m_Shapes", "BlendShapeData"},
        {"m_BindPose", "vector"},       {"m_BoneNameHashes", "vector"},    {"m_RootBoneNameHash", "unsigned int"},
        {"m_MeshCompression", "UInt8"}, {"m_StreamCompression", "UInt8"}, {"m_IsReadable", "bool"},
        {"m_KeepVertices", "bool"},     {"m_KeepIndices", "bool"},         {"m_IndexBuffer", "vector"},
        {"m_Skin", "vector"},           {"m_VertexData", "VertexData"},    {"m_CompressedMesh", "CompressedMesh"},
        {"m_LocalAABB", "AABB"},        {"m_MeshUsageFlags", "int"}};
    ASSERT_EQ(tree.ChildCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tree.Child(i).m_FieldName.c_str(), expected[i].first);
        EXPECT_EQ(tree.Child(i).m_TypeName.c_str(), expected[i].second);
    }
    int vectors = 0;
    std::vector<const TypeTree*> pending = {&tree};
    while (!pending.empty()) {
        const TypeTree* node = pending.back();
        pending.pop_back();
        if (node->m_TypeName == "Vector3f") {
            ++vectors;
            EXPECT_NE(node->m_MetaFlags & 0x200000, 0) << node->m_FieldName.c_str();
        }
        for (size_t i = 0; i < node->ChildCount(); ++i)
            pending.push_back(&node->Child(i));
    }
    EXPECT_EQ(vectors, 7); // sub-mesh box, three blend-shape deltas, mesh box
}

// Compressed without triangles: nothing to copy into or out of the index buffer (a null copy under the sanitizers).
TEST(Mesh, ACompressedMeshWithoutTrianglesRoundTrips) {
    MeshPtr mesh = ProduceMesh();
    const Vector3f positions[2] = {{0, 0, 0}, {1, 0, 0}};
    mesh->SetVertices(positions, 2);
    mesh->SetMeshCompression(2);
    DynamicArray<uint8_t> buffer = WriteMesh(*mesh);
    MeshPtr copy = ProduceMesh();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetVertexCount(), 2u);
    EXPECT_TRUE(copy->GetIndexBuffer().empty());
}

// A stored sub-mesh may start inside the index buffer with no indices: it adds no triangles (the copy of its
// indices was a null-pointer copy under the sanitizers, found by the mesh fuzz target).
TEST(Mesh, AnEmptySubMeshInsideTheIndexBufferAddsNoTriangles) {
    MeshPtr mesh = ProduceMesh();
    mesh->SetVertices(kTriangle, 3);
    const uint32_t tri[3] = {0, 1, 2};
    mesh->SetTriangles(tri, 3, 0);
    SubMesh empty = mesh->m_SubMeshes[0];
    empty.indexCount = 0;
    mesh->m_SubMeshes.push_back(empty);
    std::vector<uint32_t> out;
    mesh->GetTriangles(out, 1);
    EXPECT_TRUE(out.empty());
    mesh->GetTriangles(out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2}));
    // An empty lines or points sub-mesh inside the buffer is still lines or points: it has no triangles to give.
    for (const int topology : {int(kMeshLines), int(kMeshPoints)}) {
        mesh->m_SubMeshes[1].topology = decltype(empty.topology)(topology);
        LogCapture log;
        out.clear();
        mesh->GetTriangles(out, 1);
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh topology is lines or points.")) << topology;
    }
}

// Recalculated bounds take a sub-mesh whose indices visit vertices 0 .. n - 1 in ascending order from the walk over
// the whole mesh, and setting indices takes such a sub-mesh's box from its vertex range; every layout must give, bit
// for bit, the box of the vertices its indices name (signed zeros, a far unused tail and a NaN included), at once
// and when recalculated, and indices set again must be looked at again.
TEST(Mesh, RecalculatedSubMeshBoundsAreTheBoxesOfTheIndexedVertices) {
    const float nz = -0.0f;
    const std::vector<Vector3f> positions = {
        {0, 1, 0},  {nz, 2, 0}, {3, nz, 0}, {2, 0, 1},    {-1, 5, 0},
        {4, 4, nz}, {1, 1, 1},  {0, 0, 0},  {NAN, 7, -7}, {50, -50, 9}}; // the last two are indexed by two cases
    struct Case {
        const char* name;
        std::vector<std::vector<uint32_t>> subMeshes;
    };
    const std::vector<Case> cases = {
        {"two quads", {{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}}},
        {"one quad, then a quad of its own", {{0, 1, 2, 2, 3, 0}, {4, 5, 6, 6, 7, 4}}},
        {"first visits out of order", {{1, 0, 2, 2, 3, 1}}},
        {"a vertex skipped", {{0, 1, 3, 3, 4, 0}}},
        {"starting above vertex 0", {{2, 3, 4, 4, 5, 2}}},
        {"reaching the tail", {{0, 1, 2, 6, 7, 8}}},
        {"every vertex in order, the NaN among them", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}}},
        {"in order from above vertex 0, then below where it started", {{2, 3, 4, 4, 1, 2}}},
    };
    const auto expected = [&](const std::vector<uint32_t>& indices) {
        Vector3f lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
        for (uint32_t i : indices) {
            const Vector3f p = positions[i];
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    };
    const auto same = [](const AABB& a, const AABB& b) { return std::memcmp(&a, &b, sizeof(AABB)) == 0; };
    std::vector<uint32_t> all(positions.size());
    for (uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;

    MeshPtr mesh = ProduceMesh();
    mesh->SetVertices(positions.data(), positions.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh->SetSubMeshCount(c.subMeshes.size(), false);
        for (size_t s = 0; s < c.subMeshes.size(); ++s) {
            const std::vector<uint32_t>& indices = c.subMeshes[s];
            // Set from 32-bit and from 16-bit indices: each gives the range and the box of what it names at once.
            const std::vector<uint16_t> narrow(indices.begin(), indices.end());
            for (bool is16 : {false, true}) {
                ASSERT_TRUE(is16 ? mesh->SetIndices(narrow.data(), narrow.size(), s, kMeshTriangles, kIndices16Bit)
                                 : mesh->SetTriangles(indices.data(), indices.size(), s));
                const SubMesh& sub = mesh->GetSubMesh(s);
                const auto [lo, hi] = std::minmax_element(indices.begin(), indices.end());
                EXPECT_EQ(sub.firstVertex, *lo) << "sub-mesh " << s << (is16 ? ", 16-bit" : "");
                EXPECT_EQ(sub.vertexCount, *hi - *lo + 1) << "sub-mesh " << s << (is16 ? ", 16-bit" : "");
                EXPECT_TRUE(same(sub.localAABB, expected(indices))) << "sub-mesh " << s << (is16 ? ", 16-bit" : "");
            }
        }
        for (int round = 0; round < 2; ++round) { // the second with the visit order already learnt
            mesh->RecalculateBounds();
            for (size_t s = 0; s < c.subMeshes.size(); ++s)
                EXPECT_TRUE(same(mesh->GetSubMesh(s).localAABB, expected(c.subMeshes[s]))) << "sub-mesh " << s;
            EXPECT_TRUE(same(mesh->GetLocalAABB(), expected(all)));
        }
    }
}

// Indices written in place after a reserve: the range comes from a scan of what was written, wherever in the
// sub-mesh the smallest and largest index sit (the scan works in blocks of 256).
TEST(Mesh, AVertexRangeIsTheSpanOfTheIndicesWrittenInPlace) {
    const struct {
        size_t count, loAt, hiAt;
    } cases[] = {{6, 5, 0}, {258, 257, 256}, {258, 3, 257}, {513, 512, 300}, {768, 256, 767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        MeshPtr mesh = ProduceMesh();
        std::vector<Vector3f> positions(1000, Vector3f(0, 0, 0));
        mesh->SetVertices(positions.data(), positions.size());
        mesh->SetSubMeshCount(2, false);
        ASSERT_TRUE(mesh->SetIndices(nullptr, 6, 0, kMeshTriangles, kIndices16Bit | kIndicesOnlyResize | kIndicesNoBounds));
        ASSERT_TRUE(
            mesh->SetIndices(nullptr, c.count, 1, kMeshTriangles, kIndices16Bit | kIndicesOnlyResize | kIndicesNoBounds));
        auto* indices = const_cast<uint16_t*>(mesh->GetSubMeshIndexData(1));
        for (size_t i = 0; i < c.count; ++i)
            indices[i] = 500;
        indices[c.loAt] = 120;
        indices[c.hiAt] = 900;
        EXPECT_EQ(mesh->UpdateSubMeshVertexRange(1), 781u);
        EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 120u);
        EXPECT_EQ(mesh->UpdateSubMeshVertexRange(0), 1u) << "six zeros";
    }
}

// Items of zero bits take no bytes, so a few bytes of a compressed record could announce billions of triangles,
// weights or bind poses (the mesh fuzz target ran for minutes on one): such counts are refused before anything is
// allocated, and the mesh is left as it was.
TEST(Mesh, ACompressedRecordWithAbsurdCountsIsRefused) {
    MeshPtr source = ProduceMesh();
    source->SetVertices(kTriangle, 3);
    const uint32_t tri[3] = {0, 1, 2};
    source->SetTriangles(tri, 3, 0);
    CompressedMesh record;
    record.Compress(*source, 2);
    {
        MeshPtr copy = ProduceMesh();
        ASSERT_TRUE(record.Decompress(*copy));
        EXPECT_EQ(copy->GetIndexBuffer(), source->GetIndexBuffer());
    }
    struct Case {
        const char* name;
        PackedIntVector CompressedMesh::*ints;
        PackedFloatVector CompressedMesh::*floats;
        uint32_t count;
    };
    const Case cases[] = {
        {"triangles", &CompressedMesh::m_Triangles, nullptr, 0xFFFFFFF0u},
        {"weights", &CompressedMesh::m_Weights, nullptr, 0x40000000u},
        {"bone indices", &CompressedMesh::m_BoneIndices, nullptr, 0x40000000u},
        {"colours", &CompressedMesh::m_Colors, nullptr, 0x40000000u},
        {"normal signs", &CompressedMesh::m_NormalSigns, nullptr, 0x40000000u},
        {"bind poses", nullptr, &CompressedMesh::m_BindPoses, 0xFFFFFFF0u},
        {"uv", nullptr, &CompressedMesh::m_UV, 0x40000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressedMesh spoiled = record;
        if (c.ints != nullptr) {
            (spoiled.*c.ints).m_NumItems = c.count;
            (spoiled.*c.ints).m_BitSize = 0;
            (spoiled.*c.ints).m_Data.clear();
        } else {
            (spoiled.*c.floats).m_NumItems = c.count;
            (spoiled.*c.floats).m_BitSize = 0;
            (spoiled.*c.floats).m_Data.clear();
        }
        MeshPtr copy = ProduceMesh();
        copy->SetVertices(kTriangle, 2);
        LogCapture log;
        EXPECT_FALSE(spoiled.Decompress(*copy));
        EXPECT_TRUE(log.Contains("does not match its counts")) << log.Text();
        EXPECT_EQ(copy->GetVertexCount(), 2u);
    }
}

TEST(Mesh, InconsistentStoredMeshesAreEmptiedOnAwake) {
    struct Case {
        const char* name;
        void (*spoil)(Mesh&);
    };
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.m_IndexBuffer[0] = 9; }},
        {"sub-mesh past the indices", [](Mesh& m) { m.m_SubMeshes[0].indexCount = 40; }},
        {"bone index past the bind poses", [](Mesh& m) { m.m_Skin[1].boneIndex[2] = 7; }},
        {"negative bone index", [](Mesh& m) { m.m_Skin[0].boneIndex[0] = -1; }},
        {"skin size", [](Mesh& m) { m.m_Skin.resize(2); }},
        {"blend-shape vertex", [](Mesh& m) {
             m.m_Shapes.vertices.resize(1);
             m.m_Shapes.vertices[0].index = 3;
             m.m_Shapes.shapes.resize(1);
             m.m_Shapes.shapes[0].vertexCount = 1;
             m.m_Shapes.fullWeights.assign(1, 100.0f);
         }},
        {"blend-shape frames", [](Mesh& m) {
             m.m_Shapes.channels.resize(1);
             m.m_Shapes.channels[0].frameCount = 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr mesh = ProduceMesh();
        mesh->SetVertices(kTriangle, 3);
        const uint32_t tri[3] = {0, 1, 2};
        mesh->SetTriangles(tri, 3, 0);
        mesh->m_Skin.resize(3);
        mesh->m_BindPose.resize(2);
        c.spoil(*mesh);
        DynamicArray<uint8_t> buffer = WriteMesh(*mesh);
        MeshPtr copy = ProduceMesh();
        ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
        LogCapture log;
        copy->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_TRUE(log.Contains("inconsistent data"));
        EXPECT_EQ(copy->GetVertexCount(), 0u);
        EXPECT_TRUE(copy->GetIndexBuffer().empty());
        EXPECT_TRUE(copy->GetSkin().empty());
    }
}

// A vertex: position, normal, tangent (40 bytes), the skinning layout's first stream.
struct SkinVertex {
    float p[3], n[3], t[4];
};

// One 64-byte-aligned block: the bone matrices, then the weights; each pointer only when its count is not 0.
TEST(Skinning, RecordBlocksHoldPosesThenWeights) {
    struct Case {
        int bones, shapes;
        bool block, pose, weights;
    };
    const Case cases[] = {{0, 0, false, false, false}, {3, 0, true, true, false}, {0, 2, true, false, true},
                          {3, 2, true, true, true}};
    for (const Case& c : cases) {
        SkinMeshInfo info;
        info.boneCount = c.bones;
        info.blendshapeCount = c.shapes;
        info.Allocate();
        EXPECT_EQ(info.allocatedBuffer != nullptr, c.block) << c.bones << "," << c.shapes;
        EXPECT_EQ(info.cachedPose != nullptr, c.pose) << c.bones << "," << c.shapes;
        EXPECT_EQ(info.blendshapeWeights != nullptr, c.weights) << c.bones << "," << c.shapes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(info.allocatedBuffer) % 64, 0u);
        if (c.pose && c.weights) {
            EXPECT_EQ(reinterpret_cast<uint8_t*>(info.blendshapeWeights),
                      reinterpret_cast<uint8_t*>(info.cachedPose) + 3 * 64);
        }
        info.Release();
        EXPECT_EQ(info.allocatedBuffer, nullptr);
    }
}

TEST(Skinning, BlendShapeFramesInterpolateByFullWeight) {
    BlendShapeData shapes;
    shapes.vertices.resize(2);
    shapes.vertices[0].vertex = Vector3f(2, 0, 0); // frame 0
    shapes.vertices[1].vertex = Vector3f(0, 4, 0); // frame 1
    shapes.shapes = {MeshBlendShape{0, 1, false, false}, MeshBlendShape{1, 1, false, false}};
    shapes.channels.resize(1);
    shapes.channels[0].frameIndex = 0;
    shapes.channels[0].frameCount = 2;
    shapes.fullWeights = {50.0f, 100.0f};
    struct Case {
        float weight, x, y;
    };
    const Case cases[] = {{25, 1, 0}, {75, 1, 2}, {100, 0, 4}, {150, 0, 4}, {0.00005f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        SkinVertex in{}, out{};
        float weight = c.weight;
        SkinMeshInfo info;
        info.inVertices = &in;
        info.outVertices = &out;
        info.inStride = info.outStride = sizeof(SkinVertex);
        info.vertexCount = 1;
        info.blendshapes = &shapes;
        info.blendshapeCount = 1;
        info.blendshapeWeights = &weight;
        DeformSkinnedMesh(info);
        EXPECT_FLOAT_EQ(out.p[0], c.x);
        EXPECT_FLOAT_EQ(out.p[1], c.y);
    }
}

// The job record's block is counted under the skinning label, and the blend-shape scratch of a job is the worker's
// temporary memory (its stack allocator's peak shows it), not a heap block of its own.
TEST(Skinning, RecordAndBlendShapeScratchUseTheirMemoryLabels) {
    MemoryManager& manager = GetMemoryManager();
    ASSERT_TRUE(manager.IsActive());
    SkinMeshInfo record;
    record.boneCount = 3;
    record.blendshapeCount = 2;
    record.Allocate();
    ASSERT_NE(record.allocatedBuffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(record.allocatedBuffer) % 64, 0u);
    EXPECT_TRUE(manager.GetAllocator(kMemSkinning)->Contains(record.allocatedBuffer));
    record.Release();
    EXPECT_EQ(record.allocatedBuffer, nullptr);

    BlendShapeData shapes;
    shapes.vertices.resize(1);
    shapes.vertices[0].vertex = Vector3f(1, 0, 0);
    shapes.shapes = {MeshBlendShape{0, 1, false, false}};
    shapes.channels.resize(1);
    shapes.channels[0].frameCount = 1;
    shapes.fullWeights = {100.0f};
    std::vector<SkinVertex> in(64), out(64);
    float weight = 100.0f;
    size_t peakBefore = 0, peakAfter = 0;
    std::thread worker([&] {
        InitializeMemoryForThread();
        const BaseAllocator* temp = manager.GetTempAllocator()->GetCurrentAllocator();
        peakBefore = temp->GetPeakSize();
        SkinMeshInfo info;
        info.inVertices = in.data();
        info.outVertices = out.data();
        info.inStride = info.outStride = sizeof(SkinVertex);
        info.vertexCount = 64;
        info.blendshapes = &shapes;
        info.blendshapeCount = 1;
        info.blendshapeWeights = &weight;
        DeformSkinnedMesh(info);
        peakAfter = temp->GetPeakSize();
        CleanupMemoryForThread();
    });
    worker.join();
    EXPECT_FLOAT_EQ(out[0].p[0], 1.0f);
    EXPECT_GE(peakAfter, peakBefore + sizeof(SkinVertex) * 64);
}

TEST(Skinning, KernelsAndPortableLoopsAgreeAndTangentsWithoutNormalsSkinPositionsOnly) {
    std::vector<SkinVertex> in(4);
    for (int v = 0; v < 4; ++v)
        in[size_t(v)] = SkinVertex{{float(v), 1, 2}, {0, 1, 0}, {1, 0, 0, -1}};
    Matrix4x4f poses[2];
    poses[0].m_Data[12] = 10; // translate x
    poses[1].m_Data[0] = 0;  // rotate 90 degrees about z
    poses[1].m_Data[1] = 1;
    poses[1].m_Data[4] = -1;
    poses[1].m_Data[5] = 0;
    std::vector<BoneInfluence> skin(4, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
    SkinMeshInfo info;
    info.bonesPerVertex = 4;
    info.compactSkin = skin.data();
    info.boneCount = 2;
    info.cachedPose = poses;
    info.inVertices = in.data();
    info.inStride = info.outStride = sizeof(SkinVertex);
    info.normalOffset = 12;
    info.tangentOffset = 24;
    info.skinNormals = info.skinTangents = true;
    info.vertexCount = 4;
    std::vector<SkinVertex> fast(4), generic(4);
    info.outVertices = fast.data();
    ASSERT_TRUE(SkinVerticesVectorised(info));
    info.outVertices = generic.data();
    SkinVerticesGeneric(info);
    EXPECT_EQ(std::memcmp(fast.data(), generic.data(), sizeof(SkinVertex) * 4), 0);
    // vertex 1 (1, 1, 2): bone 0 gives (11, 1, 2), bone 1 gives (-1, 1, 2); half each.
    EXPECT_FLOAT_EQ(fast[1].p[0], 5.0f);
    EXPECT_FLOAT_EQ(fast[1].t[3], -1.0f);

    info.skinNormals = false;
    EXPECT_FALSE(SkinVerticesVectorised(info));
    std::vector<SkinVertex> positionsOnly(4, SkinVertex{{0, 0, 0}, {7, 7, 7}, {7, 7, 7, 7}});
    info.outVertices = positionsOnly.data();
    DeformSkinnedMesh(info);
    EXPECT_FLOAT_EQ(positionsOnly[1].p[0], 5.0f);
    EXPECT_EQ(positionsOnly[1].n[0], 7.0f);
    EXPECT_EQ(positionsOnly[1].t[0], 7.0f);
}

// The kernels take (bone matrices, first vertex, end, influences, destination) over the packed layouts: a 2-bone
// vertex weighted (0.25, 0.75) on bones translating by (4, 0, 0) and (0, 4, 0) moves the origin to (1, 3, 0); an
// empty range writes nothing. A record whose stream is not packed (normals skinned in a 40-byte vertex) is declined
// and skinned by the portable loops, which follow its offsets.
TEST(Skinning, KernelsTakeThePackedLayoutsAndOtherLayoutsGoToThePortableLoops) {
    Matrix4x4f poses[2];
    poses[0].m_Data[12] = 4;
    poses[1].m_Data[13] = 4;
    const BoneInfluence2 influence{{0.25f, 0.75f}, {0, 1}};
    const float source[3] = {0, 0, 0};
    float out[3] = {9, 9, 9};
    SkinKernel2BonesP(poses, source, source, &influence, out);
    EXPECT_EQ(out[0], 9.0f);
    SkinKernel2BonesP(poses, source, source + 3, &influence, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 3.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);

    SkinVertex in{{1, 0, 0}, {0, 1, 0}, {5, 5, 5, 5}};
    SkinVertex skinned{{0, 0, 0}, {0, 0, 0}, {7, 7, 7, 7}};
    const int32_t bone = 0;
    SkinMeshInfo info;
    info.bonesPerVertex = 1;
    info.compactSkin = &bone;
    info.boneCount = 1;
    info.cachedPose = poses;
    info.inVertices = &in;
    info.outVertices = &skinned;
    info.inStride = info.outStride = sizeof(SkinVertex);
    info.normalOffset = 12;
    info.skinNormals = true;
    info.vertexCount = 1;
    EXPECT_FALSE(SkinVerticesVectorised(info));
    DeformSkinnedMesh(info);
    EXPECT_FLOAT_EQ(skinned.p[0], 5.0f);
    EXPECT_FLOAT_EQ(skinned.n[1], 1.0f);
    EXPECT_EQ(skinned.t[0], 7.0f); // beyond the skinned channels: untouched
}

TEST(TransformVertices, PortablePathRemovesUniformScaleKernelDoesNot) {
    const float position[3] = {1, 2, 3};
    const float normal[3] = {0, 1, 0};
    const float scale2[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 0, 0, 1};
    float packed[6];
    TransformVerticesInputs in;
    in.position = {reinterpret_cast<const uint8_t*>(position), 24};
    in.normal = {reinterpret_cast<const uint8_t*>(normal), 24};
    // The kernel reads the normal with the position stride; lay them out as one interleaved vertex.
    float interleaved[6] = {1, 2, 3, 0, 1, 0};
    in.position = {reinterpret_cast<const uint8_t*>(interleaved), 24};
    in.normal = {reinterpret_cast<const uint8_t*>(interleaved + 3), 24};
    EXPECT_EQ(TransformVertices(in, reinterpret_cast<uint8_t*>(packed), scale2, 1, false), 24u);
    EXPECT_EQ(packed[0], 7.0f);
    EXPECT_EQ(packed[4], 2.0f);
    TransformVerticesGeneric(in, reinterpret_cast<uint8_t*>(packed), scale2, 1);
    EXPECT_EQ(packed[4], 1.0f);

    // Colour and uv2 without uv take the portable path: position, colour, uv2 = 24 bytes.
    uint8_t vertex[32] = {};
    TransformVerticesInputs gap;
    gap.position = {vertex, 32};
    gap.color = {vertex + 12, 32};
    gap.uv2 = {vertex + 16, 32};
    uint8_t out[24];
    EXPECT_EQ(TransformVertices(gap, out, scale2, 1, false), 24u);
}

// The stream kernels copy colour, uv and uv2 as one block of 4 per colour and 8 per uv set after the geometry, and
// the tangent after it, for every table row and block size.
TEST(TransformVertices, KernelsCopyTheChannelsAfterTheGeometryAsOneBlock) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // position, normal, colour, uv, uv2, tangent: 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes
    uint8_t vertex[2][60];
    for (int v = 0; v < 2; ++v)
        for (int b = 0; b < 60; ++b)
            vertex[v][b] = uint8_t(v * 60 + b);
    const float position[3] = {1, 2, 3}, normal[3] = {0, 0, 1}, tangent[4] = {1, 0, 0, -1};
    for (auto& bytes : vertex) {
        std::memcpy(bytes, position, 12);
        std::memcpy(bytes + 12, normal, 12);
        std::memcpy(bytes + 44, tangent, 16);
    }
    for (int geometry = 0; geometry < 3; ++geometry) {
        for (int mask = 0; mask < 8; ++mask) {
            const bool color = mask & 1, uv = mask & 2, uv2 = mask & 4;
            if (color && uv2 && !uv)
                continue; // the portable path's case
            TransformVerticesInputs in;
            in.position = {vertex[0], 60};
            if (geometry >= 1)
                in.normal = {vertex[0] + 12, 60};
            if (geometry == 2)
                in.tangent = {vertex[0] + 44, 60};
            // The present channels of the block lie back to back from the first of them.
            size_t at = 24;
            if (color)
                in.color = {vertex[0] + at, 60}, at += 4;
            if (uv)
                in.uv = {vertex[0] + at, 60}, at += 8;
            if (uv2)
                in.uv2 = {vertex[0] + at, 60}, at += 8;
            const size_t blockBytes = at - 24;
            uint8_t out[2 * 60] = {};
            const size_t stride = TransformVertices(in, out, identity, 2, false);
            const size_t geometryBytes = geometry == 0 ? 12 : 24;
            ASSERT_EQ(stride, geometryBytes + blockBytes + (geometry == 2 ? 16 : 0)) << geometry << " " << mask;
            for (int v = 0; v < 2; ++v) {
                const uint8_t* o = out + size_t(v) * stride;
                EXPECT_EQ(std::memcmp(o, vertex[v], geometryBytes), 0) << geometry << " " << mask;
                EXPECT_EQ(std::memcmp(o + geometryBytes, vertex[v] + 24, blockBytes), 0) << geometry << " " << mask;
                if (geometry == 2) {
                    EXPECT_EQ(std::memcmp(o + geometryBytes + blockBytes, vertex[v] + 44, 16), 0) << mask;
                }
            }
        }
    }
}

// The kernels sum in a fixed order (translation first; the quad kernels translation plus x, then y plus z), so
// batched vertices come out bit for bit the same on every build. With x scaled by 1e8 and moved back by 1e8, the
// order decides whether the y term of 1 survives.
TEST(TransformVertices, KernelsSumTheTranslationFirst) {
    const float matrix[16] = {1e8f, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -1e8f, 0, 0, 1};
    const float vertex[5] = {1, 1, 0, 0.25f, 0.5f};
    TransformVerticesInputs in;
    in.position = {reinterpret_cast<const uint8_t*>(vertex), 20};
    float out[13];
    TransformVertices(in, reinterpret_cast<uint8_t*>(out), matrix, 1, false);
    EXPECT_EQ(out[0], 1.0f) << "((-1e8 + 1e8) + 1) + 0";
    TransformInterleavedVertices(reinterpret_cast<uint8_t*>(out), matrix, 20, reinterpret_cast<const uint8_t*>(vertex),
                                 0xFFFFFFFFu, true, true);
    EXPECT_EQ(out[0], 1.0f) << "(-1e8 + 1e8) + (1 + 0)";
    EXPECT_EQ(out[3], 0.0f); // normal: the negated z axis
    EXPECT_EQ(out[5], -1.0f);
}

// A dynamic batch takes a mesh's vertices from the given first one through the mesh module's hook, transformed, and
// learns how many were written.
TEST(TransformVertices, DynamicBatchVerticesComeFromTheFirstVertexAndAreCounted) {
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject,
                                                    ObjectCreationMode::CreateDefault));
    const Vector3f positions[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    mesh->SetVertices(positions, 3);
    VertexDataRecord record;
    mesh->GetVertexBufferData(kVertexChannelPosition, record);
    const MeshDeviceHooks saved = GetMeshDeviceHooks();
    InstallMeshDeviceHooks();
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    float out[6] = {};
    EXPECT_EQ(GetMeshDeviceHooks().appendDynamicBatchVertices(out, moved, record, 1, 2, kVertexChannelPosition), 2u);
    EXPECT_EQ(std::vector<float>(out, out + 6), (std::vector<float>{14, 5, 6, 17, 8, 9}));
    GetMeshDeviceHooks() = saved;
    DestroySingleObject(mesh);
}

} // namespace
