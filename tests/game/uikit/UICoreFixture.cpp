/*
 * Builds and tears down the small engine world the kit tests run in, and fills the test widget's
 * quad. SetUp puts the builtin tags, render bindings, a script manager and a time manager on top
 * of the base script loop, and publishes both managers through context slots. Objects made through
 * the fixture leave their instance IDs in one list, which TearDown walks before it takes the
 * managers down in the opposite order. NextFrame advances the frame count before the loop runs, so
 * scripts in that frame see the new number.
 */
#include "tests/game/uikit/UICoreFixture.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

void UICoreQuadWidget::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols) {
    ++fills;
    const Vector4 d = drawingDimensions();
    Color c = mColor;
    // The final alpha replaces the colour's own alpha; the two are not multiplied here.
    c.a = finalAlpha;
    const Color32 c32(c);
    // Corners run (x, y), (x, w), (z, w), (z, y), and the uvs below keep the same order. An area
    // of (0, 0, 100, 50) gives (0, 0), (0, 50), (100, 50), (100, 0).
    verts.Add(Vector3(d.x, d.y, 0));
    verts.Add(Vector3(d.x, d.w, 0));
    verts.Add(Vector3(d.z, d.w, 0));
    verts.Add(Vector3(d.z, d.y, 0));
    uvs.Add(Vector2(0, 0));
    uvs.Add(Vector2(0, 1));
    uvs.Add(Vector2(1, 1));
    uvs.Add(Vector2(1, 0));
    for (int i = 0; i < 4; ++i)
        cols.Add(c32);
}

TAVRO_REGISTER_SCRIPT_CLASS(UICoreQuadWidget, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UICoreBigWidget, "", "Tovrin1.dll") {}

void UICoreTest::SetUp() {
    ScriptLoopTest::SetUp();
    RegisterBuiltinTagsAndLayers();
    // The static initialiser registers the bindings once per process, however many tests run
    // SetUp.
    static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
    (void)s_RenderBindings;
    // A script manager, so engine objects get wrappers of their own script classes (a Transform as a Transform).
    scripts = static_cast<ScriptRuntimeManager*>(
        ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes of modules this program does not link are reported
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, scripts);
    time = static_cast<TimeManager*>(
        ::Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, time);
    time->AdvanceFrame();
}

void UICoreTest::NextFrame() {
    time->AdvanceFrame();
    Frame();
}

void UICoreTest::TearDown() {
    // Newest first. Each ID is looked up again here, so an object that already went with its
    // parent is skipped instead of being destroyed twice.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (::Object* object = ::Object::IDToPointer(*it)) {
            if (auto* go = dynamic_object_cast<::GameObject>(object))
                DestroyObjectImmediate(go);
            else
                DestroySingleObject(object);
        }
    objects.clear();
    // Widgets without a panel set up a UI at their topmost object (a root, a camera, a panel): those objects were
    // made for the test too.
    {
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
        // The IDs are collected before anything is destroyed, as destroying a parent can take
        // later entries with it.
        for (int32_t id : ids)
            if (auto* go = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
                DestroyObjectImmediate(go);
    }
    UIDrawCall::ReleaseAll();
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(time);
    ScriptLoopTest::TearDown();
    // The script manager outlives the base teardown, and leaves its slot before it is destroyed.
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

Obj<TavroEngine::GameObject> UICoreTest::Make(const char* name, const Obj<TavroEngine::GameObject>& parent,
                                              Vector3 pos) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8(name));
    objects.push_back(go.GetInstanceID());
    if (parent)
        go->transform()->set_parent(parent->transform());
    // Set after parenting, so the position counts from the parent.
    go->transform()->set_localPosition(pos);
    return go;
}

Obj<TavroEngine::Material> UICoreTest::NewMaterial() {
    Obj<TavroEngine::Material> mat =
        TavroEngine::Material::Create(System::String::FromUTF8(RenderContent::kUnlitColorShader));
    objects.push_back(mat.GetInstanceID());
    return mat;
}
