// Toggles: radio groups announce in list order (the ones switched off first), the start announces once with the
// sprite shown at once, nested changes stay silent, and the companions mirror the state on objects and behaviours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/UIToggle.h"
#include "game/uikit/UIToggledComponents.h"
#include "game/uikit/UIToggledObjects.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"

// The alpha fade is a tween, whose curve is the animation module's.
const bool g_UIToggleTestAnimation = (InitializeAnimationModule(), true);

namespace ToggleTests {

using TavroEngine::GameObject;

// A function-local static gives all recorders one shared log, so the entries show the order across
// different toggles. It outlives a single test, which is why SetUp empties it.
std::vector<std::string>& Announced() {
    static std::vector<std::string> log;
    return log;
}

// Records each announcement as "<name>:<0|1>"; optionally sets `other` on or disables `disable` from inside it.
class ToggleRecorder : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ToggleRecorder, TavroEngine::ScriptBehaviour)
public:
    // The sender is read from UIToggle::current, so this may only run from inside an announcement;
    // outside one, current is null. The entry is logged before `other` or `disable` is touched, so
    // whatever those calls announce would come after it.
    void Changed() {
        Obj<UIToggle> t = UIToggle::current;
        Announced().push_back(t->gameObject()->name().ToUTF8() + (t->value() ? ":1" : ":0"));
        if (other != nullptr)
            other->set_value(true);
        if (disable != nullptr)
            disable->set_enabled(false);
    }
    Obj<UIToggle> other;
    Obj<UIToggle> disable;
};
TAVRO_REGISTER_SCRIPT_CLASS(ToggleRecorder, "ToggleTests", "Tovrin1.dll") {
    klass.Method<&ToggleRecorder::Changed>();
}

class UIToggleTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTests::UIKitTest::SetUp();
        Announced().clear();
    }
    // Builds a toggle on its own object with a recorder listening to onChange. Group and
    // startsActive are set before the caller's first Step, because the toggle starts in that step
    // and announces the state it finds then.
    Obj<UIToggle> MakeToggle(const char* name, int32_t group, bool startsActive) {
        Obj<UIToggle> t = Add<UIToggle>(name, nullptr);
        t->group = group;
        t->startsActive = startsActive;
        Obj<ToggleRecorder> rec = t->gameObject()->AddComponent<ToggleRecorder>();
        EventDelegate::Add(t->onChange, EventDelegate::Callback(rec.Get(), &ToggleRecorder::Changed));
        return t;
    }
    using Log = std::vector<std::string>;
};

TEST_F(UIToggleTest, GroupedTogglesAnnounceTheSwitchedOffOnesFirst) {
    Obj<UIToggle> a = MakeToggle("a", 1, true);
    Obj<UIToggle> b = MakeToggle("b", 1, false);
    Obj<UIToggle> c = MakeToggle("c", 1, false);
    Step();
    EXPECT_EQ(Announced(), (Log{"a:1", "b:0", "c:0"})) << "each start announces its state once";
    EXPECT_EQ(UIToggle::GetActiveToggle(1), a);

    Announced().clear();
    // The click switches the group over from a to c. a's change to off is announced before c's
    // change to on, and b adds no entry because it was off already.
    c->OnClick();
    EXPECT_EQ(Announced(), (Log{"a:0", "c:1"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), c);
    EXPECT_FALSE(a->value());
    EXPECT_FALSE(b->value());

    Announced().clear();
    c->OnClick();
    EXPECT_TRUE(c->value()) << "the active toggle of a group stays on";
    EXPECT_TRUE(Announced().empty());

    // The same click that was ignored above now switches c off, since the group may be left
    // without an active toggle. GetActiveToggle then answers null.
    c->optionCanBeNone = true;
    c->OnClick();
    EXPECT_FALSE(c->value());
    EXPECT_EQ(UIToggle::GetActiveToggle(1), nullptr);
    EXPECT_EQ(Announced(), (Log{"c:0"}));
}

TEST_F(UIToggleTest, UngroupedToggleFlipsAndValueBeforeStartOnlyStores) {
    Obj<UIToggle> t = MakeToggle("t", 0, false);
    EXPECT_EQ(UIToggle::GetActiveToggle(0), t) << "enabled, not started: counts as on";
    // Before the start there is no state to change, so the value goes into startsActive. The
    // single announcement at Step is therefore t:1, although the toggle was made with startsActive
    // false.
    t->set_value(true);
    EXPECT_TRUE(t->startsActive);
    EXPECT_TRUE(Announced().empty());
    Step();
    EXPECT_EQ(Announced(), (Log{"t:1"}));
    // Without a group each click flips the value, so two clicks give off and then on. The log was
    // not cleared, so the start's entry still leads it.
    t->OnClick();
    t->OnClick();
    EXPECT_EQ(Announced(), (Log{"t:1", "t:0", "t:1"}));
    EXPECT_EQ(UIToggle::current, nullptr);
}

TEST_F(UIToggleTest, SpriteShowsAtOnceAtStartAndFadesLater) {
    Obj<UIToggle> t = MakeToggle("t", 0, true);
    Obj<UIKitTestQuad> mark = AddQuad(t->gameObject(), 0, NewMaterial());
    // The sprite begins invisible, so the full alpha after the first Step can only come from the
    // toggle's start.
    mark->set_alpha(0);
    t->activeSprite = Obj<UIWidget>(mark.Get());
    Step();
    EXPECT_FLOAT_EQ(mark->alpha(), 1.0f) << "no fade at start";
    t->OnClick();
    // Two steps of 0.05 s must leave the fade part way, strictly between 1 and 0. The five steps
    // below bring the total to 0.35 s, by which time it has to be complete.
    Step(0.05);
    Step(0.05);
    EXPECT_GT(mark->alpha(), 0.0f);
    EXPECT_LT(mark->alpha(), 1.0f);
    for (int i = 0; i < 5; ++i)
        Step(0.05);
    EXPECT_FLOAT_EQ(mark->alpha(), 0.0f);
}

TEST_F(UIToggleTest, ChangeMadeInsideAnAnnouncementIsNotAnnounced) {
    Obj<UIToggle> a = MakeToggle("a", 0, false);
    Obj<UIToggle> b = MakeToggle("b", 0, false);
    Step();
    Announced().clear();
    // a's recorder will call b->set_value(true) while a's announcement is still running. b does
    // take the new value, but its own recorder is not called, so the log holds a:1 alone.
    a->GetComponent<ToggleRecorder>()->other = b;
    a->OnClick();
    EXPECT_TRUE(b->value());
    EXPECT_EQ(Announced(), (Log{"a:1"}));
}

// A callback that disables a toggle of the group mid-walk restarts the walk; every other one still ends off.
TEST_F(UIToggleTest, DisablingDuringTheGroupWalkRestartsIt) {
    Obj<UIToggle> a = MakeToggle("a", 2, true);
    Obj<UIToggle> b = MakeToggle("b", 2, false);
    Obj<UIToggle> c = MakeToggle("c", 2, false);
    Step();
    // a's announcement (it is switched off first) disables b.
    a->GetComponent<ToggleRecorder>()->disable = b;
    Announced().clear();
    c->OnClick();
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(c->value());
    EXPECT_FALSE(b->enabled());
    // Disabling b takes it out of the static list in the middle of the walk, leaving a and c.
    // Walking on with the old positions could skip an entry, so the results checked here cover
    // both the remaining toggles and the order of their announcements.
    EXPECT_EQ(UIToggle::list.size, 2);
    EXPECT_EQ(Announced(), (Log{"a:0", "c:1"}));
}

TEST_F(UIToggleTest, CompanionsMirrorTheState) {
    Obj<UIToggle> t = MakeToggle("t", 0, false);
    Obj<GameObject> shown = NewObject("shown");
    Obj<GameObject> hidden = NewObject("hidden");
    // The companions move their older target at Awake, which waits for the object to be active.
    t->gameObject()->SetActive(false);
    // This companion has a target and a filled activate list at once, so its target is ignored.
    // The second companion below has only the target, and is the one that drives `hidden`.
    Obj<UIToggledObjects> objects = t->gameObject()->AddComponent<UIToggledObjects>();
    objects->target = hidden;
    objects->inverse = true;
    objects->activate->Add(shown);
    Obj<UIToggledObjects> inverse = t->gameObject()->AddComponent<UIToggledObjects>();
    inverse->target = hidden;
    inverse->inverse = true;
    // The recorder stands on an object of its own and is not hooked to any toggle; only its
    // enabled flag matters here.
    Obj<ToggleRecorder> behaviour = NewObject("b")->AddComponent<ToggleRecorder>();
    Obj<UIToggledComponents> components = t->gameObject()->AddComponent<UIToggledComponents>();
    components->activate->Add(Obj<TavroEngine::ScriptBehaviour>(behaviour.Get()));
    t->gameObject()->SetActive(true);
    // The start announces the off state, and that alone brings the companions in line: no click is
    // needed before the checks below.
    Step();
    EXPECT_EQ(objects->target, nullptr) << "a target beside filled lists is dropped";
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf()) << "inverse target: active while off";
    EXPECT_FALSE(behaviour->enabled());
    t->OnClick();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(behaviour->enabled());
    // Only the components companion is disabled. The next click still reaches the objects
    // companions, so `hidden` comes back while the behaviour keeps the enabled state of the
    // previous click.
    components->set_enabled(false);
    t->OnClick();
    EXPECT_TRUE(behaviour->enabled()) << "a disabled companion leaves its behaviours alone";
    EXPECT_TRUE(hidden->activeSelf());
}

} // namespace ToggleTests
