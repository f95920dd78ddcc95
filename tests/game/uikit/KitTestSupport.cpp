/*
 * Prepares a whole small engine around each test and takes it down again. SetUp clears leftovers,
 * starts the modules, builds the script runtime manager and then installs the preference store,
 * data folder and screen. The Make functions record what they create, and TearDown destroys those
 * objects and removes the hooks before the script manager itself goes.
 */
#include "tests/game/uikit/KitTestSupport.h"

#include <filesystem>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "tests/support/LogCapture.h"

namespace KitTests {

// A function-level static, since the store's lambdas capture nothing and need a place they can
// reach without the fixture.
std::map<std::string, float>& Prefs() {
    static std::map<std::string, float> prefs;
    return prefs;
}

std::string& DataFolder() {
    static std::string folder;
    return folder;
}

namespace {

// Game objects left by tests of other fixtures run in the same process (listeners, cameras, roots) would answer
// this fixture's scene searches.
void DestroyAllGameObjects() {
    // The ids are gathered before anything is destroyed. A child may go with its parent, so each
    // id is looked up again and skipped when it no longer resolves.
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    for (int32_t id : ids)
        if (auto* go = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
            DestroyObjectImmediate(go);
}

// Gives layout code the same screen size on every machine.
class FixedScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 1024; }
    int32_t GetHeight() const override { return 768; }
};

} // namespace

void KitTest::SetUp() {
    ScriptLoopTest::SetUp();
    DestroyAllGameObjects();
    UICamera::ResetStaticState();
    RegisterBuiltinTagsAndLayers();
    // A static initialiser runs once per process, so the bindings are not registered again for
    // each test; the comma expression just supplies a value to store.
    static const bool s_Bindings = (RegisterRenderScriptBindings(), RegisterGUIBindings(), true);
    (void)s_Bindings;
    // Colliders: before the script manager maps engine classes to script classes.
    EnsurePhysicsModuleStarted();
    EnsurePhysics2DModuleStarted();
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);

    Prefs().clear();
    // Returns true and writes `value` only for a stored key; otherwise `value` stays as the caller
    // left it.
    m_Store.getFloat = [](const char* key, float* value) {
        auto found = Prefs().find(key);
        return found != Prefs().end() ? (*value = found->second, true) : false;
    };
    m_Store.setFloat = [](const char* key, float value) { return Prefs()[key] = value, true; };
    m_Store.hasKey = [](const char* key) { return Prefs().count(key) != 0; };
    PlayerPrefs::SetStore(&m_Store);

    DataFolder() = m_Temp.Path() + "/Documents";
    // SetUp creates only the temporary directory's "Documents" path here, before the hook below
    // can hand it out.
    std::filesystem::create_directories(DataFolder());
    ApplicationPlatformHooks hooks;
    hooks.documentsPath = [] { return DataFolder(); };
    SetApplicationPlatformHooks(hooks);
    // ReleaseScreenManager frees it with TAVRO_DELETE, so it is made with the engine allocator.
    InitScreenManager(TAVRO_NEW(FixedScreen, kMemManager)());
}

void KitTest::TearDown() {
    // A test may have destroyed some of these itself; they compare equal to null and are skipped.
    for (const Obj<TavroEngine::GameObject>& go : m_Objects)
        if (go != nullptr)
            DestroyObjectImmediate(static_cast<::GameObject*>(go->GetCachedPtr()));
    m_Objects.clear();
    DestroyAllGameObjects();
    UICamera::ResetStaticState();
    // Materials and textures go after the game objects that may still be using them.
    for (const Obj<TavroEngine::Object>& asset : m_Assets)
        if (asset != nullptr)
            DestroySingleObject(static_cast<::Object*>(asset->GetCachedPtr()));
    m_Assets.clear();
    // Widgets without a panel set up a UI at their topmost object (a root, a camera, a panel): those objects were
    // made for the test too.
    {
        // Asks for the ids afresh, as the list must reflect what is alive at this point.
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
        for (int32_t id : ids)
            if (auto* go = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
                DestroyObjectImmediate(go);
    }
    ::GameObject::SetWorldPlaying(false);
    ReleaseScreenManager();
    SetApplicationPlatformHooks({});
    // The store is a member of this fixture, so its pointer must be withdrawn before the fixture
    // is gone.
    PlayerPrefs::SetStore(nullptr);
    ScriptLoopTest::TearDown();
    // The context lets go of the manager before it is destroyed, so no lookup can return a dead
    // pointer.
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

// Records the object for TearDown. With a parent, the new transform is attached under the
// parent's; without one it stays at the top level.
Obj<TavroEngine::GameObject> KitTest::Make(const char* name, const Obj<TavroEngine::GameObject>& parent) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8(name));
    if (parent != nullptr)
        go->transform()->set_parent(parent->transform());
    m_Objects.push_back(go);
    return go;
}

Obj<TavroEngine::Material> KitTest::MakeMaterial(const char* shaderName) {
    // The shader is written as source text around the given name, so no asset file is needed; its
    // one pass just draws _MainTex.
    const std::string text = std::string("Shader \"") + shaderName +
                             "\" {\n  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                             "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n}\n";
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(System::String::FromUTF8(text));
    m_Assets.push_back(material);
    return material;
}

Obj<TavroEngine::Texture2D> KitTest::MakeTexture(int32_t width, int32_t height) {
    Obj<TavroEngine::Texture2D> texture = TavroEngine::Texture2D::Create(width, height);
    m_Assets.push_back(texture);
    return texture;
}

} // namespace KitTests
