/*
 * Registers a small family of classes, enums and structs with the script class registry, then
 * looks them up and uses them through their records. Registration happens during static
 * initialisation, so the tests find the records ready. From there they read metadata, get and set
 * fields, and invoke methods with ScriptValue arguments, and compare the outcome with the C++
 * objects themselves. Several tests index fields, methods and constructors by position and so
 * depend on the order of the registration calls.
 */
#include "platform/runtime/ScriptClassBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/IEnumerator.h"

namespace RuntimeTest {

enum class Colour : int32_t { Red = 1, Green = 2, Blue = 4 };
// SitAndRoll equals Sit | Roll, which lets the tests see that a combined name is preferred to the
// names of its parts.
enum class Tricks : int32_t { None = 0, Sit = 1, Roll = 2, SitAndRoll = 3, Beg = 4 };

// Not derived from System::Object, so its fields are reached from the struct's own address, and as
// an argument it travels as a struct value or in a box.
struct Point {
    float x = 0;
    float y = 0;
};

class Animal : public System::Object {
    TAVRO_SCRIPT_CLASS(Animal, System::Object)

    int32_t legs = 4;
    System::String name;
    virtual System::String Speak() { return System::String(u"..."); }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    int32_t Add(int32_t a) { return a + 100; }
    static int32_t Twice(int32_t value) { return value * 2; }
    // Starts at 7 so that a successful read through the record cannot be mistaken for zeroed
    // memory.
    static int32_t s_Count;
};
int32_t Animal::s_Count = 7;

class Dog : public Animal {
    TAVRO_SCRIPT_CLASS(Dog, Animal)

    Dog() = default;
    // Registered as the sole entry in the constructor list. The default constructor is not listed
    // there, yet CreateInstance can still make a Dog.
    explicit Dog(System::String dogName) { name = std::move(dogName); }
    System::String Speak() override { return System::String(u"Woof"); }
    float speed = 1.5f;
    Colour colour = Colour::Red;
    Point home;
    Ref<Dog> friendDog;
    int32_t lastInt = 0;
    void TakeInt(int32_t value) { lastInt = value; }
    // Exercises registration with a long parameter list; the tests do not call it.
    void TakeMany(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
    float Distance(Point point) const { return std::sqrt(point.x * point.x + point.y * point.y); }
    void Throw() { throw System::InvalidOperationException(System::String(u"no")); }
};

class AbstractThing : public System::Object {
    TAVRO_SCRIPT_CLASS(AbstractThing, System::Object)
    virtual void Run() = 0;
};

// Positions matter here: the tests expect legs, name and s_Count as fields 0 to 2, and the two Add
// overloads as methods 1 and 2. A new entry placed in between would shift them.
TAVRO_REGISTER_SCRIPT_CLASS(Animal, "Game.Zoo", "Tovrin1.dll") {
    klass.Field<&Animal::legs>();
    klass.Field<&Animal::name>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.StaticField("s_Count", &Animal::s_Count);
    klass.Method<&Animal::Speak>(kMethodPublic | kMethodVirtual);
    // &Animal::Add alone is ambiguous between the overloads, so the cast picks one and the name is
    // passed as text.
    klass.Method("Add", static_cast<int32_t (Animal::*)(int32_t, int32_t)>(&Animal::Add));
    klass.Method("Add", static_cast<int32_t (Animal::*)(int32_t)>(&Animal::Add));
    klass.Method<&Animal::Twice>();
}

// Speak is not listed although Dog overrides it. A call through Animal's record has to reach the
// override by virtual dispatch.
TAVRO_REGISTER_SCRIPT_CLASS(Dog, "Game.Zoo", "Tovrin1.dll") {
    klass.ClassAttribute("TavroEngine.DisallowMultipleComponent");
    klass.Constructor<System::String>();
    klass.Field<&Dog::speed>();
    klass.Field<&Dog::colour>();
    klass.Field<&Dog::home>();
    klass.Field<&Dog::friendDog>();
    klass.Method<&Dog::TakeInt>();
    klass.Method<&Dog::TakeMany>();
    klass.Method<&Dog::Distance>();
    klass.Method<&Dog::Throw>();
}

// The empty body is enough: that the class is abstract follows from its pure virtual method. With
// no namespace, the full name is the bare class name, without a leading dot.
TAVRO_REGISTER_SCRIPT_CLASS(AbstractThing, "", "Tovrin1.dll") {}

// Fields and methods named by their members, one of them declared in a class template base that is no script
// class of its own.
template <class T> class Carrier : public System::Object {
public:
    T load{};
};
class Mule : public Carrier<int32_t> {
    // The parent is given as System::Object, skipping Carrier, which has no record to point to.
    TAVRO_SCRIPT_CLASS(Mule, System::Object)
    float pace = 2;
    Ref<Mule> partner;
    System::String a_name;
    int32_t kicks = 0;
    void Kick(int32_t times) { kicks += times; }
    void Rest() {}
};
TAVRO_REGISTER_SCRIPT_CLASS(Mule, "Game.Zoo", "Tovrin1.dll") {
    // &Mule::load has the type of a pointer to a member of Carrier<int32_t>, since that is where
    // load is declared. The builder must still file the field under Mule.
    klass.Fields<&Mule::load, &Mule::pace, &Mule::partner>();
    // Stored with a '.', which no member name can carry.
    klass.FieldNamed("a.name", &Mule::a_name, kFieldPrivate);
    klass.Method<&Mule::Rest>();
}

// Never called: its typed call alone registers Kick in Mule's record when the program starts.
[[maybe_unused]] const char* KickName() {
    return TypedScriptMethodName<&Mule::Kick>();
}

// Direct calls resolved on one object: a virtual method reached through its base's record, a plain and a const one,
// and a method of a second base that is no script class (its object pointer is not the script object's).
class Counter {
public:
    virtual ~Counter() = default;
    virtual void Bump() { bumps += 1; }
    int32_t bumps = 0;
};
class Walker : public System::Object {
    TAVRO_SCRIPT_CLASS(Walker, System::Object)
    virtual void Step() { steps += 1; }
    void Halt() { halts += 1; }
    void Look() const { looks += 1; }
    int32_t steps = 0;
    int32_t halts = 0;
    // Mutable so that the const method Look can leave a trace the test can count.
    mutable int32_t looks = 0;
};
// Walker comes first and Counter second, so the Counter part sits at another address than the
// script object. The overrides add 10 where the bases add 1, which shows which body ran.
class Runner : public Walker, public Counter {
    TAVRO_SCRIPT_CLASS(Runner, Walker)
    void Step() override { steps += 10; }
    void Bump() override { bumps += 10; }
};
TAVRO_REGISTER_SCRIPT_CLASS(Walker, "Game.Zoo", "Tovrin1.dll") {
    klass.Method<&Walker::Step>();
    klass.Method<&Walker::Halt>();
    klass.Method<&Walker::Look>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Runner, "Game.Zoo", "Tovrin1.dll") {
    // Counter has no record of its own, so its method is filed under Runner, and a call has to
    // shift the object pointer to the Counter part.
    klass.Method("Bump", &Counter::Bump);
}

// A disposable object, and one whose class only says it is.
class Holder : public System::Object {
    TAVRO_SCRIPT_CLASS(Holder, System::Object)
    void Dispose() { ++disposed; }
    int32_t disposed = 0;
};
class Pretender : public System::Object {
    TAVRO_SCRIPT_CLASS(Pretender, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Holder, "Game.Zoo", "Tovrin1.dll") {
    // Implements declares the interface, and Dispose gets a method record of its own. Pretender
    // below has the first without the second.
    klass.Implements<System::IDisposable>();
    klass.Method<&Holder::Dispose>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Pretender, "Game.Zoo", "Tovrin1.dll") {
    klass.Implements<System::IDisposable>();
}

} // namespace RuntimeTest

// These types carry no class macro in their bodies, so they are declared and described from
// outside, with qualified names.
TAVRO_DECLARE_SCRIPT_TYPE(RuntimeTest::Colour)
TAVRO_DECLARE_SCRIPT_TYPE(RuntimeTest::Point)
TAVRO_DECLARE_SCRIPT_TYPE(RuntimeTest::Tricks)
TAVRO_REGISTER_SCRIPT_TYPE(RuntimeTest::Colour, "Game.Zoo", "Colour", "Tovrin1.dll") {
    // Blue is left out, so its value prints as a number.
    klass.EnumValue("Red", RuntimeTest::Colour::Red).EnumValue("Green", RuntimeTest::Colour::Green);
}
TAVRO_REGISTER_SCRIPT_TYPE(RuntimeTest::Tricks, "Game.Zoo", "Tricks", "Tovrin1.dll") {
    // This attribute is what allows a value to be split into several names. Colour lacks it, so 3
    // prints as "3" there, although Red and Green together make 3.
    klass.ClassAttribute("System.FlagsAttribute");
    // Registered out of order: the text is still in ascending order of value.
    klass.EnumValue("Beg", RuntimeTest::Tricks::Beg).EnumValue("None", RuntimeTest::Tricks::None);
    klass.EnumValue("Sit", RuntimeTest::Tricks::Sit).EnumValue("Roll", RuntimeTest::Tricks::Roll);
    klass.EnumValue("SitAndRoll", RuntimeTest::Tricks::SitAndRoll);
}
TAVRO_REGISTER_SCRIPT_TYPE(RuntimeTest::Point, "Game.Zoo", "Point", "Tovrin1.dll") {
    klass.Field<&RuntimeTest::Point::x>();
    klass.Field<&RuntimeTest::Point::y>();
}

namespace {

using namespace RuntimeTest;

TEST(ScriptClassRegistryTest, ClassesRegisterByMacroAndAreFoundByAssemblyNamespaceAndName) {
    ScriptClassRegistry& registry = GetScriptClassRegistry();
    const ScriptClass* dog = registry.Find("Tovrin1.dll", "Game.Zoo", "Dog");
    // Compares addresses: the lookup must return the very record that StaticClass gives, not an
    // equal copy.
    ASSERT_EQ(dog, &Dog::StaticClass());
    EXPECT_EQ(dog->fullName, "Game.Zoo.Dog");
    EXPECT_EQ(registry.Find("Tovrin1.dll", "Game.Zoo", "dog"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(registry.Find("Other.dll", "Game.Zoo", "Dog"), nullptr);
    EXPECT_EQ(registry.FindInAnyAssembly("Game.Zoo", "Dog"), dog);
    EXPECT_EQ(registry.FindInAnyAssembly("System", "Int32"), &ScriptClassOf<int32_t>());
    EXPECT_EQ(registry.Find("Tovrin1.dll", "", "AbstractThing")->fullName, "AbstractThing");
    EXPECT_TRUE(registry.HasAssembly("Tovrin1.dll"));
    // Has to come before the duplicate below, which adds an entry to this list.
    EXPECT_TRUE(registry.GetRefusedRegistrations().empty());

    // A second record under the same names is refused; the first stays.
    ScriptClass duplicate;
    duplicate.name = "Dog";
    duplicate.namespaceName = "Game.Zoo";
    duplicate.assemblyName = "Tovrin1.dll";
    duplicate.fullName = "Game.Zoo.Dog";
    // Static, so the record would still be alive if the registry kept its address.
    static ScriptClass kept = duplicate;
    EXPECT_FALSE(registry.Register(kept));
    EXPECT_EQ(registry.Find("Tovrin1.dll", "Game.Zoo", "Dog"), dog);
    // A refused record is listed as its assembly in brackets followed by its full name.
    EXPECT_EQ(registry.GetRefusedRegistrations().back(), "[Tovrin1.dll]Game.Zoo.Dog");
}

TEST(ScriptClassRegistryTest, ParentChainKindsAndFlags) {
    const ScriptClass& dog = Dog::StaticClass();
    ASSERT_EQ(dog.parent, &Animal::StaticClass());
    EXPECT_EQ(dog.parent->parent, &System::Object::StaticClass());
    EXPECT_EQ(System::Object::StaticClass().parent, nullptr);
    EXPECT_TRUE(dog.IsSubclassOf(&Animal::StaticClass()));
    // A class counts as a subclass of itself, so this test alone does not prove a strict descent.
    EXPECT_TRUE(dog.IsSubclassOf(&dog));
    EXPECT_FALSE(Animal::StaticClass().IsSubclassOf(&dog));
    EXPECT_EQ(dog.kind, ScriptClassKind::Plain);
    EXPECT_TRUE(dog.HasAttribute("TavroEngine.DisallowMultipleComponent"));

    EXPECT_TRUE(AbstractThing::StaticClass().IsAbstract());
    // An abstract class yields null here and does not throw, so callers have to check the result.
    EXPECT_EQ(AbstractThing::StaticClass().CreateInstance(), nullptr);
    EXPECT_EQ(ScriptClassOf<Colour>().kind, ScriptClassKind::Enum);
    EXPECT_EQ(ScriptClassOf<Colour>().parent, &System::Enum::StaticClass());
    EXPECT_EQ(ScriptClassOf<Colour>().enumValues.size(), 2u);
    EXPECT_EQ(ScriptClassOf<Point>().kind, ScriptClassKind::Struct);
    // A string has the same kind as an ordinary class; its type code is what tells it apart.
    EXPECT_EQ(ScriptClassOf<System::String>().kind, ScriptClassKind::Plain);
    EXPECT_EQ(ScriptClassOf<System::String>().type.code, ScriptTypeCode::String);
    EXPECT_TRUE(System::NullReferenceException::StaticClass().IsSubclassOf(&System::Exception::StaticClass()));
    EXPECT_EQ(System::KeyNotFoundException::StaticClass().fullName, "System.Collections.Generic.KeyNotFoundException");
    // The C++ type is called EnumeratorObject, but scripts see it as the interface
    // System.Collections.IEnumerator.
    EXPECT_TRUE(ScriptClassOf<System::Collections::EnumeratorObject>().IsInterface());
    EXPECT_EQ(ScriptClassOf<System::Collections::EnumeratorObject>().fullName, "System.Collections.IEnumerator");
}

TEST(ScriptClassRegistryTest, EnumValuesPrintByTheirRegisteredNames) {
    using System::Enum;
    EXPECT_EQ(Enum::ToString(Colour::Green).ToUTF8(), "Green");
    // Blue has no registered name; a plain enum never splits a value into bits.
    EXPECT_EQ(Enum::ToString(Colour::Blue).ToUTF8(), "4");
    EXPECT_EQ(Enum::ToString(Colour(3)).ToUTF8(), "3");
    EXPECT_EQ(Enum::ToString(Colour(0)).ToUTF8(), "0");
    EXPECT_EQ(Enum::ToString(Colour(-1)).ToUTF8(), "-1");
    // For 7, SitAndRoll covers 3 and Beg the remaining 4, giving "SitAndRoll, Beg". For 9, Sit
    // covers 1 but 8 is left without a name, so the whole value is printed as a number and not as
    // a partial list. Zero gets a name because None is registered.
    const struct {
        int32_t value;
        const char* text;
    } flags[] = {
        {0, "None"}, {4, "Beg"}, {5, "Sit, Beg"}, {7, "SitAndRoll, Beg"}, {3, "SitAndRoll"}, {8, "8"}, {9, "9"},
    };
    for (const auto& c : flags)
        EXPECT_EQ(Enum::ToString(Tricks(c.value)).ToUTF8(), c.text) << c.value;
}

TEST(ScriptClassRegistryTest, FieldsComeInDeclarationOrderWithTypesAndWork) {
    const ScriptClass& dog = Dog::StaticClass();
    std::vector<std::string> names;
    for (const ScriptField& field : dog.fields)
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "colour", "home", "friendDog"}));
    EXPECT_EQ(dog.FindField("legs"), nullptr) << "base fields stay with their class";

    const ScriptClass& animal = Animal::StaticClass();
    EXPECT_EQ(animal.fields[0].type->code, ScriptTypeCode::I4);
    EXPECT_EQ(animal.fields[1].type->code, ScriptTypeCode::String);
    EXPECT_FALSE(animal.fields[1].IsPublic());
    EXPECT_TRUE(animal.fields[1].HasAttribute("TavroEngine.SerializeField"));
    EXPECT_TRUE(animal.fields[2].IsStatic());
    EXPECT_EQ(dog.fields[1].type->code, ScriptTypeCode::ValueType);
    // An enum field has the general ValueType code, so the class pointer is needed to learn which
    // enum it is.
    EXPECT_EQ(dog.fields[1].type->klass, &ScriptClassOf<Colour>());
    EXPECT_EQ(dog.fields[3].type->code, ScriptTypeCode::Class);
    // A field of the class's own type has to lead back to the same record, even though that record
    // is being filled in when the field is described.
    EXPECT_EQ(dog.fields[3].type->klass, &dog);

    Ref<Dog> rex = MakeRef<Dog>();
    System::Object* instance = rex.Get();
    // The int is converted to the field's float type on the way in. The string further down has no
    // such conversion and is refused.
    dog.FindField("speed")->SetValue(instance, ScriptValue::FromInt32(3));
    EXPECT_EQ(rex->speed, 3.0f);
    EXPECT_EQ(dog.FindField("speed")->GetValue(instance).GetFloat(), 3.0f);
    // The record of a base class works on a derived object and yields the address of the real
    // member, not of a copy.
    EXPECT_EQ(animal.FindField("legs")->GetAddress(instance), &rex->legs);
    EXPECT_THROW(dog.FindField("speed")->SetValue(instance, ScriptValue::FromString(u"fast")),
                 System::ArgumentException);
    // A static field needs no instance, so null is a valid argument here.
    EXPECT_EQ(animal.FindField("s_Count")->GetValue(nullptr).GetInt32(), 7);

    // For a struct, the instance is the address of the struct itself; there is no object around
    // it.
    Point point{1, 2};
    EXPECT_EQ(ScriptClassOf<Point>().fields[1].GetValue(&point).GetFloat(), 2.0f);
}

TEST(ScriptClassRegistryTest, MethodsByNameWithOverloadsAndSearchFlags) {
    const ScriptClass& dog = Dog::StaticClass();
    const ScriptClass& animal = Animal::StaticClass();
    EXPECT_EQ(animal.FindMethod("Add", -1), &animal.methods[1]) << "any count: the first overload";
    // An exact count selects among overloads, and a count that none of them has, such as 3, finds
    // nothing.
    EXPECT_EQ(animal.FindMethod("Add", 1), &animal.methods[2]);
    EXPECT_EQ(animal.FindMethod("Add", 3), nullptr);
    EXPECT_EQ(dog.FindMethod("Add", 2), &animal.methods[1]) << "base classes are searched";
    EXPECT_EQ(dog.FindMethod("Add", 2, kSearchNoBaseClasses), nullptr);
    // Twice is static and has no instance overload, so skipping static methods leaves no match.
    EXPECT_EQ(animal.FindMethod("Twice", 1, kSearchSkipStatic), nullptr);
    EXPECT_NE(animal.FindMethod("Twice", 1, kSearchSkipInstance), nullptr);
    EXPECT_EQ(animal.FindMethod("Speak", -1, kSearchSkipInstance), nullptr);
    EXPECT_EQ(animal.FindMethod("Add", -1, kSearchSkipWithParameters), nullptr);

    const ScriptMethod& distance = *dog.FindMethod("Distance", 1);
    ASSERT_EQ(distance.parameters.size(), 1u);
    EXPECT_EQ(distance.parameters[0]->klass, &ScriptClassOf<Point>());
    EXPECT_EQ(distance.returnType->code, ScriptTypeCode::R4);
    EXPECT_EQ(dog.FindMethod("TakeInt", 1)->returnType->code, ScriptTypeCode::Void);
}

TEST(ScriptClassRegistryTest, InvokeConvertsArgumentsAndDispatchesVirtually) {
    Ref<Dog> rex = MakeRef<Dog>();
    const ScriptClass& animal = Animal::StaticClass();
    // 3.9 is cut to 3 and not rounded, so Add returns 2 + 3 = 5. Rounding would have given 6.
    const ScriptValue pair[] = {ScriptValue::FromInt32(2), ScriptValue::FromFloat(3.9f)};
    EXPECT_EQ(animal.FindMethod("Add", 2)->Invoke(rex.Get(), pair, 2).GetInt32(), 5);
    // The record comes from Animal and the object is a Dog, so the answer must be the override's
    // "Woof".
    EXPECT_EQ(animal.FindMethod("Speak", 0)->Invoke(rex.Get(), nullptr, 0).GetString(), System::String(u"Woof"));
    const ScriptValue one[] = {ScriptValue::FromInt32(21)};
    EXPECT_EQ(animal.FindMethod("Twice", 1)->Invoke(nullptr, one, 1).GetInt32(), 42);

    // The same struct goes in twice, first as a struct value and then in a box, and both must
    // reach Distance unchanged: sqrt(9 + 16) = 5.
    Point point{3, 4};
    const ScriptValue byAddress[] = {ScriptValue::FromStruct(&point, &ScriptClassOf<Point>())};
    EXPECT_EQ(Dog::StaticClass().FindMethod("Distance", 1)->Invoke(rex.Get(), byAddress, 1).GetFloat(), 5.0f);
    const ScriptValue boxed[] = {ScriptValue::FromObject(MakeRef<System::Boxed<Point>>(point))};
    EXPECT_EQ(Dog::StaticClass().FindMethod("Distance", 1)->Invoke(rex.Get(), boxed, 1).GetFloat(), 5.0f);

    const ScriptValue named[] = {ScriptValue::FromString(u"Rex")};
    // Entry 0 is the constructor that takes a String. It receives its arguments like Invoke does,
    // as an array and a count.
    Ref<System::Object> made = Dog::StaticClass().constructors[0].create(named, 1);
    EXPECT_EQ(RefAs<Dog>(made)->name, System::String(u"Rex"));
    EXPECT_NE(RefAs<Dog>(Dog::StaticClass().CreateInstance()), nullptr);
}

// A resolved direct call runs what the direct call runs on that object, as often as it is made.
TEST(ScriptClassRegistryTest, DirectCallsResolvedOnAnObjectReachWhatTheDirectCallReaches) {
#ifndef TAVRO_SCRIPT_RESOLVES_DIRECT_CALLS
    GTEST_SKIP() << "this build does not resolve direct calls";
#else
    Ref<Walker> walker = MakeRef<Walker>();
    Ref<Runner> runner = MakeRef<Runner>();
    // A row points at the tally its method changes, so one loop can check methods that count in
    // different members.
    const struct {
        const ScriptClass* klass;
        const char* name;
        System::Object* target;
        const int32_t* counter;
        int32_t step;
    } cases[] = {
        {&Walker::StaticClass(), "Step", walker.Get(), &walker->steps, 1},
        {&Walker::StaticClass(), "Step", runner.Get(), &runner->steps, 10}, // the override
        {&Walker::StaticClass(), "Halt", runner.Get(), &runner->halts, 1},
        {&Walker::StaticClass(), "Look", runner.Get(), &runner->looks, 1},
        {&Runner::StaticClass(), "Bump", runner.Get(), &runner->bumps, 10}, // the second base's, overridden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptMethod* method = c.klass->FindMethod(c.name, 0);
        ASSERT_NE(method, nullptr);
        ASSERT_NE(method->resolveDirect, nullptr);
        const int32_t before = *c.counter;
        // The result pairs a code address with the object pointer that code expects. For Bump that
        // pointer is the Counter part and not c.target, so code must be called with reached.self.
        const ScriptDirectTarget reached = method->resolveDirect(*method, c.target);
        // Called twice to show that a resolved target can be reused. For Runner's Step the tally
        // grows by 20, and the directCall below brings it to 30.
        reached.code(reached.self);
        reached.code(reached.self);
        EXPECT_EQ(*c.counter - before, 2 * c.step);
        method->directCall(*method, c.target);
        EXPECT_EQ(*c.counter - before, 3 * c.step);
    }
#endif
}

TEST(ScriptClassRegistryTest, InvokeRefusesBadCallsWithoutReadingPastTheArguments) {
    Ref<Dog> rex = MakeRef<Dog>();
    const ScriptMethod& takeInt = *Dog::StaticClass().FindMethod("TakeInt", 1);
    // The array holds two values throughout and just the count passed varies, so the checks below
    // depend on the count and not on what lies in memory.
    const ScriptValue two[] = {ScriptValue::FromInt32(1), ScriptValue::FromInt32(2)};
    EXPECT_THROW(takeInt.Invoke(rex.Get(), two, 2), System::Reflection::TargetParameterCountException);
    EXPECT_THROW(takeInt.Invoke(rex.Get(), two, 0), System::Reflection::TargetParameterCountException);
    EXPECT_THROW(takeInt.Invoke(nullptr, two, 1), System::Reflection::TargetException);
    // An Animal is a valid script object but lacks Dog's members. Calling TakeInt on it would
    // write to memory it does not have, so the class is checked first.
    Ref<Animal> cat = MakeRef<Animal>();
    EXPECT_THROW(takeInt.Invoke(cat.Get(), two, 1), System::Reflection::TargetException) << "not a Dog";
    // Text is not parsed into a number, even when it looks like one.
    const ScriptValue text[] = {ScriptValue::FromString(u"1")};
    EXPECT_THROW(takeInt.Invoke(rex.Get(), text, 1), System::ArgumentException);
    // The method's own exception reaches the caller as thrown, without a wrapper around it.
    EXPECT_THROW(Dog::StaticClass().FindMethod("Throw", 0)->Invoke(rex.Get(), nullptr, 0),
                 System::InvalidOperationException);
}

TEST(ScriptClassRegistryTest, FloatArgumentsToIntegerParametersAreDefinedForEveryValue) {
    Ref<Dog> rex = MakeRef<Dog>();
    const ScriptMethod& takeInt = *Dog::StaticClass().FindMethod("TakeInt", 1);
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so the conversion
    // has to deal with those before the cast: NaN becomes 0 and the rest stop at the nearest
    // limit. 2147483647.5 is just past the maximum and still gives the maximum.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {1e10, std::numeric_limits<int32_t>::max()},
        {-1e10, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
        {2147483647.5, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& item : cases) {
        const ScriptValue argument[] = {ScriptValue::FromDouble(item.value)};
        takeInt.Invoke(rex.Get(), argument, 1);
        EXPECT_EQ(rex->lastInt, item.expected) << item.value;
    }
    EXPECT_EQ(ScriptFloatToInt64(1e300), std::numeric_limits<int64_t>::max());
    // -2 to the power of 63 is exact as a double and is a valid int64_t, so it must come through
    // as itself.
    EXPECT_EQ(ScriptFloatToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
}

} // namespace

namespace {

using namespace RuntimeTest;

// An array type and a number as template arguments put brackets and a comma into the text from
// which the member name is cut.
template <class T, int N> struct NameProbe {
    T values[N];
    static int Count() { return N; }
    void Stop() {}
};

TEST(ScriptClassRegistryTest, FieldsAndMethodsTakeTheirNamesFromTheirMembers) {
    // Names are worked out at compile time, so a wrong one stops the build before any test runs.
    static_assert(std::string_view(ScriptMemberName<&Mule::load>()) == "load");
    static_assert(std::string_view(ScriptMemberName<&RuntimeTest::Mule::partner>()) == "partner");
    // The name follows the argument's last "::", wherever else its text has some: a class template's qualified
    // arguments, an array type, a static member function (which GCC writes without '&').
    static_assert(std::string_view(ScriptMemberName<&Carrier<RuntimeTest::Mule>::load>()) == "load");
    static_assert(std::string_view(ScriptMemberName<&NameProbe<int[2], 3>::Count>()) == "Count");
    static_assert(std::string_view(ScriptMemberName<&NameProbe<int[2], 3>::Stop>()) == "Stop");
    const ScriptClass& mule = Mule::StaticClass();
    // Ends the test on a mismatch, because the loop below indexes four entries.
    ASSERT_EQ(mule.fields.size(), 4u);
    const char* names[] = {"load", "pace", "partner", "a.name"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(mule.fields[i].name, names[i]) << "declaration order, as listed";
    // The flags can hold more than the access level, so the mask has to be applied before
    // comparing.
    EXPECT_EQ(mule.fields[3].flags & kFieldAccessMask, uint32_t(kFieldPrivate));
    EXPECT_NE(mule.FindMethod("Rest", 0, kSearchNoBaseClasses), nullptr);

    Ref<Mule> mule1 = MakeRef<Mule>();
    mule.FindField("pace")->SetValue(mule1.Get(), ScriptValue::FromFloat(4));
    // load lives in the Carrier base, and the setter gets a plain object pointer, so it has to
    // find its way through Mule to that base.
    mule.FindField("load")->SetValue(mule1.Get(), ScriptValue::FromInt32(9));
    EXPECT_EQ(mule1->pace, 4.0f);
    EXPECT_EQ(mule1->load, 9);
}

TEST(ScriptClassRegistryTest, ATypedCallRegistersItsMethodBeforeItIsEverMade) {
    const ScriptClass& mule = Mule::StaticClass();
    // Leaving out base classes proves that the entry is in Mule's own record.
    const ScriptMethod* kick = mule.FindMethod("Kick", 1, kSearchNoBaseClasses);
    ASSERT_NE(kick, nullptr) << "registered during static initialisation";
    Ref<Mule> mule1 = MakeRef<Mule>();
    const ScriptValue argument[] = {ScriptValue::FromInt32(3)};
    kick->Invoke(mule1.Get(), argument, 1);
    EXPECT_EQ(mule1->kicks, 3);

    // Asking again, or for a method the description registered, adds nothing.
    const size_t methods = mule.methods.size();
    EXPECT_STREQ(TypedScriptMethodName<&Mule::Kick>(), "Kick");
    EXPECT_STREQ(TypedScriptMethodName<&Mule::Rest>(), "Rest");
    EXPECT_EQ(mule.methods.size(), methods);
    // The pointer found earlier must still be valid, since callers may hold on to a method record.
    EXPECT_EQ(mule.FindMethod("Kick", 1), kick) << "entries never move";
}

// An interface's method record calls the target's own method of that name.
TEST(ScriptClassRegistryTest, InterfaceMethodsCallTheTargetsOwnMethod) {
    const ScriptMethod* dispose = System::IDisposable::StaticClass().FindMethod("Dispose", 0);
    ASSERT_NE(dispose, nullptr);
    // The interface's record is marked abstract yet can be invoked, because it passes the call on
    // to the target.
    EXPECT_NE(dispose->flags & kMethodAbstract, 0u);
    Ref<Holder> holder = MakeRef<Holder>();
    dispose->Invoke(holder.Get(), nullptr, 0);
    EXPECT_EQ(holder->disposed, 1);
    Ref<Pretender> pretender = MakeRef<Pretender>();
    // Declaring the interface does not provide the method, so the gap shows up when the call is
    // made.
    EXPECT_THROW(dispose->Invoke(pretender.Get(), nullptr, 0), System::MissingMethodException);
    // A null target gives NullReferenceException here, whereas an ordinary instance method such as
    // TakeInt reports TargetException.
    EXPECT_THROW(dispose->Invoke(nullptr, nullptr, 0), System::NullReferenceException);
}

} // namespace
