/*
 * Answers lookups about sound effects from two tables and publishes the related types to the
 * script runtime. The catalogue is an array built on first use and only read afterwards; its
 * getters all go through row(), which checks the range. Attributes of enumeration members live in
 * one shared map keyed by type and value: attach and nameMember fill it, getCustomAttr reads it,
 * so attaching has to come before the first lookup.
 */
#include "game/sys/cSeTables.h"

#include "game/data/util/Logger.h"

#include "engine/core/log/Log.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <array>
#include <map>
#include <utility>

namespace Tovrin1::Sys {

namespace {

// The lambda runs once, on the first call, and its result lives as long as the program, so row()
// can hand out references into it.
const std::array<cSeIdData, cSeIdDB::kRowCount>& SeIdRows() {
    static const std::array<cSeIdData, cSeIdDB::kRowCount> rows = [] {
        // The position is the effect number: a name inserted in the middle renumbers all that
        // follow, and the two index lists below stop matching. One name too few still compiles but
        // leaves a null pointer at the end, which a std::string cannot be assigned from.
        static const char* const names[cSeIdDB::kRowCount] = {
            "",
            "menu_decide",
            "menu_cancel",
            "menu_select",
            "get_energy",
            "get_orbrevolver",
            "se_slot_roll_loop",
            "se_slot_roll_slow_loop",
            "se_slot_stop",
            "se_get_fiver_gear",
            "fever_gear_activate",
            "se_spell_activate",
            "se_skill_status_up",
            "se_atk_weak_attr",
            "se_atk_strong_attr",
            "se_mode_duel_countdown",
            "se_mode_into_duel",
            "se_bike_player_loop",
            "se_bike_enemy_loop",
            "bike_crash",
            "speed_boost",
            "speed_boost_2",
            "se_sword_swish_01",
            "se_sword_swish_02",
            "se_sword_hit_02",
            "se_bike_jump",
            "se_bike_landing",
            "se_bike_scrape_loop",
            "se_crash_block",
            "se_talvorn_arrive",
            "se_talvorn_erase",
            "se_talvorn_footstep_loop",
            "se_skerrow_fly_rotor_loop",
            "se_skerrow_alert_target_loop",
            "se_skerrow_shelling",
            "se_skerrow_hit_shell",
            "se_skerrow_dmg_explosion",
            "se_bike_drift_loop",
            "se_sliding_roll",
            "se_move_start",
            "se_kaelo_damage_01",
            "se_kaelo_damage_02",
            "se_kaelo_damage_03",
            "se_kaelo_damage_04",
            "se_kaelo_atattack_01",
            "se_kaelo_atattack_02",
            "se_kaelo_atattack_03",
            "se_kaelo_atattack_04",
            "se_kaelo_bigjump",
            "se_boss_magic_cast",
            "se_boss_magic_ice_bullet",
            "se_boss_magic_lightning_loop",
            "se_talvon_attack",
            "se_skerrow_drillattack_loop",
            "se_demo_duel_start",
            "tovrin1_duel_start_loop",
            "se_demo_duel_boss_attack_lv3",
            "se_demo_duel_player_attack_lv3",
            "se_demo_duel_player_win",
            "se_demo_duel_restart",
            "se_demo_duel_slot_player_loop",
            "se_demo_duel_lose",
            "se_demo_duel_mission_end",
            "se_demo_mission_start",
            "se_duel_kaelo_lv7_01",
            "se_duel_kaelo_lv7_02",
            "se_duel_kaelo_lv7_03",
            "se_duel_kaelo_lv3_01",
            "se_demo_duel_restart_boss",
            "se_demo_duel_player_attack_lv7",
            "se_damage_roadwall_loop",
            "se_sliding_roll_02",
            "se_hound_spin_attack_loop",
            "",
        };
        static const int positional[] = {18, 19, 29, 30, 31, 32, 33, 34, 35, 36, 72};
        // The rows whose names end in "_loop", listed by hand, so a new looping clip needs its
        // number here as well. Row 18 stands in both lists and gets both flags; row 17 loops
        // without being positional.
        static const int looping[] = {6, 7, 17, 18, 27, 31, 32, 33, 37, 51, 53, 55, 60, 70, 72};
        std::array<cSeIdData, cSeIdDB::kRowCount> out;
        for (int i = 0; i < cSeIdDB::kRowCount; ++i)
            out[size_t(i)].fname = names[i];
        for (int i : positional)
            out[size_t(i)].is3D = 1;
        for (int i : looping)
            out[size_t(i)].isLoop = 1;
        return out;
    }();
    return rows;
}

// An entry may hold a name and no attributes, when only nameMember has touched it.
struct SeAttrEntry {
    std::string member;
    std::vector<Ref<cSeSpecAttribute>> attrs;
};

// A function-local static exists from the first call on, so members can be attached during static
// initialisation in whatever order the source files run.
std::map<std::pair<std::type_index, int64_t>, SeAttrEntry>& SeAttrTable() {
    static std::map<std::pair<std::type_index, int64_t>, SeAttrEntry> table;
    return table;
}

} // namespace

const cSeIdData& cSeIdDB::row(eSeId id) {
    // The enumerators stop at 5, so higher rows are reached by casting a number to eSeId. 73 is
    // the last one accepted; 74 and -1 raise.
    const int32_t n = int32_t(id);
    if (n < 0 || n >= kRowCount)
        throw System::IndexOutOfRangeException();
    return SeIdRows()[size_t(n)];
}

std::string cSeIdDB::getfname(eSeId id) { return row(id).fname; }
int8_t cSeIdDB::getis3D(eSeId id) { return row(id).is3D; }
int8_t cSeIdDB::getisLoop(eSeId id) { return row(id).isLoop; }

void cSeSpecAttribute::attach(std::type_index type, int64_t value, const char* memberName,
                              Ref<cSeSpecAttribute> attr) {
    // Enumerators of equal value share one entry. Attaching to CANCEL and then to BACK, both 2,
    // keeps the name "BACK" and leaves two attributes, which getCustomAttr reports as an error.
    SeAttrEntry& entry = SeAttrTable()[{type, value}];
    entry.member = memberName;
    entry.attrs.push_back(std::move(attr));
}

void cSeSpecAttribute::nameMember(std::type_index type, int64_t value, const char* memberName) {
    // Replaces the name but leaves attached attributes alone, so it may run before or after
    // attach.
    SeAttrTable()[{type, value}].member = memberName;
}

Ref<cSeSpecAttribute> cSeSpecAttribute::getCustomAttr(std::type_index type, int64_t value) {
    auto it = SeAttrTable().find({type, value});
    // Uses find rather than operator[], so a failed lookup adds no empty entry to the map.
    const size_t count = it == SeAttrTable().end() ? 0 : it->second.attrs.size();
    if (count != 1) {
        // A member neither attached nor named has no name here: its number stands for it.
        const std::string text = it != SeAttrTable().end() ? it->second.member : std::to_string(value);
        Logger::error("cannot GetCustomAttr(" + text + ")");
    }
    // The error is logged before this throw, so the log names the member even if the exception is
    // caught. Two or more attributes are logged too, but the first one attached is still returned.
    if (count == 0)
        throw System::IndexOutOfRangeException();
    return it->second.attrs.front();
}

// A field added to the class stays unknown to the script runtime until it gets a line here.
TAVRO_REGISTER_SCRIPT_CLASS(cSeSpec, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cSeSpec::name>();
    klass.Field<&cSeSpec::is3D>();
    klass.Field<&cSeSpec::isLoop>();
    klass.Field<&cSeSpec::pitch>();
    klass.Field<&cSeSpec::pan>();
    klass.Field<&cSeSpec::limit>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cSeSpecObject, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&cSeSpecObject::m_spec>();
}

std::string SeIdName(eSeId id) {
    // BACK has no case because it equals CANCEL and a repeated case value does not compile; both
    // print "CANCEL".
    switch (id) {
    case eSeId::NONE: return "NONE";
    case eSeId::DECIDE: return "DECIDE";
    case eSeId::CANCEL: return "CANCEL";
    case eSeId::CURSOR: return "CURSOR";
    case eSeId::COUNT_DOWN: return "COUNT_DOWN";
    case eSeId::MAX: return "MAX";
    }
    // Reached for values without an enumerator, such as catalogue row 42, which prints as "42".
    return std::to_string(int32_t(id));
}

} // namespace Tovrin1::Sys

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Sys::eSeId, "Tovrin1.Sys", "eSeId", "Tovrin1.dll") {
    using Tovrin1::Sys::eSeId;
    klass.EnumValue("NONE", eSeId::NONE);
    klass.EnumValue("DECIDE", eSeId::DECIDE);
    klass.EnumValue("CANCEL", eSeId::CANCEL);
    // The same value as CANCEL under a second name, registered on its own so that both names are
    // listed.
    klass.EnumValue("BACK", eSeId::BACK);
    klass.EnumValue("CURSOR", eSeId::CURSOR);
    klass.EnumValue("COUNT_DOWN", eSeId::COUNT_DOWN);
    klass.EnumValue("MAX", eSeId::MAX);
}
