// Property bindings: members found through the class registry, values converted between the basic types, and the
// copy directions and moments of the binding component.

#include <gtest/gtest.h>

#include <string>

#include "engine/script/api/GameObject.h"
#include "game/uikit/PropertyBinding.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace KitTests {
// A value type with no Equals of its own.
struct BindingSpot {
    int32_t index = 0;
    float weight = 0;
};
} // namespace KitTests

TAVRO_DECLARE_SCRIPT_TYPE(KitTests::BindingSpot)
TAVRO_REGISTER_SCRIPT_TYPE(KitTests::BindingSpot, "KitTests", "BindingSpot", "Tovrin1.dll") {
    // With no Equals to ask, two spots can only be compared through their fields, so both are
    // registered.
    klass.Field<&KitTests::BindingSpot::index>();
    klass.Field<&KitTests::BindingSpot::weight>();
}

namespace KitTests {

using TavroEngine::GameObject;

// Serves as either end of a reference or binding, with a member for each kind of value the tests
// move: float, int, text, object, struct, and one name shared by a property and a field.
class BindingProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(BindingProbe, TavroEngine::ScriptBehaviour)
public:
    float real = 0;
    int32_t whole = 0;
    System::String text;
    Obj<GameObject> thing;
    BindingSpot spot;
    // A property and a field of one name: the property is read, the field written.
    int32_t both = 1;
    // Differs from the field's starting 1, so the value read tells which of the two was used.
    int32_t bothRead() { return 100; }
    int32_t writes = 0;
    // Counts the call and drops the value. As long as writes stays 0, the setter was passed over
    // in favour of the field.
    void bothWrite(int32_t) { ++writes; }
};
TAVRO_REGISTER_SCRIPT_CLASS(BindingProbe, "KitTests", "Tovrin1.dll") {
    klass.Fields<&BindingProbe::real, &BindingProbe::whole, &BindingProbe::text, &BindingProbe::thing,
                 &BindingProbe::both, &BindingProbe::spot>();
    // The get_ and set_ prefixes turn these two methods into a property named both, next to the
    // field registered under the same name.
    klass.Method("get_both", &BindingProbe::bothRead);
    klass.Method("set_both", &BindingProbe::bothWrite);
}

// Drives PropertyReference directly in the first three tests and through the PropertyBinding
// component in the last, which needs frames to pass.
class PropertyBindingTest : public UIKitTests::UIKitTest {
protected:
    Obj<BindingProbe> NewProbe(const char* name) {
        return GameObject::Create(System::String(name))->AddComponent<BindingProbe>();
    }
    // Making a reference does not demand that the member exists: the table below refers to a
    // member called "nothing", and the refusal comes only from Set.
    static Ref<PropertyReference> Member(const Obj<BindingProbe>& probe, const char16_t* name) {
        return MakeRef<PropertyReference>(Obj<TavroEngine::Component>(probe), System::String(name));
    }
};

TEST_F(PropertyBindingTest, ValuesAreConvertedBetweenTheBasicTypes) {
    Obj<BindingProbe> a = NewProbe("A");
    Obj<BindingProbe> b = NewProbe("B");
    // One copy from probe A to probe B: prepare fills A, from is read on A, to is written on B,
    // stored is the result Set must give, and check looks at B afterwards.
    struct Row {
        const char* what;
        const char16_t* from;
        const char16_t* to;
        void (*prepare)(BindingProbe&);
        bool stored;
        // For a refused conversion this expects the cleared value still in place. The missing
        // member has nothing to look at, so its check simply passes. Halves go away from zero in
        // the first two rows; rounding to even would give 2 and -2.
        bool (*check)(BindingProbe&);
    } rows[] = {
        {"2.5 rounds to 3", u"real", u"whole", [](BindingProbe& p) { p.real = 2.5f; }, true,
         [](BindingProbe& p) { return p.whole == 3; }},
        {"-2.5 rounds to -3", u"real", u"whole", [](BindingProbe& p) { p.real = -2.5f; }, true,
         [](BindingProbe& p) { return p.whole == -3; }},
        {"an int does not become a float", u"whole", u"real", [](BindingProbe& p) { p.whole = 4; }, false,
         [](BindingProbe& p) { return p.real == 0; }},
        {"an int becomes text", u"whole", u"text", [](BindingProbe& p) { p.whole = 7; }, true,
         [](BindingProbe& p) { return p.text.ToUTF8() == "7"; }},
        {"a float becomes text", u"real", u"text", [](BindingProbe& p) { p.real = 0.5f; }, true,
         [](BindingProbe& p) { return p.text.ToUTF8() == "0.5"; }},
        {"text holding 42 becomes an int", u"text", u"whole", [](BindingProbe& p) { p.text = System::String(u"42"); },
         true, [](BindingProbe& p) { return p.whole == 42; }},
        {"text that is no number does not", u"text", u"whole", [](BindingProbe& p) { p.text = System::String(u"x"); },
         false, [](BindingProbe& p) { return p.whole == 0; }},
        {"text becomes a float", u"text", u"real", [](BindingProbe& p) { p.text = System::String(u"1.25"); }, true,
         [](BindingProbe& p) { return p.real == 1.25f; }},
        {"a missing member refuses", u"whole", u"nothing", [](BindingProbe& p) { p.whole = 1; }, false,
         [](BindingProbe&) { return true; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The probes are shared by all rows. Without clearing both, the -3 stored by the second
        // row would still be in B's whole when a later row expects 0.
        for (BindingProbe* p : {a.Get(), b.Get()}) {
            p->real = 0;
            p->whole = 0;
            p->text = System::String();
        }
        row.prepare(*a.Get());
        // A new capture for each row, so a message from an earlier refusal is not counted again.
        LogCapture log;
        EXPECT_EQ(Member(b, row.to)->Set(Member(a, row.from)->Get()), row.stored);
        EXPECT_TRUE(row.check(*b.Get()));
        const bool reported = log.Contains("Unable to convert ");
        // A refused conversion is reported, while a missing member is refused silently. For "x" to
        // int, stored is false and the member exists, so a message is expected; for "nothing" none
        // is. The view compares the text and not the pointers.
        EXPECT_EQ(reported, !row.stored && std::u16string_view(row.to) != u"nothing") << log.Text();
    }
    LogCapture log;
    // A value handed over directly takes the same path, and the message names the type of the
    // value first and that of the member second.
    EXPECT_FALSE(Member(b, u"real")->Set(ScriptValue::FromInt32(4)));
    EXPECT_TRUE(log.Contains("Unable to convert System.Int32 to System.Single"));
}

TEST_F(PropertyBindingTest, NullValuesAndTheStaticConversions) {
    Obj<BindingProbe> probe = NewProbe("P");
    probe->text = System::String(u"before");
    EXPECT_TRUE(Member(probe, u"text")->Set(ScriptValue()));
    EXPECT_TRUE(probe->text.IsNull()) << "null is stored in a member of a class type";
    EXPECT_FALSE(Member(probe, u"whole")->Set(ScriptValue())) << "a value-typed member cannot hold null";

    ScriptValue none;
    // Converts in place: the null value itself is replaced by a string.
    EXPECT_TRUE(PropertyReference::Convert(none, &GameObject::StaticClass(), &ScriptClassOf<System::String>()));
    EXPECT_EQ(none.GetString().ToUTF8(), "null") << "none becomes the text null";
    // This form gets two types and no value, and only answers whether the conversion exists. It
    // agrees with the table above: int to text yes, int to float no.
    EXPECT_TRUE(PropertyReference::Convert(&ScriptClassOf<int32_t>(), &ScriptClassOf<System::String>()));
    EXPECT_FALSE(PropertyReference::Convert(&ScriptClassOf<int32_t>(), &ScriptClassOf<float>()));
    EXPECT_TRUE(PropertyReference::Convert(ScriptValue::FromFloat(1.5f), &ScriptClassOf<int32_t>()));
    // A null value brings no type of its own, so this counts as int to int and succeeds, although
    // Set above refuses null for the same type.
    EXPECT_TRUE(PropertyReference::Convert(ScriptValue(), &ScriptClassOf<int32_t>()))
        << "asked as from the type itself";
}

TEST_F(PropertyBindingTest, AReferenceReadsThePropertyAndWritesTheField) {
    Obj<BindingProbe> probe = NewProbe("P");
    Ref<PropertyReference> both = Member(probe, u"both");
    EXPECT_EQ(both->Get().GetInt32(), 100);
    // The 5 goes into the field, so a following Get would still give the getter's 100.
    EXPECT_TRUE(both->Set(ScriptValue::FromInt32(5)));
    EXPECT_EQ(probe->both, 5);
    EXPECT_EQ(probe->writes, 0);
    EXPECT_EQ(both->GetPropertyType(), &ScriptClassOf<int32_t>());

    EXPECT_EQ(both->ToString().ToUTF8(), "BindingProbe.both");
    EXPECT_EQ(PropertyReference::ToString(Obj<TavroEngine::Component>(probe), System::String()).ToUTF8(),
              "BindingProbe.[property]");
    auto empty = MakeRef<PropertyReference>();
    // An empty reference counts as equal to null; one with a component and a name does not.
    EXPECT_TRUE(empty->Equals(static_cast<const System::Object*>(nullptr)));
    EXPECT_FALSE(both->Equals(static_cast<const System::Object*>(nullptr)));
    // Member builds a new object here, so equality goes by component and name and not by identity.
    EXPECT_TRUE(both->Equals(Member(probe, u"both").Get()));
    // An empty and a filled reference share one hash, so the hash cannot be used to tell
    // references apart.
    EXPECT_EQ(empty->GetHashCode(), both->GetHashCode());
    EXPECT_EQ(empty->GetPropertyType(), nullptr);
    EXPECT_TRUE(empty->Get().IsNull());
}

TEST_F(PropertyBindingTest, TheBindingCopiesInItsDirectionAtItsMoment) {
    Obj<BindingProbe> a = NewProbe("A");
    Obj<BindingProbe> b = NewProbe("B");
    Obj<PropertyBinding> binding = a->gameObject()->AddComponent<PropertyBinding>();
    // The direction is left at its default, which copies from source to target.
    binding->source = Member(a, u"whole");
    binding->target = Member(b, u"whole");
    binding->update = PropertyBinding::UpdateCondition::OnStart;
    a->whole = 3;
    Step(0.125);
    EXPECT_EQ(b->whole, 3);
    EXPECT_FALSE(binding->enabled()) << "copies once at start, then switches itself off";

    binding->update = PropertyBinding::UpdateCondition::OnLateUpdate;
    binding->direction = PropertyBinding::Direction::TargetUpdatesSource;
    // The binding switched itself off after its single copy, so it has to be enabled again before
    // the new condition can take effect.
    binding->set_enabled(true);
    b->whole = 9;
    Step(0.125);
    EXPECT_EQ(a->whole, 9);

    // Both ways: whichever side changed is copied over; the source wins when both did.
    binding->direction = PropertyBinding::Direction::BiDirectional;
    // Both sides hold 9 here. This frame lets the binding see them equal before one side changes,
    // since a change can only be told against an earlier value.
    Step(0.125);
    b->whole = 4;
    Step(0.125);
    EXPECT_EQ(a->whole, 4);
    a->whole = 5;
    Step(0.125);
    EXPECT_EQ(b->whole, 5);
    // Both sides move away from 5 in the same frame: the 6 is copied over and the 7 is lost.
    a->whole = 6;
    b->whole = 7;
    Step(0.125);
    EXPECT_EQ(b->whole, 6);
    EXPECT_EQ(a->whole, 6);

    // A struct with no Equals of its own compares member by member, so a change on the target side is seen and
    // flows back, and an unchanged one is not copied again.
    binding->source = Member(a, u"spot");
    binding->target = Member(b, u"spot");
    a->spot = {1, 0.5f};
    Step(0.125);
    EXPECT_EQ(b->spot.index, 1);
    b->spot = {2, 0.25f};
    Step(0.125);
    EXPECT_EQ(a->spot.index, 2);
    EXPECT_EQ(a->spot.weight, 0.25f);
    // Nothing changed since the last frame, so both sides must keep the 2 and no older value may
    // come back.
    Step(0.125);
    EXPECT_EQ(b->spot.index, 2);

    // Members of different types are not bound both ways.
    binding->source = Member(a, u"whole");
    binding->target = Member(b, u"real");
    // The 8 must not reach the float on the other side, which keeps the 0 it started with.
    a->whole = 8;
    Step(0.125);
    EXPECT_EQ(b->real, 0.0f);
}

} // namespace KitTests
