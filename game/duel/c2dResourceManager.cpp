/*
 * Keeps a static table of textures that is filled and emptied one module at a time, and cuts
 * single sprites out of them as quads. Loading and releasing both walk ids 1 to 12 and pick those
 * cTexInfoDB assigns to the module, so entry 0 is never filled. createTexObj only reads the table,
 * so a scrap's module has to be loaded before its quad is asked for. A system-layer slot lets code
 * built below the duel empty the whole table.
 */
#include "game/duel/c2dResourceManager.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/data/util/Logger.h"
#include "game/duel/DuelTables.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Texture;

void c2dResourceManager::load4Module(int32_t module) {
    for (int32_t i = 1; i <= 12; ++i) {
        const auto id = eTexInfo(i);
        if (cTexInfoDB::getModule(id) != module || s_Textures[size_t(i)] != nullptr)
            continue;
        const std::string path = cTexInfoDB::getPath(id);
        const Obj<TavroEngine::Object> asset = Tovrin1::Sys::cResources::Load(path);
        // A path that yields no asset is passed over without a log line, and its entry stays null,
        // so the next call for this module tries it again.
        if (asset == nullptr)
            continue;
        s_Textures[size_t(i)] = asset.As<Texture>();
        if (s_Textures[size_t(i)] == nullptr)
            Logger::error("not a texture: " + path);
    }
}

void c2dResourceManager::loadAll() {
    for (int32_t module = 0; module <= 3; ++module)
        load4Module(module);
}

void c2dResourceManager::release4Module(int32_t module) {
    // Only the table's references are dropped here. After this, getTexture gives null for these
    // ids until load4Module runs again.
    for (int32_t i = 1; i <= 12; ++i)
        if (cTexInfoDB::getModule(eTexInfo(i)) == module)
            s_Textures[size_t(i)] = nullptr;
}

void c2dResourceManager::releaseAll() {
    for (int32_t module = 0; module <= 3; ++module)
        release4Module(module);
}

namespace {
// The 2D layer is built below the duel: its older home top frees these textures through the system layer's slot.
const bool s_releaseSlot = (Tovrin1::Sys::AddSysServicesInstaller([] {
                                // The comma expression makes the constant true once the installer
                                // is registered, so the registration runs as part of static
                                // initialisation.
                                Tovrin1::Sys::FillSlot(Tovrin1::Sys::SysServices().duel2dReleaseAll,
                                                       [] { c2dResourceManager::releaseAll(); });
                            }),
                            true);
} // namespace

Obj<Texture> c2dResourceManager::getTexture(eTexInfo id) {
    // An id outside the table (Max among them) is the caller's mistake, not a texture that is missing.
    const auto index = int32_t(id);
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // The table has 13 entries, so 12 is the last valid id and 13 throws.
    if (index < 0 || size_t(index) >= s_Textures.size())
        throw System::IndexOutOfRangeException();
    return s_Textures[size_t(index)];
}

Obj<GameObject> c2dResourceManager::createTexObj(eTexScrap scrap) {
    const auto texture = eTexInfo(cTexScrapDB::getTexture(scrap));
    const Obj<Texture> tex = getTexture(texture);
    if (tex == nullptr) {
        Logger::error("Not Loaded Texture: " + KeyName(texture));
        return nullptr;
    }
    const float offsetX = cTexScrapDB::getOffsetX(scrap), offsetY = cTexScrapDB::getOffsetY(scrap);
    const float scaleX = cTexScrapDB::getScaleX(scrap), scaleY = cTexScrapDB::getScaleY(scrap);
    if (Tovrin1::Sys::cTexObj::instance() == nullptr)
        return nullptr;
    // The scrap's scale is a fraction of the texture, so the product is its size in pixels: a
    // scaleX of 0.25 on a texture 512 wide gives a quad 128 wide.
    const Obj<GameObject> obj =
        Tovrin1::Sys::cTexObj::Generate(tex, scaleX * float(tex->width()), scaleY * float(tex->height()),
                                        TavroEngine::Color(1, 1, 1, 1), Tovrin1::Sys::eOriginIs::LEFT_TOP);
    if (obj == nullptr)
        return nullptr;
    if (const Obj<TavroEngine::Renderer> renderer = obj->GetComponent<TavroEngine::Renderer>(); renderer != nullptr) {
        const Obj<TavroEngine::Material> material = renderer->material();
        material->set_mainTextureOffset(TavroEngine::Vector2(offsetX, offsetY));
        material->set_mainTextureScale(TavroEngine::Vector2(scaleX, scaleY));
    }
    // The 2D layer's shader draws the whole texture whatever the material's offset and scale: the quad's own
    // texture coordinates (its mesh is its own) are cut to the scrap, so the sprite shows just its rectangle.
    if (const Obj<TavroEngine::MeshFilter> filter = obj->GetComponent<TavroEngine::MeshFilter>(); filter != nullptr) {
        if (const Obj<TavroEngine::Mesh> mesh = filter->sharedMesh(); mesh != nullptr) {
            if (const Ref<System::Array<TavroEngine::Vector2>> uv = mesh->uv(); uv != nullptr) {
                // Each coordinate is squeezed into the scrap's rectangle: with offsetX 0.5 and
                // scaleX 0.25, an x of 0 becomes 0.5 and an x of 1 becomes 0.75. The edited array
                // is then handed back to the mesh through set_uv.
                for (TavroEngine::Vector2& p : *uv)
                    p = TavroEngine::Vector2(offsetX + p.x * scaleX, offsetY + p.y * scaleY);
                mesh->set_uv(uv);
            }
        }
    }
    obj->set_name(System::String::FromUTF8(KeyName(scrap)));
    Tovrin1::Sys::cLayout::SetScale(obj->transform());
    return obj;
}

} // namespace Tovrin1::Duel
