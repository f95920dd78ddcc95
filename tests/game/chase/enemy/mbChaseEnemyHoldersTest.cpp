// The parameter holders of enemy types 005, 006, 010, 015, 016, 018 and 019: the stored field layout of each
// (prefabs are read by it) and the defaults a prefab that stores nothing gives, read through the registered fields
// (which reach the values block the class derives from).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <string>

namespace ChaseStageTests {

class mbChaseEnemyHoldersTest : public ChaseStageTest {};

namespace {
const ScriptField& FieldAt(const ScriptClass& k, size_t i) {
    return k.fields.at(i);
}
} // namespace

TEST_F(mbChaseEnemyHoldersTest, EachHolderStoresItsLayoutAndGivesItsDefaults) {
    struct Row {
        const char* name;
        size_t count;
        const char* first;
        const char* last;
    };
    const Row rows[] = {
        {"mbChaseEnemy005", 28, "STATE_DEATH", "MOVE_X_SPEED"},
        {"mbChaseEnemy006", 28, "STATE_DEATH", "MOVE_X_SPEED"},
        {"mbChaseEnemy010", 25, "STATE_DEATH", "ATTACK_E_APPEAR_POS"},
        {"mbChaseEnemy015", 52, "STATE_DEATH", "POS_Z_LIMIT"},
        {"mbChaseEnemy016", 52, "STATE_DEATH", "POS_Z_LIMIT"},
        {"mbChaseEnemy018", 47, "STATE_DEATH_RIGHT", "POS_Z_LIMIT"},
        {"mbChaseEnemy019", 47, "STATE_DEATH_RIGHT", "POS_Z_LIMIT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScriptClass* k = GetScriptClassRegistry().Find("Tovrin1.dll", "", row.name);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(k->parent, nullptr);
        EXPECT_EQ(k->parent->name, "ScriptBehaviour");
        ASSERT_EQ(k->fields.size(), row.count);
        EXPECT_EQ(FieldAt(*k, 0).name, row.first);
        EXPECT_EQ(k->fields.back().name, row.last);
        // Only the spinners' behaviours are loaded with their types.
        const bool spinner = std::string(row.name) == "mbChaseEnemy018" || std::string(row.name) == "mbChaseEnemy019";
        EXPECT_EQ(k->FindMethod("preload", 0) != nullptr, spinner);
        EXPECT_EQ(k->FindMethod("unload", 0) != nullptr, spinner);
    }
}

// Defaults through the registered fields: strings, a float behind them, the interleaved turn ends of the spinners
// with their inner blank, and a stored value that replaces a default.
TEST_F(mbChaseEnemyHoldersTest, ARegisteredFieldReadsAndWritesTheHoldersValues) {
    const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(u"holders");
    const Obj<mbChaseEnemy005> drill = go->AddComponent<mbChaseEnemy005>();
    const Obj<mbChaseEnemy010> runner = go->AddComponent<mbChaseEnemy010>();
    const Obj<mbChaseEnemy016> bomb = go->AddComponent<mbChaseEnemy016>();
    const Obj<mbChaseEnemy019> spin = go->AddComponent<mbChaseEnemy019>();
    const auto get = [](const System::Object* o, const char* field) {
        return o->GetScriptClass().FindField(field)->GetValue(o);
    };
    EXPECT_EQ(get(drill.Get(), "STATE_ATTACK2_DIRECTION").GetString(), u"Attack2_Direction");
    EXPECT_FLOAT_EQ(get(drill.Get(), "DRILL_ATTACK_MOVE_SPEED2").GetFloat(), -0.5f);
    EXPECT_EQ(get(runner.Get(), "STATE_DEATH").GetString(), u"Death_Normal");
    EXPECT_FLOAT_EQ(get(runner.Get(), "POS_Z_LIMIT").GetFloat(), -10.0f);
    EXPECT_FLOAT_EQ(get(bomb.Get(), "ATK03_YOKOKU_TIME").GetFloat(), 1.4f);
    EXPECT_EQ(get(spin.Get(), "ATK01_TURN_R_END").GetString(), u"attack001_00 0");
    EXPECT_EQ(get(spin.Get(), "ATK02_TURN_R_END").GetString(), u"attack002_00 0");
    EXPECT_FLOAT_EQ(get(spin.Get(), "ATK01_WAIT2").GetFloat(), 2.0f);
    const ScriptClass& k = spin->GetScriptClass();
    EXPECT_EQ(FieldAt(k, 23).name, "ATK01_TURN_L_END");
    EXPECT_EQ(FieldAt(k, 38).name, "ATK02_TURN_L_END");
    k.FindField("ATK02_WAIT2")->SetValue(spin.Get(), ScriptValue::FromFloat(3.5f));
    EXPECT_FLOAT_EQ(spin->ATK02_WAIT2, 3.5f);
    EXPECT_FLOAT_EQ(spin->ATK01_WAIT2, 2.0f);
}

} // namespace ChaseStageTests
