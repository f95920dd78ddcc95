#pragma once

// An atlas prefab registered at a resource path with sprites of the given names, all of one size, laid in a row on
// a square page and without a material: for tests and benchmarks that look at which sprites are made and where, and
// what making and changing them costs, not at how they draw.

#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cResources.h"

namespace RouletteTests {

inline void RegisterAtlas(const std::string& path, const std::vector<std::string>& names, int width = 16,
                          int height = 10, int page = 256) {
    using Tovrin1::Sys::cAtlasInfo;
    Obj<mbAtlas> atlas = TavroEngine::GameObject::Create(System::String::FromUTF8(path))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = page;
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    float x = 0;
    for (const std::string& name : names) {
        atlas->m_info->Add(MakeRef<cAtlasInfo>(System::String::FromUTF8(name), x / float(page), 0.0f,
                                               float(width) / float(page), float(height) / float(page), width,
                                               height));
        x += float(width + 1);
    }
    atlas->transform()->set_position(TavroEngine::Vector3(5000, 5000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, atlas->gameObject()}});
}

} // namespace RouletteTests
