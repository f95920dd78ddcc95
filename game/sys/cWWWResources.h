#pragma once

// Downloads a list of textures by name from one base URL, a fixed number at a time (4 when given 0 or less), and
// keeps them by name until releaseAll. Names already held, waiting or downloading are not asked twice; each
// completion starts the next waiting name; a failed file is logged and skipped (asking again downloads it again).
// releaseAll forgets running downloads (a late completion still adds its texture) and destroys the held textures.
// The downloads are plain requests, not through the bundle cache, which answers bundles only.
// Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace TavroEngine {
class Texture2D;
}

namespace Tovrin1::Sys {

class cWWW;

class cWWWResources : public System::Object {
public:
    cWWWResources(std::string url, int32_t one_time_load_number);

    int32_t OneTimeLoadNumber() const { return m_OneTimeLoadNumber; }
    void loadTextureList(const std::vector<std::string>* file_list);
    bool isLoading() const { return m_Loading; }
    Obj<TavroEngine::Texture2D> getTexture(const std::string& file_name) const;
    void releaseAll();
    size_t waitingCount() const { return m_LoadList.size(); }

private:
    void startLoad();
    void onSuccess(cWWW* www);
    void onError(cWWW* www);
    void endLoad(cWWW* www);

    bool m_Loading = false;
    int32_t m_OneTimeLoadNumber;
    std::string m_Url;
    std::map<std::string, Obj<TavroEngine::Texture2D>> m_Textures;
    std::vector<Ref<cWWW>> m_LoadObjects;
    std::deque<std::string> m_LoadList;
};

} // namespace Tovrin1::Sys
