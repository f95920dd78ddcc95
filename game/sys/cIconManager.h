#pragma once

// Icons: every icon is a small asset bundle on the asset server named after it (kind prefix, four-digit number,
// size suffix: iOrbium0012, iBoss0003L) whose main asset is a prefab with a UI-kit atlas showing the icon in the
// lower-left corner of its texture. cIconManager turns kinds and numbers into names, downloads registered icons one
// at a time in registration order, keeps the loaded atlases by name until Clear, and builds quads of an icon's
// nominal size on the 2D layer. A failed download has no handler of its own: it joins the game manager's
// download-failure alert, whose retry fetches it again, after which the names waiting behind it follow. The game
// manager makes the singleton (Setup), steps it (Update) and drops it (Remove); the statics do nothing without it.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptableObject.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eIconKinds.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class UIAtlas;
namespace TavroEngine {
class GameObject;
class Material;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cWWW;

enum class eIcon : int32_t {
    NONE = -1,
    BOSS = 0,
    ENEMY,
    ORBIUM,
    INGREDIENT,
    WEAPON,
    USERICON,
    SUPPORTERa,
    SUPPORTERb,
    EVENT_BANNER,
    MAP,
    BOSSL,
    BIKE,
    ESCORT,
    SUPPORT_SKILL,
    EVENT_BANNERL,
    COSTUME,
    EVENT_BANNERS,
    KOR,
    GEM,
    AP,
    DUMMY,
    EVENT_BANNERR1,
    EVENT_BANNERR2,
    BANNER,
    BANNERL,
    UNISON_PB,
    CHARGE_ROULETTE,
    CHARGE_ROULETTES,
    MAX,
};

// Where icons lie in the project's own files (used when icons are built in): entry n - 1 of `prefab` is number n.
// A stored record of the icon table asset.
class cIconSpec : public System::Object {
    TAVRO_SCRIPT_CLASS(cIconSpec, System::Object)
public:
    cIconSpec() = default;
    cIconSpec(eIcon icon, System::String assetDir, Ref<System::Array<System::String>> prefab)
        : icon(icon), assetDir(std::move(assetDir)), prefab(std::move(prefab)) {}
    eIcon icon = eIcon::BOSS;
    System::String assetDir;
    Ref<System::Array<System::String>> prefab;
};

using cIconTable = Ref<System::Array<Ref<cIconSpec>>>;

// The icon table asset at cIconManager::TABLEOBJ_PATH.
class cIconAssetBundleObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cIconAssetBundleObject, TavroEngine::ScriptableObject)
public:
    cIconTable m_table;
};

// The icon kind of a game-model enumeration whose value is the icon number. User icons are never loaded one by one
// (they come with the user bundle), so they have no RegistLoad shortcut.
template <class E> struct cIconKindOf;
template <eIcon K, bool Loadable = true> struct cIconKind {
    static constexpr eIcon kind = K;
    static constexpr bool loadable = Loadable;
};
template <> struct cIconKindOf<Model::eDuelBoss> : cIconKind<eIcon::BOSS> {};
template <> struct cIconKindOf<Model::eOrbium> : cIconKind<eIcon::ORBIUM> {};
template <> struct cIconKindOf<Model::eIngredient> : cIconKind<eIcon::INGREDIENT> {};
template <> struct cIconKindOf<Model::eWeapon> : cIconKind<eIcon::WEAPON> {};
template <> struct cIconKindOf<Model::eChaseEnemy> : cIconKind<eIcon::ENEMY> {};
template <> struct cIconKindOf<Model::eUserIcon> : cIconKind<eIcon::USERICON, false> {};

class cIconManager : public System::Object {
public:
    static constexpr const char* TABLEOBJ_PATH = "Assets/ABResources/Icon/IconAssetBundleObj.asset";
    // Name prefix and nominal size in pixels of each icon kind (the size suffixes are in the kind table).
    static constexpr const char* ICON_BOSS_PREFIX = "iBoss";
    static constexpr int32_t ICON_BOSS_WIDTH = 128;
    static constexpr int32_t ICON_BOSS_HEIGHT = 64;
    static constexpr const char* ICON_ENEMY_PREFIX = "iEnemy";
    static constexpr int32_t ICON_ENEMY_WIDTH = 128;
    static constexpr int32_t ICON_ENEMY_HEIGHT = 64;
    static constexpr const char* ICON_ORBIUM_PREFIX = "iOrbium";
    static constexpr int32_t ICON_ORBIUM_WIDTH = 114;
    static constexpr int32_t ICON_ORBIUM_HEIGHT = 114;
    static constexpr const char* ICON_INGREDIENT_PREFIX = "iIngredient";
    static constexpr int32_t ICON_INGREDIENT_WIDTH = 114;
    static constexpr int32_t ICON_INGREDIENT_HEIGHT = 114;
    static constexpr const char* ICON_WEAPON_PREFIX = "iWeapon";
    static constexpr int32_t ICON_WEAPON_WIDTH = 114;
    static constexpr int32_t ICON_WEAPON_HEIGHT = 114;
    static constexpr const char* ICON_USER_PREFIX = "iUser";
    static constexpr int32_t ICON_USER_WIDTH = 114;
    static constexpr int32_t ICON_USER_HEIGHT = 114;
    static constexpr const char* ICON_SUPPORTERa_PREFIX = "iSupportA";
    static constexpr int32_t ICON_SUPPORTERa_WIDTH = 114;
    static constexpr int32_t ICON_SUPPORTERa_HEIGHT = 114;
    static constexpr const char* ICON_SUPPORTERb_PREFIX = "iSupportB";
    static constexpr int32_t ICON_SUPPORTERb_WIDTH = 464;
    static constexpr int32_t ICON_SUPPORTERb_HEIGHT = 568;
    static constexpr const char* ICON_EVENT_BANNER_PREFIX = "iEventBanner";
    static constexpr int32_t ICON_EVENT_BANNER_WIDTH = 360;
    static constexpr int32_t ICON_EVENT_BANNER_HEIGHT = 300;
    static constexpr const char* ICON_MAP_PREFIX = "iMap";
    static constexpr int32_t ICON_MAP_WIDTH = 162;
    static constexpr int32_t ICON_MAP_HEIGHT = 92;
    static constexpr const char* ICON_BOSSL_PREFIX = "iBoss";
    static constexpr int32_t ICON_BOSSL_WIDTH = 460;
    static constexpr int32_t ICON_BOSSL_HEIGHT = 180;
    static constexpr const char* ICON_BIKE_PREFIX = "iBike";
    static constexpr int32_t ICON_BIKE_WIDTH = 114;
    static constexpr int32_t ICON_BIKE_HEIGHT = 114;
    static constexpr const char* ICON_ESCORT_PREFIX = "iEscort";
    static constexpr int32_t ICON_ESCORT_WIDTH = 128;
    static constexpr int32_t ICON_ESCORT_HEIGHT = 64;
    static constexpr const char* ICON_SUPPORT_SKILL_PREFIX = "iSupportSkill";
    static constexpr int32_t ICON_SUPPORT_SKILL_WIDTH = 100;
    static constexpr int32_t ICON_SUPPORT_SKILL_HEIGHT = 100;
    static constexpr const char* ICON_EVENT_BANNERL_PREFIX = "iEventBanner";
    static constexpr int32_t ICON_EVENT_BANNERL_WIDTH = 640;
    static constexpr int32_t ICON_EVENT_BANNERL_HEIGHT = 160;
    static constexpr const char* ICON_COSTUME_PREFIX = "iCostume";
    static constexpr int32_t ICON_COSTUME_WIDTH = 114;
    static constexpr int32_t ICON_COSTUME_HEIGHT = 114;
    static constexpr const char* ICON_EVENT_BANNERS_PREFIX = "iEventBanner";
    static constexpr int32_t ICON_EVENT_BANNERS_WIDTH = 600;
    static constexpr int32_t ICON_EVENT_BANNERS_HEIGHT = 90;
    static constexpr const char* ICON_KOR_PREFIX = "iKor";
    static constexpr int32_t ICON_KOR_WIDTH = 114;
    static constexpr int32_t ICON_KOR_HEIGHT = 114;
    static constexpr const char* ICON_GEM_PREFIX = "iGem";
    static constexpr int32_t ICON_GEM_WIDTH = 114;
    static constexpr int32_t ICON_GEM_HEIGHT = 114;
    static constexpr const char* ICON_AP_PREFIX = "iAP";
    static constexpr int32_t ICON_AP_WIDTH = 114;
    static constexpr int32_t ICON_AP_HEIGHT = 114;
    static constexpr const char* ICON_DUMMY_PREFIX = "iDummy";
    static constexpr int32_t ICON_DUMMY_WIDTH = 114;
    static constexpr int32_t ICON_DUMMY_HEIGHT = 114;
    static constexpr const char* ICON_EVENT_BANNERR1_PREFIX = "iEventBanner";
    static constexpr int32_t ICON_EVENT_BANNERR1_WIDTH = 1024;
    static constexpr int32_t ICON_EVENT_BANNERR1_HEIGHT = 180;
    static constexpr const char* ICON_EVENT_BANNERR2_PREFIX = "iEventBanner";
    static constexpr int32_t ICON_EVENT_BANNERR2_WIDTH = 800;
    static constexpr int32_t ICON_EVENT_BANNERR2_HEIGHT = 100;
    static constexpr const char* ICON_BANNER_PREFIX = "iBanner";
    static constexpr int32_t ICON_BANNER_WIDTH = 360;
    static constexpr int32_t ICON_BANNER_HEIGHT = 300;
    static constexpr const char* ICON_BANNERL_PREFIX = "iBanner";
    static constexpr int32_t ICON_BANNERL_WIDTH = 800;
    static constexpr int32_t ICON_BANNERL_HEIGHT = 500;
    static constexpr const char* ICON_UNISON_PB_PREFIX = "iUnison";
    static constexpr int32_t ICON_UNISON_PB_WIDTH = 100;
    static constexpr int32_t ICON_UNISON_PB_HEIGHT = 100;
    static constexpr const char* ICON_CHARGE_ROULETTE_PREFIX = "iChargeRoutelle";
    static constexpr int32_t ICON_CHARGE_ROULETTE_WIDTH = 640;
    static constexpr int32_t ICON_CHARGE_ROULETTE_HEIGHT = 360;
    static constexpr const char* ICON_CHARGE_ROULETTES_PREFIX = "iChargeRoutelle";
    static constexpr int32_t ICON_CHARGE_ROULETTES_WIDTH = 640;
    static constexpr int32_t ICON_CHARGE_ROULETTES_HEIGHT = 360;

    cIconManager();

    // Also hangs `Clear` on the end of every mission: a mission's icons are registered again by the next one.
    static void Setup();
    static void Remove();
    static void Clear();
    static void Update();
    static Ref<cIconManager> instance() { return s_inst; }

    static std::string getName(eIcon icon, int32_t id, bool freeId);
    static int32_t convSupportSkillId(int32_t id);
    static std::string getPrefix(eIcon icon);
    static std::string getSuffix(eIcon icon);
    static int32_t GetWidth(eIcon icon);
    static int32_t GetHeight(eIcon icon);
    // The lowest kind whose prefix begins `name`, or NONE.
    static eIcon getIcon(const std::string& name);
    static bool IsIconName(const std::string& name) { return getIcon(name) != eIcon::NONE; }
    // Kind and number of an icon name; false with both -1 when it is none.
    static bool GetIconId(const std::string& assetName, eIcon& icon, int32_t& id);

    static Obj<TavroEngine::Material> GetMaterial(eIcon icon, int32_t id);
    static Obj<TavroEngine::GameObject> GenerateObj(eIcon icon, int32_t id, eOriginIs originIs);
    static Obj<TavroEngine::GameObject> GenerateObj(const std::string& asset, eOriginIs originIs) {
        return GenerateObj(asset, asset, originIs);
    }
    static Obj<TavroEngine::GameObject> GenerateObj(const std::string& asset, const std::string& name,
                                                    eOriginIs originIs);
    static bool IsLoading() { return s_inst != nullptr && s_inst->isLoading(); }
    static void RegistLoad(const std::string& abName);
    static void RegistLoad(eIcon icon, int32_t id);

    // Typed shortcuts for the model's enumerations (value = icon number).
    template <class E>
    requires(cIconKindOf<E>::loadable)
    static void RegistLoad(E value) { RegistLoad(cIconKindOf<E>::kind, int32_t(value)); }
    template <class E>
    requires requires { cIconKindOf<E>::kind; }
    static Obj<TavroEngine::Material> GetMaterial(E value) { return GetMaterial(cIconKindOf<E>::kind, int32_t(value)); }
    template <class E>
    requires requires { cIconKindOf<E>::kind; }
    static Obj<TavroEngine::GameObject> GenerateObj(E value, eOriginIs originIs) {
        return GenerateObj(cIconKindOf<E>::kind, int32_t(value), originIs);
    }

    // Instance side.
    void loadTable();
    void clear();
    void registLoad(eIcon icon, int32_t id) { registLoad(getName(icon, id, false)); }
    void registLoad(const std::string& abName);
    bool isLoading() const { return m_www != nullptr || !m_load.empty(); }
    void update();
    void onSuccess(cWWW* www);
    // Keeps the atlas of an icon prefab under the icon's name, as its finished download does (for icons loaded by
    // other means: tools and benchmarks). A prefab without an atlas keeps nothing.
    void keepAtlas(const std::string& name, const Obj<TavroEngine::GameObject>& prefab);
    Obj<TavroEngine::Material> getMaterial(eIcon icon, int32_t id) { return getMaterial(getName(icon, id, false)); }
    Obj<TavroEngine::Material> getMaterial(const std::string& name);
    Obj<TavroEngine::Material> getMaterialInclusion(const std::string& name);
    // The built-in prefab path of an icon, or empty.
    std::string getIconPath(const std::string& abName) const;
    Obj<TavroEngine::GameObject> generateObjSub(const Obj<TavroEngine::Material>& mat, int32_t w, int32_t h,
                                                const std::string& name, eOriginIs originIs);
    Obj<TavroEngine::GameObject> generateObj(eIcon icon, int32_t id, eOriginIs originIs);
    // A square icon of the string form's fixed size, on an object named `name`.
    Obj<TavroEngine::GameObject> generateObj(const std::string& abName, const std::string& name, eOriginIs originIs) {
        return generateObjSub(getMaterial(abName), 114, 114, name, originIs);
    }

    void set_table(cIconTable table) { m_table = std::move(table); }
    const std::deque<std::string>& waiting() const { return m_load; }
    Ref<cWWW> inFlight() const; // defined beside cWWW's definition
    bool isLoaded(const std::string& name) const { return m_list.count(name) != 0; }

private:
    void startNext();

    std::map<std::string, Obj<UIAtlas>> m_list;
    std::deque<std::string> m_load;
    Ref<cWWW> m_www;
    cIconTable m_table;

    static inline Ref<cIconManager> s_inst;
};

} // namespace Tovrin1::Sys

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Sys::eIcon)
