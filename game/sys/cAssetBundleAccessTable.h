#pragma once

// Which asset bundles each scene, and each mission, needs: one column per bundle name, one row per scene (or
// mission), a set bit meaning the row uses the bundle (bit n is bit n mod 32 of flags[n div 32]; bits beyond the
// array are clear). The scene manager asks the scene table before and after a scene; the mission table names the
// duel bosses whose chase bundles a mission loads. Both tables come from the "Param" bundle; Setup reads them
// through the registry as `cAccessTableObject` assets. A table that is missing stays null and every query on it
// answers an empty list.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptableObject.h"
#include "game/model/eDuelBoss.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin1::Sys {

// One row: the scene or mission name and its bits. Stored with the table asset, so its fields are script fields.
class cSceneFlag : public System::Object {
    TAVRO_SCRIPT_CLASS(cSceneFlag, System::Object)
public:
    cSceneFlag() = default;
    // Copies the flags.
    cSceneFlag(const std::string& name_, const std::vector<int32_t>& flags_);
    bool Flag(int32_t num) const;
    using System::Object::ToString;
    std::string ToString(int32_t size) const;

    System::String name;
    Ref<System::Array<int32_t>> flags;
};

class cAssetBundleAccessTable : public System::Object {
    TAVRO_SCRIPT_CLASS(cAssetBundleAccessTable, System::Object)
public:
    static constexpr int32_t UINT_BIT = 32;
    // A column without a name (null or empty in the stored table) is an empty optional.
    using NameList = std::vector<std::optional<std::string>>;

    cAssetBundleAccessTable() = default;
    cAssetBundleAccessTable(const NameList& ABnames, const std::vector<Ref<cSceneFlag>>& sceneFlags);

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

    NameList abNames() const;
    System::String ToString() const override;
    std::optional<std::vector<std::string>> List(const std::string& rowName, bool set) const;

    Ref<System::Array<System::String>> m_ABnames;
    Ref<System::Array<Ref<cSceneFlag>>> m_sceneFlags;

private:
    const cSceneFlag* Row(const std::string& rowName) const;

    static inline Ref<cAssetBundleAccessTable> s_table;
    static inline Ref<cAssetBundleAccessTable> s_mission;
};

// The table assets of the "Param" bundle ("Assets/ABResources/Param/<name>.asset") are script objects of this class.
class cAccessTableObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cAccessTableObject, TavroEngine::ScriptableObject)
public:
    Ref<cAssetBundleAccessTable> m_accessTable;
};

} // namespace Tovrin1::Sys
