/*
 * Provides a behaviour that logs its calls and joins the manager lists a test selects. Order, mask
 * and tag are fields filled in after creation and read when the engine adds the behaviour. All
 * instances write to one log, so a test can check the order of calls across several objects.
 */
#include "tests/support/TestBehaviours.h"

#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"

// One node per manager list, each pointing back to this behaviour, lets it sit in up to four lists
// at once.
TestBehaviour::TestBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this), m_ManagerNode(this) {}

TestBehaviour::~TestBehaviour() = default;

void TestBehaviour::Update() {
    TestBehaviourLog().push_back("update " + tag);
    if (onUpdate)
        onUpdate(*this);
}

void TestBehaviour::FixedUpdate() {
    TestBehaviourLog().push_back("fixed " + tag);
}

void TestBehaviour::LateUpdate() {
    TestBehaviourLog().push_back("late " + tag);
}

void TestBehaviour::AddToManager() {
    TestBehaviourLog().push_back("add " + tag);
    // The flag is sampled before any list is joined. The mask then picks the lists: managers = 5
    // joins the update and late lists only.
    addedFlagInAdd = IsAddedToManager();
    if ((managers & kUpdate) != 0)
        GetBehaviourManager()->AddBehaviour(m_UpdateNode, executionOrder);
    if ((managers & kFixed) != 0)
        GetFixedBehaviourManager()->AddBehaviour(m_FixedNode, executionOrder);
    if ((managers & kLate) != 0)
        GetLateBehaviourManager()->AddBehaviour(m_LateNode, executionOrder);
    if ((managers & kUpdateManager) != 0)
        GetUpdateManager()->AddBehaviour(m_ManagerNode, executionOrder);
}

void TestBehaviour::RemoveFromManager() {
    TestBehaviourLog().push_back("remove " + tag);
    addedFlagInRemove = IsAddedToManager();
    // Every node is unlinked whatever `managers` says now, so changing the mask after joining
    // leaves no node behind in a list.
    m_UpdateNode.RemoveFromList();
    m_FixedNode.RemoveFromList();
    m_LateNode.RemoveFromList();
    m_ManagerNode.RemoveFromList();
}

// One log for the whole program. Nothing here empties it, so entries from an earlier test stay
// until a test clears them.
std::vector<std::string>& TestBehaviourLog() {
    static std::vector<std::string> log;
    return log;
}

void EnsureTestBehaviourClassRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<TestBehaviour>();
    Object::RegisterClassesFromCallbacks();
    // Its stored form is Behaviour's.
    RegisterObjectTransfer<TestBehaviour>();
}

TestBehaviour* NewTestBehaviour(const char* tag, int32_t executionOrder, uint32_t managers) {
    EnsureTestBehaviourClassRegistered();
    TestBehaviour* behaviour = static_cast<TestBehaviour*>(
        Object::Produce(TestBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    behaviour->tag = tag;
    behaviour->executionOrder = executionOrder;
    behaviour->managers = managers;
    return behaviour;
}

TestBehaviour* AttachTestBehaviour(GameObject& gameObject, const char* tag, int32_t executionOrder, uint32_t managers) {
    // Tag, order and mask are set before attaching and awakening, because AddToManager reads them
    // when the behaviour joins its managers.
    TestBehaviour* behaviour = NewTestBehaviour(tag, executionOrder, managers);
    gameObject.AttachComponent(*behaviour);
    behaviour->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return behaviour;
}
