/*
 * Raises script events and checks which listeners run, in what order and with which arguments.
 * Listeners come in two kinds: runtime ones, added as delegates, and persistent ones, stored
 * records that name a target, a method and an argument mode. The helper classes write a line to
 * one shared log when called, so most tests raise an event and compare the whole log with an
 * expected list. Persistent records are turned into callable ones at a raise and kept, so a test
 * that edits them after a raise must mark the event dirty before the change shows.
 */
#include "engine/script/api/events/TavroEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/DetachedWrapper.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/engine/script/ScriptTestClasses.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace TavroEventTestCases {

namespace EventsTest {

using TavroEngine::Events::TavroAction;
using TavroEngine::Events::TavroEvent;

// Shared by all helper classes so that the order of calls across different objects can be
// compared. The static outlives each test, which is why the fixture's SetUp empties it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A runtime listener: a plain script object.
class Listener : public System::Object {
    TAVRO_SCRIPT_CLASS(Listener, System::Object)
    explicit Listener(std::string name_ = "L") : name(std::move(name_)) {}
    // The cast drops the fraction, so a raise with 3.0f logs "a 3", while Panel's float methods
    // log the full std::to_string form with six decimals.
    void OnValue(float value) { Log().push_back(name + " " + std::to_string(int(value))); }
    void OnOther(float) { Log().push_back(name + " other"); }
    std::string name;
};

// A runtime listener that, on a raise with 1, removes the two listeners after it and raises the event again between
// the two removals.
class Remover : public System::Object {
    TAVRO_SCRIPT_CLASS(Remover, System::Object)
    void OnValue(float value) {
        Log().push_back("remover " + std::to_string(int(value)));
        // The nested raise below passes 5 and comes back into this method. Without this return it
        // would remove and raise again without end.
        if (value != 1.0f)
            return;
        // A fresh delegate is enough here, since removal matches on target and method and not on
        // the delegate object that was added.
        event->RemoveListener(TavroAction<float>(late.Get(), &Listener::OnValue));
        // At this point late is out of the list and other is still in it, so the nested raise
        // reaches this object and other, but not late.
        event->Invoke(5.0f);
        event->RemoveListener(TavroAction<float>(other.Get(), &Listener::OnValue));
    }
    // A plain pointer that owns nothing: the test's own Ref must keep the event alive while it is
    // raised.
    TavroEvent<float>* event = nullptr;
    // These references keep both listeners alive after the event has dropped its records for them,
    // so the outer raise can still call them.
    Ref<Listener> late;
    Ref<Listener> other;
};

// A serialised listener's target: a script component, with methods found by name.
class Panel : public TavroEngine::ScriptBehaviour {
    // Each method logs its own name, plus its argument if it uses one, so a log line shows both
    // which record ran and what value reached it. A float of 2.5 appears as "SetScale 2.500000".
    TAVRO_SCRIPT_CLASS(Panel, TavroEngine::ScriptBehaviour)
    void OnValue(float value) { Log().push_back("OnValue " + std::to_string(value)); }
    void SetScale(float value) { Log().push_back("SetScale " + std::to_string(value)); }
    void SetCount(int32_t value) { Log().push_back("SetCount " + std::to_string(value)); }
    void SetName(System::String value) { Log().push_back("SetName " + value.ToUTF8()); }
    void SetFlag(bool value) { Log().push_back(value ? "SetFlag true" : "SetFlag false"); }
    void Take(Ref<System::Object>) { Log().push_back("Take"); }
    void Ping() { Log().push_back("Ping"); }
    // Null is a normal argument here: a record in object mode passes it when the stored object is
    // missing or not of the named class, so the value is tested before its name is read.
    void Show(Obj<TavroEngine::GameObject> value) {
        Log().push_back(value ? "Show " + value->name().ToUTF8() : std::string("Show null"));
    }
};
class FancyPanel : public Panel {
    // Adds no methods and registers none, so any method found on it by name must come from Panel.
    TAVRO_SCRIPT_CLASS(FancyPanel, Panel)
};

// Overloads and inherited methods for the look-up of serialised listeners' methods.
class BaseChooser : public System::Object {
    TAVRO_SCRIPT_CLASS(BaseChooser, System::Object)
    void Take(System::String) { Log().push_back("base text"); }
    // Exists to be looked up, not called; its registration marks it private.
    void Secret(float) {}
};
class Chooser : public BaseChooser {
    TAVRO_SCRIPT_CLASS(Chooser, BaseChooser)
    void Take(Ref<System::Object>) { Log().push_back("object"); }
    // Both overloads are empty because the tests compare which method the look-up returns and do
    // not invoke it.
    void Pick(Ref<System::Object>) {}
    void Pick(Obj<TavroEngine::Component>) {}
};

// A control's event type, as the canvas controls derive theirs.
class SliderEvent : public TavroEvent<float> {
    TAVRO_SCRIPT_CLASS(SliderEvent, TavroEvent<float>)
};

// Nothing is registered in the body: the tests bind Listener's methods through C++ member
// pointers, so no look-up by name is needed. The same holds for Remover.
TAVRO_REGISTER_SCRIPT_CLASS(Listener, "EventsTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Remover, "EventsTest", "Tovrin1.dll") {}
// Persistent records hold a method's name as text, so each method they are to reach has to be
// registered here. A name that is not registered, such as "Missing", finds nothing and its record
// is skipped.
TAVRO_REGISTER_SCRIPT_CLASS(Panel, "EventsTest", "Tovrin1.dll") {
    klass.Method<&Panel::OnValue>();
    klass.Method<&Panel::SetScale>();
    klass.Method<&Panel::SetCount>();
    klass.Method<&Panel::SetName>();
    klass.Method<&Panel::SetFlag>();
    klass.Method<&Panel::Take>();
    klass.Method<&Panel::Ping>();
    klass.Method<&Panel::Show>();
}
TAVRO_REGISTER_SCRIPT_CLASS(FancyPanel, "EventsTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(BaseChooser, "EventsTest", "Tovrin1.dll") {
    klass.Method<&BaseChooser::Take>();
    klass.Method<&BaseChooser::Secret>(kMethodPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(Chooser, "EventsTest", "Tovrin1.dll") {
    klass.Method<&Chooser::Take>();
    // The address of an overloaded method is ambiguous, so each cast picks one overload, and the
    // shared name is passed as text. The overload taking a plain object is registered first on
    // purpose for the look-up test, where a later, more specific one has to win.
    klass.Method("Pick", static_cast<void (Chooser::*)(Ref<System::Object>)>(&Chooser::Pick));
    klass.Method("Pick", static_cast<void (Chooser::*)(Obj<TavroEngine::Component>)>(&Chooser::Pick));
}
TAVRO_REGISTER_SCRIPT_CLASS(SliderEvent, "EventsTest", "Tovrin1.dll") {
    // HoldsEvent stores this event type as a field that is written and read back. TextEvent, which
    // is not stored by any test, is registered without the flag.
    klass.Flags(kClassSerializable);
}

// A text event whose test can add a record of its own: the record keeps what the event's array held.
class TextEvent : public TavroEvent<System::String> {
    TAVRO_SCRIPT_CLASS(TextEvent, TavroEvent<System::String>)
    using TavroEventBase::AddCall;
};
TAVRO_REGISTER_SCRIPT_CLASS(TextEvent, "EventsTest", "Tovrin1.dll") {}

// Stands in the event's list as a record of its own and not as a delegate, so it sees the argument
// array itself and can tell whether the boxed object in it is reused between raises.
class ArgumentSpy : public TavroEngine::Events::BaseInvokableCall {
public:
    void Invoke(TavroEngine::Events::ObjectArray* args) override {
        System::Object* argument = (*args)[0].Get();
        // The comparison must come before last is replaced, or each object would be compared with
        // itself. On the first raise last is still empty, so the entry is false.
        sameAsLast.push_back(last.RefersToHeld(argument));
        last = System::WeakReferenceBase(argument);
        seen.push_back(argument);
        texts.push_back(TavroEngine::Events::EventArgument<System::String>::Unbox((*args)[0].Get()).ToUTF8());
        // Taking a strong reference gives the boxed object a second holder, which is the condition
        // under which the event has to use a new object for the next raise.
        if (keep)
            kept.push_back((*args)[0]);
    }
    // Matches no target or method, so removing a listener does not take this record out.
    bool Find(const void*, const TavroEngine::Events::MethodIdentity&) override { return false; }
    // Plain addresses that keep nothing alive. They may outlive their objects, so compare them but
    // do not follow them.
    std::vector<const System::Object*> seen;
    std::vector<bool> sameAsLast; // the object is the one of the raise before, which lived on in between
    // Weak, so that watching the object does not itself count as keeping it, which would spoil the
    // reuse being measured.
    System::WeakReferenceBase last;
    std::vector<std::string> texts;
    std::vector<Ref<System::Object>> kept;
    bool keep = false;
};

// Holds only if both adding and removing compile, so its negation can be used to check that an
// event type lacks typed listeners without breaking the build.
template <class Event, class Action>
concept TakesListeners = requires(Event& event, const Action& action) {
    event.AddListener(action);
    event.RemoveListener(action);
};
template <class Event, class... A>
concept RaisedTyped = requires(Event& event, A... args) { event.Invoke(args...); };

// A component's stored event, as a control keeps its own.
class HoldsEvent : public TavroEngine::Object {
    // The event is created with the object, so the tests can use the field at once without a null
    // check.
    TAVRO_SCRIPT_CLASS(HoldsEvent, TavroEngine::Object)
    Ref<SliderEvent> changed = MakeRef<SliderEvent>();
};
TAVRO_REGISTER_SCRIPT_CLASS(HoldsEvent, "EventsTest", "Tovrin1.dll") {
    // Registering the field is what lets TransferScriptFields, which is handed only the instance
    // and its class, find the event.
    klass.Field<&HoldsEvent::changed>();
}

namespace {

using namespace TavroEngine::Events;

class TavroEventTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        Log().clear();
    }
    // Returns the script object behind the new component, or null if the component was not added
    // or its instance is not a T. Callers assert on the result before using it.
    template <class T> T* AddPanel() {
        ::ScriptBehaviour* component = AddScript(T::StaticClass(), "Panel");
        return component != nullptr ? dynamic_cast<T*>(component->GetInstance()) : nullptr;
    }
    // Fills in the parts every record needs and leaves the call state and stored arguments at
    // their defaults; a test sets m_Arguments itself when the mode reads one. The target may be
    // null, which makes a record that contributes nothing.
    static Ref<PersistentCall> Persistent(TavroEngine::Object* target, const char16_t* method,
                                          PersistentListenerMode mode) {
        Ref<PersistentCall> call = MakeRef<PersistentCall>();
        call->m_Target = Obj<TavroEngine::Object>(target);
        call->m_MethodName = System::String(method);
        call->m_Mode = mode;
        return call;
    }
    ScriptManagerScope manager;
};

TEST_F(TavroEventTest, RuntimeListenersRunInOrderAndLeaveByTargetAndMethod) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    Ref<Listener> a = MakeRef<Listener>("a");
    Ref<Listener> b = MakeRef<Listener>("b");
    changed->AddListener(TavroAction<float>(a.Get(), &Listener::OnValue));
    changed->AddListener(TavroAction<float>(b.Get(), &Listener::OnValue));
    // Records are not merged when target and method are equal, which is why "a 3" appears twice in
    // the expected log.
    changed->AddListener(TavroAction<float>(a.Get(), &Listener::OnValue)); // twice: both run
    changed->AddListener(TavroAction<float>(a.Get(), &Listener::OnOther));
    // Kept in a variable because a lambda has no target and method to name again: removing it
    // takes this same delegate.
    TavroAction<float> anonymous([](float) { Log().push_back("lambda"); });
    changed->AddListener(anonymous);
    changed->Invoke(3.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"a 3", "b 3", "a 3", "a other", "lambda"}));

    Log().clear();
    // A new delegate naming the same target and method removes every record made for them.
    changed->RemoveListener(TavroAction<float>(a.Get(), &Listener::OnValue));
    changed->RemoveListener(anonymous);
    changed->RemoveListener(TavroAction<float>([](float) {})); // another lambda: nothing
    changed->Invoke(4.0f);
    // Of the five records, the one removal for a and OnValue took out two and the lambda's took
    // out one, leaving b and a's OnOther in their first order.
    EXPECT_EQ(Log(), (std::vector<std::string>{"b 4", "a other"}));
}

TEST_F(TavroEventTest, AnExceptionStopsTheChainAndTheEvent) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    Ref<Listener> a = MakeRef<Listener>("a");
    Ref<Listener> c = MakeRef<Listener>("c");
    // Captured by reference, so the same chain can fail on the first raise and succeed on the
    // second without being rebuilt.
    bool fail = true;
    TavroAction<float> chain = TavroAction<float>(a.Get(), &Listener::OnValue);
    chain += TavroAction<float>(System::Unbound([&](float) {
        if (fail)
            throw System::InvalidOperationException(System::String(u"second"));
        Log().push_back("second");
    }));
    chain += TavroAction<float>(c.Get(), &Listener::OnValue);
    // The three chained delegates go in through one AddListener call, and the next call adds a
    // separate listener. This lets the test see that a throw ends both the rest of the chain and
    // the listeners after it.
    changed->AddListener(chain);
    changed->AddListener(TavroAction<float>(c.Get(), &Listener::OnOther));
    EXPECT_THROW(changed->Invoke(1.0f), System::InvalidOperationException);
    // The second link throws, so neither "c 1" from the same chain nor "c other" from the next
    // listener is logged.
    EXPECT_EQ(Log(), std::vector<std::string>{"a 1"});

    // Nothing of the failed invocation is left behind to run again.
    Log().clear();
    fail = false;
    changed->Invoke(2.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"a 2", "second", "c 2", "c other"}));
}

TEST_F(TavroEventTest, NullListenersFailWhenReached) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    Ref<Listener> a = MakeRef<Listener>("a");
    changed->AddListener(TavroAction<float>(a.Get(), &Listener::OnValue));
    changed->AddListener(TavroAction<float>()); // accepted
    // The exception leaves the list as it was: the raise that follows still runs a and then fails
    // on the empty delegate.
    EXPECT_THROW(changed->RemoveListener(TavroAction<float>()), System::NullReferenceException);
    EXPECT_THROW(changed->Invoke(1.0f), System::NullReferenceException);
    EXPECT_EQ(Log(), std::vector<std::string>{"a 1"});
    // Every removal now reaches the empty record and fails, removing nothing.
    EXPECT_THROW(changed->RemoveListener(TavroAction<float>(a.Get(), &Listener::OnValue)),
                 System::NullReferenceException);
    Log().clear();
    EXPECT_THROW(changed->Invoke(2.0f), System::NullReferenceException);
    // The line "a 2" proves that the failed removal left a's record in place, although that record
    // comes before the empty one.
    EXPECT_EQ(Log(), std::vector<std::string>{"a 2"});
}

TEST_F(TavroEventTest, ListenersChangedDuringAnInvocationCountFromTheNext) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    Ref<Listener> late = MakeRef<Listener>("late");
    // The lambda is stored inside the event, so it takes a plain pointer to it. Capturing a Ref
    // instead would make the event hold a reference to itself.
    TavroEvent<float>* raw = changed.Get();
    changed->AddListener(TavroAction<float>(System::Unbound([raw, late](float value) {
        Log().push_back("adder");
        if (value == 1.0f)
            raw->AddListener(TavroAction<float>(late.Get(), &Listener::OnValue));
    })));
    changed->Invoke(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"adder"});
    changed->Invoke(2.0f);
    // The log is not cleared between the raises. The first "adder" is from the raise with 1, which
    // adds late without running it; the raise with 2 gives "adder" again and then "late 2".
    EXPECT_EQ(Log(), (std::vector<std::string>{"adder", "adder", "late 2"}));
}

// The raise reads the listener list in place; a listener that removes others (the last reference to their records)
// or raises the event again must not disturb it: the removed listeners still run this time, and not the next.
TEST_F(TavroEventTest, ListenersRemovedDuringAnInvocationStillRunOnce) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    Ref<Remover> remover = MakeRef<Remover>();
    remover->event = changed.Get();
    remover->late = MakeRef<Listener>("late");
    remover->other = MakeRef<Listener>("other");
    changed->AddListener(TavroAction<float>(remover.Get(), &Remover::OnValue));
    changed->AddListener(TavroAction<float>(remover->late.Get(), &Listener::OnValue));
    changed->AddListener(TavroAction<float>(remover->other.Get(), &Listener::OnValue));
    changed->Invoke(1.0f);
    // The outer raise logs "remover 1", then late is removed and the nested raise with 5 reaches
    // remover and other. After that other is removed as well, yet the outer raise goes on through
    // the list it started with and gives "late 1" and "other 1".
    EXPECT_EQ(Log(), (std::vector<std::string>{"remover 1", "remover 5", "other 5", "late 1", "other 1"}));
    Log().clear();
    changed->Invoke(2.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"remover 2"});
}

TEST_F(TavroEventTest, RaisingTheEventFromItsListenerKeepsTheOuterArguments) {
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    TavroEvent<float>* raw = changed.Get();
    Ref<Listener> after = MakeRef<Listener>("after");
    changed->AddListener(TavroAction<float>(System::Unbound([raw](float value) {
        Log().push_back("first " + std::to_string(int(value)));
        if (value == 1.0f)
            raw->Invoke(9.0f);
    })));
    changed->AddListener(TavroAction<float>(after.Get(), &Listener::OnValue));
    changed->Invoke(1.0f);
    // The last entry is the one that matters. The nested raise with 9 finishes before the outer
    // one gets to its second listener, so if both shared one argument slot the log would end in
    // "after 9" instead of "after 1".
    EXPECT_EQ(Log(), (std::vector<std::string>{"first 1", "first 9", "after 9", "after 1"}));
}

TEST_F(TavroEventTest, ObjectModePassesTheStoredObjectOnlyWhenItIsOfTheNamedClass) {
    Panel* panel = AddPanel<Panel>();
    ASSERT_NE(panel, nullptr);
    Obj<TavroEngine::GameObject> owner = panel->gameObject();
    owner->set_name(System::String(u"Owner"));
    Ref<TavroEvent<>> clicked = MakeRef<TavroEvent<>>();
    // The records are added before the first raise, so nothing has been built from the list yet
    // and the event need not be marked dirty.
    auto& calls = *clicked->m_PersistentCalls->m_Calls;
    // The type name decides which parameter class the method is looked up with, and the stored
    // object is what gets passed. Setting them separately lets the two disagree.
    const auto objectCall = [&](const char16_t* typeName, const Obj<TavroEngine::Object>& stored) {
        Ref<PersistentCall> call = Persistent(panel, u"Show", PersistentListenerMode::Object);
        call->m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String(typeName);
        call->m_Arguments->m_ObjectArgument = stored;
        return call;
    };
    // The named class and an object of it; the named class and an object of another class (passes null); a name
    // no registered class has (the method is looked up for TavroEngine.Object, which Show does not take).
    calls.Add(objectCall(u"TavroEngine.GameObject, TavroEngine", owner));
    calls.Add(objectCall(u"TavroEngine.GameObject, TavroEngine", Obj<TavroEngine::Object>(panel)));
    calls.Add(objectCall(u"Nowhere.LoadMe, Nowhere", owner));
    clicked->Invoke();
    // Three records give two lines: the second is still called, with null in place of the panel,
    // while the third finds no method and is skipped without an exception.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Show Owner", "Show null"}));
}

TEST_F(TavroEventTest, PersistentCallsRunFirstAndStayWhenListenersAreRemoved) {
    Panel* panel = AddPanel<Panel>();
    ASSERT_NE(panel, nullptr);
    Ref<SliderEvent> slider = MakeRef<SliderEvent>();
    auto& calls = *slider->m_PersistentCalls->m_Calls;
    // The only record here that takes the raise's own argument, so it logs 7 and later 1. The
    // modes below pass their stored value, or nothing for Void.
    calls.Add(Persistent(panel, u"OnValue", PersistentListenerMode::EventDefined));
    Ref<PersistentCall> scale = Persistent(panel, u"SetScale", PersistentListenerMode::Float);
    scale->m_Arguments->m_FloatArgument = 2.5f;
    calls.Add(scale);
    calls.Add(Persistent(panel, u"Ping", PersistentListenerMode::Void));
    Ref<PersistentCall> count = Persistent(panel, u"SetCount", PersistentListenerMode::Int);
    count->m_Arguments->m_IntArgument = 5;
    calls.Add(count);
    Ref<PersistentCall> name = Persistent(panel, u"SetName", PersistentListenerMode::String);
    name->m_Arguments->m_StringArgument = System::String(u"hi");
    calls.Add(name);
    Ref<PersistentCall> flag = Persistent(panel, u"SetFlag", PersistentListenerMode::Bool);
    flag->m_Arguments->m_BoolArgument = true;
    calls.Add(flag);
    // Contribute nothing: switched off, no target, unknown method, an int for an object parameter.
    Ref<PersistentCall> off = Persistent(panel, u"Ping", PersistentListenerMode::Void);
    off->m_CallState = TavroEventCallState::Off;
    calls.Add(off);
    calls.Add(Persistent(nullptr, u"Ping", PersistentListenerMode::Void));
    calls.Add(Persistent(panel, u"Missing", PersistentListenerMode::Void));
    // Take accepts any script object, but the int of this mode is not boxed to fit it, so the
    // look-up fails and the record is left out.
    calls.Add(Persistent(panel, u"Take", PersistentListenerMode::Int));

    Ref<Listener> runtime = MakeRef<Listener>("runtime");
    slider->AddListener(TavroAction<float>(runtime.Get(), &Listener::OnValue));
    slider->Invoke(7.0f);
    const std::vector<std::string> expected = {"OnValue 7.000000", "SetScale 2.500000", "Ping",     "SetCount 5",
                                               "SetName hi",       "SetFlag true",      "runtime 7"};
    EXPECT_EQ(Log(), expected);

    Log().clear();
    // Target and method match the first persistent record exactly, so this shows that removal does
    // not look at persistent calls at all.
    slider->RemoveListener(TavroAction<float>(panel, &Panel::OnValue)); // persistent calls are never removed
    slider->RemoveListener(TavroAction<float>(runtime.Get(), &Listener::OnValue));
    slider->Invoke(1.0f);
    // Six is the number of persistent records that work; the runtime listener is gone, and the
    // four records that contribute nothing add no lines.
    EXPECT_EQ(Log().size(), 6u);
    EXPECT_EQ(Log().front(), "OnValue 1.000000");
    EXPECT_EQ(Log()[1], "SetScale 2.500000") << "the stored value, whatever the event's argument";

    // Changed serialised data is read again after the event is marked dirty.
    calls.Clear();
    calls.Add(Persistent(panel, u"Ping", PersistentListenerMode::Void));
    Log().clear();
    slider->Invoke(1.0f);
    // The stored list now has one entry, but the six calls built at the first raise are still in
    // use.
    EXPECT_EQ(Log().size(), 6u) << "not rebuilt until marked dirty";
    // Called by hand to do what reading stored data would do: mark the event dirty, so the next
    // raise builds its calls from the list again.
    slider->OnAfterDeserialize();
    Log().clear();
    slider->Invoke(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"Ping"});
}

// Every kind of record, the object mode's too, calls its target while the wrapper lives, destroyed or not.
TEST_F(TavroEventTest, PersistentTargetsAreCalledByIdentityEvenWhenDestroyed) {
    FancyPanel* panel = AddPanel<FancyPanel>();
    ASSERT_NE(panel, nullptr);
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    changed->m_PersistentCalls->m_Calls->Add(Persistent(panel, u"OnValue", PersistentListenerMode::EventDefined));
    // No object is stored in this record, so Show is called with null both before and after the
    // destruction.
    Ref<PersistentCall> show = Persistent(panel, u"Show", PersistentListenerMode::Object);
    show->m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String(u"TavroEngine.GameObject, TavroEngine");
    changed->m_PersistentCalls->m_Calls->Add(show);
    changed->Invoke(1.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"OnValue 1.000000", "Show null"})) << "found in the base class";

    Log().clear();
    // Destroys the component's game object while the script object stays allocated. The test holds
    // only a plain pointer to the panel and does not touch it again; the records reach it through
    // their own target reference.
    TavroEngine::Object::DestroyImmediate(panel->gameObject());
    changed->Invoke(2.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"OnValue 2.000000", "Show null"}));
}

TEST_F(TavroEventTest, CachedCallsIgnoreTheEventsArguments) {
    Panel* panel = AddPanel<Panel>();
    ASSERT_NE(panel, nullptr);
    // The method is found by name and parameter count, and 5 is bound as its argument for good.
    CachedInvokableCall<int32_t> call(panel, Panel::StaticClass().FindMethod("SetCount", 1), 5);
    // Three argument arrays that would be wrong for SetCount if they were read: none at all, one
    // with three empty slots, and one holding a float where the method takes an int.
    call.Invoke(nullptr);
    call.Invoke(MakeRef<ObjectArray>(3).Get());
    Ref<ObjectArray> floats = MakeRef<ObjectArray>(1);
    (*floats)[0] = EventArgument<float>::Box(2.0f);
    call.Invoke(floats.Get());
    EXPECT_EQ(Log(), (std::vector<std::string>{"SetCount 5", "SetCount 5", "SetCount 5"}));
    EXPECT_TRUE(call.Find(panel, MethodIdentityOf(Panel::StaticClass().FindMethod("SetCount", 1))));
}

TEST_F(TavroEventTest, MethodLookupForSerialisedListeners) {
    Panel* panel = AddPanel<Panel>();
    ASSERT_NE(panel, nullptr);
    // The look-up takes one class per expected argument. An empty list, as used for Ping, asks for
    // a method without parameters.
    const ScriptClass* const floats[] = {&ScriptClassOf<float>()};
    const ScriptClass* const ints[] = {&ScriptClassOf<int32_t>()};
    const ScriptClass* const listeners[] = {&Listener::StaticClass()};
    EXPECT_EQ(TavroEventBase::GetValidMethodInfo(panel, System::String(u"SetScale"), floats),
              Panel::StaticClass().FindMethod("SetScale", 1));
    // The match is strict: an int is not widened to the float that SetScale takes.
    EXPECT_EQ(TavroEventBase::GetValidMethodInfo(panel, System::String(u"SetScale"), ints), nullptr);
    EXPECT_EQ(TavroEventBase::GetValidMethodInfo(panel, System::String(u"Take"), ints), nullptr)
        << "an int is not taken by an object parameter";
    EXPECT_EQ(TavroEventBase::GetValidMethodInfo(panel, System::String(u"Take"), listeners),
              Panel::StaticClass().FindMethod("Take", 1))
        << "a script object is";
    EXPECT_EQ(TavroEventBase::GetValidMethodInfo(panel, System::String(u"Ping"), {}),
              Panel::StaticClass().FindMethod("Ping", 0));
    // A null target is an error here, unlike an unknown or unfitting method, which gives a null
    // result.
    EXPECT_THROW(TavroEventBase::GetValidMethodInfo(nullptr, System::String(u"Ping"), {}),
                 System::NullReferenceException);
}

// The look-up sees inherited methods and lets the binder choose: the most specific one, not the first declared.
TEST_F(TavroEventTest, MethodLookupChoosesTheMostSpecificVisibleMethod) {
    Ref<Chooser> chooser = MakeRef<Chooser>();
    // Finds a method by its exact parameter class among those the given class declares itself.
    // Name and parameter count alone could not tell the two Pick overloads apart.
    const auto method = [](const ScriptClass& klass, const char* name, const ScriptClass* parameter) {
        for (const ScriptMethod& m : klass.methods)
            if (m.name == name && m.parameters.size() == 1 && m.parameters[0]->klass == parameter)
                return &m;
        // The cast gives both return statements the same type; a bare nullptr would stop the
        // compiler from deducing the lambda's return type.
        return static_cast<const ScriptMethod*>(nullptr);
    };
    const ScriptClass* const texts[] = {&ScriptClassOf<System::String>()};
    const ScriptClass* const panels[] = {&Panel::StaticClass()};
    const ScriptClass* const listeners[] = {&Listener::StaticClass()};
    const ScriptClass* const floats[] = {&ScriptClassOf<float>()};
    struct Case {
        const char* name;
        // A view of the arrays declared above, which therefore have to outlive the table.
        std::span<const ScriptClass* const> types;
        const ScriptMethod* expected;
    } cases[] = {
        {"Take", texts, method(BaseChooser::StaticClass(), "Take", &ScriptClassOf<System::String>())},
        {"Take", listeners, method(Chooser::StaticClass(), "Take", &System::Object::StaticClass())},
        {"Pick", panels, method(Chooser::StaticClass(), "Pick", &TavroEngine::Component::StaticClass())},
        {"Pick", listeners, method(Chooser::StaticClass(), "Pick", &System::Object::StaticClass())},
        // private: not inherited, found when the walk reaches its own class
        {"Secret", floats, method(BaseChooser::StaticClass(), "Secret", &ScriptClassOf<float>())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.types[0]->name);
        // A failed look-up also gives null, so without this check a mistake in the table could
        // pass as a match.
        ASSERT_NE(c.expected, nullptr);
        EXPECT_EQ(TavroEventBase::GetValidMethodInfo(chooser.Get(), System::String::FromUTF8(c.name), c.types),
                  c.expected);
    }
}

TEST_F(TavroEventTest, EventClassesAndTexts) {
    EXPECT_EQ(TavroEvent<float>::StaticClass().fullName, "TavroEngine.Events.TavroEvent`1[System.Single]");
    EXPECT_EQ((TavroEvent<float, System::String>::StaticClass().fullName),
              "TavroEngine.Events.TavroEvent`2[System.Single,System.String]");
    EXPECT_EQ(TavroEvent<>::StaticClass().fullName, "TavroEngine.Events.TavroEvent");
    EXPECT_EQ(SliderEvent::StaticClass().parent, &TavroEvent<float>::StaticClass());
    EXPECT_EQ(TavroEvent<float>::StaticClass().parent, &TavroEventBase::StaticClass());
    Ref<SliderEvent> slider = MakeRef<SliderEvent>();
    EXPECT_EQ(slider->ToString(), System::String(u"EventsTest.SliderEvent EventsTest.SliderEvent"));
    // The class was registered with "Tovrin1.dll", and the type name carries the assembly without
    // its extension. ToString, checked above, gives the full class name twice and no assembly.
    EXPECT_EQ(slider->GetTypeName(), System::String(u"EventsTest.SliderEvent, Tovrin1"));

    Ref<TavroEvent<>> clicked = MakeRef<TavroEvent<>>();
    int clicks = 0;
    clicked->AddListener(TavroAction<>(System::Unbound([&] { ++clicks; })));
    clicked->Invoke();
    clicked->Invoke();
    EXPECT_EQ(clicks, 2);
}

// A text argument goes into the event's array without a new object per raise; a record that keeps the object it
// got keeps its text, and the next raise uses a new one.
TEST_F(TavroEventTest, TextArgumentsAreNotBoxedAgainOnEveryRaise) {
    Ref<TextEvent> named = MakeRef<TextEvent>();
    Ref<ArgumentSpy> spy = MakeRef<ArgumentSpy>();
    named->AddCall(spy);
    named->Invoke(System::String(u"one"));
    named->Invoke(System::String(u"two"));
    // False for the first raise, which has no earlier object to compare with, and true for the
    // second: the same object came back with its text changed from "one" to "two".
    EXPECT_EQ(spy->sameAsLast, (std::vector<bool>{false, true}));
    EXPECT_EQ(spy->texts, (std::vector<std::string>{"one", "two"}));

    spy->keep = true;
    named->Invoke(System::String(u"three"));
    named->Invoke(System::String(u"four"));
    ASSERT_EQ(spy->kept.size(), 2u);
    // The spy still holds the object of "three" when "four" is raised, so reusing it would have
    // changed the kept text.
    EXPECT_NE(spy->kept[0].Get(), spy->kept[1].Get());
    using TavroEngine::Events::EventArgument;
    EXPECT_EQ(EventArgument<System::String>::Unbox(spy->kept[0].Get()).ToUTF8(), "three");
    EXPECT_EQ(EventArgument<System::String>::Unbox(spy->kept[1].Get()).ToUTF8(), "four");
    named->Invoke(System::String());
    EXPECT_EQ(spy->seen.back(), nullptr) << "a null text stays null";
}

// Events of two to four arguments are raised and listened to through their stored listeners only.
TEST_F(TavroEventTest, OnlyEventsOfAtMostOneArgumentHaveTypedListeners) {
    // All checks in this test are made at compile time, so a wrong overload breaks the build and
    // nothing is left to fail when the test runs.
    static_assert(TakesListeners<TavroEvent<>, TavroAction<>>);
    static_assert(TakesListeners<TavroEvent<float>, TavroAction<float>>);
    static_assert(!TakesListeners<TavroEvent<float, float>, TavroAction<float, float>>);
    static_assert(!TakesListeners<TavroEvent<float, float, float, float>, TavroAction<float, float, float, float>>);
    static_assert(RaisedTyped<TavroEvent<float>, float>);
    static_assert(!RaisedTyped<TavroEvent<float, float>, float, float>);
    static_assert(std::is_constructible_v<InvokableCall<float>, TavroAction<float>>);
    static_assert(!std::is_constructible_v<InvokableCall<float, float>, TavroAction<float, float>>);
    // With two arguments a call can still be made from a target and a method, which is the form
    // stored listeners need.
    static_assert(std::is_constructible_v<InvokableCall<float, float>, System::Object*, MethodInfo>);
}

TEST_F(TavroEventTest, StoredEventsKeepTheirClassNameAndRebuildAfterReading) {
    auto holder = MakeDetached<HoldsEvent>();
    Panel* panel = AddPanel<Panel>();
    ASSERT_NE(panel, nullptr);
    holder->changed->m_PersistentCalls->m_Calls->Add(Persistent(panel, u"Ping", PersistentListenerMode::Void));
    // The transfer callbacks get their data through a void pointer and capture nothing, so the
    // instance travels in this struct. The same struct is later pointed at copy for the read.
    struct Context {
        System::Object* instance;
    } context{holder.Get()};
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteToBufferWith(
        bytes, 0,
        [](BinaryWriteTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &HoldsEvent::StaticClass(), nullptr);
        },
        &context));
    EXPECT_EQ(holder->changed->m_TypeName, System::String(u"EventsTest.SliderEvent, Tovrin1"))
        << "filled before the first write";
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("EventsTest.SliderEvent, Tovrin1"), std::string::npos) << "the name is in the stored form";

    // Read into a used event: whatever name the data held, the event's own class is named; the calls it had built
    // are dropped and the stored ones built at the next raise.
    auto copy = MakeDetached<HoldsEvent>();
    copy->changed->m_TypeName = System::String(u"Other, Other");
    // The mode's stored bool is left at its default, hence "SetFlag false". The raise that follows
    // makes the event build this call, so there is something old for the read to drop.
    copy->changed->m_PersistentCalls->m_Calls->Add(Persistent(panel, u"SetFlag", PersistentListenerMode::Bool));
    copy->changed->Invoke(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"SetFlag false"});
    context.instance = copy.Get();
    const size_t nameAt = stored.find("EventsTest.SliderEvent, Tovrin1");
    // The replacement is 22 characters long, just like "EventsTest.SliderEvent", so only the last
    // letter changes and every size and offset in the stored data stays valid.
    std::memcpy(bytes.data() + nameAt, "EventsTest.SliderEvenX", 22); // the name as the data holds it
    ASSERT_TRUE(ReadFromBufferWith(
        bytes, 0,
        [](BinaryReadTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &HoldsEvent::StaticClass(), nullptr);
        },
        &context));
    EXPECT_EQ(copy->changed->m_TypeName, System::String(u"EventsTest.SliderEvent, Tovrin1"));
    Log().clear();
    copy->changed->Invoke(1.0f);
    // No dirty mark is set by hand here, so the read itself must have caused the rebuild; a
    // leftover call would show up as "SetFlag false".
    EXPECT_EQ(Log(), std::vector<std::string>{"Ping"});
}

} // namespace
} // namespace EventsTest

} // namespace TavroEventTestCases
