/*
 * Builds a small running player around each UI test and takes it apart again: script classes,
 * shaders, a time manager and a screen whose size the test controls. Time comes from a number that
 * only moves when SetUp or Step changes it, so results do not depend on the machine's speed. SetUp
 * publishes the managers in the global manager context, and TearDown removes them in an order that
 * keeps each one in place while something may still use it. The remaining helpers make objects,
 * materials and quads, and rely on SetUp having run.
 */
#include "tests/game/uikit/UIKitTestSupport.h"

#include <fstream>
#include <sstream>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"

void UIKitTestQuad::OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                           BetterList<TavroEngine::Color32>& cols) {
    ++fills;
    // x and y are the left and bottom edges, z and w the right and top. The corners run bottom
    // left, top left, top right, bottom right, and the texture coordinates below follow the same
    // order because the lists are matched by index.
    const TavroEngine::Vector4 v = drawingDimensions();
    verts.Add(TavroEngine::Vector3(v.x, v.y, 0));
    verts.Add(TavroEngine::Vector3(v.x, v.w, 0));
    verts.Add(TavroEngine::Vector3(v.z, v.w, 0));
    verts.Add(TavroEngine::Vector3(v.z, v.y, 0));
    uvs.Add(TavroEngine::Vector2(0, 0));
    uvs.Add(TavroEngine::Vector2(0, 1));
    uvs.Add(TavroEngine::Vector2(1, 1));
    uvs.Add(TavroEngine::Vector2(1, 0));
    TavroEngine::Color c = color();
    // finalAlpha replaces the alpha of the widget's own colour, so the vertices carry the alpha
    // the widget is finally drawn with.
    c.a = finalAlpha;
    for (int i = 0; i < 4; ++i)
        cols.Add(TavroEngine::Color32(c));
}
TAVRO_REGISTER_SCRIPT_CLASS(UIKitTestQuad, "", "Tovrin1.dll") {}

namespace UIKitTests {

namespace {

// Returns a reference, so SetUp and Step can write the time that ReadFakeNow hands to the engine
// through a plain function pointer.
double& FakeNow() {
    static double now = 0;
    return now;
}
double ReadFakeNow() {
    return FakeNow();
}

class TestScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
    int32_t width = 0;
    int32_t height = 0;
};
// Points at the screen given to InitScreenManager and is valid from SetUp to TearDown. SetScreen
// uses it without a null check, so call that only in between.
TestScreen* g_Screen = nullptr;

// Collects ids instead of pointers because destroying one object can take others with it. With a
// parent and its child both listed, destroying the parent also removes the child, whose id then
// looks up as null and is skipped. Game objects need their own call, which also takes their
// components and children.
void DestroyAll(int32_t classID) {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(classID, &ids, true);
    for (int32_t id : ids)
        if (::Object* object = ::Object::IDToPointer(id))
            classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                              : DestroySingleObject(object);
}

} // namespace

// The file is read in binary mode, so line endings stay as stored. A file that cannot be opened
// gives an empty string and no error.
std::string ContentText(const std::string& relative) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Shader*> AddUIShaders() {
    const char* files[] = {"shaders/Unlit_TransparentColored.shader",
                           "shaders/Hidden_Unlit_TransparentColored1.shader",
                           "shaders/Hidden_Unlit_TransparentColored2.shader",
                           "shaders/Hidden_Unlit_TransparentColored3.shader",
                           "shaders/Unlit_Text.shader",
                           "shaders/Hidden_Unlit_Text1.shader",
                           "shaders/Hidden_Unlit_Text2.shader",
                           "shaders/Hidden_Unlit_Text3.shader"};
    std::vector<Shader*> shaders;
    for (const char* file : files)
        if (Shader* shader = ::Shader::CreateShaderFromText(ContentText(file))) {
            // The check comes before AddShader, so a rejected shader is never listed and can be
            // destroyed on the spot. ADD_FAILURE does not stop the loop, so one run reports every
            // bad file.
            if (shader->GetErrors().HasErrors() || !shader->IsSupported()) {
                ADD_FAILURE() << file << " does not parse";
                DestroySingleObject(shader);
                continue;
            }
            GetScriptMapper().AddShader(shader);
            shaders.push_back(shader);
        }
    return shaders;
}

void RemoveUIShaders(std::vector<Shader*>& shaders) {
    for (Shader* shader : shaders) {
        // Taken off the list before it is destroyed, so that a lookup by name cannot return a dead
        // shader.
        GetScriptMapper().RemoveShader(shader);
        DestroySingleObject(shader);
    }
    shaders.clear();
}

void UIKitTest::SetUp() {
    ScriptLoopTest::SetUp();
    ::GameObject::SetWorldPlaying(true); // the kit's tests run as the game plays, whatever a test before left
    RegisterBuiltinTagsAndLayers();
    // The initialiser of a function-local static runs once per process, so the bindings are
    // registered by the first test and not again by later ones.
    static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
    (void)s_RenderBindings;
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The names have to be set before AwakeFromLoad. "Tovrin1.dll" is also the assembly name under
    // which the test classes are registered.
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    m_Shaders = AddUIShaders();
    // Also catches a shader that could not be created at all, which AddUIShaders leaves out
    // without a message.
    ASSERT_EQ(m_Shaders.size(), 8u);

    // The fake time is set before the clock is switched to it and before the time manager exists,
    // so that manager starts at 100 and not at a value left by an earlier test.
    FakeNow() = 100.0;
    SetRealClockFunction(&ReadFakeNow);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    // Both frames run with the clock still at 100, so a test's first Step brings exactly its own
    // seconds.
    m_Time->AdvanceFrame();
    m_Time->AdvanceFrame();
    g_Screen = TAVRO_NEW(TestScreen, kMemManager)();
    InitScreenManager(g_Screen);
    SetScreen(1136, 640);
}

void UIKitTest::TearDown() {
    // Users go before what they use: game objects first, then the meshes, materials and textures
    // their components drew with, and the shaders after the materials.
    DestroyAll(::GameObject::kClassID);
    DestroyAll(::Mesh::kClassID);
    DestroyAll(::Material::kClassID);
    DestroyAll(::Texture2D::kClassID);
    RemoveUIShaders(m_Shaders);
    ReleaseScreenManager();
    g_Screen = nullptr;
    // The slot is emptied before the manager is destroyed, so nothing can fetch a dangling pointer
    // from the context.
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(m_Time);
    SetRealClockFunction(nullptr);
    ScriptLoopTest::TearDown();
    // The script manager stays available until the base fixture has finished its own teardown.
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

void UIKitTest::SetScreen(int32_t width, int32_t height) {
    g_Screen->width = width;
    g_Screen->height = height;
}

void UIKitTest::Step(double seconds) {
    // The clock moves first, the time manager then reads it, and only then do scripts run. In
    // another order behaviours would see the time of the frame before. After SetUp, Step(0.02)
    // runs its frame at 100.02.
    FakeNow() += seconds;
    m_Time->AdvanceFrame();
    Frame(1, seconds);
}

Obj<TavroEngine::GameObject> UIKitTest::NewObject(const char* name) {
    return TavroEngine::GameObject::Create(System::String::FromUTF8(name));
}

Obj<TavroEngine::Material> UIKitTest::NewMaterial() {
    Obj<TavroEngine::Material> mat =
        TavroEngine::Material::Create(TavroEngine::Shader::Find(System::String(u"Unlit/Transparent Colored")));
    Obj<TavroEngine::Texture2D> white = TavroEngine::Texture2D::Create(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            white->SetPixel(x, y, TavroEngine::Color(1, 1, 1, 1));
    // SetPixel changes only the texture's own pixel data; Apply sends them on for drawing. White
    // leaves a widget's colour as it is when the two are multiplied.
    white->Apply();
    mat->set_mainTexture(white);
    return mat;
}

Obj<UIKitTestQuad> UIKitTest::AddQuad(const Obj<TavroEngine::GameObject>& parent, int32_t depth,
                                      const Obj<TavroEngine::Material>& mat, int32_t size) {
    Obj<UIKitTestQuad> q = Add<UIKitTestQuad>("quad", parent);
    // `mat` is a plain field with no setter that could tell the widget of a change, so it is
    // filled in here, before a frame can draw the quad.
    q->mat = mat;
    q->set_depth(depth);
    q->SetDimensions(size, size);
    return q;
}

} // namespace UIKitTests
