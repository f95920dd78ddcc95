#pragma once

// Puts icons, sprites and textures from the asset server on menu widgets. Each icon is a small bundle whose main
// asset is a game object with a UI kit atlas holding a sprite named like the bundle. A request blanks its sprite,
// the bundle downloads once however many widgets wait for it, then every waiting request is served in the form of
// the request that started the download (a sprite gets the atlas and the sprite name; a material gets the atlas
// texture with the sprite's offset and scale) and its success handler runs. Icon atlases stay cached for the run;
// sprites and textures do not. A failed download answers the failure handler of the request that started it (the
// default one is the common error 202 with a return to the title on Title); the other requests waiting for the name are
// dropped unanswered. The helper object removes itself when nothing is pending. Main thread only.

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

    // One waiting request: the widget or material to fill and the handlers to answer.
    class RequestContainer {
    public:
        RequestContainer(Obj<UISprite> target, Obj<TavroEngine::Material> targetMaterial, LoadHandler success,
                         LoadFaieldHandler failed)
            : m_target(std::move(target)), m_targetMaterial(std::move(targetMaterial)), m_success(std::move(success)),
              m_failed(std::move(failed)) {}
        const Obj<UISprite>& Target() const { return m_target; }
        void set_Target(Obj<UISprite> value) { m_target = std::move(value); }
        const Obj<TavroEngine::Material>& TargetMaterial() const { return m_targetMaterial; }
        void set_TargetMaterial(Obj<TavroEngine::Material> value) { m_targetMaterial = std::move(value); }
        const LoadHandler& Success() const { return m_success; }
        void set_Success(LoadHandler value) { m_success = std::move(value); }
        const LoadFaieldHandler& Failed() const { return m_failed; }
        void set_Failed(LoadFaieldHandler value) { m_failed = std::move(value); }

    private:
        Obj<UISprite> m_target;
        Obj<TavroEngine::Material> m_targetMaterial;
        LoadHandler m_success;
        LoadFaieldHandler m_failed;
    };
    // How a name's waiting requests are filled: chosen by the request that serves them.
    enum class ServeForm { Sprite, Material, Each };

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
    // Serves one request from an atlas in `form`; `Each` picks the sprite form when the request has a sprite, else
    // the material form. A request without the form's target is answered without a widget change.
    static void serve(const std::string& key, const Obj<UIAtlas>& atlas, const RequestContainer& request,
                      ServeForm form = ServeForm::Each);

private:
    void Awake();
    void loadIconAssetBundle(const std::string* assetbundle, LoadHandler success, LoadFaieldHandler failed,
                             const Obj<UISprite>& target, const Obj<TavroEngine::Material>& targetMaterial,
                             bool isCache);
    bool addIfNotExistsLoadRequest(const std::string& key, RequestContainer request);
    void serveAll(const std::string& key, const Obj<UIAtlas>& atlas, ServeForm form);
    void removeLoadedRequest(const std::string& key);
    void loadAssetBundle(const std::string& assetbundle, std::function<void(const Obj<UIAtlas>&)> handler);

    std::map<std::string, std::vector<RequestContainer>> LoadRequests;
    static inline Obj<AssetBundleHelper> instance_;
};
