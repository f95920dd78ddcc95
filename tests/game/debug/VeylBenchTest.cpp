// The veyl presentation bench's parameters: each steps and wraps at its ends, the arrow keys step the chosen row,
// the six lines and the support item.

#include <gtest/gtest.h>

#include "game/debug/veylTest.h"

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/custom/VeylComposeDirection.h"
#include "tests/engine/script/ScriptLoopFixture.h"

TEST(VeylBench, StepsWrapAtTheirEnds) {
    cVeylBench b;
    b.isBike = true;
    const struct {
        void (cVeylBench::*step)(bool);
        int32_t cVeylBench::*field;
        int32_t lo, hi;
    } rows[] = {{&cVeylBench::updateID, &cVeylBench::bikeId, 1, 63},
                {&cVeylBench::updateResultRank, &cVeylBench::rank, 1, 6},
                {&cVeylBench::updateComposeRank, &cVeylBench::composeRank, 1, 5},
                {&cVeylBench::updateElement, &cVeylBench::element, 0, 9},
                {&cVeylBench::updateSupport, &cVeylBench::support, -1, 2}};
    for (const auto& r : rows) {
        b.*r.field = r.hi;
        (b.*r.step)(true);
        EXPECT_EQ(b.*r.field, r.lo);
        (b.*r.step)(false);
        EXPECT_EQ(b.*r.field, r.hi);
    }
    b.isBike = false;
    b.weaponId = 1;
    b.updateID(false);
    EXPECT_EQ(b.weaponId, 63);
}

TEST(VeylBench, ArrowKeysStepTheChosenRow) {
    cVeylBench b;
    b.keys(false, true, false, false, false); // up from row 0 wraps to row 3, the result rank
    EXPECT_EQ(b.veylParam, 3);
    b.keys(false, false, false, true, false); // right: rank 6 wraps to 1
    EXPECT_EQ(b.rank, 1);
    b.keys(true, false, false, false, false); // down wraps to row 0, the element
    b.keys(true, false, true, false, false);  // down to row 1, left: id 1 wraps to 63
    EXPECT_EQ(b.veylParam, 1);
    EXPECT_EQ(b.weaponId, 63) << "a fresh bench steps the weapon";
    EXPECT_EQ(b.bikeId, 1);
    b.keys(false, false, false, false, true);
    EXPECT_TRUE(b.isBike);
}

TEST(VeylBench, LinesAndSupportItem) {
    cVeylBench b;
    b.element = 3;
    b.composeRank = 2;
    b.rank = 6;
    b.support = 1;
    b.weaponId = 14;
    const std::array<std::string, 6> lines = b.texts();
    const std::array<std::string, 6> expected{"Weapon", "Freeze", "w001014", "rank : 2", "RankA", "support : 1"};
    EXPECT_EQ(lines, expected) << "a fresh bench shows the weapon";
    b.isBike = true;
    EXPECT_EQ(b.texts()[0], "Bike");
    // The bike line is the kind's name in the enumeration, whose numbering is not its digits past 27.
    for (const auto& [id, name] : {std::pair{1, "b001001"}, {27, "b001027"}, {28, "b001001_06"}, {29, "b002001"},
                                   {63, "b002035"}}) {
        b.bikeId = id;
        EXPECT_EQ(b.texts()[2], name) << id;
    }
    b.bikeId = 1;
    ASSERT_TRUE(b.supportItem().has_value());
    EXPECT_EQ(b.supportItem()->AssetName, "iIngredient0121");
    EXPECT_EQ(b.supportItem()->Rarity, 5);
    b.support = -1;
    EXPECT_FALSE(b.supportItem().has_value());
}

// The game time of a player: a time manager in the context.
class VeylBenchScriptTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        m_Time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    }
    void TearDown() override {
        SetManagerPtrInContext(kTimeManagerSlot, nullptr);
        DestroySingleObject(m_Time);
        ScriptLoopTest::TearDown();
    }
    TimeManager* m_Time = nullptr;
};

// The bench's fast-forward: fifty times faster while three frames pass, normal speed when it ends.
TEST_F(VeylBenchScriptTest, TheFastForwardRestoresNormalSpeedAfterThreeFrames) {
    IEnumerator run = veylTest::cick();
    std::vector<float> scales;
    while (run.MoveNext())
        scales.push_back(TavroEngine::Time::timeScale());
    EXPECT_EQ(scales, (std::vector<float>{50, 50, 50}));
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
}

// A scene that gives the bench its creater is served by that one: start, skip and end reach it without a creater
// made from the prefab, and leaving the bench unregisters it.
TEST_F(VeylBenchScriptTest, TheScenesCreaterIsUsed) {
    using TavroEngine::GameObject;
    const Obj<GameObject> holder = GameObject::Create(u"Creater");
    ASSERT_NE(holder->AddComponent<VeylComposeDirectionCreater>(), nullptr);
    const Obj<GameObject> benchObject = GameObject::Create(u"veylTest");
    benchObject->SetActive(false); // wakes by hand below, once its creater is set
    const Obj<veylTest> bench = benchObject->AddComponent<veylTest>();
    ASSERT_NE(bench, nullptr);
    bench->creater = holder;
    bench->Awake();
    EXPECT_NE(veylTest::creator().create, nullptr);
    bench->OnDestroy();
    EXPECT_EQ(veylTest::creator().create, nullptr);
    TavroEngine::Object::DestroyImmediate(benchObject);
    TavroEngine::Object::DestroyImmediate(holder);
}

// The bench's parameters are the component's script fields, in the bench's order between `obj` and `creater`, so a
// test scene sets them like any other field; a new bench starts on weapon 1, rank 6, composition rank 1, no support.
TEST_F(VeylBenchScriptTest, TheParametersAreTheComponentsFields) {
    using TavroEngine::GameObject;
    const ScriptClass& klass = veylTest::StaticClass();
    std::vector<std::string> names;
    for (const ScriptField& field : klass.fields)
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"texts", "org", "obj", "composeRank", "rank", "isBike", "element",
                                               "bikeId", "weaponId", "support", "creater", "veylParam"}));
    const Obj<GameObject> benchObject = GameObject::Create(u"veylTest");
    benchObject->SetActive(false);
    const Obj<veylTest> bench = benchObject->AddComponent<veylTest>();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->bench().texts()[0], "Weapon");
    EXPECT_EQ(bench->bench().texts()[2], "w001001");
    EXPECT_EQ(bench->bench().texts()[3], "rank : 1");
    EXPECT_EQ(bench->bench().texts()[4], "RankA");
    EXPECT_EQ(bench->bench().texts()[5], "support : -1");
    for (const ScriptField& field : klass.fields) {
        if (field.name == "isBike")
            field.set(field, bench.Get(), ScriptValue::FromBool(true));
        if (field.name == "bikeId")
            field.set(field, bench.Get(), ScriptValue::FromInt32(29));
    }
    EXPECT_EQ(bench->bench().texts()[0], "Bike");
    EXPECT_EQ(bench->bench().texts()[2], "b002001");
    TavroEngine::Object::DestroyImmediate(benchObject);
}

// Each start takes the last presentation down first, also when a creater makes the next one.
TEST_F(VeylBenchScriptTest, AStartDestroysTheLastPresentationFirst) {
    using TavroEngine::GameObject;
    const Obj<GameObject> benchObject = GameObject::Create(u"veylTest");
    const Obj<veylTest> bench = benchObject->AddComponent<veylTest>();
    ASSERT_NE(bench, nullptr);
    veylTest::Creator saved = veylTest::creator();
    veylTest::creator().create = [](bool, int32_t, const std::string&, int32_t, const cVeylSupportItem*, int32_t) {
        return GameObject::Create(u"Presentation");
    };
    bench->create();
    const Obj<GameObject> first = bench->obj;
    ASSERT_NE(first, nullptr);
    const int firstID = first->GetInstanceID();
    bench->create();
    Frame();
    EXPECT_NE(bench->obj, first);
    EXPECT_EQ(::Object::IDToPointer(firstID), nullptr) << "the first presentation stays";
    veylTest::creator() = saved;
    TavroEngine::Object::DestroyImmediate(bench->obj);
    TavroEngine::Object::DestroyImmediate(benchObject);
}
