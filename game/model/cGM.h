#pragma once

// The game model's parsers and names (cGM), and the model identifiers of characters, weapons and bikes, shared by the
// duel and the menus' model displays, and the names derived from them. Each enumeration holds None = 0, then one member
// per model named by its kind letter (p, w, b) and six digits, in value order, then Max. A model's asset bundle is
// "Duel_" + member name and its prefab is "Assets/Fixdata/Duel/model_prefab/" + member name + ".prefab". Stateless; any
// thread.

#include "platform/runtime/ScriptTraits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin1::Model {
enum class eDuelBoss : int32_t;
}

namespace Tovrin1::GM {

enum class eCharaId : int32_t { None = 0, p001001, p001002, p001003, p001005, p001006, p001007, Max };
// w001001 to w001063 are 1 to 63.
enum class eWeapon : int32_t { None = 0, Max = 64 };
// b001001 to b001027 are 1 to 27, b001001_06 is 28, b002001 to b002035 are 29 to 63.
enum class eBike : int32_t { None = 0, Max = 64 };

class cGM {
public:
    static constexpr std::string_view DuelAssetBundlePrefix = "Duel_";
    static constexpr std::string_view ModelPrefabPath = "Assets/Fixdata/Duel/model_prefab/";

    // The member name ("p001001", "w001005", "b001001_06", "None", "Max"); empty for a value that names no member.
    static std::string Name(eCharaId id);
    static std::string Name(eWeapon id);
    static std::string Name(eBike id);

    static std::string getAssetBundleName(eCharaId id) { return std::string(DuelAssetBundlePrefix) + Name(id); }
    static std::string getAssetBundleName(eWeapon id) { return std::string(DuelAssetBundlePrefix) + Name(id); }
    static std::string getAssetBundleName(eBike id) { return std::string(DuelAssetBundlePrefix) + Name(id); }
    static std::string getModelPrefabPath(eCharaId id) { return std::string(ModelPrefabPath) + Name(id) + ".prefab"; }
    static std::string getModelPrefabPath(eWeapon id) { return std::string(ModelPrefabPath) + Name(id) + ".prefab"; }
    static std::string getModelPrefabPath(eBike id) { return std::string(ModelPrefabPath) + Name(id) + ".prefab"; }

    // The member whose name is `str`; `def` for an empty text or one that names no member.
    static eCharaId enumParse(std::string_view str, eCharaId def);
    static eWeapon enumParse(std::string_view str, eWeapon def);
    static eBike enumParse(std::string_view str, eBike def);
    // The duel boss whose name equals `str` exactly, else `def` (eDuelBoss.h).
    static Model::eDuelBoss enumParse(const std::string& str, Model::eDuelBoss def);

    // The member whose value is the decimal number in `str`; `def` for an empty or malformed text and for a value
    // outside the models (1 to Max - 1).
    static eCharaId intParse(std::string_view str, eCharaId def);
    static eWeapon intParse(std::string_view str, eWeapon def);
    static eBike intParse(std::string_view str, eBike def);
    template <class E> static E intParse(const std::optional<std::string>& str, E def) {
        return str ? intParse(std::string_view(*str), def) : def;
    }

    // The category of a model: the three digits after the kind letter (b002003 is 2); 0 for None or Max.
    template <class E> static int32_t Category(E id) {
        const std::string name = Name(id);
        return name.size() >= 7 && name != "None" ? std::stoi(name.substr(1, 3)) : 0;
    }
};

} // namespace Tovrin1::GM

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::GM::eCharaId)
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::GM::eWeapon)
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::GM::eBike)
