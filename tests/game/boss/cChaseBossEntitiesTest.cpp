// The entities of the bosses whose attacks come later (017 to 085): each enters the stage from its row with the
// parts its prefab hands it, the 2D body, mass, distance offset and quake setting of its class; the bike bosses'
// fence contacts in both variants, 057's tyre angle, 032's jump triggers and an entity made without a stage.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossSettings.h"
#include "game/boss/cChaseBoss.h"
#include "game/boss/cChaseBossTypes.h"
#include "game/boss/types/cBoss002Behaviour.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/boss/types/cBoss019Behaviour.h"
#include "game/boss/types/cBoss020Behaviour.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/boss/types/cBoss022Behaviour.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/boss/types/cBoss024Behaviour.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/boss/types/cChaseBoss005.h"
#include "game/boss/types/cChaseBoss007.h"
#include "game/boss/types/cChaseBoss010.h"
#include "game/boss/types/cChaseBossBikeTypes.h"
#include "game/boss/types/cChaseBossPlainTypes.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace BossTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::eItemKind;

namespace {

Obj<GameObject> FindPart(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr)
        o->transform()->set_parent(parent->transform());
    return o;
}

Obj<GameObject> FindNamed(const Obj<GameObject>& root, const char16_t* name) {
    const auto nodes = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == System::String(name))
            return (*nodes)[i]->gameObject();
    return nullptr;
}

// An entity of class E made with o as its stage object, its class's templates released first.
template <class E> Ref<cChaseEnemy> MakeUnloaded(const Obj<GameObject>& o) {
    E::unload();
    return MakeRef<E>(o);
}

// What a class's prefab names and what its entity makes of it.
template <class B> void AddBehaviour(const Obj<GameObject>& o) {
    o->AddComponent<B>();
}

struct EntityRow {
    int32_t number;
    int32_t kind; // the kind's value
    void (*behaviour)(const Obj<GameObject>&);
    const char16_t* emitter; // the part that becomes the emitter
    bool bike;
    float offset; // the boss distance offset after the entry
    bool quake;   // the course quakes cancelled
    // The bike bosses' entry line in the game's log (null: none); not checked for the others.
    const char* entryLine = nullptr;
    // The prefab's rider animation is marked with player id 1 (the classes without rider animations leave it 0).
    bool riders = true;
};

const EntityRow kEntities[] = {
    {19, 402, &AddBehaviour<cBoss019Behaviour>, u"signal", true, 0, false, nullptr},
    {20, 403, &AddBehaviour<cBoss020Behaviour>, u"hip", false, 9, false},
    {21, 404, &AddBehaviour<cBoss021Behaviour>, u"emitter", true, 0, false, "cChaseBoss021 Entry"},
    {22, 405, &AddBehaviour<cBoss022Behaviour>, u"hip", false, 5, true, nullptr, false},
    {23, 406, &AddBehaviour<cBoss023Behaviour>, u"Hips", false, 10, true},
    {24, 407, &AddBehaviour<cBoss024Behaviour>, u"Hips", false, 10, true},
    {25, 408, &AddBehaviour<cBoss025Behaviour>, u"Hips", false, 10, true},
    {31, 414, &AddBehaviour<cBoss031Behaviour>, u"Hips", false, 10, true},
    {32, 415, &AddBehaviour<cBoss032Behaviour>, u"Emitter", false, 17, false, nullptr, false},
    {47, 430, &AddBehaviour<cBoss047Behaviour>, u"Hips", false, 10, true},
    {50, 433, &AddBehaviour<cBoss050Behaviour>, u"Hips", false, 10, true},
    {53, 436, &AddBehaviour<cBoss053Behaviour>, u"Emitter", false, 17, false, nullptr, false},
    {54, 437, &AddBehaviour<cBoss054Behaviour>, u"Emitter", false, 17, false, nullptr, false},
    {57, 440, &AddBehaviour<cBoss057Behaviour>, u"emitter", true, 5, false, nullptr},
    {65, 448, &AddBehaviour<cBoss065Behaviour>, u"Hip", false, 10, true},
    {85, 486, &AddBehaviour<cBoss085Behaviour>, u"Hips", false, 5, true, nullptr, false},
    // Bosses 017 and 018 come last: the tests below find the others by place.
    {17, 400, &AddBehaviour<cBoss017Behaviour>, u"Hips", false, 10, true},
    {18, 401, &AddBehaviour<cBoss018Behaviour>, u"Hips", false, 10, true},
    // The first bike bosses: 003 and 004, which split into copies, stand 5 nearer.
    {1, 385, &AddBehaviour<cBoss001Behaviour>, u"emitter", true, 0, false, "cChaseBoss01 Entry"},
    {2, 386, &AddBehaviour<cBoss002Behaviour>, u"emitter", true, 0, false, "cChaseBoss002 Entry"},
    {3, 387, &AddBehaviour<cBoss003Behaviour>, u"emitter", true, 5, false, "cChaseBoss003 Entry <stage> BOSS003 0"},
    {4, 388, &AddBehaviour<cBoss004Behaviour>, u"emitter", true, 5, false, nullptr},
};

class cChaseBossEntitiesTest : public BossTest, public ::testing::WithParamInterface<EntityRow> {
protected:
    // "bossNNN" / "control_boss" (the class's behaviour, an animator, a body collision, the emitter part, "signal",
    // the bikes' body with its tyres, "effect", "MuzzlePos", 065's "headPos", 085's "handPos" and "RightHand", 020's
    // "tail1" and hands), "shadow" (cChaseShadow with a mesh), "bikecollisionU", "bikecollisionD".
    void RegisterPrefab(const EntityRow& row) {
        char name[16];
        std::snprintf(name, sizeof name, "boss%03d", int(row.number));
        const Obj<GameObject> root = FindPart(nullptr, System::String(name).Data());
        const Obj<GameObject> control = FindPart(root, u"control_boss");
        control->AddComponent<TavroEngine::Animator>();
        row.behaviour(control);
        FindPart(control, u"rider")->AddComponent<cPlayerBehaviour>();
        const Obj<GameObject> body = FindPart(control, u"bodycollision");
        body->AddComponent<TavroEngine::BoxCollider>();
        body->AddComponent<cChaseCollision>();
        body->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        if (row.number != 19)
            FindPart(control, u"signal");
        FindPart(control, row.emitter);
        const Obj<GameObject> bike = FindPart(control, row.number == 19 ? u"body" : u"bi_002_004_body");
        FindPart(bike, u"front_tire");
        FindPart(bike, u"rear_tire");
        FindPart(bike, u"body_core");
        if (row.number != 19)
            FindPart(control, u"body");
        for (const char16_t* part : {u"emitter", u"effect", u"MuzzlePos", u"headPos", u"handPos", u"RightHand",
                                     u"tail1", u"L_hand", u"R_hand", u"posBelly", u"posHandR", u"posHandL", u"Muzzle"})
            FindPart(control, part);
        const Obj<GameObject> shadow = FindPart(root, u"shadow");
        shadow->AddComponent<cChaseShadow>();
        FindPart(shadow, u"shadowMesh")->AddComponent<TavroEngine::MeshRenderer>();
        root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        Tovrin1::Sys::cResources::RegistLoadedAssets(
            "test_boss_entities", {{std::string("Assets/ABResources/Chase/Boss/") + name + ".prefab", root}});
    }

    void StartStage(const EntityRow& row) {
        RegisterPrefab(row);
        cMakeMap::m_BossKind = eItemKind(row.kind);
        BuildStage();
        Step();
        mm->m_raceStat = eRaceStat::RACE;
        Step();
    }

    static Obj<GameObject> Contact(const char16_t* part, const char16_t* wall) {
        const Obj<GameObject> p = GameObject::Create(part);
        p->AddComponent<cChaseCollision>()->m_OtherObject = GameObject::Create(wall);
        return p;
    }
};

} // namespace

TEST_P(cChaseBossEntitiesTest, EntersFromItsRowWithItsPartsBodyAndSettings) {
    const EntityRow& row = GetParam();
    const cChaseBossTypeRow* type = FindChaseBossType(row.number);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(int32_t(type->kind), row.kind);
    static std::string* s_lines = nullptr;
    std::string lines;
    s_lines = &lines;
    Logger::setQuietWatcher([](Logger::Level, std::string_view line) { s_lines->append(line).append("\n"); });
    StartStage(row);
    Logger::setQuietWatcher(nullptr);
    const Ref<cChaseEnemy> boss = mm->GetBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->GetObject(), nullptr) << "the boss entered";
    EXPECT_EQ(boss->m_Kind, type->kind);
    ASSERT_NE(boss->GetEmitter(), nullptr);
    EXPECT_EQ(boss->GetEmitter()->name(), System::String(row.emitter));
    EXPECT_NE(boss->m_Signal, nullptr);
    EXPECT_FLOAT_EQ(boss->get_BossDistanceOffset(), row.offset);
    EXPECT_EQ(boss->get_QuakeCancel(), row.quake);
    const Obj<cPlayerBehaviour> rider = boss->GetObject()->GetComponentInChildren<cPlayerBehaviour>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->m_PlayerID, row.riders ? 1 : 0) << "the rider animation's player id";
    if (row.bike) {
        std::string expected = row.entryLine != nullptr ? row.entryLine : "";
        if (const size_t at = expected.find("<stage>"); at != std::string::npos)
            expected.replace(at, 7, mm->gameObject()->name().ToUTF8());
        if (row.entryLine == nullptr)
            EXPECT_EQ(lines.find(" Entry"), std::string::npos) << lines;
        else
            EXPECT_NE(lines.find(expected + "\n"), std::string::npos) << expected << " in:\n" << lines;
    }
    ASSERT_NE(boss->get_Collision2D(), nullptr);
    EXPECT_FLOAT_EQ(boss->get_Collision2DRadius(), type->radius);
    EXPECT_FLOAT_EQ(boss->get_Collision2DHeight(), type->length);
    ASSERT_NE(mm->GetBossBehaviour(), nullptr);
    EXPECT_EQ(mm->GetBossBehaviour()->m_BossId, row.number);
    // Only the bike bosses slide or jump for the stage; the foot-spark and plain bosses never do, whatever they meet.
    mm->ClearBossFenceHit();
    mm->AddBossFenceHit(Contact(u"bikecollisionU", u"Rock"));
    Step();
    EXPECT_EQ(boss->IsJumping(), row.bike);
    EXPECT_FALSE(boss->IsSliding());
    // Boss 018's four anchors go to its behaviour, in their order.
    if (row.number == 18) {
        const auto& anchors = mm->GetBossBehaviour().As<cBoss018Behaviour>()->m_PosObj;
        const char16_t* names[4] = {u"posBelly", u"posHandR", u"posHandL", u"Muzzle"};
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_NE((*anchors)[i], nullptr) << i;
            EXPECT_EQ((*anchors)[i]->name(), System::String(names[i]));
        }
    }
    // A kind that is not the class's enters nothing.
    const eItemKind other = row.number == 20 ? eItemKind::BOSS019 : eItemKind::BOSS020;
    EXPECT_EQ(boss->EntryEnemy(mm->transform(), other, 2, false, 0, 0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bosses, cChaseBossEntitiesTest, ::testing::ValuesIn(kEntities),
                         [](const ::testing::TestParamInfo<EntityRow>& info) {
                             return "Boss" + std::to_string(info.param.number);
                         });

// 057's behaviour keeps the tyre angle: the entity advances it by 19.098587 degrees an update and keeps it below 360.
TEST_F(cChaseBossEntitiesTest, Boss057TurnsItsBehavioursTyreAngleAndWrapsItAt360) {
    StartStage(kEntities[13]);
    const Ref<Tovrin1::Chase::cChaseBoss057> boss = RefAs<Tovrin1::Chase::cChaseBoss057>(mm->GetBoss());
    ASSERT_NE(boss, nullptr);
    const Obj<cBoss057Behaviour> beh = boss->m_Beh;
    ASSERT_NE(beh, nullptr);
    EXPECT_EQ(beh->m_FrontTireObj, boss->m_FrontTireObj) << "the tyres are handed to the behaviour";
    ASSERT_NE(beh->m_MuzzlePosObject, nullptr);
    EXPECT_NE(boss->m_EffectObject, nullptr);
    beh->m_TireAngle = 350.0f;
    boss->SpinTires();
    EXPECT_NEAR(beh->m_TireAngle, 9.098587f, 1e-4f);
    beh->m_TireAngle = 360.0f - 19.098587f;
    boss->SpinTires();
    EXPECT_NEAR(beh->m_TireAngle, 0.0f, 1e-4f);
}

// 057 never splits, so its entry uses only the parent and the kind: a slot of 2 enters the boss itself. Its
// behaviour gets each tyre part the walk meets; a prefab without a front tyre leaves the behaviour's own saved
// reference as it was.
TEST_F(cChaseBossEntitiesTest, Boss057EntersItselfAtAnySlotAndHandsItsBehaviourOnlyTheTyresItFinds) {
    StartStage(kEntities[13]);
    const Obj<GameObject> org = Tovrin1::Chase::cChaseBoss057::m_Enemy01Org;
    ASSERT_NE(org, nullptr);
    const Obj<GameObject> front = FindNamed(org, u"front_tire");
    ASSERT_NE(front, nullptr);
    front->set_name(u"spare_tire");
    const Obj<GameObject> kept = GameObject::Create(u"kept");
    org->GetComponentInChildren<cBoss057Behaviour>()->m_FrontTireObj = kept;
    const auto boss = MakeRef<Tovrin1::Chase::cChaseBoss057>(mm->gameObject());
    const Obj<GameObject> o = boss->EntryEnemy(mm->transform(), eItemKind::BOSS057, 2, false, 0, 0, 2);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(boss->m_Beh, nullptr);
    EXPECT_FLOAT_EQ(boss->m_Beh->m_X, 2.0f) << "entered as the boss, not as a copy";
    EXPECT_EQ(boss->m_FrontTireObj, nullptr);
    EXPECT_EQ(boss->m_Beh->m_FrontTireObj, kept);
    ASSERT_NE(boss->m_RearTireObj, nullptr);
    EXPECT_EQ(boss->m_Beh->m_RearTireObj, boss->m_RearTireObj);
    EXPECT_EQ(FindNamed(o, u"rear_tire"), boss->m_RearTireObj);
}

// 021 turns no tyres: it takes no tyre parts, and its update leaves its behaviour's own wheel angle alone.
TEST_F(cChaseBossEntitiesTest, Boss021TurnsNoTyres) {
    StartStage(kEntities[2]);
    const Ref<Tovrin1::Chase::cChaseBoss021> boss = RefAs<Tovrin1::Chase::cChaseBoss021>(mm->GetBoss());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_FrontTireObj, nullptr);
    EXPECT_EQ(boss->m_RearTireObj, nullptr);
    boss->m_Beh->m_TireAngle = 100.0f;
    boss->SpinTires();
    EXPECT_FLOAT_EQ(boss->m_Beh->m_TireAngle, 100.0f);
}

// 057's boss behaviour is its own typed behaviour, not the first boss behaviour under the prefab, and the start
// place x = 2 is its own.
TEST_F(cChaseBossEntitiesTest, Boss057TakesItsTypedBehaviourAsItsBossBehaviour) {
    StartStage(kEntities[13]);
    const Obj<GameObject> org = Tovrin1::Chase::cChaseBoss057::m_Enemy01Org;
    ASSERT_NE(org, nullptr);
    const Obj<GameObject> first = GameObject::Create(u"first");
    first->transform()->set_parent(org->transform());
    first->transform()->SetAsFirstSibling();
    first->AddComponent<cBoss019Behaviour>();
    const auto boss = MakeRef<Tovrin1::Chase::cChaseBoss057>(mm->gameObject());
    ASSERT_NE(boss->EntryEnemy(mm->transform(), eItemKind::BOSS057, 2, false, 0, 0, 0), nullptr);
    ASSERT_NE(boss->m_Beh, nullptr);
    EXPECT_EQ(boss->m_Behaviour, Obj<cBossBehaviour>(boss->m_Beh));
    EXPECT_FLOAT_EQ(boss->m_Beh->m_X, 2.0f);
    EXPECT_NE(boss->GetObject()->GetComponentInChildren<cBossBehaviour>(), Obj<cBossBehaviour>(boss->m_Beh))
        << "the prefab's first boss behaviour is the other one";
}

// The number-less shape: boss 001's prefab and kind, "body" and the tail lamp on "body_core" its only parts, no
// defence, 2D body or distance offset of its own, the engine loop; its update takes only the behaviour's x and
// slides on good walls.
TEST_F(cChaseBossEntitiesTest, TheNumberlessShapeEntersAndUpdatesAsTheBareBike) {
    StartStage(kEntities[18]);
    const auto boss = MakeRef<Tovrin1::Chase::cChaseBoss>(mm->gameObject());
    EXPECT_TRUE(Tovrin1::Chase::cChaseBoss::m_Loaded);
    ASSERT_NE(Tovrin1::Chase::cChaseBoss::m_Enemy01Org, nullptr);
    EXPECT_FLOAT_EQ(boss->get_BossDistanceOffset(), 0.0f);
    EXPECT_EQ(boss->EntryEnemy(mm->transform(), eItemKind::BOSS002, 2, false, 0, 0, 0), nullptr);
    Tovrin1::Chase::cChaseBoss::m_Eff_Enemy_TailLamp_00Org = GameObject::Create(u"lamp");
    const int64_t defence = boss->m_Defense;
    // Only the parent and the kind count: a slot of 1 enters it as any other.
    const Obj<GameObject> o = boss->EntryEnemy(mm->transform(), eItemKind::BOSS001, 2, false, 0, 0, 1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(boss->m_Kind, eItemKind::BOSS001);
    EXPECT_EQ(boss->m_Defense, defence);
    EXPECT_EQ(boss->get_Collision2D(), nullptr);
    EXPECT_EQ(boss->GetEmitter(), nullptr) << "an \"emitter\" part is passed over";
    EXPECT_EQ(boss->m_Signal, nullptr);
    ASSERT_NE(boss->m_body, nullptr);
    EXPECT_EQ(boss->m_body->name(), System::String(u"body"));
    const Obj<GameObject> core = FindNamed(o, u"body_core");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->transform()->childCount(), 1) << "its tail lamp";
    const Obj<cPlayerBehaviour> rider = o->GetComponentInChildren<cPlayerBehaviour>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->m_PlayerID, 1);
    ASSERT_NE(boss->m_Behaviour, nullptr);
    EXPECT_FLOAT_EQ(boss->m_Behaviour->m_X, 2.0f);
    boss->m_Behaviour->m_X = 1.5f;
    boss->m_Behaviour->m_Z = 7.0f;
    boss->m_Z = 0;
    mm->ClearBossFenceHit();
    mm->AddBossFenceHit(Contact(u"bikecollisionU", u"GoodWall"));
    boss->UpdateEnemy(2, 20);
    EXPECT_FLOAT_EQ(boss->m_X, 1.5f);
    EXPECT_FLOAT_EQ(boss->m_Z, 0.0f);
    EXPECT_GT(boss->m_SlideCountWait1, 1.0f);
    EXPECT_TRUE(boss->IsSliding());
    Tovrin1::Chase::cChaseBoss::m_Eff_Enemy_TailLamp_00Org = nullptr;
}

// The robots, 014, 015, 017 and 018 load their templates and take their distance offset and quake setting even
// when made without a stage (only 007 and 008 do not); 005's offset is its behaviour's, read at the entry.
TEST_F(cChaseBossEntitiesTest, BossesMadeWithoutAStageLoadWhereTheirClassSays) {
    namespace C = Tovrin1::Chase;
    struct Row {
        const char* what;
        Ref<cChaseEnemy> (*make)(const Obj<GameObject>&);
        const bool* loadedFlag;
        bool loaded;
        float offset;
        bool quake;
    };
    const Row rows[] = {
        {"007", &MakeUnloaded<C::cChaseBoss007>, &C::cChaseBoss007::m_Loaded, false, 0, false},
        {"005", &MakeUnloaded<C::cChaseBoss005>, &C::cChaseBoss005::m_Loaded, true, 0, false},
        {"010", &MakeUnloaded<C::cChaseBoss010>, &C::cChaseBoss010::m_Loaded, true, 0, false},
        {"011", &MakeUnloaded<C::cChaseBoss011>, &C::cChaseBoss011::m_Loaded, true, 0, false},
        {"014", &MakeUnloaded<C::cChaseBoss014>, &C::cChaseBoss014::m_Loaded, true, 0, false},
        {"015", &MakeUnloaded<C::cChaseBoss015>, &C::cChaseBoss015::m_Loaded, true, 0, true},
        {"017", &MakeUnloaded<C::cChaseBoss017>, &C::cChaseBoss017::m_Loaded, true, 10, true},
        {"018", &MakeUnloaded<C::cChaseBoss018>, &C::cChaseBoss018::m_Loaded, true, 10, true},
    };
    const Obj<GameObject> bare = GameObject::Create(u"no stage");
    for (const Row& row : rows) {
        const Ref<cChaseEnemy> boss = row.make(bare);
        EXPECT_EQ(*row.loadedFlag, row.loaded) << row.what;
        EXPECT_FLOAT_EQ(boss->get_BossDistanceOffset(), row.offset) << row.what;
        EXPECT_EQ(boss->get_QuakeCancel(), row.quake) << row.what;
    }
}

// 019 slides on "GoodWall" and passes "SlideWall" by; a tunnel wall is a wall like any other (it jumps).
TEST_F(cChaseBossEntitiesTest, Boss019SlidesOnGoodWallsAndIgnoresSlideWalls) {
    StartStage(kEntities[0]);
    const Ref<Tovrin1::Chase::cChaseBoss019> boss = RefAs<Tovrin1::Chase::cChaseBoss019>(mm->GetBoss());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetEmitter(), boss->m_Signal) << "its signal is its emitter";
    ASSERT_NE(boss->m_body, nullptr);
    EXPECT_EQ(boss->m_body->name(), System::String(u"body"));
    struct Row {
        const char* what;
        const char16_t *part, *wall;
        float slide, jump;
    };
    const Row rows[] = {
        {"the upper part on a good wall slides", u"bikecollisionU", u"GoodWall", 1.1f, 0},
        {"the lower part on a good wall does nothing", u"bikecollisionD", u"GoodWall", 0, 0},
        {"a slide wall is passed by", u"bikecollisionU", u"SlideWall", 0, 0},
        {"a tunnel wall jumps", u"bikecollisionU", u"TunnelWall", 0, 0.5f},
    };
    for (const Row& row : rows) {
        boss->m_SlideCountWait1 = boss->m_JumpCountWait1 = 0;
        mm->ClearBossFenceHit();
        mm->AddBossFenceHit(Contact(row.part, row.wall));
        boss->FenceContacts();
        EXPECT_FLOAT_EQ(boss->m_SlideCountWait1, row.slide) << row.what;
        EXPECT_FLOAT_EQ(boss->m_JumpCountWait1, row.jump) << row.what;
    }
}

// 032 orders its behaviour's jump when the upper bike collision meets a good wall, once per 0.5 s of cooldown; the
// lower collision and other walls order none.
TEST_F(cChaseBossEntitiesTest, Boss032JumpsOnGoodWallsOncePerCooldown) {
    StartStage(kEntities[8]);
    const Ref<Tovrin1::Chase::cChaseBoss032> boss = RefAs<Tovrin1::Chase::cChaseBoss032>(mm->GetBoss());
    ASSERT_NE(boss, nullptr);
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    using A = cBossBehaviour::eAction;
    struct Row {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> contacts;
        bool jumps;
    };
    const Row rows[] = {
        {"two good-wall contacts of the upper part order one jump",
         {{u"bikecollisionU", u"GoodWall"}, {u"bikecollisionU", u"GoodWall"}},
         true},
        {"the lower part orders none", {{u"bikecollisionD", u"GoodWall"}}, false},
        {"a slide wall orders none", {{u"bikecollisionU", u"SlideWall"}}, false},
    };
    const float dt = TavroEngine::Time::deltaTime();
    for (const Row& row : rows) {
        boss->m_JumpCountWait1 = 0;
        beh->m_NextAction = A::ACTION_SLEEP;
        mm->ClearBossFenceHit();
        for (const auto& [part, wall] : row.contacts)
            mm->AddBossFenceHit(Contact(part, wall));
        boss->JumpTriggers();
        EXPECT_EQ(beh->m_NextAction == A::ACTION_JUMP, row.jumps) << row.what;
        EXPECT_NEAR(boss->m_JumpCountWait1, row.jumps ? 0.5f - dt : 0.0f, 1e-5f) << row.what;
    }
    // During the cooldown a contact orders nothing; the first one after it orders the next jump.
    boss->m_JumpCountWait1 = 0.2f;
    beh->m_NextAction = A::ACTION_SLEEP;
    mm->ClearBossFenceHit();
    mm->AddBossFenceHit(Contact(u"bikecollisionU", u"GoodWall"));
    boss->JumpTriggers();
    EXPECT_NE(beh->m_NextAction, A::ACTION_JUMP);
    boss->m_JumpCountWait1 = 0;
    boss->JumpTriggers();
    EXPECT_EQ(beh->m_NextAction, A::ACTION_JUMP);
}

// A walker made with a stage object that has no stage loads nothing, keeps the enemy's defaults and enters nothing.
TEST_F(cChaseBossEntitiesTest, AWalkerWithoutAStageLoadsNothingAndEntersNothing) {
    RegisterPrefab(kEntities[4]);
    Tovrin1::Chase::cChaseBoss023::unload();
    const Obj<GameObject> bare = GameObject::Create(u"no stage");
    const auto boss = MakeRef<Tovrin1::Chase::cChaseBoss023>(bare);
    EXPECT_EQ(Tovrin1::Chase::cChaseBoss023::m_Enemy01Org, nullptr);
    EXPECT_FLOAT_EQ(boss->get_BossDistanceOffset(), 0.0f);
    EXPECT_FALSE(boss->get_QuakeCancel());
    EXPECT_EQ(boss->EntryEnemy(bare->transform(), eItemKind::BOSS023, 2, false, 0, 0, 0), nullptr);
}

// The stage's unload of all enemies finds the unload of each boss class it made by the class's name: the templates
// go, the tail lamps of 019 with them.
TEST_F(cChaseBossEntitiesTest, TheStagesUnloadFindsEachBossClassByName) {
    StartStage(kEntities[0]);
    ASSERT_NE(Tovrin1::Chase::cChaseBoss019::m_Enemy01Org, nullptr);
    Tovrin1::Chase::cChaseBoss019::m_Eff_Enemy_TailLamp_00Org = GameObject::Create(u"lamp");
    cChaseEnemy::unloadAll();
    EXPECT_EQ(Tovrin1::Chase::cChaseBoss019::m_Enemy01Org, nullptr);
    EXPECT_EQ(Tovrin1::Chase::cChaseBoss019::m_Eff_Enemy_TailLamp_00Org, nullptr);
    EXPECT_FALSE(Tovrin1::Chase::cChaseBoss019::m_Loaded);
}

} // namespace BossTests
