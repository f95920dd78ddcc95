/*
 * Builds readable strings from game data for debug output and returns them, writing nothing and
 * keeping no state. Larger types reuse the smaller overloads: a start-mission response goes
 * through its stages to each boss and its element names, and a mission formats its lottery
 * rewards. Null lists and unset strings add no text of their own, so partly filled data can still
 * be dumped. Enum names come from tables indexed by value, with "?" beyond the end.
 */
#include "game/debug/cDebugDump.h"

#include "platform/runtime/Number.h"

#include <array>

namespace Tovrin1_Debug {

namespace {

// An unset string becomes empty, so the output does not distinguish the two.
std::string Text(const NString& s) {
    return s.value_or("");
}

// The label before the first name and "," before each further one; a missing or empty array adds nothing.
void Names(std::string& out, const char* label, const Ref<System::Array<System::String>>& names) {
    if (names == nullptr)
        return;
    // With label " Map:" and names a and b this appends " Map:a,b".
    for (int32_t i = 0; i < names->Length(); ++i)
        out += (i == 0 ? std::string(label) : std::string(",")) + (*names)[i].ToUTF8();
}

// {3, 5, 8} with kind "int" gives "int[3]:3,5,8", and an empty vector gives "int[0]:".
std::string Joined(const char* kind, const std::vector<int32_t>& p) {
    std::string out = std::string(kind) + "[" + std::to_string(p.size()) + "]:";
    for (size_t i = 0; i < p.size(); ++i)
        out += (i == 0 ? "" : ",") + std::to_string(p[i]);
    return out;
}

} // namespace

// Null and an empty list both give an empty string. Every entry, the last included, ends in a
// newline.
std::string cDebugDump::ToString(const std::vector<std::string>* list) {
    std::string out;
    if (list != nullptr)
        for (const std::string& s : *list)
            out += s + "\n";
    return out;
}

// Numbers entries from 0 in vector order: {a, 5}, {b, 7} gives "0)a:5" and "1)b:7" on separate
// lines. Repeated keys are all printed.
std::string cDebugDump::ToString(const std::vector<std::pair<std::string, int32_t>>& dic) {
    std::string out;
    int32_t i = 0;
    for (const auto& [key, value] : dic)
        out += std::to_string(i++) + ")" + key + ":" + std::to_string(value) + "\n";
    return out;
}

std::string cDebugDump::ToString(const std::vector<int32_t>& p) {
    return Joined("int", p);
}

// Does not use std::to_string, which prints six fixed decimals and would show 0.0000001 as
// 0.000000.
std::string cDebugDump::ToString(const std::vector<float>& p) {
    std::string out = "float[" + std::to_string(p.size()) + "]:";
    for (size_t i = 0; i < p.size(); ++i)
        out += (i == 0 ? "" : ",") + System::Single::ToString(p[i]).ToUTF8();
    return out;
}

std::string cDebugDump::ToStringStrings(const std::vector<std::string>& p) {
    std::string out = "string[" + std::to_string(p.size()) + "]:\n";
    for (const std::string& s : p)
        out += "\t" + s + "\n";
    return out;
}

// Stages s1 and s2 give "!2 Stage:s1,s2"; a null array gives "!0".
std::string cDebugDump::ToString(const cChaseMissionBinary& p) {
    std::string out = "!" + std::to_string(p.m_StageNames != nullptr ? p.m_StageNames->Length() : 0);
    Names(out, " Stage:", p.m_StageNames);
    return out;
}

std::string cDebugDump::ToString(const cChaseStageBinary& p) {
    std::string out = "!Param:" + p.m_StageParam.ToUTF8();
    Names(out, " Entry:", p.m_EntryNames);
    Names(out, " Map:", p.m_MapNames);
    Names(out, " Set:", p.m_SetNames);
    Names(out, " BossAI:", p.m_BossaiNames);
    return out;
}

std::string cDebugDump::ToString(const Tovrin1::Model::Boss& p) {
    std::string out =
        "id:" + Text(p.Id) + " name:" + Text(p.Name) + " hp:" + std::to_string(p.Hp) + " lv:" + std::to_string(p.Level);
    for (int32_t i = 0; i < Tovrin1::Model::Boss::ElementCount; ++i) {
        // Starts a new row before indexes 0, 4, 8 and so on, so the first row is also separated
        // from the header line.
        if (i % 4 == 0)
            out += "\n";
        out += Name(p.ElementAttribute[i]);
    }
    return out;
}

std::string cDebugDump::ToString(const Tovrin1::Model::DuelBossOrbium& p) {
    return "Orbium(id:" + Text(p.OrbiumId) + " name:" + Text(p.OrbiumName) + " r:" + std::to_string(p.Rarity) +
           " Atk:" + std::to_string(p.Attack) + " Skill:" + std::to_string(p.SkillRate) + ")";
}

std::string cDebugDump::ToString(const Tovrin1::Model::Mission::LotteryReward& p) {
    return "id:" + Text(p.Id) + " w:" + std::to_string(p.Weight);
}

// The table order must follow the enum's values, so a new enumerator needs its name at the same
// position. The cast to size_t makes a negative value huge, so one comparison covers both ends: 3
// gives "Raid", 4 gives "?".
const char* cDebugDump::Name(GameEnum::MissionCategory c) {
    static constexpr std::array<const char*, 4> names = {"Normal", "Dayly", "Event", "Raid"};
    return size_t(c) < names.size() ? names[size_t(c)] : "?";
}

const char* cDebugDump::Name(GameEnum::MissionTheme t) {
    static constexpr std::array<const char*, 2> names = {"None", "Vostrel"};
    return size_t(t) < names.size() ? names[size_t(t)] : "?";
}

// The three list headings are written even when their list is null, so a bare heading means null
// or empty. Rewards appear as "(id:r1 w:10)(id:r2 w:5)".
std::string cDebugDump::ToString(const Tovrin1::Model::Mission& m) {
    std::string out = "!Id:" + Text(m.Id) + " cat:" + Name(m.Category) + " thema:" + Name(m.Theme) +
                      " name:" + Text(m.Name) + " st:" + std::to_string(m.Gasoline) +
                      " Play:" + std::to_string(m.PlayCount) + " Boss[]:";
    if (m.BossList != nullptr)
        for (const std::string& id : *m.BossList)
            out += " " + id;
    out += " ClrReward[]:";
    if (m.ClearRewards != nullptr)
        for (const std::string& id : *m.ClearRewards)
            out += " " + id;
    out += " Reward[]:";
    if (m.LotteryRewards != nullptr)
        for (const auto& r : *m.LotteryRewards)
            out += "(" + ToString(r) + ")";
    return out;
}

// The newline comes before each stage, so a stage without a boss still takes up a line of its own.
std::string cDebugDump::ToString(const Tovrin1::Network::StartMissionResponse& p) {
    std::string out = "StartMissionResponse:";
    if (p.Stages != nullptr)
        for (const auto& stage : *p.Stages)
            out += "\n" + ToString(stage);
    return out;
}

std::string cDebugDump::ToString(const Tovrin1::Network::StartMissionResponse::Stage& p) {
    return p.BossData != nullptr ? ToString(*p.BossData) : std::string();
}

// Unlike the string-to-int overload, this one starts with the entry count and does not number the
// lines.
std::string cDebugDump::ToString(const std::vector<std::pair<std::string, std::string>>& dic) {
    std::string out = "dic:" + std::to_string(dic.size()) + "\n";
    for (const auto& [key, value] : dic)
        out += key + ":" + value + "\n";
    return out;
}

std::string cDebugDump::ToString(const LoginBonusData& p) {
    // The first literal is wrapped in std::string because Name returns a const char*, and two
    // character pointers cannot be added.
    return std::string("type-id:") + Name(p.ItemType) + "-" + Text(p.ItemId) + ",AssetName:" + Text(p.AssetName());
}

const char* cDebugDump::Name(GameEnum::ElementAttribute a) {
    static constexpr std::array<const char*, 5> names{"None", "Weak", "Strong", "Invalid", "Absorption"};
    const auto i = size_t(a);
    return i < names.size() ? names[i] : "?";
}

// Twelve names cover values 0 to 11. The pointers refer to string literals, so callers must not
// free them.
const char* cDebugDump::Name(GameEnum::Item i) {
    static constexpr std::array<const char*, 12> names{"None",   "Kor",      "Crystal",   "Costume",
                                                       "Orbium", "Bike",     "Weapon",    "Consume",
                                                       "Icon",   "Material", "Supporter", "AchievementPoint"};
    const auto n = size_t(i);
    return n < names.size() ? names[n] : "?";
}

} // namespace Tovrin1_Debug
