/*
 * Brings up enough of the engine to draw real frames and takes it down again after each test.
 * SetUp starts with the graphics device and goes on to the script host, the managers and the
 * shaders. A test then calls Screen, builds its parts and calls Render, which fills m_Picture; At,
 * Expect and LitPixels read that picture, so they need a Render before them. W and H, set by
 * Screen, tie together the target, the read-back and the step from world to pixel.
 */
#include "tests/game/gui3d/Gui3DPictureFixture.h"

#include <cmath>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/render/api/CameraApi.h"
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
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTexObj.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/ShippedShaders.h"

namespace Gui3DTests {

using TavroEngine::Color;
using TavroEngine::GameObject;

bool NearColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

std::string DescribeColor(const Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

void Gui3DPictureTest::SetUp() {
    GlesDeviceTest::SetUp();
    // A skip in the base set-up returns only from that function, so it has to be asked about here.
    // TearDown asks the same question, so as not to take down what was never made.
    if (IsSkipped())
        return;
    // Ownership passes from the fixture to the engine's global device, which TearDown ends with
    // DestroyGfxDevice.
    SetGfxDevice(m_Device.release());
    Tovrin1::Gui3D::InstallGui3DServices(); // text objects lay out with the layer's renderer
    Tincture::InitializeGlobalProperties();
    EnsureScriptHostStarted();
    Tovrin1::Gui3D::InstallGui3DServices(); // text objects lay out with the layer's renderer
    RegisterBuiltinTagsAndLayers();
    // A function-local static, so the bindings are registered once per process, however many tests
    // run this set-up.
    static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
    (void)s_RenderBindings;
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The names have to be in place before the manager awakes below.
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    const char* files[] = {"shaders/GUI3D_AlphaBlendBack.shader", "shaders/GUI3D_SolidColor.shader"};
    for (int i = 0; i < 2; ++i) {
        m_Shaders[i] = ::Shader::CreateShaderFromText(ContentText(files[i]));
        // A failure here leaves SetUp early, but TearDown still runs; that is why it checks each
        // shader pointer for null.
        ASSERT_NE(m_Shaders[i], nullptr);
        GetScriptMapper().AddShader(m_Shaders[i]);
    }
    // The engine's hidden built-ins the game ships (the camera target copy among them).
    m_ShippedShaders = AddShippedHiddenShaders();
    Tovrin1::Sys::cTexObj::Setup();
}

void Gui3DPictureTest::TearDown() {
    if (!IsSkipped()) {
        Tovrin1::Sys::cTexObj::Remove();
        Tovrin1::Sys::cLayout::Remove();
        UninstallTestFont();
        // The screen size is static state, so it is put back to zero and does not carry over into
        // the next test.
        Tovrin1::Sys::cScreen::SetSize(0, 0);
        // Game objects go first, as their components use the meshes, materials and textures that
        // follow.
        for (int32_t classID : {::GameObject::kClassID, ::Mesh::kClassID, ::Material::kClassID, ::Texture2D::kClassID,
                                ::RenderTexture::kClassID}) {
            std::vector<int32_t> ids;
            ::Object::FindAllDerivedObjects(classID, &ids, true);
            // Destroying an object takes its children with it, such as CameraGUI3D with
            // GameManager, so a later id in the list may have no object any more. Looking up each
            // id just before use skips those, where a list of pointers would dangle.
            for (int32_t id : ids)
                if (::Object* object = ::Object::IDToPointer(id))
                    classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                                      : DestroySingleObject(object);
        }
        ::Renderer::UpdateAllRenderers();
        ::RenderTexture::SetActive(nullptr);
        GetRenderTexturePool().Cleanup();
        // The shaders go after the materials that use them, and each leaves the mapper before it
        // is destroyed so that the mapper keeps no dead pointer.
        for (::Shader*& shader : m_Shaders)
            if (shader != nullptr) {
                GetScriptMapper().RemoveShader(shader);
                DestroySingleObject(shader);
            }
        RemoveShippedShaders(m_ShippedShaders);
        // The slot is emptied before the manager is destroyed, so a lookup in between finds null
        // and not a dead object.
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
        DestroySingleObject(m_Scripts);
        FlushDeferredScriptReleases();
        FillCommonScriptingClasses(false);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        // The device goes after the textures, meshes and shaders, which need it to free their
        // graphics resources.
        DestroyGfxDevice();
    }
    GlesDeviceTest::TearDown();
}

void Gui3DPictureTest::Screen(int w, int h) {
    W = w;
    H = h;
    // Set before the layout is made, as the layout is worked out for this size.
    Tovrin1::Sys::cScreen::SetSize(w, h);
    m_Target = TavroEngine::RenderTexture::Create(w, h, 16, TavroEngine::RenderTextureFormat::ARGB32);
    ASSERT_TRUE(m_Target->Create());
    Obj<GameObject> back = GameObject::Create(System::String(u"Background"));
    Obj<TavroEngine::Camera> backCam = back->AddComponent<TavroEngine::Camera>();
    backCam->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
    backCam->set_backgroundColor(Color(0, 0, 0, 1));
    // With an empty culling mask this camera draws no objects; its whole work is the black clear
    // beneath the 2D layer.
    backCam->set_cullingMask(0);
    backCam->set_depth(0);
    backCam->set_targetTexture(m_Target);
    Obj<GameObject> manager = GameObject::Create(System::String(u"GameManager"));
    Obj<GameObject> cam = GameObject::Create(System::String(u"CameraGUI3D"));
    cam->transform()->set_parent(manager->transform());
    Tovrin1::Sys::cCameraGUI3D::Init(cam, 90);
    Tovrin1::Sys::cCameraGUI3D::camera()->set_targetTexture(m_Target);
    Tovrin1::Sys::cLayout::Setup();
    // Called by hand, as this fixture runs no script loop that would do it.
    Tovrin1::Sys::cLayout::instance()->Update();
}

// Removes game objects only. Targets, pictures and other assets of the earlier screen stay until
// TearDown, and Screen has to be called again before the next Render, because the cameras are gone
// too.
void Gui3DPictureTest::ClearScene() {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    for (int32_t id : ids)
        if (::Object* object = ::Object::IDToPointer(id))
            DestroyObjectImmediate(static_cast<::GameObject*>(object));
}

void Gui3DPictureTest::Render() {
    ::Renderer::UpdateAllRenderers();
    // Both cameras draw into m_Target, so this offscreen pass is the one that renders them.
    GetRenderManager().RenderOffscreenCameras();
    // Intermediate renderers last for one frame; left in place, they would be drawn again by the
    // next Render.
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    // ReadPixels copies from the active render target, so m_Target has to be active until the copy
    // is done.
    TavroEngine::RenderTexture::set_active(m_Target);
    m_Picture = TavroEngine::Texture2D::Create(W, H, TavroEngine::TextureFormat::ARGB32, false);
    m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(W), float(H)), 0, 0);
    m_Picture->Apply();
    TavroEngine::RenderTexture::set_active(nullptr);
}

Color Gui3DPictureTest::At(float x, float y) const {
    // World (0, 0) is the middle of the screen: at 1136x640 it is pixel (568, 320), and x = -568
    // is column 0. Rounding down rather than towards zero keeps a point just left of the screen,
    // such as x = -568.5, at column -1 instead of folding it into column 0.
    return m_Picture->GetPixel(int(std::floor(x + float(W / 2))), int(std::floor(y + float(H / 2))));
}

void Gui3DPictureTest::Expect(float x, float y, const Color& expected, const std::string& what) {
    const Color seen = At(x, y);
    EXPECT_TRUE(NearColor(seen, expected)) << what << " at world (" << x << ", " << y << ") on " << W << "x" << H
                                           << ": " << DescribeColor(seen) << ", expected " << DescribeColor(expected);
}

int Gui3DPictureTest::LitPixels(float left, float top, float width, float height, float threshold) const {
    int lit = 0;
    // Samples are taken at pixel centres, going down from the top edge. For left 0, top 10, width
    // 4 and height 3, x runs from 0.5 to 3.5 and y from 9.5 to 7.5, which makes 12 samples.
    for (float y = top - 0.5f; y > top - height; y -= 1)
        for (float x = left + 0.5f; x < left + width; x += 1) {
            const Color c = At(x, y);
            // All three channels have to pass the threshold, so a pure red pixel does not count as
            // lit.
            lit += c.r > threshold && c.g > threshold && c.b > threshold;
        }
    return lit;
}

} // namespace Gui3DTests
