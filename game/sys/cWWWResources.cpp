#include "game/sys/cWWWResources.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Object.h"
#include "game/data/util/Logger.h"
#include "game/sys/cWWW.h"

#include <algorithm>

namespace Tovrin1::Sys {

cWWWResources::cWWWResources(std::string url, int32_t one_time_load_number)
    : m_OneTimeLoadNumber(one_time_load_number <= 0 ? 4 : one_time_load_number), m_Url(std::move(url)),
      m_LoadObjects(size_t(m_OneTimeLoadNumber)) {}

void cWWWResources::loadTextureList(const std::vector<std::string>* file_list) {
    if (file_list == nullptr)
        return;
    for (const std::string& name : *file_list) {
        if (m_Textures.contains(name) || std::find(m_LoadList.begin(), m_LoadList.end(), name) != m_LoadList.end())
            continue;
        const bool running = std::any_of(m_LoadObjects.begin(), m_LoadObjects.end(),
                                         [&](const Ref<cWWW>& w) { return w != nullptr && w->name() == name; });
        if (!running)
            m_LoadList.push_back(name);
    }
    startLoad();
}

void cWWWResources::startLoad() {
    if (m_LoadList.empty())
        return;
    for (Ref<cWWW>& entry : m_LoadObjects) {
        if (m_LoadList.empty())
            break;
        if (entry != nullptr)
            continue;
        std::string name = m_LoadList.front();
        m_LoadList.pop_front();
        // The completions hold this object: a running download keeps it alive, as its callback needs it. The file
        // is an image, not a bundle: asked through the bundle cache it would come back without a texture, so it is
        // a plain request (server file name and version query as for bundles all the same).
        Ref<cWWWResources> self(this);
        entry = MakeRef<cWWW>(
            m_Url, std::move(name), [self](cWWW* w) { self->onSuccess(w); }, [self](cWWW* w) { self->onError(w); },
            false);
    }
    m_Loading = true;
}

void cWWWResources::onSuccess(cWWW* www) {
    Logger::info(www->name() + ": load success!");
    m_Textures[www->name()] = www->texture();
    endLoad(www);
}

void cWWWResources::onError(cWWW* www) {
    Logger::error(www->name() + ": load error!");
    endLoad(www);
}

void cWWWResources::endLoad(cWWW* www) {
    for (Ref<cWWW>& entry : m_LoadObjects)
        if (entry.Get() == www)
            entry = nullptr;
    startLoad();
    if (std::all_of(m_LoadObjects.begin(), m_LoadObjects.end(), [](const Ref<cWWW>& w) { return w == nullptr; }))
        m_Loading = false;
}

Obj<TavroEngine::Texture2D> cWWWResources::getTexture(const std::string& file_name) const {
    auto it = m_Textures.find(file_name);
    return it == m_Textures.end() ? Obj<TavroEngine::Texture2D>() : it->second;
}

void cWWWResources::releaseAll() {
    m_LoadList.clear();
    for (Ref<cWWW>& entry : m_LoadObjects)
        entry = nullptr;
    m_Loading = false;
    for (auto& [name, texture] : m_Textures)
        if (texture != nullptr)
            TavroEngine::Object::Destroy(texture);
    m_Textures.clear();
}

} // namespace Tovrin1::Sys
