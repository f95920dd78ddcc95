#pragma once

// Puts icons, sprites and textures from the asset server on menu widgets. Each icon is a small bundle whose main
// asset is a game object with a UI kit atlas holding a sprite named like the bundle. A request blanks its sprite,
// the bundle downloads once however many widgets wait for it, then every waiting request is served in its own form
// (a sprite gets the atlas and the sprite name; a material gets the atlas texture with the sprite's offset and
// scale) and its success handler runs. Icon atlases stay cached for the run; sprites and textures do not. A failed
// download answers the failure handler of the request that started it (the default one is the common error 202
// with a return to the title on Title); the other requests waiting for the name are dropped unanswered. The helper object removes itself when nothing is pending.
// Main thread only.

#include "game/data/util/GameObjectUtils.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIAtlas;
class UISprite;
namespace TavroEngine {
class Material;
}
namespace Tovrin1::Model {
class IAssetBundleIcon;
}

class AssetBundleHelper : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AssetBundleHelper, MyScriptBehaviour)
public:
    using LoadHandler = std::function<void(const Obj<TavroEngine::GameObject>&)>;
    using LoadFaieldHandler = std::function<void()>;

    struct RequestContainer {
        Obj<UISprite> Target;
        Obj<TavroEngine::Material> TargetMaterial;
        LoadHandler Success;
        LoadFaieldHandler Failed;
        bool defaultFailed = false;
    };

    static Obj<AssetBundleHelper> Instance();
    static std::map<std::string, Obj<UIAtlas>>& AtlasCaches();
    static void ClearAtlasCaches() { AtlasCaches().clear(); }

    void loadIcon(const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::IAssetBundleIcon& icon,
                  LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadIconL(const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::IAssetBundleIcon& icon,
                   LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadIconS(const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::IAssetBundleIcon& icon,
                   LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadIcon(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                  LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadIconL(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                   LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadIconS(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                   LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadSprite(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                    LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);
    void loadTexture(const Obj<TavroEngine::Material>& targetMaterial, const std::string& assetName,
                     LoadHandler handler = nullptr, LoadFaieldHandler failedHandler = nullptr);

    size_t pendingNames() const { return LoadRequests.size(); }
    // Serves one request from an atlas (sprite form when it has a sprite, else material form).
    static void serve(const std::string& key, const Obj<UIAtlas>& atlas, const RequestContainer& request);

private:
    void Awake();
    void loadIconAssetBundle(const std::string* assetbundle, LoadHandler success, LoadFaieldHandler failed,
                             const Obj<UISprite>& target, const Obj<TavroEngine::Material>& targetMaterial,
                             bool isCache);
    bool addIfNotExistsLoadRequest(const std::string& key, RequestContainer request);
    void serveAll(const std::string& key, const Obj<UIAtlas>& atlas);
    void removeLoadedRequest(const std::string& key);
    void loadAssetBundle(const std::string& assetbundle, std::function<void(const Obj<UIAtlas>&)> handler);

    std::map<std::string, std::vector<RequestContainer>> LoadRequests;
    static inline Obj<AssetBundleHelper> instance_;
};
