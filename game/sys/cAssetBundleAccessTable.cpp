#include "game/sys/cAssetBundleAccessTable.h"

#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"

#include <cstdio>

namespace Tovrin1::Sys {

bool cSceneFlag::Flag(int32_t num) const {
    if (num < 0)
        return false;
    const size_t word = size_t(num) / 32;
    if (word >= flags.size())
        return false;
    return (uint32_t(flags[word]) >> (uint32_t(num) % 32)) & 1u;
}

std::string cSceneFlag::ToString(int32_t size) const {
    char head[32];
    std::snprintf(head, sizeof head, "%20s:", name.substr(0, 20).c_str());
    std::string out = head;
    const int64_t limit = std::min<int64_t>(size, int64_t(flags.size()) * 32);
    for (int64_t i = 0; i < limit; ++i)
        out += Flag(int32_t(i)) ? '1' : '0';
    return out;
}

void cAssetBundleAccessTable::Setup() {
    // The tables are authored assets of the "Param" bundle; their asset class joins when the content builder writes
    // it, so until then the lookup finds nothing and the tables stay empty.
    for (const char* name : {"AccessTable", "MissionAccessTable"}) {
        const std::string path = std::string("Assets/ABResources/Param/") + name + ".asset";
        if (cResources::instance() == nullptr || cResources::Load(path) == nullptr)
            Logger::error(std::string("ASSERT:no cAccessTableObject:") + name);
    }
}

const cSceneFlag* cAssetBundleAccessTable::Row(const std::string& rowName) const {
    for (const Ref<cSceneFlag>& row : m_sceneFlags)
        if (row != nullptr && row->name == rowName)
            return row.Get();
    return nullptr;
}

std::optional<std::vector<std::string>> cAssetBundleAccessTable::List(const std::string& rowName, bool set) const {
    const cSceneFlag* row = Row(rowName);
    if (row == nullptr)
        return std::nullopt;
    std::vector<std::string> out;
    for (size_t i = 0; i < m_ABnames.size(); ++i)
        if (m_ABnames[i] && row->Flag(int32_t(i)) == set)
            out.push_back(*m_ABnames[i]);
    return out;
}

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
        const Model::eDuelBoss boss = GM::cGM::enumParse(name.substr(6), Model::eDuelBoss::None);
        if (boss != Model::eDuelBoss::None)
            out.push_back(boss);
    }
    return out;
}

System::String cAssetBundleAccessTable::ToString() const {
    std::string out = "m_ABnames:\n";
    for (size_t i = 0; i < m_ABnames.size(); ++i)
        out += "\t" + std::to_string(i) + ":" + m_ABnames[i].value_or("") + "\n";
    out += "m_sceneFlags;\n";
    for (const Ref<cSceneFlag>& row : m_sceneFlags)
        if (row != nullptr)
            out += row->ToString(int32_t(m_ABnames.size())) + "\n";
    return System::String::FromUTF8(out);
}

} // namespace Tovrin1::Sys
