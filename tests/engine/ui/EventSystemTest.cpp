// The canvas UI's event side: dispatch to handler components, the event system's selection and hit order, the
// event trigger, and whole taps and drags driven by the headless platform's input file through the touch module,
// the graphic raycaster and the controls.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "engine/player/TouchTracking.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasManager.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/text/Font.h"
#include "engine/ui/scripts/EventTrigger.h"
#include "engine/ui/scripts/InputField.h"
#include "engine/ui/scripts/Image.h"
#include "engine/ui/scripts/InputModules.h"
#include "engine/ui/scripts/Raycasters.h"
#include "engine/ui/scripts/ScrollRect.h"
#include "engine/ui/scripts/Selectable.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TrackingGameView.h"

namespace EventSystemTests {

using namespace TavroEngine::EventSystems;
using TavroEngine::UI::Button;
using TavroEngine::UI::GraphicRaycaster;
using TavroEngine::UI::Image;
using TavroEngine::UI::ScrollRect;
using TavroEngine::UI::Scrollbar;
using TavroEngine::UI::Slider;
using TavroEngine::UI::InputField;
using TavroEngine::UI::Text;
using TavroEngine::UI::Toggle;
using TavroEngine::UI::ToggleGroup;
using canvastest::Scene;
using TavroEngine::Events::TavroAction;

// One list serves the whole process because recorders are created by the engine and cannot be
// handed a list of their own. SetUp clears it for each test.
std::vector<std::string>& Log() {
    static std::vector<std::string> s_Log;
    return s_Log;
}

// Records the events it gets, by its game object's name; optionally throws from pointer down.
class Recorder : public TavroEngine::ScriptBehaviour,
                 public IPointerDownHandler,
                 public IPointerClickHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
    TAVRO_SCRIPT_CLASS(Recorder, ScriptBehaviour)

    bool throwOnDown = false;
    // Lets a test run code in the middle of a dispatch, for example to start a nested one.
    std::function<void()> onDeselect;
    void OnPointerDown(const Ref<PointerEventData>&) override {
        // Logged before the throw, so the log shows that the handler was reached even when it
        // fails.
        Log().push_back(Name() + " down");
        if (throwOnDown)
            throw System::InvalidOperationException();
    }
    void OnPointerClick(const Ref<PointerEventData>&) override { Log().push_back(Name() + " click"); }
    void OnSelect(const Ref<BaseEventData>&) override { Log().push_back(Name() + " select"); }
    void OnDeselect(const Ref<BaseEventData>&) override {
        // Logged before the hook runs, so entries from a nested dispatch come after this one.
        Log().push_back(Name() + " deselect");
        if (onDeselect)
            onDeselect();
    }

private:
    std::string Name() { return gameObject()->name().ToUTF8(); }
};

// The assembly name given here is one of the two that SetUp hands to the script runtime manager.
TAVRO_REGISTER_SCRIPT_CLASS(Recorder, "EventSystemTests", "TavroEngine.UI.dll") {}

// A canvas UI component that only answers IsActive, and a behaviour that runs a probe from its OnDisable.
class ActiveProbe : public UIBehaviour {
    TAVRO_SCRIPT_CLASS(ActiveProbe, UIBehaviour)
};
class DisableWatcher : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DisableWatcher, ScriptBehaviour)
    std::function<void()> onDisable;
    void OnDisable() {
        // The hook is empty until a test assigns it, and calling an empty std::function would
        // throw.
        if (onDisable)
            onDisable();
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(ActiveProbe, "EventSystemTests", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DisableWatcher, "EventSystemTests", "TavroEngine.UI.dll") {}

namespace {

// Starts the script host during static initialisation, before any test body runs. SetUp mentions
// the constant and then makes sure that the host is started.
const bool s_EventScriptHostStarts = StartScriptHostForTestProgram();

// Gives each test its own script runtime manager, an empty log and an empty scene. The scene comes
// from its member initialiser, so it exists before SetUp runs.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_EventScriptHostStarts;
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // As in MakeUIScriptRuntime, the names come before the awake call; the capture below keeps
        // the log quiet for the rest of SetUp.
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        Log().clear();
    }
    void TearDown() override {
        // The scene goes first, so script components are destroyed while the runtime manager still
        // exists. The common script classes and the current event system are global state, and
        // without the last two calls they would carry over into the next test.
        m_Scene.reset();
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
        EventSystem::set_current(nullptr);
    }
    // Adds the component through the script-side wrapper, so the test gets back a typed script
    // object. Scene::Make adds engine components by name instead.
    template <class T> Obj<T> Add(GameObject* gameObject) {
        auto* wrapper = dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(gameObject));
        return wrapper->AddComponent<T>();
    }
    // Gives the script object for an engine game object. Wrapping the same object twice gives
    // equal results, and many expectations below rely on that comparison.
    static Obj<TavroEngine::GameObject> Wrap(GameObject* gameObject) {
        return Obj<TavroEngine::GameObject>(dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(gameObject)));
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    std::unique_ptr<Scene> m_Scene = std::make_unique<Scene>();
};

// Walks up from Child, which has no recorder, to Parent, which has two. Top also has one, so a
// walk that failed to stop at the first handling object would show up in the log.
TEST_F(EventSystemTest, DispatchReachesTheNearestHandlingObjectAndSurvivesAThrowingHandler) {
    GameObject* top = m_Scene->Make("Top", nullptr, {});
    GameObject* parent = m_Scene->Make("Parent", top, {});
    GameObject* child = m_Scene->Make("Child", parent, {});
    Add<Recorder>(top);
    Obj<Recorder> first = Add<Recorder>(parent);
    Add<Recorder>(parent);
    // Only the first of the two recorders throws. The second entry in the log therefore proves
    // that the exception was caught for each handler and not around the whole loop.
    first->throwOnDown = true;
    // Event data can be made without an event system, since these dispatches do not need one.
    const Ref<PointerEventData> data = MakeRef<PointerEventData>(nullptr);

    LogCapture log;
    const Obj<TavroEngine::GameObject> handled =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(Wrap(child), data, ExecuteEvents::pointerDownHandler());
    EXPECT_EQ(handled, Wrap(parent)) << "the child has no handler, the parent has";
    EXPECT_EQ(Log(), (std::vector<std::string>{"Parent down", "Parent down"})) << "the second still runs; not Top";
    EXPECT_TRUE(log.Contains("InvalidOperationException"));

    // Wrong event data: reported, the object still counts as handling; disabled handlers get nothing.
    Log().clear();
    // Parent has handlers of the right interface, so Execute answers true, although the data has
    // the wrong type and no handler body runs.
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerDownHandler>(Wrap(parent), MakeRef<BaseEventData>(nullptr),
                                                            ExecuteEvents::pointerDownHandler()));
    EXPECT_TRUE(log.Contains("Invalid type: TavroEngine.EventSystems.BaseEventData passed to event expecting "
                             "TavroEngine.EventSystems.PointerEventData"));
    EXPECT_TRUE(Log().empty());
    // The child now has a recorder too, but a disabled one, so the search for a click handler
    // passes it by and ends at Parent.
    Add<Recorder>(child)->set_enabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(Wrap(child)), Wrap(parent));
    EXPECT_FALSE(ExecuteEvents::GetEventHandler<IPointerClickHandler>(nullptr));
}

// The pool counts lists in use and lists ever made. The test reads the first from inside a handler
// and compares the second before and after repeated dispatches.
TEST_F(EventSystemTest, DispatchTakesItsHandlerListsFromThePoolAndANestedDispatchItsOwn) {
    GameObject* a = m_Scene->Make("A", nullptr, {});
    GameObject* b = m_Scene->Make("B", nullptr, {});
    Obj<Recorder> outer = Add<Recorder>(a);
    Add<Recorder>(b);
    auto& pool = ExecuteEvents::HandlerListPool();
    int32_t heldInside = -1;
    // Runs while the dispatch to A is still going through its handler list. The count is read
    // before the nested call, so it covers the outer list alone.
    outer->onDeselect = [&] {
        heldInside = pool.countActive();
        ExecuteEvents::Execute<IPointerClickHandler>(Wrap(b), MakeRef<PointerEventData>(nullptr),
                                                     ExecuteEvents::pointerClickHandler());
    };
    const Ref<BaseEventData> data = MakeRef<BaseEventData>(nullptr);
    EXPECT_TRUE(ExecuteEvents::Execute<IDeselectHandler>(Wrap(a), data, ExecuteEvents::deselectHandler()));
    EXPECT_EQ(heldInside, 1) << "the running dispatch holds a pooled list";
    EXPECT_EQ(Log(), (std::vector<std::string>{"A deselect", "B click"}));
    EXPECT_EQ(pool.countActive(), 0) << "both lists went back";
    // Two lists are in use at the same time here, one for A and one for B, so the pool must have
    // made at least two.
    const int32_t made = pool.countAll();
    EXPECT_GE(made, 2) << "the nested dispatch took a list of its own";
    // The hook is still set, so each of these three rounds also nests a click on B and needs two
    // lists again. Both have to come from those already made.
    for (int i = 0; i < 3; ++i)
        ExecuteEvents::Execute<IDeselectHandler>(Wrap(a), data, ExecuteEvents::deselectHandler());
    EXPECT_EQ(pool.countAll(), made) << "steady dispatch makes no new list";
}

// The handler lookup appends to the list it is given (what it held stays first); without a list it refuses with an
// argument error naming the list.
TEST_F(EventSystemTest, TheHandlerLookupAppendsToItsListAndRefusesAMissingOne) {
    GameObject* a = m_Scene->Make("A", nullptr, {});
    Obj<Recorder> first = Add<Recorder>(a);
    Obj<Recorder> second = Add<Recorder>(a);
    // The list starts with `second` in it, which makes the order of the result telling. The lookup
    // then adds the object's components in the order they were added, giving second, first,
    // second.
    const auto list = MakeRef<ExecuteEvents::HandlerList>();
    list->Add(second);
    ExecuteEvents::GetEventList<IPointerClickHandler>(Wrap(a), list);
    // Three entries also show that the lookup does not filter out a handler that the list already
    // held.
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ((*list)[0], second);
    EXPECT_EQ((*list)[1], first);
    EXPECT_EQ((*list)[2], second);
    try {
        ExecuteEvents::GetEventList<IPointerClickHandler>(Wrap(a), nullptr);
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // cannot hide it.
        FAIL() << "no argument error";
    } catch (const System::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), System::String(u"results"));
        // The parameter name is appended to the message on a line of its own.
        EXPECT_STREQ(error.what(), "Results array is null\nParameter name: results");
    }
}

TEST_F(EventSystemTest, SelectionFunctionsHandOnAnyDataWhilePointerFunctionsCheckIt) {
    GameObject* a = m_Scene->Make("A", nullptr, {});
    Add<Recorder>(a);
    LogCapture log;
    // The select function passes its data on unchecked, so null reaches the handler and the
    // dispatch counts as handled.
    EXPECT_TRUE(ExecuteEvents::Execute<ISelectHandler>(Wrap(a), nullptr, ExecuteEvents::selectHandler()));
    EXPECT_TRUE(ExecuteEvents::Execute<IDeselectHandler>(Wrap(a), MakeRef<PointerEventData>(nullptr),
                                                         ExecuteEvents::deselectHandler()));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A select", "A deselect"})) << "null and pointer data both arrive";
    EXPECT_FALSE(log.Contains("Exception"));
    // The return value is still true because a handler exists; the null is found when the data is
    // converted, so the refusal shows in the captured log and in the missing entry.
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(Wrap(a), nullptr, ExecuteEvents::pointerClickHandler()));
    EXPECT_TRUE(log.Contains("NullReferenceException")) << "a pointer function refuses null data";
    // Still the two selection entries, so OnPointerClick was not entered.
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(EventSystemTest, AHierarchyWalkKeepsItsChainInOneSharedListThatAHandlerMayWalkAgain) {
    GameObject* top = m_Scene->Make("Top", nullptr, {});
    GameObject* parent = m_Scene->Make("Parent", top, {});
    GameObject* child = m_Scene->Make("Child", parent, {});
    // A list of the test's own, so the order of the chain can be checked apart from the shared
    // one.
    ExecuteEvents::TransformList chain;
    ExecuteEvents::GetEventChain(Wrap(child), chain);
    // The chain starts with the object itself and ends with its root: Child at 0, Parent at 1, Top
    // at 2.
    ASSERT_EQ(chain.Count(), 3);
    EXPECT_EQ(chain[0], Wrap(child)->transform());
    EXPECT_EQ(chain[2], Wrap(top)->transform());
    ExecuteEvents::GetEventChain(nullptr, chain);
    EXPECT_EQ(chain.Count(), 0) << "emptied, then nothing for no root";

    GameObject* otherParent = m_Scene->Make("OtherParent", nullptr, {});
    // Puts the nested handler two levels above its starting object, while the outer handler sits
    // one level up. The two walks thus stop at different indices of the same list.
    GameObject* other = m_Scene->Make("Other", m_Scene->Make("Middle", otherParent, {}), {});
    Add<Recorder>(otherParent);
    Obj<Recorder> handler = Add<Recorder>(parent);
    Obj<TavroEngine::GameObject> nested;
    // Starts a second hierarchy walk while the first is inside its handler, which overwrites the
    // shared list.
    handler->onDeselect = [&] {
        nested = ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(Wrap(other), MakeRef<PointerEventData>(nullptr),
                                                                       ExecuteEvents::pointerClickHandler());
    };
    // The outer walk is at index 1 when its handler runs. Afterwards that index holds Middle, so
    // reading the list again would give the wrong answer; the walk has to take its object before
    // it calls the handler.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IDeselectHandler>(Wrap(child), MakeRef<BaseEventData>(nullptr),
                                                                ExecuteEvents::deselectHandler()),
              Wrap(parent))
        << "the outer walk answers its own object though the nested one refilled the list";
    EXPECT_EQ(nested, Wrap(otherParent));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Parent deselect", "OtherParent click"}));
    // Both chains have three entries, far below the capacity of 30, so neither walk makes the list
    // grow.
    EXPECT_EQ(ExecuteEvents::InternalTransformList().Capacity(), 30) << "both walks used the shared list as made";
}

// The probe sits on the parent and the watcher on the child, so the child's OnDisable can look at
// a parent component whose own disabling has not happened yet.
TEST_F(EventSystemTest, AComponentIsInactiveOnceItsObjectIsSwitchedOffEvenBeforeItIsDisabled) {
    GameObject* parent = m_Scene->Make("Parent", nullptr, {});
    GameObject* child = m_Scene->Make("Child", parent, {});
    Obj<ActiveProbe> probe = Add<ActiveProbe>(parent);
    Obj<DisableWatcher> watcher = Add<DisableWatcher>(child);
    ASSERT_TRUE(probe->IsActive());
    std::vector<bool> seen;
    // Copies the answer at the moment of the callback; asking after SetActive has returned would
    // miss the state in between.
    watcher->onDisable = [&] { seen.push_back(probe->IsActive()); };
    Wrap(parent)->SetActive(false);
    EXPECT_EQ(seen, std::vector<bool>{false}) << "the child's OnDisable runs before the parent's components go";
    // After the switch is complete the answer stays false.
    EXPECT_FALSE(probe->IsActive());
}

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndRefusesANestedChange) {
    GameObject* systemObject = m_Scene->Make("EventSystem", nullptr, {});
    Obj<EventSystem> system = Add<EventSystem>(systemObject);
    // Adding the first event system is enough to make it current; nothing here assigns it.
    ASSERT_EQ(EventSystem::current(), system);
    Obj<EventSystem> second = Add<EventSystem>(m_Scene->Make("Second", nullptr, {}));
    EXPECT_EQ(EventSystem::current(), system) << "the first enabled keeps the role";

    GameObject* a = m_Scene->Make("A", nullptr, {});
    GameObject* b = m_Scene->Make("B", nullptr, {});
    Obj<Recorder> recorderA = Add<Recorder>(a);
    Add<Recorder>(b);
    // The first call selects A and logs it. The second finds A already selected and returns
    // without an event.
    system->SetSelectedGameObject(Wrap(a));
    system->SetSelectedGameObject(Wrap(a));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A select"})) << "the same object again sends nothing";

    // Tries to clear the selection from within A's deselect event, while the change to B is under
    // way.
    recorderA->onDeselect = [&] { system->SetSelectedGameObject(nullptr); };
    LogCapture log;
    system->SetSelectedGameObject(Wrap(b));
    // The refused change leaves no trace in the events: A is deselected once, and B is selected as
    // first asked.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A select", "A deselect", "B select"}));
    EXPECT_TRUE(log.Contains("while already selecting an object."));
    EXPECT_EQ(system->currentSelectedGameObject(), Wrap(b)) << "the change that sent the event completes";
    // The getter is kept for old scripts, marked deprecated; it always answers null.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_FALSE(system->lastSelectedGameObject());
#pragma GCC diagnostic pop

    // Switching off the current event system clears the role. The second one was enabled earlier
    // and is not promoted.
    system->set_enabled(false);
    EXPECT_FALSE(EventSystem::current()) << "the second does not take over until enabled again";
}

// Compares pairs of hits that differ in one key and, where possible, disagree in the keys after
// it, so each pair passes only if the keys are looked at in the right order.
TEST_F(EventSystemTest, HitsAreOrderedByLayerOrderDepthDistanceAndIndex) {
    GameObject* canvasObject = m_Scene->Make("Canvas", nullptr, {});
    Obj<GraphicRaycaster> raycaster = Add<GraphicRaycaster>(canvasObject);
    // All hits share one raycaster, so the comparison is settled by the values in the hit and not
    // by differences between modules.
    auto hit = [&](int32_t layer, int32_t order, int32_t depth, float distance, float index) {
        RaycastResult r;
        r.module = raycaster;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.depth = depth;
        r.distance = distance;
        r.index = index;
        return r;
    };
    // The first of each pair must sort in front. In the first three pairs it is also the farther
    // one, at distance 9 against 1, which would lose if distance were looked at earlier.
    struct Case {
        RaycastResult first, second;
    } cases[] = {
        {hit(1, 0, 0, 9, 0), hit(0, 0, 0, 1, 1)}, // layer beats distance
        {hit(0, 2, 0, 9, 0), hit(0, 1, 5, 1, 1)}, // order beats depth
        {hit(0, 0, 3, 9, 0), hit(0, 0, 2, 1, 1)}, // depth beats distance
        {hit(0, 0, 0, 1, 1), hit(0, 0, 0, 2, 0)}, // nearer first
        {hit(0, 0, 0, 1, 0), hit(0, 0, 0, 1, 1)}, // then the smaller index
    };
    for (const Case& c : cases) {
        // Both directions are checked because a comparison used for sorting must change its sign
        // when its arguments are swapped.
        EXPECT_LT(EventSystem::RaycastComparer(c.first, c.second), 0);
        EXPECT_GT(EventSystem::RaycastComparer(c.second, c.first), 0);
    }
    // A hit without its raycaster, against one with it, is a null reference on either side.
    RaycastResult orphan = hit(5, 5, 5, 0, 0);
    // The remaining keys are set to 5, which would win on layer if the missing module went
    // unnoticed.
    orphan.module = nullptr;
    EXPECT_THROW(EventSystem::RaycastComparer(orphan, hit(0, 0, 0, 1, 1)), System::NullReferenceException);
    EXPECT_THROW(EventSystem::RaycastComparer(hit(0, 0, 0, 1, 1), orphan), System::NullReferenceException);
}

TEST_F(EventSystemTest, TextFormsOfTheSystemItsModulesPointersAndHits) {
    // An input module brings its event system along (as a script the build knows).
    ScriptAsset* script = CreateScriptAssetForClass(&EventSystem::StaticClass());
    // Destroys the script asset on every way out of the test, including the early return of a
    // failed ASSERT. It runs before TearDown, so the scene and the runtime manager still exist
    // then.
    struct Destroy {
        Object* object;
        ~Destroy() { DestroySingleObject(object); }
    } destroyScript{script};
    GameObject* systemObject = m_Scene->Make("EventSystem", nullptr, {});
    Obj<StandaloneInputModule> module = Add<StandaloneInputModule>(systemObject);
    // The test adds only the module; this lookup shows that the event system was added with it.
    Obj<EventSystem> system = Wrap(systemObject)->GetComponent<EventSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(module->eventSystem(), system);
    EXPECT_EQ(module->inputMode(), StandaloneInputModule::InputMode::Mouse);
    module->set_horizontalAxis(u"Steer");
    EXPECT_EQ(module->horizontalAxis(), System::String(u"Steer"));

    // The full text of untouched pointer data: zero vectors, empty object names, and the drag
    // threshold on by default.
    const System::String fresh(u"<b>Position</b>: (0.0, 0.0)\n<b>delta</b>: (0.0, 0.0)\n<b>eligibleForClick</b>: False\n"
                               u"<b>pointerEnter</b>: \n<b>pointerPress</b>: \n<b>lastPointerPress</b>: \n"
                               u"<b>pointerDrag</b>: \n<b>Use Drag Threshold</b>: True\n");
    EXPECT_EQ(MakeRef<PointerEventData>(nullptr)->ToString(), fresh);
    // Update has not run on this event system, so no module has become current and the text ends
    // with "No module".
    EXPECT_EQ(system->ToString(), System::String(u"<b>Selected:</b>null\n\n\nNo module\n"));

    Ref<PointerEventData> left;
    // The last argument asks for the entry to be created, since the module has no pointers yet.
    // `left` then refers to the module's own entry, so the changes below show in the module's
    // text.
    ASSERT_TRUE(module->GetPointerData(-1, left, true));
    left->position = TavroEngine::Vector2(3, 4);
    left->set_pointerPress(Wrap(systemObject));
    // The expected text is put together from the pointer's own text, which leaves just the frame
    // around it to be spelled out: the type line, the pointer id and the final line break.
    EXPECT_EQ(module->ToString(),
              System::String(u"<b>Pointer Input Module of type: </b>TavroEngine.EventSystems.StandaloneInputModule\n"
                             u"<B>Pointer:</b> -1\n") +
                  left->ToString() + System::String(u"\n"));
    // IndexOf gives -1 when the text is absent, so any other result means that the line is there.
    EXPECT_NE(left->ToString().IndexOf(u"<b>pointerPress</b>: EventSystem (TavroEngine.GameObject)\n"), -1);
    EXPECT_NE(left->ToString().IndexOf(u"<b>Position</b>: (3.0, 4.0)\n"), -1);

    // A hit names its object and lists its keys; the raycaster's object has no camera.
    GameObject* canvasObject = m_Scene->Make("Canvas", nullptr, {});
    RaycastResult hit;
    hit.m_GameObject = Wrap(canvasObject);
    hit.module = Add<GraphicRaycaster>(canvasObject);
    hit.distance = 1.5f;
    hit.index = 2;
    hit.depth = 3;
    hit.sortingLayer = 4;
    hit.sortingOrder = 5;
    hit.worldNormal = TavroEngine::Vector3(0, 1, 0);
    // The name after "module: " is empty because there is no camera to print. Both priorities are
    // -2147483648, the lowest 32-bit integer.
    EXPECT_EQ(hit.ToString(), System::String(u"Name: Canvas\nmodule: \ndistance: 1.5\nindex: 2\ndepth: 3\n"
                                             u"worldNormal: (0.0, 1.0, 0.0)\nworldPosition: (0.0, 0.0, 0.0)\n"
                                             u"module.sortOrderPriority: -2147483648\n"
                                             u"module.renderOrderPriority: -2147483648\nsortingLayer: 4\n"
                                             u"sortingOrder: 5"));
    // A default result has no object or module to read from.
    EXPECT_THROW(RaycastResult().ToString(), System::NullReferenceException);
}

// A callback that removes entries (its own and later ones) or adds one must neither index past the list nor run
// a removed entry; an added entry waits for the next event.
TEST_F(EventSystemTest, AnEventTriggerSurvivesCallbacksThatChangeItsEntries) {
    // The list of entries starts out missing, and the first click covers that case before any
    // entry is made.
    Obj<EventTrigger> trigger = Add<EventTrigger>(m_Scene->Make("Trigger", nullptr, {}));
    const Ref<PointerEventData> data = MakeRef<PointerEventData>(nullptr);
    trigger->OnPointerClick(data); // no list yet: nothing happens
    trigger->delegates = MakeRef<EventTrigger::EntryList>();
    // Appends an entry to the trigger's current list. The action is copied into the listener, so
    // it lives as long as the listener does, while the trigger is captured by reference and has to
    // outlive the calls.
    auto entry = [&](EventTriggerType type, std::function<void()> action) {
        auto e = MakeRef<EventTrigger::Entry>();
        e->eventID = type;
        e->callback->AddListener(
            TavroAction<Ref<BaseEventData>>(System::Unbound([action](Ref<BaseEventData>) { action(); })));
        trigger->delegates->Add(e);
        return e;
    };
    entry(EventTriggerType::PointerClick, [&] {
        Log().push_back("first");
        // Empties the list while the trigger is walking it. The old length of three is now out of
        // date, and the entry whose callback is running has left the list as well.
        trigger->delegates->Clear();
        entry(EventTriggerType::PointerClick, [] { Log().push_back("added"); });
    });
    entry(EventTriggerType::PointerClick, [] { Log().push_back("removed"); });
    entry(EventTriggerType::PointerDown, [] { Log().push_back("down"); });
    // The first callback clears all three entries and adds one. "removed" must not run although it
    // was listed when the click began, and "added" must not run although it is listed before the
    // click ends.
    trigger->OnPointerClick(data);
    EXPECT_EQ(Log(), (std::vector<std::string>{"first"}));
    // The list now holds the added entry alone, so this click runs just that one.
    trigger->OnPointerClick(data);
    EXPECT_EQ(Log(), (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventSystemTest, TogglesInAGroupAreExclusiveAndTheLastOneCannotBeSwitchedOff) {
    Obj<ToggleGroup> group = Add<ToggleGroup>(m_Scene->Make("Group", nullptr, {}));
    Obj<Toggle> a = Add<Toggle>(m_Scene->Make("A", nullptr, {}));
    Obj<Toggle> b = Add<Toggle>(m_Scene->Make("B", nullptr, {}));
    std::vector<std::string> changes;
    // The listeners are attached before either toggle is switched on, so the list of changes is
    // complete. The name is copied into each listener because the loop variable is gone by the
    // time it is called.
    for (const Obj<Toggle>& t : {a, b}) {
        const std::string name = t->gameObject()->name().ToUTF8();
        t->onValueChanged->AddListener(TavroAction<bool>(
            System::Unbound([&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); })));
        t->set_group(group);
    }
    a->set_isOn(true);
    // Switching B on makes the group switch A off before B reports its own change, hence "A off"
    // comes ahead of "B on".
    b->set_isOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));
    // The group does not allow all toggles to be off, and A is already off, so B has to stay on.
    b->set_isOn(false);
    EXPECT_TRUE(b->isOn()) << "the last one on bounces back";
    EXPECT_EQ(changes.back(), "B on");
    // The group's own call clears every toggle even though allowSwitchOff is false, which the
    // check below confirms.
    group->SetAllTogglesOff();
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->allowSwitchOff());
    Obj<Toggle> stranger = Add<Toggle>(m_Scene->Make("C", nullptr, {}));
    // The third toggle was not put in the group, so the group refuses a notice about it.
    EXPECT_THROW(group->NotifyToggleOn(stranger.Get()), System::ArgumentException);
}

TEST_F(EventSystemTest, AScrollbarQuantisesItsValueAndPlacesItsHandle) {
    GameObject* track = m_Scene->Make("Track", nullptr, {});
    // The track starts out 200 wide and 20 high, sides different enough for the later swap to be
    // visible.
    Wrap(track)->transform().As<TavroEngine::RectTransform>()->set_sizeDelta(TavroEngine::Vector2(200, 20));
    GameObject* handle = m_Scene->Make("Handle", track, {});
    auto handleRect = Wrap(handle)->transform().As<TavroEngine::RectTransform>();
    Obj<Scrollbar> bar = Add<Scrollbar>(track);
    bar->set_handleRect(handleRect);
    std::vector<float> values;
    bar->onValueChanged()->AddListener(TavroAction<float>(System::Unbound([&](float v) { values.push_back(v); })));
    // Three steps allow the values 0, 0.5 and 1. For 0.3 the nearest is found as 0.3 * 2 = 0.6,
    // rounded to 1, then 1 / 2 = 0.5.
    bar->set_numberOfSteps(3);
    bar->set_value(0.3f);
    // The second call is not a repeat for the scrollbar: it compares the raw 0.3 with the 0.5 it
    // reports, sees a difference and notifies again.
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f})) << "the raw value is compared with the quantised one";

    // With zero steps the value is no longer rounded.
    bar->set_numberOfSteps(0);
    bar->set_value(0.0f);
    bar->set_direction(Scrollbar::Direction::RightToLeft);
    // The handle is 0.2 of the track long. At value 0 from right to left it lies against the right
    // end, from 1 - 0.2 = 0.8 to 1.
    EXPECT_FLOAT_EQ(handleRect->anchorMin().x, 0.8f) << "a new direction places the handle at once";
    EXPECT_FLOAT_EQ(handleRect->anchorMax().x, 1.0f);

    // Turned to vertical with its layout, the track swaps its width and height.
    auto trackRect = Wrap(track)->transform().As<TavroEngine::RectTransform>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop, true);
    EXPECT_EQ(trackRect->sizeDelta(), TavroEngine::Vector2(20, 200));
    bar->set_value(0.5f);
    // The handle can travel over 1 - 0.2 = 0.8 of the track, and half of that is 0.4. Its far edge
    // lies 0.2 further, at 0.6.
    EXPECT_FLOAT_EQ(handleRect->anchorMin().y, 0.4f) << "the handle now moves along y";
    EXPECT_FLOAT_EQ(handleRect->anchorMax().y, 0.6f);
}

// In automatic navigation a move along the scrollbar's own axis steps its value even with a control beside it; a
// move across the axis still navigates.
TEST_F(EventSystemTest, AScrollbarStepsOnMovesAlongItsAxis) {
    // Gives the controls one size and sets them apart by position, because automatic navigation
    // picks its target from where controls lie.
    auto place = [&](GameObject* go, float x, float y) {
        auto rect = Wrap(go)->transform().As<TavroEngine::RectTransform>();
        rect->set_sizeDelta(TavroEngine::Vector2(100, 20));
        rect->set_anchoredPosition(TavroEngine::Vector2(x, y));
    };
    GameObject* track = m_Scene->Make("Track", nullptr, {});
    place(track, 0, 0);
    Obj<Scrollbar> bar = Add<Scrollbar>(track);
    GameObject* right = m_Scene->Make("Right", nullptr, {});
    GameObject* below = m_Scene->Make("Below", nullptr, {});
    // One neighbour lies on the scrollbar's axis and the other across it, so both kinds of move
    // have a possible target.
    place(right, 200, 0);
    place(below, 0, -100);
    Add<Button>(right);
    Add<Button>(below);
    Obj<EventSystem> system = Add<EventSystem>(m_Scene->Make("EventSystem", nullptr, {}));
    // Five steps are a quarter apart: 1 / (5 - 1) = 0.25. The starting value 0.5 is one of them,
    // so it is kept as it is.
    bar->set_numberOfSteps(5);
    bar->set_value(0.5f);
    // Returns what is selected after the move. An empty result means that the move did not
    // navigate.
    auto move = [&](TavroEngine::EventSystems::MoveDirection dir) {
        Ref<AxisEventData> data(new AxisEventData(system.Get()));
        data->moveDir = dir;
        bar->OnMove(data);
        return system->currentSelectedGameObject();
    };
    // The scrollbar runs left to right here, so a move to the right raises its value and the
    // button on that side is not selected.
    EXPECT_FALSE(move(TavroEngine::EventSystems::MoveDirection::Right));
    EXPECT_FLOAT_EQ(bar->value(), 0.75f) << "one step of a quarter";
    // The search itself gives nothing along the axis, although a button lies there.
    EXPECT_FALSE(bar->FindSelectableOnRight());
    EXPECT_EQ(move(TavroEngine::EventSystems::MoveDirection::Down), Wrap(below));
    // The false keeps the track's width and height as they are and turns just the direction. Right
    // is now across the axis and finds its button, and down has become the axis.
    bar->SetDirection(Scrollbar::Direction::BottomToTop, false);
    EXPECT_EQ(bar->FindSelectableOnRight().Get(), Wrap(right)->GetComponent<Button>().Get());
    EXPECT_FALSE(bar->FindSelectableOnDown());
}

// The active toggles are found as the sequence is walked, not when it is taken.
TEST_F(EventSystemTest, ActiveTogglesReflectTheValuesWhenWalked) {
    // Switching off is allowed in this group so that the sequence can also be walked with no
    // toggle on.
    Obj<ToggleGroup> group = Add<ToggleGroup>(m_Scene->Make("Group", nullptr, {}));
    group->set_allowSwitchOff(true);
    Obj<Toggle> a = Add<Toggle>(m_Scene->Make("A", nullptr, {}));
    Obj<Toggle> b = Add<Toggle>(m_Scene->Make("B", nullptr, {}));
    a->set_group(group);
    b->set_group(group);
    a->set_isOn(true);
    // Taken while A is on. If the sequence copied its toggles here, the walk below would give A.
    const auto active = group->ActiveToggles();
    b->set_isOn(true); // switches a off
    std::vector<Toggle*> walked;
    for (Toggle* t : active)
        walked.push_back(t);
    EXPECT_EQ(walked, (std::vector<Toggle*>{b.Get()}));
    group->SetAllTogglesOff();
    // The same sequence is asked a third time and is empty, without having been taken again.
    EXPECT_TRUE(active.begin() == active.end());
}

TEST_F(EventSystemTest, AScrollRectAndItsScrollbarFollowEachOther) {
    auto rectOf = [&](GameObject* go) { return Wrap(go)->transform().As<TavroEngine::RectTransform>(); };
    GameObject* view = m_Scene->Make("View", nullptr, {});
    rectOf(view)->set_sizeDelta(TavroEngine::Vector2(100, 100));
    GameObject* content = m_Scene->Make("Content", view, {});
    // The content is three times as high as the view, so a third of it is visible and 200 units
    // are left to scroll.
    rectOf(content)->set_sizeDelta(TavroEngine::Vector2(100, 300));
    GameObject* track = m_Scene->Make("Track", nullptr, {});
    rectOf(track)->set_sizeDelta(TavroEngine::Vector2(20, 100));
    GameObject* handle = m_Scene->Make("Handle", track, {});
    Obj<Scrollbar> bar = Add<Scrollbar>(track);
    bar->set_handleRect(rectOf(handle));
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    Obj<ScrollRect> scroll = Add<ScrollRect>(view);
    scroll->set_content(rectOf(content));
    scroll->set_horizontal(false);
    // Attaches the scroll rect to the bar's value changes, which links the two in both directions.
    scroll->set_verticalScrollbar(bar);

    // The post-layout rebuild sizes the handle to the visible share.
    TavroEngine::Canvas::SendWillRenderCanvases();
    // View height over content height: 100 / 300.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-4f);

    // Dragging the scrollbar moves the content; moving the content moves the scrollbar.
    bar->set_value(0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->set_verticalNormalizedPosition(1.0f);
    // The bar takes over the content's position in LateUpdate. No player loop runs here, so the
    // test calls it directly.
    scroll->LateUpdate();
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);

    // Another scrollbar takes the listener over.
    scroll->set_verticalScrollbar(nullptr);
    const TavroEngine::Vector2 before = rectOf(content)->anchoredPosition();
    bar->set_value(0.5f);
    EXPECT_EQ(rectOf(content)->anchoredPosition(), before) << "a detached scrollbar moves nothing";
}

// ---- Driven by the headless input file --------------------------------------------------------------------------

using TouchView = TrackingGameView;

// Passed as a function pointer to the touch code. The numbers must agree with the screen that
// SetUp installs, or touches would land on the wrong canvas pixels.
void TouchScreenSize(int& width, int& height) {
    width = 640;
    height = 1136;
}

// Adds a headless platform with a window and view, the input manager and a touch-driven canvas to
// the base fixture. A test writes its touches with LoadScript and then advances with Frame, and
// the events pass through the platform, the input manager and the touch module to the controls.
class UIInputScriptTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        canvastest::InstallScreen(640, 1136);
        // Ends a platform that an earlier test may have left running, because Start below is to
        // begin with the options given here.
        ios::Platform::Shutdown();
        ios::PlatformOptions options;
        options.backend = ios::BackendChoice::kHeadless;
        // The platform's files go into the test's temporary directory, so runs do not share saved
        // state.
        options.homeDirectory = m_Temp.Path() + "/home";
        options.captureDirectory = m_Temp.Path() + "/captures";
        options.bundlePath = m_Temp.Path();
        options.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
        // No GL here: closing the platform's EGL display would also end the picture tests' context, which
        // shares the process's one surfaceless display.
        options.faults = "display";
        // A failed ASSERT in SetUp also keeps the test body from running, so tests can rely on a
        // started platform.
        ASSERT_TRUE(ios::Platform::Start(options));
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        // The view covers the whole window, so a touch anywhere on the screen reaches it.
        m_View = std::make_unique<TouchView>(m_Window->Bounds());
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
        SetTouchEngineView(m_View.get());
        SetTouchScreenSizeFunction(&TouchScreenSize);
        // The queue is made once and not destroyed in TearDown, so later tests in the process find
        // it and reuse it.
        if (GetInputEventQueue() == nullptr)
            CreateInputEventQueue();
        m_Input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        // The manager is put in its slot before InputInit, so the input code can find it there.
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
        InputInit();

        // An overlay canvas over the whole screen with a graphic raycaster, and an event system with a touch
        // module.
        m_Canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kScreenSpaceOverlay);
        // Gives the canvas its screen size now, before a test places images relative to its
        // corner.
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        Add<GraphicRaycaster>(m_Canvas->GetGameObject());
        GameObject* systemObject = m_Scene->Make("EventSystem", nullptr, {});
        m_System = Add<EventSystem>(systemObject);
        Add<TouchInputModule>(systemObject);
        // The module becomes current in a frame of its own, which it does not process.
        m_System->Update();
        ASSERT_TRUE(m_System->currentInputModule());
    }
    void TearDown() override {
        // Input is shut down first, while its manager is still in the slot. The slot is emptied
        // before the manager is destroyed, so it does not keep a pointer to a dead object.
        InputShutdown();
        SetManagerPtrInContext(kInputManagerSlot, nullptr);
        DestroySingleObject(m_Input);
        SetTouchScreenSizeFunction(nullptr);
        // The touch code holds a plain pointer to the view, so it has to be cleared before the
        // view is destroyed below.
        SetTouchEngineView(nullptr);
        // Drops touches that a test left without an end, such as a drag whose last frame was not
        // run.
        ios::TouchTracker::Get().Reset();
        // The view goes before the window that it was added to, and both go before the platform.
        m_View.reset();
        m_Window.reset();
        ios::Platform::Shutdown();
        // The base part comes last, because it destroys the scene with the canvas and the event
        // system.
        EventSystemTest::TearDown();
        canvastest::InstallScreen(0, 0);
    }
    void LoadScript(const std::string& lines) {
        const std::string path = m_Temp.Path() + "/input.jsonl";
        // The unnamed stream is destroyed at the end of this statement, which closes the file and
        // writes it out before LoadInput reads it.
        std::ofstream(path) << lines;
        ASSERT_TRUE(ios::Platform::Get().LoadInput(path));
    }
    // An image of the given pixel rectangle (lower-left origin) under `parent`.
    GameObject* MakeImage(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* go = m_Scene->Make(name, parent, {"CanvasRenderer"});
        Add<Image>(go);
        auto rect = Wrap(go)->transform().As<TavroEngine::RectTransform>();
        // With both anchors and the pivot at the parent's lower left corner, the anchored position
        // is the offset from that corner and sizeDelta is the size itself.
        rect->set_anchorMin(TavroEngine::Vector2(0, 0));
        rect->set_anchorMax(TavroEngine::Vector2(0, 0));
        rect->set_pivot(TavroEngine::Vector2(0, 0));
        rect->set_anchoredPosition(TavroEngine::Vector2(x, y));
        rect->set_sizeDelta(TavroEngine::Vector2(w, h));
        return go;
    }
    // One frame: the script's events, the input hand-over, the canvas update (depths), the event system.
    void Frame(int64_t frame) {
        // Uses the frame number to pick the events that are due, so frames have to be run in
        // rising order without leaving any out.
        ios::Platform::Get().DeliverScriptedInput(frame);
        // The previous frame's input is cleared before InputProcessFrame fills in the new.
        // Clearing it afterwards would wipe this frame's touches before the event system reads
        // them.
        m_Input->ClearFrameInput();
        GetInputEventQueue()->Clear();
        InputProcessFrame();
        // Layout and canvas update come before the event system, because the graphic raycaster
        // needs current rectangles and depths to find its hits.
        TavroEngine::Canvas::SendWillRenderCanvases();
        m_Canvas->UpdateCanvas();
        m_System->Update();
    }
    // Builds one line of the input file. It ends in a line break, so several calls can simply be
    // joined with +.
    static std::string Touch(int64_t frame, const char* phase, float x, float y) {
        return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"touch\", \"phase\": \"" + phase +
               "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    }

    TempDirectory m_Temp;
    std::unique_ptr<ios::Window> m_Window;
    std::unique_ptr<TouchView> m_View;
    InputManager* m_Input = nullptr;
    UI::Canvas* m_Canvas = nullptr;
    Obj<EventSystem> m_System;
};

// Touch points are screen points at scale 2 with a top-left origin; the canvas works in pixels from the
// lower left: point (x, y) is pixel (2x, 1136 - 2y).
TEST_F(UIInputScriptTest, ATapOnAButtonClicksOnceAndPressOnAReleaseOnBClicksNothing) {
    // Pixels 936 to 1136 from the bottom are the top 200 pixels of the screen, hence points 0 to
    // 100 from the top.
    GameObject* a = MakeImage("A", m_Canvas->GetGameObject(), 0, 936, 200, 200);   // points (0..100, 0..100)
    GameObject* b = MakeImage("B", m_Canvas->GetGameObject(), 400, 936, 200, 200); // points (200..300, 0..100)
    int clicksA = 0, clicksB = 0;
    Add<Button>(a)->onClick()->AddListener(TavroAction<>(System::Unbound([&] { ++clicksA; })));
    Add<Button>(b)->onClick()->AddListener(TavroAction<>(System::Unbound([&] { ++clicksB; })));

    // The tap at point (50, 50) is pixel (100, 1036), inside A. The second touch starts there too
    // but is moved to point 250, which is pixel 500 and inside B, and is released there.
    LoadScript(Touch(1, "began", 50, 50) + Touch(3, "ended", 50, 50) + //
               Touch(10, "began", 50, 50) + Touch(11, "moved", 250, 50) + Touch(12, "ended", 250, 50));
    // Runs past the release in frame 3, so a second click arriving late would be counted as well.
    for (int64_t frame = 1; frame <= 6; ++frame)
        Frame(frame);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // Covers the whole second touch, from its start in frame 10 to some frames after its end in
    // frame 12.
    for (int64_t frame = 7; frame <= 16; ++frame)
        Frame(frame);
    EXPECT_EQ(clicksA, 1) << "released over B";
    EXPECT_EQ(clicksB, 0) << "B was not pressed";
}

TEST_F(UIInputScriptTest, ASliderFollowsADrag) {
    // A horizontal slider: background (the raycast target), a fill area with its fill, a handle area with its
    // handle. The handle area spans pixels 100..500 along x.
    GameObject* sliderObject = MakeImage("Slider", m_Canvas->GetGameObject(), 100, 500, 400, 100);
    GameObject* fillArea = m_Scene->Make("Fill Area", sliderObject, {});
    // The fill and the handle start with no size, since the slider places them by setting their
    // anchors within their areas.
    GameObject* fill = MakeImage("Fill", fillArea, 0, 0, 0, 0);
    GameObject* handleArea = m_Scene->Make("Handle Area", sliderObject, {});
    GameObject* handle = MakeImage("Handle", handleArea, 0, 0, 0, 0);
    for (GameObject* area : {fillArea, handleArea}) {
        auto rect = Wrap(area)->transform().As<TavroEngine::RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch both areas over the whole slider, so they
        // share its 400 pixels of width.
        rect->set_anchorMin(TavroEngine::Vector2(0, 0));
        rect->set_anchorMax(TavroEngine::Vector2(1, 1));
        rect->set_sizeDelta(TavroEngine::Vector2(0, 0));
    }
    Obj<Slider> slider = Add<Slider>(sliderObject);
    slider->set_fillRect(Wrap(fill)->transform().As<TavroEngine::RectTransform>());
    slider->set_handleRect(Wrap(handle)->transform().As<TavroEngine::RectTransform>());
    std::vector<float> values;
    slider->onValueChanged()->AddListener(TavroAction<float>(System::Unbound([&](float v) { values.push_back(v); })));

    // Press at pixel x 200 (a quarter), drag to 400 (three quarters), then beyond the end.
    const float y = (1136 - 550) / 2.0f;
    // The slider covers pixels 500 to 600 in height, and its middle at 550 is (1136 - 550) / 2 =
    // 293 points from the top. The last move ends at pixel 600, which is 100 past the right end.
    LoadScript(Touch(1, "began", 100, y) + Touch(2, "moved", 150, y) + Touch(3, "moved", 200, y) +
               Touch(4, "moved", 300, y) + Touch(5, "ended", 300, y));
    Frame(1);
    // Point 100 is pixel 200, and (200 - 100) / 400 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f) << "a press outside the handle jumps to the pointer";
    Frame(2);
    // Point 150 is pixel 300, halfway along the 400 pixels.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Frame(3);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The handle sits at the value, while the fill reaches from the start up to it, so one is read
    // from its lower anchor and the other from its upper.
    EXPECT_FLOAT_EQ(Wrap(handle)->transform().As<TavroEngine::RectTransform>()->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(Wrap(fill)->transform().As<TavroEngine::RectTransform>()->anchorMax().x, 0.75f);
    Frame(4);
    // Pixel 600 would give (600 - 100) / 400 = 1.25, which is limited to 1.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end";
    for (int64_t frame = 5; frame <= 7; ++frame)
        Frame(frame);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // One notification for each different value: 0.25, 0.5, 0.75 and 1. The release changes
    // nothing and so sends nothing.
    EXPECT_EQ(values.size(), 4u);
}

// A slider whose click area has no width keeps its value instead of dividing by zero.
TEST_F(UIInputScriptTest, ASliderWithNoRoomKeepsItsValue) {
    GameObject* sliderObject = MakeImage("Slider", m_Canvas->GetGameObject(), 100, 500, 400, 100);
    // The slider measures the pointer against the area that holds the handle. This one has width
    // 0, although the slider image around it can still be touched.
    GameObject* handleArea = MakeImage("Handle Area", sliderObject, 0, 0, 0, 100);
    GameObject* handle = MakeImage("Handle", handleArea, 0, 0, 0, 0);
    Obj<Slider> slider = Add<Slider>(sliderObject);
    slider->set_handleRect(Wrap(handle)->transform().As<TavroEngine::RectTransform>());
    slider->set_value(0.5f);
    const float y = (1136 - 550) / 2.0f;
    // Presses at pixel 200 and drags to pixel 400, both inside the slider image, so the slider
    // does get the events.
    LoadScript(Touch(1, "began", 100, y) + Touch(2, "moved", 200, y) + Touch(3, "ended", 200, y));
    for (int64_t frame = 1; frame <= 5; ++frame)
        Frame(frame);
    // Checks that the value is still the one set before the touch, neither moved to an end nor
    // turned into NaN.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

// A handle as long as its track leaves no room: a drag keeps the value instead of dividing by zero.
TEST_F(UIInputScriptTest, AScrollbarWithoutRoomForItsHandleKeepsItsValue) {
    GameObject* track = MakeImage("Track", m_Canvas->GetGameObject(), 100, 500, 400, 40);
    GameObject* handle = MakeImage("Handle", track, 0, 0, 0, 0);
    Obj<Scrollbar> bar = Add<Scrollbar>(track);
    bar->set_handleRect(Wrap(handle)->transform().As<TavroEngine::RectTransform>());
    // At size 1 the room left for the handle is 400 * (1 - 1) = 0 pixels.
    bar->set_size(1.0f);
    bar->set_value(0.5f);
    const float y = (1136 - 520) / 2.0f;
    // Drags to pixel 120 and then to pixel 480, so the value is tested against a pull towards both
    // ends. The y value is the middle of the track, pixel 520.
    LoadScript(Touch(1, "began", 100, y) + Touch(2, "moved", 60, y) + Touch(3, "moved", 240, y) +
               Touch(4, "ended", 240, y));
    for (int64_t frame = 1; frame <= 6; ++frame)
        Frame(frame);
    // Half is kept, although the handle has no position of its own to show it.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(UIInputScriptTest, AScrollRectFollowsADragWithARubberBandPastTheEdge) {
    // A view of 400 x 400 pixels (lower-left pixel (100, 300)) over a content 1200 high hanging from its top.
    GameObject* view = MakeImage("View", m_Canvas->GetGameObject(), 100, 300, 400, 400);
    GameObject* contentObject = m_Scene->Make("Content", view, {});
    auto content = Wrap(contentObject)->transform().As<TavroEngine::RectTransform>();
    // The content stretches over the view's width and hangs from its top edge. Its position is 0
    // when the tops meet, grows as the content is pulled up, and is negative when it is pulled
    // below the edge.
    content->set_anchorMin(TavroEngine::Vector2(0, 1));
    content->set_anchorMax(TavroEngine::Vector2(1, 1));
    content->set_pivot(TavroEngine::Vector2(0.5f, 1));
    content->set_sizeDelta(TavroEngine::Vector2(0, 1200));
    content->set_anchoredPosition(TavroEngine::Vector2(0, 0));
    Obj<ScrollRect> scroll = Add<ScrollRect>(view);
    scroll->set_content(content);
    scroll->m_Horizontal = false;
    // Without inertia the position follows from the touches alone and does not drift between
    // frames.
    scroll->m_Inertia = false;

    // Points: x 150, y from 284 (pixel 568) upwards; the drag begins once the finger moved 5 points.
    LoadScript(Touch(1, "began", 150, 284) + Touch(2, "moved", 150, 279) + Touch(3, "moved", 150, 179) +
               Touch(4, "moved", 150, 379) + Touch(5, "ended", 150, 379));
    Frame(1);
    // The finger has moved exactly 5 points by now, from 284 to 279. The drag takes 279 as its
    // starting point, so those 5 points do not count as scrolling.
    Frame(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f) << "the drag starts here";
    Frame(3);
    // The content can move 1200 - 400 = 800 pixels upwards, so 200 is within range and is applied
    // in full.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f) << "100 points up: 200 pixels";
    // The finger is now at 379, which is 100 points below the start of the drag, so the content
    // would move to -200 without resistance.
    Frame(4);
    // 200 pixels down from the start is 200 past the top edge: the rubber band shows part of it.
    const float overshoot = ScrollRect::RubberDelta(200, 400);
    // The sum comes down to minus the overshoot: the content is first held at the edge and then
    // let past it by the reduced amount.
    EXPECT_NEAR(content->anchoredPosition().y, -200.0f + (200.0f - overshoot), 1e-3f);
    // These two bounds do not use RubberDelta, so they still say something if that function
    // changes: the content goes past the edge, but by less than the finger moved.
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    EXPECT_GT(content->anchoredPosition().y, -200.0f);
}

// The shell's on-screen keyboard behind the device hooks: a tap on an input field opens it in the next frame, the
// input file's `text` line types into it, the field copies the text back every frame, and `done` ends the edit.
TEST_F(UIInputScriptTest, ATappedInputFieldTakesTypedTextAndEndsTheEditOnDone) {
    // Connects the engine's keyboard calls to the platform's keyboard, so the field reaches it by
    // the same route as in a player. The hooks are global and are set back at the end of the test.
    DeviceFactsHooks hooks;
    hooks.keyboardShow = [](int32_t type, bool autocorrection, bool multiline, bool secure, bool alert,
                            const char* text, const char* placeholder) {
        KeyboardShow(type, autocorrection, multiline, secure, alert, text, placeholder);
    };
    hooks.keyboardHide = &KeyboardHide;
    hooks.keyboardSetText = &KeyboardSetText;
    hooks.keyboardGetText = &KeyboardGetText;
    hooks.keyboardIsActive = &KeyboardIsActive;
    hooks.keyboardIsDone = &KeyboardIsDone;
    hooks.keyboardWasCanceled = &KeyboardWasCanceled;
    SetDeviceFactsHooks(hooks);
    KeyboardDelegate::SetEngineView(m_View.get());
    ::Font* font = canvastest::MakeFixedFont();

    GameObject* fieldObject = MakeImage("Field", m_Canvas->GetGameObject(), 0, 936, 400, 200); // points 0..200, 0..100
    GameObject* labelObject = m_Scene->Make("Label", fieldObject, {"CanvasRenderer"});
    Obj<Text> label = Add<Text>(labelObject);
    // The label needs a font to lay out its text. The fixed font is an engine object, so it is
    // handed over through its script wrapper.
    label->set_font(Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font))));
    Obj<InputField> field = Add<InputField>(fieldObject);
    field->set_textComponent(label);
    // The field starts with text in it, so the test can tell whether typing adds to the text or
    // replaces it.
    field->set_text(System::String(u"old"));
    std::vector<std::string> endEdits;
    field->onEndEdit()->AddListener(
        TavroAction<System::String>(System::Unbound([&](System::String s) { endEdits.push_back(s.ToUTF8()); })));

    // A tap from frame 1 to 3 focuses the field, the text arrives in frame 6 and the keyboard is
    // closed in frame 9. The gaps leave frames for the keyboard to open and for the field to copy
    // the text.
    LoadScript(Touch(1, "began", 50, 50) + Touch(3, "ended", 50, 50) +
               "{\"frame\": 6, \"type\": \"text\", \"text\": \" and new\"}\n"
               "{\"frame\": 9, \"type\": \"keyboard\", \"action\": \"done\"}\n");
    // The platform's run loop drives the frames here: it runs the keyboard's queued work and delivers the input
    // file's events as its clock reaches them.
    std::vector<std::string> seen;
    // Sixteen turns go beyond the last scripted event in frame 9, so the end of the edit has time
    // to reach the field.
    for (int turn = 0; turn < 16; ++turn) {
        ios::RunLoop::Main().RunOnce();
        // The frame number comes from the platform's own counter, which keeps Frame in step with
        // the run loop that also delivers events.
        Frame(ios::Platform::Get().Frame());
        // The field copies the keyboard's text in LateUpdate, which has to be called by hand
        // because no player loop runs.
        field->LateUpdate();
        // Stores the text only when it differs from the last one seen. A moment in which the field
        // was empty or lost its old text would appear as an extra entry.
        if (seen.empty() || seen.back() != field->text().ToUTF8())
            seen.push_back(field->text().ToUTF8());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"old", "old and new"})) << "the keyboard opened with the field's text";
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text().ToUTF8(), "old and new");
    EXPECT_EQ(label->text().ToUTF8(), "old and new");
    // A single entry shows that the edit ended once, with the complete text.
    EXPECT_EQ(endEdits, std::vector<std::string>{"old and new"});

    // The keyboard goes before its view pointer and the hooks are cleared, so no call can reach
    // the view once TearDown destroys it.
    KeyboardDelegate::Destroy();
    KeyboardDelegate::SetEngineView(nullptr);
    SetDeviceFactsHooks(DeviceFactsHooks());
    // The scene is dropped early because its label uses the font, which belongs to the test and is
    // destroyed next. The reset in TearDown then finds an empty pointer and does nothing.
    m_Scene.reset();
    DestroySingleObject(font);
}

} // namespace
} // namespace EventSystemTests
