/*
 * Turns load calls into requests queued by bundle name and answers them from the atlas cache or
 * from one download. The public load forms all end in loadIconAssetBundle, which answers a null
 * name or a sprite already carrying the name at once and queues the rest in LoadRequests. A name's
 * presence there means its download is under way, so later requests only join the list. When the
 * atlas arrives, serveAll fills the list's targets and removeLoadedRequest drops the name, which
 * also retires the helper once no name is left.
 */
#include "game/sys/AssetBundleHelper.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/Resources.h"
#include "game/data/model/ModelBase.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cWWW.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"

using Tovrin1::Sys::cWWW;

namespace {
constexpr int32_t kAssetBundleLoadFailed = 202;

using Tovrin1::Sys::cCommonError;

// One completion for every default failure: the user's Title goes back to the title, the rest stay.
const cCommonError::CompleteHandler& DefaultFailedComplete() {
    static const cCommonError::CompleteHandler handler = [](cCommonError::Type choice) {
        if (choice == cCommonError::Type::Title)
            cCommonError::ChangeSceneTitle();
    };
    return handler;
}

// Stands in for the failure handler when the caller passes none.
void DefaultFailed() {
    cCommonError::Process(kAssetBundleLoadFailed, DefaultFailedComplete());
}
} // namespace

// Finds the current helper or makes one, from the prefab when that resource exists and otherwise
// on a bare object, adding the component if the object lacks it. The helper retires when its last
// name is done, so fetch it here for each use instead of keeping the pointer.
Obj<AssetBundleHelper> AssetBundleHelper::Instance() {
    if (instance_ != nullptr)
        return instance_;
    const System::String path = System::String::FromUTF8("Prefabs/Common/AssetBundleHelper");
    const System::String name = System::String::FromUTF8("AssetBundleHelper");
    Obj<TavroEngine::GameObject> go;
    if (TavroEngine::Resources::Load(path).As<TavroEngine::GameObject>() != nullptr)
        go = PrefabFactory::create(path, name, Obj<TavroEngine::GameObject>(), true);
    else
        go = TavroEngine::GameObject::Create(name);
    Obj<AssetBundleHelper> helper = go->GetComponent<AssetBundleHelper>();
    if (helper == nullptr)
        helper = go->AddComponent<AssetBundleHelper>();
    instance_ = helper;
    return instance_;
}

// Held outside the helper object, so cached atlases survive the helper's removal between loads.
std::map<std::string, Obj<UIAtlas>>& AssetBundleHelper::AtlasCaches() {
    static std::map<std::string, Obj<UIAtlas>> s_caches;
    return s_caches;
}

void AssetBundleHelper::Awake() {
    LoadRequests.clear();
}

namespace {
// A null target throws, but an object without a sprite yields a null sprite: the load still runs,
// and its success handler is answered without a widget being filled.
Obj<UISprite> SpriteOf(const Obj<TavroEngine::GameObject>& target) {
    if (target == nullptr)
        throw System::NullReferenceException();
    return target->GetComponent<UISprite>();
}
} // namespace

// A row names its icon through the data model's interface. A row without a name reaches the failure handler
// straight away; the large and small forms append their letter to whatever name there is.
void AssetBundleHelper::loadIcon(const Obj<TavroEngine::GameObject>& target,
                                 const Tovrin1::Model::IAssetBundleIcon& icon, LoadHandler handler,
                                 LoadFaieldHandler failedHandler) {
    // The name is handed on as a pointer so that null can stand for "no name". The local outlives
    // the call, and loadIconAssetBundle copies the text before the download starts, so nothing
    // refers to it later.
    const std::optional<std::string> name = icon.AssetName();
    loadIconAssetBundle(name ? &*name : nullptr, std::move(handler), std::move(failedHandler), SpriteOf(target), {},
                        true);
}
void AssetBundleHelper::loadIconL(const Obj<TavroEngine::GameObject>& target,
                                  const Tovrin1::Model::IAssetBundleIcon& icon, LoadHandler handler,
                                  LoadFaieldHandler failedHandler) {
    loadIconL(target, icon.AssetName().value_or(std::string()), std::move(handler), std::move(failedHandler));
}
void AssetBundleHelper::loadIconS(const Obj<TavroEngine::GameObject>& target,
                                  const Tovrin1::Model::IAssetBundleIcon& icon, LoadHandler handler,
                                  LoadFaieldHandler failedHandler) {
    loadIconS(target, icon.AssetName().value_or(std::string()), std::move(handler), std::move(failedHandler));
}
void AssetBundleHelper::loadIcon(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                                 LoadHandler handler, LoadFaieldHandler failedHandler) {
    loadIconAssetBundle(&assetName, std::move(handler), std::move(failedHandler), SpriteOf(target), {}, true);
}
void AssetBundleHelper::loadIconL(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                                  LoadHandler handler, LoadFaieldHandler failedHandler) {
    // The size letter is part of the bundle name: "sword" asks for "swordL", which is queued and
    // cached apart from "sword" and "swordS".
    const std::string name = assetName + "L";
    loadIconAssetBundle(&name, std::move(handler), std::move(failedHandler), SpriteOf(target), {}, true);
}
void AssetBundleHelper::loadIconS(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                                  LoadHandler handler, LoadFaieldHandler failedHandler) {
    const std::string name = assetName + "S";
    loadIconAssetBundle(&name, std::move(handler), std::move(failedHandler), SpriteOf(target), {}, true);
}
// Passing false only keeps the downloaded atlas out of the cache. The cache is still searched, so
// a name already stored by an icon load is served from there.
void AssetBundleHelper::loadSprite(const Obj<TavroEngine::GameObject>& target, const std::string& assetName,
                                   LoadHandler handler, LoadFaieldHandler failedHandler) {
    loadIconAssetBundle(&assetName, std::move(handler), std::move(failedHandler), SpriteOf(target), {}, false);
}
void AssetBundleHelper::loadTexture(const Obj<TavroEngine::Material>& targetMaterial, const std::string& assetName,
                                    LoadHandler handler, LoadFaieldHandler failedHandler) {
    loadIconAssetBundle(&assetName, std::move(handler), std::move(failedHandler), {}, targetMaterial, false);
}

// The common path behind all load forms. The quick answers come first and leave LoadRequests
// untouched; after them the request is queued, then served from the cache, left waiting behind a
// running download, or made the start of a new one.
void AssetBundleHelper::loadIconAssetBundle(const std::string* assetbundle, LoadHandler success,
                                            LoadFaieldHandler failed, const Obj<UISprite>& target,
                                            const Obj<TavroEngine::Material>& targetMaterial, bool isCache) {
    // Both handlers are filled in here, so the code that answers a request can call them without
    // testing for an empty function.
    if (!success)
        success = [](const Obj<TavroEngine::GameObject>&) {};
    if (!failed)
        failed = DefaultFailed;
    RequestContainer request(target, targetMaterial, std::move(success), std::move(failed));
    if (assetbundle == nullptr) {
        request.Failed()();
        return;
    }
    const std::string key = *assetbundle;
    if (target != nullptr && target->spriteName() == System::String::FromUTF8(key)) {
        request.Success()(target->gameObject());
        return;
    }
    if (target != nullptr)
        target->set_atlas(nullptr); // blank while loading
    const LoadHandler ownSuccess = request.Success();
    const LoadFaieldHandler ownFailed = request.Failed();
    // The waiting requests are filled the way this call's own target is. A call with neither a sprite nor a
    // material lets each request pick its own, so the widgets that waited behind it still get their icon.
    const ServeForm form = target != nullptr           ? ServeForm::Sprite
                           : targetMaterial != nullptr ? ServeForm::Material
                                                       : ServeForm::Each;
    // Queued before the cache is searched, because serveAll works from the list and would
    // otherwise miss this request.
    const bool first = addIfNotExistsLoadRequest(key, request);
    auto cached = AtlasCaches().find(key);
    // An entry holding a null atlas counts as a miss, and the name is downloaded again.
    if (cached != AtlasCaches().end() && cached->second != nullptr) {
        // Copied out of the map because a success handler run by serveAll may call
        // ClearAtlasCaches, which would invalidate the iterator.
        const Obj<UIAtlas> atlas = cached->second;
        serveAll(key, atlas, form);
        removeLoadedRequest(key);
        ownSuccess(atlas->gameObject());
        return;
    }
    // With three widgets asking for "sword" during one download, the first gets true and goes on
    // to load; the other two stop here and are filled by the first one's callback.
    if (!first)
        return;
    Obj<AssetBundleHelper> self(this);
    loadAssetBundle(key, [self, key, isCache, ownFailed, form](const Obj<UIAtlas>& atlas) {
        // The download can outlast the helper; the callback must then stop before it touches the
        // request lists.
        if (self == nullptr)
            return;
        if (atlas != nullptr) {
            self->serveAll(key, atlas, form);
            // This is the flag of the request that started the download. An icon that waited
            // behind a loadSprite call for the same name is filled, but the atlas is not cached.
            if (isCache)
                AtlasCaches()[key] = atlas;
        } else if (ownFailed) {
            // Only the request that started the download hears of the failure: one error for one name, however
            // many widgets waited for it; the others are dropped with the name's list.
            ownFailed();
        }
        // Needed after success and failure alike: a name left in the list would count as still
        // downloading, and later requests would wait for an answer that never comes. It stays last
        // because it may remove the helper.
        self->removeLoadedRequest(key);
    });
}

// Returns true only for the request that opens the name's list; that caller is the one who must
// start the download.
bool AssetBundleHelper::addIfNotExistsLoadRequest(const std::string& key, RequestContainer request) {
    auto it = LoadRequests.find(key);
    if (it == LoadRequests.end()) {
        LoadRequests[key].push_back(std::move(request));
        return true;
    }
    it->second.push_back(std::move(request));
    return false;
}

void AssetBundleHelper::serve(const std::string& key, const Obj<UIAtlas>& atlas, const RequestContainer& request,
                              ServeForm form) {
    if (form == ServeForm::Each)
        form = request.Target() != nullptr ? ServeForm::Sprite : ServeForm::Material;
    if (form == ServeForm::Sprite && request.Target() != nullptr) {
        request.Target()->set_atlas(atlas);
        request.Target()->set_spriteName(System::String::FromUTF8(key));
    } else if (form == ServeForm::Material && request.TargetMaterial() != nullptr) {
        const Ref<UISpriteData> sprite = atlas->GetSprite(System::String::FromUTF8(key));
        Obj<TavroEngine::Texture> texture = atlas->texture();
        // A sprite missing from the atlas or a texture without size leaves the material as it was;
        // the size test also keeps the divisions below from dividing by zero.
        if (sprite != nullptr && texture != nullptr && texture->width() > 0 && texture->height() > 0) {
            const float w = float(texture->width()), h = float(texture->height());
            // Sprite y counts down from the texture's top, while the offset counts up from its
            // bottom. On a 256 x 128 texture, a sprite at x 64, y 32 of size 64 x 32 gets offset
            // (0.25, 1 - 64/128 = 0.5) and scale (0.25, 0.25).
            request.TargetMaterial()->set_mainTexture(texture);
            request.TargetMaterial()->set_mainTextureOffset(
                TavroEngine::Vector2(float(sprite->x) / w, 1.0f - float(sprite->y + sprite->height) / h));
            request.TargetMaterial()->set_mainTextureScale(
                TavroEngine::Vector2(float(sprite->width) / w, float(sprite->height) / h));
        }
    }
    // Runs even if no target was changed. The handler must not be empty, which matters to code
    // that calls serve directly with its own request.
    request.Success()(atlas->gameObject());
}

void AssetBundleHelper::serveAll(const std::string& key, const Obj<UIAtlas>& atlas, ServeForm form) {
    // A copy: a success handler may ask for further icons.
    const std::vector<RequestContainer> requests = LoadRequests[key];
    for (const RequestContainer& r : requests)
        serve(key, atlas, r, form);
}

// The helper lives on while any other name is pending, including one that a success handler has
// just requested.
void AssetBundleHelper::removeLoadedRequest(const std::string& key) {
    LoadRequests.erase(key);
    if (!LoadRequests.empty())
        return;
    // Cleared before the removal so that the next Instance call builds a new helper; the
    // comparison leaves the pointer alone when it names another one.
    if (instance_.Get() == this)
        instance_ = nullptr;
    suicide();
}

// Folds every outcome into one call of the handler: the atlas, or null for a failed download, a
// missing bundle, a main asset that is no game object, or one without an atlas.
void AssetBundleHelper::loadAssetBundle(const std::string& assetbundle,
                                        std::function<void(const Obj<UIAtlas>&)> handler) {
    auto onSuccess = [handler](cWWW* www) {
        Obj<UIAtlas> atlas;
        if (Obj<TavroEngine::AssetBundle> bundle = www->assetBundle(); bundle != nullptr) {
            if (Obj<TavroEngine::GameObject> go = bundle->mainAsset().As<TavroEngine::GameObject>(); go != nullptr)
                atlas = go->GetComponent<UIAtlas>();
            // The atlas is used after this point, so false asks for the bundle to be released
            // while the objects loaded from it stay.
            bundle->Unload(false);
        }
        www->Dispose();
        // A bundle whose main asset carries no atlas is a failed load for its requests.
        handler(atlas);
    };
    auto onError = [handler](cWWW* www) {
        www->Dispose();
        handler(Obj<UIAtlas>());
    };
    MakeRef<cWWW>(cWWW::DefaultUrl(), assetbundle, onSuccess, onError);
}

TAVRO_REGISTER_SCRIPT_CLASS(AssetBundleHelper, "", "Tovrin1.dll") {}
