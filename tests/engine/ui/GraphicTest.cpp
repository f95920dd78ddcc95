// The script-side graphics: the update registry's queues and stages, a graphic's mesh and material reaching its
// canvas renderer, masks and their shared stencil materials, and the image's meshes (simple, sliced, filled).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/Material.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/StrokeFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertexData.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/FontUpdateTracker.h"
#include "engine/ui/scripts/Image.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "engine/ui/scripts/RawImage.h"
#include "engine/ui/scripts/Selectable.h"
#include "engine/ui/scripts/Text.h"
#include "engine/ui/scripts/VertexEffects.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Texture2D.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// Both constants exist for what their initialisers do. Within one translation unit namespace-scope
// initialisers run in order of definition, so the script host is asked to start before
// InitializeAnimationModule runs, and both come before the tests. Swapping the two lines would
// swap that order.
const bool s_GraphicScriptHostStarts = StartScriptHostForTestProgram();
// The animator's classes and internal calls, for the animation transition.
const bool s_GraphicAnimation = (InitializeAnimationModule(), true);

using namespace TavroEngine::UI;
using canvastest::Scene;

// Gives each test a fresh scripting manager, a scene and the built-in textures, and owns the
// assets a test makes. A typical test builds objects through MakeGraphic, changes a property,
// calls RunCanvasUpdate, and then reads the native canvas renderer or, after UpdateCanvas, the
// canvas's batch elements.
class GraphicTest : public ::testing::Test {
protected:
    // The order matters: the host is started first, then the manager is produced, and it gets its
    // assembly names before AwakeFromLoad. The log capture is a local, so it stays in force until
    // the function returns.
    void SetUp() override {
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The white texture that untextured graphics send (the player makes it at start-up).
        InitializeBuiltinTextures();
    }
    // Takes things down in order of dependence. The scene goes first because its components refer
    // to the materials, sprites and textures in m_Assets; the scripting manager goes last because
    // wrappers of the earlier objects belong to its scripts.
    void TearDown() override {
        m_Scene.reset();
        CleanupBuiltinTextures();
        // Reverse order lets a test push a dependency before its user. The text test pushes a
        // font's texture and then the font, so here the font is destroyed first and its texture
        // after it.
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            DestroyObjectImmediate(*it);
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }

    // Goes through the script wrapper, so the component is added as a script would add it. The
    // cast result is used unchecked: the argument must be a live game object whose wrapper is a
    // script GameObject. The returned handle can be empty, which is why tests assert on it.
    template <class T> Obj<T> Add(GameObject* gameObject) {
        auto* wrapper = dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(gameObject));
        return wrapper->AddComponent<T>();
    }
    // A UI object with a canvas renderer and a script graphic of type T.
    template <class T> Obj<T> MakeGraphic(const char* name, GameObject* parent) {
        // The native renderer is made along with the object, before the script graphic is added,
        // so the graphic finds it when it is enabled.
        return Add<T>(m_Scene->Make(name, parent, {"CanvasRenderer"}));
    }
    // Raises the event that makes the update registry work through its queues, which sends meshes
    // and materials to the canvas renderers. It does not build batches: a test that reads
    // m_BatchData must call UpdateCanvas afterwards, while one that reads GetVertexCount need not.
    static void RunCanvasUpdate() { TavroEngine::Canvas::SendWillRenderCanvases(); }

    // Produced in SetUp and destroyed in TearDown; the pointer is held without any owning type, so
    // both halves must stay paired.
    ScriptRuntimeManager* m_Scripts = nullptr;
    // Built with the fixture object, hence before SetUp. Tests that install their own managers
    // reset it early, and the reset in TearDown then does nothing because the pointer is already
    // empty.
    std::unique_ptr<Scene> m_Scene = std::make_unique<Scene>();
    // Owned by the fixture. An object pushed here must not be destroyed by the test itself as
    // well, and must be pushed after the things it depends on.
    std::vector<Object*> m_Assets;
};

// The set pairs a list with a map from element to index, and the checks follow both. Removing 2
// from 1, 2, 3, 4 moves the last element into its slot, giving 1, 4, 3, so list order is not kept
// across removals.
TEST(IndexedSet, RemovalSwapsWithTheLastAndInsertionIsRefused) {
    Collections::IndexedSet<int> set;
    for (int v : {1, 2, 3, 4})
        set.Add(v);
    // Adding an element already present changes nothing, so the count stays 4.
    set.Add(2);
    EXPECT_EQ(set.Count(), 4);
    set.Remove(2);
    EXPECT_EQ(set[0], 1);
    EXPECT_EQ(set[1], 4);
    EXPECT_EQ(set[2], 3);
    // The moved element's index must be rewritten too: 4 was at index 3 and is now found at 1.
    EXPECT_EQ(set.IndexOf(4), 1);
    // Removing 1 from 1, 4, 3 brings 3 into slot 0. That slot has to be tested again before moving
    // on, otherwise 3 would be skipped and the count would be 2.
    set.RemoveAll([](const int& v) { return v == 1 || v == 3; });
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set[0], 4);
    EXPECT_THROW(set.Insert(0, 5), System::NotSupportedException);
    EXPECT_THROW(set.GetEnumerator(), System::NotImplementedException);
    // The indexer's set moves the mapping to the new element; a copy keeps the list's order.
    set.Add(7);
    // The list is 4, 7 here. Replacing slot 0 gives 9, 7, and the old element 4 must leave the
    // index map as well, or Contains would still find it.
    set.Set(0, 9);
    EXPECT_FALSE(set.Contains(4));
    EXPECT_EQ(set.IndexOf(9), 0);
    int copied[3] = {0, 0, 0};
    // The second argument is the first index written in the target, so slot 0 keeps its zero and
    // the array ends as 0, 9, 7.
    set.CopyTo(copied, 1);
    EXPECT_EQ(copied[1], 9);
    EXPECT_EQ(copied[2], 7);
    EXPECT_FALSE(set.IsReadOnly());
}

// A queued element that is not a component: it goes by its own IsDestroyed only before the stages start.
class PlainElement : public System::Object, public ICanvasElement {
public:
    // What IsDestroyed reports. Set before the update it makes the registry drop the element; set
    // during the update it has no effect on the remaining stages.
    bool destroyed = false;
    // Makes the first Rebuild call mark the element destroyed. That call is the prelayout stage as
    // long as the element is queued for layout.
    bool dieInPrelayout = false;
    // The stage numbers in the order they arrived, so a test can check both which stages ran and
    // their sequence.
    std::vector<int> stages;
    // The stage is recorded before the element marks itself destroyed, so the call in which it
    // dies still appears in the list.
    void Rebuild(CanvasUpdate executing) override {
        stages.push_back(int(executing));
        if (dieInPrelayout)
            destroyed = true;
    }
    Obj<TavroEngine::Transform> transform_() override { return {}; }
    bool IsDestroyed() override { return destroyed; }
    System::String ElementName() override { return System::String(u"Plain"); }
    System::Object* ElementObject() override { return this; }
};

// Two elements enter the layout queue, one already destroyed and one that dies in stage 0. The
// first is removed when the queue is cleaned at the start and records nothing; the second goes on
// to stages 1 and 2, because its own IsDestroyed is not asked again between stages.
TEST_F(GraphicTest, APlainElementGoneDuringTheUpdateStillGetsItsLaterStages) {
    // The two references keep the elements alive through the update; registration is handed plain
    // pointers.
    const Ref<PlainElement> dying = MakeRef<PlainElement>(), gone = MakeRef<PlainElement>();
    dying->dieInPrelayout = true;
    gone->destroyed = true;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(dying.Get());
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(gone.Get());
    RunCanvasUpdate();
    EXPECT_EQ(dying->stages, (std::vector<int>{0, 1, 2})) << "valid while it is there at all";
    EXPECT_TRUE(gone->stages.empty()) << "dropped before the stages";
}

// Follows one graphic from its setters to the batch. Enabling and colouring mark it dirty, the
// canvas update rebuilds its mesh into the native renderer, and UpdateCanvas turns that into a
// render element.
TEST_F(GraphicTest, AGraphicsMeshAndMaterialReachItsCanvasRenderer) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    Obj<Image> image = MakeGraphic<Image>("Image", canvas->GetGameObject());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->verticesDirty()) << "enabling queues the graphic";
    image->set_color(TavroEngine::Color(1, 0, 0, 1));
    RunCanvasUpdate();
    EXPECT_FALSE(image->verticesDirty());
    auto* renderer = image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get();
    ASSERT_NE(renderer, nullptr);
    UI::CanvasRenderer* native = ResolveOrNull<UI::CanvasRenderer>(renderer);
    EXPECT_EQ(native->GetVertexCount(), 4) << "the white quad of a graphic without sprite";
    canvas->UpdateCanvas();
    ASSERT_EQ(canvas->m_BatchData.elements.size(), 1u);
    const UI::RenderElement& e = canvas->m_BatchData.elements[0];
    // The default rectangle is 100 x 100 around the origin, so its corners lie at 50 units. Vertex
    // 0 is the bottom left corner and vertex 2 the opposite one.
    EXPECT_EQ(e.vertices[2].position, Vector3f(50, 50, 0));
    // Colours reach the vertices as bytes: 1 becomes 255 and 0 stays 0.
    EXPECT_EQ(e.vertices[0].color[0], 255);
    EXPECT_EQ(e.vertices[0].color[1], 0);
    EXPECT_EQ(e.texture, GetWhiteTexture()->GetInstanceID()) << "sent, not left to the material";

    // The same colour again queues nothing.
    image->set_color(TavroEngine::Color(1, 0, 0, 1));
    // This tells something only because the update above cleared the flag; without that the
    // graphic would still be dirty from the first colour.
    EXPECT_FALSE(image->verticesDirty());
    // Disabling clears the renderer.
    image->set_enabled(false);
    // Read with no canvas update in between: disabling empties the native renderer at once, not at
    // the next rebuild.
    EXPECT_EQ(native->GetVertexCount(), 0);
}

// One mask with two children that use the same base material. Both children need the same stencil
// settings, so StencilMaterial keeps a single entry with a use count, and the entry must go when
// the second user lets go of it.
TEST_F(GraphicTest, MaskedGraphicsShareOneStencilMaterial) {
    Material* base = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(base);
    const Obj<TavroEngine::Material> baseWrapper =
        Obj<TavroEngine::Object>(GetScriptingWrapper(base)).As<TavroEngine::Material>();
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    GameObject* maskObject = m_Scene->Make("Mask", canvas->GetGameObject(), {"CanvasRenderer"});
    Obj<Image> maskImage = Add<Image>(maskObject);
    maskImage->set_material(baseWrapper);
    Obj<Mask> mask = Add<Mask>(maskObject);
    ASSERT_TRUE(mask);
    Obj<Image> a = MakeGraphic<Image>("A", maskObject);
    Obj<Image> b = MakeGraphic<Image>("B", maskObject);
    a->set_material(baseWrapper);
    b->set_material(baseWrapper);
    // Taken after the mask and both children exist but before their materials are asked for.
    // Comparing with this number, not with zero, keeps the test independent of entries left by
    // others.
    const size_t before = StencilMaterial::Entries().size();
    // Asking for the modified material is what makes the stencil entry: the call for A creates it,
    // and the one for B finds it and raises the count to 2.
    Obj<TavroEngine::Material> materialA = a->material();
    Obj<TavroEngine::Material> materialB = b->material();
    ASSERT_EQ(StencilMaterial::Entries().size(), before + 1);
    EXPECT_EQ(materialA.Get(), materialB.Get());
    EXPECT_EQ(StencilMaterial::Entries().back().count, 2);
    EXPECT_EQ(StencilMaterial::Entries().back().stencilID, 1);
    // The value counts the masks above a graphic. A and B have one mask above them and get 1,
    // which is also the stencil ID of their entry.
    EXPECT_EQ(a->stencilValue(), 1);
    EXPECT_EQ(maskImage->stencilValue(), 0) << "a mask's own graphic does not count its mask";

    UI::CanvasRenderer* maskRenderer = ResolveOrNull<UI::CanvasRenderer>(
        maskImage->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get());
    EXPECT_TRUE(maskRenderer->IsMask());
    // Hiding the mask's graphic must not stop it from writing stencil, so the mask switches to a
    // copy of the material with another colour mask. The new ID reaches the renderer with the next
    // canvas update.
    mask->set_showMaskGraphic(false);
    RunCanvasUpdate();
    EXPECT_NE(maskRenderer->GetMaterialID(), base->GetInstanceID()) << "the mask's own colour-mask copy";

    // Disabling A gives back one use, leaving 1, and disabling B removes the entry. The count
    // falls to exactly 1 although a canvas update ran since the materials were fetched, so
    // repeated requests by one graphic do not add up.
    a->set_enabled(false);
    EXPECT_EQ(StencilMaterial::Entries().back().count, 1);
    b->set_enabled(false);
    EXPECT_EQ(StencilMaterial::Entries().size(), before);
    mask->set_enabled(false);
    // The native mask flag falls as soon as the mask component is disabled, without a canvas
    // update.
    EXPECT_FALSE(maskRenderer->IsMask());
}

// Covers the two fallbacks for a material that lacks the needed properties. StencilMaterial::Add
// refuses with an empty result, while the mask warns and still hands out its copy, so the two
// callers must treat a missing property differently.
TEST_F(GraphicTest, MaterialsWithoutStencilOrColourMaskAreNamedInTheWarnings) {
    auto* plain = static_cast<Material*>(
        Object::Produce(Material::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    plain->Reset();
    plain->SetName("Plain");
    m_Assets.push_back(plain);
    const Obj<TavroEngine::Material> wrapper =
        Obj<TavroEngine::Object>(GetScriptingWrapper(plain)).As<TavroEngine::Material>();
    GameObject* maskObject = m_Scene->Make("Mask", nullptr, {"CanvasRenderer"});
    Add<Image>(maskObject);
    Obj<Mask> mask = Add<Mask>(maskObject);

    LogCapture log;
    EXPECT_FALSE(StencilMaterial::Add(wrapper, 1));
    // This message carries just the material's name; the mask's message below carries the object's
    // full string form with its type. The exact texts are part of what is checked.
    EXPECT_TRUE(log.Contains("Material Plain doesn't have stencil properties"));
    EXPECT_TRUE(mask->GetModifiedMaterial(wrapper)) << "the mask still uses its copy";
    EXPECT_TRUE(log.Contains("Material Plain (TavroEngine.Material) doesn't have color mask"));
    mask->set_enabled(false);
}

// The time the fake clock returns, in seconds. It lives at namespace scope because FlashClock is a
// plain function and cannot capture a test's local; the test sets it anew at its start.
double gFlashClock = 0;
double FlashClock() {
    return gFlashClock;
}

// Submitting clicks at once and starts a coroutine that holds the pressed tint for one fade and
// then returns to the current state. Coroutines advance through delayed calls and fades follow the
// time manager, so the test has to install and drive both.
TEST_F(GraphicTest, ASubmittedButtonFlashesPressedForOneFadeAndReturns) {
    // A clock and the delayed calls that resume coroutines, frame by frame.
    gFlashClock = 10.0;
    // Installed before the time manager is produced, so the manager's first reading already comes
    // from the controlled clock.
    SetRealClockFunction(&FlashClock);
    auto* time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    time->Reset();
    time->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(kTimeManagerSlot, time);
    auto* delayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kDelayedCallManagerSlot, delayed);
    // One simulated frame of 0.05 s. The clock moves first, then the time manager takes it over,
    // then delayed calls run, so a resumed coroutine sees the new frame's time. Running the calls
    // first would leave them one frame behind.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            gFlashClock += 0.05;
            time->AdvanceFrame();
            delayed->Update(kRunDynamicFrameRate);
        }
    };

    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    GameObject* buttonObject = m_Scene->Make("Button", canvas->GetGameObject(), {"CanvasRenderer"});
    Obj<Image> image = Add<Image>(buttonObject);
    Obj<Button> button = Add<Button>(buttonObject);
    button->set_targetGraphic(image);
    ColorBlock colors = button->colors();
    colors.set_pressedColor(TavroEngine::Color(1, 0, 0, 1));
    colors.set_fadeDuration(0.2f);
    button->set_colors(colors);
    // Two frames let any tween started by the new colours settle, so the normal tint is read from
    // a steady state.
    frames(2);
    UI::CanvasRenderer* renderer =
        ResolveOrNull<UI::CanvasRenderer>(image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get());
    ASSERT_EQ(renderer->GetColor().g, 1.0f);

    int clicks = 0;
    button->onClick()->AddListener(System::Unbound([&] { ++clicks; }));
    // The event data may be an empty reference here. The click is counted before any frame passes,
    // so the listener runs inside OnSubmit and not in the coroutine.
    button->OnSubmit(Ref<TavroEngine::EventSystems::BaseEventData>());
    EXPECT_EQ(clicks, 1);
    // Three frames are 0.15 s of the 0.2 s fade from white to red. The green channel is on its way
    // from 1 to 0, and the loose bound of 0.9 leaves the exact curve open.
    frames(3);
    EXPECT_LT(renderer->GetColor().g, 0.9f) << "pressed while the fade runs";
    // Twelve more frames make 0.75 s in total. The pressed fade and the fade back take 0.2 s each,
    // so both are over with time to spare and the tint can be compared exactly.
    frames(12);
    EXPECT_EQ(renderer->GetColor().g, 1.0f) << "back to the normal tint after the flash";

    // The scene goes while both managers still exist, because its components may have coroutines
    // and tweens pending. Each context slot is then cleared before its manager is destroyed, so
    // the context never holds a dangling pointer.
    m_Scene.reset();
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    DestroySingleObject(delayed);
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(time);
    SetRealClockFunction(nullptr);
}

// Holding the track beside the scrollbar's handle steps the value by the handle size at once and at the end of every
// frame, toward the pointer, until the release; the repeat then stops itself, and a second hold starts afresh.
TEST_F(GraphicTest, HoldingAScrollbarsTrackStepsUntilTheRelease) {
    auto* delayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kDelayedCallManagerSlot, delayed);
    // Runs just the calls due at the end of a frame, which is where the scrollbar's repeat waits.
    // No time manager is needed, since the repeat counts frames and not seconds.
    auto endOfFrame = [&] { delayed->Update(kEndOfFrame); };
    Add<TavroEngine::EventSystems::EventSystem>(m_Scene->Make("EventSystem", nullptr, {}));
    GameObject* track = m_Scene->Make("Track", nullptr, {});
    Add<Image>(track);
    Obj<TavroEngine::RectTransform> trackRect = dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(track))
                                                    ->transform()
                                                    .As<TavroEngine::RectTransform>();
    // The track spans x -100 to 100. The handle covers 0.2 of it, 40 units, and travels the other
    // 160: at value v its left edge lies at -100 + 160v.
    trackRect->set_sizeDelta(TavroEngine::Vector2(200, 20));
    GameObject* handle = m_Scene->Make("Handle", track, {});
    Obj<Scrollbar> bar = Add<Scrollbar>(track);
    bar->set_handleRect(dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(handle))
                            ->transform()
                            .As<TavroEngine::RectTransform>());
    bar->set_value(0);
    Ref<TavroEngine::EventSystems::PointerEventData> press(new TavroEngine::EventSystems::PointerEventData(nullptr));
    press->position = TavroEngine::Vector2(95, 0); // right of the handle (x -100..-60 at value 0)
    // The second round shows that the first hold's repeat is really over: if it still ran, two
    // repeats would step in one frame and the value would pass start + 0.4. At 0.4 the handle
    // spans -36 to 4, so the pointer at 95 stays to its right and the direction does not flip.
    for (int hold = 0; hold < 2; ++hold) {
        const float start = bar->value();
        bar->OnPointerDown(press);
        EXPECT_NEAR(bar->value(), start + 0.2f, 1e-5f) << "the first step at once";
        endOfFrame();
        EXPECT_NEAR(bar->value(), start + 0.4f, 1e-5f);
        bar->OnPointerUp(press);
        // Two frames, not one: the first lets the waiting repeat notice the release, the second
        // would show a step from a repeat that had not ended.
        endOfFrame();
        endOfFrame();
        EXPECT_NEAR(bar->value(), start + 0.4f, 1e-5f) << "released: no more steps";
        // Brings the handle back to -100..-60, so the pointer lies beside it again when the next
        // hold begins.
        bar->set_value(0);
    }
    m_Scene.reset();
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    DestroySingleObject(delayed);
    // The current event system is static and so can outlast the scene. The sprite swap test
    // expects that none is set when it starts.
    TavroEngine::EventSystems::EventSystem::set_current(nullptr);
}

// One row of the radial cut table: the inputs of Image::RadialCut and the four corners it must
// leave behind.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    // The corner the sweep turns around. In the rows below 0 is the bottom left and 2 the top
    // right.
    int32_t origin;
    bool clockwise;
    float amount;
    std::vector<Vector2f> positions; // on a unit quad
};

// Cuts a unit quad in place and compares the corners. A quarter of 90 degrees is 22.5 degrees,
// whose tangent is 0.414: clockwise from the bottom left the edge meets the top at x = 0.414,
// counter-clockwise it meets the right side at y = 0.414, and around the top right it meets the
// bottom at x = 1 - 0.414 = 0.586.
TEST(ImageFill, RadialCutsFollowTheUnitQuadTable) {
    // A cut keeps four corners even when the shape is a triangle; two of them then coincide. At
    // half the edge runs through the far corner, so (1, 1) appears twice.
    const FillCase cases[] = {
        {"radial 90, bottom left, clockwise, half", Image::FillMethod::Radial90, 0, true, 0.5f,
         {{0, 0}, {0, 1}, {1, 1}, {1, 1}}},
        {"radial 90, bottom left, clockwise, quarter", Image::FillMethod::Radial90, 0, true, 0.25f,
         {{0, 0}, {0, 1}, {0.414f, 1}, {0.414f, 1}}},
        {"radial 90, bottom left, counter-clockwise, quarter", Image::FillMethod::Radial90, 0, false, 0.25f,
         {{0, 0}, {1, 0.414f}, {1, 0.414f}, {1, 0}}},
        {"radial 90, top right, clockwise, quarter", Image::FillMethod::Radial90, 2, true, 0.25f,
         {{0.586f, 0}, {0.586f, 0}, {1, 1}, {1, 0}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The corners run bottom left, top left, top right, bottom right. RadialCut overwrites
        // both arrays, so they are built anew for each row, and equal starting values let the
        // texture coordinates be checked against the positions.
        TavroEngine::Vector2 xy[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        TavroEngine::Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        ASSERT_TRUE(Image::RadialCut(xy, uv, c.amount, c.clockwise, c.origin));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(xy[i].x, c.positions[size_t(i)].x, 1e-3f) << i;
            EXPECT_NEAR(xy[i].y, c.positions[size_t(i)].y, 1e-3f) << i;
            EXPECT_NEAR(uv[i].x, xy[i].x, 1e-6f) << "texture coordinates are cut like the positions";
        }
    }
    TavroEngine::Vector2 xy[4], uv[4];
    // False means there is nothing to draw. The amount 0.0005 lies below the limit of 0.001, so
    // the caller must add no quad and must not use the arrays.
    EXPECT_FALSE(Image::RadialCut(xy, uv, 0.0005f, true, 0)) << "an empty piece";
}

// Checks vertex counts by image type, then exact positions of a sliced corner, then how the fill
// setters treat unusual values. The later parts build on the image's last settings, so their order
// matters.
TEST_F(GraphicTest, FilledAndSlicedImagesBuildTheirMeshes) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    // A 64 x 64 pixel sprite with borders of 16 pixels at the canvas's reference density: a pixel per unit.
    Sprite* sprite = canvastest::MakeSprite(64, 16, 100.0f);
    m_Assets.push_back(sprite);
    Obj<Image> image = MakeGraphic<Image>("Image", canvas->GetGameObject());
    image->set_sprite(Obj<TavroEngine::Sprite>(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite))));
    image->rectTransform()->set_sizeDelta(TavroEngine::Vector2(200, 200));
    UI::CanvasRenderer* native =
        ResolveOrNull<UI::CanvasRenderer>(image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get());

    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        float amount;
        bool fillCenter;
        int32_t vertices;
    };
    // Counts are four per quad. Sliced has 3 x 3 cells, 36, or 32 without the centre. Radial 360
    // at 0.3 covers 1.2 quadrants, one whole and 0.2 of the next, so 8. Radial 180 at 0.75 covers
    // 1.5 halves, also 8.
    const Case cases[] = {
        {"simple", Image::Type::Simple, Image::FillMethod::Radial360, 1, true, 4},
        {"sliced", Image::Type::Sliced, Image::FillMethod::Radial360, 1, true, 36},
        {"sliced without centre", Image::Type::Sliced, Image::FillMethod::Radial360, 1, false, 32},
        {"radial 360 at 0.3: two quadrants", Image::Type::Filled, Image::FillMethod::Radial360, 0.3f, true, 8},
        {"radial 180 at 0.75: two halves", Image::Type::Filled, Image::FillMethod::Radial180, 0.75f, true, 8},
        {"horizontal", Image::Type::Filled, Image::FillMethod::Horizontal, 0.25f, true, 4},
        {"nothing below 0.001", Image::Type::Filled, Image::FillMethod::Horizontal, 0.0005f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->set_type(c.type);
        image->set_fillMethod(c.method);
        image->set_fillAmount(c.amount);
        image->set_fillCenter(c.fillCenter);
        // Queued explicitly, so the count below comes from a rebuild with this row's settings even
        // when a row repeats the values already in force.
        image->SetVerticesDirty();
        RunCanvasUpdate();
        EXPECT_EQ(native->GetVertexCount(), c.vertices);
    }
    // Sliced: the corner cells keep the border's size.
    image->set_type(Image::Type::Sliced);
    image->set_fillCenter(true);
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    const UI::RenderElement& e = canvas->m_BatchData.elements[0];
    // The rectangle starts at -100 and the border is 16 units, so the inner corner of the bottom
    // left cell lies at -84. It does not scale with the 200-unit rectangle.
    EXPECT_FLOAT_EQ(e.vertices[2].position.x, -84.0f);
    EXPECT_FLOAT_EQ(e.vertices[2].position.y, -84.0f);

    // Fill values are repaired.
    image->set_fillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // NaN fails ordinary range comparisons, so clamping has to catch it by itself; it becomes 0,
    // an empty fill.
    image->set_fillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.0f);
    image->set_fillMethod(Image::FillMethod::Radial90);
    // Origin 3 is valid for Radial90, which has four corners, but not for Horizontal, which has
    // two sides. Changing the method therefore puts the origin back to 0, and callers must set the
    // origin after the method.
    image->set_fillOrigin(3);
    image->set_fillMethod(Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), 0);
    // The type is still Sliced at this point, so the preferred width is 16 + 16, the least that
    // shows both borders, and not the sprite's 64.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32.0f) << "sliced: the two borders";
}

// Checks the number of tiles for three sizes and, for the smallest, where the cut tile begins and
// how much of the texture it shows.
TEST_F(GraphicTest, TiledImagesRepeatTheCentreAndCutTheLastTile) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    // 30 x 30 pixels without border at the canvas's reference density: 30-unit tiles.
    Sprite* sprite = canvastest::MakeSprite(30, 0, 100.0f);
    m_Assets.push_back(sprite);
    Obj<Image> image = MakeGraphic<Image>("Image", canvas->GetGameObject());
    image->set_sprite(Obj<TavroEngine::Sprite>(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite))));
    image->set_type(Image::Type::Tiled);
    UI::CanvasRenderer* native =
        ResolveOrNull<UI::CanvasRenderer>(image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get());
    struct Case {
        float width, height;
        int32_t vertices, slack; // float accumulation may leave one thin extra tile a row or column
    };
    // Four tiles a row; two rows for 45; past 100 tiles an axis the tile size is recomputed for both axes.
    for (const Case& c : {Case{100, 30, 16, 0}, Case{100, 45, 32, 0}, Case{30000, 60, 40000, 4 * 201}}) {
        SCOPED_TRACE(c.width);
        image->rectTransform()->set_sizeDelta(TavroEngine::Vector2(c.width, c.height));
        RunCanvasUpdate();
        // A slack of 0 makes this an exact comparison, so just the largest size tolerates extra
        // tiles.
        EXPECT_NEAR(native->GetVertexCount(), c.vertices, c.slack);
        if (c.width == 100 && c.height == 30) {
            canvas->UpdateCanvas();
            const UI::RenderElement& e = canvas->m_BatchData.elements[0];
            // Vertex 12 opens the fourth quad. Three tiles of 30 lie before it, so it starts at
            // -50 + 90 = 40, and the rest of 10 units ends at 50 and shows 10/30 of the texture.
            EXPECT_FLOAT_EQ(e.vertices[12].position.x, 40.0f) << "the last tile starts at 90 (rect from -50)";
            EXPECT_FLOAT_EQ(e.vertices[14].position.x, 50.0f);
            EXPECT_NEAR(e.vertices[14].uv0.x, 1.0f / 3.0f, 1e-5f) << "and shows a third of the texture";
        }
    }
}

TEST_F(GraphicTest, RawImagesShowAPartOfATextureAtItsNativeSize) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(255, 128, kTexFormatRGBA32));
    m_Assets.push_back(texture);
    Obj<RawImage> image = MakeGraphic<RawImage>("Raw", canvas->GetGameObject());
    image->set_texture(Obj<TavroEngine::Object>(GetScriptingWrapper(texture)).As<TavroEngine::Texture>());
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta().x, 255);
    EXPECT_EQ(image->rectTransform()->sizeDelta().y, 128);
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    const UI::RenderElement& e = canvas->m_BatchData.elements[0];
    // An odd native width: the quad ends at 255/256 of the rectangle's width from its left edge.
    EXPECT_FLOAT_EQ(e.vertices[0].position.x, -127.5f);
    // The width of 255 is padded to 256, so the quad covers 255/256 of the rectangle and ends near
    // 126.5 instead of 127.5. The height of 128 is already even, so the top stays at 64.
    EXPECT_FLOAT_EQ(e.vertices[2].position.x, -127.5f + 255.0f * 255.0f / 256.0f);
    EXPECT_FLOAT_EQ(e.vertices[2].position.y, 64.0f);

    image->set_uvRect(TavroEngine::Rect(0.25f, 0.25f, 0.5f, 0.5f));
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    // The uv rectangle starts at 0.25 and is 0.5 wide and high, so vertex 0 carries 0.25 and the
    // opposite vertex 2 carries 0.75.
    EXPECT_FLOAT_EQ(canvas->m_BatchData.elements[0].vertices[0].uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(canvas->m_BatchData.elements[0].vertices[2].uv0.y, 0.75f);

    // Without a texture the white one stands in, its size included: a quarter of its width is one texel, which the
    // padding to even sizes draws over half the rectangle.
    const float whiteWidth = float(GetWhiteTexture()->GetDataWidth());
    const float whiteHeight = float(GetWhiteTexture()->GetDataHeight());
    Obj<RawImage> blank = MakeGraphic<RawImage>("Blank", canvas->GetGameObject());
    blank->set_uvRect(TavroEngine::Rect(0, 0, 0.25f, 1));
    blank->SetNativeSize();
    // The native size is the texture's size times the uv rectangle's, rounded: a quarter of the
    // width but the full height.
    EXPECT_EQ(blank->rectTransform()->sizeDelta().x, std::round(whiteWidth * 0.25f));
    EXPECT_EQ(blank->rectTransform()->sizeDelta().y, whiteHeight);
    blank->rectTransform()->set_sizeDelta(TavroEngine::Vector2(100, 100));
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    ASSERT_EQ(canvas->m_BatchData.elements.size(), 2u);
    // The second graphic under the canvas gives the second element. One texel padded to two fills
    // half of the 100 units, so the quad runs from -50 to 0.
    const UI::RenderElement& b = canvas->m_BatchData.elements[1];
    EXPECT_FLOAT_EQ(b.vertices[0].position.x, -50.0f);
    EXPECT_FLOAT_EQ(b.vertices[2].position.x, 0.0f);
    EXPECT_EQ(b.texture, GetWhiteTexture()->GetInstanceID());
}

// Walks through the outcomes of the alpha test in turn: off, transparent, opaque, outside,
// unreadable texture and tightly packed sprite. The last two change the shared texture and sprite,
// so they have to come last.
TEST_F(GraphicTest, AlphaHitTestReadsTheSpriteTexelUnderThePoint) {
    // A 100 x 50 texture, transparent on its left half and opaque on its right half, under a 100 x 50 pixel sprite.
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(100, 50, kTexFormatRGBA32));
    // Set before the pixels are written and taken back further down, where the unreadable case
    // begins.
    texture->SetIsReadable(true);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, x < 50 ? 0.0f : 1.0f));
    m_Assets.push_back(texture);
    // The helper's size does not matter here: the sprite's rectangle, its texture rectangle and
    // its texture are replaced by hand on the next lines. The three must agree for the texel
    // mapping below to hold.
    Sprite* sprite = canvastest::MakeSprite(0, 0, 100.0f);
    sprite->m_Rect = Rectf(0, 0, 100, 50);
    sprite->GetRenderData().textureRect = Rectf(0, 0, 100, 50);
    sprite->GetRenderData().texture = texture;
    m_Assets.push_back(sprite);

    // An image of 200 x 100 units at the origin without canvas: screen points are its local points.
    Obj<Image> image = MakeGraphic<Image>("Image", nullptr);
    image->set_sprite(Obj<TavroEngine::Sprite>(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite))));
    image->rectTransform()->set_sizeDelta(TavroEngine::Vector2(200, 100));
    const Obj<TavroEngine::Camera> noCamera;
    EXPECT_TRUE(image->IsRaycastLocationValid(TavroEngine::Vector2(-80, 0), noCamera)) << "threshold 1: test off";
    // Points map from 200 units to 100 texels. At x = -80 that is (−80 + 100) / 2 = texel 10,
    // transparent and below the threshold; at 80 it is texel 90, opaque. The point at -500 is
    // clamped to the left edge, which is transparent too.
    image->set_eventAlphaThreshold(0.5f);
    EXPECT_FALSE(image->IsRaycastLocationValid(TavroEngine::Vector2(-80, 0), noCamera));
    EXPECT_TRUE(image->IsRaycastLocationValid(TavroEngine::Vector2(80, 0), noCamera));
    EXPECT_FALSE(image->IsRaycastLocationValid(TavroEngine::Vector2(-500, 0), noCamera)) << "the nearest edge decides";

    // A texture scripts may not read: the test is off, with an error. A tightly packed sprite has no texture
    // rectangle to test in: that exception reaches the caller.
    texture->SetIsReadable(false);
    {
        LogCapture log;
        EXPECT_TRUE(image->IsRaycastLocationValid(TavroEngine::Vector2(-80, 0), noCamera));
        EXPECT_TRUE(log.Contains("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read."));
    }
    // With this value the sprite no longer counts as rectangle-packed, and asking for its texture
    // rectangle throws. The texture is still unreadable, yet the log stays empty of the threshold
    // message, so the rectangle is read before the guarded pixel access.
    sprite->GetRenderData().settingsRaw = 1;
    {
        LogCapture log;
        try {
            image->IsRaycastLocationValid(TavroEngine::Vector2(-80, 0), noCamera);
            // Reached when no exception came. A try block is used so that the message can be
            // compared as well as the type.
            ADD_FAILURE() << "the packing exception was swallowed";
        } catch (const TavroEngine::TavroException& exception) {
            EXPECT_EQ(exception.Message().ToUTF8(), "Sprite is not rectangle-packed. TextureRect is invalid.");
        }
        EXPECT_FALSE(log.Contains("clickAlphaThreshold")) << "outside the guard: nothing logged";
    }
}

// Sprite swap: a state shows its sprite through the image's override, the normal state and the cleared look of a
// disabled control show the image's own sprite. Selecting on a press needs an event system.
TEST_F(GraphicTest, ASpriteSwapShowsTheStatesSpriteAndTheClearedLookTheImagesOwn) {
    // Each call makes a separate sprite, leaves its ownership to the fixture and returns the
    // script wrapper, so the three sprites can be told apart by identity.
    auto made = [&] {
        Sprite* sprite = canvastest::MakeSprite(16, 0, 100.0f);
        m_Assets.push_back(sprite);
        return Obj<TavroEngine::Sprite>(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite)));
    };
    const Obj<TavroEngine::Sprite> own = made(), lit = made(), pressed = made();
    GameObject* buttonObject = m_Scene->Make("Button", nullptr, {"CanvasRenderer"});
    Obj<Image> image = Add<Image>(buttonObject);
    image->set_sprite(own);
    Obj<Button> button = Add<Button>(buttonObject);
    ASSERT_EQ(button->image(), image) << "the target graphic found on the object, as an image";
    // No disabled sprite is set, which is what makes the disabled state below fall back to the
    // image's own.
    SpriteState sprites;
    sprites.set_highlightedSprite(lit);
    sprites.set_pressedSprite(pressed);
    button->set_spriteState(sprites);
    button->set_transition(Selectable::Transition::SpriteSwap);

    Ref<TavroEngine::EventSystems::PointerEventData> data(new TavroEngine::EventSystems::PointerEventData(nullptr));
    button->OnPointerEnter(data);
    EXPECT_EQ(image->overrideSprite(), lit);
    // The exception comes from selecting, before the press takes effect. The same press is
    // repeated once an event system exists, and then shows the pressed sprite.
    EXPECT_THROW(button->OnPointerDown(data), System::NullReferenceException) << "no event system to select with";
    EXPECT_THROW(button->Select(), System::NullReferenceException);
    Add<TavroEngine::EventSystems::EventSystem>(m_Scene->Make("EventSystem", nullptr, {}));
    button->OnPointerDown(data);
    EXPECT_EQ(image->overrideSprite(), pressed);
    button->set_interactable(false);
    EXPECT_EQ(image->overrideSprite(), own) << "no disabled sprite: the own one";
    button->set_interactable(true);
    // The pointer is still down inside the button, and disabling interaction did not forget that,
    // so the pressed look returns and not the highlighted one.
    EXPECT_EQ(image->overrideSprite(), pressed);
    button->set_enabled(false);
    EXPECT_EQ(image->overrideSprite(), own) << "the cleared look";
    // Clears the static reference, so that a later test does not find this test's event system as
    // the current one.
    TavroEngine::EventSystems::EventSystem::set_current(nullptr);
}

// The animation transition fires the state's trigger on the object's animator, after resetting the four names, so
// only the newest state is asked for; without a controller nothing is fired.
TEST_F(GraphicTest, TheAnimationTransitionLeavesOnlyTheStatesTriggerSet) {
    auto* controller = static_cast<::AnimatorController*>(
        Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    m_Assets.push_back(controller);
    {
        using namespace animatorfixtures;
        // The controller's asset is built in the controller's own allocator, so its memory lives
        // as long as the controller does.
        kinetra::memory::Allocator& a = controller->GetAllocator();
        // The animator finds parameters by the hash of their name. The highlighted one is called
        // Glow, not by its default name, so the test also shows that the configured name is used.
        std::initializer_list<std::pair<uint32_t, uint32_t>> triggers = {
            {AnimationNameHash("Normal"), kinetra::kTriggerType},
            {AnimationNameHash("Glow"), kinetra::kTriggerType},
            {AnimationNameHash("Pressed"), kinetra::kTriggerType},
            {AnimationNameHash("Disabled"), kinetra::kTriggerType}};
        controller->SetAsset(LayeredController(a, {{1, 0, 1}}, Parameters(a, triggers)), 0);
    }
    GameObject* buttonObject = m_Scene->Make("Button", nullptr, {"CanvasRenderer"});
    Add<Image>(buttonObject);
    Obj<Button> button = Add<Button>(buttonObject);
    Obj<TavroEngine::Animator> animator = Add<TavroEngine::Animator>(buttonObject);
    ASSERT_EQ(button->animator(), animator);
    Ref<AnimationTriggers> triggers = MakeRef<AnimationTriggers>();
    triggers->set_highlightedTrigger(System::String(u"Glow"));
    button->set_animationTriggers(triggers);
    button->set_transition(Selectable::Transition::Animation);
    // Reads a trigger as a bool: true while it is set and not yet used up by a transition. Nothing
    // advances the animator in this test, so a fired trigger stays visible until the button resets
    // it.
    auto set = [&](const char16_t* name) { return animator->GetBool(System::String(name)); };

    Ref<TavroEngine::EventSystems::PointerEventData> data(new TavroEngine::EventSystems::PointerEventData(nullptr));
    button->OnPointerEnter(data);
    EXPECT_FALSE(set(u"Glow")) << "no controller: nothing fired";
    // Assigned after the first pointer enter. The state changes before it fire nothing and are not
    // made up for later, so the next expectations start with the pointer leaving.
    animator->set_runtimeAnimatorController(
        Obj<TavroEngine::RuntimeAnimatorController>(WrapperAs<TavroEngine::RuntimeAnimatorController>(controller)));
    button->OnPointerExit(data);
    EXPECT_TRUE(set(u"Normal"));
    button->OnPointerEnter(data);
    EXPECT_TRUE(set(u"Glow"));
    EXPECT_FALSE(set(u"Normal")) << "reset before the new one is set";
    // Disabling wins over the pointer still being inside: Glow is reset and Disabled fires.
    button->set_interactable(false);
    EXPECT_TRUE(set(u"Disabled"));
    EXPECT_FALSE(set(u"Glow"));
    triggers->set_normalTrigger(System::String(u""));
    button->set_interactable(true); // highlighted again
    button->OnPointerExit(data);
    EXPECT_TRUE(set(u"Glow")) << "an empty trigger name fires nothing and resets nothing";
}

TEST(ObjectPool, ASecondReleaseIsReportedAndNeverStacked) {
    // The first callback would run on Get and is left out; the second runs on Release, so a list
    // is emptied on its way back and not when it is handed out.
    ObjectPool<VertexList> pool(nullptr, [](const Ref<VertexList>& list) { list->Clear(); });
    // Both objects are new, so the total and the active count are 2. After both releases b lies on
    // top of a in the stack.
    Ref<VertexList> a = pool.Get(), b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Release(a);
    pool.Release(b);
    LogCapture log;
    // Comparing with the top element alone would see b and accept a twice. The pool would then
    // hold a, b, a, and two users could receive the same list.
    pool.Release(a); // not on top: still refused
    EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.Get().Get(), b.Get()) << "last released, first out";
    EXPECT_EQ(pool.Get().Get(), a.Get());
    EXPECT_EQ(pool.countInactive(), 0) << "so no object is handed out twice";
}

TEST(ObjectPool, TheSharedPoolsHandOutEmptyListsAndVertexListsWithRoom) {
    // A list given back full comes out of its pool again, empty.
    Ref<System::Collections::Generic::List<Obj<TavroEngine::Component>>> components = ComponentListPool::Get();
    // An empty handle is enough, since just the number of entries is looked at afterwards.
    components->Add(Obj<TavroEngine::Component>());
    ComponentListPool::Release(components);
    EXPECT_EQ(ComponentListPool::Get().Get(), components.Get());
    EXPECT_EQ(components->Count(), 0);
    Ref<System::Collections::Generic::List<Obj<TavroEngine::Canvas>>> canvases = CanvasListPool::Get();
    canvases->Add(Obj<TavroEngine::Canvas>());
    CanvasListPool::Release(canvases);
    EXPECT_EQ(CanvasListPool::Get()->Count(), 0);

    // The vertex pool gives every list, new or reused, room for 300 vertices.
    Ref<VertexList> vbo = Graphic::VboPool().Get();
    EXPECT_GE(vbo->Capacity(), 300);
    // Strips the list of its room before giving it back. The capacity found after the next Get was
    // therefore restored by the pool and is not left over from the first use.
    vbo->set_Capacity(0);
    Graphic::VboPool().Release(vbo);
    EXPECT_GE(Graphic::VboPool().Get()->Capacity(), 300);
}

// Scripts can set an origin or a vertex count outside the valid range. The first half feeds such
// origins to each radial method and looks for a drawable mesh; the second hands mismatched counts
// to the native renderer.
TEST_F(GraphicTest, OutOfRangeFillOriginsStayInsideTheQuadAndScriptCountsAreClamped) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    Sprite* sprite = canvastest::MakeSprite(64, 0, 100.0f);
    m_Assets.push_back(sprite);
    Obj<Image> image = MakeGraphic<Image>("Image", canvas->GetGameObject());
    image->set_sprite(Obj<TavroEngine::Sprite>(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite))));
    image->set_type(Image::Type::Filled);
    image->set_fillAmount(0.3f);
    UI::CanvasRenderer* native =
        ResolveOrNull<UI::CanvasRenderer>(image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>().Get());
    for (Image::FillMethod method : {Image::FillMethod::Radial90, Image::FillMethod::Radial180}) {
        for (int32_t origin : {7, -5}) {
            image->set_fillMethod(method);
            // The origin comes after the method because a change of method resets it to 0; the
            // other way round the loop would test origin 0.
            image->set_fillOrigin(origin);
            RunCanvasUpdate();
            EXPECT_GT(native->GetVertexCount(), 0) << int(method) << " " << origin;
        }
    }
    // Radial360 uses the origin only in the remainder of each quadrant's turn, sign kept: at origin -1 the first
    // quadrant's turn is already past, so 0.3 shows two whole quadrants and part of a third; origin 3 shows one
    // whole quadrant and part of the next.
    image->set_fillMethod(Image::FillMethod::Radial360);
    // An amount of 0.3 is 1.2 quadrants. With origin -1 the turns are -1, 0, 1 and 2, leaving 2.2,
    // 1.2, 0.2 and nothing: three quads, 12 vertices. With origin 3 one whole quadrant and 0.2 of
    // another give 8.
    for (auto [origin, vertices] : {std::pair{-1, 12}, std::pair{3, 8}}) {
        image->set_fillOrigin(origin);
        RunCanvasUpdate();
        EXPECT_EQ(native->GetVertexCount(), vertices) << origin;
    }

    // A size past the array's length copies only the array.
    Obj<TavroEngine::CanvasRenderer> renderer = image->gameObject()->GetComponent<TavroEngine::CanvasRenderer>();
    Ref<System::Array<TavroEngine::UIVertex>> four(new System::Array<TavroEngine::UIVertex>(4));
    // Vertices go straight to the renderer, past the graphic. The copied count is held between 0
    // and the array's length: 400 gives 4, -3 gives 0, and without an array the size of 8 counts
    // for nothing.
    renderer->SetVertices(four, 400);
    EXPECT_EQ(native->GetVertexCount(), 4);
    renderer->SetVertices(four, -3);
    EXPECT_EQ(native->GetVertexCount(), 0);
    renderer->SetVertices(Ref<System::Array<TavroEngine::UIVertex>>(), 8);
    EXPECT_EQ(native->GetVertexCount(), 0);
}

// A shadow puts its tinted, offset copy first; an outline puts four copies (one per diagonal) before the source.
TEST_F(GraphicTest, ShadowAndOutlineCopiesComeBeforeTheSourceVertices) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    Obj<Image> image = MakeGraphic<Image>("Image", canvas->GetGameObject());
    Obj<Shadow> shadow = image->gameObject()->AddComponent<Shadow>();
    ASSERT_TRUE(shadow);
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    ASSERT_EQ(canvas->m_BatchData.elements.size(), 1u);
    {
        const UI::RenderElement& e = canvas->m_BatchData.elements[0];
        // Four shadow vertices and then the four of the source. Drawing follows this order, so the
        // copy has to come first to lie underneath.
        ASSERT_EQ(e.vertexCount, 8);
        // The default offset is one unit right and one down, so the corner at (-50, -50) moves to
        // (-49, -51). The tint is black at half alpha: 0.5 x 255 is 127.5, stored as 127.
        EXPECT_EQ(e.vertices[0].position, Vector3f(-49, -51, 0));
        EXPECT_EQ(e.vertices[0].color[3], 127);
        EXPECT_EQ(e.vertices[0].color[0], 0);
        EXPECT_EQ(e.vertices[4].position, Vector3f(-50, -50, 0));
        EXPECT_EQ(e.vertices[4].color[0], 255);
    }
    // Switched off first, so the vertices counted next come from the outline alone.
    shadow->set_enabled(false);
    image->gameObject()->AddComponent<Outline>();
    RunCanvasUpdate();
    canvas->UpdateCanvas();
    // Taken anew after UpdateCanvas; the block above closes so that its reference into the
    // elements is not used again after the rebuild.
    const UI::RenderElement& e = canvas->m_BatchData.elements[0];
    // Four copies and the source make 5 x 4 vertices. The copies are moved by (1, -1), (1, 1),
    // (-1, -1) and (-1, 1) in that order, and the source starts at vertex 16.
    ASSERT_EQ(e.vertexCount, 20);
    EXPECT_EQ(e.vertices[0].position, Vector3f(-49, -51, 0));
    EXPECT_EQ(e.vertices[4].position, Vector3f(-49, -49, 0));
    EXPECT_EQ(e.vertices[8].position, Vector3f(-51, -51, 0));
    EXPECT_EQ(e.vertices[12].position, Vector3f(-51, -49, 0));
    EXPECT_EQ(e.vertices[16].position, Vector3f(-50, -50, 0));
}

} // namespace

namespace {

// The first half checks that a setter queues a rebuild just when its value changes. The second
// follows the choice of the texture: the font's material first, then the text's own material, then
// the white texture.
TEST_F(GraphicTest, TextSettingsChangeOnlyOnARealChangeAndItsOwnMaterialGivesTheTexture) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    Obj<Text> text = MakeGraphic<Text>("Text", canvas->GetGameObject());
    // Clears the dirty flag that enabling sets, so the first setter below starts from a clean
    // state.
    RunCanvasUpdate();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> stored;
    } cases[] = {
        {"best fit", [&] { text->set_resizeTextForBestFit(true); }, [&] { return text->resizeTextForBestFit(); }},
        {"minimum size", [&] { text->set_resizeTextMinSize(12); }, [&] { return text->resizeTextMinSize() == 12; }},
        {"maximum size", [&] { text->set_resizeTextMaxSize(60); }, [&] { return text->resizeTextMaxSize() == 60; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_TRUE(c.stored());
        EXPECT_TRUE(text->verticesDirty());
        // Clears the flag between the two calls. Without it the second call's missing effect could
        // not be told from the first call's mark.
        RunCanvasUpdate();
        c.set();
        EXPECT_FALSE(text->verticesDirty()) << "the same value again";
    }

    // Without a font the text samples its own material's main texture.
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    m_Assets.push_back(texture);
    Material* material = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(material);
    const Obj<TavroEngine::Material> wrapper =
        Obj<TavroEngine::Object>(GetScriptingWrapper(material)).As<TavroEngine::Material>();
    wrapper->set_mainTexture(Obj<TavroEngine::Object>(GetScriptingWrapper(texture)).As<TavroEngine::Texture>());
    ASSERT_TRUE(text->mainTexture());
    // The handle is asserted first because the next step dereferences it; a text with neither
    // source must still return a real texture.
    EXPECT_EQ(text->mainTexture()->GetInstanceID(), GetWhiteTexture()->GetInstanceID()) << "neither font nor material";
    text->set_material(wrapper);
    ASSERT_TRUE(text->mainTexture());
    EXPECT_EQ(text->mainTexture()->GetInstanceID(), texture->GetInstanceID());

    // With a font, the texture its material shows; a font without a material leaves the text's own.
    ::Font* font = CreateStrokeFont(12);
    // The font's texture goes in before the font, so that the reverse teardown destroys the font
    // while its texture still exists.
    m_Assets.push_back(font->GetTexture());
    m_Assets.push_back(font);
    text->set_font(Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font))));
    EXPECT_EQ(text->mainTexture()->GetInstanceID(), texture->GetInstanceID()) << "not the font's own atlas";
    Material* shown = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(shown);
    auto* atlas = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    atlas->Reset();
    ASSERT_TRUE(atlas->InitTexture(4, 4, kTexFormatRGBA32));
    m_Assets.push_back(atlas);
    Obj<TavroEngine::Object>(GetScriptingWrapper(shown))
        .As<TavroEngine::Material>()
        ->set_mainTexture(Obj<TavroEngine::Object>(GetScriptingWrapper(atlas)).As<TavroEngine::Texture>());
    // The font refers to its material by instance ID, so the material must stay alive for the
    // lookup; the fixture owns it until teardown.
    font->SetMaterialInstanceID(shown->GetInstanceID());
    EXPECT_EQ(text->mainTexture()->GetInstanceID(), atlas->GetInstanceID());
}

// Two texts of one font install one callback; a texture rebuild tells every tracked text, in tracking order, and
// nobody once both are untracked.
TEST_F(GraphicTest, TextsOfOneFontAreToldOnceItsTextureIsRebuilt) {
    ::Font* native = canvastest::MakeFixedFont();
    m_Assets.push_back(native);
    Obj<TavroEngine::Font> font(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    Obj<Text> a = MakeGraphic<Text>("A", nullptr);
    Obj<Text> b = MakeGraphic<Text>("B", nullptr);
    a->set_font(font);
    b->set_font(font);
    // Setting the same font again must not track the text a second time, or the count would be 3
    // and one disable would leave a stale entry.
    b->set_font(font);
    EXPECT_EQ(FontUpdateTracker::TrackedCount(font), 2);
    // Clears the marks left by enabling and by the new font, so the flags read after the rebuild
    // come from the callback.
    RunCanvasUpdate();
    EXPECT_FALSE(a->verticesDirty());
    font->InvokeTextureRebuilt_Internal();
    EXPECT_TRUE(a->verticesDirty());
    EXPECT_TRUE(b->verticesDirty());
    RunCanvasUpdate();

    a->set_enabled(false);
    b->set_enabled(false);
    EXPECT_EQ(FontUpdateTracker::TrackedCount(font), 0);
    font->InvokeTextureRebuilt_Internal();
    EXPECT_FALSE(a->verticesDirty());
    // Enabling tracks the text again, which installs the tracker's callback anew after the last
    // text had left.
    b->set_enabled(true);
    EXPECT_EQ(FontUpdateTracker::TrackedCount(font), 1);
    int calls = 0;
    // Combined with the existing delegate, not put in its place, so the tracker's callback stays
    // installed beside the test's own.
    font->set_textureRebuildCallback(font->textureRebuildCallback() +
                                     TavroEngine::FontTextureRebuildCallback(System::Unbound([&calls] { ++calls; })));
    font->InvokeTextureRebuilt_Internal();
    EXPECT_EQ(calls, 1) << "callbacks of others stay";
    // The added callback refers to the local counter, while the font lives on until teardown.
    // Clearing it here keeps a later rebuild from reaching a variable that is gone.
    font->set_textureRebuildCallback(TavroEngine::FontTextureRebuildCallback());
}

TEST(FontData, LoadedSizesAreBoundedAndDefaultsHold) {
    FontData data = FontData::defaultFontData();
    EXPECT_EQ(data.m_FontSize, 14);
    EXPECT_EQ(data.m_MinSize, 10);
    EXPECT_EQ(data.m_MaxSize, 40);
    EXPECT_TRUE(data.m_RichText);
    // Written straight to the fields, the way loaded data arrives past the setters.
    // OnAfterDeserialize then brings 500 down to the upper bound of 300 and -3 up to 0.
    data.m_FontSize = 500;
    data.m_MinSize = -3;
    data.OnAfterDeserialize();
    EXPECT_EQ(data.m_FontSize, 300);
    EXPECT_EQ(data.m_MinSize, 0);
}

} // namespace

namespace {

// The change rule of the controls' record properties: every field equal (floats as numbers, engine objects by
// engine-object equality) is no change, so the control's state is not evaluated again.
TEST(SetPropertyUtility, RecordsChangeOnlyWhenAFieldDiffers) {
    ColorBlock colours;
    // SetStruct returns whether it stored something. A fresh block equals the default one, so
    // nothing is stored and the caller has no state to evaluate.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(colours, ColorBlock::defaultColorBlock()));
    ColorBlock faster;
    faster.m_FadeDuration = 0.2f;
    EXPECT_TRUE(SetPropertyUtility::SetStruct(colours, faster));
    EXPECT_FLOAT_EQ(colours.m_FadeDuration, 0.2f);
    // Copied after the new fade was stored, so the two blocks differ in the pressed colour alone
    // and that single field has to be noticed.
    ColorBlock redder = colours;
    redder.m_PressedColor.r = 1;
    EXPECT_TRUE(SetPropertyUtility::SetStruct(colours, redder));

    Navigation navigation;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(navigation, Navigation::defaultNavigation()));
    Navigation explicitOne;
    explicitOne.m_Mode = Navigation::Mode::Explicit;
    EXPECT_TRUE(SetPropertyUtility::SetStruct(navigation, explicitOne));
    SpriteState sprites;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(sprites, SpriteState()));
}

// References: engine objects by engine-object equality, but only a stored reference can call the new one equal, so
// a stored null takes even a dead object; other script objects by their own Equals (identity).
TEST_F(GraphicTest, SetClassAsksTheStoredReference) {
    Obj<Image> dead = MakeGraphic<Image>("Dead", nullptr);
    Obj<Image> live = MakeGraphic<Image>("Live", nullptr);
    // Destroys the native object while the script reference stays. The handle then tests false
    // like an empty one, though it still refers to an object.
    DestroyObjectImmediate(ResolveOrNull<GameObject>(dead->gameObject().Get()));
    ASSERT_FALSE(dead);
    struct Case {
        const char* name;
        Obj<Image> stored, assigned;
        bool changed;
    } cases[] = {
        {"null for null", Obj<Image>(), Obj<Image>(), false},
        {"dead for null", Obj<Image>(), dead, true},
        {"null for dead", dead, Obj<Image>(), false},
        {"the same live one", live, live, false},
        {"live for dead", dead, live, true},
    };
    for (Case& c : cases) {
        // A copy takes the assignment, so the row keeps its original values for the comparison
        // after it.
        Obj<Image> field = c.stored;
        EXPECT_EQ(SetPropertyUtility::SetClass(field, c.assigned), c.changed) << c.name;
        // Compared by instance ID, since engine equality calls a dead reference and null equal and
        // could not show which of the two was stored.
        EXPECT_EQ(field.GetInstanceID(), (c.changed ? c.assigned : c.stored).GetInstanceID()) << c.name;
    }
    Ref<AnimationTriggers> triggers, first = MakeRef<AnimationTriggers>(), second = MakeRef<AnimationTriggers>();
    // The stored reference is null and cannot be asked for Equals, so null for null must be
    // settled before any call on it.
    EXPECT_FALSE(SetPropertyUtility::SetClass(triggers, Ref<AnimationTriggers>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(triggers, first));
    EXPECT_FALSE(SetPropertyUtility::SetClass(triggers, first));
    EXPECT_TRUE(SetPropertyUtility::SetClass(triggers, second)) << "equal names, another object";
}

} // namespace

TEST_F(GraphicTest, TheUIsDestroyIsDeferredInThePlayerAndItsImmediateOneToo) {
    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    // The graphic is made through the same path as in the other tests and should survive the
    // destroy call; its deferred destruction is not waited for here.
    Obj<Image> kept = MakeGraphic<Image>("Kept", canvas->GetGameObject());
    // Not the editor: the immediate form defers as well, so the object is still there after the call.
    Misc::DestroyImmediate(Obj<TavroEngine::Object>(kept));
    EXPECT_TRUE(kept) << "destroyed at once outside the editor";
    // An empty handle must be accepted quietly: an exception out of this call would fail the test.
    Misc::Destroy(Obj<TavroEngine::Object>());
}
