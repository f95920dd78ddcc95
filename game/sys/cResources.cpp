/*
 * Keeps a registry of loaded assets by path and counts how many bundles brought each one.
 * Requested bundle names wait in a queue; the per-frame update gives them to free download slots,
 * and a finished download enters its listed assets and hands its slot to the next name. Loading
 * answers from the registry first and otherwise from the engine's own resources. Removing a bundle
 * takes one link from each of its paths, and an asset goes when no link is left. The static
 * functions forward to one instance, which Setup must have made before anything is loaded,
 * unloaded or cleared.
 */
#include "game/sys/cResources.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "game/data/util/Logger.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"

#include <algorithm>

namespace Tovrin1::Sys {

namespace {
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

System::String U(const std::string& s) {
    return System::String::FromUTF8(s);
}

// Info lines reach only the logger's watcher; Load is the most called operation of the game layer, so the texts are
// formed only when one is there.
void LogRes(const char* title, const std::string& name) {
    if (Logger::quietWatched())
        Logger::info(std::string("[cResources] ") + title + " => " + name);
}
void LogRes(const char* title, const std::string& name, const std::string& extra) {
    if (Logger::quietWatched())
        Logger::info(std::string("[cResources] ") + title + " => " + name + ", " + extra);
}

// Bundle prefabs draw text and common parts with the materials the application carries.
void RedirectFontMaterials(const Obj<TavroEngine::GameObject>& prefab) {
    auto renderers = prefab->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (const Obj<TavroEngine::MeshRenderer>& renderer : *renderers) {
        Obj<TavroEngine::Material> mat = renderer->sharedMaterial();
        if (mat == nullptr)
            continue;
        const std::string name = mat->name().ToUTF8();
        // Materials that fail this test stay as the bundle brought them.
        if (!cResources::IsFontMaterial(name))
            continue;
        // IsCommonMaterial picks the folder: a name it rejects, such as font_a, is loaded from
        // Font/font_a.
        const std::string path = cResources::IsCommonMaterial(name) ? "Common/Material/" + name : "Font/" + name;
        // Typed: the common atlas's prefab and page share its material's path.
        renderer->set_sharedMaterial(
            TavroEngine::Resources::Load(U(path), &ScriptClassOf<TavroEngine::Material>()).As<TavroEngine::Material>());
    }
}
} // namespace

// The slot count is the number of downloads that can run side by side; a null slot is free.
cResources::cResources() {
    // One download at a time on the smallest devices.
    m_www.resize(cSysInfo::sysMemory() == eSysMemory::_512M ? 1 : 10);
}

void cResources::Setup() {
    s_inst = MakeRef<cResources>();
    // The map's reflection cube maps are assets of the chase bundles, found here.
    Tovrin1::Map::cMap::s_Loader = [](const std::string& path) { return Load(path).As<TavroEngine::Texture>(); };
    // A mission is ready once the bundles and the icons it registered have loaded.
    Tovrin1::GM::cBattleParam::s_Loading = [] { return IsLoading() || cIconManager::IsLoading(); };
}

void cResources::Remove() {
    // The hooks go before the instance, because the map's loader calls Load, which uses the
    // instance without a null test.
    Tovrin1::Map::cMap::s_Loader = nullptr;
    Tovrin1::GM::cBattleParam::s_Loading = nullptr;
    s_inst->clear();
    s_inst = nullptr;
}

void cResources::Update() {
    if (s_inst != nullptr)
        s_inst->update();
}

// Needs the instance, unlike the registration calls, which do nothing without one.
Obj<TavroEngine::Object> cResources::Load(const std::string& resPath) {
    return s_inst->load(resPath, nullptr);
}

Obj<TavroEngine::Object> cResources::Load(const std::string& resPath, const ScriptClass* type) {
    return s_inst->load(resPath, type);
}

// The class must match exactly for a registered path, so an entry of another class gives null
// here.
Obj<TavroEngine::GameObject> cResources::LoadGameObject(const std::string& resPath) {
    return Load(resPath, &ScriptClassOf<TavroEngine::GameObject>()).As<TavroEngine::GameObject>();
}

void cResources::RegistAssetBundleLoad(const std::string& abName) {
    if (s_inst != nullptr)
        s_inst->registAssetBundleLoad(abName);
}

void cResources::RegistAssetBundleLoad(const std::vector<std::string>& abList) {
    for (const std::string& name : abList)
        RegistAssetBundleLoad(name);
}

// True also when the name was registered before; false without an instance or when the bundle has
// no readable AssetList.
bool cResources::RegistAssetBundle(const Obj<TavroEngine::AssetBundle>& source, const std::string& abName) {
    return s_inst != nullptr && s_inst->registAssetBundle(source, abName);
}

void cResources::RemoveAssetBundle(const std::string& abName) {
    if (s_inst != nullptr)
        s_inst->removeAssetBundle(abName);
}

void cResources::RemoveAssetBundle(const std::vector<std::string>& abList) {
    for (const std::string& name : abList)
        RemoveAssetBundle(name);
}

// True while a name waits or a slot is taken. A download whose bundle could not be registered
// keeps its slot, so this stays true for it.
bool cResources::IsLoading() {
    if (s_inst == nullptr)
        return false;
    if (!s_inst->m_load.empty())
        return true;
    return std::any_of(s_inst->m_www.begin(), s_inst->m_www.end(), [](const Ref<cWWW>& w) { return w != nullptr; });
}

bool cResources::IsRegistAssetBundle(const std::string& name) {
    return s_inst != nullptr && s_inst->m_regist.contains(name);
}

// Counted in downloads: a waiting name counts 1 and a running one the part still to come. Two
// waiting names and one download at 0.25 give 2.75.
float cResources::GetLoadRemain() {
    if (s_inst == nullptr)
        return 0;
    float remain = float(s_inst->m_load.size());
    for (const Ref<cWWW>& w : s_inst->m_www)
        if (w != nullptr)
            remain += 1.0f - w->progress();
    return remain;
}

void cResources::UnloadUnusedAssets() {
    if (s_inst != nullptr)
        s_inst->unloadUnusedAssets();
}

// Stays true until an update finds the sweep done and drops its handle.
bool cResources::IsUnloadUnusedAssets() {
    return s_inst != nullptr && s_inst->m_unloadAsync != nullptr;
}

// Entries are keyed by path, so the object is looked for one by one; an object found in no entry
// is ignored.
void cResources::Unload(const Obj<TavroEngine::Object>& obj) {
    for (auto& [path, box] : s_inst->m_entry) {
        if (box->obj == obj) {
            const std::string key = path; // unload erases the entry
            s_inst->unload(key);
            // The loop must end here, since unload may have erased the element it stands on.
            return;
        }
    }
}

void cResources::Unload(const std::string& name) {
    s_inst->unload(name);
}

void cResources::Clear() {
    s_inst->clear();
}

// Compares only the part after the last slash and returns the whole path: fname "b.png" finds
// "a/b.png". Empty when nothing matches.
std::string cResources::FindFile(const std::string& fname) {
    if (s_inst == nullptr)
        return {};
    // The first match in registration order (the map itself has no order worth keeping).
    const std::string* found = nullptr;
    uint64_t foundOrder = 0;
    for (const auto& [path, box] : s_inst->m_entry) {
        const size_t slash = path.find_last_of('/');
        if ((slash == std::string::npos ? path : path.substr(slash + 1)) != fname)
            continue;
        const uint64_t order = s_inst->m_entryOrder[path];
        if (found == nullptr || order < foundOrder) {
            found = &path;
            foundOrder = order;
        }
    }
    return found != nullptr ? *found : std::string();
}

// The two maps must hold the same paths: FindFile reads the order of each entry, so code that
// erases from one erases from the other as well.
void cResources::enter(const std::string& path, Ref<cObjBox> box) {
    m_entry[path] = std::move(box);
    m_entryOrder[path] = m_nextEntryOrder++;
}

// No value means the list could not be read, which differs from a list that is present but empty:
// the latter still registers.
std::optional<std::vector<std::string>> cResources::GetAssetList(const Obj<TavroEngine::AssetBundle>& source) {
    if (source == nullptr)
        return std::nullopt;
    Obj<TavroEngine::TextAsset> list =
        source->Load(U("AssetList"), &ScriptClassOf<TavroEngine::TextAsset>()).As<TavroEngine::TextAsset>();
    if (list == nullptr)
        return std::nullopt;
    Ref<System::Array<uint8_t>> bytes = list->bytes();
    try {
        // The list is an array of text; any other graph fails as the cast to one would.
        const auto values = System::Runtime::Serialization::StringArrayFromGraph(
            cSerializeUtil::Load(std::vector<uint8_t>(bytes->begin(), bytes->end())));
        if (!values)
            return std::nullopt;
        std::vector<std::string> out;
        out.reserve(values->size());
        // A null element becomes an empty path, so the positions and the size stay those of the
        // stored array.
        for (const auto& v : *values)
            out.push_back(v.value_or(std::string()));
        return out;
    } catch (const System::Exception&) {
        return std::nullopt;
    }
}

// Registers assets the caller has already loaded, with no bundle or AssetList involved. For a path
// that is already entered the earlier object stays and only its link count rises.
void cResources::RegistLoadedAssets(const std::string& abName,
                                    const std::vector<std::pair<std::string, Obj<TavroEngine::Object>>>& assets) {
    // A repeated name must not count its links twice, since removal takes them off only once.
    if (s_inst == nullptr || s_inst->m_regist.contains(abName))
        return;
    std::vector<std::string>& list = s_inst->m_regist[abName];
    for (const auto& [path, obj] : assets) {
        list.push_back(path);
        auto it = s_inst->m_entry.find(path);
        if (it != s_inst->m_entry.end())
            ++it->second->link;
        else
            s_inst->enter(path, MakeRef<cObjBox>(obj));
    }
    // The text gathers here and is logged and cleared by onSuccess when a slot falls free with no
    // name left waiting.
    ss += "+" + abName + "\n";
}

bool cResources::IsFontMaterial(const std::string& name) {
    return name.starts_with("font_") || name == "font24_x" || name == "Common";
}

void cResources::Dump() {
    if (s_inst == nullptr)
        return;
    for (const auto& [path, box] : s_inst->m_entry)
        Logger::info("cResources:" + path);
}

// Refused while loading, because assigning the slots anew would drop the downloads in them.
void cResources::set_slot(int32_t count) {
    if (IsLoading() || count < 0)
        return;
    m_www.assign(size_t(count), nullptr);
}

int32_t cResources::linkCount(const std::string& path) const {
    auto it = m_entry.find(path);
    return it == m_entry.end() ? 0 : it->second->link;
}

// False means nothing was changed, so the same name can be tried again.
bool cResources::registAssetBundle(const Obj<TavroEngine::AssetBundle>& source, const std::string& abName) {
    if (m_regist.contains(abName)) {
        LogRes("Regist Bundle - Already Registed", abName);
        return true;
    }
    std::optional<std::vector<std::string>> list = GetAssetList(source);
    if (!list) {
        // Registering it would leave the name registered with nothing behind it: the caller retries instead.
        Logger::error("[cResources] no AssetList => " + abName);
        return false;
    }
    m_regist[abName] = *list;
    ss += "+" + abName + "\n";
    LogRes("Regist Bundle - Regist", abName);
    for (const std::string& path : *list) {
        auto it = m_entry.find(path);
        if (it != m_entry.end()) {
            // The path came with an earlier bundle: its object is shared and not loaded again, and
            // it now outlives the removal of either bundle alone.
            ++it->second->link;
            LogRes("Regist Bundle - Add Link Count", abName, std::to_string(it->second->link));
            continue;
        }
        Obj<TavroEngine::Object> obj = source->Load(U(path));
        if (obj == nullptr)
            Logger::error("no object:" + path);
        else if (Obj<TavroEngine::GameObject> go = obj.As<TavroEngine::GameObject>(); go != nullptr)
            RedirectFontMaterials(go);
        // A missing object is entered too, as null, so removal finds a link to take off; load then
        // answers null for this path without trying the built-in resources.
        enter(path, MakeRef<cObjBox>(obj));
        LogRes("Regist Bundle - Add Entry", abName, path);
    }
    return true;
}

void cResources::removeAssetBundle(const std::string& abName) {
    auto reg = m_regist.find(abName);
    if (reg == m_regist.end()) {
        LogRes("Remove Bundle - Not Registed", abName);
        return;
    }
    for (const std::string& path : reg->second) {
        auto it = m_entry.find(path);
        if (it == m_entry.end()) {
            LogRes("Remove Bundle - No Entry", abName, path);
            continue;
        }
        // With two links the first removal leaves 1 and the asset stays; the second leaves 0 and
        // it is destroyed.
        if (--it->second->link >= 1)
            continue;
        LogRes("Remove Bundle - Remove", abName, path);
        if (it->second->obj != nullptr)
            TavroEngine::Object::DestroyImmediate(it->second->obj, true);
        it->second->obj = nullptr;
        m_entryOrder.erase(path);
        m_entry.erase(it);
    }
    // Erased last, because the loop above reads the path list this entry owns.
    m_regist.erase(reg);
    ss += "-" + abName + "\n";
}

// A registered path is answered from its entry and its link count does not change: links count
// bundles, not users of the asset.
Obj<TavroEngine::Object> cResources::load(const std::string& resPath, const ScriptClass* type) {
    auto it = m_entry.find(resPath);
    if (it != m_entry.end()) {
        LogRes("Already Loaded", resPath);
        const Obj<TavroEngine::Object>& obj = it->second->obj;
        if (type == nullptr)
            return obj;
        // An exact type: a subclass or base class does not match.
        return obj != nullptr && &obj->GetScriptClass() == type ? obj : Obj<TavroEngine::Object>();
    }
    Obj<TavroEngine::Object> obj;
    if (TavroEngine::Application::isEditor() && resPath.starts_with("Assets/")) {
        // In the authoring tool a path no bundle brought is read from the project and kept here; unless the assets
        // come straight from the project anyway, the missing bundle is worth a notice.
        if (cDebugSetting::assetBundleFrom() != eAssetBundleFrom::INCLUSION) {
            Logger::warning("AssetBundle missing:" + resPath);
            mbGameManager::OpenAssetBundleMissing(resPath);
        }
        obj = TavroEngine::Resources::LoadAssetAtPath(
            U(resPath), type != nullptr ? type : &ScriptClassOf<TavroEngine::Object>());
        p_cache = true;
    } else {
        // The player reads everything else from its built-in resources; such objects are never entered.
        obj = type != nullptr ? TavroEngine::Resources::Load(U(resPath), type) : TavroEngine::Resources::Load(U(resPath));
        p_cache = false;
    }
    // A failed read is not entered, so the next call for the path tries again.
    if (obj != nullptr && p_cache)
        enter(resPath, MakeRef<cObjBox>(obj));
    LogRes("Load", resPath);
    return obj;
}

void cResources::registAssetBundleLoad(const std::string& abName) {
    if (cDebugSetting::assetBundleFrom() == eAssetBundleFrom::INCLUSION)
        return;
    // A name is queued only if it is not registered, not waiting and, by the slot check below, not
    // downloading, so repeated requests cost nothing.
    if (m_regist.contains(abName) || std::find(m_load.begin(), m_load.end(), abName) != m_load.end())
        return;
    for (const Ref<cWWW>& w : m_www)
        if (w != nullptr && w->name() == abName)
            return;
    m_load.push_back(abName);
}

void cResources::update() {
    if (m_unloadAsync != nullptr) {
        // No waiting name is given a slot from here while the sweep for unused assets runs.
        if (!m_unloadAsync->isDone())
            return;
        m_unloadAsync = nullptr;
    }
    for (size_t i = 0; i < m_www.size() && !m_load.empty(); ++i)
        if (m_www[i] == nullptr)
            startDownload(i);
}

// The queue must not be empty; both callers test it first.
void cResources::startDownload(size_t slotIndex) {
    const std::string name = m_load.front();
    m_load.pop_front();
    Ref<cWWW> www = MakeRef<cWWW>(name, true);
    // The slot must hold the download by the time it succeeds, since onSuccess finds the slot by
    // comparing pointers.
    m_www[slotIndex] = www;
    // The registry outlives its downloads' callbacks only while it is the instance; a removed registry ignores them.
    System::WeakReference<cResources> self(this);
    www->set_onSuccess([self](cWWW* done) {
        // Holds the registry alive until the callback returns.
        Ref<System::Object> keep;
        if (cResources* registry = self.Lock(keep))
            registry->onSuccess(done);
    });
}

void cResources::onSuccess(cWWW* www) {
    Obj<TavroEngine::AssetBundle> bundle = www->assetBundle();
    if (!registAssetBundle(bundle, www->name())) {
        // Not a usable bundle: the same as a failed download, retried through the alert.
        if (bundle != nullptr)
            bundle->Unload(true);
        // The slot keeps the download and it is not disposed, so the alert still has an object to
        // retry.
        mbGameManager::OpenWWWError(www);
        return;
    }
    // False lets the bundle go but leaves its loaded assets, which the registry now holds.
    bundle->Unload(false);
    www->Dispose();
    auto slotIt = std::find_if(m_www.begin(), m_www.end(), [www](const Ref<cWWW>& w) { return w.Get() == www; });
    if (slotIt == m_www.end())
        return;
    const size_t slotIndex = size_t(slotIt - m_www.begin());
    if (!m_load.empty()) {
        // Refilling the slot drops its reference to www, so www is not touched after this.
        startDownload(slotIndex);
        return;
    }
    m_www[slotIndex] = nullptr;
    ss += "entry:" + std::to_string(m_entry.size()) + " regist:" + std::to_string(m_regist.size()) + "\n";
    Logger::info(ss);
    ss.clear();
}

// Gives up one link by path and leaves the bundle lists alone; when the bundle is removed later,
// it finds no entry for an unloaded path and skips it.
void cResources::unload(const std::string& name) {
    auto it = m_entry.find(name);
    if (it == m_entry.end())
        return;
    if (--it->second->link > 0)
        return;
    // Taken before the erase, which destroys the box that holds it.
    Obj<TavroEngine::Object> obj = it->second->obj;
    m_entryOrder.erase(name);
    m_entry.erase(it);
    if (obj != nullptr)
        TavroEngine::Resources::UnloadAsset(obj);
}

// Entries are dropped without destroying their objects one by one; the sweep frees those nobody
// uses. Waiting names and running downloads are kept and still register afterwards.
void cResources::clear() {
    m_entry.clear();
    m_entryOrder.clear();
    m_regist.clear();
    unloadUnusedAssets();
}

void cResources::unloadUnusedAssets() {
    // One sweep at a time: a request made while one runs is covered by its handle and starts no
    // second.
    if (m_unloadAsync == nullptr)
        m_unloadAsync = TavroEngine::Resources::UnloadUnusedAssets();
}

} // namespace Tovrin1::Sys
