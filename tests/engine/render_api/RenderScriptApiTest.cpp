// The graphics script API without a device: each case goes through the script classes and their bindings, and is
// checked against the engine objects or the messages the engine logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/math/GradientNEW.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MaterialWrappers.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/InternalCalls.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/trail/TrailRenderer.h"
#include "engine/script/api/RenderSettings.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/script/DetachedWrapper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

// Inside the script API's namespace, so its class names win over the engine's.
namespace TavroEngine::RenderScriptApiTests {

using System::String;

// Engine objects made by a test, destroyed at its end.
class RenderScriptApiTest : public ::testing::Test {
protected:
    // A script manager, so engine objects made natively get wrappers of their script classes.
    void SetUp() override {
        // The manager is kept as a plain pointer and is not entered in m_Objects, so
        // DestroyObjects never touches it. TearDown destroys it by itself, after the engine
        // objects that got their wrappers through it.
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet; // script classes of modules not in this program are reported missing
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Takes down in the reverse of SetUp: first the engine objects, while the script manager still
    // exists, then the manager, and last the script releases that were put off until then. A
    // derived fixture has to call this after it has removed its own managers from the context.
    void TearDown() override {
        DestroyObjects();
        DestroySingleObject(m_Scripts);
        FlushDeferredScriptReleases();
    }
    // Walks the list backwards, so what was made last goes first. Each ID is looked up again, and
    // one that no longer resolves is skipped, so a test may destroy a kept object itself. Game
    // objects go through DestroyObjectImmediate and everything else through DestroySingleObject.
    // The list is emptied at the end, which lets a test call this early, before it removes its
    // device, and leaves the call from TearDown nothing to do.
    void DestroyObjects() {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (::Object* object = ::Object::IDToPointer(*it))
                object->IsDerivedFromClass(::GameObject::kClassID)
                    ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                    : DestroySingleObject(object);
        m_Objects.clear();
    }
    // Notes the object for destruction and hands the same handle back, so the call can wrap the
    // expression that creates the object.
    template <class T> T Keep(T handle) {
        m_Objects.push_back(handle.GetInstanceID());
        return handle;
    }
    // The counterpart of Keep for objects made with ::Object::Produce, where the test holds a
    // native pointer instead of a script handle.
    void KeepNative(::Object* object) { m_Objects.push_back(object->GetInstanceID()); }
    // Passes shader source text, not a shader name, to Material::Create. Each call makes another
    // material, so the results of two calls are different objects, which the slot tests rely on.
    Obj<Material> MakeMaterial() {
        return Keep(Material::Create(String::FromUTF8(RenderContent::kUnlitColorShader)));
    }

    // Instance IDs instead of pointers: an entry whose object has already been destroyed can be
    // recognised by its failed look-up, where a pointer would be left dangling.
    std::vector<int32_t> m_Objects;
    // Made in SetUp and destroyed in TearDown, so it is valid for the whole body of a test.
    ScriptRuntimeManager* m_Scripts = nullptr;
};

// Runs the call and gives the message of the E it raises, as UTF-8. When nothing is raised the
// answer is a marker text and not an empty string, because many cases here expect an exception
// with an empty message and a missing exception must not look like one. An exception of another
// type is not caught here and fails the test.
template <class E> std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return ScriptingStringToUTF8(e.Message());
    }
    return "<nothing raised>";
}

// --- meshes

TEST_F(RenderScriptApiTest, MeshChannelsRoundTripAndTrianglesLeaveOneSubMesh) {
    // The mesh starts without data. The four vertices written next are the corners of a unit
    // square in the z = 0 plane, so each later number can be worked out by hand.
    Obj<Mesh> mesh = Keep(Mesh::Create());
    auto vertices = MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)});
    mesh->set_vertices(vertices);
    EXPECT_EQ(mesh->vertexCount(), 4);
    Ref<System::Array<Vector3>> back = mesh->vertices();
    ASSERT_EQ(back->Length(), 4);
    EXPECT_EQ((*back)[3].x, 1.0f);
    EXPECT_EQ((*back)[3].y, 1.0f);
    // No uv written: an empty array, not zeros.
    EXPECT_EQ(mesh->uv()->Length(), 0);
    EXPECT_EQ(mesh->colors()->Length(), 0);

    ::Mesh* native = ResolveOrNull<::Mesh>(mesh.Get());
    // Three sub-meshes are set up first, directly on the native mesh, so that the count of 1 after
    // set_triangles shows that the call drops the others. A new mesh might pass the check without
    // it.
    native->SetSubMeshCount(3, false);
    // Two triangles that share the edge between vertices 1 and 2, which makes six indices, the
    // last of them 3.
    mesh->set_triangles(MakeRef<System::Array<int32_t>>(std::initializer_list<int32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(native->GetSubMeshCount(), 1u);
    Ref<System::Array<int32_t>> triangles = mesh->triangles();
    ASSERT_EQ(triangles->Length(), 6);
    EXPECT_EQ((*triangles)[5], 3);
    // The square reaches from (0, 0, 0) to (1, 1, 0), so the box has its centre at 0.5 in x and,
    // as extents are half sizes, 0.5 as its extent in y.
    mesh->RecalculateBounds();
    EXPECT_FLOAT_EQ(mesh->bounds().m_Center.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh->bounds().m_Extents.y, 0.5f);
}

TEST_F(RenderScriptApiTest, UnreadableMeshRefusesDataWithItsNameButAnswersCountsAndBounds) {
    Obj<Mesh> mesh = Keep(Mesh::Create());
    // Vertices and bounds are written while the mesh is still readable, since RecalculateBounds is
    // refused once the flag is off. The box from (0, 0, 0) to (2, 2, 0) gives the extent of 1 that
    // is still answered at the end.
    mesh->set_vertices(MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0)}));
    mesh->RecalculateBounds();
    mesh->set_name(String(u"Rock"));
    ResolveOrNull<::Mesh>(mesh.Get())->SetIsReadable(false);

    // One refused access: the text that must appear in the log and the call that causes it. The
    // getters must also give an empty array instead of raising. The two setters are called with
    // null and must report the refusal all the same.
    struct Case {
        const char* message;
        std::function<void(Mesh&)> call;
    };
    const Case cases[] = {
        {"Not allowed to access vertices on mesh 'Rock'", [](Mesh& m) { EXPECT_EQ(m.vertices()->Length(), 0); }},
        {"Not allowed to access uv on mesh 'Rock'", [](Mesh& m) { EXPECT_EQ(m.uv()->Length(), 0); }},
        {"Not allowed to access colors on mesh 'Rock'", [](Mesh& m) { EXPECT_EQ(m.colors()->Length(), 0); }},
        {"Not allowed to access triangles on mesh 'Rock'", [](Mesh& m) { EXPECT_EQ(m.triangles()->Length(), 0); }},
        {"Not allowed to access normals on mesh 'Rock'", [](Mesh& m) { m.set_normals(nullptr); }},
        {"Not allowed to access tangents on mesh 'Rock'", [](Mesh& m) { m.set_tangents(nullptr); }},
        {"Not allowed to call RecalculateBounds() on mesh 'Rock'", [](Mesh& m) { m.RecalculateBounds(); }},
        {"Not allowed to call RecalculateNormals() on mesh 'Rock'", [](Mesh& m) { m.RecalculateNormals(); }},
    };
    // Each case has a capture of its own, so a message logged for an earlier case cannot satisfy a
    // later one.
    for (const Case& c : cases) {
        LogCapture log;
        c.call(*mesh);
        EXPECT_TRUE(log.Contains(c.message)) << c.message << " / " << log.Text();
    }
    // From here on nothing may be logged: the vertex count, the stored bounds, MarkDynamic and
    // Optimize are all open to an unreadable mesh, and the empty text is checked after the four
    // calls.
    LogCapture log;
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_FLOAT_EQ(mesh->bounds().m_Extents.x, 1.0f);
    mesh->MarkDynamic();
    mesh->Optimize();
    EXPECT_EQ(log.Text(), "");
    // The usage hint is no data access: it reaches the unreadable mesh.
    EXPECT_TRUE(ResolveOrNull<::Mesh>(mesh.Get())->IsDynamic());
}

TEST_F(RenderScriptApiTest, DestroyedOrMistypedWrappersRaiseEmptyNullReference) {
    Obj<Mesh> mesh = Keep(Mesh::Create());
    Mesh* wrapper = mesh.Get();
    // The reference keeps the wrapper object itself alive after its native mesh is destroyed, so
    // the raw pointer can still be called through. What is tested is a living wrapper with nothing
    // behind it.
    Ref<System::Object> hold(wrapper);
    DestroySingleObject(ResolveOrNull<::Mesh>(wrapper));
    EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { wrapper->vertexCount(); }), "");
    // A material wrapper handed to a mesh binding is not a mesh.
    Obj<Material> material = MakeMaterial();
    // The two resolvers treat a wrapper of the wrong type as they treat one whose object is gone:
    // ResolveOrNull answers null, while ResolveOrRaise raises the same exception with an empty
    // message.
    EXPECT_EQ(ResolveOrNull<::Mesh>(material.Get()), nullptr);
    EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { ResolveOrRaise<::Mesh>(material.Get()); }), "");
}

// --- renderers

TEST_F(RenderScriptApiTest, RendererMaterialSlotsAndSortingOrder) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Box")));
    Obj<MeshRenderer> renderer = gameObject->AddComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->sharedMaterial()); // no materials: null
    Obj<Material> a = MakeMaterial(), b = MakeMaterial(), c = MakeMaterial(), d = MakeMaterial();
    // Three slots are filled, and then set_material writes a fourth material. It replaces slot 0
    // alone, so a, b, c becomes d, b, c and the length stays 3.
    renderer->set_sharedMaterials(
        MakeRef<System::Array<Obj<Material>>>(std::initializer_list<Obj<Material>>{a, b, c}));
    renderer->set_material(d);
    Ref<System::Array<Obj<Material>>> slots = renderer->sharedMaterials();
    ASSERT_EQ(slots->Length(), 3);
    EXPECT_EQ((*slots)[0], d);
    EXPECT_EQ((*slots)[1], b);
    EXPECT_EQ((*slots)[2], c);

    // An empty slot is left unwritten by the binding and reads null; the array is the host's Material[].
    renderer->set_sharedMaterials(
        MakeRef<System::Array<Obj<Material>>>(std::initializer_list<Obj<Material>>{a, nullptr, c}));
    slots = renderer->sharedMaterials();
    ASSERT_EQ(slots->Length(), 3);
    EXPECT_EQ(ScriptingObjectGetClass(slots.Get()), ScriptingArrayClassGet(&Material::StaticClass(), 1));
    EXPECT_EQ((*slots)[0], a);
    // The empty slot still counts towards the length. It reads as a null handle, whose instance ID
    // is 0.
    EXPECT_EQ((*slots)[1].GetInstanceID(), 0);
    EXPECT_EQ((*slots)[2], c);

    // The two setters differ on a null array. set_materials raises and leaves the three slots as
    // they were, while set_sharedMaterials, called next, takes null as an empty list and removes
    // them.
    EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { renderer->set_materials(nullptr); }),
              "material array is null");
    EXPECT_EQ(renderer->sharedMaterials()->Length(), 3);
    renderer->set_sharedMaterials(nullptr);
    EXPECT_EQ(renderer->sharedMaterials()->Length(), 0);

    // The order is kept as a signed 16-bit number, so only the low 16 bits of the value survive:
    // 40000 - 65536 = -25536, and 65536 becomes 0. The values -1 and 32767 fit and come back
    // unchanged.
    for (auto [set, expected] : {std::pair{40000, -25536}, {-1, -1}, {32767, 32767}, {65536, 0}}) {
        renderer->set_sortingOrder(set);
        EXPECT_EQ(renderer->sortingOrder(), expected) << set;
    }
}

// A renderer stores its sorting layer's unique id; scripts see the layer's user id (0 for the default layer or an id
// that matches no layer), and the order value is the layer's third name.
TEST_F(RenderScriptApiTest, RendererSortingLayerIDIsTheLayersUserID) {
    auto* tags = static_cast<::TagManager*>(
        ::Object::Produce(::TagManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    m_Objects.push_back(tags->GetInstanceID());
    // Each entry is a name, the user ID and the unique ID. The order value is the layer's place
    // counted from the default layer: "Back" stands one before it and gets -1, "Front" one after
    // it and gets 1.
    tags->SetSortingLayers({{"Back", 5, 11}, {"Default", 0, 0}, {"Front", 7, 12}});
    // The context slot is shared by the whole program. It is set to null again at the end of the
    // test, before TearDown destroys the manager, so no pointer to a dead object stays behind.
    SetManagerPtrInContext(kTagManagerSlot, tags);
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Sprite")));
    Obj<MeshRenderer> renderer = gameObject->AddComponent<MeshRenderer>();
    ::Renderer* native = ResolveOrNull<::Renderer>(renderer.Get());
    ASSERT_NE(native, nullptr);
    // (stored unique id, user id scripts see, layer order value)
    for (auto [unique, user, value] : {std::tuple{12u, 7, 1}, {11u, 5, -1}, {0u, 0, 0}, {99u, 0, 0}}) {
        // The renderer is written out, the unique ID in its bytes is replaced, and the bytes are
        // read back. The ID takes 4 bytes, the order 2 and the padding 2, which is why it starts 8
        // bytes before the end.
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectToBuffer(*native, bytes, 0));
        // The stored form ends with the layer id, the 16-bit order and padding.
        std::memcpy(bytes.data() + bytes.size() - 8, &unique, 4);
        // Reading the bytes back is what gives the renderer its new layer. The ID 99 belongs to no
        // layer: it is still stored as 99, but the user ID and the order value come out as 0, as
        // for the default layer.
        ASSERT_TRUE(ReadObjectFromBuffer(*native, bytes, 0));
        EXPECT_EQ(native->GetSortingLayerID(), unique);
        EXPECT_EQ(native->GetSortingLayer(), value) << unique;
        EXPECT_EQ(native->GetSortingLayerUserID(), uint32_t(user)) << unique;
        EXPECT_EQ(renderer->sortingLayerID(), user) << unique;
    }
    SetManagerPtrInContext(kTagManagerSlot, nullptr);
}

// A device whose dynamic buffer gives memory, so the warm-up has somewhere to put its triangle.
class WarmupVBO : public ::DynamicVBO {
public:
    // Hands out zeroed memory with 60 bytes for each vertex, whatever layout was asked for, and
    // sets the base class's chunk stride to the same number so that the two agree. There is no
    // index memory. A second call refills the same storage and may move it, so a pointer from an
    // earlier chunk must not be used after it.
    bool GetChunk(uint32_t, int vertexCount, int, int, void*& outVertices, void*& outIndices) override {
        m_ChunkStride = 60;
        storage.assign(size_t(vertexCount) * 60, 0);
        outVertices = storage.data();
        outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override {}
    // Owns the memory behind the pointer that GetChunk gives out, so that memory lives as long as
    // the buffer object and the device holding it.
    std::vector<uint8_t> storage;
};
class WarmupDevice : public GfxNullDevice {
public:
    ::DynamicVBO& GetDynamicVBO() override { return vbo; }
    WarmupVBO vbo;
};
// Collects the console text. It is a global because the console callback is a plain function that
// is given no pointer to the test.
std::string g_WarmupConsole;
// Formats one message and appends it, so several messages end up in one string. Text beyond 255
// characters is cut off by vsnprintf, which still ends it with a zero.
int CaptureWarmupConsole(int, const char* format, va_list args) {
    char text[256];
    std::vsnprintf(text, sizeof(text), format, args);
    g_WarmupConsole += text;
    return 0;
}

// The script call runs the device warm-up of the loaded shaders (its passes are counted by the render-loop tests),
// which reports what it warmed.
TEST_F(RenderScriptApiTest, WarmupAllShadersRunsTheWarmUp) {
    auto* device = new WarmupDevice();
    SetGfxDevice(device);
    // Emptied first, because the string outlives a single test and the pattern below is matched
    // from its very beginning.
    g_WarmupConsole.clear();
    // The callback is installed for the one call only and removed straight after it, so other
    // console output does not get into the text.
    SetConsoleCallback(&CaptureWarmupConsole);
    Shader::WarmupAllShaders();
    SetConsoleCallback(nullptr);
    // sscanf must fill both numbers, which it does only when the collected text starts with the
    // warm-up report. The two counts themselves are not compared with anything, as they depend on
    // which shaders are loaded.
    int shaders = 0, combinations = 0;
    ASSERT_EQ(std::sscanf(g_WarmupConsole.c_str(), "Shader warmup: %d shaders %d combinations", &shaders, &combinations),
              2)
        << g_WarmupConsole;
    DestroyObjects();
    DestroyGfxDevice();
}

// The shortcut getters find the game object's camera (that exact class) and renderer (any kind), or answer null.
TEST_F(RenderScriptApiTest, ComponentShortcutsFindTheirKindOrNull) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Eye")));
    // Asked before any component is added, so both shortcuts have to answer null instead of
    // raising.
    EXPECT_FALSE(gameObject->camera());
    EXPECT_FALSE(gameObject->renderer());
    Obj<Camera> camera = gameObject->AddComponent<Camera>();
    Obj<MeshRenderer> renderer = gameObject->AddComponent<MeshRenderer>();
    EXPECT_EQ(gameObject->camera(), camera);
    EXPECT_EQ(gameObject->renderer(), renderer);
    // The shortcuts work from a component too: they look on the game object it sits on, so the
    // camera finds the renderer beside it and the other way round.
    EXPECT_EQ(camera->renderer(), renderer);
    EXPECT_EQ(renderer->camera(), camera);
}

TEST_F(RenderScriptApiTest, TrailTimeLODSwitchAndSkybox) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Trail")));
    Obj<TrailRenderer> trail = gameObject->AddComponent<TrailRenderer>();
    ASSERT_TRUE(trail);
    trail->set_time(-3.5f); // stored without a check
    EXPECT_EQ(trail->time(), -3.5f);
    EXPECT_EQ(ResolveOrNull<::TrailRenderer>(trail.Get())->GetTime(), -3.5f);

    Obj<LODGroup> lod = gameObject->AddComponent<LODGroup>();
    ASSERT_TRUE(lod);
    // The script switch is checked on the native group in both directions, off and on again, so a
    // setter that ignored its argument would fail one of the two checks.
    lod->set_enabled(false);
    EXPECT_FALSE(ResolveOrNull<::LODGroup>(lod.Get())->GetEnabled());
    lod->set_enabled(true);
    EXPECT_TRUE(ResolveOrNull<::LODGroup>(lod.Get())->GetEnabled());

    // A destroyed component raises with an empty message.
    TrailRenderer* trailWrapper = trail.Get();
    // Keeps the script object alive through the destruction below, so the call that follows
    // reaches a wrapper without a component and not freed memory.
    Ref<System::Object> hold(trailWrapper);
    // Destroys the whole game object, and the trail and the LOD group go with it. The game
    // object's ID in m_Objects then finds nothing, and DestroyObjects skips it.
    DestroyObjectImmediate(ResolveOrNull<::TrailRenderer>(trailWrapper)->GetGameObject());
    EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { trailWrapper->time(); }), "");

    // Without a scene's render settings there is no skybox; with them, the scene's skybox material.
    EXPECT_FALSE(RenderSettings::skybox());
    auto* settings = static_cast<::RenderSettings*>(
        ::Object::Produce(::RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    settings->Reset();
    // Noted for destruction like the other natives, because putting the settings into the context
    // slot does not relieve the test of destroying them.
    KeepNative(settings);
    SetManagerPtrInContext(kRenderSettingsSlot, settings);
    Obj<Material> sky = MakeMaterial();
    // The material is set on the native settings and read through the script class, which must
    // give the very wrapper the test already holds. Setting null afterwards brings back the null
    // answer although the settings still exist.
    settings->SetSkyboxMaterial(ResolveOrNull<::Material>(sky.Get()));
    EXPECT_EQ(RenderSettings::skybox(), sky);
    settings->SetSkyboxMaterial(nullptr);
    EXPECT_FALSE(RenderSettings::skybox());
    // Empties the slot before TearDown destroys the settings, so no later test finds a pointer to
    // them there.
    SetManagerPtrInContext(kRenderSettingsSlot, nullptr);
}

TEST_F(RenderScriptApiTest, FilterAndRendererInstancesAreMadeOnceAndLeaveTheSharedAssets) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Box")));
    Obj<MeshFilter> filter = gameObject->AddComponent<MeshFilter>();
    Obj<Mesh> shared = Keep(Mesh::Create());
    shared->set_name(String(u"Cube"));
    shared->set_vertices(MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)}));
    filter->set_sharedMesh(shared);
    // The first call of mesh() copies the shared mesh, names the copy after it with " Instance"
    // added, and puts it into the filter. That is why sharedMesh() answers the copy from then on
    // and a second mesh() makes no further one. The original keeps its three vertices. The copy is
    // a new object, so the test has to note it for destruction.
    Obj<Mesh> own = Keep(filter->mesh());
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(ScriptingStringToUTF8(own->name()), "Cube Instance");
    EXPECT_EQ(own->vertexCount(), 3);
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
    EXPECT_EQ(shared->vertexCount(), 3);

    Obj<MeshRenderer> renderer = gameObject->AddComponent<MeshRenderer>();
    Obj<Material> material = MakeMaterial();
    renderer->set_sharedMaterial(material);
    // The same rule for materials: the first material() replaces the shared material of the
    // renderer with a copy, and later calls, sharedMaterial() included, give that copy.
    Obj<Material> instance = Keep(renderer->material());
    ASSERT_TRUE(instance);
    EXPECT_NE(instance, material);
    EXPECT_EQ(renderer->material(), instance);
    EXPECT_EQ(renderer->sharedMaterial(), instance);
}

// A shown renderer answers its world box; a hidden one (disabled, or on an inactive object) the local box of its
// mesh filter's mesh; with neither, all zeros.
TEST_F(RenderScriptApiTest, RendererBoundsFallBackToTheMeshFilterWhenHidden) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Box")));
    // The object is moved away from the origin so that the world box and the local box differ. The
    // mesh reaches from 0 to 2 in x, so its own centre is 1 and the centre in the world is 10 + 1
    // = 11.
    gameObject->transform()->set_position(Vector3(10, 0, 0));
    Obj<MeshFilter> filter = gameObject->AddComponent<MeshFilter>();
    Obj<Mesh> mesh = Keep(Mesh::Create());
    mesh->set_vertices(MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0)}));
    mesh->RecalculateBounds();
    filter->set_sharedMesh(mesh);
    Obj<MeshRenderer> renderer = gameObject->AddComponent<MeshRenderer>();
    // Asks the renderer anew each time it is called, since the answer has to change with every
    // switch below.
    const auto centerX = [&] { return renderer->bounds().m_Center.x; };
    EXPECT_FLOAT_EQ(centerX(), 11.0f);
    EXPECT_FLOAT_EQ(renderer->bounds().m_Extents.y, 1.0f);
    renderer->set_enabled(false);
    EXPECT_FLOAT_EQ(centerX(), 1.0f) << "disabled: the mesh's own box";
    // The renderer is enabled again before the object is made inactive, so the second local answer
    // has the inactive object as its only cause.
    renderer->set_enabled(true);
    gameObject->SetActive(false);
    EXPECT_FLOAT_EQ(centerX(), 1.0f) << "inactive: the mesh's own box";
    gameObject->SetActive(true);

    Obj<GameObject> bare = Keep(GameObject::Create(String(u"Bare")));
    bare->transform()->set_position(Vector3(5, 5, 5));
    Obj<MeshRenderer> alone = bare->AddComponent<MeshRenderer>();
    // Disabled and without a mesh filter, the renderer has neither box to offer. The zeros must
    // hold although the object stands at (5, 5, 5): its position does not slip into the answer.
    alone->set_enabled(false);
    const Bounds zero = alone->bounds();
    EXPECT_EQ(zero.m_Center, Vector3(0, 0, 0));
    EXPECT_EQ(zero.m_Extents, Vector3(0, 0, 0));
}

// --- materials and shaders

TEST_F(RenderScriptApiTest, ShadersAreFoundByNameAndBadTextStillGivesAMaterial) {
    Obj<Material> material = MakeMaterial();
    Obj<Shader> shader = material->shader();
    ASSERT_TRUE(shader);
    EXPECT_TRUE(shader->isSupported());
    // The build's shaders are listed by name in the script mapper.
    ::Shader* native = ResolveOrNull<::Shader>(shader.Get());
    // Shader::Find looks in the mapper, which the test fills by hand. The shader is taken out
    // again right after the search, so the mapper holds no pointer to it when the test's objects
    // are destroyed.
    GetScriptMapper().AddShader(native);
    EXPECT_EQ(Shader::Find(String(u"Content/Unlit Color")), shader);
    GetScriptMapper().RemoveShader(native);
    EXPECT_FALSE(Shader::Find(String(u"No/Such Shader")));
    // A material made from a shader shares that shader and does not copy it: the same wrapper
    // comes back.
    Obj<Material> fromShader = Keep(Material::Create(shader));
    EXPECT_EQ(fromShader->shader(), shader);

    LogCapture log; // the parse error
    // The text breaks off inside the pass, so it cannot be parsed. Create must still give a
    // material with a shader, and report the failure through the log instead of raising.
    Obj<Material> broken = Keep(Material::Create(String(u"Shader \"Broken\" { SubShader { Pass { ")));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->shader()); // the error shader
    // The shader made from the text wakes as an object made in code, which parses the text once more.
    const std::string text = log.Text();
    ASSERT_FALSE(text.empty());
    // Every entry equal to the first one is counted, the first included. One parse for the
    // material and one for the waking shader make exactly 2; a third parse, or none at the waking,
    // would show here.
    const std::string first = log.Entries().front().text;
    size_t count = 0;
    for (const auto& entry : log.Entries())
        count += entry.text == first;
    EXPECT_EQ(count, 2u) << text;
}

TEST_F(RenderScriptApiTest, MaterialPropertiesByNameAndIDAgree) {
    Obj<Material> material = MakeMaterial();
    // The colour is written through the property of the class and read by the numeric ID of
    // "_Color", so both ways must lead to the same stored value.
    material->set_color(Color(0.25f, 0.5f, 0.75f, 1));
    const Color byID = material->GetColor(Shader::PropertyToID(String(u"_Color")));
    EXPECT_FLOAT_EQ(byID.g, 0.5f);
    // SetVector writes to the same place as the colour: the fourth component is read back as
    // alpha. The 4 also shows that the value is not limited to the range from 0 to 1.
    material->SetVector(String(u"_Color"), Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(material->GetColor(String(u"_Color")).a, 4.0f);
    // An integer is stored as a float, so 3 set with SetInt is read as 3.0 with GetFloat.
    material->SetInt(String(u"_Cutoff"), 3);
    EXPECT_EQ(material->GetFloat(String(u"_Cutoff")), 3.0f);
    EXPECT_TRUE(material->HasProperty(String(u"_Color")));
    // An offset the material never had is (0, 0).
    const Vector2 offset = material->GetTextureOffset(String(u"_Nothing"));
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_TRUE(material->shader());
}

TEST_F(RenderScriptApiTest, SetPassRefusesPassesOutsideTheListIncludingNegativeOnes) {
    Obj<Material> material = MakeMaterial();
    // With one pass, index 0 is the only valid one. The loop tries the first index past the end,
    // which is the count itself, and -1, which an unsigned comparison alone would report as a huge
    // number.
    const int32_t count = material->passCount();
    ASSERT_EQ(count, 1);
    for (int32_t pass : {count, -1}) {
        LogCapture log;
        // The refusal is an answer of false together with a logged message that names the pass
        // exactly as it was asked for, so -1 must appear as -1.
        EXPECT_FALSE(material->SetPass(pass));
        EXPECT_TRUE(log.Contains("Trying to access pass " + std::to_string(pass) + ", but material '") &&
                    log.Contains("' subshader (0) has only 1 valid passes."))
            << log.Text();
    }
}

// A pass the quality level does not allow (soft vegetation off) is refused without an error; with the switch on it
// applies like any other.
TEST_F(RenderScriptApiTest, SetPassRefusesPassesTheQualityLevelFiltersOut) {
    // Two passes: pass 0 carries the option tag and pass 1 has no tags. The same material can so
    // show a filtered pass and a plain one.
    Obj<Material> material = Keep(Material::Create(String::FromUTF8(
        "Shader \"Veg\" { SubShader { Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } } Pass { } } }")));
    // The quality values apply to the whole program. They are copied here and put back at the end,
    // so the tests that run later see the level they expect.
    const RenderQualityValues saved = GetRenderQuality();
    RenderQualityValues quality = saved;
    quality.softVegetation = false;
    SetRenderQuality(quality);
    // The plain pass is tried while the option is off. That it succeeds shows that the filter
    // works on single passes, and that the refusal of pass 0 below is not due to an unusable
    // shader.
    const bool plain = material->SetPass(1);
    ASSERT_TRUE(plain);
    {
        LogCapture log;
        EXPECT_FALSE(material->SetPass(0));
        EXPECT_TRUE(log.Entries().empty()) << log.Text();
    }
    quality.softVegetation = true;
    SetRenderQuality(quality);
    EXPECT_TRUE(material->SetPass(0));
    SetRenderQuality(saved);
}

TEST_F(RenderScriptApiTest, KeywordsRenderQueueAndCopies) {
    Obj<Material> material = MakeMaterial();
    // The keyword list keeps the order in which keywords were first enabled, not the order of the
    // alphabet. Enabling B_ON a second time adds no entry and does not move it, so the list is
    // B_ON, A_ON.
    material->EnableKeyword(String(u"B_ON"));
    material->EnableKeyword(String(u"A_ON"));
    material->EnableKeyword(String(u"B_ON"));
    Ref<System::Array<String>> keywords = material->shaderKeywords();
    ASSERT_EQ(keywords->Length(), 2);
    EXPECT_EQ(ScriptingStringToUTF8((*keywords)[0]), "B_ON");
    EXPECT_EQ(ScriptingStringToUTF8((*keywords)[1]), "A_ON");
    material->DisableKeyword(String(u"B_ON"));
    EXPECT_EQ(material->shaderKeywords()->Length(), 1);

    // The queue the material has from its shader is noted first. A value of 3100 overrides it, and
    // -1 is not a queue of its own but removes the override, so the noted value returns.
    const int32_t shaderQueue = material->renderQueue();
    material->set_renderQueue(3100);
    EXPECT_EQ(material->renderQueue(), 3100);
    material->set_renderQueue(-1);
    EXPECT_EQ(material->renderQueue(), shaderQueue);

    material->set_color(Color(1, 0, 0, 1));
    // A material made from another one starts with its property values, which the red component
    // shows.
    Obj<Material> copy = Keep(Material::Create(material));
    EXPECT_FLOAT_EQ(copy->color().r, 1.0f);
    LogCapture log;
    // Null is treated differently by these two calls: copying properties from it logs a message
    // and returns, while creating a material from a null shader raises.
    copy->CopyPropertiesFromMaterial(nullptr);
    EXPECT_TRUE(log.Contains("Trying to copy properties from null material."));
    EXPECT_THROW(Material::Create(Obj<Shader>()), System::NullReferenceException);
}

TEST_F(RenderScriptApiTest, GlobalKeywordPastTheSixtyFourthChangesNothing) {
    // The set of enabled keywords is shared by the whole program, so it is saved here and restored
    // after the last check.
    const ShaderKeywordSet saved = g_ShaderKeywords;
    LogCapture quiet;
    // The first keyword made registers the built-in ones: count after it, so that FILL_63 gets index 63.
    ShaderKeyword::Create("FILL_FIRST");
    // Fills the remaining indices up to 63. A new keyword takes the next free index, so the name
    // carries its own index: with 20 registered, the loop makes FILL_20 at index 20 and ends with
    // FILL_63 at index 63.
    for (int i = ShaderKeyword::GetRegisteredCount(); i < 64; ++i)
        ShaderKeyword::Create("FILL_" + std::to_string(i));
    const ShaderKeywordSet before = g_ShaderKeywords;
    // All 64 places are taken, so this name has no bit of its own. The whole set is compared,
    // because a wrapped index would switch on the bit of some other keyword.
    Shader::EnableKeyword(String(u"ONE_TOO_MANY"));
    EXPECT_TRUE(g_ShaderKeywords == before);
    // The last valid index must still work: bit 63 goes on and off again, so the limit is not
    // drawn one too early.
    Shader::EnableKeyword(String(u"FILL_63"));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(63));
    Shader::DisableKeyword(String(u"FILL_63"));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(63));
    g_ShaderKeywords = saved;
}

TEST_F(RenderScriptApiTest, TextAssetTextEndsAtTheFirstZeroByteAndBytesKeepEverything) {
    auto* asset = static_cast<::TextAsset*>(
        ::Object::Produce(::TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    KeepNative(asset);
    // The length 5 has to be given, because a string made from the literal alone would end at the
    // zero and hold just "ab". The stored bytes are a, b, 0, c, d.
    asset->SetScript(std::string("ab\0cd", 5));
    Obj<TextAsset> wrapper(WrapperAs<TextAsset>(asset));
    ASSERT_TRUE(wrapper);
    // Both text calls stop at the zero, after two characters. The byte array keeps all five, with
    // the zero at index 2 and the d at index 4.
    EXPECT_EQ(ScriptingStringToUTF8(wrapper->text()), "ab");
    EXPECT_EQ(ScriptingStringToUTF8(wrapper->ToString()), "ab");
    Ref<System::Array<uint8_t>> bytes = wrapper->bytes();
    ASSERT_EQ(bytes->Length(), 5);
    EXPECT_EQ((*bytes)[2], 0);
    EXPECT_EQ((*bytes)[4], 'd');
}

// The texture formats keep the four older PVRTC names for the same values, each marked obsolete with the name to
// use instead.
TEST_F(RenderScriptApiTest, OlderPvrtcFormatNamesAreObsoleteWithTheirReplacement) {
    const ScriptClass& formats = ScriptClassOf<TavroEngine::TextureFormat>();
    const std::pair<const char*, const char*> aliases[] = {{"PVRTC_2BPP_RGB", "Use PVRTC_RGB2"},
                                                           {"PVRTC_2BPP_RGBA", "Use PVRTC_RGBA2"},
                                                           {"PVRTC_4BPP_RGB", "Use PVRTC_RGB4"},
                                                           {"PVRTC_4BPP_RGBA", "Use PVRTC_RGBA4"}};
    int obsolete = 0;
    // Goes through every value of the enum and not only the four names, so a further value marked
    // obsolete is found as well and fails the look-up below.
    for (const ScriptEnumValue& value : formats.enumValues) {
        if (!value.HasAttribute("System.ObsoleteAttribute"))
            continue;
        ++obsolete;
        const auto alias = std::find_if(std::begin(aliases), std::end(aliases),
                                        [&](const auto& a) { return value.name == a.first; });
        // This has to stop the test before the iterator is used, since the end of the table has
        // neither an index nor a text.
        ASSERT_NE(alias, std::end(aliases)) << value.name;
        // The four names stand for consecutive values in the order of the table: PVRTC_2BPP_RGB is
        // 30 and PVRTC_4BPP_RGBA is 30 + 3 = 33.
        EXPECT_EQ(value.value, 30 + (alias - std::begin(aliases)));
        ASSERT_EQ(value.attributes[0].arguments.size(), 1u);
        EXPECT_EQ(value.attributes[0].arguments[0].GetString().ToUTF8(), alias->second);
    }
    // The loop alone would also pass with no obsolete values at all. The count makes sure that the
    // four aliases are really there.
    EXPECT_EQ(obsolete, 4);
}

// --- owned native records: a second release frees nothing twice

// The script classes declare what scripts see: the gradient its native pointer, the property block nothing.
TEST_F(RenderScriptApiTest, OwnedRecordClassesDeclareOnlyTheirOwnFields) {
    ASSERT_EQ(Gradient::StaticClass().fields.size(), 1u);
    EXPECT_EQ(Gradient::StaticClass().fields[0].name, "m_Ptr");
    EXPECT_TRUE(MaterialPropertyBlock::StaticClass().fields.empty());
}

TEST_F(RenderScriptApiTest, AnExplicitBlockReleaseClearsItsPointerSoTheFinaliserFreesNothing) {
    {
        auto block = MakeRef<MaterialPropertyBlock>();
        EXPECT_EQ(block->m_Ptr, 0) << "a script's new block holds none";
        // The first release runs on a block that holds nothing and must simply return.
        block->DestroyBlock();
        // The block takes over the record through its pointer. The release after it frees the
        // record and sets the pointer to 0, and the one after that finds the 0 and does nothing.
        // Without the reset, the record would be freed once more there and again by the
        // destructor.
        block->m_Ptr = reinterpret_cast<intptr_t>(new SharedPropertyBlock());
        block->DestroyBlock();
        EXPECT_EQ(block->m_Ptr, 0);
        block->DestroyBlock();
    } // the destructor releases once more: nothing
    // There is no value left to compare: the test passes when the block goes out of scope without
    // a second free.
    SUCCEED();
}

// The script API has its members and no others: the natives of members it lacks are not there to call, while its
// own are.
TEST_F(RenderScriptApiTest, NativesOfMembersTheScriptApiLacksAreNotRegistered) {
    RegisterAllInternalCalls();
    // Natives are found by their full signature, with the class and the parameter types. For some
    // classes only one half of a pair exists: LensFlare has the setter for brightness and
    // RenderSettings the getter for the skybox, and the second list holds their missing partners.
    for (const char* name : {"TavroEngine.MaterialPropertyBlock::DestroyBlock()",
                             "TavroEngine.LensFlare::set_brightness(System.Single)",
                             "TavroEngine.RenderSettings::get_skybox()",
                             "TavroEngine.Texture::Internal_GetWidth(TavroEngine.Texture)"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
    for (const char* name : {"TavroEngine.MaterialPropertyBlock::InitBlock()",
                             "TavroEngine.MaterialPropertyBlock::SetFloat(System.Int32,System.Single)",
                             "TavroEngine.MaterialPropertyBlock::INTERNAL_CALL_SetColor(System.Int32,TavroEngine.Color&)",
                             "TavroEngine.MaterialPropertyBlock::SetTexture(System.Int32,TavroEngine.Texture)",
                             "TavroEngine.MaterialPropertyBlock::Clear()",
                             "TavroEngine.LensFlare::get_brightness()",
                             "TavroEngine.RenderSettings::set_skybox(TavroEngine.Material)",
                             "TavroEngine.Texture::Internal_GetSize(TavroEngine.Texture,System.Int32&,System.Int32&)"})
        EXPECT_EQ(ResolveInternalCall(name), nullptr) << name;
}

// The gradient's native calls: Init stores a new gradient each time it runs; Cleanup frees it and leaves m_Ptr
// alone (the managed side runs it once, from its finaliser).
TEST_F(RenderScriptApiTest, GradientInitStoresANewGradientAndCleanupLeavesThePointer) {
    using GradientCall = void (*)(Gradient*);
    // The look-up gives an untyped address, so it is cast to the form both natives have: no
    // result, and the script object as the only argument. The cast is not checked by anything and
    // has to match the registered function.
    const GradientCall init = reinterpret_cast<GradientCall>(ResolveInternalCall("TavroEngine.Gradient::Init()"));
    const GradientCall cleanup =
        reinterpret_cast<GradientCall>(ResolveInternalCall("TavroEngine.Gradient::Cleanup()"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(cleanup, nullptr);
    auto gradient = MakeRef<Gradient>();
    // Making the script object has already run Init once, so there is a first native gradient
    // before the test calls anything.
    const intptr_t first = gradient->m_Ptr;
    ASSERT_NE(first, 0);
    // A second Init overwrites the pointer and does not free what it pointed to. The first
    // gradient is then known only to this test, which deletes it by hand below.
    init(&*gradient);
    const intptr_t second = gradient->m_Ptr;
    EXPECT_NE(second, first);
    delete reinterpret_cast<GradientNEW*>(first);
    // Frees the second gradient. The pointer keeps its old value, so from here on it may be
    // compared but not followed.
    cleanup(&*gradient);
    EXPECT_EQ(gradient->m_Ptr, second);
    gradient->m_Ptr = 0; // freed above: the finaliser's call must find nothing
}

// --- textures

TEST_F(RenderScriptApiTest, TextureConstructorsAndUnreadableTextures) {
    Obj<Texture2D> texture = Keep(Texture2D::Create(4, 4));
    EXPECT_EQ(texture->width(), 4);
    // A plain texture has a getter for its width but no working setter: the call raises and the
    // size stays 4.
    EXPECT_EQ(MessageOf<System::Exception>([&] { texture->set_width(8); }), "not implemented");
    texture->SetPixel(1, 2, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(texture->GetPixel(1, 2).r, 1.0f);
    // The name is set before the texture is made unreadable because the message raised afterwards
    // quotes it.
    texture->set_name(String(u"Sign"));
    // The second argument gives up the readable pixels. The GetPixel that worked before this line
    // must raise after it.
    texture->Apply(false, true);
    EXPECT_EQ(MessageOf<TavroException>([&] { texture->GetPixel(0, 0); }),
              "Texture 'Sign' is not readable, the texture memory can not be accessed from scripts. You can make the "
              "texture readable in the Texture Import Settings.");
    LogCapture quiet; // the texture reports the refused size
    // Both ends of the size range are refused with an exception: a negative width, and one of
    // 20000, which is too large.
    EXPECT_THROW(Texture2D::Create(-1, 4), TavroException);
    EXPECT_THROW(Texture2D::Create(20000, 4), TavroException);
}

// A texture made over an existing GPU texture uses that texture: the device knows it under the texture's ID, and
// the texture has no pixels of its own to upload.
TEST_F(RenderScriptApiTest, ATextureMadeOverANativeTextureUsesIt) {
    SetGfxDevice(new GfxNullDevice());
    {
        // The script object is built by hand, with no native texture behind it yet.
        // Internal_Create then makes the native one and ties it to this wrapper, which is the step
        // a constructor taking an existing texture would go through.
        Ref<Object> self(new Texture2D());
        auto* created = static_cast<Texture2D*>(self.Get());
        LogCapture log;
        // The last argument is the handle of the existing GPU texture. The same number must come
        // back when the device is asked for the native handle under the new texture's ID.
        Texture2D::Internal_Create(created, 16, 8, TextureFormat::ARGB32, false, false, intptr_t(0x5150));
        EXPECT_FALSE(log.Contains("invalid parameters"));
        EXPECT_FALSE(log.Contains("No Texture memory available to upload"));
        // The handle is noted only after Internal_Create, since before it there is no native
        // object whose ID could be kept.
        Obj<Texture2D> texture = Keep(Obj<Texture2D>(created));
        auto* native = ResolveOrNull<::Texture2D>(texture.Get());
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->GetDataWidth(), 16);
        EXPECT_EQ(native->GetDataHeight(), 8);
        EXPECT_FALSE(native->HasPixelMemory());
        EXPECT_EQ(GetGfxDevice().GetNativeTextureID(native->GetTextureID()), intptr_t(0x5150));
    }
    // The texture is destroyed while the device it is registered with still exists. TearDown would
    // do it too late, after the device is gone.
    DestroyObjects();
    DestroyGfxDevice();
}

// Once a texture was made from data script code may not read, reading the screen back is refused.
TEST_F(RenderScriptApiTest, ReadPixelsNeedsTheScreenReadPermission) {
    Obj<Texture2D> texture = Keep(Texture2D::Create(4, 4));
    texture->ReadPixels(Rect(0, 0, 4, 4), 0, 0, false); // allowed: no device, nothing read
    // The permission is a switch for the whole program, so it is turned on again at the end of the
    // test. Otherwise later read-backs would be refused as well.
    SetScreenReadAllowed(false);
    EXPECT_EQ(MessageOf<System::Security::SecurityException>(
                  [&] { texture->ReadPixels(Rect(0, 0, 4, 4), 0, 0, false); }),
              "Reading from the screen is not allowed when you have used a downloaded texture without proper "
              "crossdomain.xml authorization");
    SetScreenReadAllowed(true);
}

// Scripts see the engine-wide colour space: -1 while no player settings exist.
TEST_F(RenderScriptApiTest, TheActiveColorSpaceIsMinusOneWithoutPlayerSettings) {
    EXPECT_EQ(int(QualitySettings::activeColorSpace()), ::GetActiveColorSpace());
    ::Object* settings = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    // The slot is empty for the one question only. The answer is kept in a local and compared
    // after the settings are back, so a failed check cannot leave the program without them.
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, nullptr);
    const int withoutSettings = int(QualitySettings::activeColorSpace());
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    EXPECT_EQ(withoutSettings, -1);
}

TEST_F(RenderScriptApiTest, RenderTextureDepthBitsAndSRGBFlag) {
    Obj<RenderTexture> texture = Keep(RenderTexture::Create(256, 128, 16, RenderTextureFormat::ARGB32));
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 128);
    auto* native = ResolveOrNull<::RenderTexture>(texture.Get());
    // The flag follows the colour space that is active when the texture is made, so the expected
    // value is computed and not written as a constant.
    EXPECT_EQ(native->GetSRGB(), QualitySettings::activeColorSpace() == ColorSpace::Linear);
    // The number of bits is mapped to one of three formats: 0 and less give none, 1 to 16 give
    // format 1, and 17 or 24 give format 2. The pairs sit on both sides of each border.
    for (auto [bits, format] : {std::pair{0, 0}, {-5, 0}, {1, 1}, {16, 1}, {17, 2}, {24, 2}}) {
        texture->set_depth(bits);
        EXPECT_EQ(native->GetDepthFormat(), format) << bits;
    }
    // The width of 256 is a power of two already, and setting the flag must leave it alone.
    texture->set_isPowerOfTwo(true);
    EXPECT_EQ(texture->width(), 256);
}

// A device whose read-back writes each row's source row number into red, and that may render its targets upside
// down.
class RowReadbackDevice : public GfxNullDevice {
public:
    // Fills all four bytes of a pixel with the number of the source row it stands for, bottom + y,
    // so a test can tell from any pixel which row it came from. The row offset uses rowBytes,
    // because a row in memory may be longer than its pixels. The source column plays no part.
    bool ReadbackImage(ImageReference& image, int, int bottom, int width, int height, int destX, int destY) override {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memset(image.data + int64_t(destY + y) * image.rowBytes + int64_t(destX + x) * 4, bottom + y, 4);
        return true;
    }
};

// ReadPixels goes through the texture's own read-back: flipped where the device inverts its targets, and with the
// texture's checks (a negative size is refused).
TEST_F(RenderScriptApiTest, ReadPixelsFlipsForDevicesThatInvertTargets) {
    auto* device = new RowReadbackDevice();
    SetGfxDevice(device);
    device->BeginFrame();
    Obj<Texture2D> texture = Keep(Texture2D::Create(4, 4, TextureFormat::ARGB32, false));
    // Turns a colour back into the row number: the byte 3 is read as 3/255, times 255 gives about
    // 3, and adding 0.5 before the cut rounds it properly. Any channel would do, as all four bytes
    // of a pixel are equal.
    auto rowOf = [&](int y) { return int(texture->GetPixel(0, y).g * 255.0f + 0.5f); };
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        // With the device inverting its targets, row 0 must carry source row 3 and row 3 source
        // row 0. Without it each row carries its own number.
        device->SetInvertProjectionMatrix(invert);
        texture->ReadPixels(Rect(0, 0, 4, 4), 0, 0);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(rowOf(y), invert ? 3 - y : y);
    }
    LogCapture log;
    // A width of -2 must be refused with a message. It may not reach the read-back, where it would
    // be used to address memory.
    texture->ReadPixels(Rect(0, 0, -2, 4), 0, 0);
    EXPECT_TRUE(log.Contains("Negative read pixels rectangle width|height")) << log.Text();
    device->EndFrame();
    DestroyObjects();
    DestroyGfxDevice();
}

// A free temporary handed back to script code is marked script-created (and its old contents discarded).
TEST_F(RenderScriptApiTest, ReusedScriptTemporariesAreScriptCreated) {
    Obj<RenderTexture> first = RenderTexture::GetTemporary(32, 16);
    ASSERT_TRUE(first);
    auto* native = ResolveOrNull<::RenderTexture>(first.Get());
    // A released temporary stays alive for reuse, so the test notes the native texture itself to
    // have it destroyed at the end.
    KeepNative(native);
    RenderTexture::ReleaseTemporary(first);
    // The same size is asked for again after the release, so the free texture is found and the
    // wrapper is the same. The flag is checked on this second use, where the texture is handed out
    // and not newly made.
    Obj<RenderTexture> again = RenderTexture::GetTemporary(32, 16);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(native->IsCreatedFromScript());
    RenderTexture::ReleaseTemporary(again);
}

// Script code gets the engine's own built-in white texture, not a copy of it.
TEST_F(RenderScriptApiTest, TheWhiteTextureIsTheBuiltInOne) {
    // The built-in textures do not exist in this program until they are asked for. They are made
    // here and cleaned up at the end of the test.
    InitializeBuiltinTextures();
    ::Texture2D* builtin = GetWhiteTexture();
    ASSERT_NE(builtin, nullptr);
    Obj<Texture2D> white = Texture2D::whiteTexture();
    ASSERT_TRUE(white);
    // Instance IDs are compared because one side is a script wrapper and the other a native
    // pointer. Equal IDs mean the same engine object, where equal sizes or pixels would also fit a
    // copy.
    EXPECT_EQ(white->GetInstanceID(), builtin->GetInstanceID());
    CleanupBuiltinTextures();
}

// Width and height through the base class answer each class's own size (a render texture's through its own calls),
// and raise with an empty message once the texture is gone.
TEST_F(RenderScriptApiTest, WidthAndHeightAnswerEveryTextureClassAndRaiseOnceItIsGone) {
    Obj<Texture2D> plain = Keep(Texture2D::Create(8, 2));
    Obj<RenderTexture> target = Keep(RenderTexture::Create(64, 32, 0, RenderTextureFormat::ARGB32));
    // A render texture does accept a new width, unlike a plain texture. The 48 that is expected
    // through the base class shows that the current size is read and not the one from creation.
    target->set_width(48);
    // Base class pointers, so the calls below go through Texture and have to find each class's own
    // size from there.
    Texture* const textures[] = {plain.Get(), target.Get()};
    EXPECT_EQ(std::pair(textures[0]->width(), textures[0]->height()), std::pair(8, 2));
    EXPECT_EQ(std::pair(textures[1]->width(), textures[1]->height()), std::pair(48, 32));
    for (Texture* texture : textures) {
        // Holds the wrapper while its native texture is destroyed; the two calls after it need a
        // living script object.
        Ref<System::Object> hold(texture);
        DestroySingleObject(ResolveOrNull<::Texture>(texture));
        EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { texture->width(); }), "");
        EXPECT_EQ(MessageOf<System::NullReferenceException>([&] { texture->height(); }), "");
    }
}

// The one-call refill answer (shader test, main texture, its size) may be remembered by the material between asks.
// After each change below it must still be what the separate answers give (the shader's wrapper, the main texture's
// wrapper and its size, none of which remembers anything), asked twice so the second ask can take the first's answer
// (and the kept ask's second, its confirmation: the next step's first kept ask then answers from that alone).
TEST_F(RenderScriptApiTest, TheRefillAnswerFollowsEveryChangeOfTheMaterialItsShaderAndItsTexture) {
    // A minimal shader that declares "_MainTex", so its materials have a main texture to set and
    // to ask for.
    const String textured = String::FromUTF8("Shader \"Textured\" {\n"
                                             "Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                             "SubShader { Pass { Color (1, 1, 1, 1) } }\n"
                                             "}");
    Obj<Material> m = Keep(Material::Create(textured));
    Obj<Material> other = Keep(Material::Create(textured));
    Obj<Texture2D> a = Keep(Texture2D::Create(8, 2));
    Obj<Texture2D> b = Keep(Texture2D::Create(32, 16));
    Obj<RenderTexture> target = Keep(RenderTexture::Create(64, 32, 0, RenderTextureFormat::ARGB32));
    // This material gets a texture of 4 by 128, a size no other texture here has. When its
    // properties are copied later, an answer left over from before is then sure to differ.
    other->set_mainTexture(Keep(Texture2D::Create(4, 128)));
    Obj<Shader> ownShader = m->shader();
    Obj<Shader> otherShader = other->shader();

    // One refill answer. The kind is 0 without a shader, 1 with a shader but no main texture, and
    // 2 with both. The sizes stay at -1 unless the kind is 2, and the comparison includes them.
    struct Answer {
        int kind;
        int32_t w, h;
        bool operator==(const Answer&) const = default;
    };
    // The reference answer, put together from single questions each time. Without a shader it
    // stops at once, so a texture the material may still have is not reported.
    const auto separately = [&] {
        Answer r{0, -1, -1};
        if (ShaderWrapperOf(*m) == nullptr)
            return r;
        Texture* texture = MainTextureWrapperOf(*m);
        r.kind = texture == nullptr ? 1 : 2;
        if (texture != nullptr) {
            r.w = texture->width();
            r.h = texture->height();
        }
        return r;
    };
    // The combined call under test. The sizes start at -1 here as well, so for the kinds without a
    // texture the call must not leave anything else in them.
    const auto together = [&] {
        Answer r{0, -1, -1};
        r.kind = ShaderAndMainTextureSizeOf(*m, r.w, r.h);
        return r;
    };
    // As an atlas asks for its sprites: through where the last full ask found the material, while that stands.
    KeptMaterialAsk kept;
    // Asks the short way only when the kept record was filled for the material that m names now. A
    // negative result means that the record no longer stands, and then the full question is asked,
    // which fills the record again for the next time.
    const auto throughKept = [&] {
        Answer r{0, -1, -1};
        if (kept.materialID != 0 && kept.materialID == m.GetInstanceID()) {
            const int answer = KeptShaderAndMainTextureSizeOf(kept, r.w, r.h);
            if (answer >= 0) {
                r.kind = answer;
                return r;
            }
        }
        r.kind = ShaderAndMainTextureSizeOf(*m, kept, r.w, r.h);
        return r;
    };
    // The steps run in this order and each starts from the state the one before it left, so moving
    // or removing one changes what the others test. Destroying b, for example, comes after it was
    // set as the main texture, and the other shader is destroyed while m still uses it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"no texture", [] {}},
        {"a texture set", [&] { m->set_mainTexture(a); }},
        {"unchanged", [] {}},
        {"resized in place",
         [&] {
             ::Texture2D* native = ResolveOrNull<::Texture2D>(a.Get());
             // Changes the size on the native texture while the material keeps the same texture,
             // so nothing on the material's side tells that its answer is out of date.
             ASSERT_TRUE(native->Resize(16, 4, native->GetTextureFormat(), false));
         }},
        {"another object made and destroyed",
         [&] { DestroySingleObject(ResolveOrNull<::Texture>(Texture2D::Create(1, 1).Get())); }},
        {"resized in place again",
         [&] {
             ::Texture2D* native = ResolveOrNull<::Texture2D>(a.Get());
             ASSERT_TRUE(native->Resize(2, 64, native->GetTextureFormat(), false));
         }},
        {"another texture", [&] { m->set_mainTexture(b); }},
        {"a render texture", [&] { m->set_mainTexture(target); }},
        {"its width set", [&] { target->set_width(48); }},
        {"back to the second", [&] { m->set_mainTexture(b); }},
        {"that texture destroyed", [&] { DestroySingleObject(ResolveOrNull<::Texture>(b.Get())); }},
        {"the first again", [&] { m->set_mainTexture(a); }},
        {"properties copied", [&] { m->CopyPropertiesFromMaterial(other); }},
        {"the first again, by the saved sheet",
         [&] {
             // Writes the texture's ID straight into the saved sheet and so goes around the
             // setter, which could have dropped a remembered answer.
             ResolveOrNull<::Material>(m.Get())
                 ->GetSavedProperties()
                 .GetOrInsertTexEnv(Material::MainTexID())
                 .textureInstanceID = a.GetInstanceID();
         }},
        {"the sheet rebuilt", [&] { ResolveOrNull<::Material>(m.Get())->BuildProperties(); }},
        {"another shader", [&] { m->set_shader(otherShader); }},
        {"that shader destroyed", [&] { DestroySingleObject(ResolveOrNull<::Shader>(otherShader.Get())); }},
        {"no shader", [&] { m->set_shader(nullptr); }},
        {"its own shader again", [&] { m->set_shader(ownShader); }},
        {"its texture destroyed", [&] { DestroySingleObject(ResolveOrNull<::Texture>(a.Get())); }},
    };
    std::vector<int> kinds;
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // The reference is taken after the change and before the calls under test, and all four of
        // them are compared with this one value.
        const Answer expected = separately();
        EXPECT_EQ(together(), expected);
        EXPECT_EQ(together(), expected) << "asked again";
        EXPECT_EQ(throughKept(), expected) << "through the kept ask";
        EXPECT_EQ(throughKept(), expected) << "through the kept ask again";
        // The kinds are collected so that the end of the test can prove that the steps covered a
        // material both with and without a texture.
        kinds.push_back(expected.kind);
    }
    // The kept ask after its material is gone answers nothing, so the asker asks in full (and finds none).
    m->set_mainTexture(b.Get() != nullptr ? b : Keep(Texture2D::Create(2, 2)));
    m->set_shader(ownShader);
    Answer last{0, -1, -1};
    // Fills the kept record for the living material first. The direct call after it must then
    // answer 2, or the -1 after the destruction would prove nothing.
    ASSERT_EQ(throughKept().kind, 2);
    ASSERT_EQ(KeptShaderAndMainTextureSizeOf(kept, last.w, last.h), 2) << "the kept ask stands before";
    DestroySingleObject(ResolveOrNull<::Material>(m.Get()));
    EXPECT_EQ(KeptShaderAndMainTextureSizeOf(kept, last.w, last.h), -1) << "the material destroyed";

    // After the property names are cleaned up "_MainTex" has a new ID, which this material's sheet does not have:
    // the answer confirmed for the old ID must not be given.
    m = Keep(Material::Create(textured));
    m->set_mainTexture(Keep(Texture2D::Create(2, 4)));
    // Starts with an empty record, so nothing filled for the destroyed material is carried over to
    // the new one.
    kept = KeptMaterialAsk();
    // The first ask fills the record and the second confirms it. Both must give kind 2 and the
    // size 2 by 4, so that a confirmed answer exists at the moment the names are cleaned up.
    ASSERT_EQ(throughKept(), (Answer{2, 2, 4}));
    ASSERT_EQ(throughKept(), (Answer{2, 2, 4})) << "confirmed";
    Tincture::PropertyNameRegistry::Cleanup();
    // The expected answer is asked for again and not written down, because "_MainTex" now leads to
    // an ID the material's sheet was not filled with.
    const Answer expected = separately();
    EXPECT_EQ(throughKept(), expected) << "the property names cleaned up";
    EXPECT_EQ(together(), expected) << "the property names cleaned up";
    // The steps reach both answers a shaded material gives (without a texture, and with its size).
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 1), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 2), kinds.end());
}

// --- cameras

TEST_F(RenderScriptApiTest, CameraConversionsMatchTheEngineCamera) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Eye")));
    Obj<Camera> camera = gameObject->AddComponent<Camera>();
    ASSERT_TRUE(camera);
    camera->set_fieldOfView(50);
    // The camera covers the middle half of the screen's width, from 0.25 to 0.75. Screen and
    // viewport positions are then not simply proportional, and a conversion that ignored the
    // rectangle would show.
    camera->set_rect(Rect(0.25f, 0, 0.5f, 1));
    ::Camera* native = ResolveOrNull<::Camera>(camera.Get());
    const Vector3 points[] = {Vector3(1, 2, 10), Vector3(-3, 0.5f, 4), Vector3(0, 0, 1)};
    // The script results are compared exactly, without a tolerance, since the script class is
    // expected to hand the point to the same engine calculation. One or two components are checked
    // for each conversion.
    for (const Vector3& p : points) {
        const Vector3f n(p.x, p.y, p.z);
        const Vector3 screen = camera->WorldToScreenPoint(p);
        const Vector3f expected = native->WorldToScreenPoint(n);
        EXPECT_EQ(screen.x, expected.x);
        EXPECT_EQ(screen.z, expected.z);
        EXPECT_EQ(camera->WorldToViewportPoint(p).y, native->WorldToViewportPoint(n).y);
        EXPECT_EQ(camera->ScreenToWorldPoint(p).x, native->ScreenToWorldPoint(n).x);
        EXPECT_EQ(camera->ViewportToWorldPoint(p).z, native->ViewportToWorldPoint(n).z);
        EXPECT_EQ(camera->ScreenToViewportPoint(p).x, native->ScreenToViewportPoint(n).x);
        const Ray ray = camera->ScreenPointToRay(p);
        const ::Ray nativeRay = native->ScreenPointToRay(n);
        EXPECT_EQ(ray.m_Origin.y, nativeRay.GetOrigin().y);
        EXPECT_EQ(ray.m_Direction.x, nativeRay.GetDirection().x);
        EXPECT_EQ(camera->ViewportPointToRay(p).m_Direction.y, native->ViewportPointToRay(n).GetDirection().y);
    }
    // A point pushed through the screen and back lands where it started.
    const Vector3 world(0.5f, -0.25f, 6);
    // The z of the screen point carries the depth, which is what makes the way back possible. The
    // rounding of two projections is allowed for with a tolerance of 0.001.
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST_F(RenderScriptApiTest, AllCamerasMainCameraAndCopyFrom) {
    LogCapture quiet; // no tag manager in this program
    Obj<GameObject> first = Keep(GameObject::Create(String(u"First")));
    Obj<GameObject> second = Keep(GameObject::Create(String(u"Second")));
    Obj<Camera> a = first->AddComponent<Camera>();
    Obj<Camera> b = second->AddComponent<Camera>();
    // The count covers every camera in the program, not just the two made here. The array sizes
    // below are therefore derived from it instead of being written as numbers.
    const int32_t count = Camera::allCamerasCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(MessageOf<System::NullReferenceException>([] { Camera::GetAllCameras(nullptr); }), "(null)");
    EXPECT_EQ(MessageOf<System::ArgumentException>(
                  [&] { Camera::GetAllCameras(MakeRef<System::Array<Obj<Camera>>>(count - 1)); }),
              "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
              "Camera.allCamerasCount to get the needed size.");
    // An array of exactly the right length is the smallest that is accepted; the one shorter by a
    // single element raised just before.
    auto exact = MakeRef<System::Array<Obj<Camera>>>(count);
    EXPECT_EQ(Camera::GetAllCameras(exact), count);
    // Two elements longer than needed, with a camera put into the last one beforehand. The call
    // must return the number of cameras and also clear the places behind them, so no old entry is
    // taken for a result.
    auto longer = MakeRef<System::Array<Obj<Camera>>>(count + 2);
    (*longer)[count + 1] = a;
    EXPECT_EQ(Camera::GetAllCameras(longer), count);
    EXPECT_FALSE((*longer)[count + 1]);
    EXPECT_TRUE((*longer)[0]);

    // The only camera tagged as main camera is disabled: no main camera.
    ResolveOrNull<::GameObject>(first.Get())->SetTag(5); // "MainCamera"
    // Only the first object carries the tag, so its camera is the main one. Disabling that camera
    // leaves none, as the second camera is enabled but not tagged.
    EXPECT_EQ(Camera::main(), a);
    a->set_enabled(false);
    EXPECT_FALSE(Camera::main());

    // Three values that are set on b only, so finding them on a after the copy shows where they
    // came from.
    b->set_depth(7);
    b->set_backgroundColor(Color(0, 1, 0, 1));
    b->set_eventMask(5);
    {
        // A null source is reported in the log and does not raise, so the test simply goes on to
        // the valid copy.
        LogCapture log;
        a->CopyFrom(nullptr);
        EXPECT_TRUE(log.Contains("Camera to copy from must not be null"));
    }
    a->CopyFrom(b);
    EXPECT_EQ(a->depth(), 7.0f);
    EXPECT_EQ(a->backgroundColor().g, 1.0f);
    EXPECT_EQ(a->eventMask(), 5);
}

// DrawMesh queues a one-frame renderer with the call's layer, sub-mesh and shadow flags (any non-zero flag is on),
// into the scene's list or the named camera's; the block is copied into it and its hash follows the copy.
TEST_F(RenderScriptApiTest, DrawMeshQueuesAOneFrameRendererWithItsOwnBlock) {
    // The scene's list is shared by the whole program. It is emptied first because the checks
    // below expect exact counts and look at node 0.
    GetSceneIntermediateRenderers().Clear();
    Obj<Mesh> mesh = Keep(Mesh::Create());
    mesh->set_vertices(MakeRef<System::Array<Vector3>>(
        std::initializer_list<Vector3>{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)}));
    Obj<Material> material = MakeMaterial();
    Internal_DrawMeshMatrixArguments arguments;
    arguments.layer = 9;
    arguments.submeshIndex = 0;
    // An identity matrix, built by setting the diagonal of a matrix whose other elements stay as
    // they were made.
    arguments.matrix.m00 = arguments.matrix.m11 = arguments.matrix.m22 = arguments.matrix.m33 = 1;
    arguments.castShadows = 5;
    arguments.receiveShadows = 0;
    // Scripts hand over blocks they hold; the engine's block behind one is given here.
    auto block = MakeRef<MaterialPropertyBlock>();
    // Ownership passes to the script block when its pointer is set, and the block frees the record
    // when it is released. The test therefore does not delete it.
    auto* shared = new SharedPropertyBlock();
    const float red[4] = {1, 0, 0, 1};
    shared->block.ReplacePropertyVector(Shader::PropertyToID(String(u"_Color")), red);
    block->m_Ptr = reinterpret_cast<intptr_t>(shared);
    // Without a camera as the last argument the renderer goes into the scene's list, where it must
    // be the only one.
    Graphics::Internal_DrawMeshMatrix(arguments, block.Get(), material.Get(), mesh.Get(), nullptr);
    ASSERT_EQ(GetSceneIntermediateRenderers().GetCount(), 1u);
    const BaseRenderer* queued = GetSceneIntermediateRenderers().GetList().nodes[0].renderer;
    EXPECT_EQ(queued->GetLayer(), 9);
    EXPECT_TRUE(queued->GetCastShadows());
    EXPECT_FALSE(queued->GetReceiveShadows());
    EXPECT_EQ(queued->GetMaterial(0).GetInstanceID(), material->GetInstanceID());
    ASSERT_NE(queued->GetCustomProperties(), nullptr);
    EXPECT_NE(queued->GetCustomProperties(), GetScriptPropertyBlock(block.Get())) << "a copy, not the script's block";
    EXPECT_EQ(queued->GetCustomProperties()->GetProperties().size(), 1u);
    EXPECT_NE(queued->GetCustomPropertiesHash(), 0u);

    Obj<GameObject> eye = Keep(GameObject::Create(String(u"Eye")));
    Obj<Camera> camera = eye->AddComponent<Camera>();
    // The same call with a camera: the scene's list must stay at 1, and the camera's own list gets
    // the renderer.
    Graphics::Internal_DrawMeshMatrix(arguments, nullptr, material.Get(), mesh.Get(), camera.Get());
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 1u);
    EXPECT_EQ(ResolveOrNull<::Camera>(camera.Get())->GetIntermediateRenderers().GetCount(), 1u);

    // Without a mesh the renderer is queued all the same, quietly: it draws nothing.
    LogCapture log;
    // Null for the mesh raises the count from 1 to 2, and null for the material below raises it to
    // 3, so the third renderer is found at index 2.
    Graphics::Internal_DrawMeshMatrix(arguments, nullptr, material.Get(), nullptr, nullptr);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 2u);
    EXPECT_TRUE(log.Entries().empty());
    // Without a material the renderer holds the null reference (the render loop draws it with the default one).
    Graphics::Internal_DrawMeshMatrix(arguments, nullptr, nullptr, mesh.Get(), nullptr);
    ASSERT_EQ(GetSceneIntermediateRenderers().GetCount(), 3u);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetList().nodes[2].renderer->GetMaterial(0).GetInstanceID(), 0);
    // Empties the shared list before the mesh and the material that the queued renderers were made
    // with are destroyed.
    GetSceneIntermediateRenderers().Clear();
}

// --- quality settings, GL without a device

class QualityLevelTest : public RenderScriptApiTest {
protected:
    // Builds on the base fixture: the player preferences get a store that only records, and
    // quality settings made for the test take the manager's place in the context. The settings
    // that were there before are remembered for TearDown.
    void SetUp() override {
        RenderScriptApiTest::SetUp();
        PlayerPrefs::Store store;
        store.setInt = [](const char* key, int32_t value) {
            s_Stored[key] = value;
            return true;
        };
        // Answers that no value is stored, so a quality level saved earlier cannot influence these
        // tests.
        store.getInt = [](const char*, int32_t*) { return false; };
        PlayerPrefs::SetStore(&store);
        m_Settings = static_cast<::QualitySettings*>(
            ::Object::Produce(::QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        m_Settings->Reset();
        KeepNative(m_Settings);
        m_Saved = GetManagerPtrFromContext(kQualitySettingsSlot);
        SetManagerPtrInContext(kQualitySettingsSlot, m_Settings);
    }
    // The old manager goes back into the slot first. Only then does the base class destroy the
    // settings made in SetUp, which would otherwise still be reachable through the context.
    void TearDown() override {
        SetManagerPtrInContext(kQualitySettingsSlot, m_Saved);
        PlayerPrefs::SetStore(nullptr);
        RenderScriptApiTest::TearDown();
    }
    // The store's functions capture nothing, so what they record has to be static. The map is not
    // emptied between tests, and a test should look only at keys it has just written.
    static inline std::map<std::string, int32_t> s_Stored;
    ::QualitySettings* m_Settings = nullptr;
    ::Object* m_Saved = nullptr;
};

// The queued-frame limit is the device's, whatever the quality level says.
class ThreeFramesDevice : public GfxNullDevice {
public:
    int32_t GetMaxBufferedFrames() const override { return 3; }
};

TEST_F(QualityLevelTest, MaxQueuedFramesIsTheDevicesLimit) {
    // Without a device the answer is 1. With the device below it is that device's own 3, although
    // the quality settings have not changed in between.
    EXPECT_EQ(QualitySettings::maxQueuedFrames(), 1) << "no device yet";
    SetGfxDevice(new ThreeFramesDevice());
    EXPECT_EQ(QualitySettings::maxQueuedFrames(), 3);
    DestroyGfxDevice();
}

TEST_F(QualityLevelTest, LevelsAreClampedAndStored) {
    // Levels are numbered from 0, so the last one is the number of names less 1.
    const int32_t last = QualitySettings::names()->Length() - 1;
    ASSERT_GT(last, 0);
    // Values outside the range move to its nearer end: -3 becomes 0 and 99 the last level, while 2
    // is kept. The preferences must receive the corrected level and not the one that was asked
    // for.
    for (auto [index, expected] : {std::pair{-3, 0}, {99, last}, {2, 2}}) {
        QualitySettings::SetQualityLevel(index);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), expected) << index;
        EXPECT_EQ(s_Stored["TavroGraphicsQuality"], expected) << index;
    }
    EXPECT_EQ(QualitySettings::pixelLightCount(), m_Settings->GetCurrent().pixelLightCount);
    EXPECT_EQ(QualitySettings::shadowDistance(), m_Settings->GetCurrent().shadowDistance);
}

// GL.LoadOrtho sets the projection and the view only; the device's view set-up is what makes the world the identity.
class MatrixCallsDevice : public GfxNullDevice {
public:
    // Notes only the device calls whose name ends in "Matrix", so other calls do not disturb the
    // exact comparison. The function is const, which is why the list has to be mutable.
    void OnCall(const char* operation) const override {
        if (std::string_view(operation).ends_with("Matrix"))
            calls.push_back(operation);
    }
    mutable std::vector<std::string> calls;
};

TEST_F(RenderScriptApiTest, LoadOrthoLoadsTheOrthoProjectionAndAnIdentityView) {
    auto* device = new MatrixCallsDevice();
    SetGfxDevice(device);
    // An identity with a shift by 5, 6 and 7 in its last column. View and world start from it so
    // that an identity found later was really set, and was not there from the beginning.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    device->SetViewMatrix(moved);
    device->SetWorldMatrix(moved);
    // Forgets the two set-up calls above, so the list holds only what LoadOrtho itself does.
    device->calls.clear();
    GL::LoadOrtho();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"SetProjectionMatrix", "SetViewMatrix"}));
    // The expected projection: 0 to 1 in x and y, and -1 to 100 in depth. All 16 numbers are
    // compared exactly.
    Matrix4x4f ortho;
    ortho.SetOrtho(0, 1, 0, 1, -1, 100);
    const Matrix4x4f identity;
    EXPECT_TRUE(std::equal(ortho.m_Data, ortho.m_Data + 16, device->GetProjectionMatrix()));
    EXPECT_TRUE(std::equal(identity.m_Data, identity.m_Data + 16, device->GetViewMatrix()));
    EXPECT_TRUE(std::equal(identity.m_Data, identity.m_Data + 16, device->GetWorldMatrix()));
    DestroyGfxDevice();
}

TEST_F(RenderScriptApiTest, GLModesAndMatrixStackLimits) {
    // These numbers lie below, between and beyond the accepted modes, so a simple range check
    // would let some of them through. The four named constants that follow must not raise.
    for (int32_t mode : {0, 2, 3, 6, 8, -1})
        EXPECT_EQ(MessageOf<TavroException>([&] { GL::Begin(mode); }), "Invalid mode for GL.Begin") << mode;
    for (int32_t mode : {GL::TRIANGLES, GL::TRIANGLE_STRIP, GL::QUADS, GL::LINES})
        EXPECT_NO_THROW(GL::Begin(mode)) << mode;

    LogCapture log;
    // Fifteen pushes fit without a message and the sixteenth is refused with one.
    for (int i = 0; i < 15; ++i)
        GL::PushMatrix();
    EXPECT_EQ(log.Text(), "");
    GL::PushMatrix();
    EXPECT_TRUE(log.Contains("Matrix stack full depth reached"));
    log.Clear();
    // Exactly fifteen pops succeed and the next finds the stack empty, which shows that the
    // refused push had added nothing. It also leaves the stack as the test found it.
    for (int i = 0; i < 15; ++i)
        GL::PopMatrix();
    EXPECT_EQ(log.Text(), "");
    GL::PopMatrix();
    EXPECT_TRUE(log.Contains("Matrix stack empty"));
}

// --- system info and screen under forced capabilities

TEST_F(RenderScriptApiTest, SystemInfoFollowsTheCapabilityRecord) {
    const DeviceCaps saved = GetDeviceCaps();
    // A reference to the program's own record, so each change below takes effect at once. The copy
    // made before it is written back at the end.
    DeviceCaps& caps = GetDeviceCaps();
    // Every format is marked as supported, so a later answer of false can come only from the
    // general render texture switch.
    for (bool& flag : caps.renderTextureFormatSupported)
        flag = true;
    caps.hasRenderToCubemap = true;
    caps.npotRenderTextures = 2;
    caps.maxRenderTargets = 4;
    // A fraction just below 256: the size reported to scripts is cut off to 255 and not rounded
    // up.
    caps.videoMemoryMB = 255.9f;

    caps.hasRenderToTexture = true;
    EXPECT_TRUE(SystemInfo::supportsRenderTextures());
    EXPECT_TRUE(SystemInfo::supportsRenderToCubemap());
    EXPECT_TRUE(SystemInfo::supportsImageEffects());
    EXPECT_TRUE(SystemInfo::supportsShadows());
    EXPECT_EQ(SystemInfo::supportedRenderTargetCount(), 4);
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat(20)));

    // Shadows also need the device's own shadow test: shader level 2.0, cubemaps and NPOT render textures.
    const int shaderLevel = caps.shaderLevel;
    // The conditions for shadows are taken away one at a time and put back, so each false has a
    // single cause. Here the shader level is below the limit of 20 and everything else is in
    // place.
    caps.shaderLevel = 10;
    EXPECT_FALSE(SystemInfo::supportsShadows());
    caps.shaderLevel = 20;
    EXPECT_TRUE(SystemInfo::supportsShadows());
    caps.shaderLevel = shaderLevel;
    caps.hasRenderToCubemap = false;
    EXPECT_FALSE(SystemInfo::supportsShadows());
    caps.hasRenderToCubemap = true;

    // One switch turns off all the answers that need render textures, although the flags for
    // cubemaps, formats and four targets are still set. The number of targets becomes 0, not 1.
    caps.hasRenderToTexture = false;
    EXPECT_FALSE(SystemInfo::supportsRenderTextures());
    EXPECT_FALSE(SystemInfo::supportsRenderToCubemap());
    EXPECT_FALSE(SystemInfo::supportsImageEffects());
    EXPECT_FALSE(SystemInfo::supportsShadows());
    EXPECT_EQ(SystemInfo::supportedRenderTargetCount(), 0);
    // The formats from 0 to 20 are valid and simply not supported now, so they answer false. 21 is
    // the first number outside the enum and raises instead, as the next loop shows.
    for (int format = 0; format <= 20; ++format)
        EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat(format))) << format;

    for (int format : {21, -1, 1000})
        EXPECT_EQ(MessageOf<System::ArgumentException>(
                      [&] { SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat(format)); }),
                  "Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat")
            << format;

    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 255);
    EXPECT_EQ(SystemInfo::graphicsPixelFillrate(), -1);
    EXPECT_TRUE(SystemInfo::supportsAccelerometer());
    EXPECT_TRUE(SystemInfo::supportsLocationService());
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Handheld);
    GetDeviceCaps() = saved;
}

namespace {
class TwoModeScreen : public ::ScreenManager {
public:
    // Two modes that differ in each of their three values, so a mixed-up order or a wrong field
    // would be noticed.
    std::vector<Resolution> GetResolutions() const override { return {{640, 960, 60}, {320, 480, 30}}; }
};
} // namespace

// The script's list is a copy of what the screen manager offers; the base screen manager offers none.
TEST_F(RenderScriptApiTest, ScreenResolutionsCopyTheScreenManagersList) {
    InitScreenManager(TAVRO_NEW(TwoModeScreen, kMemManager)());
    Ref<System::Array<Resolution>> modes = Screen::resolutions();
    // The manager is released before the array is looked at. The values checked below must
    // therefore be the script's own copies.
    ReleaseScreenManager();
    ASSERT_EQ(modes->Length(), 2);
    EXPECT_EQ((*modes)[0].width(), 640);
    EXPECT_EQ((*modes)[0].height(), 960);
    EXPECT_EQ((*modes)[0].refreshRate(), 60);
    EXPECT_EQ((*modes)[1].width(), 320);
    EXPECT_EQ((*modes)[1].refreshRate(), 30);
    EXPECT_EQ(Screen::resolutions()->Length(), 0);
}

// Before the platform made its screen manager the script's screen answers 0 and drops what it is asked.
TEST_F(RenderScriptApiTest, ScreenAnswersAndOrientationBits) {
    ASSERT_EQ(::GetScreenManager(), nullptr);
    EXPECT_EQ(Screen::resolutions()->Length(), 0);
    // Without a manager the refresh rate is 60 and not 0, unlike the width.
    EXPECT_EQ(Screen::currentResolution().refreshRate(), 60);
    EXPECT_EQ(Screen::width(), 0);
    // Both calls run without a manager and must do nothing. The same two are repeated once there
    // is one, where the first has to take effect.
    Screen::set_autorotateToLandscapeLeft(false);
    Screen::SetResolution(320, 480, true);
    InitScreenManager(TAVRO_NEW(::ScreenManager, kMemManager)());
    ::ScreenManager& screen = *::GetScreenManager();
    const uint32_t saved = screen.AllowedOrientations();
    // Allows all four orientations, so the starting value is known to be 0xf. Landscape left is
    // the bit 4: without it 0xf becomes 0xb, and with it 0xf again.
    screen.SetAllowedOrientation(0xf, true);
    Screen::set_autorotateToLandscapeLeft(false);
    EXPECT_EQ(screen.AllowedOrientations(), 0xbu);
    Screen::set_autorotateToLandscapeLeft(true);
    EXPECT_EQ(screen.AllowedOrientations(), 0xfu);
    Screen::SetResolution(320, 480, true);
    EXPECT_EQ(screen.PendingRefreshRate(), 0);
    EXPECT_EQ(int32_t(ScreenOrientation::Landscape), int32_t(ScreenOrientation::LandscapeLeft));
    // The setter takes bits together with one yes or no, so the saved value is restored bit by
    // bit, each with its own answer.
    for (uint32_t bit : {1u, 2u, 4u, 8u})
        screen.SetAllowedOrientation(bit, (saved & bit) != 0);
    ReleaseScreenManager();
}

// --- notifications through the platform's entries

TEST_F(RenderScriptApiTest, NotificationsAreIndependentCopies) {
    DeviceFactsHooks hooks;
    hooks.remoteNotificationCount = [] { return int32_t(2); };
    struct FakeRecord {
        std::string body;
        int32_t index;
    };
    // Makes a new record on every call, even for the same index, which is what gives two wrappers
    // of one notification different pointers. Index 0 has a text and index 1 an empty one.
    hooks.copyRemoteNotification = [](int32_t index) -> void* {
        return new FakeRecord{index == 0 ? "Rescue 0" : "", index};
    };
    // The counterpart of the copy: the record was made with new as a FakeRecord and must be
    // deleted as that type, because the untyped pointer does not tell.
    hooks.destroyRemoteNotification = [](void* record) { delete static_cast<FakeRecord*>(record); };
    hooks.remoteNotificationBody = [](const void* record) { return static_cast<const FakeRecord*>(record)->body; };
    // The table names the sender by the index in the record, so "player1" can come only from the
    // second notification. The text is boxed because the table stores objects.
    hooks.remoteNotificationUserInfo = [](const void* record) {
        auto table = MakeRef<System::Collections::Hashtable>();
        table->Add(String(u"from"), MakeRef<System::Boxed<String>>(System::String::FromUTF8(
                                        "player" + std::to_string(static_cast<const FakeRecord*>(record)->index))));
        return table;
    };
    SetDeviceFactsHooks(hooks);
    // With a count of 2 the valid indices are 0 and 1. The first one past the end and a negative
    // one are both refused.
    EXPECT_EQ(MessageOf<TavroException>([] { NotificationServices::GetRemoteNotification(2); }),
              "Index out of bounds.");
    EXPECT_EQ(MessageOf<TavroException>([] { NotificationServices::GetRemoteNotification(-1); }),
              "Index out of bounds.");
    Ref<RemoteNotification> one = NotificationServices::GetRemoteNotification(0);
    Ref<RemoteNotification> two = NotificationServices::GetRemoteNotification(0);
    EXPECT_NE(one->m_Ptr, two->m_Ptr);
    EXPECT_EQ(ScriptingStringToUTF8(one->alertBody()), "Rescue 0");
    // Destroying one copy clears only that one. Its text becomes a null string, a second Destroy
    // finds nothing to free, and the other copy still answers from its own record.
    one->Destroy();
    EXPECT_TRUE(one->alertBody().IsNull());
    one->Destroy();
    EXPECT_EQ(ScriptingStringToUTF8(two->alertBody()), "Rescue 0");
    Ref<System::Array<Ref<RemoteNotification>>> all = NotificationServices::remoteNotifications();
    ASSERT_EQ(all->Length(), 2);
    EXPECT_TRUE((*all)[1]->alertBody().IsNull()); // the platform delivered no body
    Ref<System::Object> from = (*(*all)[1]->userInfo())[String(u"from")];
    ASSERT_NE(dynamic_cast<System::Boxed<String>*>(from.Get()), nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(dynamic_cast<System::Boxed<String>*>(from.Get())->value), "player1");

    // Removes the test's functions again, so later tests do not run into them. Without them the
    // list is empty and the device generation unknown.
    SetDeviceFactsHooks(DeviceFactsHooks());
    EXPECT_EQ(NotificationServices::remoteNotifications()->Length(), 0);
    EXPECT_EQ(iPhoneSettings::generation(), iPhoneGeneration::Unknown);
    EXPECT_EQ(int32_t(iPhoneGeneration::iPhoneUnknown), 10001);
}

TEST_F(RenderScriptApiTest, KeyboardRecordsDriveTheShellKeyboardUntilDestroyed) {
    // Static because the hooks capture nothing, and emptied on entry because it would keep the
    // calls of an earlier run of this test.
    static std::vector<std::string> s_Calls;
    s_Calls.clear();
    DeviceFactsHooks hooks;
    // Writes a call as one line: the type, a letter for each option that is on, then the text and
    // the placeholder. A null text is written as (none), which keeps it apart from an empty one.
    hooks.keyboardShow = [](int32_t type, bool autocorrection, bool multiline, bool secure, bool alert,
                            const char* text, const char* placeholder) {
        s_Calls.push_back("show " + std::to_string(type) + (autocorrection ? " a" : "") + (multiline ? " m" : "") +
                          (secure ? " s" : "") + (alert ? " !" : "") + " '" + (text != nullptr ? text : "(none)") +
                          "' '" + (placeholder != nullptr ? placeholder : "(none)") + "'");
    };
    hooks.keyboardHide = [] { s_Calls.push_back("hide"); };
    hooks.keyboardGetText = [] { return std::string("typed"); };
    hooks.keyboardIsActive = [] { return true; };
    hooks.keyboardIsDone = [] { return true; };
    SetDeviceFactsHooks(hooks);

    // The arguments give the first recorded line: type 3, autocorrection on, multiline off, secure
    // and alert on, so "show 3 a s ! 'abc' 'Name'".
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open(String(u"abc"), TouchScreenKeyboardType::URL, true,
                                                                  false, true, true, String(u"Name"));
    EXPECT_EQ(ScriptingStringToUTF8(keyboard->text()), "typed");
    EXPECT_TRUE(keyboard->active());
    EXPECT_TRUE(keyboard->done());
    EXPECT_FALSE(keyboard->wasCanceled()); // the shell gave no answer: false
    // Hides the keyboard but keeps the record with its settings, which the next call needs to show
    // it again with the same type and placeholder.
    keyboard->set_active(false);
    keyboard->set_active(true); // shown again with the stored settings and no text
    keyboard->Destroy();
    EXPECT_EQ(keyboard->m_Ptr, 0);
    // The hook would still answer "typed", so the empty text shows that a keyboard without a
    // record does not ask the shell at all.
    EXPECT_EQ(ScriptingStringToUTF8(keyboard->text()), "");
    EXPECT_FALSE(keyboard->active());
    keyboard->set_active(true); // nothing without a record
    // The whole list is compared, which also proves that neither Destroy nor the last set_active
    // reached the shell.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"show 3 a s ! 'abc' 'Name'", "hide", "show 3 a s ! '(none)' 'Name'"}));
    EXPECT_TRUE(TouchScreenKeyboard::isSupported()) << "this device reports the iPhone player";
    SetDeviceFactsHooks(DeviceFactsHooks());
    EXPECT_NO_THROW(Gizmos::set_color(Color(1, 0, 0, 1)));
}

// --- value types

TEST_F(RenderScriptApiTest, BoneWeightHashAndTheTwoEqualities) {
    BoneWeight zero;
    EXPECT_EQ(zero.GetHashCode(), 0);
    BoneWeight one;
    one.set_boneIndex1(1);
    EXPECT_EQ(one.GetHashCode(), 4);

    // The two weights differ by one millionth, far more than the spacing of floats near 0.5, so
    // they really are different numbers. The operator allows for a small difference, while Equals
    // compares exactly.
    BoneWeight a, b;
    a.set_weight0(0.5f);
    b.set_weight0(0.5f + 1e-6f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    // The Equals that takes an object needs a box of the same type. A boxed Vector4 with the same
    // 0.5 in front is not equal, although its first number matches.
    auto boxed = MakeRef<System::Boxed<BoneWeight>>(a);
    EXPECT_TRUE(a.Equals(boxed.Get()));
    auto vector = MakeRef<System::Boxed<Vector4>>(Vector4(0.5f, 0, 0, 0));
    EXPECT_FALSE(a.Equals(vector.Get()));
    b = a;
    // The weights are now identical and one bone index differs, so the indices are part of the
    // comparison as well.
    b.set_boneIndex3(2);
    EXPECT_TRUE(a != b);
}

} // namespace TavroEngine::RenderScriptApiTests

// A script with OnRenderImage filters its camera: registered while enabled, in the list its attributes choose, and
// called with the script wrappers of the source and destination.
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine::RenderScriptApiTests {

// What the last call of a filter script received, and how many calls there were. The script object
// is made by the engine, so it leaves its results in a global of this type for the test.
struct ImageFilterCalls {
    Obj<RenderTexture> source, destination;
    int calls = 0;
};
ImageFilterCalls g_ImageFilterCalls;

// A script with OnRenderImage and no attribute, which puts it into the list of final filters. It
// only records its arguments and draws nothing.
class FinalEffect : public ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FinalEffect, ScriptBehaviour)
    void OnRenderImage(Obj<RenderTexture> source, Obj<RenderTexture> destination) {
        g_ImageFilterCalls.source = source;
        g_ImageFilterCalls.destination = destination;
        ++g_ImageFilterCalls.calls;
    }
};
// Has the same method by inheritance. The attribute on its registered method is the only
// difference, and it alone puts the script into the list of opaque filters.
class OpaqueEffect : public FinalEffect {
    TAVRO_SCRIPT_CLASS(OpaqueEffect, FinalEffect)
};
TAVRO_REGISTER_SCRIPT_CLASS(FinalEffect, "RenderScriptApiTests", "TavroEngine.dll") {
    klass.Method<&FinalEffect::OnRenderImage>();
}
TAVRO_REGISTER_SCRIPT_CLASS(OpaqueEffect, "RenderScriptApiTests", "TavroEngine.dll") {
    klass.Method<&OpaqueEffect::OnRenderImage>().Attribute("TavroEngine.ImageEffectOpaque");
}

TEST_F(RenderScriptApiTest, OnRenderImageScriptsAreTheirCamerasImageFilters) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Eye")));
    Obj<Camera> camera = gameObject->AddComponent<Camera>();
    ASSERT_TRUE(camera);
    ::Camera* native = ResolveOrNull<::Camera>(camera.Get());
    ::GameObject* nativeObject = native->GetGameObject();
    // The engine names a script class by an opaque type. The casts turn the address of the class
    // description into that type, and the result is null if the component is not a script
    // behaviour.
    auto add = [&](const ScriptClass& klass) {
        ScriptingClass* opaque = reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&klass));
        return dynamic_object_cast<::ScriptBehaviour>(::AddComponent(*nativeObject, kScriptBehaviourClassID, opaque));
    };
    ::ScriptBehaviour* final = add(FinalEffect::StaticClass());
    ::ScriptBehaviour* opaque = add(OpaqueEffect::StaticClass());
    ASSERT_NE(final, nullptr);
    ASSERT_NE(opaque, nullptr);
    // A reference to the camera's own record and not a copy, so the checks after SetEnabled see
    // the changed lists.
    const ImageFilters& filters = native->GetRenderLoop().m_ImageFilters;
    ASSERT_EQ(filters.GetFinalFilters().size(), 1u);
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);
    EXPECT_EQ(filters.GetOpaqueFilters()[0].component, opaque);

    auto* source = static_cast<::RenderTexture*>(
        ::Object::Produce(::RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    auto* destination = static_cast<::RenderTexture*>(
        ::Object::Produce(::RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    KeepNative(source);
    KeepNative(destination);
    g_ImageFilterCalls = ImageFilterCalls();
    // The callback is called directly with the component it was registered for, so the test needs
    // neither a frame nor a device. The native textures must arrive as wrappers that lead back to
    // them.
    const ImageFilter filter = filters.GetFinalFilters()[0];
    filter.callback(filter.component, source, destination);
    EXPECT_EQ(g_ImageFilterCalls.calls, 1);
    EXPECT_EQ(ResolveOrNull<::RenderTexture>(g_ImageFilterCalls.source.Get()), source);
    EXPECT_EQ(ResolveOrNull<::RenderTexture>(g_ImageFilterCalls.destination.Get()), destination);
    // Lets go of the recorded wrappers, so the global does not hold on to the textures' script
    // objects after the test.
    g_ImageFilterCalls = ImageFilterCalls();

    // Disabling one script removes its entry and leaves the other list alone.
    final->SetEnabled(false);
    EXPECT_TRUE(filters.GetFinalFilters().empty());
    EXPECT_EQ(filters.GetOpaqueFilters().size(), 1u);
}

} // namespace TavroEngine::RenderScriptApiTests

// The render manager's "OnRenderObject" walk: oldest registration first; a behaviour disabled by an earlier call of
// the same walk is not called, and the list keeps its order for the next walk.
#include "engine/render/camera/RenderManager.h"

namespace TavroEngine::RenderScriptApiTests {

// The script objects in the order they were called. The addresses are only compared, never
// followed.
std::vector<const TavroEngine::Object*> g_RenderObjectCalls;
::ScriptBehaviour* g_DisableOnFirstRenderObject = nullptr;

class RenderObjectNote : public ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(RenderObjectNote, ScriptBehaviour)
    void OnRenderObject() {
        // The call is noted before the other script is disabled. The exchange reads the global and
        // sets it to null in one step, so only the first script of a walk disables anything.
        g_RenderObjectCalls.push_back(this);
        if (::ScriptBehaviour* victim = std::exchange(g_DisableOnFirstRenderObject, nullptr))
            victim->SetEnabled(false);
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(RenderObjectNote, "RenderScriptApiTests", "TavroEngine.dll") {
    klass.Method<&RenderObjectNote::OnRenderObject>();
}

TEST_F(RenderScriptApiTest, OnRenderObjectSkipsABehaviourDisabledEarlierInTheWalk) {
    Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Drawer")));
    ::GameObject* nativeObject = ResolveOrNull<::GameObject>(gameObject.Get());
    ScriptingClass* klass =
        reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&RenderObjectNote::StaticClass()));
    ::ScriptBehaviour* scripts[3];
    // All three scripts sit on one object, and the order in which they are added is the order of
    // their registration.
    for (::ScriptBehaviour*& script : scripts) {
        script = dynamic_object_cast<::ScriptBehaviour>(::AddComponent(*nativeObject, kScriptBehaviourClassID, klass));
        ASSERT_NE(script, nullptr);
    }
    g_RenderObjectCalls.clear();
    // The middle script is chosen so that there is one on either side: the first disables it and
    // the third must still be called.
    g_DisableOnFirstRenderObject = scripts[1];
    ::GetRenderManager().InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(g_RenderObjectCalls, (std::vector<const TavroEngine::Object*>{scripts[0]->GetInstance(),
                                                                             scripts[2]->GetInstance()}));
    g_RenderObjectCalls.clear();
    // Disabling took the script out of the list, and enabling it registers it anew. The order
    // becomes first, third, second, with the two others in their old places.
    scripts[1]->SetEnabled(true);
    ::GetRenderManager().InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(g_RenderObjectCalls,
              (std::vector<const TavroEngine::Object*>{scripts[0]->GetInstance(), scripts[2]->GetInstance(),
                                                       scripts[1]->GetInstance()}))
        << "re-enabled, it joins at the end";
}

} // namespace TavroEngine::RenderScriptApiTests

// --- script fields of the gradient class

namespace TavroEngine::RenderScriptApiTests {

// A script class with nothing but a gradient field, so everything the serializer writes here comes
// from that field.
class GradientField : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(GradientField, TavroEngine::Object)
    Ref<Gradient> gradient;
};

TAVRO_REGISTER_SCRIPT_CLASS(GradientField, "RenderScriptApiTests", "TavroEngine.dll") {
    klass.Field<&GradientField::gradient>();
}

// A gradient field is written from the gradient the script object holds and read back into it: the serializer
// reaches the native gradient through the script class itself.
TEST_F(RenderScriptApiTest, AGradientFieldRoundTripsItsNativeGradient) {
    auto source = MakeDetached<GradientField>();
    source->gradient = MakeRef<Gradient>();
    // The changes are made directly in the native gradient behind the script object. They can
    // reach the written bytes only if the serializer follows the pointer.
    GradientNEW& stored = *reinterpret_cast<GradientNEW*>(source->gradient->m_Ptr);
    stored.m_NumColorKeys = 3;
    stored.m_Keys[2] = ColorRGBA32(10, 20, 30, 255);
    stored.m_ColorTimes[1] = 1234;
    // The callbacks below capture nothing and get a single untyped pointer, so the script instance
    // is handed to them inside this small record.
    struct Context {
        System::Object* instance;
    } write{source.Get()};
    DynamicArray<uint8_t> bytes;
    LogCapture log;
    ASSERT_TRUE(WriteToBufferWith(
        bytes, 0,
        [](BinaryWriteTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &GradientField::StaticClass(),
                                 nullptr);
        },
        &write));

    // The gradient field of the target is not filled here. Reading has to leave a gradient in it,
    // which is checked before its pointer is followed.
    auto target = MakeDetached<GradientField>();
    Context read{target.Get()};
    ASSERT_TRUE(ReadFromBufferWith(
        bytes, 0,
        [](BinaryReadTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &GradientField::StaticClass(),
                                 nullptr);
        },
        &read));
    ASSERT_NE(target->gradient, nullptr);
    // The values are looked up in the target's native gradient: the number of keys, a colour at
    // index 2 and a time at index 1, so both arrays are covered. The log must be empty too, as
    // neither direction may complain about the field.
    const GradientNEW& loaded = *reinterpret_cast<GradientNEW*>(target->gradient->m_Ptr);
    EXPECT_EQ(loaded.m_NumColorKeys, 3);
    EXPECT_EQ(loaded.m_Keys[2].r, 10);
    EXPECT_EQ(loaded.m_Keys[2].b, 30);
    EXPECT_EQ(loaded.m_ColorTimes[1], 1234);
    EXPECT_EQ(log.Text(), "");
}

} // namespace TavroEngine::RenderScriptApiTests
