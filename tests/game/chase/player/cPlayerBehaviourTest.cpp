// The smaller rider driver: its jump and slide tracking with the enable triggers and "Jump_Pattern", the
// parameters it hands a boss's rider (player 1), its weapon colliders, and the content's controllers beside it
// holding every parameter it sets.

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/ModelImport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Joined to the literal at compile time, so the tests read the content of the source tree itself.
// Both the bike model import and the walk over the parts start from here.
constexpr const char* kDriverContent = TAVRO_SOURCE_DIR "/content";

// Five states named as the driver knows them, none left by itself, over the bike model's clips.
constexpr const char* kRiderController = R"({
  "parameters": [
    {"name": "Enable_Jump", "type": "trigger"}, {"name": "Enable_Slide", "type": "trigger"},
    {"name": "Speed", "type": "float"}, {"name": "Velocity", "type": "float"},
    {"name": "Direction", "type": "float"}, {"name": "Vertical", "type": "float"},
    {"name": "Jump_Pattern", "type": "int"}, {"name": "Death_Left", "type": "trigger"},
    {"name": "Death_Right", "type": "trigger"}
  ],
  "layers": [{"name": "Base", "defaultState": "Run", "states": [
    {"name": "Run", "clip": "idle"}, {"name": "Jump_Start", "clip": "jump"}, {"name": "Jump_End", "clip": "idle"},
    {"name": "Slide_Start", "clip": "lean_left"}, {"name": "Slide_End", "clip": "idle"}]}]
})";

// A rider cloned from the imported bike model, with an animator running the controller above.
// Nothing in it may be used until Make has returned true. After a failure the pointers may still
// be null, which is why the tests wrap Make in ASSERT_TRUE.
struct DriverRider {
    // root is the clone the tests add the driver to. animator and api are two views of one
    // component: api sets and reads parameters as a script would, animator is the engine object
    // the tests advance by hand.
    Obj<GameObject> root;
    ::Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
    Obj<TavroEngine::Animator> api;
    bool Make() {
        // The comma expression runs the initialisation and yields true. As a static local it runs
        // once per process, however many riders are made.
        static const bool animation = (InitializeAnimationModule(), true);
        (void)animation;
        ModelImportSettings settings;
        settings.legacyAnimation = false;
        ImportedModel model;
        std::string error;
        if (!ImportModel(kDriverContent, "models/bikes/ChaseBike001001.gltf", "bike001001", settings, model, error))
            return false;
        // The controller description names its clips ("idle", "jump", "lean_left"), so the builder
        // needs them by name. Each is converted by MakeGenericClip before it goes into the map.
        std::map<std::string, AnimationClip*> clips;
        for (AnimationClip* clip : model.clips) {
            if (!MakeGenericClip(*clip, 30, false, error))
                return false;
            clips[clip->GetName()] = clip;
        }
        // Parsed before the controller is produced, so a description that fails to parse leaves
        // the controller pointer null.
        ios::JsonValue desc;
        if (!ios::ParseJson(kRiderController, desc, error))
            return false;
        controller = static_cast<AnimatorController*>(
            ::Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        controller->Reset();
        if (!BuildAnimatorController(desc, "rider test", clips, *controller, error))
            return false;
        // The rider is a copy, so components added by a test don't end up on the imported model.
        root = TavroEngine::Object::Instantiate(Obj<GameObject>::FromInstanceID(model.root->GetInstanceID()));
        api = root->AddComponent<TavroEngine::Animator>();
        // Looked up by the instance ID of the script-side component, which is what ties the two
        // views to the same animator.
        animator = static_cast<::Animator*>(::Object::IDToPointer(api->GetInstanceID()));
        animator->SetController(controller);
        return true;
    }
    // The animator pointer is raw, so the objects must still exist when the rider goes. As a local
    // of the test body it is destroyed before the fixture is torn down. After a Make that failed
    // early the pointer is null and there is nothing to detach.
    ~DriverRider() {
        if (animator != nullptr)
            animator->SetController(nullptr);
    }
};

class cPlayerBehaviourTest : public ChaseStageTest {
protected:
    // The driver runs first and the animator second, so parameters set by the driver are in place
    // when the animator advances. Tests that need the animator to stay in its state call Step
    // alone.
    void Frame(DriverRider& rider) {
        Step();
        rider.animator->Update(1.0f / 60.0f);
    }
};

TEST_F(cPlayerBehaviourTest, JumpsAndSlidesAreFollowedWithTheirEnableTriggers) {
    DriverRider rider;
    ASSERT_TRUE(rider.Make());
    const Obj<cPlayerBehaviour> b = rider.root->AddComponent<cPlayerBehaviour>();
    b->m_IsHuman = true;
    // A trigger reads as true while it is set. The controller above has no transitions to consume
    // one, so it stays set until ResetTrigger.
    const auto trigger = [&](const char* name) { return rider.api->GetBool(System::String(name)); };
    // Opened before the first frame, so the check at the end covers the messages of every frame in
    // this test.
    LogCapture log;
    Frame(rider);
    EXPECT_TRUE(trigger("Enable_Jump") && trigger("Enable_Slide")) << "both enabled at the start";

    // Each row is one independent frame: the state played, the two flags before it, and what the
    // frame must leave. The first row enters "Jump_Start" with both flags false; the frame must
    // turn m_IsJump on, set "Enable_Slide" alone and write 1 to "Jump_Pattern".
    const struct {
        const char* state;
        bool jump, slide; // before
        bool jumpAfter, slideAfter;
        const char* trigger; // set by the frame, or null
        int32_t pattern;     // "Jump_Pattern" after the frame
    } table[] = {
        {"Jump_Start", false, false, true, false, "Enable_Slide", 1},
        {"Jump_Start", true, false, true, false, nullptr, 1}, // already jumping: only the pattern again
        {"Jump_End", true, false, false, false, "Enable_Jump", 0},
        {"Jump_End", false, false, false, false, nullptr, 0},
        {"Slide_Start", false, false, false, true, "Enable_Jump", 0},
        {"Slide_End", false, true, false, false, "Enable_Slide", 0},
        {"Jump_End", true, true, false, true, "Enable_Jump", 0}, // first match: the landing wins
        {"Run", true, true, true, true, nullptr, 0},
    };
    for (const auto& row : table) {
        const std::string what = std::string(row.state) + (row.jump ? " jumping" : "") + (row.slide ? " sliding" : "");
        // Play takes effect at the animator's next update. The update of zero seconds enters the
        // state without moving time on, so the driver finds the animator exactly there.
        rider.api->Play(System::String(row.state), 0, 0.0f);
        rider.animator->Update(0.0f);
        // Triggers set by an earlier row would still read as true, so both are cleared for each
        // row.
        rider.api->ResetTrigger(System::String("Enable_Jump"));
        rider.api->ResetTrigger(System::String("Enable_Slide"));
        // Row one leaves 1 here. Put back to 0, the 1 expected by row two can only come from that
        // row's own frame, which shows the pattern is written again while already jumping.
        rider.api->SetInteger(System::String("Jump_Pattern"), 0);
        b->m_IsJump = row.jump;
        b->m_IsSlide = row.slide;
        Step(); // the driver's frame, the animator still in the state
        EXPECT_EQ(b->m_IsJump, row.jumpAfter) << what;
        EXPECT_EQ(b->m_IsSlide, row.slideAfter) << what;
        // Both names are checked in every row, so a trigger set beside the expected one fails too.
        // A null entry means that neither may be set.
        for (const char* name : {"Enable_Jump", "Enable_Slide"})
            EXPECT_EQ(trigger(name), row.trigger != nullptr && std::string(row.trigger) == name)
                << what << ": " << name;
        // No row expects -1, so a read that leaves the variable untouched can't pass for a pattern
        // of 0.
        int32_t pattern = -1;
        rider.animator->GetIntegerID(TavroEngine::Animator::StringToHash(System::String("Jump_Pattern")), pattern);
        EXPECT_EQ(pattern, row.pattern) << what;
    }
    EXPECT_FALSE(log.Contains("does not exist")) << log.Text();
}

// A boss's rider follows the boss's handle values; the direction only while it runs, never the vertical input.
TEST_F(cPlayerBehaviourTest, ABossRiderTakesTheDirectionOnlyWhileRunning) {
    // The stage is built before the driver's first frame, which is when the driver has to find its
    // map.
    BuildStage(true);
    Step();
    DriverRider rider;
    ASSERT_TRUE(rider.Make());
    const Obj<cPlayerBehaviour> b = rider.root->AddComponent<cPlayerBehaviour>();
    b->m_IsHuman = true;
    b->m_PlayerID = 1;
    Frame(rider);
    // Without the map the driver would take its values from the keyboard, and the zeros below
    // would prove nothing about the boss.
    ASSERT_EQ(b->m_MakeMap, mm);
    const auto value = [&](const char* name) { return rider.api->GetFloat(System::String(name)); };
    for (const char* state : {"Run", "Jump_Start"}) {
        rider.api->Play(System::String(state), 0, 0.0f);
        rider.animator->Update(0.0f);
        // 0.7 marks a parameter as untouched, since the driver has only 0 to write here. In "Run"
        // the direction goes from 0.7 to 0; in "Jump_Start" it is still 0.7 after the frame, as
        // "Vertical" is in both states.
        for (const char* name : {"Speed", "Velocity", "Direction", "Vertical"})
            rider.api->SetFloat(System::String(name), 0.7f);
        Step();
        // No boss on this stage: its handle values are 0.
        EXPECT_FLOAT_EQ(value("Speed"), 0.0f) << state;
        EXPECT_FLOAT_EQ(value("Velocity"), 0.0f) << state;
        EXPECT_FLOAT_EQ(value("Direction"), std::string(state) == "Run" ? 0.0f : 0.7f) << state;
        EXPECT_FLOAT_EQ(value("Vertical"), 0.7f) << state;
    }
    // Switched off (a boss's attack poses the animator itself), it writes nothing.
    b->set_enabled(false);
    // The loop left "Speed" at 0, so the mark is set again before the frame that must not change
    // it.
    rider.api->SetFloat(System::String("Speed"), 0.7f);
    Step();
    EXPECT_FLOAT_EQ(value("Speed"), 0.7f);
}

// Without a stage a model is viewed from the keyboard: the axes steer, O and P play the two deaths (O first), V
// gives speed and C the downward input.
TEST_F(cPlayerBehaviourTest, WithoutAStageTheKeyboardDrivesTheModel) {
    // The test supplies its own input manager and puts it in the context, where the script-side
    // input calls find it. It has to be there before the driver's frame.
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    std::vector<InputAxis>& axes = input->GetAxes();
    // Only the two axes added below remain, so no default axis of the same name can answer
    // instead.
    axes.clear();
    for (const auto& [name, value] : {std::pair{"Horizontal", -0.4f}, {"Vertical", 0.6f}}) {
        InputAxis axis(name);
        axis.type = InputAxis::kMouseMovement; // read as it is
        axis.value = value;
        axes.push_back(axis);
    }
    // All four keys are held in the same frame. With O and P both down, the order of the two
    // deaths decides which trigger is set.
    for (TavroEngine::KeyCode key :
         {TavroEngine::KeyCode::O, TavroEngine::KeyCode::P, TavroEngine::KeyCode::V, TavroEngine::KeyCode::C})
        input->SetKeyState(static_cast<int32_t>(key), true);
    DriverRider rider;
    ASSERT_TRUE(rider.Make());
    const Obj<cPlayerBehaviour> b = rider.root->AddComponent<cPlayerBehaviour>();
    b->m_IsHuman = true;
    Step();
    const auto value = [&](const char* name) { return rider.api->GetFloat(System::String(name)); };
    EXPECT_FLOAT_EQ(value("Direction"), -0.4f);
    // The vertical axis ends up in "Speed". The parameter named "Vertical" gets its -1 from C, and
    // "Velocity" its 1 from V.
    EXPECT_FLOAT_EQ(value("Speed"), 0.6f);
    EXPECT_FLOAT_EQ(value("Velocity"), 1.0f);
    EXPECT_FLOAT_EQ(value("Vertical"), -1.0f);
    EXPECT_TRUE(rider.api->GetBool(System::String("Death_Left")));
    EXPECT_FALSE(rider.api->GetBool(System::String("Death_Right")));
    // The slot is emptied before the manager is destroyed, so the context never points at a dead
    // object.
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

TEST_F(cPlayerBehaviourTest, ThePlayersRiderKeepsItsWeaponCollidersOffUntilSwitched) {
    const Obj<GameObject> body = GameObject::Create("rider");
    // Makes a child of the rider with a box collider on the given layer. The children must be in
    // place before the driver's first frame, which gathers the weapons.
    const auto part = [&](const char* name, int32_t layer) {
        const Obj<GameObject> o = GameObject::Create(name);
        o->set_layer(layer);
        o->transform()->set_parent(body->transform());
        o->AddComponent<TavroEngine::BoxCollider>();
        return o;
    };
    const Obj<GameObject> sword = part("sword", 13), shield = part("shield", 13), scan = part("scan", 20);
    const Obj<cPlayerBehaviour> b = body->AddComponent<cPlayerBehaviour>();
    b->m_IsHuman = true;
    Step();
    const auto on = [](const Obj<GameObject>& o) { return o->GetComponent<TavroEngine::Collider>()->enabled(); };
    // Layer 13 is gathered, in the order the children were attached; the part on layer 20 is not,
    // and its collider stays on throughout.
    EXPECT_EQ(b->m_WeaponHit, (std::vector{sword, shield}));
    EXPECT_TRUE(!on(sword) && !on(shield) && on(scan));
    b->SetColliderActive(true);
    EXPECT_TRUE(on(sword) && on(shield) && on(scan));
    // The sword is switched off behind the driver's back. Asking for true again is no change for
    // the driver, so it doesn't touch the colliders and the sword stays off.
    sword->GetComponent<TavroEngine::Collider>()->set_enabled(false);
    b->SetColliderActive(true);
    EXPECT_FALSE(on(sword)) << "no change, nothing switched";
    b->SetColliderActive(false);
    EXPECT_TRUE(!on(sword) && !on(shield));
}

// Every model in the content's parts that carries the driver beside an animator gives that animator the parameters
// the driver sets: without them each frame logs "Parameter '…' does not exist." for each one.
TEST(cPlayerBehaviourContentTest, TheControllersBesideTheDriverHoldItsParameters) {
    namespace fs = std::filesystem;
    const auto read = [](const fs::path& path, ios::JsonValue& out) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        return ios::ParseJson(text, out, error);
    };
    // Counts the models actually checked. Without it the test would pass if the walk matched
    // nothing.
    int checked = 0;
    // Held in a std::function so that the lambda can call itself. An ASSERT inside it returns from
    // the current call only, and the walk goes on with the other nodes.
    std::function<void(const ios::JsonValue&, const std::string&)> walk = [&](const ios::JsonValue& v,
                                                                              const std::string& where) {
        // Children come before the node itself, because the early returns below would otherwise
        // cut off models nested inside a node that doesn't match.
        for (const ios::JsonValue& item : v.array)
            walk(item, where);
        for (const auto& [key, member] : v.object)
            walk(member, where);
        if (v.type != ios::JsonValue::Type::kObject)
            return;
        const ios::JsonValue* components = v.Find("components");
        const ios::JsonValue* model = v.Find("model");
        const ios::JsonValue* controllerPath = model != nullptr ? model->Find("animatorController") : nullptr;
        if (components == nullptr || controllerPath == nullptr)
            return;
        bool driver = false, human = false;
        for (const ios::JsonValue& c : components->array) {
            // A component is written either as an object with a "class" member or as the bare
            // class name; a bare one has no fields, so it counts as not human.
            const ios::JsonValue* klass = c.type == ios::JsonValue::Type::kObject ? c.Find("class") : &c;
            if (klass == nullptr || klass->string != "cPlayerBehaviour")
                continue;
            driver = true;
            const ios::JsonValue* fields = c.Find("fields");
            const ios::JsonValue* isHuman = fields != nullptr ? fields->Find("m_IsHuman") : nullptr;
            human = isHuman != nullptr && isHuman->boolean;
        }
        if (!driver)
            return;
        ios::JsonValue controller;
        ASSERT_TRUE(read(fs::path(kDriverContent) / controllerPath->string, controller)) << controllerPath->string;
        std::map<std::string, std::string> parameters;
        // A controller without a parameter list leaves the map empty, and every needed name is
        // then reported.
        if (const ios::JsonValue* list = controller.Find("parameters"))
            for (const ios::JsonValue& p : list->array)
                parameters[p.Find("name")->string] = p.Find("type")->string;
        std::vector<std::pair<std::string, std::string>> needed = {
            {"Enable_Jump", "trigger"}, {"Enable_Slide", "trigger"}, {"Speed", "float"}};
        // "Velocity" is asked for only where m_IsHuman is set in the part; a missing field counts
        // as false.
        if (human)
            needed.emplace_back("Velocity", "float");
        // Looking up an absent name yields an empty string, which matches no type, so a missing
        // parameter fails just like one of the wrong type. EXPECT lets one run list all that are
        // lacking.
        for (const auto& [name, type] : needed)
            EXPECT_EQ(parameters[name], type) << where << ": " << controllerPath->string << " lacks " << name;
        ++checked;
    };
    // Only files directly in the folder are visited, not those in subfolders.
    for (const auto& entry : fs::directory_iterator(fs::path(kDriverContent) / "parts")) {
        if (entry.path().extension() != ".json")
            continue;
        ios::JsonValue part;
        ASSERT_TRUE(read(entry.path(), part)) << entry.path();
        walk(part, entry.path().filename().string());
    }
    EXPECT_GE(checked, 3) << "the rider bosses' animators";
}

} // namespace
} // namespace ChaseStageTests
