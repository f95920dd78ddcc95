/*
 * Builds a small engine world for each model display test and takes it down again, and makes the
 * menu scene in code. SetUp produces the script runtime, time and input managers and hangs them in
 * the context slots; TearDown clears each slot before it destroys the manager. Between them, input
 * set by Hold and Lift and the clock behind FakeNow take effect when Step runs a frame. The scene
 * builder is a free function that uses no fixture state, so a fixture with its own managers can
 * call it too.
 */
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <fstream>
#include <sstream>

#include "engine/animation/AnimationModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/InputManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDiorama.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "tests/support/LogCapture.h"

namespace ModelDisplayTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// One value for the whole process, handed out by reference so that callers can assign or add to
// it. It outlives a test, which is why SetUp sets it to 100 each time.
double& FakeNow() {
    static double now = 0;
    return now;
}

namespace {

constexpr int32_t kMouseButton0 = 323;

// The comma expression runs the module's initialization while static objects are set up, ahead of
// the tests.
const bool s_AnimationModuleInstalled = (InitializeAnimationModule(), true);

// The clock hook takes a plain function that returns the time by value, while FakeNow returns a
// reference, hence this wrapper.
double ReadFakeNow() {
    return FakeNow();
}

// Collects the ids first and looks each one up again just before destroying it: an object that
// went away together with an earlier one gives null and is skipped.
void DestroyAllOf(int32_t classID) {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(classID, &ids, true);
    for (int32_t id : ids)
        if (::Object* object = ::Object::IDToPointer(id))
            classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                              : DestroySingleObject(object);
}

// A file that can't be opened gives an empty string rather than an error here.
std::string ContentText(const std::string& relative) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name, const Vector3& at = Vector3(0, 0, 0)) {
    Obj<GameObject> child = GameObject::Create(System::String(name));
    child->transform()->set_parent(parent->transform());
    // Set after the parent, so the position counts from the parent's origin.
    child->transform()->set_localPosition(at);
    return child;
}

// A display object with its scene references; inactive until the component is set up, so its awake sees them.
template <class Display> Obj<Display> MakeDisplay(const Obj<GameObject>& parent, const char16_t* name) {
    Obj<GameObject> go = Child(parent, name);
    go->SetActive(false);
    Obj<Display> display = go->AddComponent<Display>();
    Obj<GameObject> camera = Child(go, u"Camera", Vector3(0, 0, -10));
    display->m_camera = camera->AddComponent<TavroEngine::Camera>();
    display->m_rotObj = Child(go, u"Rot");
    // The root hangs below the rotation object, so a turn carries the model with it. The touch
    // object is a sibling of the rotation object, so its collider stays put during a turn.
    display->m_root = Child(display->m_rotObj, u"Root");
    display->m_touch = Child(go, u"Touch");
    display->m_touch->template AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(0.5f, 0.5f, 0.1f));
    go->SetActive(true); // awake: hidden again
    return display;
}

} // namespace

void ModelDisplayTest::SetUp() {
    EnsurePhysicsModuleStarted();
    ScriptLoopTest::SetUp();
    RegisterBuiltinTagsAndLayers();
    // The static's initializer registers the bindings once per process, however many tests run
    // SetUp.
    static const bool s_RenderBindings = (RegisterRenderScriptBindings(), RegisterPhysicsBindings(), true);
    (void)s_RenderBindings;
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes of modules this program does not link are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    const char* files[] = {"shaders/GUI3D_AlphaBlendBack.shader", "shaders/GUI3D_SolidColor.shader"};
    for (int i = 0; i < 2; ++i) {
        m_Shaders[i] = ::Shader::CreateShaderFromText(ContentText(files[i]));
        ASSERT_NE(m_Shaders[i], nullptr) << files[i];
        GetScriptMapper().AddShader(m_Shaders[i]);
    }
    // The clock is set and hooked up before the time manager exists, so the manager starts at 100
    // and not at the value an earlier test left.
    FakeNow() = 100.0;
    SetRealClockFunction(&ReadFakeNow);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    // The clock stands still across both calls, so no time passes before the first Step.
    m_Time->AdvanceFrame();
    m_Time->AdvanceFrame();
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    m_SavedWindow = GetRenderManager().GetWindowRect(); // cameras map viewport points through the window
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 1136, 640});
    m_Input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, m_Input);
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
    Tovrin1::Sys::cResources::Setup();
    Tovrin1::Duel::InstallCommonModelLinks();
}

void ModelDisplayTest::TearDown() {
    // The links are static and would otherwise carry over into the next test of the process.
    cCommonModelLinks::ConstructPlayerModel = nullptr;
    cCommonModelLinks::FindShadows = nullptr;
    cCommonModelLinks::MarkCommonModelShadow = nullptr;
    cCommonModelLinks::AddAutoKill = nullptr;
    Tovrin1::Sys::cResources::Remove();
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
    Tovrin1::Sys::cScreen::SetSize(0, 0);
    GetRenderManager().SetWindowRect(m_SavedWindow);
    // Users go before what they use: game objects first, then their meshes and materials, and the
    // shaders last.
    DestroyAllOf(::GameObject::kClassID);
    DestroyAllOf(::Mesh::kClassID);
    DestroyAllOf(::Material::kClassID);
    // Taken by reference so the slot itself is nulled; a slot is still null if SetUp stopped
    // before filling it.
    for (::Shader*& shader : m_Shaders)
        if (shader != nullptr) {
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
            shader = nullptr;
        }
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(m_Input);
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(m_Time);
    SetRealClockFunction(nullptr);
    // The script runtime manager stays in its slot until the base fixture has finished its own
    // teardown.
    ScriptLoopTest::TearDown();
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

// The clock moves before AdvanceFrame reads it, and input is cleared after Frame so the behaviours
// see it first. From 100.0, Step(30) ends at about 100.5.
void ModelDisplayTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        FakeNow() += 1.0 / 60;
        m_Time->AdvanceFrame();
        Frame(0, 1.0 / 60);
        m_Input->ClearFrameInput();
    }
}

// Only records the state; behaviours see it at the next Step. A drag is a Hold, a Step, a Hold at
// another point and another Step.
void ModelDisplayTest::Hold(float x, float y) {
    m_Input->SetKeyState(kMouseButton0, true);
    m_Input->mousePosition[0] = x;
    m_Input->mousePosition[1] = y;
}

// The pointer's position stays where the last Hold put it.
void ModelDisplayTest::Lift() {
    m_Input->SetKeyState(kMouseButton0, false);
}

// The origin is the plane's centre: 2 x 1 spans -1 to 1 across and -0.5 to 0.5 upwards.
Obj<GameObject> ModelDisplayTest::MakePrefab(const std::string& name, float w, float h) {
    Obj<GameObject> prefab = Tovrin1::Sys::cMisc::GenerateColorPlane(w, h, Tovrin1::Sys::eOriginIs::CENTER);
    prefab->set_name(System::String(name.c_str()));
    return prefab;
}

// Registers the bundle with a single asset, found under the given path.
void ModelDisplayTest::DeliverAs(const std::string& bundle, const std::string& path, const Obj<GameObject>& prefab) {
    Tovrin1::Sys::cResources::RegistLoadedAssets(bundle, {{path, prefab.As<TavroEngine::Object>()}});
}

// The displays are wired to the facade after its component is added, so the references are
// complete only on return, before the caller runs a frame.
Obj<mbCommonModel2> MakeCommonModel2Scene() {
    Obj<GameObject> go = GameObject::Create(System::String(u"CommonModel2"));
    Obj<mbCommonModel2> facade = go->AddComponent<mbCommonModel2>();
    facade->m_diorama = MakeDisplay<mbCommonModelDiorama>(go, u"Diorama");
    facade->m_weapon = MakeDisplay<mbCommonModelWeapon>(go, u"Weapon");
    facade->m_bike = MakeDisplay<mbCommonModelBike>(go, u"Bike");
    facade->m_chara = MakeDisplay<mbCommonModelChara>(go, u"Chara");
    return facade;
}

} // namespace ModelDisplayTests
