/*
 * Provides the fixture behind the GUI tests: it brings up the GUI module, a fixed-size target, a
 * test font and a built-in resource file, then undoes them after each test. A test adds script
 * objects whose GUI callback is either a supplied function or a log entry in one shared call list.
 * Input is pushed as a single event, processed at once by the GUI manager, and answered with the
 * number of events still queued. Set-up and tear-down share process-wide state (manager, queue,
 * default font, resource table), so their order matters.
 */
#include "tests/engine/gui/GUITestSupport.h"

#include "engine/core/files/PathNames.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gui/GUIClipState.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/player/InputEventQueue.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tools/datagen/DefaultResources.h"

namespace {
// The mouse-event sender asks the script Camera for the cameras: referencing the render bindings links their unit,
// whose static initialiser queues them before the script host starts.
void (*volatile s_KeepRenderBindings)() = &RegisterRenderScriptBindings;
// The comma expression runs the set-up for its effect and stores true. Initialisers in one source
// file run top to bottom, so the module is installed before the script host starts.
const bool s_GUIModuleInstalled = (InitializeGUIModule(), true);
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

void TestTargetSize(int* width, int* height) {
    *width = 320;
    *height = 480;
}
} // namespace

namespace GUITests {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation. SetUp empties it, so entries never reach the next test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> s_Calls;
    return s_Calls;
}

// A script given a callback logs nothing by itself; without one its tag is logged, which lets a
// test check the order of the calls.
void GUIScript::OnGUI() {
    if (onGUI)
        onGUI(*this);
    else
        Calls().push_back(tag);
}

// With tag "A" and message "down" the entry is "A down".
void GUIScript::Record(const char* message) {
    Calls().push_back(tag + " " + message);
}

TAVRO_REGISTER_SCRIPT_CLASS(GUIScript, "GUITests", "Tovrin1.dll") {
    klass.Method<&GUIScript::OnMouseDown>();
    klass.Method<&GUIScript::OnMouseUp>();
    klass.Method<&GUIScript::OnMouseUpAsButton>();
    klass.Method<&GUIScript::OnMouseDrag>();
    klass.Method<&GUIScript::OnMouseEnter>();
    klass.Method<&GUIScript::OnMouseExit>();
}

void GUITest::SetUp() {
    (void)s_GUIModuleInstalled;
    (void)s_ScriptHostStarts;
    InitializeGUIModule();
    InitGUIManager(); // engine start-up's step, the engine having started already
    if (GetInputEventQueue() == nullptr)
        CreateInputEventQueue();
    GetInputEventQueue()->Clear();
    GUIClipState::SetTargetSizeFunction(&TestTargetSize);
    // The font has to exist before it becomes both the fallback and the default, since text
    // measuring in the tests relies on its fixed widths.
    font = MakeFixedTestFont();
    SetBuiltinFallbackFontOverride(font);
    ::GUIStyle::SetDefaultFont(font);
    resources = std::make_unique<BuiltinResourceFile>(true, false);
    Calls().clear();
}

void GUITest::TearDown() {
    // Objects are kept by instance ID rather than by pointer, so one that a test has already
    // destroyed is looked up as null and skipped.
    for (int32_t id : created)
        if (::Object* object = ::Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    created.clear();
    // Does nothing if the test has already dropped the file itself.
    resources.reset();
    GetInputEventQueue()->Clear();
    // A fresh manager per test: no windows, focus or layout caches carry over.
    CleanupGUIModule();
    InitializeGUIModule();
    InitGUIManager();
    ::GUIStyle::SetDefaultFont(nullptr);
    SetBuiltinFallbackFontOverride(nullptr);
    // The layouts refer to the test's font; the engine's shut-down would also free their meshes before the cache.
    TextMeshGenerator::FlushAll();
    // The font goes only after the default, the override and the cached layouts have let go of it.
    DestroySingleObject(font);
    GUIClipState::SetTargetSizeFunction(nullptr);
    GetGUIState().SetHotControl(0);
}

GUIScript* GUITest::AddGUIScript(const char* name, std::function<void(GUIScript&)> onGUI, bool useLayout) {
    ::GameObject* gameObject = CreateGameObject(name, {"Transform"});
    if (gameObject == nullptr)
        return nullptr;
    // Recorded before the component is added, so TearDown still destroys the object when a later
    // step returns null.
    created.push_back(gameObject->GetInstanceID());
    ScriptingClass* opaque = reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&GUIScript::StaticClass()));
    auto* native = dynamic_object_cast<::ScriptBehaviour>(AddComponent(*gameObject, kScriptBehaviourClassID, opaque));
    if (native == nullptr)
        return nullptr;
    native->SetUseGUILayout(useLayout);
    auto* script = dynamic_cast<GUIScript*>(native->GetInstance());
    if (script != nullptr) {
        // Set only after AddComponent has returned; nothing that runs during creation can count on
        // the callback or the tag.
        script->onGUI = std::move(onGUI);
        script->tag = name;
    }
    return script;
}

::GameObject* GUITest::GameObjectOf(GUIScript* script) {
    ::ScriptBehaviour* native =
        script != nullptr ? dynamic_object_cast<::ScriptBehaviour>(script->GetCachedPtr()) : nullptr;
    return native != nullptr ? native->GetGameObject() : nullptr;
}

size_t GUITest::Send(int32_t type, float x, float y, int32_t button, int32_t clickCount, int32_t modifiers) {
    InputEvent event;
    event.type = type;
    event.mousePositionX = x;
    event.mousePositionY = y;
    event.button = button;
    event.clickCount = clickCount;
    event.modifiers = modifiers;
    GetInputEventQueue()->Push(event);
    GetGUIManager().ProcessInputEvents();
    // A used event leaves the queue, so 0 means that the GUI took it. The count is read before the
    // clear, which keeps an unused event out of the next call.
    const size_t left = GetInputEventQueue()->Count();
    GetInputEventQueue()->Clear();
    return left;
}

size_t GUITest::SendKey(uint16_t character, uint16_t keyCode, int32_t modifiers) {
    InputEvent event;
    event.type = 4;
    event.character = character;
    event.keyCode = keyCode;
    event.modifiers = modifiers;
    GetInputEventQueue()->Push(event);
    GetGUIManager().ProcessInputEvents();
    const size_t left = GetInputEventQueue()->Count();
    GetInputEventQueue()->Clear();
    return left;
}

BuiltinResourceFile::BuiltinResourceFile(bool withSkin, bool skinFont) {
    // These programs run without a persistent manager; the table binds its rows once there is one.
    m_OwnManager = GetPersistentManager() == nullptr;
    // A manager is created only if none exists, and m_OwnManager remembers this so that the
    // destructor removes only its own.
    if (m_OwnManager)
        InitPersistentManager();
    auto skin = [](::Font* builtinFont, std::vector<SerializedObjectToWrite>& objects, std::string& why) {
        return TavroEngine::GUISkin::MakeBuiltinSkinObjects(builtinFont, objects, why);
    };
    auto skinWithoutFont = [](::Font*, std::vector<SerializedObjectToWrite>& objects, std::string& why) {
        return TavroEngine::GUISkin::MakeBuiltinSkinObjects(nullptr, objects, why);
    };
    // The unary plus turns each captureless lambda into a plain function pointer, giving the two
    // branches a common type. Without a skin a null pointer is passed and skinFont has no effect.
    written = WriteDefaultResources(m_Folder.Path(), !withSkin ? nullptr : skinFont ? +skin : +skinWithoutFont);
    GetPersistentManager()->SetPathRemap(kDefaultResourcesPath,
                                         AppendPathName(m_Folder.Path(), kDefaultResourcesFileName));
    // Registered again after the remap, so the table is bound with the default path already
    // leading to the file just written.
    GetBuiltinResourceManager()->RegisterBuiltinResources();
    TavroEngine::GUISkin::CleanupBuiltinSkin(); // the skin made in code by earlier tests
}

BuiltinResourceFile::~BuiltinResourceFile() {
    TavroEngine::GUISkin::CleanupBuiltinSkin();
    // Runs while the persistent manager still exists; resources with no live object are skipped.
    for (const BuiltinResourceManager::Resource& r : GetBuiltinResourceManager()->GetResources())
        if (::Object* object = ::Object::IDToPointer(r.instanceID))
            DestroySingleObject(object);
    // The stream is unloaded before the remap is cleared, and m_Folder, being a member, is
    // destroyed only after this body ends.
    GetPersistentManager()->UnloadStream(kDefaultResourcesPath);
    GetPersistentManager()->SetPathRemap(kDefaultResourcesPath, "");
    if (m_OwnManager)
        CleanupPersistentManager();
    GetBuiltinResourceManager()->RegisterBuiltinResources();
}

} // namespace GUITests
