/*
 * Turns icon kinds and numbers into asset names and back, fetches the named bundles one at a time
 * and builds textured quads from the atlases they hold. A registered name waits in m_load until
 * update starts the first download; onSuccess stores the atlas in m_list and starts the next one
 * itself. Drawing looks the name up there and yields null until the atlas has arrived. With
 * built-in icons nothing is queued: the prefab path comes from m_table, which the constructor
 * loads. The statics forward to the singleton, so Setup has to come first.
 */
#include "game/sys/cIconManager.h"

#include <algorithm>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cResources.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/UIAtlas.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

namespace Tovrin1::Sys {

using TavroEngine::GameObject;
using TavroEngine::Material;

namespace {
// One row of the kind table, which is indexed by the eIcon value. A new kind needs its row at the
// same position: a row left out at the end would hold null pointers, which the prefix tests cannot
// take.
struct IconKind {
    const char* prefix;
    const char* suffix;
    int32_t width, height;
};
// Pastes the stem into the names of the header constants, so a row cannot mix the prefix of one
// kind with the size of another. BOSSL gives "iBoss", "L", 460 and 180.
#define ICON_KIND(stem, suffix)                                                                                      \
    { cIconManager::ICON_##stem##_PREFIX, suffix, cIconManager::ICON_##stem##_WIDTH, cIconManager::ICON_##stem##_HEIGHT }
// By kind value.
constexpr IconKind kIconKinds[int32_t(eIcon::MAX)] = {
    ICON_KIND(BOSS, ""),
    ICON_KIND(ENEMY, ""),
    ICON_KIND(ORBIUM, ""),
    ICON_KIND(INGREDIENT, ""),
    ICON_KIND(WEAPON, ""),
    ICON_KIND(USER, ""),
    ICON_KIND(SUPPORTERa, ""),
    ICON_KIND(SUPPORTERb, ""),
    ICON_KIND(EVENT_BANNER, ""),
    ICON_KIND(MAP, ""),
    ICON_KIND(BOSSL, "L"),
    ICON_KIND(BIKE, ""),
    ICON_KIND(ESCORT, ""),
    ICON_KIND(SUPPORT_SKILL, ""),
    ICON_KIND(EVENT_BANNERL, "L"),
    ICON_KIND(COSTUME, ""),
    ICON_KIND(EVENT_BANNERS, "S"),
    ICON_KIND(KOR, ""),
    ICON_KIND(GEM, ""),
    ICON_KIND(AP, ""),
    ICON_KIND(DUMMY, ""),
    ICON_KIND(EVENT_BANNERR1, "R1"),
    ICON_KIND(EVENT_BANNERR2, "R2"),
    ICON_KIND(BANNER, ""),
    ICON_KIND(BANNERL, "L"),
    ICON_KIND(UNISON_PB, ""),
    ICON_KIND(CHARGE_ROULETTE, ""),
    ICON_KIND(CHARGE_ROULETTES, "S"),
};
#undef ICON_KIND

// Null for NONE, MAX and values outside the table, with an error logged on each such call; callers
// fall back to an empty text or 0.
const IconKind* IconKindAt(eIcon icon) {
    const int32_t k = int32_t(icon);
    if (k < 0 || k >= int32_t(eIcon::MAX)) {
        Logger::error("no icon enum");
        return nullptr;
    }
    return &kIconKinds[k];
}

// "{0:0000}": at least four digits, the sign in front.
std::string IconNumberText(int32_t n) {
    // Widened to 64 bits first, since the magnitude of the lowest int32_t does not fit in 32. 12
    // gives "0012", -5 gives "-0005" and 12345 stays as it is.
    const int64_t magnitude = std::llabs(int64_t(n));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

bool IconNameStartsWith(const std::string& s, const std::string& prefix) {
    // compare stops at the end of s, so a name shorter than the prefix is a plain mismatch.
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool IconNameEndsWith(const std::string& s, const std::string& suffix) {
    // The length test must come first: the unsigned subtraction would wrap for a name shorter than
    // the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(cIconSpec, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cIconSpec::icon, &cIconSpec::assetDir, &cIconSpec::prefab>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cIconAssetBundleObject, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&cIconAssetBundleObject::m_table>();
}

// --- names

std::string cIconManager::getName(eIcon icon, int32_t id, bool freeId) {
    // Without freeId, kinds that have a single picture use number 1 whatever id is passed, and
    // support skills go through their number table. KOR with 7 gives "iKor0001"; SUPPORT_SKILL
    // with 8 gives "iSupportSkill0011", or "iSupportSkill0008" when freeId is set.
    if (!freeId) {
        switch (icon) {
        case eIcon::KOR:
        case eIcon::GEM:
        case eIcon::AP:
        case eIcon::DUMMY:
            id = 1;
            break;
        case eIcon::SUPPORT_SKILL:
            id = convSupportSkillId(id);
            break;
        default:
            break;
        }
    }
    return getPrefix(icon) + IconNumberText(id) + getSuffix(icon);
}

int32_t cIconManager::convSupportSkillId(int32_t id) {
    static constexpr int32_t kIds[] = {2, 3, 4, 5, 6, 7, 11};
    // Ids 2 to 8 index the table from 0, so 2 stays 2 and 8 becomes 11; any other id falls back to
    // picture 1.
    return id < 2 || id > 8 ? 1 : kIds[id - 2];
}

std::string cIconManager::getPrefix(eIcon icon) {
    const IconKind* kind = IconKindAt(icon);
    return kind != nullptr ? kind->prefix : "";
}

std::string cIconManager::getSuffix(eIcon icon) {
    // Tests the range itself instead of calling IconKindAt, so getName logs a bad kind once,
    // through getPrefix, and not twice.
    const int32_t k = int32_t(icon);
    return k >= 0 && k < int32_t(eIcon::MAX) ? kIconKinds[k].suffix : "";
}

int32_t cIconManager::GetWidth(eIcon icon) {
    const IconKind* kind = IconKindAt(icon);
    return kind != nullptr ? kind->width : 0;
}

int32_t cIconManager::GetHeight(eIcon icon) {
    const IconKind* kind = IconKindAt(icon);
    return kind != nullptr ? kind->height : 0;
}

eIcon cIconManager::getIcon(const std::string& name) {
    for (int32_t k = 0; k < int32_t(eIcon::MAX); ++k)
        if (IconNameStartsWith(name, kIconKinds[k].prefix))
            return eIcon(k);
    return eIcon::NONE;
}

// Reverses getName as far as the number in the name: "iOrbium0012" gives ORBIUM and 12. Support
// skill numbers are not mapped back, so "iSupportSkill0011" gives 11, not the skill id 8.
bool cIconManager::GetIconId(const std::string& assetName, eIcon& icon, int32_t& id) {
    for (int32_t k = 0; k < int32_t(eIcon::MAX); ++k) {
        const IconKind& kind = kIconKinds[k];
        if (!IconNameStartsWith(assetName, kind.prefix))
            continue;
        // The whole rest is the number, so names with a suffix never read as one.
        const int32_t n = cMisc::intParse(System::String::FromUTF8(assetName.substr(std::string(kind.prefix).size())), 0);
        // Zero is also the fallback passed to the parse, so a rest that is no number and a number
        // below 1 are both passed over.
        if (n <= 0)
            continue;
        if (kind.suffix[0] == '\0' || IconNameEndsWith(assetName, kind.suffix)) {
            icon = eIcon(k);
            id = n;
            return true;
        }
    }
    icon = eIcon::NONE;
    id = -1;
    return false;
}

// --- statics over the singleton

void cIconManager::Setup() {
    s_inst = MakeRef<cIconManager>();
    // The step calls the static Clear rather than holding this instance, so it acts on whichever
    // manager exists at mission end and does nothing after Remove.
    Tovrin1::GM::cBattleParam::SetMissionEndStep("icon cache", [] { Clear(); });
}

void cIconManager::Remove() {
    // Emptying the queue first matters because a running download keeps the manager alive: with
    // names still waiting, onSuccess would go on fetching them after the removal.
    Clear();
    s_inst = nullptr;
}

void cIconManager::Clear() {
    if (s_inst != nullptr)
        s_inst->clear();
}

void cIconManager::Update() {
    if (s_inst != nullptr)
        s_inst->update();
}

Obj<Material> cIconManager::GetMaterial(eIcon icon, int32_t id) {
    return s_inst != nullptr ? s_inst->getMaterial(icon, id) : nullptr;
}

Obj<GameObject> cIconManager::GenerateObj(eIcon icon, int32_t id, eOriginIs originIs) {
    return s_inst != nullptr ? s_inst->generateObj(icon, id, originIs) : nullptr;
}

Obj<GameObject> cIconManager::GenerateObj(const std::string& asset, const std::string& name, eOriginIs originIs) {
    return s_inst != nullptr ? s_inst->generateObj(asset, name, originIs) : nullptr;
}

void cIconManager::RegistLoad(const std::string& abName) {
    if (s_inst != nullptr)
        s_inst->registLoad(abName);
}

void cIconManager::RegistLoad(eIcon icon, int32_t id) {
    if (s_inst != nullptr)
        s_inst->registLoad(icon, id);
}

// --- instance

cIconManager::cIconManager() {
    if (Tovrin1_Debug::cDebugSetting::iconFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION)
        loadTable();
}

void cIconManager::loadTable() {
    Obj<cIconAssetBundleObject> table =
        TavroEngine::Resources::LoadAssetAtPath<cIconAssetBundleObject>(System::String::FromUTF8(TABLEOBJ_PATH));
    Tovrin1_Debug::cDebug::Assert(table != nullptr, "no cIconAssetBundleObj");
    if (table == nullptr)
        return;
    m_table = table->m_table;
}

// Leaves m_www alone: a download already running finishes, and its atlas is stored in the emptied
// list.
void cIconManager::clear() {
    m_list.clear();
    m_load.clear();
}

void cIconManager::registLoad(const std::string& abName) {
    if (Tovrin1_Debug::cDebugSetting::iconFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION)
        return;
    // Names already loaded or waiting are dropped here, so callers may register the same icon
    // repeatedly.
    if (m_list.count(abName) != 0)
        return;
    for (const std::string& waiting : m_load)
        if (waiting == abName)
            return;
    m_load.push_back(abName);
}

// Starts a chain of downloads when none is running; later links are started by onSuccess. A start
// is put off while unused assets are being unloaded.
void cIconManager::update() {
    if (cResources::IsUnloadUnusedAssets())
        return;
    if (m_www != nullptr || m_load.empty())
        return;
    startNext();
}

// Needs a non-empty queue, which both callers check. The name is copied before pop_front, which
// destroys the string front refers to.
void cIconManager::startNext() {
    const std::string name = m_load.front();
    m_load.pop_front();
    m_www = MakeRef<cWWW>(name, true);
    // The download holds the manager until it completes; a manager removed meanwhile only stores into itself.
    Ref<cIconManager> self(this);
    m_www->set_onSuccess([self](cWWW* www) { self->onSuccess(www); });
}

void cIconManager::onSuccess(cWWW* www) {
    // Both ways on from here replace or clear m_www, which could drop the last reference to www
    // while its own callback is still running.
    Ref<cWWW> keep(www);
    Obj<TavroEngine::AssetBundle> bundle = www->assetBundle();
    if (bundle == nullptr) {
        // A download that does not open as a bundle failed like any other: it stays in flight, joins the game
        // manager's alert and is retried from there; the icons behind it wait.
        mbGameManager::OpenWWWError(www);
        return;
    }
    // The atlas is taken out before the bundle is unloaded, and the download that supplied the
    // bundle is disposed of last.
    keepAtlas(www->name(), bundle->mainAsset().As<GameObject>());
    bundle->Unload(false);
    www->Dispose();
    // Clearing m_www lets update start a new chain when more names are registered.
    if (m_load.empty())
        m_www = nullptr;
    else
        startNext();
}

void cIconManager::keepAtlas(const std::string& name, const Obj<GameObject>& prefab) {
    if (prefab == nullptr)
        return;
    // A name registered again while its download was in flight is fetched a second time; the icons already drawn
    // keep the first atlas.
    // A prefab without an atlas stores nothing, so the name can be registered again.
    const Obj<UIAtlas> atlas = prefab->GetComponent<UIAtlas>();
    if (atlas == nullptr)
        return;
    // The subscript creates an entry, and an entry alone makes registLoad treat the name as
    // loaded, so this comes after the atlas test.
    Obj<UIAtlas>& stored = m_list[name];
    if (stored == nullptr)
        stored = atlas;
}

Obj<Material> cIconManager::getMaterial(const std::string& name) {
    if (Tovrin1_Debug::cDebugSetting::iconFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION)
        return getMaterialInclusion(name);
    // Uses find, as a subscript would leave an empty entry for a name merely asked about and block
    // its later registration.
    auto it = m_list.find(name);
    if (it == m_list.end() || it->second == nullptr)
        return nullptr;
    return it->second->spriteMaterial();
}

// Loads the prefab on every call and stores nothing in m_list, so isLoaded stays false for icons
// obtained this way.
Obj<Material> cIconManager::getMaterialInclusion(const std::string& name) {
    const std::string path = getIconPath(name);
    if (path.empty())
        return nullptr;
    Obj<GameObject> prefab = TavroEngine::Resources::LoadAssetAtPath<GameObject>(System::String::FromUTF8(path));
    if (prefab == nullptr)
        return nullptr;
    Obj<UIAtlas> atlas = prefab->GetComponent<UIAtlas>();
    return atlas != nullptr ? atlas->spriteMaterial() : nullptr;
}

std::string cIconManager::getIconPath(const std::string& abName) const {
    const eIcon k = getIcon(abName);
    // NONE is ruled out before the kind serves as an index, since its value is -1. A table shorter
    // than the list of kinds, or one with empty rows, gives no path.
    if (m_table == nullptr || k == eIcon::NONE || int32_t(k) >= m_table->Length() || (*m_table)[int32_t(k)] == nullptr)
        return "";
    const cIconSpec& spec = *(*m_table)[int32_t(k)];
    // Numbers in names count from 1, the array from 0: "iOrbium0012" reads row 2 and its prefab
    // entry 11.
    const int32_t n = cMisc::intParse(System::String::FromUTF8(abName.substr(getPrefix(k).size())), 0);
    if (spec.prefab == nullptr || n < 1 || n > spec.prefab->Length())
        return "";
    return spec.assetDir.ToUTF8() + (*spec.prefab)[n - 1].ToUTF8() + ".prefab";
}

Obj<GameObject> cIconManager::generateObjSub(const Obj<Material>& mat, int32_t w, int32_t h, const std::string& name,
                                             eOriginIs originIs) {
    if (mat == nullptr)
        return nullptr;
    Obj<TavroEngine::Texture> tex = mat->mainTexture();
    // Without a texture the nominal size stands in, which makes u and v 1. A 114 x 114 icon on a
    // 128 x 128 texture gives 0.890625 for both.
    const float W = tex != nullptr ? float(tex->width()) : float(w);
    const float H = tex != nullptr ? float(tex->height()) : float(h);
    // The lower-left w x h pixels of the texture, one world unit per pixel: an icon picture is drawn at its kind's
    // size, so these cover it (a larger atlas shows only that corner).
    const float u = float(w) / W, v = float(h) / H;
    Obj<TavroEngine::Mesh> mesh = cMisc::updateMesh(
        nullptr, cObjUtil::GetVerticesSimplePlane(float(w), float(h), originIs), cObjUtil::GetUvSimplePlane(0, 0, u, v),
        cObjUtil::GetTrianglesSimplePlane(0), cObjUtil::GetColorsSimplePlane(TavroEngine::Color(1, 1, 1, 1)));
    return cObjUtil::GenerateObj(System::String::FromUTF8(name), mat, mesh);
}

// Does not request a download: the icon must have been registered and loaded, or the material is
// null and so is the result.
Obj<GameObject> cIconManager::generateObj(eIcon icon, int32_t id, eOriginIs originIs) {
    const std::string name = getName(icon, id, false);
    return generateObjSub(getMaterial(name), GetWidth(icon), GetHeight(icon), name, originIs);
}

// Not null after a failed download either, since onSuccess leaves m_www set for the retry.
Ref<cWWW> cIconManager::inFlight() const { return m_www; }

} // namespace Tovrin1::Sys

// Gives the script side the enumerators by name, with the end markers NONE and MAX among them; a
// kind added to eIcon needs its line here too.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Sys::eIcon, "Tovrin1.Sys", "eIcon", "Tovrin1.dll") {
    using E = Tovrin1::Sys::eIcon;
    klass.EnumValue("NONE", E::NONE);
    klass.EnumValue("BOSS", E::BOSS);
    klass.EnumValue("ENEMY", E::ENEMY);
    klass.EnumValue("ORBIUM", E::ORBIUM);
    klass.EnumValue("INGREDIENT", E::INGREDIENT);
    klass.EnumValue("WEAPON", E::WEAPON);
    klass.EnumValue("USERICON", E::USERICON);
    klass.EnumValue("SUPPORTERa", E::SUPPORTERa);
    klass.EnumValue("SUPPORTERb", E::SUPPORTERb);
    klass.EnumValue("EVENT_BANNER", E::EVENT_BANNER);
    klass.EnumValue("MAP", E::MAP);
    klass.EnumValue("BOSSL", E::BOSSL);
    klass.EnumValue("BIKE", E::BIKE);
    klass.EnumValue("ESCORT", E::ESCORT);
    klass.EnumValue("SUPPORT_SKILL", E::SUPPORT_SKILL);
    klass.EnumValue("EVENT_BANNERL", E::EVENT_BANNERL);
    klass.EnumValue("COSTUME", E::COSTUME);
    klass.EnumValue("EVENT_BANNERS", E::EVENT_BANNERS);
    klass.EnumValue("KOR", E::KOR);
    klass.EnumValue("GEM", E::GEM);
    klass.EnumValue("AP", E::AP);
    klass.EnumValue("DUMMY", E::DUMMY);
    klass.EnumValue("EVENT_BANNERR1", E::EVENT_BANNERR1);
    klass.EnumValue("EVENT_BANNERR2", E::EVENT_BANNERR2);
    klass.EnumValue("BANNER", E::BANNER);
    klass.EnumValue("BANNERL", E::BANNERL);
    klass.EnumValue("UNISON_PB", E::UNISON_PB);
    klass.EnumValue("CHARGE_ROULETTE", E::CHARGE_ROULETTE);
    klass.EnumValue("CHARGE_ROULETTES", E::CHARGE_ROULETTES);
    klass.EnumValue("MAX", E::MAX);
}
