// A trail drawn for real: a bike sweeping a 3D trail across the view of an orthographic camera, rendered by the GL ES
// 2 device through the forward loop into a 64 x 64 target and read back. The picture is checked against where the
// swept edge must lie (computed from the bike's path and the camera), not against a stored image: the ribbon fills
// the band between base and tip along the path and nothing beyond it, takes its one colour key everywhere, and without
// keys fades from white at the bike to dark at its oldest end.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "game/chase/runtime/cChaseTrail.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/GlesPictureTest.h"

#include <cstdlib>

namespace ChaseStageTests {

namespace {

using V3 = TavroEngine::Vector3;
constexpr int kSide = 64;
// The camera sees x and y from -5 to 5.
constexpr float kHalfView = 5;

// Renderers, cameras and the meshes the trails made go before the device they drew on (a mesh whose destruction was
// only queued would otherwise outlive the device and keep its vertex buffer).
void DestroyPictureObjects() {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    for (int32_t id : ids)
        if (auto* object = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
            DestroyObjectImmediate(object);
    ids.clear();
    ::Object::FindAllDerivedObjects(::Mesh::kClassID, &ids, true);
    for (int32_t id : ids)
        if (::Object* mesh = ::Object::IDToPointer(id))
            DestroySingleObject(mesh);
}

int Pixel(float world) {
    return int((world + kHalfView) / (2 * kHalfView) * float(kSide));
}

} // namespace

class cChaseTrailPictureTest : public ChaseStageTest {
protected:
    struct Device : GlesPictureTest {
        Device() : GlesPictureTest(kSide) {}
        void TestBody() override {}
        using GlesPictureTest::m_Assets;
        using GlesPictureTest::m_Target;
        using GlesPictureTest::PixelAt;
        using GlesPictureTest::ReadTarget;
        using GlesPictureTest::RenderFrame;
        using GlesPictureTest::SetUp;
        using GlesPictureTest::TearDown;
        using GlesPictureTest::DeviceInstalled;
    };

    void SetUp() override {
        ChaseStageTest::SetUp();
        m_Device.SetUp();
        if (!m_Device.DeviceInstalled())
            GTEST_SKIP() << "no surfaceless EGL";
        static const char kColourShader[] = "Shader \"Test/TrailColour\" {\n"
                                            "  SubShader { Pass {\n"
                                            "    Cull Off ZTest Always ZWrite Off Lighting Off\n"
                                            "    Blend SrcAlpha OneMinusSrcAlpha\n"
                                            "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color }\n"
                                            "  } }\n"
                                            "}\n";
        ::Material* material = ::Material::CreateMaterialFromShaderText(kColourShader, 0);
        m_Device.m_Assets.push_back(material);
        m_Material = Obj<TavroEngine::Object>(GetScriptingWrapper(material)).As<TavroEngine::Material>();

        const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Create(u"eye");
        eye->transform()->set_position(V3(0, 0, -10));
        const Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
        eye->set_tag(u"MainCamera");
        camera->set_orthographic(true);
        camera->set_orthographicSize(kHalfView);
        camera->set_nearClipPlane(0.1f);
        camera->set_farClipPlane(100);
        camera->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(TavroEngine::Color(0, 0, 0, 1));
        camera->set_targetTexture(
            Obj<TavroEngine::RenderTexture>::FromInstanceID(m_Device.m_Target->GetInstanceID()));
    }
    void TearDown() override {
        if (m_Device.DeviceInstalled()) {
            DestroyPictureObjects();
            m_Device.TearDown();
        }
        ChaseStageTest::TearDown();
    }

    // A bike whose trail runs from its position (base) to 2 above it (tip), swept from x = -4 to x = 2 at y = -1 in
    // 1.25 s; every step is beyond the maximum vertex distance, so each makes a point of its own age.
    Obj<cChaseTrail> Sweep(const Ref<System::Array<TavroEngine::Color>>& colours) {
        const Obj<TavroEngine::GameObject> bike = TavroEngine::GameObject::Create(u"bike");
        bike->transform()->set_position(V3(-4, -1, 0));
        const Obj<TavroEngine::Transform> tip = TavroEngine::GameObject::Create(u"tip")->transform();
        tip->set_parent(bike->transform());
        tip->set_localPosition(V3(0, 2, 0));
        const Obj<cChaseTrail> trail = bike->AddComponent<cChaseTrail>();
        trail->_base = bike->transform();
        trail->_tip = tip;
        trail->_material = m_Material;
        trail->_lifeTime = 2;
        trail->_maxVertexDistance = 0.2f; // a point every step even on this straight path
        trail->_colors = colours;
        Step(0.05);
        for (int i = 1; i <= 24; ++i) {
            bike->transform()->set_position(V3(-4 + 0.25f * float(i), -1, 0));
            Step(0.05);
        }
        return trail;
    }

    Device m_Device;
    Obj<TavroEngine::Material> m_Material;
};

TEST_F(cChaseTrailPictureTest, OneColourKeyFillsTheSweptBandAndNothingElse) {
    auto red = MakeRef<System::Array<TavroEngine::Color>>(1);
    (*red)[0] = TavroEngine::Color(1, 0, 0, 1);
    Sweep(red);
    Device::RenderFrame();
    const auto pixels = m_Device.ReadTarget();
    auto isRed = [&](int x, int y) {
        const uint8_t* p = m_Device.PixelAt(pixels, x, y);
        return p[0] > 200 && p[1] < 40 && p[2] < 40;
    };
    auto isBlack = [&](int x, int y) {
        const uint8_t* p = m_Device.PixelAt(pixels, x, y);
        return p[0] < 40 && p[1] < 40 && p[2] < 40;
    };
    // Inside the band between the first point (x = -3.75) and the bike (x = 2), base y = -1 to tip y = 1.
    for (float x : {-3.25f, -1.0f, 0.5f, 1.75f})
        for (float y : {-0.75f, 0.0f, 0.75f})
            EXPECT_TRUE(isRed(Pixel(x), Pixel(y))) << "inside the ribbon at " << x << ", " << y;
    // Outside: above the tips, below the bases, ahead of the bike and behind the oldest point.
    for (float x : {-1.0f, 1.0f}) {
        EXPECT_TRUE(isBlack(Pixel(x), Pixel(1.6f))) << "above at " << x;
        EXPECT_TRUE(isBlack(Pixel(x), Pixel(-1.6f))) << "below at " << x;
    }
    EXPECT_TRUE(isBlack(Pixel(3.0f), Pixel(0))) << "ahead of the bike";
    EXPECT_TRUE(isBlack(Pixel(-4.6f), Pixel(0))) << "behind the oldest point";
}

TEST_F(cChaseTrailPictureTest, WithoutKeysTheRibbonFadesFromWhiteAtTheBike) {
    Sweep(nullptr);
    Device::RenderFrame();
    const auto pixels = m_Device.ReadTarget();
    auto brightness = [&](float x) {
        const uint8_t* p = m_Device.PixelAt(pixels, Pixel(x), Pixel(0));
        EXPECT_LT(std::abs(int(p[0]) - int(p[2])), 12) << "grey, not tinted, at " << x;
        return int(p[0]);
    };
    const int newest = brightness(1.75f), middle = brightness(-1.0f), oldest = brightness(-3.25f);
    EXPECT_GT(newest, 200) << "near white at the bike";
    EXPECT_GT(newest, middle + 40);
    EXPECT_GT(middle, oldest + 40) << "dimmer with age";
}

} // namespace ChaseStageTests
