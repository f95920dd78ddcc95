#pragma once

// Which asset bundles each scene, and each mission, needs: one column per bundle name, one row per scene (or
// mission), a set bit meaning the row uses the bundle (bit n is bit n mod 32 of flags[n div 32]; bits beyond the
// array are clear). The scene manager asks the scene table before and after a scene; the mission table names the
// duel bosses whose chase bundles a mission loads. Both tables come from the "Param" bundle; Setup reads them
// through the registry. A table that is missing stays null and every query on it answers an empty list.
// Main thread only.

#include "game/model/eDuelBoss.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin1::Sys {

class cSceneFlag : public System::Object {
public:
    cSceneFlag(std::string name_, std::vector<int32_t> flags_) : name(std::move(name_)), flags(std::move(flags_)) {}
    bool Flag(int32_t num) const;
    using System::Object::ToString;
    std::string ToString(int32_t size) const;

    std::string name;
    std::vector<int32_t> flags;
};

class cAssetBundleAccessTable : public System::Object {
public:
    static constexpr int32_t UINT_BIT = 32;
    // A column without a name (null in the stored table) is an empty optional.
    using NameList = std::vector<std::optional<std::string>>;

    cAssetBundleAccessTable(NameList ABnames, std::vector<Ref<cSceneFlag>> sceneFlags)
        : m_ABnames(std::move(ABnames)), m_sceneFlags(std::move(sceneFlags)) {}

    static void Setup();
    // Null when the table exists but has no row of that name; empty before Setup.
    static std::optional<std::vector<std::string>> GetLoadList(const std::string& sceneName);
    static std::optional<std::vector<std::string>> GetUnloadList(const std::string& sceneName);
    static std::optional<std::vector<std::string>> GetMissionLoadList(const std::string& missionName);
    static std::optional<std::vector<std::string>> GetMissionUnloadList(const std::string& missionName);
    static std::vector<Model::eDuelBoss> GetMissionBoss(const std::string& missionName);
    static void SetTables(Ref<cAssetBundleAccessTable> scene, Ref<cAssetBundleAccessTable> mission) {
        s_table = std::move(scene);
        s_mission = std::move(mission);
    }

    const NameList& abNames() const { return m_ABnames; }
    System::String ToString() const override;
    std::optional<std::vector<std::string>> List(const std::string& rowName, bool set) const;

    NameList m_ABnames;
    std::vector<Ref<cSceneFlag>> m_sceneFlags;

private:
    const cSceneFlag* Row(const std::string& rowName) const;

    static inline Ref<cAssetBundleAccessTable> s_table;
    static inline Ref<cAssetBundleAccessTable> s_mission;
};

} // namespace Tovrin1::Sys
