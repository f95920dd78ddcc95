/*
 * Checks object cloning: a game object or component is copied with its whole subtree, while an
 * asset is copied alone. References between copied objects are redirected to the copies and other
 * references are kept. The test components record what happens to them, and the fixture registers
 * their classes once and destroys sources and clones afterwards. A clone passes through creation,
 * script assignment, data copy, renaming of the root and awakening, and several tests pin down
 * that order. A failure on the way must leave no game object behind.
 */
#include "engine/serialize/CloneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/SerializeTraits.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestBehaviours.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestClassIDs.h"

namespace {

// A component with references to anything and a value; it records how it is awakened.
class CloneLinker : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(CloneLinker, Component, TestClassIDs::kCloneLinker, false)
    CloneLinker(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~CloneLinker() override = default;

    // The entry joins mode, owner name and value, such as "4 A 22". Name and value are read at the
    // moment of awakening, so the log shows whether the copy was already complete by then.
    void AwakeFromLoad(AwakeFromLoadMode mode) override {
        Component::AwakeFromLoad(mode);
        GameObject* gameObject = GetGameObject();
        Awakenings().push_back(std::to_string(int(mode)) + " " + (gameObject ? gameObject->GetName() : "-") + " " +
                               std::to_string(m_Value));
    }
    // One list for all instances, built on first use. Entries survive from test to test unless
    // cleared, which SetUp does.
    static std::vector<std::string>& Awakenings() {
        static std::vector<std::string> log;
        return log;
    }

    // What is listed here is what a clone receives. A field left out would keep its default value
    // in the copy.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        TRANSFER(m_Target);
        TRANSFER(m_Other);
        TRANSFER(m_Value);
    }

    PPtr<Object> m_Target;
    PPtr<Transform> m_Other;
    int32_t m_Value = 0;
};

// A component whose production can be made to fail.
class CloneFailing : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(CloneFailing, Component, TestClassIDs::kCloneFailing, false)
    CloneFailing(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~CloneFailing() override = default;
    // Static because the factory has to read it before an instance exists. SetUp and TearDown both
    // reset it, so a test that stops halfway cannot make later ones fail.
    static bool s_FailProduction;
};
bool CloneFailing::s_FailProduction = false;

// Takes the place of the usual factory and returns null on demand, which is how cloning sees an
// object that cannot be created.
Object* ProduceCloneFailing(MemLabelId label, ObjectCreationMode mode) {
    return CloneFailing::s_FailProduction ? nullptr : ProduceObject<CloneFailing>(label, mode);
}

// Registers the class by hand, since the factory passed here must be ProduceCloneFailing and not
// the standard one.
void RegisterCloneFailing() {
    Object::RegisterClass(CloneFailing::kClassID, Component::kClassID, "CloneFailing", int32_t(sizeof(CloneFailing)),
                          &ProduceCloneFailing, false);
}

// The script component class for these tests: one stored field, its script class kept by the fake host below.
class CloneScript : public Component {
    // Uses the engine's script behaviour ID rather than a test ID of its own, so that cloning
    // treats it as a script component and calls the hooks.
    TAVRO_DECLARE_OBJECT_CLASS(CloneScript, Component, kScriptBehaviourClassID, false)
    CloneScript(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~CloneScript() override = default;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        TRANSFER(m_Speed);
    }

    float m_Speed = 0.0f;
};

// What the script host knows of the script components: their classes, and what assigning a script did.
struct FakeScripts {
    std::map<Component*, ScriptingClass*> classes;
    std::vector<std::string> assigned;
    bool destroyOnAssign = false;

    // The hook lambdas capture nothing and reach the current host through this pointer. It holds a
    // single host, so two of them must not be alive at once.
    static FakeScripts*& Active() {
        static FakeScripts* active = nullptr;
        return active;
    }
    FakeScripts() {
        Active() = this;
        ScriptComponentHooks hooks;
        // A component without an entry yields null, which tells the cloning code that there is no
        // script to assign.
        hooks.getBehaviourClass = [](Component* behaviour) {
            auto found = Active()->classes.find(behaviour);
            return found != Active()->classes.end() ? found->second : nullptr;
        };
        hooks.assignScript = [](Component* behaviour, ScriptingClass* scriptClass) {
            FakeScripts& self = *Active();
            // Notes the speed as it is at this moment. The default 0 in the log proves that the
            // script is assigned before the stored data is copied.
            self.assigned.push_back(std::to_string(static_cast<CloneScript*>(behaviour)->m_Speed));
            self.classes[behaviour] = scriptClass;
            if (self.destroyOnAssign) {
                // The entry goes first, so the map is not left with a key to a destroyed
                // component.
                self.classes.erase(behaviour);
                DestroySingleObject(behaviour);
            }
        };
        SetScriptComponentHooks(&hooks);
    }
    ~FakeScripts() {
        // The hooks are removed before the pointer is cleared, because they dereference it without
        // a check.
        SetScriptComponentHooks(nullptr);
        Active() = nullptr;
    }
};

// Registration is global to the process, so it runs once however many tests call it. The shared
// test classes come first, then the callbacks, then the registration built from them, and last the
// transfer functions used for copying data.
void EnsureCloneClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EnsureTestComponentClassesRegistered();
    RegisterClassCallbacksFor<CloneLinker>();
    RegisterClassCallbacksFor<CloneScript>();
    // CloneFailing cannot use the template above, which would not know its special factory.
    Object::RegisterClassCallbacks(CloneFailing::kClassID, &RegisterCloneFailing, nullptr, nullptr, nullptr);
    Object::RegisterClassesFromCallbacks();
    RegisterObjectTransfer<CloneLinker>();
    RegisterObjectTransfer<CloneFailing>();
    RegisterObjectTransfer<CloneScript>();
}

int CountGameObjects() {
    // Without a result list the call just returns the number found. Comparing it before and after
    // a clone reveals leftover objects.
    return Object::FindObjectsOfType(GameObject::kClassID, nullptr, false);
}

GameObject* ChildNamed(Transform& parent, int index) {
    return parent.GetChild(index)->GetGameObject();
}

class CloneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCloneClasses();
        CloneLinker::Awakenings().clear();
        CloneFailing::s_FailProduction = false;
    }
    void TearDown() override {
        CloneFailing::s_FailProduction = false;
        // Clones stand at the front of this list, so they go before their sources. Destroying a
        // root takes its children with it, which is why children are not listed.
        for (GameObject* root : m_Roots)
            DestroyTestHierarchy(root);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    GameObject* Root(const char* name) {
        GameObject* go = MakeTestGameObject(name);
        m_Roots.push_back(go);
        return go;
    }
    // Roots made by cloning are destroyed by the fixture too (before the sources, whose parents they lost).
    GameObject* Keep(Object* clone) {
        // Whatever is not a game object is taken for a component here, so a cloned asset must not
        // be passed in; the asset test puts its clone into m_Objects instead.
        GameObject* go = dynamic_object_cast<GameObject>(clone);
        if (go == nullptr && clone != nullptr)
            go = static_cast<Component*>(clone)->GetGameObject();
        if (go != nullptr)
            m_Roots.insert(m_Roots.begin(), go);
        return go;
    }

    std::vector<GameObject*> m_Roots;
    std::vector<Object*> m_Objects;
};

} // namespace

TEST_F(CloneObjectTest, TheTableStaysSortedAndRefusesASecondEntryForASource) {
    CloneRemapTable table;
    // -4 comes twice, and the second insertion changes nothing: four entries remain, ordered -20,
    // -4, 2, 8.
    for (int32_t source : {-4, 8, -20, 2, -4})
        table.Insert(source, source * 10);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].first, -20);
    EXPECT_EQ(table[3].first, 8);
    // A refused insertion keeps the first clone, so looking up 2 still gives 20 and not 99.
    EXPECT_FALSE(table.Insert(2, 99));
    EXPECT_EQ(table.FindClone(2), 20);
    EXPECT_EQ(table.FindClone(-4), -40);
    // An unknown source gives 0, which therefore stands for "no clone".
    EXPECT_EQ(table.FindClone(6), 0);
}

// Source hierarchy:  Parent / Root (Linker 1) / { A (Linker 2) / B, C }, plus a text asset outside it.
TEST_F(CloneObjectTest, AHierarchyIsCopiedWithItsInnerReferencesRedirected) {
    GameObject* parent = Root("Parent");
    GameObject* root = MakeTestChild(parent, "Root");
    GameObject* a = MakeTestChild(root, "A");
    GameObject* b = MakeTestChild(a, "B");
    GameObject* c = MakeTestChild(root, "C");
    root->SetLayer(5);
    a->GetTransform()->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    TextAsset* asset = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Objects.push_back(asset);

    CloneLinker* linker1 = AddTestComponent<CloneLinker>(*root);
    linker1->m_Target = b;                // inside the tree
    linker1->m_Other = a->GetTransform(); // inside the tree
    linker1->m_Value = 11;
    AddTestComponent<TestSilent>(*root);
    CloneLinker* linker2 = AddTestComponent<CloneLinker>(*a);
    linker2->m_Target = asset;                 // outside: an asset
    linker2->m_Other = parent->GetTransform(); // outside: the source's own parent
    linker2->m_Value = 22;
    // Drops what building the source has logged, leaving the list to the clone's components.
    CloneLinker::Awakenings().clear();

    Object* result = DuplicateObject(root);
    // Handed to the fixture before the first assertion, so the clone is destroyed even if one of
    // them ends the test.
    GameObject* clone = Keep(result);
    ASSERT_EQ(result, clone);
    ASSERT_NE(clone, root);

    EXPECT_STREQ(clone->GetName(), "Root(Clone)");
    EXPECT_EQ(clone->GetLayer(), 5u);
    EXPECT_EQ(clone->GetTransform()->GetParent(), nullptr) << "the clone is a new root";
    EXPECT_TRUE(clone->IsActive());
    ASSERT_EQ(clone->GetComponentCount(), root->GetComponentCount());
    // The copies must be in the same order as the originals, be distinct objects, and belong to
    // the new game object.
    for (int i = 0; i < root->GetComponentCount(); ++i) {
        EXPECT_EQ(clone->GetComponentClassIDAt(i), root->GetComponentClassIDAt(i));
        EXPECT_NE(clone->GetComponentAt(i), root->GetComponentAt(i));
        EXPECT_EQ(clone->GetComponentAt(i)->GetGameObject(), clone);
    }

    Transform* cloneTransform = clone->GetTransform();
    ASSERT_EQ(cloneTransform->GetChildrenCount(), 2);
    GameObject* cloneA = ChildNamed(*cloneTransform, 0);
    GameObject* cloneC = ChildNamed(*cloneTransform, 1);
    EXPECT_STREQ(cloneA->GetName(), "A") << "only the clone root is renamed";
    EXPECT_STREQ(cloneC->GetName(), "C");
    EXPECT_NE(cloneC, c);
    EXPECT_EQ(cloneA->GetTransform()->GetParent(), cloneTransform);
    EXPECT_EQ(cloneA->GetTransform()->GetLocalPosition().y, 2.0f);
    ASSERT_EQ(cloneA->GetTransform()->GetChildrenCount(), 1);
    GameObject* cloneB = ChildNamed(*cloneA->GetTransform(), 0);
    EXPECT_STREQ(cloneB->GetName(), "B");
    EXPECT_NE(cloneB, b);

    CloneLinker* cloneLinker1 = static_cast<CloneLinker*>(clone->QueryComponent(CloneLinker::kClassID));
    CloneLinker* cloneLinker2 = static_cast<CloneLinker*>(cloneA->QueryComponent(CloneLinker::kClassID));
    // B and A's transform lie inside the copied tree, so the clone points at their copies. The
    // asset and the parent's transform lie outside it and stay the same objects.
    EXPECT_EQ(cloneLinker1->m_Target.Get(), cloneB);
    EXPECT_EQ(cloneLinker1->m_Other.Get(), cloneA->GetTransform());
    EXPECT_EQ(cloneLinker1->m_Value, 11);
    EXPECT_EQ(cloneLinker2->m_Target.Get(), asset);
    EXPECT_EQ(cloneLinker2->m_Other.Get(), parent->GetTransform());
    EXPECT_EQ(cloneLinker2->m_Value, 22);
    EXPECT_EQ(linker1->m_Target.Get(), b) << "the source is untouched";
    EXPECT_EQ(root->GetTransform()->GetParent(), parent->GetTransform());

    // Awakened once each, as instantiated, after all data was copied and the root renamed.
    std::vector<std::string> awakenings = CloneLinker::Awakenings();
    // Sorted because the order of awakening is not what is tested. The 4 is the awakening mode,
    // and "Root(Clone)" shows that renaming came before it.
    std::sort(awakenings.begin(), awakenings.end());
    EXPECT_EQ(awakenings, (std::vector<std::string>{"4 A 22", "4 Root(Clone) 11"}));
}

TEST_F(CloneObjectTest, AComponentOrAChildClonesItsGameObjectTree) {
    GameObject* root = Root("Boss");
    // The name already ends in "(Clone)", to show that the suffix is added again and not
    // recognised as present.
    GameObject* child = MakeTestChild(root, "Arm(Clone)");
    MakeTestChild(child, "Hand");
    CloneLinker* linker = AddTestComponent<CloneLinker>(*child);

    // The result is the copied component, not its game object, although the game object and its
    // child are copied along with it.
    Object* result = DuplicateObject(linker);
    GameObject* clone = Keep(result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetClassID(), CloneLinker::kClassID);
    EXPECT_EQ(static_cast<Component*>(result)->GetGameObject(), clone);
    EXPECT_STREQ(clone->GetName(), "Arm(Clone)(Clone)");
    EXPECT_EQ(clone->GetTransform()->GetParent(), nullptr) << "ancestors are never copied";
    ASSERT_EQ(clone->GetTransform()->GetChildrenCount(), 1);
    EXPECT_STREQ(ChildNamed(*clone->GetTransform(), 0)->GetName(), "Hand");
    // The source's parent must not gain the clone as a second child.
    EXPECT_EQ(root->GetTransform()->GetChildrenCount(), 1);
}

TEST_F(CloneObjectTest, AnAssetIsCopiedAlone) {
    TextAsset* asset = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Objects.push_back(asset);
    asset->SetName("Notes");
    // Eight characters with a zero in the middle: a copy that stopped at the terminator would lose
    // "two".
    asset->SetScript(std::string("line\0two", 8));
    const int before = CountGameObjects();

    Object* clone = DuplicateObject(asset);
    ASSERT_NE(clone, nullptr);
    m_Objects.push_back(clone);
    EXPECT_NE(clone, asset);
    EXPECT_EQ(clone->GetClassID(), TextAsset::kClassID);
    EXPECT_STREQ(clone->GetName(), "Notes(Clone)");
    EXPECT_EQ(static_cast<TextAsset*>(clone)->GetScript(), asset->GetScript());
    EXPECT_EQ(CountGameObjects(), before);
}

TEST_F(CloneObjectTest, PlacedClonesTakeTheGivenWorldPose) {
    GameObject* parent = Root("Holder");
    // Neither the parent's offset of 100 nor the source's own 5, 5, 5 may show in the clone, which
    // has to stand at the given world position.
    parent->GetTransform()->SetLocalPosition(Vector3f(100.0f, 0.0f, 0.0f));
    GameObject* source = MakeTestChild(parent, "Placed");
    source->GetTransform()->SetLocalPosition(Vector3f(5.0f, 5.0f, 5.0f));

    // A rotation of length 2 is scaled to length 1, and an all-zero one, which cannot be scaled,
    // becomes the identity. The third is already of unit length, 0.36 + 0.64 = 1, and stays as it
    // is.
    struct Case {
        Quaternionf given, expected;
    } cases[] = {{Quaternionf(0.0f, 0.0f, 0.0f, 2.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)},
                 {Quaternionf(0.0f, 0.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)},
                 {Quaternionf(0.0f, 0.6f, 0.0f, 0.8f), Quaternionf(0.0f, 0.6f, 0.0f, 0.8f)}};
    for (const Case& c : cases) {
        GameObject* clone = Keep(DuplicateObjectAt(source, Vector3f(1.0f, 2.0f, 3.0f), c.given));
        ASSERT_NE(clone, nullptr);
        const Vector3f position = clone->GetTransform()->GetPosition();
        EXPECT_NEAR(position.x, 1.0f, 1e-5f);
        EXPECT_NEAR(position.z, 3.0f, 1e-5f);
        const Quaternionf rotation = clone->GetTransform()->GetRotation();
        EXPECT_NEAR(rotation.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(rotation.w, c.expected.w, 1e-5f);
        EXPECT_STREQ(clone->GetName(), "Placed(Clone)");
    }
}

TEST_F(CloneObjectTest, AFailedCopyUndoesTheWholeOperation) {
    GameObject* root = Root("Fragile");
    GameObject* child = MakeTestChild(root, "Child");
    AddTestComponent<CloneFailing>(*child);
    const int before = CountGameObjects();

    // Raised only now, because the source's own component comes from the same factory.
    CloneFailing::s_FailProduction = true;
    {
        LogCapture log;
        EXPECT_EQ(DuplicateObject(root), nullptr);
        EXPECT_TRUE(log.Contains("Could not create a copy of CloneFailing 'Child' while cloning it."));
        EXPECT_EQ(DuplicateObjectAt(child, Vector3f(), Quaternionf()), nullptr);
        EXPECT_EQ(DuplicateObject(nullptr), nullptr);
        EXPECT_TRUE(log.Contains("Cannot clone a null object."));
    }
    EXPECT_EQ(CountGameObjects(), before) << "nothing of a failed clone stays behind";

    // An entry that resolves to nothing is left out; the rest is copied.
    CloneFailing::s_FailProduction = false;
    // A component entry whose ID belongs to no object, pushed straight into the container because
    // the normal way of adding needs a real component.
    ComponentPair dangling{TestSilent::kClassID, {}};
    dangling.component.SetInstanceID(-999998);
    root->GetComponentContainerInternal().push_back(dangling);
    GameObject* clone = Keep(DuplicateObject(root));
    // Removed before the first assertion, so that the source is whole again when the fixture
    // destroys it.
    root->GetComponentContainerInternal().pop_back();
    ASSERT_NE(clone, nullptr);
    // Just the transform is left, since the dangling entry was skipped. The count of game objects
    // grows by two, for the root and its child.
    EXPECT_EQ(clone->GetComponentCount(), 1);
    EXPECT_EQ(CountGameObjects(), before + 2);
}

TEST_F(CloneObjectTest, BehavioursJoinTheirManagersWhenTheClonesAreAwakened) {
    EnsureTestBehaviourClassRegistered();
    GameObject* root = Root("Behaving");
    AttachTestBehaviour(*root, "on");
    AttachTestBehaviour(*root, "off")->SetEnabled(false);
    // Attaching and disabling may have logged entries already; the checks below are about the
    // clone alone.
    TestBehaviourLog().clear();

    CloneRemapTable table;
    // This variant copies and places but does not awaken. The table it fills carries the new
    // objects to AwakeClones, and the test inspects them in between.
    GameObject* clone = Keep(DuplicateObjectPlaced(root, Vector3f(), Quaternionf(), table));
    ASSERT_NE(clone, nullptr);
    // Index 0 is the transform, so the behaviours follow at 1 and 2 in the order they were
    // attached.
    TestBehaviour* on = static_cast<TestBehaviour*>(clone->GetComponentAt(1));
    TestBehaviour* off = static_cast<TestBehaviour*>(clone->GetComponentAt(2));
    EXPECT_TRUE(on->GetEnabled());
    EXPECT_FALSE(off->GetEnabled()) << "cloned disabled";
    EXPECT_FALSE(on->IsAddedToManager()) << "not before the awakening";
    EXPECT_TRUE(TestBehaviourLog().empty());

    AwakeClones(table);
    EXPECT_TRUE(on->IsAddedToManager());
    EXPECT_FALSE(off->IsAddedToManager());
    // A single entry, because the disabled behaviour joins no manager. Its tag is empty since the
    // clone did not receive the source's "on".
    EXPECT_EQ(TestBehaviourLog(), (std::vector<std::string>{"add "})) << "the tag is no stored field";
}

TEST_F(CloneObjectTest, ScriptComponentsGetTheirScriptBeforeTheirData) {
    // Destroyed at the end of the test body, so the hooks are gone by the time TearDown destroys
    // the scripted objects.
    FakeScripts scripts;
    GameObject* root = Root("Scripted");
    CloneScript* script = AddTestComponent<CloneScript>(*root);
    script->m_Speed = 3.5f;
    // Just a distinct address to stand for a script class; the fake host compares and stores the
    // pointer without reading through it.
    int classTag = 0;
    ScriptingClass* scriptClass = reinterpret_cast<ScriptingClass*>(&classTag);
    scripts.classes[script] = scriptClass;
    // Left out of the map, so the host reports no class for it.
    CloneScript* scriptless = AddTestComponent<CloneScript>(*root);

    GameObject* clone = Keep(DuplicateObject(root));
    ASSERT_NE(clone, nullptr);
    CloneScript* copy = static_cast<CloneScript*>(clone->GetComponentAt(1));
    EXPECT_EQ(scripts.classes[copy], scriptClass);
    EXPECT_EQ(copy->m_Speed, 3.5f);
    EXPECT_EQ(scripts.assigned, (std::vector<std::string>{std::to_string(0.0f)})) << "assigned once, before the data";
    // Uses count because indexing the map would insert the very entry that must be absent.
    EXPECT_EQ(scripts.classes.count(clone->GetComponentAt(2)), 0u) << "no script, nothing assigned";
    EXPECT_NE(scriptless, nullptr);

    // Script code run by the assignment destroys the new component: the clone fails cleanly.
    scripts.destroyOnAssign = true;
    const int before = CountGameObjects();
    LogCapture log;
    EXPECT_EQ(DuplicateObject(root), nullptr);
    EXPECT_TRUE(log.Contains("Could not create a copy of CloneScript 'Scripted' while cloning it."));
    EXPECT_EQ(CountGameObjects(), before);
}
