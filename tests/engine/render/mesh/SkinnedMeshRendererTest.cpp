// Skinned mesh renderers on a strict GL ES 2 device: skinning with 1, 2 and 4 bones per vertex against a reference
// computed here from the bone transforms, blend shapes alone and under bones, bounds that follow the bones, the
// skinning queue, the stored form, refused data, and a picture of a mesh bent by moving one bone.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/gfx/GfxDeviceStats.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IAnimation.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES20.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/gfx/VBO.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

constexpr int kSkinTarget = 64;
const float kSkinIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Four bones along x; vertices along a strip, each with its own mix of the four bones.
constexpr int kBoneCount = 4;

// No render texture: the picture test draws into a framebuffer of its own.
class SkinnedMeshRendererTest : public GlesPictureTest {
protected:
    SkinnedMeshRendererTest() : GlesPictureTest(0) {}
    void TearDown() override {
        if (DeviceInstalled()) {
            // Hierarchies whose children may be recorded too: each is taken apart from the bottom up.
            for (GameObject* gameObject : m_Hierarchies)
                DestroyTestHierarchy(gameObject);
            if (m_Framebuffer != 0) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glDeleteFramebuffers(1, &m_Framebuffer);
                glDeleteTextures(1, &m_TargetTexture);
            }
        }
        GlesPictureTest::TearDown();
    }

    Mesh* NewMesh() {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        mesh->Reset();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Assets.push_back(mesh);
        return mesh;
    }

    // A strip of quads from x = -0.8 to 0.8 (2 vertices per column), normals +z, colours per column. Influences:
    // column c takes bone c % 4 most, the next bones less (weights 0.5, 0.25, 0.15, 0.1).
    Mesh* MakeSkinnedStrip(int columns, bool withSkin = true) {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> positions, normals;
        std::vector<ColorRGBA32> colors;
        std::vector<uint32_t> indices;
        for (int i = 0; i < columns; ++i) {
            const float x = -0.8f + 1.6f * float(i) / float(columns - 1);
            positions.push_back(Vector3f(x, -0.2f, 0));
            positions.push_back(Vector3f(x, 0.2f, 0.1f));
            normals.push_back(Vector3f(0, 0, 1));
            normals.push_back(Vector3f(0, 0.6f, 0.8f));
            colors.push_back(ColorRGBA32(255, uint8_t(40 * i), 0, 255));
            colors.push_back(ColorRGBA32(255, uint8_t(40 * i), 0, 255));
            if (i + 1 < columns)
                for (uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u})
                    indices.push_back(uint32_t(i * 2) + k);
        }
        if (withSkin) {
            mesh->GetSkin().resize(positions.size());
            for (size_t v = 0; v < positions.size(); ++v) {
                const int first = int(v / 2) % kBoneCount;
                BoneInfluence& in = mesh->GetSkin()[v];
                const float weights[4] = {0.5f, 0.25f, 0.15f, 0.1f};
                for (int b = 0; b < 4; ++b) {
                    in.weight[b] = weights[b];
                    in.boneIndex[b] = (first + b) % kBoneCount;
                }
            }
        }
        mesh->GetBindPoses().resize(kBoneCount);
        for (int b = 0; b < kBoneCount; ++b)
            mesh->GetBindPoses()[size_t(b)].SetTranslate(Vector3f(-BoneX(b), 0, 0));
        mesh->SetVertices(positions.data(), positions.size());
        mesh->SetNormals(normals.data(), normals.size());
        mesh->SetColors(colors.data(), colors.size());
        EXPECT_TRUE(mesh->SetTriangles(indices.data(), indices.size(), 0));
        mesh->RecalculateBounds();
        return mesh;
    }
    static float BoneX(int b) { return -0.6f + 0.4f * float(b); }

    // A renderer under the root object with the bones as children of the root, each at its bind position.
    SkinnedMeshRenderer* MakeRenderer(Mesh* mesh, int boneCount = kBoneCount) {
        GameObject* root = CreateGameObject("Skinned", {"Transform", "SkinnedMeshRenderer"});
        m_Hierarchies.push_back(root);
        auto* renderer = root->QueryComponent<SkinnedMeshRenderer>();
        std::vector<PPtr<Transform>> bones;
        m_Bones.clear();
        for (int b = 0; b < boneCount; ++b) {
            GameObject* bone = CreateGameObject("Bone", {"Transform"});
            bone->GetTransform()->SetParent(root->GetTransform());
            bone->GetTransform()->SetLocalPosition(Vector3f(BoneX(b), 0, 0));
            bones.push_back(PPtr<Transform>(bone->GetTransform()));
            m_Bones.push_back(bone->GetTransform());
        }
        renderer->SetBones(bones);
        renderer->SetMesh(PPtr<Mesh>(mesh));
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        return renderer;
    }

    // Deforms through the pass's CPU-copy path and answers the deformed stream 0.
    std::vector<float> Skin(SkinnedMeshRenderer& renderer) {
        SkinMeshInfo info;
        const uint32_t flags = SkinnedMeshRenderer::kSkinKeepCPUCopy;
        EXPECT_TRUE(renderer.PrepareSkin(kVertexChannelPosition | kVertexChannelNormal, flags, info));
        // As the pass hands it over: the device deforms into the CPU copy and is done at EndSkinning.
        InstallMeshDeviceHooks();
        GetGfxDevice().BeginSkinning(1);
        renderer.SubmitSkin(info, false, 0, flags);
        GetGfxDevice().EndSkinning();
        const std::vector<uint8_t>& bytes = renderer.GetCPUSkinBuffer();
        std::vector<float> out(bytes.size() / 4);
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
        return out;
    }

    // The reference: skin matrix i = root⁻¹ × bone world i × bind pose i, blended with the renderer's weights.
    std::vector<float> Reference(SkinnedMeshRenderer& renderer, Mesh& mesh, int bonesPerVertex) {
        Transform& root = renderer.GetActualRootBone();
        std::vector<Matrix4x4f> skin(kBoneCount);
        for (int b = 0; b < kBoneCount; ++b)
            skin[size_t(b)] = root.GetWorldToLocalMatrixNoScale() * m_Bones[size_t(b)]->GetLocalToWorldMatrix() *
                              mesh.GetBindPoses()[size_t(b)];
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        mesh.ExtractVertexArray(positions.data());
        std::vector<float> out;
        const VertexData& data = mesh.GetVertexData();
        const ChannelInfo& normalChannel = data.GetChannel(kShaderChannelNormal);
        for (size_t v = 0; v < positions.size(); ++v) {
            const BoneInfluence& in = mesh.GetSkin()[v];
            float weights[4] = {in.weight[0], in.weight[1], in.weight[2], in.weight[3]};
            if (bonesPerVertex == 1) {
                weights[0] = 1;
                weights[1] = weights[2] = weights[3] = 0;
            } else if (bonesPerVertex == 2) {
                const float sum = weights[0] + weights[1];
                weights[0] /= sum;
                weights[1] /= sum;
                weights[2] = weights[3] = 0;
            }
            Matrix4x4f m;
            for (int k = 0; k < 16; ++k)
                m.m_Data[k] = 0;
            for (int b = 0; b < 4; ++b)
                for (int k = 0; k < 16; ++k)
                    m.m_Data[k] += weights[b] * skin[size_t(in.boneIndex[b])].m_Data[k];
            const Vector3f p = m.MultiplyPoint3(positions[v]);
            float normal[3];
            std::memcpy(normal,
                        data.GetDataPtr() + data.GetStream(normalChannel.stream).offset +
                            v * data.GetStream(normalChannel.stream).stride + normalChannel.offset,
                        12);
            const Vector3f n = m.MultiplyVector3(Vector3f(normal[0], normal[1], normal[2]));
            for (float f : {p.x, p.y, p.z, n.x, n.y, n.z})
                out.push_back(f);
        }
        return out;
    }

    void PoseBones() {
        m_Bones[1]->SetLocalPosition(Vector3f(BoneX(1), 0.3f, 0));
        m_Bones[2]->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.4f));
        m_Bones[3]->SetLocalPosition(Vector3f(BoneX(3) + 0.1f, -0.2f, 0.5f));
        m_Bones[3]->SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
    }

    std::vector<GameObject*> m_Hierarchies;
    std::vector<Transform*> m_Bones;
    GLuint m_TargetTexture = 0, m_Framebuffer = 0;
};

TEST_F(SkinnedMeshRendererTest, SkinningWithOneTwoAndFourBonesMatchesTheReference) {
    Mesh* mesh = MakeSkinnedStrip(6);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    PoseBones();
    // Move the whole character too: the root's placement is taken out of the skin matrices.
    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(3, 1, -2));
    for (int bones : {1, 2, 4}) {
        SCOPED_TRACE(bones);
        renderer->SetQuality(bones);
        const std::vector<float> skinned = Skin(*renderer);
        const std::vector<float> expected = Reference(*renderer, *mesh, bones);
        ASSERT_EQ(skinned.size(), expected.size());
        for (size_t i = 0; i < skinned.size(); ++i)
            EXPECT_NEAR(skinned[i], expected[i], 1e-5f) << i;
    }
    // A value other than 1, 2 or 4 is prepared with no influence records, and the deformation skins nothing with it.
    renderer->SetQuality(3);
    SkinMeshInfo info;
    ASSERT_TRUE(renderer->PrepareSkin(kVertexChannelPosition, SkinnedMeshRenderer::kSkinKeepCPUCopy, info));
    EXPECT_EQ(info.bonesPerVertex, 3);
    EXPECT_EQ(info.compactSkin, nullptr);
    std::vector<uint8_t> out(size_t(info.inStride) * size_t(info.vertexCount), 0xAB);
    info.outVertices = out.data();
    DeformSkinnedMesh(info);
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0xAB)) << "nothing skinned";
    info.Release();
}

TEST_F(SkinnedMeshRendererTest, TheFramePassSkinsOnTheWorkersIntoEachRenderersBuffer) {
    // The device runs one job per renderer on the job scheduler's workers and unmaps every buffer at the end of the
    // pass; each buffer must hold its own renderer's deformation, posed differently per renderer.
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();
    constexpr int kRenderers = 12;
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<std::vector<float>> expected;
    for (int r = 0; r < kRenderers; ++r) {
        Mesh* mesh = MakeSkinnedStrip(4 + r);
        SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
        m_Bones[1]->SetLocalPosition(Vector3f(BoneX(1), 0.05f * float(r), 0));
        m_Bones[2]->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.1f * float(r)));
        renderer->BecameVisible();
        renderers.push_back(renderer);
        expected.push_back(Reference(*renderer, *mesh, 4));
    }
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
    for (int r = 0; r < kRenderers; ++r) {
        SCOPED_TRACE(r);
        VBO* vbo = renderers[size_t(r)]->GetVBO();
        ASSERT_NE(vbo, nullptr);
        EXPECT_FALSE(vbo->IsVertexStreamMapped(0)) << "the pass unmaps what it mapped";
        VertexStreamMapping mapping;
        ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
        const std::vector<float>& want = expected[size_t(r)];
        ASSERT_EQ(size_t(mapping.vertexCount) * 6, want.size());
        for (uint32_t v = 0; v < mapping.vertexCount; ++v) {
            float got[6];
            std::memcpy(got, static_cast<const uint8_t*>(mapping.data) + size_t(v) * mapping.stride, sizeof(got));
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(got[k], want[size_t(v) * 6 + size_t(k)], 1e-5f) << v << "," << k;
        }
        vbo->UnmapVertexStream(0);
    }
    if (ownScheduler)
        DestroyJobScheduler();
}

TEST_F(SkinnedMeshRendererTest, BlendShapesDeformAloneAndUnderBones) {
    Mesh* mesh = MakeSkinnedStrip(3, false);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    // Channel "Lift" moves vertex 1 up by 1 at full weight 100; channel "Push" moves vertex 4 along z.
    shapes.vertices = {BlendShapeVertex{Vector3f(0, 1, 0), Vector3f(), Vector3f(), 1},
                       BlendShapeVertex{Vector3f(0, 0, 2), Vector3f(), Vector3f(), 4}};
    shapes.shapes = {MeshBlendShape{0, 1, false, false}, MeshBlendShape{1, 1, false, false}};
    shapes.channels = {MeshBlendShapeChannel{"Lift", 0, 0, 1}, MeshBlendShapeChannel{"Push", 0, 1, 1}};
    shapes.fullWeights = {100, 100};
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    ASSERT_EQ(renderer->GetBlendShapeChannelCount(), 2u);
    EXPECT_EQ(renderer->GetBlendShapeWeights().size(), 2u) << "AwakeFromLoad sizes the weights to the channels";

    {
        // Blend shapes alone with every weight at 0: still a blend-shape preparation, naming the mesh's shapes.
        SkinMeshInfo info;
        ASSERT_TRUE(renderer->PrepareSkin(kVertexChannelPosition, SkinnedMeshRenderer::kSkinKeepCPUCopy, info));
        EXPECT_EQ(info.blendshapeCount, 0);
        EXPECT_EQ(info.blendshapes, &mesh->GetBlendShapeData());
        // The bind poses are counted, with room for their matrices, though nothing skins them.
        EXPECT_EQ(info.boneCount, kBoneCount);
        EXPECT_NE(info.allocatedBuffer, nullptr);
        EXPECT_EQ(info.cachedPose, nullptr);
        info.Release();
    }
    std::vector<Vector3f> source(mesh->GetVertexCount());
    mesh->ExtractVertexArray(source.data());
    renderer->SetBlendShapeWeight(0, 50);
    std::vector<float> out = Skin(*renderer);
    const int stride = int(mesh->GetVertexData().GetStream(0).stride / 4);
    EXPECT_FLOAT_EQ(out[size_t(1 * stride + 1)], source[1].y + 0.5f);
    EXPECT_FLOAT_EQ(out[size_t(4 * stride + 2)], source[4].z);
    EXPECT_FLOAT_EQ(out[0], source[0].x) << "other vertices are copied";

    // Under bones: the shapes apply first, then the skin (every bone moved up by 1 here).
    Mesh* skinned = MakeSkinnedStrip(3);
    skinned->GetBlendShapeData() = shapes;
    SkinnedMeshRenderer* both = MakeRenderer(skinned);
    for (Transform* bone : m_Bones)
        bone->SetPosition(bone->GetPosition() + Vector3f(0, 1, 0));
    both->SetBlendShapeWeight(1, 100);
    out = Skin(*both);
    const int skinnedStride = int(skinned->GetVertexData().GetStream(0).stride / 4);
    EXPECT_NEAR(out[size_t(4 * skinnedStride + 1)], source[4].y + 1, 1e-5f);
    EXPECT_NEAR(out[size_t(4 * skinnedStride + 2)], source[4].z + 2, 1e-5f);
    EXPECT_NEAR(out[size_t(1 * skinnedStride + 1)], source[1].y + 1, 1e-5f) << "channel 0 is at weight 0";
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsAndTheActiveCount) {
    Mesh* mesh = MakeSkinnedStrip(3);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    shapes.vertices = {BlendShapeVertex{Vector3f(0, 1, 0), Vector3f(), Vector3f(), 0}};
    shapes.shapes = {MeshBlendShape{0, 1, false, false}};
    for (const char* name : {"A", "B", "C", "D", "E"})
        shapes.channels.push_back(MeshBlendShapeChannel{name, 0, 0, 1});
    shapes.fullWeights = {100};
    GameObject* gameObject = CreateGameObject("Skinned", {"Transform", "SkinnedMeshRenderer"});
    m_Hierarchies.push_back(gameObject);
    auto* renderer = gameObject->QueryComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(PPtr<Mesh>(mesh));
    ASSERT_TRUE(renderer->GetBlendShapeWeights().empty());
    renderer->SetBlendShapeWeight(2, 7);
    EXPECT_EQ(renderer->GetBlendShapeWeights(), (std::vector<float>{0, 0, 7, 0, 0}));
    {
        LogCapture log;
        renderer->SetBlendShapeWeight(5, 1);
        EXPECT_TRUE(log.Contains("Array index (5) is out of bounds (size=5)"));
    }
    EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(2), 7.0f);

    struct Case {
        std::vector<float> weights;
        int active;
    };
    const Case cases[] = {
        {{0.5f, 0, 0, 0, 0}, 1}, {{0, 0, 0.3f, 0, 0}, 3}, {{0.00005f, 0, 0, 0, 0}, 0}, {{0, 0, 0, 0, 0.0002f}, 5}};
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 5; ++i)
            renderer->SetBlendShapeWeight(i, c.weights[i]);
        EXPECT_EQ(renderer->GetActiveBlendShapeCount(), c.active);
    }
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowTheBones) {
    Mesh* mesh = MakeSkinnedStrip(6);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    renderer->UpdateTransformInfo();
    EXPECT_FALSE(renderer->IsAABBDirty());
    const AABB rest = renderer->GetLocalAABB();
    // At rest the bone boxes cover the mesh's own bounds.
    const AABB meshBox = mesh->GetLocalAABB();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(rest.GetMin()[axis], meshBox.GetMin()[axis] + 1e-5f);
        EXPECT_GE(rest.GetMax()[axis], meshBox.GetMax()[axis] - 1e-5f);
    }

    // Kept bounds do not follow a bone until marked dirty; with updateWhenOffscreen the world bounds follow at once.
    m_Bones[3]->SetLocalPosition(Vector3f(BoneX(3), 5, 0));
    renderer->UpdateTransformInfo();
    EXPECT_LT(renderer->GetTransformInfoAsIs().worldAABB.GetMax().y, 1.0f);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->UpdateTransformInfo();
    EXPECT_GT(renderer->GetTransformInfoAsIs().worldAABB.GetMax().y, 4.5f);

    // Moving the character moves its world bounds; the local bounds stay in the root's space.
    renderer->SetUpdateWhenOffscreen(false);
    renderer->SetBones(renderer->GetBones()); // marks the kept bounds dirty
    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    renderer->UpdateTransformInfo();
    EXPECT_GT(renderer->GetTransformInfoAsIs().worldAABB.GetMin().x, 8.0f);
    EXPECT_GT(renderer->GetLocalAABB().GetMax().y, 4.5f);

    // Without usable bones the bounds are zero and stay dirty.
    std::vector<PPtr<Transform>> none;
    renderer->SetBones(none);
    renderer->UpdateTransformInfo();
    EXPECT_TRUE(renderer->IsAABBDirty());
    EXPECT_EQ(renderer->GetLocalAABB(), AABB());
}

TEST_F(SkinnedMeshRendererTest, OnlyVisibleEnabledActiveRenderersAreQueued) {
    Mesh* mesh = MakeSkinnedStrip(3);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    const size_t before = SkinnedMeshRenderer::GetSkinQueueSize();
    EXPECT_FALSE(renderer->IsInSkinQueue());
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->IsInSkinQueue());
    EXPECT_TRUE(renderer->IsSkinRequested());
    EXPECT_EQ(SkinnedMeshRenderer::GetSkinQueueSize(), before + 1);

    // The frame's pass skins it into its own buffer and clears the request.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
    EXPECT_FALSE(renderer->IsSkinRequested());
    EXPECT_NE(renderer->GetVBO(), nullptr);

    renderer->SetEnabled(false);
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->IsInSkinQueue());
    renderer->SetEnabled(true);
    renderer->UpdateRenderer();
    EXPECT_TRUE(renderer->IsInSkinQueue());
    renderer->GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(renderer->IsInSkinQueue());
    renderer->GetGameObject()->Activate();
    renderer->BecameInvisible();
    EXPECT_FALSE(renderer->IsInSkinQueue());
}

TEST_F(SkinnedMeshRendererTest, BadDataIsRefusedWithAnError) {
    // A bone index past the bind poses: not skinned.
    Mesh* mesh = MakeSkinnedStrip(3);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    mesh->GetBindPoses().resize(2);
    {
        LogCapture log;
        SkinMeshInfo info;
        EXPECT_FALSE(renderer->PrepareSkin(kVertexChannelPosition, SkinnedMeshRenderer::kSkinKeepCPUCopy, info));
        EXPECT_TRUE(log.Contains("Bone influences do not match bones."));
    }
    // A mesh with neither skin nor blend shapes draws nothing.
    Mesh* plain = NewMesh();
    const Vector3f corners[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    plain->SetVertices(corners, 3);
    const uint32_t triangle[3] = {0, 1, 2};
    plain->SetTriangles(triangle, 3, 0);
    renderer->SetMesh(PPtr<Mesh>(plain));
    LogCapture log;
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 1);
    renderer->Render(0, channels);
    EXPECT_TRUE(log.Contains("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."));
    EXPECT_EQ(renderer->GetVBO(), nullptr);
    // Fewer bones than bind poses: no matrices.
    Matrix4x4f matrices[kBoneCount];
    renderer->SetMesh(PPtr<Mesh>(MakeSkinnedStrip(3)));
    std::vector<PPtr<Transform>> two(renderer->GetBones().begin(), renderer->GetBones().begin() + 2);
    renderer->SetBones(two);
    EXPECT_FALSE(renderer->GetBoneWorldMatrices(matrices, kBoneCount));
}

TEST_F(SkinnedMeshRendererTest, StoredFormRoundTrips) {
    Mesh* mesh = MakeSkinnedStrip(3);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    shapes.vertices = {BlendShapeVertex{Vector3f(0, 1, 0), Vector3f(), Vector3f(), 0}};
    shapes.shapes = {MeshBlendShape{0, 1, false, false}};
    shapes.channels = {MeshBlendShapeChannel{"A", 0, 0, 1}, MeshBlendShapeChannel{"B", 0, 0, 1}};
    shapes.fullWeights = {100};
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    renderer->SetQuality(2);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetRootBone(renderer->GetBones()[1]);
    renderer->SetBlendShapeWeight(1, 42);
    renderer->SetLocalAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));

    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*renderer, buffer, 0));
    GameObject* other = CreateGameObject("Copy", {"Transform", "SkinnedMeshRenderer"});
    m_Hierarchies.push_back(other);
    auto* copy = other->QueryComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetQuality(), 2);
    EXPECT_TRUE(copy->GetUpdateWhenOffscreen());
    EXPECT_EQ(copy->GetSharedMesh(), renderer->GetSharedMesh());
    EXPECT_EQ(copy->GetBones(), renderer->GetBones());
    EXPECT_EQ(copy->GetRootBone(), renderer->GetBones()[1]);
    EXPECT_EQ(copy->GetBlendShapeWeights(), (std::vector<float>{0, 42}));
    EXPECT_EQ(copy->GetLocalAABB(), AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    EXPECT_FALSE(copy->IsAABBDirty());
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy, again, 0));
    ASSERT_EQ(again.size(), buffer.size());
    EXPECT_EQ(std::memcmp(again.data(), buffer.data(), buffer.size()), 0);

    // Weights read from a file are fitted to the mesh's channels when the renderer wakes.
    mesh->GetBlendShapeData().channels.push_back(MeshBlendShapeChannel{"C", 0, 0, 1});
    copy->UpdateCachedMesh();
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(copy->GetBlendShapeWeights().size(), 3u);
}

TEST_F(SkinnedMeshRendererTest, MovingABoneBendsTheDrawnMesh) {
    glGenTextures(1, &m_TargetTexture);
    glBindTexture(GL_TEXTURE_2D, m_TargetTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSkinTarget, kSkinTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_TargetTexture, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    auto& device = static_cast<GfxDeviceGLES&>(GetGfxDevice());
    device.SetViewport(0, 0, kSkinTarget, kSkinTarget);
    device.SetWorldMatrix(kSkinIdentity);
    device.SetViewMatrix(kSkinIdentity);
    device.SetProjectionMatrix(Matrix4x4f());
    device.SetVertexColorsPresentGLES(true);

    // Each column of the strip follows one bone only, so lifting the last bone lifts only the right end.
    Mesh* mesh = MakeSkinnedStrip(4);
    for (size_t v = 0; v < mesh->GetSkin().size(); ++v)
        mesh->GetSkin()[v] = BoneInfluence{{1, 0, 0, 0}, {int32_t(v / 2), 0, 0, 0}};
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    renderer->SetQuality(4);
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 1);
    channels.Bind(kShaderChannelColor, 2);
    auto draw = [&] {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->BecameVisible(); // asks for a skin at the next draw
        renderer->Render(0, channels);
        std::vector<uint8_t> pixels(kSkinTarget * kSkinTarget * 4);
        glReadPixels(0, 0, kSkinTarget, kSkinTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    auto alpha = [](const std::vector<uint8_t>& pixels, int x, int y) { return pixels[(y * kSkinTarget + x) * 4 + 3]; };
    const std::vector<uint8_t> rest = draw();
    // The strip spans y -0.2..0.2 (pixels 25..38) across x -0.8..0.8 (pixels 6..57).
    EXPECT_NE(alpha(rest, 55, 32), 0);
    EXPECT_EQ(alpha(rest, 55, 52), 0);
    EXPECT_NE(alpha(rest, 8, 32), 0);

    m_Bones[3]->SetLocalPosition(Vector3f(BoneX(3), 0.6f, 0));
    const std::vector<uint8_t> bent = draw();
    EXPECT_EQ(alpha(bent, 55, 32), 0) << "the right end left its rest place";
    EXPECT_NE(alpha(bent, 55, 52), 0) << "and is drawn higher up";
    EXPECT_NE(alpha(bent, 8, 32), 0) << "the left end stays";
}

} // namespace

namespace {

// A GL ES 2 device that offers GPU skinning and records what the renderer hands it.
class GpuSkinningRecordingDevice : public GfxDeviceGLES20 {
public:
    struct Info : GPUSkinningInfo {
        void UpdateSourceData(const void*, const void*, bool) override {}
        void UpdateBonePoses(int, const Matrix4x4f*) override {}
        void SkinOnGPU(bool) override {}
    };
    GpuSkinningRecordingDevice() = default;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return new Info(); }
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override { delete info; }
    void SkinOnGPU(GPUSkinningInfo*, bool last) override { skinned.push_back(last); }
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override { ++sourceUploads; }
    void UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const Matrix4x4f*) override {
        poses.push_back(boneCount);
    }

    std::vector<bool> skinned;
    std::vector<int> poses;
    int sourceUploads = 0;
};

TEST_F(SkinnedMeshRendererTest, GpuSkinningWithoutActiveBlendShapesCpuSkinningWithThem) {
    DestroyGfxDevice();
    auto* device = new GpuSkinningRecordingDevice();
    SetGfxDevice(device);
    GetSkinningSettingsHooks().gpuSkinningAllowed = [] { return true; };

    Mesh* mesh = MakeSkinnedStrip(3);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    shapes.vertices = {BlendShapeVertex{Vector3f(0, 1, 0), Vector3f(), Vector3f(), 0}};
    shapes.shapes = {MeshBlendShape{0, 1, false, false}};
    shapes.channels = {MeshBlendShapeChannel{"Up", 0, 0, 1}};
    shapes.fullWeights = {100};
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh);
    renderer->BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
    EXPECT_EQ(device->sourceUploads, 1);
    EXPECT_EQ(device->poses, std::vector<int>{kBoneCount});
    EXPECT_EQ(device->skinned, std::vector<bool>{true}) << "the only GPU job is the last";
    const int32_t* counted = device->GetFrameStats().GetCounters().skinning;
    EXPECT_EQ(std::vector<int32_t>(counted, counted + 4),
              (std::vector<int32_t>{1, int32_t(mesh->GetVertexCount()), int32_t(mesh->GetVertexCount()),
                                    int32_t(mesh->GetVertexCount())}))
        << "a GPU skin counts one mesh and its vertices three times";
    ASSERT_NE(renderer->GetVBO(), nullptr);
    EXPECT_EQ(renderer->GetVBO()->GetVertexStreamMode(0), 0) << "a GPU buffer keeps a static first stream";
    // An active blend shape takes the CPU path. The GPU buffer is kept where the device maps its static first
    // stream; where it cannot (no buffer mapping on GL ES 2) the CPU writes into a buffer made for it.
    const auto checkShapeWritten = [&] {
        VertexStreamMapping mapping;
        ASSERT_TRUE(renderer->GetVBO()->MapVertexStream(mapping, 0));
        float first[3];
        std::memcpy(first, mapping.data, 12);
        renderer->GetVBO()->UnmapVertexStream(0);
        std::vector<Vector3f> source(mesh->GetVertexCount());
        mesh->ExtractVertexArray(source.data());
        EXPECT_NEAR(first[1], source[0].y + 1, 1e-5f) << "vertex 0 carries the shape";
    };
    DeviceCaps& caps = GetDeviceCaps();
    const bool savedMapBuffer = caps.hasMapBuffer, savedMapRange = caps.hasMapBufferRange;
    size_t gpuSkins = device->skinned.size();
    for (const bool driverMaps : {true, false}) {
        SCOPED_TRACE(driverMaps ? "driver maps buffers" : "no buffer mapping");
        if (driverMaps && !savedMapRange)
            continue;
        if (!driverMaps)
            caps.hasMapBuffer = caps.hasMapBufferRange = false;
        VBO* gpuBuffer = renderer->GetVBO();
        ASSERT_EQ(gpuBuffer->GetVertexStreamMode(0), 0);
        const int32_t counted = device->GetFrameStats().GetCounters().skinning[0];
        renderer->SetBlendShapeWeight(0, 100);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
        EXPECT_EQ(device->skinned.size(), gpuSkins);
        EXPECT_EQ(device->GetFrameStats().GetCounters().skinning[0], counted) << "a CPU skin is not counted";
        ASSERT_NE(renderer->GetVBO(), nullptr);
        if (driverMaps) {
            EXPECT_EQ(renderer->GetVBO(), gpuBuffer) << "kept, whatever its kind";
            EXPECT_EQ(renderer->GetVBO()->GetVertexStreamMode(0), 0);
        } else {
            EXPECT_NE(renderer->GetVBO()->GetVertexStreamMode(0), 0) << "replaced by a buffer the CPU can write";
        }
        checkShapeWritten();
        if (driverMaps) {
            // Back on the GPU, into the same buffer.
            renderer->SetBlendShapeWeight(0, 0);
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
            EXPECT_EQ(device->skinned.size(), ++gpuSkins);
            EXPECT_EQ(renderer->GetVBO(), gpuBuffer);
        }
    }
    caps.hasMapBuffer = savedMapBuffer;
    caps.hasMapBufferRange = savedMapRange;

    // Drawing skins at once, never on the GPU.
    renderer->SetBlendShapeWeight(0, 0);
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->SkinImmediate(kVertexChannelPosition));
    EXPECT_EQ(device->skinned.size(), gpuSkins);
    GetSkinningSettingsHooks().gpuSkinningAllowed = nullptr;
}

} // namespace

// A stand-in animator: the component class the renderer looks for in its parents (the animation module's is not
// part of this program).
class SkinnedTestAnimator : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(SkinnedTestAnimator, Behaviour, 95, false)
public:
    SkinnedTestAnimator(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

namespace {

// The animation module, faked: bone name hash 100 + n is skeleton node n; node n's world matrix lifts by n on the
// main thread, and by n + 10 in a bone-matrix job (so that the two paths tell apart). A pose is offered when asked.
class FakeSkeletonAnimation : public IAnimation {
public:
    FakeSkeletonAnimation() : m_Previous(GetIAnimation()) {
        SetIAnimation(this);
        bindings = mainThreadMatrices = jobs = 0;
    }
    ~FakeSkeletonAnimation() override { SetIAnimation(m_Previous); }

    const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Object&) override {
        // The renderer hands the pose to the job untouched: any address stands for one.
        return offerPose ? reinterpret_cast<const kinetra::SkeletonPose*>(&m_PoseToken) : nullptr;
    }
    bool CalculateSkinMatrices(Object&, const uint16_t* binding, int32_t count, Matrix4x4f* out) override {
        ++mainThreadMatrices;
        for (int32_t i = 0; i < count; ++i)
            out[i].SetTranslate(Vector3f(0, float(binding[i]), 0));
        return true;
    }
    bool PathHashesToIndices(Object&, const uint32_t* hashes, int32_t count, uint16_t* binding) override {
        for (int32_t i = 0; i < count; ++i) {
            if (hashes[i] == 0)
                return false;
            binding[i] = uint16_t(hashes[i] - 100);
        }
        ++bindings;
        return true;
    }
    CalculateSkinMatricesTask GetCalculateSkinMatricesTask() override { return offerJobs ? &RunJob : nullptr; }

    static int32_t RunJob(void* userData) {
        const SkinBoneMatrixJob& job = *static_cast<const SkinBoneMatrixJob*>(userData);
        for (int32_t i = 0; i < job.boneCount; ++i)
            job.output[i].SetTranslate(Vector3f(0, float(job.binding[i]) + 10, 0));
        MultiplyMatrixArrayWithBase4x4(job.rootMatrix, job.output, job.bindPoses, job.output, job.boneCount);
        ++jobs;
        return 0;
    }

    bool offerPose = false;
    bool offerJobs = true;
    static inline int bindings = 0;
    static inline int mainThreadMatrices = 0;
    static inline std::atomic<int> jobs{0};

private:
    IAnimation* m_Previous;
    int m_PoseToken = 0;
};

bool RegisterTestAnimator() {
    static const bool registered = [] {
        if (Object::ClassIDToRTTI(95) == nullptr) {
            RegisterClassCallbacksFor<SkinnedTestAnimator>();
            Object::RegisterClassesFromCallbacks();
        }
        return true;
    }();
    return registered && std::string(Object::ClassIDToString(95)) == "SkinnedTestAnimator";
}

TEST_F(SkinnedMeshRendererTest, WithoutBonesTheParentAnimatorsSkeletonPlacesTheVertices) {
    if (!RegisterTestAnimator())
        GTEST_SKIP() << "another animator class is registered";
    FakeSkeletonAnimation animation;

    Mesh* mesh = MakeSkinnedStrip(3);
    mesh->m_BoneNameHashes = {100, 101, 102, 103}; // nodes 0 .. 3
    for (Matrix4x4f& bindPose : mesh->GetBindPoses())
        bindPose.SetIdentity();
    GameObject* parent = CreateGameObject("Rig", {"Transform"});
    m_Hierarchies.push_back(parent);
    auto* animator = static_cast<SkinnedTestAnimator*>(AddComponent(*parent, SkinnedTestAnimator::kClassID));
    ASSERT_NE(animator, nullptr);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 0);
    renderer->GetGameObject()->GetTransform()->SetParent(parent->GetTransform());
    renderer->SetBones({});
    renderer->SetQuality(1);

    std::vector<float> out = Skin(*renderer);
    EXPECT_EQ(renderer->GetCachedAnimator(), animator);
    EXPECT_EQ(FakeSkeletonAnimation::bindings, 1);
    std::vector<Vector3f> source(mesh->GetVertexCount());
    mesh->ExtractVertexArray(source.data());
    const int stride = int(mesh->GetVertexData().GetStream(0).stride / 4);
    // Vertex 2 (column 1) follows bone 1 first: lifted by 1.
    EXPECT_NEAR(out[size_t(2 * stride + 1)], source[2].y + 1, 1e-5f);

    // Event 3 (the animator released its skeleton) drops the binding; the next skin binds again.
    animator->InvokeEvent(3);
    EXPECT_TRUE(renderer->GetAnimatorBinding().empty());
    Skin(*renderer);
    EXPECT_EQ(FakeSkeletonAnimation::bindings, 2);

    // A mesh whose hashes do not match its bind poses is not bound.
    {
        mesh->m_BoneNameHashes.pop_back();
        renderer->UpdateCachedMesh();
        LogCapture log;
        SkinMeshInfo info;
        EXPECT_FALSE(renderer->PrepareSkin(kVertexChannelPosition, SkinnedMeshRenderer::kSkinKeepCPUCopy, info));
        EXPECT_TRUE(log.Contains("Bones do not match bindpose."));
        mesh->m_BoneNameHashes.push_back(103);
    }
    // The animator going away leaves the renderer without a dangling animator.
    Skin(*renderer);
    ASSERT_EQ(renderer->GetCachedAnimator(), animator);
    DestroyObjectImmediate(animator);
    EXPECT_EQ(renderer->GetCachedAnimator(), nullptr);
    // Each recorded object is torn down on its own.
    renderer->GetGameObject()->GetTransform()->SetParent(nullptr);
}

TEST_F(SkinnedMeshRendererTest, TheFramePassTurnsAnimatorPosesIntoSkinMatricesInBoneMatrixJobs) {
    if (!RegisterTestAnimator())
        GTEST_SKIP() << "another animator class is registered";
    FakeSkeletonAnimation animation;
    animation.offerPose = true;
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();

    GameObject* rig = CreateGameObject("Rig", {"Transform"});
    m_Hierarchies.push_back(rig);
    ASSERT_NE(AddComponent(*rig, SkinnedTestAnimator::kClassID), nullptr);
    std::vector<SkinnedMeshRenderer*> renderers;
    for (int r = 0; r < 3; ++r) {
        Mesh* mesh = MakeSkinnedStrip(3 + r);
        mesh->m_BoneNameHashes = {100, 101, 102, 103};
        for (Matrix4x4f& bindPose : mesh->GetBindPoses())
            bindPose.SetIdentity();
        SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 0);
        renderer->GetGameObject()->GetTransform()->SetParent(rig->GetTransform());
        renderer->SetQuality(4);
        renderers.push_back(renderer);
    }
    // Vertex v lifts by the weighted sum of its bones' lifts: 0.5, 0.25, 0.15 and 0.1 on bones first .. first + 3.
    auto lifted = [](Mesh& mesh, uint32_t v, float extra) {
        std::vector<Vector3f> source(mesh.GetVertexCount());
        mesh.ExtractVertexArray(source.data());
        float lift = 0;
        for (int b = 0; b < 4; ++b)
            lift += mesh.GetSkin()[v].weight[b] * float(mesh.GetSkin()[v].boneIndex[b]);
        return source[v].y + lift + extra;
    };
    auto checkPass = [&](float extra) {
        for (SkinnedMeshRenderer* renderer : renderers) {
            VertexStreamMapping mapping;
            ASSERT_TRUE(renderer->GetVBO() != nullptr && renderer->GetVBO()->MapVertexStream(mapping, 0));
            for (uint32_t v = 0; v < mapping.vertexCount; ++v) {
                float y;
                std::memcpy(&y, static_cast<const uint8_t*>(mapping.data) + size_t(v) * mapping.stride + 4, 4);
                EXPECT_NEAR(y, lifted(*renderer->GetCachedMesh(), v, extra), 1e-5f) << v;
            }
            renderer->GetVBO()->UnmapVertexStream(0);
        }
    };

    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
    EXPECT_EQ(FakeSkeletonAnimation::jobs, 3) << "one bone-matrix job per renderer";
    EXPECT_EQ(FakeSkeletonAnimation::mainThreadMatrices, 0);
    checkPass(10);

    // Skinning at draw time has no job record: the matrices are computed on the main thread.
    EXPECT_TRUE(renderers[0]->SkinImmediate(kVertexChannelPosition));
    EXPECT_EQ(FakeSkeletonAnimation::mainThreadMatrices, 1);
    EXPECT_EQ(FakeSkeletonAnimation::jobs, 3);

    // A module without a job function, or an animator without a pose of this frame: the main thread again.
    for (bool jobsOffered : {false, true}) {
        animation.offerJobs = jobsOffered;
        animation.offerPose = !jobsOffered;
        FakeSkeletonAnimation::mainThreadMatrices = 0;
        for (SkinnedMeshRenderer* renderer : renderers)
            renderer->BecameVisible();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1);
        EXPECT_EQ(FakeSkeletonAnimation::mainThreadMatrices, 3);
        EXPECT_EQ(FakeSkeletonAnimation::jobs, 3);
        checkPass(0);
    }
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->GetGameObject()->GetTransform()->SetParent(nullptr);
    if (ownScheduler)
        DestroyJobScheduler();
}

// The pass's bone-matrix jobs run once each, one job per record in one group, with uneven bone counts per record.
TEST_F(SkinnedMeshRendererTest, EveryBoneMatrixJobRunsOnceInItsGroup) {
    FakeSkeletonAnimation animation;
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();
    std::vector<uint16_t> binding(64);
    for (size_t b = 0; b < binding.size(); ++b)
        binding[b] = uint16_t(b);
    for (size_t count : {size_t(1), size_t(3), size_t(500)}) {
        std::vector<SkinBoneMatrixJob> jobs(count);
        std::vector<std::vector<Matrix4x4f>> outputs(count);
        for (size_t i = 0; i < count; ++i) {
            jobs[i].boneCount = int32_t(1 + (i * 37) % 60);
            outputs[i].resize(size_t(jobs[i].boneCount));
            jobs[i].binding = binding.data();
            jobs[i].rootMatrix.SetTranslate(Vector3f(float(i), 0, 0));
            jobs[i].output = outputs[i].data();
        }
        FakeSkeletonAnimation::jobs = 0;
        RunSkinBoneMatrixJobs(jobs.data(), count);
        EXPECT_EQ(FakeSkeletonAnimation::jobs, int(count));
        for (size_t i = 0; i < count; ++i)
            for (size_t b = 0; b < outputs[i].size(); ++b) {
                EXPECT_EQ(outputs[i][b].GetPosition(), Vector3f(float(i), float(b) + 10, 0)) << count << " " << i;
            }
    }
    if (ownScheduler)
        DestroyJobScheduler();
}

} // namespace
