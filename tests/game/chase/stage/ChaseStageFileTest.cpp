/*
 * Checks the stage tables' binary form and the stage parameters built from such a table. The round
 * trip fills records in memory, passes them through Write and Read, and compares what comes back
 * member by member. The refusal cases build an object graph by hand, serialise it and compare the
 * text of the exception Read throws, because a typed record could not hold the wrong shapes. The
 * parameter test works on records directly, from kind names to numbers, through the mapping of old
 * kinds, to import and lookup in cChaseStageParams.
 */
#include "game/chase/stage/ChaseStageFile.h"

#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace ser = System::Runtime::Serialization;
using ser::GraphNode;
using ser::GraphNodePtr;

// A null pointer in the list becomes a default-made String, which the round trip later expects to
// see as IsNull. An empty list gives an array of length 0, which is not the same as no array.
Ref<System::Array<System::String>> Names(std::initializer_list<const char16_t*> names) {
    auto array = MakeRef<System::Array<System::String>>(int32_t(names.size()));
    int32_t i = 0;
    for (const char16_t* name : names)
        (*array)[i++] = name != nullptr ? System::String(name) : System::String();
    return array;
}

Ref<cChaseBossOne> One(eStageParamKind kind, int32_t rate) {
    auto one = MakeRef<cChaseBossOne>();
    one->kind = kind;
    one->rate = rate;
    return one;
}

// Turns the outcome of a call into text, so one substring check covers both outcomes: a call that
// does not throw gives "no error", which matches none of the expected messages and shows up in the
// failure output. An exception that is not a System::Exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const System::Exception& e) {
        return e.what();
    }
    return "no error";
}

// Each table is written and read straight back. The values cover what a binary form can easily
// lose: null against empty, a null inside an array, negative numbers, nested tables and
// enumeration values without a name.
TEST(ChaseStageFileTest, EveryTableRoundTripsThroughTheBinaryForm) {
    auto stage = MakeRef<cChaseStageBinary>();
    stage->m_StageParam = u"StageParam0002";
    stage->m_EntryNames = Names({u"entry0002"});
    // The null sits inside an array that exists, so null has to survive for a single element as
    // well as for a whole member such as m_SetNames, which is left unset.
    stage->m_MapNames = Names({u"map002", nullptr});
    stage->m_BossaiNames = Names({});
    const auto stageBack = ChaseStageFile::Read<cChaseStageBinary>(ChaseStageFile::Write(stage), "stage0002");
    // Stops the test here on a null result, since the lines below dereference it.
    ASSERT_NE(stageBack, nullptr);
    EXPECT_EQ(stageBack->m_StageParam, System::String(u"StageParam0002"));
    EXPECT_EQ((*stageBack->m_EntryNames)[0], System::String(u"entry0002"));
    ASSERT_EQ(stageBack->m_MapNames->Length(), 2);
    EXPECT_TRUE((*stageBack->m_MapNames)[1].IsNull());
    EXPECT_EQ(stageBack->m_SetNames, nullptr); // null stays null, empty stays empty
    EXPECT_EQ(stageBack->m_BossaiNames->Length(), 0);

    auto entries = MakeRef<cChaseMapEntryBinary>();
    // Only row 0 is filled. Row 1 stays null and has to come back as a null row in an array still
    // of length 2, not be dropped or replaced by an empty record.
    entries->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(2);
    (*entries->m_Data)[0] = MakeRef<cChaseEntry>();
    (*entries->m_Data)[0]->m_ItemKind = u"ENERGY01";
    (*entries->m_Data)[0]->m_X = 102;
    (*entries->m_Data)[0]->m_Z = -3;
    (*entries->m_Data)[0]->m_Target = -1;
    const auto entriesBack = ChaseStageFile::Read<cChaseMapEntryBinary>(ChaseStageFile::Write(entries), "entry");
    ASSERT_EQ(entriesBack->m_Data->Length(), 2);
    EXPECT_EQ((*entriesBack->m_Data)[0]->m_ItemKind, System::String(u"ENERGY01"));
    EXPECT_EQ((*entriesBack->m_Data)[0]->m_X, 102);
    EXPECT_EQ((*entriesBack->m_Data)[0]->m_Z, -3);
    EXPECT_EQ((*entriesBack->m_Data)[0]->m_Target, -1);
    EXPECT_EQ((*entriesBack->m_Data)[1], nullptr);

    // Enumerations in members and in arrays; a course kind outside the 26 is kept for the course to judge.
    auto course = MakeRef<cChaseMapCourseBinary>();
    course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(
        std::initializer_list<eMAPID>{eMAPID::STRAIGHT00, eMAPID::TUNNEL_END00, eMAPID(40)});
    const auto courseBack = ChaseStageFile::Read<cChaseMapCourseBinary>(ChaseStageFile::Write(course), "map001");
    ASSERT_EQ(courseBack->m_PartsIdx->Length(), 3);
    EXPECT_EQ((*courseBack->m_PartsIdx)[1], eMAPID::TUNNEL_END00);
    EXPECT_EQ(int((*courseBack->m_PartsIdx)[2]), 40);

    auto boss = MakeRef<cChaseBossEntryBinary>();
    auto phase = MakeRef<cChaseBossEntry>();
    // 0.5, 2.25 and -1 are exact in binary floating point, so the checks after reading can compare
    // with plain equality and no tolerance.
    phase->hpRate = 0.5f;
    phase->escape = true;
    phase->farInterval = 2.25f;
    // One table inside the phase is filled and nearTable is left null, so the nested case covers
    // both a table of objects and an absent one.
    phase->farTable = MakeRef<System::Array<Ref<cChaseBossOne>>>(
        std::initializer_list<Ref<cChaseBossOne>>{One(eStageParamKind::BOSS_ATTACK_A, 30),
                                                  One(eStageParamKind::BOSS_MOVE_E, 70)});
    phase->nearDuration = -1.0f;
    boss->m_Data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(std::initializer_list<Ref<cChaseBossEntry>>{phase});
    const auto bossBack = ChaseStageFile::Read<cChaseBossEntryBinary>(ChaseStageFile::Write(boss), "bossai0001");
    const auto& back = (*bossBack->m_Data)[0];
    EXPECT_EQ(back->hpRate, 0.5f);
    EXPECT_TRUE(back->escape);
    EXPECT_EQ(back->farInterval, 2.25f);
    EXPECT_EQ(back->nearDuration, -1.0f);
    ASSERT_EQ(back->farTable->Length(), 2);
    EXPECT_EQ((*back->farTable)[1]->kind, eStageParamKind::BOSS_MOVE_E);
    EXPECT_EQ((*back->farTable)[1]->rate, 70);
    EXPECT_EQ(back->nearTable, nullptr);

    // The copy constructor shares no table with its source.
    auto copy = MakeRef<cChaseBossEntry>(back);
    (*back->farTable)[0]->rate = 1;
    // The edit above went into the row object, not into the array slot. The copy still reads 30
    // only if its rows were copied too; a new array holding the same rows would read 1 here.
    EXPECT_EQ((*copy->farTable)[0]->rate, 30);
    EXPECT_EQ(copy->nearTable, nullptr);

    // The same record gives the same bytes.
    EXPECT_EQ(ChaseStageFile::Write(boss), ChaseStageFile::Write(boss));
}

// The reader's refusals: each names the file and the member path, and nothing half-read comes back.
TEST(ChaseStageFileTest, MalformedFilesNameFileAndField) {
    // Builds one entry row with its five members by hand. The first two values are parameters, so
    // a case can put a node of the wrong type there while the rest of the row stays valid.
    const auto entry = [](GraphNodePtr kind, GraphNodePtr x) {
        auto node = GraphNode::Object("cChaseEntry", "Tovrin1");
        node->members = {{"m_ItemKind", kind},
                         {"m_X", x},
                         {"m_Z", GraphNode::Int32(0)},
                         {"m_Delay", GraphNode::Int32(0)},
                         {"m_Target", GraphNode::Int32(0)}};
        return node;
    };
    // Wraps rows in a root of the expected class. The element type is separate from the rows, so a
    // case can declare an array of another class as well as place a wrong object in a correct
    // array.
    const auto table = [](std::vector<GraphNodePtr> rows, std::string elementType = "cChaseEntry") {
        auto root = GraphNode::Object("cChaseMapEntryBinary", "Tovrin1");
        auto data = GraphNode::ObjectArray(elementType, "Tovrin1");
        data->elements = std::move(rows);
        root->members = {{"m_Data", data}};
        return root;
    };
    struct Case {
        const char* what;
        GraphNodePtr root;
        const char* message;
    };
    // pop_back takes off the last member in the list, m_Target, and the expected message names it.
    // Changing the member order in the entry helper would change which member is missing.
    auto missing = entry(GraphNode::String("NONE"), GraphNode::Int32(0));
    missing->members.pop_back();
    auto extra = entry(GraphNode::String("NONE"), GraphNode::Int32(0));
    extra->members.push_back({"m_Extra", GraphNode::Int32(1)});
    auto foreign = GraphNode::Object("System.Diagnostics.Process", "System");
    // Used twice below: as a row where a cChaseEntry belongs, and on its own as the root of the
    // file.
    auto wrongRoot = GraphNode::Object("cChaseStageBinary", "Tovrin1");
    // Each message is searched for as a part of the error, so it only needs to give the start. The
    // index in the path is the row's place: in the second case a null row takes slot 0, so the bad
    // row is reported as m_Data[1].
    const Case cases[] = {
        {"a float where an int belongs", table({entry(GraphNode::String("NONE"), GraphNode::Single(1))}),
         "entry0009.bytes: m_Data[0].m_X: expected a primitive"},
        {"a number where a name belongs", table({GraphNode::Null(), entry(GraphNode::Int32(3), GraphNode::Int32(0))}),
         "entry0009.bytes: m_Data[1].m_ItemKind: expected a string"},
        {"a member missing", table({missing}), "entry0009.bytes: m_Data[0].m_Target: missing"},
        {"a member the class lacks", table({extra}), "entry0009.bytes: m_Data[0].m_Extra: cChaseEntry has no member"},
        {"a row of another record class", table({wrongRoot}),
         "entry0009.bytes: m_Data[0]: expected an object of cChaseEntry"},
        {"a type outside the whitelist", table({foreign}, "System.Diagnostics.Process"), "entry0009.bytes: "},
        {"another root", wrongRoot, "entry0009.bytes: root: expected an object of cChaseMapEntryBinary"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        // The malformed graph itself has to serialise, so that the error checked next comes from
        // reading it.
        ASSERT_TRUE(ser::WriteObjectGraph(c.root, bytes)) << c.what;
        const std::string error = ErrorOf([&] { ChaseStageFile::Read<cChaseMapEntryBinary>(bytes, "entry0009.bytes"); });
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // An entry of the five members reads whole.
    {
        std::vector<uint8_t> bytes;
        // The same helpers with the right node types. This shows the refusals above come from the
        // one thing each case changed and not from the way the helpers build a graph.
        ASSERT_TRUE(ser::WriteObjectGraph(table({entry(GraphNode::String("ENERGY01"), GraphNode::Int32(102))}), bytes));
        const auto read = ChaseStageFile::Read<cChaseMapEntryBinary>(bytes, "entry0009.bytes");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ((*read->m_Data)[0]->m_X, 102);
    }
    // Truncated bytes and an enum value of another enumeration.
    auto course = MakeRef<cChaseMapCourseBinary>();
    course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(2);
    std::vector<uint8_t> bytes = ChaseStageFile::Write(course);
    // Cuts six bytes off the end of a valid file. Only the file name is expected in the message,
    // as the place where reading stops depends on the encoding.
    bytes.resize(bytes.size() - 6);
    EXPECT_NE(ErrorOf([&] { ChaseStageFile::Read<cChaseMapCourseBinary>(bytes, "map009.bytes"); }).find("map009.bytes: "),
              std::string::npos);
    auto root = ChaseStageFile::ToGraph(course);
    // Only element 1 gets the foreign type name and element 0 stays valid, so the reader has to
    // check each element and report index 1.
    root->members[0].second->elements[1]->typeName = "eStageParamKind";
    std::vector<uint8_t> mixed;
    ASSERT_TRUE(ser::WriteObjectGraph(root, mixed));
    EXPECT_NE(ErrorOf([&] { ChaseStageFile::Read<cChaseMapCourseBinary>(mixed, "map009.bytes"); })
                  .find("map009.bytes: m_PartsIdx[1]: expected a eMAPID value"),
              std::string::npos);
}

TEST(ChaseStageFileTest, StageParameterKindsAndLookup) {
    // Pins names to numbers at points spread over the enumeration in rising order, so a kind whose
    // number has moved fails here under its own name.
    const std::pair<const char*, int> kinds[] = {
        {"GET_ENERGY", 3},           {"ENEMY_001_HP", 4},           {"ENEMY_008_ATTRIBUTE", 59},
        {"ENEMY_014_ATTACK5", 86},   {"ENEMY_021_RATE", 138},       {"ENEMY_025_ATTRIBUTE", 172},
        {"ENEMY_027_ATTRIBUTE", 186}, {"BOSS_ATTACK_SPECIAL", 200}, {"BOSS_ATTRIBUTE2", 239},
        {"ENEMY_001_ATTRIBUTE2", 240}, {"ENEMY_027_ATTRIBUTE2", 264}, {"MID_BG_OFF", 265},
        {"ENEMY_029_ATTRIBUTE2", 283}, {"BOSSVAR_050", 333},        {"ENEMY_033_PARTICLE", 363},
        {"BOSS_ATTACK_SPECIAL_9", 473}, {"ENEMY_001_ATTACK1_0", 474}, {"ENEMY_033_ATTACK3_9", 1063},
        {"ENEMY_034_ATTACK3_9", 1100}, {"BOSS_DEFENSE_0", 1101},     {"ENEMY_034_DEFENSE_9", 1450},
        {"FENCE_HIT_9", 1460},       {"ENEMY_044_HP", 1461},        {"ENEMY_057_DEFENSE_9", 1648},
        {"ENEMY_060_DEFENSE_9", 1695}, {"ENEMY_068_ATTACK4_9", 1817}, {"ENEMY_084_DEFENSE_9", 2082},
        {"PARAM_END", 2085},
    };
    for (const auto& [name, value] : kinds) {
        // The result can be empty for an unknown name, so it is asserted before it is
        // dereferenced.
        const auto kind = ParseStageParamKind(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(int(*kind), value) << name;
    }

    // Old kinds and the kinds they stand for now. BOSS_HP in the last row maps to itself: a kind
    // with no newer form passes through unchanged.
    const std::pair<eStageParamKind, eStageParamKind> mapped[] = {
        {eStageParamKind::ENEMY_02_ATTACK1, eStageParamKind(47)},
        {eStageParamKind::ENEMY_03_ATTACK1, eStageParamKind(26)},
        {eStageParamKind::ENEMY_03_ATTACK2, eStageParamKind(27)},
        {eStageParamKind::KILL_ENEMY_02_ENERGY, eStageParamKind(50)},
        {eStageParamKind::KILL_ENEMY_03_ENERGY, eStageParamKind(29)},
        {eStageParamKind::KILL_ENEMY_02_PARTICLE, eStageParamKind(51)},
        {eStageParamKind::KILL_ENEMY_03_PARTICLE, eStageParamKind(30)},
        {eStageParamKind::BOSS_HP, eStageParamKind::BOSS_HP},
    };
    for (const auto& [from, to] : mapped)
        EXPECT_EQ(cChaseStageParam::GetParamKind(from), to) << ToString(from);

    // import: an illegal key is skipped, an old key lands on its new kind, the first record of a kind wins.
    auto file = MakeRef<cChaseStageParamsBinary>();
    // The stored size claims 99 records where the array holds four. import has to go by the rows
    // that exist.
    file->m_Size = 99;
    file->m_Data = MakeRef<System::Array<Ref<cChaseStageParamBinary>>>(4);
    const std::pair<const char16_t*, float> rows[] = {
        {u"BOSS_HP", 1200}, {u"NOT_A_KIND", 5}, {u"ENEMY_02_ATTACK1", 7}, {u"BOSS_HP", 3}};
    for (int32_t i = 0; i < 4; ++i) {
        (*file->m_Data)[i] = MakeRef<cChaseStageParamBinary>();
        (*file->m_Data)[i]->m_Kind = rows[i].first;
        (*file->m_Data)[i]->m_Value = rows[i].second;
    }
    cChaseStageParams params;
    params.import(file);
    // Four rows less the one with an unknown key leave 3. The second BOSS_HP row is kept as a
    // record and counted, although a lookup stops at the first.
    EXPECT_EQ(params.m_Size, 3);
    EXPECT_EQ(params.GetValue(eStageParamKind::BOSS_HP), 1200);
    // The row was written as ENEMY_02_ATTACK1, which import stored under its mapped kind, so the
    // value 7 is found here. Asking for the old kind on the next line gives 0: GetValue does not
    // map its argument, and a kind without a record reads as 0.
    EXPECT_EQ(params.GetValue(eStageParamKind::ENEMY_007_ATTACK1), 7);
    EXPECT_EQ(params.GetValue(eStageParamKind::ENEMY_02_ATTACK1), 0);
    EXPECT_EQ(params.GetValue(eStageParamKind::NONE), 0);
    params.SetValue(eStageParamKind::BOSS_HP, 10);
    params.SetValue(eStageParamKind::GET_ENERGY, 10); // adds nothing
    EXPECT_EQ(params.GetValue(eStageParamKind::BOSS_HP), 10);
    EXPECT_EQ(params.GetValue(eStageParamKind::GET_ENERGY), 0);
    // A size beyond the records looks at the records there are.
    params.m_Size = 50;
    EXPECT_EQ(params.GetValue(eStageParamKind::GET_ENERGY), 0);
    // Every value of a kind, in record order; none for a kind without records.
    std::vector<float> values{9};
    // The 9 already in the vector is gone afterwards, so GetValues empties its output before
    // filling it. The result 10, 3 also shows that SetValue changed only the first BOSS_HP record.
    // m_Size is still 50 here, so this loop too has to end at the last record.
    params.GetValues(eStageParamKind::BOSS_HP, values);
    EXPECT_EQ(values, (std::vector<float>{10, 3}));
    params.GetValues(eStageParamKind::GET_ENERGY, values);
    EXPECT_TRUE(values.empty());
}

} // namespace
