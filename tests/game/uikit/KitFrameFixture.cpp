/*
 * Wraps each test in a script runtime manager and a time manager whose real clock is a static
 * number moved by hand. SetUp puts both managers into the context, Step moves the clock and runs a
 * frame, and TearDown destroys the game objects first and the managers after them.
 */
#include "tests/game/uikit/KitFrameFixture.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/ManagerContext.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/TagManager.h"
#include "engine/player/TimeManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "tests/support/LogCapture.h"

namespace KitTests {

namespace {
double& FakeNow() {
    static double now = 0;
    return now;
}
double ReadFakeNow() {
    return FakeNow();
}
} // namespace

void KitFrameTest::SetUp() {
    ScriptLoopTest::SetUp();
    RegisterBuiltinTagsAndLayers();
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist in this program are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);

    // The clock is set and installed before the time manager exists, so that manager never reads
    // the machine's real time.
    FakeNow() = 100.0;
    SetRealClockFunction(&ReadFakeNow);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    // The clock stands still at 100.0 across both advances, so no time has passed when the test
    // begins.
    m_Time->AdvanceFrame();
    m_Time->AdvanceFrame();
}

void KitFrameTest::TearDown() {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    // Destroying one object can take its children with it, so each id is looked up again and those
    // already gone are skipped.
    for (int32_t id : ids)
        if (auto* go = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
            DestroyObjectImmediate(go);
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(m_Time);
    SetRealClockFunction(nullptr);
    ScriptLoopTest::TearDown();
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

void KitFrameTest::Step(double seconds) {
    FakeNow() += seconds;
    // Must follow the clock change, or this frame would miss `seconds`.
    m_Time->AdvanceFrame();
    Frame(1, seconds);
}

void KitFrameTest::SetTimeScale(float scale) {
    m_Time->SetTimeScale(scale);
}

} // namespace KitTests
