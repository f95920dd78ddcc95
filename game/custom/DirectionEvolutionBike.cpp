/*
 * Shows an evolution's result in one of two ways. Bikes and orbiums share DirectionEvolutionIcons:
 * their create functions reduce the rows to three icons, and make builds the prefab and fills it
 * at once. Weapons use models instead: setData starts the coroutine loadModels, which loads the
 * base weapon, then the spent weapon or the ticket's icon, then the evolved weapon, one after
 * another, and switches the content on at the end. That coroutine runs over several frames, so it
 * works on copies of the ids and the ticket and tests its component again after waiting.
 */
#include "game/custom/DirectionEvolutionBike.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/model/cGM.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Custom::EvolutionIcon;
using Tovrin1::GM::cGM;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::cResources;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionIcons, "", "Tovrin1.dll") {
    using D = DirectionEvolutionIcons;
    klass.Fields<&D::success, &D::greatSuccess, &D::icons, &D::iconBgs, &D::rarities>();
}
TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionBike, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionOrbium, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionWeapon, "", "Tovrin1.dll") {
    using D = DirectionEvolutionWeapon;
    klass.Fields<&D::success, &D::greatSuccess, &D::baseWeaponParent, &D::addWeaponParent, &D::evolveWeaponParent,
                 &D::ticketParent, &D::ticketIcon, &D::ticketIconBg, &D::ticketRarity>();
}

namespace {

// Without a gv instance the plain success objects are shown.
bool GreatSuccessNow() {
    const gv* g = gv::Instance();
    return g != nullptr && g->IsGreatSuccess;
}

// An icon triple: the icon loaded from the row's asset name (none for an empty position), the background by the
// item kind, the rarity and the icon background, the rarity frame.
void SetEvolutionIcon(const Obj<GameObject>& icon, const Obj<UISprite>& bg, const Obj<UISprite>& rarity,
                      const EvolutionIcon& shown, GameEnum::Item kind, GameEnum::IconBackground background) {
    // A missing and an empty name are treated alike: the icon object is left as it is, while the
    // background and the rarity frame are still set from the rarity.
    if (shown.assetName && !shown.assetName->empty())
        LoadIcon(icon, shown.assetName);
    SetSprite(bg, MenuHelper::getIconBgSpriteName(kind, shown.rarity, background));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(shown.rarity));
}

// Used for the log line only; every kind other than Orbium reads as a bike, which fits the two
// kinds passed in here.
const char* EvolutionKindName(GameEnum::Item kind) {
    return kind == GameEnum::Item::Orbium ? "orbium" : "bike";
}

} // namespace

void DirectionEvolutionIcons::setIcons(const std::array<EvolutionIcon, 3>& shown, GameEnum::Item kind) {
    DirectionCreateBike::chooseVariant(success, greatSuccess, GreatSuccessNow());
    // Positions past the three have no row to show; arrays shorter than three show what they hold.
    for (int32_t i = 0; i < Count(icons) && i < 3; ++i)
        SetEvolutionIcon(At(icons, i), At(iconBgs, i), At(rarities, i), shown[size_t(i)], kind,
                         GameEnum::IconBackground::KorAndGem);
    PrintfConsole("DirectionEvolution: %s icons %s, %s, %s\n", EvolutionKindName(kind),
                  shown[0].assetName.value_or("-").c_str(), shown[1].assetName.value_or("-").c_str(),
                  shown[2].assetName.value_or("-").c_str());
}

// The prefab name serves as both path and object name: DirectionEvolutionBike is built from
// Prefabs/UI/DirectionEvolutionBike. The component is looked up by the shared base type, so one
// body serves bikes and orbiums. If the prefab or the component is not found, nothing is filled
// and go is returned as it is.
Obj<GameObject> DirectionEvolutionIcons::make(const char16_t* prefab, const Obj<GameObject>& direction,
                                              const std::array<EvolutionIcon, 3>& shown, GameEnum::Item kind) {
    const String name(prefab);
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/") + name, name, direction, true);
    if (Obj<DirectionEvolutionIcons> d =
            go != nullptr ? go->GetComponent<DirectionEvolutionIcons>() : Obj<DirectionEvolutionIcons>())
        d->setIcons(shown, kind);
    return go;
}

Obj<GameObject> DirectionEvolutionBike::create(const Obj<GameObject>& direction, const Tovrin1::Model::Bike* base,
                                               const Tovrin1::Model::Bike* material, const Tovrin1::Model::Bike* raised,
                                               const Tovrin1::Model::Item* ticket) {
    // The argument order changes here: create takes the raised row before the ticket,
    // EvolutionIconsOf takes the ticket before the raised row.
    return make(u"DirectionEvolutionBike", direction, Tovrin1::Custom::EvolutionIconsOf(base, material, ticket, raised),
                GameEnum::Item::Bike);
}

Obj<GameObject> DirectionEvolutionOrbium::create(const Obj<GameObject>& direction, const Tovrin1::Model::Orbium* base,
                                                 const Tovrin1::Model::Orbium* added,
                                                 const Tovrin1::Model::Orbium* evolved,
                                                 const Tovrin1::Model::Item* ticket) {
    return make(u"DirectionEvolutionOrbium", direction, Tovrin1::Custom::EvolutionIconsOf(base, added, ticket, evolved),
                GameEnum::Item::Orbium);
}

// ---- the weapon's models ----------------------------------------------------------------------------------------

Obj<GameObject> DirectionEvolutionWeapon::create(const Obj<GameObject>& direction, const Tovrin1::Model::Weapon* base,
                                                 const Tovrin1::Model::Weapon* material,
                                                 const Tovrin1::Model::Weapon* raised,
                                                 const Tovrin1::Model::Item* ticket) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionEvolutionWeapon"),
                                               String(u"DirectionEvolutionWeapon"), direction, true);
    if (Obj<DirectionEvolutionWeapon> d =
            go != nullptr ? go->GetComponent<DirectionEvolutionWeapon>() : Obj<DirectionEvolutionWeapon>())
        d->setData(base, material, ticket, raised);
    return go;
}

// Switches the first child rather than this object, so the object whose component runs loadModels
// is not itself switched. Without children it does nothing.
void DirectionEvolutionWeapon::setActive(bool f) {
    const Obj<Transform> t = transform();
    if (t->childCount() > 0)
        t->GetChild(0)->gameObject()->SetActive(f);
}

void DirectionEvolutionWeapon::setData(const Tovrin1::Model::Weapon* base, const Tovrin1::Model::Weapon* material,
                                       const Tovrin1::Model::Item* ticket, const Tovrin1::Model::Weapon* raised) {
    DirectionCreateBike::chooseVariant(success, greatSuccess, GreatSuccessNow());
    // A null row and a row without an id both become an empty string. The coroutine gets strings
    // and a copy of the ticket because the rows behind these pointers need not outlive this call.
    auto id = [](const Tovrin1::Model::Weapon* w) { return w != nullptr ? w->WeaponId.value_or("") : std::string(); };
    StartCoroutine(loadModels(Obj<DirectionEvolutionWeapon>(this), id(base), material != nullptr, id(material),
                              ticket != nullptr ? std::optional<Tovrin1::Model::Item>(*ticket) : std::nullopt,
                              id(raised)));
}

// Does its work in a single step and then waits one frame. It is a coroutine so that loadModels
// can step it in the same way as a model load.
IEnumerator DirectionEvolutionWeapon::loadIcon(Obj<DirectionEvolutionWeapon> self, Tovrin1::Model::Item item) {
    if (self == nullptr)
        co_return;
    // The ticket's own icon background, as every consumable's.
    SetEvolutionIcon(self->ticketIcon, self->ticketIconBg, self->ticketRarity, {item.AssetName(), item.Rarity},
                     GameEnum::Item::Consume, item.IconBackground);
    co_yield nullptr;
}

IEnumerator DirectionEvolutionWeapon::loadModels(Obj<DirectionEvolutionWeapon> self, std::string baseId,
                                                 bool useMaterial, std::string materialId,
                                                 std::optional<Tovrin1::Model::Item> ticket, std::string raisedId) {
    if (self == nullptr)
        co_return;
    // The inner load is stepped by hand, one step per frame. self is tested before each step, so
    // once the component is gone the load is not resumed.
    for (IEnumerator step = loadModel(self->baseWeaponParent, baseId); self != nullptr && step.MoveNext();)
        co_yield nullptr;
    // The loop above ends either because the load finished or because the component went away;
    // only this test tells the two apart before self is used again.
    if (self == nullptr)
        co_return;
    // The spent weapon's model, or the ticket's icon triple in its place.
    if (useMaterial) {
        Show(self->ticketParent, false);
        for (IEnumerator step = loadModel(self->addWeaponParent, materialId); self != nullptr && step.MoveNext();)
            co_yield nullptr;
    } else {
        Show(self->addWeaponParent, false);
        if (ticket)
            for (IEnumerator step = loadIcon(self, *ticket); self != nullptr && step.MoveNext();)
                co_yield nullptr;
    }
    if (self == nullptr)
        co_return;
    for (IEnumerator step = loadModel(self->evolveWeaponParent, raisedId); self != nullptr && step.MoveNext();)
        co_yield nullptr;
    // One more frame passes between the last load and the switching on, and the component can go
    // away during it, hence the further test.
    co_yield nullptr;
    if (self == nullptr)
        co_return;
    self->setActive(true);
    PrintfConsole("DirectionEvolutionWeapon: shown with %s\n", useMaterial ? "three models" : "the ticket");
}

// Puts one weapon model where the placeholder stands. The expected hierarchy is target, its first
// child as the mount, and the mount's first child as the placeholder. target is a handle taken by
// value and is tested only after the wait, since it may be destroyed meanwhile.
IEnumerator DirectionEvolutionWeapon::loadModel(Obj<GameObject> target, std::string id) {
    const Tovrin1::GM::eWeapon model = cGM::intParse(std::string_view(id), Tovrin1::GM::eWeapon(1));
    const std::string bundle = cGM::getAssetBundleName(model);
    const std::string path = cGM::getModelPrefabPath(model);
    const bool inclusion =
        Tovrin1_Debug::cDebugSetting::assetBundleFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION;
    // With INCLUSION no bundle is requested and nothing is awaited, so the whole load finishes in
    // its first step.
    if (!inclusion) {
        cResources::RegistAssetBundleLoad(bundle);
        // Tested first after one frame, also when the bundle is there already; a bundle that never registers keeps
        // the presentation hidden until the screen ends it.
        do
            co_yield nullptr;
        while (!cResources::IsRegistAssetBundle(bundle));
    }
    Obj<GameObject> weapon = cMisc::CreateObj(path);
    if (weapon == nullptr || target == nullptr)
        co_return; // reported by the loader ("no prefab:")
    cMisc::SetLayerRecursively(weapon, Tovrin1::Sys::eLayer::mdl_enemy);
    const Obj<Transform> holder = target->transform();
    if (holder->childCount() == 0) {
        // Without a mount the new model has no place to go, so it is destroyed rather than left
        // loose in the scene.
        TavroEngine::Object::Destroy(weapon);
        co_return;
    }
    const Obj<Transform> mount = holder->GetChild(0);
    if (mount->childCount() > 0)
        TavroEngine::Object::Destroy(mount->GetChild(0)->gameObject()); // the placeholder
    const Obj<Transform> t = weapon->transform();
    // The parent is set first because the local values below are relative to it: zero offset, no
    // rotation and unit scale make the model take over the mount's own placement.
    t->set_parent(mount);
    t->set_localPosition(Vector3(0, 0, 0));
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
    PrintfConsole("DirectionEvolutionWeapon: model %s placed\n", path.c_str());
}
