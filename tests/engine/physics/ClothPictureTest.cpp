// An interactive cloth drawn by its cloth renderer on the headless GL ES 2 device: a flat sheet above a sphere
// collider, seen from the front, is first a thin line at its height and, after falling, a curtain draped over the
// sphere, hanging below the sphere's top on both sides and with nothing left at its starting height.
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/shaders/Material.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/RenderContent.h"
#include "tests/support/TestComponents.h"

namespace {

constexpr int kSide = 64;

class ClothPictureTest : public GlesPictureTest {
protected:
    ClothPictureTest() : GlesPictureTest(kSide) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        EnsurePhysicsModuleStarted();
    }
    // Red pixels in the rows [y0, y1) and columns [x0, x1) of the target.
    int RedIn(const std::vector<uint8_t>& pixels, int x0, int x1, int y0, int y1) const {
        int red = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = PixelAt(pixels, x, y);
                red += p[0] > 200 && p[1] < 60 && p[2] < 60;
            }
        return red;
    }
};

// A 20 x 20 sheet, 2 wide, normals up.
Mesh* MakeSheet() {
    std::vector<Vector3f> points, normals;
    std::vector<uint32_t> indices;
    const int n = 20;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            points.push_back(Vector3f(2.0f * float(x) / float(n - 1) - 1, 0, 2.0f * float(z) / float(n - 1) - 1));
            normals.push_back(Vector3f(0, 1, 0));
        }
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t a = uint32_t(z * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetVertices(points.data(), points.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    return mesh;
}

TEST_F(ClothPictureTest, ASheetFallsOntoASphereAndHangsDrapedOverIt) {
    if (!DeviceInstalled())
        GTEST_SKIP();
    // Above and in front, looking down at 25 degrees.
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 2.2f, 1.2f));
    camera->GetGameObject()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.436f));
    m_Objects.push_back(camera->GetGameObject());
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetTargetTexture(m_Target);

    GameObject* ball = MakeTestGameObject("Ball");
    m_Objects.push_back(ball);
    ball->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    AddTestComponent<SphereCollider>(*ball)->SetRadius(0.6f);

    Mesh* sheet = MakeSheet();
    m_Assets.push_back(sheet);
    // Cloth is seen from both sides.
    Material* red = Material::CreateMaterialFromShaderText("Shader \"Test/Cloth\" {\n"
                                                           "  Properties { _Color (\"Color\", Color) = (1, 0, 0, 1) }\n"
                                                           "  SubShader { Pass { Cull Off Color [_Color] } }\n"
                                                           "}\n",
                                                           0);
    m_Assets.push_back(red);
    GameObject* holder = MakeTestGameObject("Cloth");
    m_Objects.insert(m_Objects.begin(), holder);
    holder->GetTransform()->SetPosition(Vector3f(0, 1.3f, 5));
    auto* cloth = AddTestComponent<InteractiveCloth>(*holder);
    cloth->SetMesh(sheet);
    cloth->SetBendingStiffness(0.5f);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    auto* renderer = AddTestComponent<ClothRenderer>(*holder);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(red, 0);

    // Seen from above and in front, the flat sheet is a band across the upper half of the picture.
    RenderFrame();
    const std::vector<uint8_t> flat = ReadTarget();
    EXPECT_GT(RedIn(flat, 20, 44, 40, 46), 100) << "the flat sheet at its starting height";
    EXPECT_EQ(RedIn(flat, 0, kSide, 0, 36), 0) << "nothing below it yet";
    // The sheet has no vertex colours: the drawn cloth gets opaque white ones, one per render vertex, and the
    // renderer's buffer holds what the shader asks for of position, normal and colour.
    ASSERT_NE(renderer->GetVBO(), nullptr);
    ASSERT_EQ(cloth->GetColors().size(), cloth->GetRenderVertexCount());
    for (const ColorRGBA32& c : cloth->GetColors())
        ASSERT_EQ(c, ColorRGBA32(0xFFFFFFFFu));
    EXPECT_NE(renderer->GetBufferChannels() & (1u << kShaderChannelVertex), 0u);
    EXPECT_EQ(renderer->GetBufferChannels() & (1u << kShaderChannelTexCoord0), 0u) << "the sheet has no uv";
    // Without new results from the kit the next draw refills nothing; new results are read at the next draw.
    EXPECT_EQ(cloth->GetCurrentSimulatedVertexCount(), 0u) << "the draw took the results";
    // The sheet's vertices moved far aside (where the kit writes them) show only once the cloth reports new data.
    auto* positions = const_cast<Vector3f*>(cloth->GetCurrentPositions());
    const std::vector<Vector3f> kept(positions, positions + cloth->GetRenderVertexCount());
    for (uint32_t i = 0; i < cloth->GetRenderVertexCount(); ++i)
        positions[i].x += 100.0f;
    RenderFrame();
    EXPECT_GT(RedIn(ReadTarget(), 20, 44, 40, 46), 100) << "not refilled without new results";
    cloth->SetCurrentSimulatedVertexCount(cloth->GetSimulatedVertexCount());
    RenderFrame();
    EXPECT_EQ(RedIn(ReadTarget(), 0, kSide, 0, kSide), 0) << "refilled from the new results";
    std::copy(kept.begin(), kept.end(), positions);
    cloth->SetCurrentSimulatedVertexCount(cloth->GetSimulatedVertexCount());
    RenderFrame();
    EXPECT_GT(RedIn(ReadTarget(), 20, 44, 40, 46), 100) << "back at its place";

    for (int i = 0; i < 200; ++i) {
        cloth->FixedUpdate();
        GetPhysicsScene()->simulate(0.02f);
        renderer->BoundsChanged();
    }
    RenderFrame();
    const std::vector<uint8_t> draped = ReadTarget();
    EXPECT_EQ(RedIn(draped, 0, kSide, 44, kSide), 0) << "nothing is left at the starting height";
    EXPECT_GT(RedIn(draped, 28, 36, 28, 34), 30) << "the cloth over the sphere";
    EXPECT_GT(RedIn(draped, 20, 26, 22, 30), 20) << "the left side hangs down";
    EXPECT_GT(RedIn(draped, 38, 44, 22, 30), 20) << "the right side hangs down";
    // The hem hangs lowest at the sides; in the middle the sphere holds it up.
    EXPECT_GT(RedIn(draped, 22, 30, 20, 24), 0);
    EXPECT_EQ(RedIn(draped, 31, 36, 20, 23), 0);
}

} // namespace
