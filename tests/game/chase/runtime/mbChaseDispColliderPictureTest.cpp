// Pictures of the collider display on the headless GL ES 2 device (and the main-camera visibility mark, which needs
// a real draw): the outlines of a box and a sphere in their layer
// colours drawn over a black view, read back and held against the segment list the display built: every segment's
// middle is lit in its colour and every pixel away from all segments stays black. The displays draw from
// OnRenderObject, which the camera delivers after it drew its scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/runtime/mbChaseDispCollider.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace ChaseDispColliderPictureTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

constexpr int kSide = 128;

class DispColliderPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        EnsureScriptHostStarted();
        EnsurePhysicsModuleStarted();
        RegisterBuiltinTagsAndLayers();
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
        (void)s_RenderBindings;
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet;
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);

        m_Target = TavroEngine::RenderTexture::Create(kSide, kSide, 16, TavroEngine::RenderTextureFormat::ARGB32);
        ASSERT_TRUE(m_Target->Create());
        const Obj<GameObject> view = GameObject::Create("ChaseView");
        view->transform()->set_position(Vector3(0, 0, -10));
        m_Camera = view->AddComponent<TavroEngine::Camera>();
        m_Camera->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        m_Camera->set_backgroundColor(Color(0, 0, 0, 1));
        m_Camera->set_fieldOfView(60);
        m_Camera->set_nearClipPlane(0.3f);
        m_Camera->set_targetTexture(m_Target);
        cChaseCamera::m_TrueCamera = view;
        // The stage manager on "MapRoot", past its second frame.
        const Obj<GameObject> root = GameObject::Create("MapRoot");
        m_MakeMap = root->AddComponent<cMakeMap>();
        cMakeMap::m_MapRoot = root;
        m_MakeMap->m_updateCount = 3;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            cChaseCamera::m_TrueCamera = nullptr;
            cMakeMap::m_MapRoot = nullptr;
            for (int32_t classID : {::GameObject::kClassID, ::Mesh::kClassID, ::Material::kClassID,
                                    ::Texture2D::kClassID, ::RenderTexture::kClassID}) {
                std::vector<int32_t> ids;
                ::Object::FindAllDerivedObjects(classID, &ids, true);
                for (int32_t id : ids)
                    if (::Object* object = ::Object::IDToPointer(id))
                        classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                                          : DestroySingleObject(object);
            }
            ::Renderer::UpdateAllRenderers();
            ::RenderTexture::SetActive(nullptr);
            GetRenderTexturePool().Cleanup();
            SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
            DestroySingleObject(m_Scripts);
            FlushDeferredScriptReleases();
            FillCommonScriptingClasses(false);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }

    Obj<mbChaseDispCollider> Outlined(Vector3 position, int32_t layer) {
        const Obj<GameObject> obj = GameObject::Create("Collision");
        obj->transform()->set_position(position);
        obj->set_layer(layer);
        const Obj<mbChaseDispCollider> disp = obj->AddComponent<mbChaseDispCollider>();
        disp->Awake();
        disp->Start();
        return disp;
    }

    // The camera draws the black view and, after it, each display its outline (OnRenderObject).
    void Render(const std::vector<Obj<mbChaseDispCollider>>& displays) {
        (void)displays;
        ::Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        TavroEngine::RenderTexture::set_active(m_Target);
        m_Picture = TavroEngine::Texture2D::Create(kSide, kSide, TavroEngine::TextureFormat::ARGB32, false);
        m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(kSide), float(kSide)), 0, 0);
        m_Picture->Apply();
        TavroEngine::RenderTexture::set_active(nullptr);
    }

    // The display's segments in pixels.
    std::vector<std::pair<Vector2, Vector2>> PixelSegments(const Obj<mbChaseDispCollider>& disp) {
        std::vector<std::pair<Vector2, Vector2>> segments;
        for (int32_t i = 0; i + 1 < disp->m_Lines->Count(); i += 2) {
            const Vector3 a = m_Camera->WorldToViewportPoint((*disp->m_Lines)[i]);
            const Vector3 b = m_Camera->WorldToViewportPoint((*disp->m_Lines)[i + 1]);
            segments.push_back({Vector2(a.x * kSide, a.y * kSide), Vector2(b.x * kSide, b.y * kSide)});
        }
        return segments;
    }
    // The brightest pixel (by the given channel) around a point.
    Color BrightestAround(Vector2 p) {
        Color best(0, 0, 0, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = std::clamp(int(std::floor(p.x)) + dx, 0, kSide - 1);
                const int y = std::clamp(int(std::floor(p.y)) + dy, 0, kSide - 1);
                const Color c = m_Picture->GetPixel(x, y);
                if (c.r + c.g + c.b > best.r + best.g + best.b)
                    best = c;
            }
        return best;
    }
    static float DistanceToSegment(Vector2 p, const std::pair<Vector2, Vector2>& s) {
        const Vector2 d = s.second - s.first;
        const float len2 = Vector2::Dot(d, d);
        const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - s.first, d) / len2, 0.0f, 1.0f) : 0.0f;
        return (s.first + d * t - p).magnitude();
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    Obj<TavroEngine::RenderTexture> m_Target;
    Obj<TavroEngine::Camera> m_Camera;
    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::Texture2D> m_Picture;
};

bool Near(const Color& seen, const Color& expected) {
    return std::abs(seen.r - expected.r) < 0.06f && std::abs(seen.g - expected.g) < 0.06f &&
           std::abs(seen.b - expected.b) < 0.06f;
}
// A lit line pixel: the layer's hue at least at the line's alpha (0.3 over black); where segments cross or overlap
// the translucent lines add up, so brighter pixels of the same hue count too.
bool LitIn(const Color& seen, const Color& hue) {
    const float level = std::max({seen.r, seen.g, seen.b});
    return level >= 0.27f && std::abs(seen.r - hue.r * level) < 0.06f && std::abs(seen.g - hue.g * level) < 0.06f &&
           std::abs(seen.b - hue.b * level) < 0.06f;
}
std::string Describe(const Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

TEST_F(DispColliderPictureTest, OutlinesAreDrawnInLayerColoursWhereTheirSegmentsLie) {
    // A turned box on the player's layer (yellow) on the left, a sphere on the boss layer (green) on the right; both
    // translucent (alpha 0.3) over black.
    const Obj<mbChaseDispCollider> box = Outlined(Vector3(-2.5f, 0, 0), 12);
    box->gameObject()->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(2, 2, 2));
    box->transform()->set_rotation(TavroEngine::Quaternion::Euler(20, 35, 0));
    const Obj<mbChaseDispCollider> sphere = Outlined(Vector3(2.5f, 0, 0), 14);
    sphere->gameObject()->AddComponent<TavroEngine::SphereCollider>()->set_radius(1.2f);
    Render({box, sphere});

    const struct {
        Obj<mbChaseDispCollider> disp;
        Color colour;
        size_t segments;
    } shapes[] = {{box, Color(1, 1, 0, 1), 12}, {sphere, Color(0, 1, 0, 1), 72}};
    std::vector<std::pair<Vector2, Vector2>> all;
    for (const auto& shape : shapes) {
        const auto segments = PixelSegments(shape.disp);
        ASSERT_EQ(segments.size(), shape.segments);
        for (const auto& s : segments) {
            if ((s.second - s.first).magnitude() < 2)
                continue; // too short to be sure of a lit pixel
            const Color seen = BrightestAround((s.first + s.second) * 0.5f);
            EXPECT_TRUE(LitIn(seen, shape.colour)) << "segment middle: " << Describe(seen);
        }
        all.insert(all.end(), segments.begin(), segments.end());
    }
    int strayPixels = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Vector2 centre(float(x) + 0.5f, float(y) + 0.5f);
            float nearest = 1e9f;
            for (const auto& s : all)
                nearest = std::min(nearest, DistanceToSegment(centre, s));
            const Color c = m_Picture->GetPixel(x, y);
            if (nearest > 2.0f && c.r + c.g + c.b > 0.05f)
                ++strayPixels;
        }
    EXPECT_EQ(strayPixels, 0);
    // The box's inside is not filled.
    const Vector3 middle = m_Camera->WorldToViewportPoint(Vector3(-2.5f, 0, 0));
    EXPECT_TRUE(Near(m_Picture->GetPixel(int(middle.x * kSide), int(middle.y * kSide)), Color(0, 0, 0, 1)));
}

// A collider wholly out of view leaves no line to draw: the view stays black, and the next outline still draws (the
// matrix pushed for the empty outline was popped).
TEST_F(DispColliderPictureTest, AnOutlineClippedAwayDrawsNothingAndLeavesTheMatrixBalanced) {
    const Obj<mbChaseDispCollider> away = Outlined(Vector3(0, 0, 0), 10);
    away->gameObject()->AddComponent<TavroEngine::BoxCollider>()->set_center(Vector3(100, 0, 0));
    Render({away});
    EXPECT_EQ(away->m_Lines->Count(), 0);
    for (int y = 0; y < kSide; y += 4)
        for (int x = 0; x < kSide; x += 4)
            ASSERT_TRUE(Near(m_Picture->GetPixel(x, y), Color(0, 0, 0, 1))) << x << "," << y;

    const Obj<mbChaseDispCollider> seen = Outlined(Vector3(0, 0, 0), 11);
    seen->gameObject()->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(3, 3, 3));
    Render({away, seen});
    const auto segments = PixelSegments(seen);
    ASSERT_EQ(segments.size(), 12u);
    EXPECT_TRUE(LitIn(BrightestAround((segments[0].first + segments[0].second) * 0.5f), Color(1, 0, 0, 1)));
}

// A drawn object counts as visible for two updates, and only when the camera drawing it is "Main Camera".
TEST_F(DispColliderPictureTest, VisibilityCountsOnlyDrawingsByTheMainCamera) {
    const Obj<GameObject> shown = GameObject::Create("Enemy");
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    mesh->set_vertices(MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(-1, -1, 0), Vector3(1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0)}));
    mesh->set_triangles(MakeRef<System::Array<int32_t>>(std::initializer_list<int32_t>{0, 2, 1, 2, 3, 1}));
    mesh->RecalculateBounds();
    shown->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
    shown->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(
        TavroEngine::Material::Create(System::String::FromUTF8(RenderContent::kUnlitColorShader)));
    const Obj<cChaseWillRender> visible = shown->AddComponent<cChaseWillRender>();
    visible->m_Visible = 0;

    Render({}); // drawn by "ChaseView"
    EXPECT_EQ(visible->m_Visible, 0);
    m_Camera->gameObject()->set_name(System::String(u"Main Camera"));
    Render({});
    EXPECT_EQ(visible->m_Visible, cChaseWillRender::VISIBLE_COUNT);
    visible->m_Visible = 0;
    visible->m_xEnabled = false; // drawing does not count
    Render({});
    EXPECT_EQ(visible->m_Visible, 0);
}

} // namespace ChaseDispColliderPictureTests
