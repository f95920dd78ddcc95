#pragma once

// The whole textures of the older 2D screens (icon sheets, windows, buttons, filter and sort icons, title and
// detail panels, the shop and item-icon sheets), kept in one static table indexed by eTexInfo: loaded and dropped
// by module (cTexInfoDB's Module), and cut into textured quads by scrap (cTexScrapDB). Screens load a module when
// they open; the duel mode's finaliser releases them all. Main thread.

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/duel/eDuelKeys.h"

#include <array>

namespace Tovrin1::Duel {

class c2dResourceManager {
public:
    // Loads every texture of the module not loaded yet (a destroyed one counts as not loaded). A path holding
    // something other than a texture leaves the entry empty (logged) and is tried again next time.
    static void load4Module(int32_t module);
    static void loadAll();
    static void release4Module(int32_t module);
    static void releaseAll();
    // The table entry, null while not loaded (and always for None); an id outside the table raises
    // IndexOutOfRangeException. createTexObj passes only the scrap table's textures, which all lie inside it.
    static Obj<TavroEngine::Texture> getTexture(eTexInfo id);
    // A quad of the scrap's pixel size showing just its rectangle, named after the scrap; null (logged) while its
    // texture is not loaded.
    static Obj<TavroEngine::GameObject> createTexObj(eTexScrap scrap);

    static inline std::array<Obj<TavroEngine::Texture>, 13> s_Textures;
};

} // namespace Tovrin1::Duel
