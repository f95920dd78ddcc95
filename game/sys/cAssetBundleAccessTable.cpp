/*
 * Answers which asset bundles a scene or mission uses, from tables whose named rows hold one bit
 * per bundle. Setup loads the two shared tables; the static queries pick one and let List find the
 * row and compare each bundle's bit with the wanted value. A bundle's index in m_ABnames is also
 * its bit number, so names and bits must keep the same order. GetMissionBoss filters the same list
 * for boss names.
 */
#include "game/sys/cAssetBundleAccessTable.h"

#include "game/sys/cDebug.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Sys {

cSceneFlag::cSceneFlag(const std::string& name_, const std::vector<int32_t>& flags_)
    : name(System::String::FromUTF8(name_)), flags(MakeRef<System::Array<int32_t>>(flags_.begin(), flags_.end())) {}

// Bit num sits in word num / 32 at position num % 32, counted from the lowest bit: bundle 37 is
// bit 5 of word 1. Numbers below zero or past the stored words read as false, so a row shorter
// than the name list counts its later bundles as not set.
bool cSceneFlag::Flag(int32_t num) const {
    if (num < 0 || flags == nullptr)
        return false;
    const int32_t word = num / 32;
    if (word >= flags->Length())
        return false;
    return (uint32_t((*flags)[word]) >> (uint32_t(num) % 32)) & 1u;
}

std::string cSceneFlag::ToString(int32_t size) const {
    char head[32];
    // The name is cut to 20 bytes; with the colon and the terminator that makes 22, which fits in
    // head.
    std::snprintf(head, sizeof head, "%20s:", name.ToUTF8().substr(0, 20).c_str());
    std::string out = head;
    // The product is taken in 64 bits so that it cannot overflow. With a size of 40 and one stored
    // word, 32 digits are printed.
    const int64_t limit = std::min<int64_t>(size, int64_t(flags != nullptr ? flags->Length() : 0) * 32);
    for (int64_t i = 0; i < limit; ++i)
        out += Flag(int32_t(i)) ? '1' : '0';
    return out;
}

cAssetBundleAccessTable::cAssetBundleAccessTable(const NameList& ABnames, const std::vector<Ref<cSceneFlag>>& sceneFlags)
    : m_ABnames(MakeRef<System::Array<System::String>>(int32_t(ABnames.size()))),
      m_sceneFlags(MakeRef<System::Array<Ref<cSceneFlag>>>(sceneFlags.begin(), sceneFlags.end())) {
    // An entry without a name still keeps its slot; closing the gap would shift the later bundles
    // onto wrong bits.
    for (size_t i = 0; i < ABnames.size(); ++i)
        if (ABnames[i])
            (*m_ABnames)[int32_t(i)] = System::String::FromUTF8(*ABnames[i]);
}

cAssetBundleAccessTable::NameList cAssetBundleAccessTable::abNames() const {
    NameList names;
    if (m_ABnames != nullptr)
        for (const System::String& n : *m_ABnames)
            names.push_back(System::String::IsNullOrEmpty(n) ? std::nullopt : std::optional<std::string>(n.ToUTF8()));
    return names;
}

void cAssetBundleAccessTable::Setup() {
    // The tables are script objects of the "Param" bundle, read through the registry once it is registered.
    Ref<cAssetBundleAccessTable>* slots[] = {&s_table, &s_mission};
    // Steps through slots along with the names below, so both must keep the same order:
    // AccessTable fills s_table, MissionAccessTable fills s_mission.
    int slot = 0;
    for (const char* name : {"AccessTable", "MissionAccessTable"}) {
        const std::string path = std::string("Assets/ABResources/Param/") + name + ".asset";
        Obj<cAccessTableObject> table =
            cResources::instance() != nullptr ? cResources::Load(path).As<cAccessTableObject>() : nullptr;
        Tovrin1_Debug::cDebug::Assert(table != nullptr, std::string("no cAccessTableObject:") + name);
        // A missing table stays null, so its queries answer empty lists.
        *slots[slot++] = table != nullptr ? table->m_accessTable : nullptr;
    }
}

const cSceneFlag* cAssetBundleAccessTable::Row(const std::string& rowName) const {
    if (m_sceneFlags == nullptr)
        return nullptr;
    // The first match wins, so a later row of the same name is not reached.
    for (const Ref<cSceneFlag>& row : *m_sceneFlags)
        if (row != nullptr && row->name.ToUTF8() == rowName)
            return row.Get();
    return nullptr;
}

// An unknown row gives nullopt, a known row without a matching bundle an empty list. With bundles
// A, B, C and a row word of 5, set = true gives A and C, and set = false gives B. Entries without
// a name appear in neither list.
std::optional<std::vector<std::string>> cAssetBundleAccessTable::List(const std::string& rowName, bool set) const {
    const cSceneFlag* row = Row(rowName);
    if (row == nullptr)
        return std::nullopt;
    std::vector<std::string> out;
    const NameList names = abNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] && row->Flag(int32_t(i)) == set)
            out.push_back(*names[i]);
    return out;
}

// A nullopt from here means that the table is loaded but has no such row.
std::optional<std::vector<std::string>> cAssetBundleAccessTable::GetLoadList(const std::string& sceneName) {
    return s_table == nullptr ? std::vector<std::string>() : s_table->List(sceneName, true);
}
std::optional<std::vector<std::string>> cAssetBundleAccessTable::GetUnloadList(const std::string& sceneName) {
    return s_table == nullptr ? std::vector<std::string>() : s_table->List(sceneName, false);
}
std::optional<std::vector<std::string>> cAssetBundleAccessTable::GetMissionLoadList(const std::string& missionName) {
    return s_mission == nullptr ? std::vector<std::string>() : s_mission->List(missionName, true);
}
std::optional<std::vector<std::string>>
cAssetBundleAccessTable::GetMissionUnloadList(const std::string& missionName) {
    return s_mission == nullptr ? std::vector<std::string>() : s_mission->List(missionName, false);
}

std::vector<Model::eDuelBoss> cAssetBundleAccessTable::GetMissionBoss(const std::string& missionName) {
    std::vector<Model::eDuelBoss> out;
    if (s_mission == nullptr)
        return out;
    std::optional<std::vector<std::string>> names = s_mission->List(missionName, true);
    if (!names)
        return out;
    for (const std::string& name : *names) {
        if (!name.starts_with("Chase_e"))
            continue;
        // Dropping six characters removes "Chase_" but keeps the e, so "Chase_eFoo" is parsed as
        // "eFoo". A result of None is left out of the list.
        const Model::eDuelBoss boss = GM::cGM::enumParse(name.substr(6), Model::eDuelBoss::None);
        if (boss != Model::eDuelBoss::None)
            out.push_back(boss);
    }
    return out;
}

// Rows are printed to the length of the name list, so digit i of a row belongs to the name printed
// with number i.
System::String cAssetBundleAccessTable::ToString() const {
    const NameList names = abNames();
    std::string out = "m_ABnames:\n";
    for (size_t i = 0; i < names.size(); ++i)
        out += "\t" + std::to_string(i) + ":" + names[i].value_or("") + "\n";
    out += "m_sceneFlags;\n";
    if (m_sceneFlags != nullptr)
        for (const Ref<cSceneFlag>& row : *m_sceneFlags)
            if (row != nullptr)
                out += row->ToString(int32_t(names.size())) + "\n";
    return System::String::FromUTF8(out);
}

TAVRO_REGISTER_SCRIPT_CLASS(cSceneFlag, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cSceneFlag::name>();
    klass.Field<&cSceneFlag::flags>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cAssetBundleAccessTable, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cAssetBundleAccessTable::m_ABnames>();
    klass.Field<&cAssetBundleAccessTable::m_sceneFlags>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cAccessTableObject, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&cAccessTableObject::m_accessTable>();
}

} // namespace Tovrin1::Sys
