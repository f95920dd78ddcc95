#pragma once

// The 2D layer's three sprite atlases, each an atlas prefab (an mbAtlas behaviour, game/sys/cAtlas.h) reached
// through a lazily made single instance: cChaseDuelAtlas (chase HUD, duel and roulette parts, from the registered
// bundles), cCommonAtlas (window, button, line and loading-screen parts, from the built-in resources) and
// cHomeLoadingAtlas (the home loading plate, from the bundles). instance() loads the prefab on first use; Destroy()
// forgets it, so the next instance() loads it anew (the chase/duel atlas is dropped at every mission's end, so the
// next mission reads it from its then-registered bundles). A missing prefab is logged "no prefab:" + path and
// instance() answers null, so the generators built on an atlas answer null as they do before their set-up; the
// next instance() tries again. Main thread only.

#include "game/sys/cAtlas.h"

namespace Tovrin1::Common {

// One atlas singleton; Tag names its prefab.
template <class Tag> class cAtlasSingleton : public Sys::cAtlasManager {
public:
    static Ref<Tag> instance() {
        if (s_inst == nullptr) {
            auto atlas = MakeRef<Tag>();
            if (atlas->script() != nullptr)
                s_inst = atlas;
        }
        return s_inst;
    }
    static void Destroy() { s_inst = nullptr; }

    static inline Ref<Tag> s_inst;

protected:
    cAtlasSingleton() : cAtlasManager(std::string(Tag::PREFAB_PATH)) {}
};

class cChaseDuelAtlas : public cAtlasSingleton<cChaseDuelAtlas> {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseDuel/ChaseDuel.prefab";
};

class cCommonAtlas : public cAtlasSingleton<cCommonAtlas> {
public:
    static constexpr const char* PREFAB_PATH = "Common/Material/Common.prefab";
};

class cHomeLoadingAtlas : public cAtlasSingleton<cHomeLoadingAtlas> {
public:
    static constexpr const char* PREFAB_PATH =
        "Assets/ABResources/Common/CommonModel/HomeLoading/atlas/HomeLoading.prefab";
};

} // namespace Tovrin1::Common
