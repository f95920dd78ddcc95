// The rider behaviour's collider set-up (sides, jump spin, scanner and its semi-auto twin), the switches, the
// scanner's jump shapes, the timed coroutines' give-up, the wall-attack flags and the combo's cap.

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/model/eMissionGoal.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"
#include "engine/script/api/Time.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/ModelImport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace ChaseStageTests {
namespace {

using TavroEngine::BoxCollider;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::eMissionGoal;

Obj<GameObject> Part(const Obj<GameObject>& parent, const char* name, int32_t layer, const Vector3& size) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->set_layer(layer);
    o->transform()->set_parent(parent->transform());
    o->transform()->set_localPosition(Vector3(0.5f, 0.25f, 0));
    o->AddComponent<cChaseCollision>();
    const Obj<BoxCollider> box = o->AddComponent<BoxCollider>();
    box->set_size(size);
    return o;
}

class cPlayer01BehaviourTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
    }
    void TearDown() override {
        cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
        ChaseStageTest::TearDown();
    }
    // A machine with both sword sides, a jump bomb, the removed "playerBomb", another weapon collider and a scanner.
    Obj<cPlayer01Behaviour> Machine() {
        const Obj<GameObject> bike = GameObject::Create("bike");
        R = Part(bike, "playerBombR", 13, Vector3(1, 1, 1));
        L = Part(bike, "playerBombL", 13, Vector3(1, 1, 1));
        jump = Part(bike, "jumpBomb", 13, Vector3(3, 2, 4));
        jump->transform()->set_localPosition(Vector3(0, 1, 2));
        bomb = Part(bike, "playerBomb", 13, Vector3(1, 1, 1));
        other = Part(bike, "swordTip", 13, Vector3(1, 1, 1));
        scan = Part(bike, "playerScan", 20, Vector3(2, 1, 6));
        scan->AddComponent<TavroEngine::Rigidbody>()->set_mass(3.0f);
        // Its Start sorts the colliders.
        const Obj<cPlayer01Behaviour> machine = bike->AddComponent<cPlayer01Behaviour>();
        Step();
        return machine;
    }
    static bool On(const Obj<GameObject>& o) { return o->GetComponent<TavroEngine::Collider>()->enabled(); }
    Obj<GameObject> R, L, jump, bomb, other, scan;
};

TEST_F(cPlayer01BehaviourTest, TheSetUpSortsTheHitCollidersAndMakesTheSemiAutoScanner) {
    for (const auto& [goal, center, size] : {std::tuple{eMissionGoal::ENEMY, Vector3(-3, 1.5f, 0), Vector3(9, 3.8f, 5)},
                                             {eMissionGoal::BOSS, Vector3(-2, 1.5f, 0), Vector3(7, 3.8f, 5)}}) {
        cMakeMap::m_MissionGoal = goal;
        const Obj<cPlayer01Behaviour> m = Machine();
        EXPECT_EQ(m->m_RightBombHit, std::vector{R});
        EXPECT_EQ(m->m_LeftBombHit, std::vector{L});
        EXPECT_EQ(m->m_JumpBombHit, std::vector{jump});
        EXPECT_EQ(m->m_ScanHit, std::vector{scan});
        EXPECT_EQ(bomb, nullptr) << "the plain bomb collider is removed";
        for (const Obj<GameObject>& o : {R, L, jump, other})
            EXPECT_FALSE(On(o)) << o->name().ToUTF8();
        // The sword sides grow by one up and by two in height and one in depth; the scanner by one across.
        EXPECT_EQ(R->GetComponent<BoxCollider>()->center(), Vector3(0, 1, 0));
        EXPECT_EQ(R->GetComponent<BoxCollider>()->size(), Vector3(1, 3, 2));
        EXPECT_EQ(scan->GetComponent<BoxCollider>()->size(), Vector3(3, 3, 6));
        ASSERT_NE(m->m_SemiObj, nullptr);
        EXPECT_EQ(m->m_SemiObj->name(), System::String(u"semiScan"));
        EXPECT_EQ(m->m_SemiObj->layer(), 26);
        EXPECT_EQ(m->m_SemiObj->transform()->parent(), scan->transform()->parent());
        EXPECT_EQ(m->m_SemiObj->transform()->localPosition(), scan->transform()->localPosition());
        EXPECT_FLOAT_EQ(m->m_SemiObj->GetComponent<TavroEngine::Rigidbody>()->mass(), 3.0f);
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->center(), center);
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->size(), size);
        m->SetSemiAutoSize(Vector3(1, 2, 3), Vector3(4, 5, 6));
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->size(), Vector3(4, 5, 6));
    }
}

TEST_F(cPlayer01BehaviourTest, SwitchesActOnChangeAndTheJumpBombCarriesItsAttack) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> m = Machine();
    m->SetRightBombColliderActive(true);
    EXPECT_TRUE(On(R) && !On(L));
    m->SetLeftBombColliderActive(true);
    m->SetRightBombColliderActive(false);
    EXPECT_TRUE(!On(R) && On(L));
    // The jump bomb: an attack of the player's weapon at level 1 while it is on.
    m->SetJumpBombColliderActive(true);
    EXPECT_TRUE(On(jump));
    const Obj<cChaseAttackInfo> cai = m->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_Kind, eStageParamKind::PLAYER_WEAPON);
    EXPECT_EQ(cai->m_Level, 1);
    EXPECT_EQ(cai->m_Speed, 1);
    m->SetJumpBombColliderActive(true);
    EXPECT_EQ(m->GetComponents<cChaseAttackInfo>()->Length(), 1) << "nothing happens without a change";
    m->SetJumpBombColliderActive(false);
    Step();
    EXPECT_EQ(m->GetComponent<cChaseAttackInfo>(), nullptr);
    EXPECT_FALSE(On(jump));
}

TEST_F(cPlayer01BehaviourTest, TheScannerTakesTheJumpBombsShapeWhileJumping) {
    const Obj<cPlayer01Behaviour> m = Machine();
    const Obj<BoxCollider> box = scan->GetComponent<BoxCollider>();
    const Vector3 pos = scan->transform()->localPosition(), centre = box->center(), size = box->size();
    // Restoring before any jump saves the shapes and leaves them as they are.
    m->m_ScannerJump = true;
    m->SetScanner(false);
    EXPECT_EQ(box->size(), size);
    m->SetScanner(true);
    EXPECT_EQ(scan->transform()->localPosition(), Vector3(0, 1, 2));
    EXPECT_EQ(box->size(), Vector3(3, 2, 4));
    box->set_size(Vector3(9, 9, 9));
    m->SetScanner(true);
    EXPECT_EQ(box->size(), Vector3(9, 9, 9)) << "twice in a row changes nothing";
    m->SetScanner(false);
    EXPECT_EQ(scan->transform()->localPosition(), pos);
    EXPECT_EQ(box->center(), centre);
    EXPECT_EQ(box->size(), size);
}

TEST_F(cPlayer01BehaviourTest, TimedCollidersGiveUpWhenTheAttackStateNeverComes) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> m = Machine();
    m->StartCoroutine(m->SetCollisionEnable(1, 0));
    // Out-of-table attacks run nothing at all.
    m->StartCoroutine(m->SetCollisionEnable(1, 4));
    m->StartCoroutine(m->SwordEffectAct(0, -1));
    for (int i = 0; i < 150; ++i) {
        Step();
        EXPECT_FALSE(On(R)) << "the animator never entered the attack";
    }
    EXPECT_EQ(m->GetComponent<cChaseAttackInfo>(), nullptr);
    EXPECT_EQ(m->m_SwordEffect[0], nullptr);
}

TEST_F(cPlayer01BehaviourTest, TheWallAttackRunsWhileHeldAndItsHitFollowsEachSwing) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> rider = mm->get_ChasePlayer()->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    rider->m_WallAttack = 1.0f;
    rider->StartCoroutine(rider->WallAttackAction());
    EXPECT_TRUE(rider->m_WallAttackAction);
    rider->StartCoroutine(rider->WallAttackSub(0.1f));
    EXPECT_FALSE(rider->m_WallHit);
    for (int i = 0; i < 7; ++i)
        Step();
    EXPECT_TRUE(rider->m_WallHit) << "0.1 s after the swing";
    // Let go, with the input lock still on: the attack ends once the player may act again.
    mm->get_ChasePlayer()->NoOpWaitCount = 0.2f;
    rider->m_WallAttack = 0;
    Step();
    Step();
    EXPECT_TRUE(rider->m_WallAttackAction);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_FALSE(rider->m_WallAttackAction);
    // The semi-auto input ends one second after it is switched off.
    mm->set_InputSemiAuto(true);
    rider->StartCoroutine(rider->SemiAutoOff());
    EXPECT_TRUE(rider->m_SemiAutoOffAction);
    for (int i = 0; i < 55; ++i)
        Step();
    EXPECT_TRUE(mm->get_InputSemiAuto());
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(mm->get_InputSemiAuto());
    EXPECT_FALSE(rider->m_SemiAutoOffAction);
}

TEST_F(cPlayer01BehaviourTest, AWeaponsLongerComboIsCutToTheTimedFourWithALogLine) {
    LogCapture log;
    EXPECT_EQ(cPlayer01Behaviour::ClampAttackMax(4), 4);
    EXPECT_FALSE(log.Contains("cut to"));
    EXPECT_EQ(cPlayer01Behaviour::ClampAttackMax(7), 4);
    EXPECT_TRUE(log.Contains("weapon attack count 7 cut to 4"));
    // And so the rider's combo, from the stage's weapon.
    BuildStage(true);
    mm->m_WeaponAttackMax = 6;
    const Obj<cPlayer01Behaviour> rider = GameObject::Create("rider")->AddComponent<cPlayer01Behaviour>();
    Step();
    EXPECT_EQ(rider->m_ContinuousAttackMax, 4);
}

// The content's bike model playing the content's rider animator, as the bike prefab has it.
struct AnimatedBike {
    Obj<GameObject> root;
    ::Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
    bool Make() {
        static const bool animation = (InitializeAnimationModule(), true);
        (void)animation;
        constexpr const char* content = TAVRO_SOURCE_DIR "/content";
        ModelImportSettings settings;
        settings.legacyAnimation = false;
        ImportedModel model;
        std::string error;
        if (!ImportModel(content, "models/bikes/ChaseBike001001.gltf", "bike001001", settings, model, error))
            return false;
        std::map<std::string, AnimationClip*> clips;
        for (AnimationClip* clip : model.clips) {
            if (!MakeGenericClip(*clip, 30, false, error))
                return false;
            clips[clip->GetName()] = clip;
        }
        ios::JsonValue desc;
        AssetMakeContext reading;
        reading.source = content;
        if (!ReadAnimatorDescription(reading, "animators/chase_rider.json", desc))
            return false;
        controller = static_cast<AnimatorController*>(
            ::Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        controller->Reset();
        if (!BuildAnimatorController(desc, "chase_rider.json", clips, *controller, error))
            return false;
        // A live copy of the imported hierarchy, as the stage instantiates its prefab.
        root = TavroEngine::Object::Instantiate(Obj<GameObject>::FromInstanceID(model.root->GetInstanceID()));
        const Obj<TavroEngine::Animator> api = root->AddComponent<TavroEngine::Animator>();
        animator = static_cast<::Animator*>(::Object::IDToPointer(api->GetInstanceID()));
        animator->SetController(controller);
        return true;
    }
};

TEST_F(cPlayer01BehaviourTest, AtAttackSpeedTwoTheFirstSwingsCollidersComeAfterHalfTheirTimes) {
    BuildStage(true);
    Step();
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    battle.player.hp = battle.player.hpMax = 1000;
    battle.enemy.hp = 1000;
    mm->m_raceStat = eRaceStat::RACE;
    mm->m_WeaponAttackMax = 4;
    mm->m_WeaponAttackSpeed = 2.0f;
    AnimatedBike bike;
    ASSERT_TRUE(bike.Make());
    R = Part(bike.root, "playerBombR", 13, Vector3(1, 1, 1));
    const Obj<cPlayer01Behaviour> machine = bike.root->AddComponent<cPlayer01Behaviour>();
    const Obj<TavroEngine::Animator> api = bike.root->GetComponent<TavroEngine::Animator>();
    const auto frame = [&] {
        Step();
        bike.animator->Update(1.0f / 60.0f);
    };
    frame();
    ASSERT_TRUE(api->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Base.run")));
    EXPECT_EQ(machine->m_ContinuousAttackMax, 4);
    EXPECT_FLOAT_EQ(machine->m_AttackSpeed, 2.0f);
    // The attack: right side.
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    player->m_Attack = 1.0f;
    frame();
    EXPECT_EQ(machine->m_AttackCount, 1);
    EXPECT_NEAR(machine->m_AttackBanWait, 0.2f / 2.0f, 1e-4f) << "the next attack is accepted 0.1 s later";
    int entered = -1, on = -1, off = -1;
    for (int i = 0; i < 60 && off < 0; ++i) {
        frame();
        if (entered < 0 && api->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Base.attack")))
            entered = i;
        const bool hot = On(R);
        if (hot && on < 0)
            on = i;
        if (!hot && on >= 0 && off < 0)
            off = i;
    }
    ASSERT_GE(entered, 0) << "the animator entered the attack";
    ASSERT_GE(on, 0) << "the right side came on";
    ASSERT_GE(off, 0) << "and went off";
    // 0.14 s / 2 after the state is entered (the coroutine sees the state the frame after the animator took it),
    // for 0.11 s / 2; in frames of 1/60 s, one frame either way. At attack speed 1 they would be 9.4 and 6.6.
    EXPECT_NEAR(on - entered, 1 + 0.07 * 60, 1.0);
    EXPECT_NEAR(off - on, 0.055 * 60, 1.0);
    // An attack input while jumping is not taken.
    machine->m_AttackBanWait = 0;
    machine->m_AttackCount = 0;
    machine->m_IsJump = true;
    player->m_Attack = 1.0f;
    frame();
    EXPECT_EQ(machine->m_AttackCount, 0);
    bike.animator->SetController(nullptr);
}

// Without a stage the machine keeps the controls it is given. A wall attack eases its direction from where it was
// (0.2 a step at 30 steps a second) instead of jumping to the input.
TEST_F(cPlayer01BehaviourTest, TheWallAttacksDirectionEasesTowardTheInput) {
    AnimatedBike bike;
    ASSERT_TRUE(bike.Make());
    const Obj<cPlayer01Behaviour> machine = bike.root->AddComponent<cPlayer01Behaviour>();
    const Obj<TavroEngine::Animator> api = bike.root->GetComponent<TavroEngine::Animator>();
    Step();
    machine->m_WallAttack = 1.0f;
    Step(); // starts the wall attack
    ASSERT_TRUE(machine->m_WallAttackAction);
    const float step = 0.2f * 30 * TavroEngine::Time::deltaTime();
    for (int i = 1; i <= 3; ++i) {
        Step();
        EXPECT_NEAR(api->GetFloat(System::String(u"Direction")), std::min(1.0f, step * float(i)), 1e-4f) << i;
    }
    machine->m_WallAttack = 0;
    bike.animator->SetController(nullptr);
}

// A counter ends the wall attack in the same frame it hands over its side, so the frame the input drops to 0 is
// the one that carries the counter: it must still count, and the end trigger follows one frame later, which sends
// the rider into the counter swing. Letting go without a counter never triggers the end.
TEST_F(cPlayer01BehaviourTest, ACounterOnTheFrameTheWallAttackStopsTriggersItsEndAFrameLater) {
    for (const float counter : {1.0f, -1.0f, 0.0f}) {
        AnimatedBike bike;
        ASSERT_TRUE(bike.Make());
        const Obj<cPlayer01Behaviour> machine = bike.root->AddComponent<cPlayer01Behaviour>();
        const Obj<TavroEngine::Animator> api = bike.root->GetComponent<TavroEngine::Animator>();
        const System::String end(u"Wall_Attack_End");
        Step();
        machine->m_WallAttack = 1.0f;
        Step(); // starts the wall attack
        ASSERT_TRUE(machine->m_WallAttackAction);
        Step();
        machine->m_WallAttack = 0;
        machine->m_WallCounterAttack = counter;
        Step();
        machine->m_WallCounterAttack = 0; // the stage hands a counter over once
        EXPECT_FALSE(api->GetBool(end)) << counter << ": not on the frame the input drops";
        Step();
        EXPECT_EQ(api->GetBool(end), counter != 0) << counter << ": one frame later";
        // The rider's animator plays the counter swing from whatever swing it was in.
        bike.animator->Update(1.0f / 60.0f);
        bike.animator->Update(1.0f / 60.0f);
        const System::String swing(u"Base.wall_attack_end");
        EXPECT_EQ(api->GetCurrentAnimatorStateInfo(0).IsName(swing) || api->GetNextAnimatorStateInfo(0).IsName(swing),
                  counter != 0)
            << counter;
        bike.animator->SetController(nullptr);
    }
}

// The state table: a slip toggled in mid-jump ends the jump, switches the jump bomb off and gives the scanner its
// own shape back, whatever state the animator is in.
TEST_F(cPlayer01BehaviourTest, ASlipToggledInMidJumpEndsTheJump) {
    AnimatedBike bike;
    ASSERT_TRUE(bike.Make());
    jump = Part(bike.root, "jumpBomb", 13, Vector3(3, 2, 4));
    scan = Part(bike.root, "playerScan", 20, Vector3(2, 1, 6));
    const Obj<cPlayer01Behaviour> machine = bike.root->AddComponent<cPlayer01Behaviour>();
    Step();
    const Obj<BoxCollider> box = scan->GetComponent<BoxCollider>();
    const Vector3 ownSize = box->size();
    machine->m_IsJump = true;
    machine->SetJumpBombColliderActive(true);
    machine->SetScanner(true);
    ASSERT_NE(box->size(), ownSize);
    machine->m_KeyCodeP = true; // the slip control, as the stage hands it on
    Step();
    EXPECT_FALSE(machine->m_IsJump);
    EXPECT_FALSE(machine->m_JumpBombOk);
    EXPECT_FALSE(On(jump));
    EXPECT_EQ(box->size(), ownSize);
    EXPECT_EQ(machine->m_SlideKind, -1);
    bike.animator->SetController(nullptr);
}

// The machine takes its Animator once, at Start: the one it moves is the one it started with, and a model without
// one at Start stays unmoved.
TEST_F(cPlayer01BehaviourTest, TheAnimatorIsTheOneTakenAtStart) {
    const Obj<cPlayer01Behaviour> machine = Machine();
    EXPECT_EQ(machine->anim, nullptr);
    const Obj<TavroEngine::Animator> late = machine->gameObject()->AddComponent<TavroEngine::Animator>();
    late->set_speed(0.25f);
    machine->setAnimeSpeed(2.0f);
    EXPECT_EQ(late->speed(), 0.25f) << "added after Start: not the machine's";
    EXPECT_TRUE(machine->GetEnableSlide()) << "no Animator: nothing refuses the slide";

    AnimatedBike bike;
    ASSERT_TRUE(bike.Make());
    const Obj<cPlayer01Behaviour> rider = bike.root->AddComponent<cPlayer01Behaviour>();
    Step();
    ASSERT_NE(rider->anim, nullptr);
    rider->setAnimeSpeed(1.5f);
    EXPECT_FLOAT_EQ(rider->anim->speed(), 1.5f * rider->m_TimeScale);
    bike.animator->SetController(nullptr);
}

// The content's swords, set up by the rider behaviour: the scanner and its semi-auto twin reach as far down as the
// sword's sides, which hang from the rider's hand to the road beside the bike where the enemies' bodies ride. A
// scanner measured from the hand would float above every enemy and lock none on.
TEST_F(cPlayer01BehaviourTest, TheContentSwordsScannerReachesTheRoadAsItsSidesDo) {
    std::ifstream in(TAVRO_SOURCE_DIR "/content/parts/rider.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ios::JsonValue part;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(text, part, error)) << error;
    const auto vec = [](const ios::JsonValue* v) {
        return v == nullptr ? Vector3()
                            : Vector3(float(v->array[0].number), float(v->array[1].number), float(v->array[2].number));
    };
    const auto bottom = [](const Obj<GameObject>& o) {
        const Obj<BoxCollider> box = o->GetComponent<BoxCollider>();
        return o->transform()->localPosition().y + box->center().y - box->size().y / 2;
    };
    int swords = 0;
    std::function<void(const ios::JsonValue&)> walk = [&](const ios::JsonValue& v) {
        for (const ios::JsonValue& item : v.array)
            walk(item);
        for (const auto& [key, member] : v.object)
            walk(member);
        const ios::JsonValue* children = v.type == ios::JsonValue::Type::kObject ? v.Find("children") : nullptr;
        if (children == nullptr || std::none_of(children->array.begin(), children->array.end(), [](const auto& c) {
                const ios::JsonValue* name = c.Find("name");
                return name != nullptr && name->string == "playerScan";
            }))
            return;
        SCOPED_TRACE(v.Find("name")->string);
        ++swords;
        for (const eMissionGoal goal : {eMissionGoal::ENEMY, eMissionGoal::BOSS}) {
            cMakeMap::m_MissionGoal = goal;
            const Obj<GameObject> sword = GameObject::Create("sword");
            std::map<std::string, Obj<GameObject>> made;
            for (const ios::JsonValue& c : children->array) {
                const std::string name = c.Find("name")->string;
                const Obj<GameObject> o = GameObject::Create(System::String::FromUTF8(name));
                o->set_layer(int32_t(c.Find("layer")->number));
                o->transform()->set_parent(sword->transform());
                o->transform()->set_localPosition(vec(c.Find("position")));
                o->AddComponent<cChaseCollision>();
                for (const ios::JsonValue& k : c.Find("components")->array)
                    if (const ios::JsonValue* klass = k.Find("class");
                        klass != nullptr && klass->string == "BoxCollider") {
                        const Obj<BoxCollider> box = o->AddComponent<BoxCollider>();
                        box->set_center(vec(k.Find("fields")->Find("m_Center")));
                        box->set_size(vec(k.Find("fields")->Find("m_Size")));
                    }
                made[name] = o;
            }
            const Obj<cPlayer01Behaviour> m = sword->AddComponent<cPlayer01Behaviour>();
            Step();
            ASSERT_NE(m->m_SemiObj, nullptr);
            const float sides = std::max(bottom(made["playerBombR"]), bottom(made["playerBombL"]));
            EXPECT_LE(bottom(made["playerScan"]), sides + 0.3f);
            EXPECT_LE(bottom(m->m_SemiObj), sides + 0.3f);
        }
    };
    walk(part);
    EXPECT_GE(swords, 2);
}

} // namespace
} // namespace ChaseStageTests
