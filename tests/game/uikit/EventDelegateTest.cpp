// The kit's storable callbacks: lookup by name through the class registry (bases, overloads, return types),
// callbacks bound to behaviours and to plain objects, parameters read at call time, and the list operations that
// tolerate callbacks changing the list they run from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/uikit/EventDelegate.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace KitTests {

using TavroEngine::GameObject;

// The log the tests assert on: probe and listener methods append to it as they run, so its order
// is the order of the calls. The vector is static and outlives a test, which is why SetUp empties
// it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Declares OnBase apart from DelegateProbe, so finding it from a DelegateProbe target takes a step
// up to the parent class.
class DelegateProbeBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DelegateProbeBase, TavroEngine::ScriptBehaviour)
public:
    void OnBase() { Calls().push_back("base"); }
};

class DelegateProbe : public DelegateProbeBase {
    TAVRO_SCRIPT_CLASS(DelegateProbe, DelegateProbeBase)
public:
    void Hit() { Calls().push_back("hit:" + name().ToUTF8()); }
    void Other() { Calls().push_back("other"); }
    // Has no entry in the registration below, so a callback to it cannot be turned into a name and
    // stays raw.
    void Unregistered() { Calls().push_back("unregistered"); }
    void Take(int32_t value, System::String text) {
        Calls().push_back("take:" + std::to_string(value) + ":" + text.ToUTF8());
    }
    // Writes "null" for a missing object, so a test can tell an argument that was not passed from
    // one that was.
    void TakeObject(Obj<GameObject> go) { Calls().push_back("go:" + (go != nullptr ? go->name().ToUTF8() : "null")); }
    // Returns a value but takes nothing: the lookup reports the return type, yet the call still
    // goes through.
    int32_t Answer() {
        Calls().push_back("answer");
        return 42;
    }
    int32_t AnswerWith(int32_t value) {
        Calls().push_back("answerWith");
        return value;
    }
    // This and the overload below share one name, which makes a lookup by name ambiguous; they log
    // different text so that a call to either would show.
    void Twice() { Calls().push_back("twice"); }
    void Twice(int32_t) { Calls().push_back("twice(int)"); }

    // The two fields that the parameter test reads by name. Their types fit the parameters of
    // Take, in the same order.
    int32_t count = 7;
    System::String label = System::String(u"seven");
};

TAVRO_REGISTER_SCRIPT_CLASS(DelegateProbeBase, "KitTests", "Tovrin1.dll") {
    klass.Method<&DelegateProbeBase::OnBase>();
}
TAVRO_REGISTER_SCRIPT_CLASS(DelegateProbe, "KitTests", "Tovrin1.dll") {
    klass.Methods<&DelegateProbe::Hit, &DelegateProbe::Other, &DelegateProbe::Take, &DelegateProbe::TakeObject,
                  &DelegateProbe::Answer, &DelegateProbe::AnswerWith>();
    // A bare &DelegateProbe::Twice could mean either overload, so each cast picks one. Both go in
    // under the same name, which gives the lookup its ambiguous case.
    klass.Method("Twice", static_cast<void (DelegateProbe::*)()>(&DelegateProbe::Twice));
    klass.Method("Twice", static_cast<void (DelegateProbe::*)(int32_t)>(&DelegateProbe::Twice));
    // Registered so that a parameter record can refer to them by the names "count" and "label".
    klass.Fields<&DelegateProbe::count, &DelegateProbe::label>();
}

// A plain script object with a method: callbacks bound to it are raw.
class PlainListener : public System::Object {
    TAVRO_SCRIPT_CLASS(PlainListener, System::Object)
public:
    void Heard() { Calls().push_back("plain"); }
};
// The body is empty, so the class is known to the registry but Heard is not.
TAVRO_REGISTER_SCRIPT_CLASS(PlainListener, "KitTests", "Tovrin1.dll") {}

using List = EventDelegate::List;

class EventDelegateTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTests::UIKitTest::SetUp();
        Calls().clear();
    }
    // Each probe gets a game object of its own, and the name given here is what Hit writes: "A"
    // gives "hit:A".
    Obj<DelegateProbe> NewProbe(const char* name) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        return go->AddComponent<DelegateProbe>();
    }
    // Passes just a target and a method name, no callback, so that running the delegate depends on
    // the registry lookup.
    static Ref<EventDelegate> ByName(const Obj<DelegateProbe>& target, const char16_t* method) {
        return MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(target), System::String(method));
    }
};

TEST_F(EventDelegateTest, ACallbackBoundToABehaviourMethodBecomesTargetAndNameAndMatchesItsEquals) {
    Obj<DelegateProbe> probe = NewProbe("A");
    const EventDelegate::Callback hit(probe.Get(), &DelegateProbe::Hit);
    auto del = MakeRef<EventDelegate>(hit);
    EXPECT_EQ(del->target(), probe);
    EXPECT_EQ(del->methodName(), System::String(u"Hit"));
    EXPECT_FALSE(del->mRawDelegate) << "rebuilt by name, the callback itself is not kept";
    EXPECT_TRUE(del->isValid());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_TRUE(del->Equals(hit));
    EXPECT_TRUE(del->Equals(ByName(probe, u"Hit").Get()));
    EXPECT_FALSE(del->Equals(ByName(probe, u"Other").Get()));
    // The full class name is KitTests.DelegateProbe; only the part after the dot is shown before
    // the slash.
    EXPECT_EQ(del->ToString(), System::String(u"DelegateProbe/Hit")) << "the namespace is cut off";
    EXPECT_TRUE(del->Execute());
    EXPECT_EQ(Calls(), std::vector<std::string>{"hit:A"});

    // Enabled and valid are separate answers: a disabled target turns off the first and leaves the
    // second true.
    probe->set_enabled(false);
    EXPECT_FALSE(del->isEnabled()) << "follows the target's enabled flag";
    EXPECT_TRUE(del->isValid());

    auto list = MakeRef<List>();
    Ref<EventDelegate> first = EventDelegate::Add(list, hit);
    EXPECT_EQ(EventDelegate::Add(list, hit), first) << "an equal callback returns the entry already there";
    // Asks for a one-shot entry while an equal lasting one is in the list. The old entry wins
    // unchanged, so oneShot is still false below.
    EventDelegate::Add(list, ByName(probe, u"Hit"), true);
    EXPECT_EQ(list->Count(), 1) << "an equal delegate is not added, whatever its one-shot flag";
    EXPECT_FALSE((*list)[0]->oneShot);
    EXPECT_TRUE(EventDelegate::Remove(list, hit));
    EXPECT_EQ(list->Count(), 0);
    // The single entry is already gone, so a second removal finds no match and returns false
    // instead of failing.
    EXPECT_FALSE(EventDelegate::Remove(list, hit));
}

TEST_F(EventDelegateTest, RawDelegatesKeepTheirCallback) {
    auto listener = MakeRef<PlainListener>();
    const EventDelegate::Callback heard(listener.Get(), &PlainListener::Heard);
    auto del = MakeRef<EventDelegate>(heard);
    // PlainListener is not a ScriptBehaviour, so there is no target to store and the callback
    // itself has to be kept.
    EXPECT_EQ(del->target(), nullptr);
    EXPECT_TRUE(del->mRawDelegate);
    EXPECT_TRUE(del->isValid());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_EQ(del->ToString(), System::String(u"[delegate]"));
    EXPECT_TRUE(del->Execute());

    // A behaviour method the registry cannot name is kept as a callback, so it still runs.
    Obj<DelegateProbe> probe = NewProbe("P");
    auto unnamed = MakeRef<EventDelegate>(EventDelegate::Callback(probe.Get(), &DelegateProbe::Unregistered));
    EXPECT_TRUE(unnamed->mRawDelegate);
    EXPECT_TRUE(unnamed->Execute());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"plain", "unregistered"}));

    // Two different raw delegates are told apart, so removing one leaves the other.
    auto list = MakeRef<List>();
    EventDelegate::Add(list, heard);
    EventDelegate::Add(list, unnamed);
    ASSERT_EQ(list->Count(), 2);
    // Removal goes by equality. If two raw delegates counted as equal merely for being raw, this
    // would drop `heard`, which stands first in the list.
    EXPECT_TRUE(EventDelegate::Remove(list, unnamed));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_TRUE((*list)[0]->Equals(heard));

    auto empty = MakeRef<EventDelegate>();
    EXPECT_FALSE(empty->isValid());
    EXPECT_FALSE(empty->Execute());
    // The cast picks the Equals overload that takes an object; a plain nullptr would not say which
    // one is meant.
    EXPECT_TRUE(empty->Equals(static_cast<const System::Object*>(nullptr))) << "an invalid delegate equals null";
    EXPECT_TRUE(empty->ToString().IsNull());
    // Equal delegates must hash alike, and one shared value keeps that rule. It also means a hash
    // gives no hint that two delegates are equal.
    EXPECT_EQ(empty->GetHashCode(), del->GetHashCode()) << "every delegate has the same hash";
}

TEST_F(EventDelegateTest, TheLookupWalksBaseClassesAndReportsWhatItCannotCall) {
    Obj<DelegateProbe> probe = NewProbe("L");
    // Collects what is logged from here on, since a failed lookup shows up as a message and a
    // false result, not as an exception.
    LogCapture log;
    EXPECT_TRUE(ByName(probe, u"OnBase")->Execute()) << "declared only on the base class";
    EXPECT_EQ(Calls(), std::vector<std::string>{"base"});

    auto missing = ByName(probe, u"Nope");
    EXPECT_FALSE(missing->Execute());
    EXPECT_TRUE(log.Contains("Could not find method 'Nope' on KitTests.DelegateProbe"));

    // Both overloads are registered, yet the message is the same as for a name that does not
    // exist.
    auto overloaded = ByName(probe, u"Twice");
    EXPECT_FALSE(overloaded->Execute()) << "two methods of that name on one class are not found there";
    EXPECT_TRUE(log.Contains("Could not find method 'Twice'"));

    // Drops the "base" entry so that the next check sees the call to Answer alone.
    Calls().clear();
    auto answer = ByName(probe, u"Answer");
    EXPECT_TRUE(answer->Execute()) << "a parameterless method returning a value stays selected and is called";
    EXPECT_TRUE(log.Contains("KitTests.DelegateProbe.Answer must have a 'void' return type."));
    EXPECT_EQ(Calls(), std::vector<std::string>{"answer"});

    // One that takes parameters cannot be called bare: it is skipped with an error instead.
    log.Clear();
    auto answerWith = ByName(probe, u"AnswerWith");
    EXPECT_FALSE(answerWith->Execute());
    EXPECT_TRUE(log.Contains("must have a 'void' return type"));
    EXPECT_TRUE(log.Contains("Error calling KitTests.DelegateProbe.AnswerWith"));
    // The single "answer" is left from the earlier call; no "answerWith" after it shows that the
    // method body never ran.
    EXPECT_EQ(Calls(), std::vector<std::string>{"answer"});

    // Changing the target or the name forgets the lookup.
    auto del = ByName(probe, u"Nope");
    EXPECT_FALSE(del->Execute());
    // The failed lookup of "Nope" must not stick to the delegate, or the new name would never be
    // tried.
    del->set_methodName(System::String(u"Hit"));
    EXPECT_TRUE(del->Execute());
    Obj<DelegateProbe> other = NewProbe("M");
    del->set_target(other);
    EXPECT_TRUE(del->Execute());
    // Read in order: "answer" from the earlier step, "hit:L" after the rename, "hit:M" after the
    // new target.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"answer", "hit:L", "hit:M"}));
}

TEST_F(EventDelegateTest, ParametersAreReadFromTheirObjectsAtEachCall) {
    Obj<DelegateProbe> probe = NewProbe("Target");
    Obj<DelegateProbe> source = NewProbe("Source");
    auto take = ByName(probe, u"Take");
    // Asking for the parameters is enough to get the method's records, before any call: Take has
    // two parameters, so there are two. They are the delegate's own records, so what is set on
    // them below is what Execute uses.
    const Ref<EventDelegate::ParameterArray>& parameters = take->parameters();
    ASSERT_NE(parameters, nullptr);
    ASSERT_EQ(parameters->Length(), 2);
    EXPECT_EQ((*parameters)[0]->expectedType->klass, &ScriptClassOf<int32_t>());
    (*parameters)[0]->obj = source;
    (*parameters)[0]->field = System::String(u"count");
    (*parameters)[1]->obj = source;
    (*parameters)[1]->field = System::String(u"label");
    EXPECT_TRUE(take->Execute());
    // Only the source object changes between the two calls, not the record. The first call logs 7
    // and the second 8, so the value is fetched anew each time.
    source->count = 8;
    EXPECT_TRUE(take->Execute());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"take:7:seven", "take:8:seven"}));
    // The buffer itself stays on the delegate between calls; its slots are emptied so that
    // arguments are not held until the next one.
    for (const ScriptValue& arg : take->mArgs)
        EXPECT_TRUE(arg.IsNull()) << "the argument buffer keeps nothing alive after the call";

    // An empty field name, or one the class lacks, passes the object itself.
    Calls().clear();
    auto takeObject = ByName(probe, u"TakeObject");
    ASSERT_EQ(takeObject->parameters()->Length(), 1);
    Ref<EventDelegate::Parameter> parameter = (*takeObject->parameters())[0];
    // No field is set, so the game object itself becomes the argument and its name "Source" is
    // logged.
    parameter->obj = source->gameObject();
    EXPECT_TRUE(takeObject->Execute());
    parameter->field = System::String(u"noSuchMember");
    // The new name is written straight into a record that has already been used, so the flag is
    // cleared by hand to have the name looked up again.
    parameter->cached = false;
    EXPECT_TRUE(takeObject->Execute());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"go:Source", "go:Source"}));

    // Arguments that do not fit are reported, and the call is skipped.
    Calls().clear();
    (*parameters)[0]->field = System::String(u"label");
    (*parameters)[0]->cached = false;
    LogCapture log;
    // The result is true although Take did not run, so a true result alone does not prove a call;
    // the empty log below does.
    EXPECT_TRUE(take->Execute());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("Error calling KitTests.DelegateProbe.Take: "));
    // "Received" gives the class of the object set on each record, not the type of the field read
    // from it: the second record reads a string but is still listed as DelegateProbe.
    EXPECT_TRUE(log.Contains("\n  Expected: System.Int32, System.String\n  Received: KitTests.DelegateProbe, "
                             "KitTests.DelegateProbe\n"))
        << log.Text();

    // A copy added to a list shares the parameter records.
    auto list = MakeRef<List>();
    EventDelegate::Add(list, take);
    ASSERT_EQ(list->Count(), 1);
    // The list holds a different delegate, but an edit to a record made through `take` also
    // reaches the listed one.
    EXPECT_NE((*list)[0], take);
    EXPECT_EQ((*(*list)[0]->mParameters)[1], (*parameters)[1]);
}

// Callbacks that change the list while it runs: the index rules decide who runs next.
class ListChanger : public System::Object {
    TAVRO_SCRIPT_CLASS(ListChanger, System::Object)
public:
    // A strong reference to the list whose entries call back into this object, so the test must
    // clear it when done.
    Ref<List> list;
    std::string name;
    enum class Act { Nothing, RemoveSelf, Clear } act = Act::Nothing;
    // Builds a new callback on each call. Remove still finds the entry, because callbacks on the
    // same object and method compare equal.
    EventDelegate::Callback Callback() { return EventDelegate::Callback(this, &ListChanger::Run); }
    void Run() {
        // Logged before the list is touched, so a callback that removes itself still leaves its
        // name behind.
        Calls().push_back(name);
        if (act == Act::RemoveSelf)
            EventDelegate::Remove(list, Callback());
        else if (act == Act::Clear)
            list->Clear();
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(ListChanger, "KitTests", "Tovrin1.dll") {}

TEST_F(EventDelegateTest, ExecutingAListFollowsItsChangesAndDropsOneShotEntries) {
    using Act = ListChanger::Act;
    // One case: `acts` and `oneShot` have one item per callback and must be of equal length, `ran`
    // is the expected order, and `left` is the number of non-null entries afterwards.
    struct Row {
        const char* what;
        std::vector<Act> acts;
        std::vector<bool> oneShot;
        std::vector<std::string> ran;
        int left;
    } rows[] = {
        {"one-shot first, then a lasting one", {Act::Nothing, Act::Nothing}, {true, false}, {"0", "1"}, 1},
        {"one removes itself: the next moves up and still runs",
         {Act::Nothing, Act::RemoveSelf, Act::Nothing},
         {false, false, false},
         {"0", "1", "2"},
         2},
        {"one clears the list: nothing more runs", {Act::Clear, Act::Nothing}, {false, false}, {"0"}, 0},
        {"every entry one-shot", {Act::Nothing, Act::Nothing, Act::Nothing}, {true, true, true}, {"0", "1", "2"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Calls().clear();
        auto list = MakeRef<List>();
        std::vector<Ref<ListChanger>> changers;
        for (size_t i = 0; i < row.acts.size(); ++i) {
            auto changer = MakeRef<ListChanger>();
            changer->list = list;
            // The name is the callback's position, so `ran` can be read against `acts`.
            changer->name = std::to_string(i);
            changer->act = row.acts[i];
            changers.push_back(changer);
            EventDelegate::Add(list, changer->Callback(), row.oneShot[i]);
        }
        // In the second row the list becomes 0, null, 1, 2. When 1 removes itself at index 2, 2
        // moves into that index and must still run, leaving 0 and 2.
        list->Insert(1, nullptr); // empty entries are skipped
        EventDelegate::Execute(list);
        EXPECT_EQ(Calls(), row.ran);
        // Counts by hand because the null entry put in above may still be there, which Count would
        // include.
        int live = 0;
        for (const Ref<EventDelegate>& del : *list)
            live += del != nullptr ? 1 : 0;
        EXPECT_EQ(live, row.left);
        for (const Ref<ListChanger>& changer : changers)
            changer->list = nullptr; // no cycle through the list
    }
    EventDelegate::Execute(nullptr); // a missing list does nothing
    EXPECT_FALSE(EventDelegate::IsValid(Ref<List>()));
}

TEST_F(EventDelegateTest, SetAndAddOnMissingListsAndValidity) {
    LogCapture log;
    // A lambda has no target object at all, so this is a raw callback that needs no game object.
    const EventDelegate::Callback plain([] { Calls().push_back("static"); });
    EXPECT_EQ(EventDelegate::Add(nullptr, plain), nullptr);
    EXPECT_TRUE(log.Contains("Attempting to add a callback to a list that's null"));
    EXPECT_EQ(EventDelegate::Set(nullptr, plain), nullptr);
    EXPECT_FALSE(EventDelegate::Remove(nullptr, plain));

    auto list = MakeRef<List>();
    EXPECT_FALSE(EventDelegate::IsValid(list));
    // Goes through the list's own Add, not EventDelegate::Add, to put in a delegate with nothing
    // to call.
    list->Add(MakeRef<EventDelegate>());
    EXPECT_FALSE(EventDelegate::IsValid(list)) << "an empty delegate is not valid";
    EventDelegate::Add(list, plain);
    // The empty delegate is still first in the list; one valid entry is enough to make the list
    // valid.
    EXPECT_TRUE(EventDelegate::IsValid(list));
    // Set replaces the whole content: the empty delegate and the earlier `plain` entry go, so a
    // single "static" is logged below.
    Ref<EventDelegate> only = EventDelegate::Set(list, plain);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0], only);
    EventDelegate::Execute(list);
    EXPECT_EQ(Calls(), std::vector<std::string>{"static"});

    Obj<DelegateProbe> probe = NewProbe("Dead");
    auto del = ByName(probe, u"Hit");
    EXPECT_TRUE(del->isValid());
    // Destroying the game object takes its probe along. The delegate still holds its reference,
    // and the checks below need that to read as missing.
    TavroEngine::Object::DestroyImmediate(probe->gameObject());
    EXPECT_FALSE(del->isValid()) << "a destroyed target counts as missing";
    EXPECT_FALSE(del->isEnabled());
}

} // namespace KitTests
