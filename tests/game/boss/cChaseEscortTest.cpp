// The escort vehicles on a convoy stage: the entry kinds to class and variant (the vehicle loaded first shared until
// the unload, each given the map's reflection, one without its behaviour still entering), the station the behaviour keeps mirrored by the chase object, the escort gauge, hits by the collision dispatch into
// the stage's enemy hit points, the smoke levels at their exact borders and on healing, the lethal hit, the ten
// seconds held at the death depth and a request made meanwhile, the wheels, the blink setting and the damage
// message's clamp; the course's fences the vehicle runs into.

#include "game/boss/escort/cChaseEscort.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/escort/mbChaseEscort.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseChangeColor.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChaseBlink.h"
#include "game/chase/runtime/mbChaseJudge.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace BossTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEscort001;
using Tovrin1::Chase::cChaseEscort002;
using Tovrin1::Chase::eItemKind;
using Tovrin1::GM::cBattleParam;
using A = cBossBehaviour::eAction;

namespace {

Obj<GameObject> EscortPart(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr)
        o->transform()->set_parent(parent->transform());
    return o;
}

// "vehicle00N[_0v]" / "control_escort" (the behaviour, the body collision, "signal", the bike body with its tyres
// and "body_core"), "shadow" (cChaseShadow); out of the way below the course.
Obj<GameObject> Vehicle(const std::u16string& name, bool second) {
    const Obj<GameObject> root = EscortPart(nullptr, name.c_str());
    const Obj<GameObject> control = EscortPart(root, u"control_escort");
    if (second)
        control->AddComponent<mbChaseEscort002>();
    else
        control->AddComponent<mbChaseEscort001>();
    const Obj<GameObject> body = EscortPart(control, u"bodycollision");
    body->AddComponent<TavroEngine::BoxCollider>();
    body->AddComponent<cChaseCollision>();
    body->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    // The body the course's objects meet.
    const Obj<GameObject> course = EscortPart(control, u"escortcollision");
    course->AddComponent<TavroEngine::BoxCollider>();
    course->AddComponent<cChaseCollision>()->m_EscortTarget = true;
    course->set_layer(cMakeMap::LAYER_HIT_PLAYER);
    EscortPart(control, u"signal");
    // A renderer with a material of its own, as a prefab's has: the red hit flash goes on it.
    EscortPart(control, u"model")
        ->AddComponent<TavroEngine::MeshRenderer>()
        ->set_sharedMaterial(TavroEngine::Material::Create(
            System::String(u"Shader \"Test/Escort\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                           u"SubShader { Pass { Color [_Color] } } }")));
    const Obj<GameObject> bike = EscortPart(control, u"bi_002_004_body");
    EscortPart(bike, u"front_tire");
    EscortPart(bike, u"rear_tire");
    EscortPart(bike, u"body_core");
    EscortPart(root, u"shadow")->AddComponent<cChaseShadow>();
    // A part the prefab keeps off (a spare body): the walks over the vehicle's parts pass it by.
    const Obj<GameObject> spare = EscortPart(control, u"spare");
    spare->AddComponent<TavroEngine::MeshRenderer>();
    spare->AddComponent<TavroEngine::BoxCollider>();
    spare->AddComponent<cChaseCollision>();
    spare->SetActive(false);
    root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
    return root;
}

class cChaseEscortTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        cChaseEscort001::unload();
        mbChaseEscort001::unload();
        cChaseEscort002::m_Loaded = false;
        cChaseEscort002::m_Enemy01Org = nullptr;
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
        for (int v = 0; v <= 3; ++v) {
            const std::string path = cChaseEscort001::VehiclePath(v);
            const std::string file = path.substr(path.rfind('/') + 1);
            assets.emplace_back(path, Vehicle(System::String(file.substr(0, file.size() - 7).c_str()).Data(), false));
        }
        assets.emplace_back("Assets/ABResources/Chase/Escort/vehicle002.prefab", Vehicle(u"vehicle002", true));
        for (int lv = 1; lv <= 3; ++lv) {
            const std::string name = "Eff_VehicleCrash_LV" + std::to_string(lv) + "_00";
            assets.emplace_back("Assets/ABResources/Chase/Effect/Escort/Vehicle/" + name + ".prefab",
                                EscortPart(nullptr, System::String(name.c_str()).Data()));
        }
        assets.emplace_back("Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab",
                            EscortPart(nullptr, u"Eff_Enemy_TailLamp_00"));
        Tovrin1::Sys::cResources::RegistLoadedAssets("test_escorts", assets);
        auto& enemy = cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 1000;
    }
    void TearDown() override {
        cChaseEscort001::unload();
        mbChaseEscort001::unload();
        cChaseEscort002::m_Enemy01Org = nullptr;
        cChaseEscort002::m_Eff_Enemy_TailLamp_00Org = nullptr;
        cChaseEscort002::m_Loaded = false;
        BossTest::TearDown();
    }

    void StartConvoy(eItemKind kind) {
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::CONVOY;
        cMakeMap::m_BossKind = kind;
        BuildStage();
        Step();
        mm->m_raceStat = eRaceStat::RACE;
        // A second of race: the collisions are awake.
        for (int i = 0; i < 60; ++i)
            Step();
        ASSERT_NE(mm->GetBoss(), nullptr);
        ASSERT_NE(mm->GetBoss()->GetObject(), nullptr);
        ASSERT_NE(mm->GetBossBehaviour(), nullptr);
    }

    // One weapon hit on the vehicle's body collision through the collision dispatch.
    void Hit() {
        if (weapon == nullptr) {
            weapon = GameObject::Create(u"playerBombR");
            weapon->set_layer(cMakeMap::LAYER_HIT_PLAYER_WEP);
            weapon->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::PLAYER_WEAPON;
        }
        const auto all = mm->GetBoss()->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < all->Length(); ++i) {
            const Obj<GameObject> body = (*all)[i]->gameObject();
            if (body->name() == u"bodycollision")
                (*all)[i]->Dispatch({{body, weapon, body->transform()->position(), TavroEngine::Vector3(0, 0, -1)}},
                                    true);
        }
        Step();
    }

    static void SetHp(int64_t hp) { cBattleParam::instance()->enemy.hp = hp; }

    Obj<cChaseCollision> BodyNamed(const char16_t* name) {
        const auto all = mm->GetBoss()->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == name)
                return (*all)[i];
        return nullptr;
    }
    // A course object on the fence layer with its collision set up on the stage and, for a fence, the attack the
    // gimmick entry gives it.
    Obj<GameObject> CourseObject(const char16_t* name, int32_t layer, bool fence) {
        const Obj<GameObject> o = GameObject::Create(name);
        o->set_layer(layer);
        o->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        o->AddComponent<cChaseCollision>()->Setup(mm->gameObject(), TavroEngine::Vector3());
        if (fence)
            mm->SetAttackInfo(o, eStageParamKind::FENCE_HIT, 100.0f);
        return o;
    }

    Obj<GameObject> weapon;
};

} // namespace

TEST_F(cChaseEscortTest, EntryKindsMakeTheirClassAndVariantAndShareTheVehicleLoadedFirst) {
    BuildStage();
    // Every vehicle the entries make asks for the map's reflection.
    const Tovrin1::Map::cMap::Loader savedLoader = Tovrin1::Map::cMap::s_Loader;
    int32_t reflections = 0;
    Tovrin1::Map::cMap::s_Loader = [&reflections](const std::string&) {
        ++reflections;
        return Obj<TavroEngine::Texture>();
    };
    Tovrin1::Map::cMap::Setup(Tovrin1::Map::eMap::m001001);
    struct Row {
        eItemKind kind;
        bool second;
        int32_t variant;
        const char16_t* vehicle;
    };
    // The variant taken first is 02: until the unload every later kind-001 escort shows its vehicle.
    const Row rows[] = {{eItemKind::ESCORT001_02, false, 2, u"vehicle001_02(Clone)"},
                        {eItemKind::ESCORT001_03, false, 3, u"vehicle001_02(Clone)"},
                        {eItemKind::ESCORT001, false, 0, u"vehicle001_02(Clone)"},
                        {eItemKind::ESCORT001_01, false, 1, u"vehicle001_02(Clone)"},
                        {eItemKind::ESCORT002, true, 0, u"vehicle002(Clone)"}};
    EXPECT_EQ(int32_t(eItemKind::ESCORT001), 464);
    EXPECT_EQ(int32_t(eItemKind::ESCORT002), 468);
    for (const Row& row : rows) {
        SCOPED_TRACE(int32_t(row.kind));
        const Ref<cChaseEnemy> e = cChaseEnemy::CreateBoss(row.kind, mm->gameObject());
        ASSERT_NE(e, nullptr);
        const Obj<GameObject> obj = e->EntryEnemy(mm->transform(), row.kind, 2, false, 0, 0, 0);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name(), System::String(row.vehicle));
        if (row.second) {
            EXPECT_NE(RefAs<cChaseEscort002>(e), nullptr);
        } else {
            const Ref<cChaseEscort001> first = RefAs<cChaseEscort001>(e);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->get_Variant(), row.variant);
        }
        EXPECT_EQ(e->m_Kind, row.kind);
        ASSERT_NE(e->get_Collision2D(), nullptr);
        EXPECT_FLOAT_EQ(e->get_Collision2DHeight(), row.second ? 2.0f : 3.0f);
        EXPECT_FLOAT_EQ(e->get_BossDistanceOffset(), 30.0f);
        EXPECT_NE(e->m_Signal, nullptr);
        TavroEngine::Object::Destroy(obj);
    }
    EXPECT_EQ(reflections, 5);
    Tovrin1::Map::cMap::Release();
    Tovrin1::Map::cMap::s_Loader = savedLoader;
    // After the unload the next variant loads its own.
    cChaseEscort001::unload();
    const Ref<cChaseEnemy> third = cChaseEnemy::CreateBoss(eItemKind::ESCORT001_03, mm->gameObject());
    const Obj<GameObject> thirdObj = third->EntryEnemy(mm->transform(), eItemKind::ESCORT001_03, 2, false, 0, 0, 0);
    ASSERT_NE(thirdObj, nullptr);
    EXPECT_EQ(thirdObj->name(), System::String(u"vehicle001_03(Clone)"));
    TavroEngine::Object::Destroy(thirdObj);
    // A vehicle without its escort behaviour still enters, unparented, with a log line naming it.
    {
        LogCapture log;
        const Obj<GameObject> bare = EscortPart(nullptr, u"bare");
        EscortPart(bare, u"signal");
        cChaseEscort001::m_Enemy01Org = bare;
        const Ref<cChaseEnemy> plain = cChaseEnemy::CreateBoss(eItemKind::ESCORT001, mm->gameObject());
        const Obj<GameObject> plainObj = plain->EntryEnemy(mm->transform(), eItemKind::ESCORT001, 2, false, 0, 0, 0);
        ASSERT_NE(plainObj, nullptr);
        EXPECT_EQ(plainObj->transform()->parent(), nullptr);
        EXPECT_NE(plain->m_Signal, nullptr);
        EXPECT_NE(log.Text().find("cChaseEscort001: the vehicle bare(Clone) has no mbChaseEscort001"),
                  std::string::npos);
        TavroEngine::Object::Destroy(plainObj);
    }
    // Kind 002 enters only as ESCORT002; neither kind enters without a stage.
    const Ref<cChaseEnemy> second = cChaseEnemy::CreateBoss(eItemKind::ESCORT002, mm->gameObject());
    EXPECT_EQ(second->EntryEnemy(mm->transform(), eItemKind::ESCORT001, 2, false, 0, 0, 0), nullptr);
    const Ref<cChaseEscort001> loose = MakeRef<cChaseEscort001>(nullptr, 0);
    loose->m_MakeMap = nullptr;
    EXPECT_EQ(loose->EntryEnemy(mm->transform(), eItemKind::ESCORT001, 2, false, 0, 0, 0), nullptr);
}

TEST_F(cChaseEscortTest, KeepsStationShowsItsGaugeAndSmokesByItsHitPointsBorders) {
    StartConvoy(eItemKind::ESCORT001);
    const Ref<cChaseEscort001> escort = RefAs<cChaseEscort001>(mm->GetBoss());
    ASSERT_NE(escort, nullptr);
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh.As<mbChaseEscort001>(), nullptr);
    const auto& gauge = mm->get_raceView()->get_bossGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->m_isEscort);
    EXPECT_EQ(gauge->target, escort->GetObject()->transform());
    for (int i = 0; i < 120; ++i)
        Step();
    // The vehicle takes its behaviour's place once an update, from the physics body the behaviour reads later in
    // the frame: one step behind while the body still closes on its station (how far it still moves after 120
    // frames depends on the physics steps the frames' real time gave).
    EXPECT_NEAR(escort->m_X, beh->m_X, 0.05f);
    EXPECT_NEAR(escort->m_Z, beh->m_Z, 0.05f);
    // Red flashes on every renderer and the blink are added at start.
    EXPECT_NE(beh.As<mbChaseEscort001>()->m_Blink, nullptr);

    struct Row {
        int64_t hp;
        int32_t level;
        const char16_t* effect;
    };
    const Row rows[] = {{700, -1, nullptr},
                        {699, 1, u"Eff_VehicleCrash_LV1_00(Clone)"},
                        {400, 1, u"Eff_VehicleCrash_LV1_00(Clone)"},
                        {399, 2, u"Eff_VehicleCrash_LV2_00(Clone)"},
                        {100, 2, u"Eff_VehicleCrash_LV2_00(Clone)"},
                        {800, -1, nullptr}, // healed: the smoke goes
                        {300, 2, u"Eff_VehicleCrash_LV2_00(Clone)"},
                        {99, 3, u"Eff_VehicleCrash_LV3_00(Clone)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hp);
        const Obj<GameObject> before = escort->get_SmokeObj();
        SetHp(row.hp);
        Step();
        EXPECT_EQ(escort->get_LastSmokeLevel(), row.level);
        if (row.effect == nullptr) {
            EXPECT_EQ(escort->get_SmokeObj(), nullptr);
        } else {
            ASSERT_NE(escort->get_SmokeObj(), nullptr);
            EXPECT_EQ(escort->get_SmokeObj()->name(), System::String(row.effect));
            EXPECT_EQ(escort->get_SmokeObj()->transform()->parent(), escort->GetObject()->transform());
            if (row.hp == 400 || row.hp == 100) {
                EXPECT_EQ(escort->get_SmokeObj(), before) << "the same level keeps its effect";
            }
        }
    }
    // Unchanged hit points change nothing, even with another maximum.
    cBattleParam::instance()->enemy.hpMax = 100;
    Step();
    EXPECT_EQ(escort->get_LastSmokeLevel(), 3);
    EXPECT_EQ(cChaseEscort001::SmokeLevel(0.7f), -1);
    EXPECT_EQ(cChaseEscort001::SmokeLevel(0.4f), 1);
    EXPECT_EQ(cChaseEscort001::SmokeLevel(0.1f), 2);
}

TEST_F(cChaseEscortTest, HitsTakeTheEnemyHitPointsAndTheLethalOneHoldsTheVehicleTenSeconds) {
    StartConvoy(eItemKind::ESCORT001);
    const Obj<mbChaseEscort001> beh = mm->GetBossBehaviour().As<mbChaseEscort001>();
    ASSERT_NE(beh, nullptr);
    auto& enemy = cBattleParam::instance()->enemy;
    const int64_t before = enemy.hp;
    Hit();
    ASSERT_LT(enemy.hp, before) << "a weapon hit lands in the enemy's hit points";
    EXPECT_NE(beh->m_Action, A::ACTION_DEAD);
    const auto flashes = beh->GetComponentsInChildren<cChaseChangeColor>(true);
    ASSERT_GT(flashes->Length(), 0);
    // The walks take the vehicle's active parts only: the spare part gets no flash.
    Obj<GameObject> spare;
    const auto nodes = beh->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == u"spare")
            spare = (*nodes)[i]->gameObject();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->GetComponent<cChaseChangeColor>(), nullptr);
    const Obj<TavroEngine::Collider> spareCollider = spare->GetComponent<TavroEngine::Collider>();
    spareCollider->set_enabled(true);

    enemy.hp = 1;
    Hit();
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_TRUE(beh->m_ActionRunning);
    const auto all = beh->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        EXPECT_FALSE((*all)[i]->m_LockOn);
        if (const auto col = (*all)[i]->gameObject()->GetComponent<TavroEngine::Collider>(); col != nullptr) {
            EXPECT_FALSE(col->enabled());
        }
    }
    EXPECT_TRUE(spareCollider->enabled()) << "the lethal hit passes the spare by";
    const float deadZ = beh->m_LastZ;
    // Held for 10 s at the depth where it died: just before the end it still holds.
    for (int i = 0; i < 590; ++i)
        Step();
    EXPECT_TRUE(beh->m_ActionRunning);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_NEAR(beh->m_Z, deadZ, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return !beh->m_ActionRunning; }, 30));
    EXPECT_EQ(beh->m_NextAction, A::ACTION_RANDOM);
}

TEST_F(cChaseEscortTest, ARequestDuringTheDeathHoldIsKept) {
    StartConvoy(eItemKind::ESCORT001);
    const Obj<mbChaseEscort001> beh = mm->GetBossBehaviour().As<mbChaseEscort001>();
    cBattleParam::instance()->enemy.hp = 1;
    Hit();
    ASSERT_EQ(beh->m_Action, A::ACTION_DEAD);
    Step();
    beh->m_NextAction = A::ACTION_RESTART;
    ASSERT_TRUE(StepUntil([&] { return !beh->m_ActionRunning; }, 700));
    EXPECT_EQ(beh->m_NextAction, A::ACTION_RESTART);
}

TEST_F(cChaseEscortTest, ABlinkTimeOfZeroIsStoredButStartsNoBlink) {
    StartConvoy(eItemKind::ESCORT001);
    const Obj<mbChaseEscort001> beh = mm->GetBossBehaviour().As<mbChaseEscort001>();
    ASSERT_NE(beh->m_Blink, nullptr);
    beh->m_Blink->m_BlinkTime = 5.0f;
    Hit();
    EXPECT_LE(beh->m_Blink->m_BlinkTime, 0.0f) << "the stage's BOSSVAR_001 (none here) is stored";
    EXPECT_FALSE(beh->m_Blink->Trigger());
}

TEST_F(cChaseEscortTest, TheSecondKindTurnsItsWheelsEmitsEnergyOnHitsAndDies) {
    StartConvoy(eItemKind::ESCORT002);
    const Ref<cChaseEscort002> escort = RefAs<cChaseEscort002>(mm->GetBoss());
    ASSERT_NE(escort, nullptr);
    ASSERT_NE(escort->m_FrontTireObj, nullptr);
    ASSERT_NE(escort->m_RearTireObj, nullptr);
    EXPECT_EQ(escort->m_body->name(), u"bi_002_004_body");
    // The tail lamp sits under "body_core" at an eighth of its size.
    bool lamp = false;
    const auto nodes = escort->GetObject()->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == u"Eff_Enemy_TailLamp_00(Clone)") {
            lamp = (*nodes)[i]->parent()->gameObject()->name() == u"body_core";
            EXPECT_FLOAT_EQ((*nodes)[i]->localScale().x, 0.125f);
        }
    EXPECT_TRUE(lamp);
    // The wheel angle wraps at 360 to 0, whatever the frame time.
    const float a = escort->m_TireAngle;
    Step(0.5);
    EXPECT_FLOAT_EQ(escort->m_TireAngle, cChaseEscort002::NextTireAngle(a));
    EXPECT_FLOAT_EQ(cChaseEscort002::NextTireAngle(0), 19.098587f);
    EXPECT_FLOAT_EQ(cChaseEscort002::NextTireAngle(350.0f), 350.0f + 19.098587f - 360.0f);
    const float toFull = 360.0f - cChaseEscort002::TIRE_STEP;
    if (toFull + cChaseEscort002::TIRE_STEP == 360.0f) {
        EXPECT_EQ(cChaseEscort002::NextTireAngle(toFull), 0.0f);
    }

    auto& enemy = cBattleParam::instance()->enemy;
    const int64_t before = enemy.hp;
    Hit();
    EXPECT_LT(enemy.hp, before);
    enemy.hp = 1;
    Hit();
    EXPECT_EQ(mm->GetBossBehaviour()->m_Action, A::ACTION_DEAD);
}

// The course's fences are triggers: the vehicle's own body takes their touch as the escort case does, a second of
// invincibility (BOSSVAR_001) apart, and the fence's side does not report it as the player's fence hit. The boss
// machinery switches every body of the vehicle with its visibility, and the lethal hit switches them off. Elsewhere on the player's layer it is nobody: no pick-up, gate or ramp takes it for the rider.
TEST_F(cChaseEscortTest, CourseObjectsTheVehicleRunsIntoHurtItAndNotTheRider) {
    cBattleParam::instance()->bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
    StartConvoy(eItemKind::ESCORT001);
    const Obj<GameObject> holder = GameObject::Create(u"stageParams");
    cMakeMap::m_StageParam = holder->AddComponent<cChaseStageParams>();
    cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(2);
    const std::pair<eStageParamKind, float> params[] = {{eStageParamKind::BOSSVAR_001, 1.0f},
                                                        {eStageParamKind::FENCE_HIT, 40.0f}};
    for (int32_t i = 0; i < 2; ++i) {
        (*cMakeMap::m_StageParam->m_Data)[i] = MakeRef<cChaseStageParam>();
        (*cMakeMap::m_StageParam->m_Data)[i]->m_Kind = params[i].first;
        (*cMakeMap::m_StageParam->m_Data)[i]->m_Value = params[i].second;
    }
    cMakeMap::m_StageParam->m_Size = 2;

    const Obj<cChaseCollision> course = BodyNamed(u"escortcollision");
    const Obj<cChaseCollision> weaponBody = BodyNamed(u"bodycollision");
    ASSERT_NE(course, nullptr);
    ASSERT_NE(weaponBody, nullptr);
    // Off screen (no camera draws it here): the weapons' body is off, and the course's too.
    EXPECT_FALSE(weaponBody->GetComponent<TavroEngine::Collider>()->enabled());
    EXPECT_FALSE(course->GetComponent<TavroEngine::Collider>()->enabled());

    auto& enemy = cBattleParam::instance()->enemy;
    const Obj<GameObject> fence = CourseObject(u"fence02(Clone)", cMakeMap::LAYER_HIT_FENCE, true);
    mm->ClearPlayerFenceHit();
    fence->GetComponent<cChaseCollision>()->TriggerEnter(course->gameObject());
    EXPECT_TRUE(mm->GetPlayerFenceHit().empty()) << "the vehicle's touch is no hit on the rider";
    course->TriggerEnter(fence);
    EXPECT_EQ(enemy.hp, 960) << "the fence's FENCE_HIT";
    EXPECT_EQ(course->m_OtherObject, fence);
    EXPECT_TRUE(course->m_Trigger);
    course->TriggerEnter(fence);
    EXPECT_EQ(enemy.hp, 960) << "within the second of invincibility";
    for (int i = 0; i < 70; ++i)
        Step();
    course->TriggerEnter(fence);
    EXPECT_EQ(enemy.hp, 920);
    // A rider's body meeting the same fence is still the rider's fence hit.
    const Obj<GameObject> rider = CourseObject(u"bikecollisionD", cMakeMap::LAYER_HIT_PLAYER, false);
    fence->GetComponent<cChaseCollision>()->TriggerEnter(rider);
    EXPECT_EQ(mm->GetPlayerFenceHit().size(), 1u);
    mm->ClearPlayerFenceHit();

    // Not the rider: a pick-up touched by the vehicle is not collected, a gate it passes is not judged, a ramp it
    // leaves is not left by the rider.
    const Obj<GameObject> item = CourseObject(u"Eff_Energy_loop_00(Clone)", cMakeMap::LAYER_HIT_ITEM, false);
    const Obj<GameObject> gate = CourseObject(u"hitCool1", cMakeMap::LAYER_HIT_COOL, false);
    const Obj<GameObject> ramp = CourseObject(u"JumpStart", cMakeMap::LAYER_HIT_FENCE, false);
    const TavroEngine::Vector3 at = course->transform()->position();
    mm->ClearItemPlayerHit();
    item->GetComponent<cChaseCollision>()->Dispatch({{item, course->gameObject(), at, TavroEngine::Vector3()}}, true);
    EXPECT_TRUE(mm->m_ItemPlayerHit.empty());
    course->Dispatch({{course->gameObject(), gate, at, TavroEngine::Vector3()}}, true);
    EXPECT_EQ(course->m_State, cChaseCollision::eState::STATE_NONE);
    EXPECT_EQ(gate->GetComponent<mbChaseJudge>(), nullptr);
    course->Exit({{course->gameObject(), ramp, at, TavroEngine::Vector3()}});
    EXPECT_TRUE(mm->GetPlayerFenceOut().empty());

    // The lethal fence: the death, and every collision off.
    for (int i = 0; i < 70; ++i)
        Step();
    SetHp(40);
    course->TriggerEnter(fence);
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(mm->GetBossBehaviour()->m_Action, A::ACTION_DEAD);
    EXPECT_FALSE(course->GetComponent<TavroEngine::Collider>()->enabled());
    cBattleParam::instance()->bossDefenceParam = nullptr;
}

TEST(cChaseEscortDamageMessage, NarrowsTheDamageToItsLowThirtyTwoBits) {
    using Tovrin1::Chase::EscortDamageMessageValue;
    const struct {
        int64_t damage;
        int32_t carried;
    } rows[] = {
        {1234, 1234},
        {-1234, -1234},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {int64_t(1) << 31, std::numeric_limits<int32_t>::min()},
        {(int64_t(1) << 32) + 5, 5},
        {-(int64_t(1) << 40), 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EscortDamageMessageValue(row.damage), row.carried) << row.damage;
}

} // namespace BossTests
