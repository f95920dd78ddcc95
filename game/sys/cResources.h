#pragma once

// The game's registry of assets from asset bundles and its one entry for loading an asset by path. Services ask
// for bundles by name; names queue and download a few at a time (10 slots, 1 on 512 MB devices) through cWWW with
// the cache; each bundle's "AssetList" names its assets by full project path ("Assets/..."), which are loaded and
// kept with a link count, and the bundle's file data is let go. Load(path) answers the registered object, or the
// built-in resource of that path. Removing a bundle drops one link from each listed asset and destroys the assets
// no registered bundle still lists.
//
// A download that opens as no bundle, or whose "AssetList" is missing or unreadable, is a failed download: the name
// is not registered, the slot stays busy and the download joins the download-failure alert, whose retry fetches it
// again. Plain class with one instance (Setup/Remove by the game manager, Update once per frame). Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/cSerializeUtil.h"
#include "platform/runtime/Object.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct ScriptClass;
namespace TavroEngine {
class AssetBundle;
class AsyncOperation;
class GameObject;
class Object;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cWWW;

class cResources : public System::Object {
public:
    static void Setup();
    static void Remove();
    static void Update();
    static Ref<cResources> instance() { return s_inst; }

    static Obj<TavroEngine::Object> Load(const std::string& resPath);
    static Obj<TavroEngine::Object> Load(const std::string& resPath, const ScriptClass* systemTypeInstance);
    // The game object (a prefab) at the path, or null when there is none or the asset there is not one.
    static Obj<TavroEngine::GameObject> LoadGameObject(const std::string& resPath);
    static void RegistAssetBundleLoad(const std::string& abName);
    static void RegistAssetBundleLoad(const std::vector<std::string>& abList);
    // False (and nothing registered) when the bundle is missing or has no readable asset list.
    static bool RegistAssetBundle(const Obj<TavroEngine::AssetBundle>& source, const std::string& abName);
    static void RemoveAssetBundle(const std::string& abName);
    static void RemoveAssetBundle(const std::vector<std::string>& abList);
    static bool IsLoading();
    static bool IsRegistAssetBundle(const std::string& name);
    static float GetLoadRemain();
    static void UnloadUnusedAssets();
    static bool IsUnloadUnusedAssets();
    static void Unload(const Obj<TavroEngine::Object>& obj);
    static void Unload(const std::string& name);
    static void Clear();
    // The first registered path whose file name (with extension) is `fname`; empty when none.
    static std::string FindFile(const std::string& fname);
    // The bundle's asset list; nullopt when the bundle has no readable "AssetList".
    static std::optional<std::vector<std::string>> GetAssetList(const Obj<TavroEngine::AssetBundle>& source);
    // Registers objects loaded by other means under a bundle name, as a bundle's registration would (link counts
    // included); for built-in content and tools.
    static void RegistLoadedAssets(const std::string& abName,
                                   const std::vector<std::pair<std::string, Obj<TavroEngine::Object>>>& assets);
    static bool IsFontMaterial(const std::string& name);
    static bool IsCommonMaterial(const std::string& name) { return name == "Common"; }
    static void Dump();
    // The change log of registrations ("+name", "-name") since the queue last ran empty.
    static const std::string& changeLog() { return ss; }

    int32_t slot() const { return int32_t(m_www.size()); }
    void set_slot(int32_t count);
    // Link count of a registered path (0 when absent).
    int32_t linkCount(const std::string& path) const;

    cResources();

private:
    bool registAssetBundle(const Obj<TavroEngine::AssetBundle>& source, const std::string& abName);
    void removeAssetBundle(const std::string& abName);
    Obj<TavroEngine::Object> load(const std::string& resPath, const ScriptClass* type);
    void registAssetBundleLoad(const std::string& abName);
    void update();
    void startDownload(size_t slotIndex);
    void onSuccess(cWWW* www);
    void unload(const std::string& name);
    void clear();
    void unloadUnusedAssets();
    void enter(const std::string& path, Ref<cObjBox> box);

    std::unordered_map<std::string, Ref<cObjBox>> m_entry;
    // When each entry was made, so "the first registered path" means registration order.
    std::unordered_map<std::string, uint64_t> m_entryOrder;
    uint64_t m_nextEntryOrder = 0;
    std::unordered_map<std::string, std::vector<std::string>> m_regist;
    std::deque<std::string> m_load;
    std::vector<Ref<cWWW>> m_www;
    bool p_cache = false;
    Ref<TavroEngine::AsyncOperation> m_unloadAsync;

    static inline Ref<cResources> s_inst;
    static inline std::string ss;
};

} // namespace Tovrin1::Sys
