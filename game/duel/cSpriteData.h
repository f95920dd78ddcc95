#pragma once

// A sprite name bound to its atlas entry, made per lookup by the duel's 2D helpers: the atlas it comes from, the
// atlas's material and the entry for the name (null when the atlas has no such name). Header-only, so the 2D layer
// can use it without linking the duel. Main thread only.

#include "game/sys/cAtlas.h"
#include "platform/runtime/Exception.h"

#include <string>

namespace Tovrin1::Duel {

class cSpriteData {
public:
    // A missing atlas (or one without its atlas behaviour) is the caller's error: NullReferenceException.
    cSpriteData(const Ref<Sys::cAtlasManager>& atlas, const std::string& name) : m_AtlasManager(atlas) {
        if (atlas == nullptr || atlas->script() == nullptr)
            throw System::NullReferenceException();
        m_Material = atlas->material();
        m_AtlasInfo = atlas->GetInfo(name);
    }

    Ref<Sys::cAtlasManager> m_AtlasManager;
    Ref<Sys::cAtlasInfo> m_AtlasInfo;
    Obj<TavroEngine::Material> m_Material;
};

} // namespace Tovrin1::Duel
