/*
 * Presents a strengthened weapon: create instantiates the prefab, setData fills it, and the sound
 * players are started last. Which items go into which slots is decided by the functions of
 * CompositionRules, from the counts, the number of slots and the ticket's type; the code here only
 * carries that out. The model arrives later, through a coroutine that setData starts.
 */
#include "game/custom/DirectionStrengthenWeapon.h"

#include "engine/core/log/Log.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/custom/WeaponPresentation.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionStrengthenWeapon, "", "Tovrin1.dll") {
    using D = DirectionStrengthenWeapon;
    klass.Fields<&D::success, &D::greatSuccess, &D::materialIcons, &D::materialIconImages, &D::materialIconBgs,
                 &D::materialRarities, &D::createWeaponParent>();
}

Obj<GameObject> DirectionStrengthenWeapon::create(const Obj<GameObject>& direction, const Weapon* weapon,
                                                  std::vector<Tovrin1::Model::Item>& spent,
                                                  const Tovrin1::Model::Item* ticket) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionStrengthenWeapon"),
                                               String(u"DirectionStrengthenWeapon"), direction, true);
    Obj<DirectionStrengthenWeapon> d =
        go != nullptr ? go->GetComponent<DirectionStrengthenWeapon>() : Obj<DirectionStrengthenWeapon>();
    if (d == nullptr)
        return go;
    // The fill has to come before the search for players: GetComponentsInChildren with false
    // passes over inactive objects, and setData settles which variant and which slots are active.
    const int32_t used = d->setData(weapon, spent, ticket);
    // The timed sounds of the objects left active: the hidden variant's stay silent.
    const Ref<System::Array<Obj<Tovrin1::Duel::mbSePlayerByAnimation>>> players =
        go->GetComponentsInChildren<Tovrin1::Duel::mbSePlayerByAnimation>(false);
    int32_t booted = 0;
    for (int32_t i = 0; players != nullptr && i < players->Length(); ++i)
        if (Obj<Tovrin1::Duel::mbSePlayerByAnimation> p = (*players)[i]) {
            p->boot();
            ++booted;
        }
    PrintfConsole("DirectionStrengthenWeapon: %d sound players started, %d slots shown\n", booted, used);
    return go;
}

int32_t DirectionStrengthenWeapon::setData(const Weapon* weapon, std::vector<Tovrin1::Model::Item>& spent,
                                           const Tovrin1::Model::Item* ticket) {
    const gv* g = gv::Instance();
    DirectionCreateBike::chooseVariant(success, greatSuccess, g != nullptr && g->IsGreatSuccess);
    const std::optional<int32_t> ticketType =
        ticket != nullptr ? std::optional<int32_t>(int32_t(ticket->TicketType)) : std::nullopt;
    // The sort works on the caller's vector and must be done before the counts are taken, because
    // the slot plan refers to materials by their index in `spent`. It is stable: counts 5, 2, 5
    // become 2, 5, 5 with the two fives in their given order.
    if (Tovrin1::Custom::StrengthenPresentationSorts(spent.size(), Count(materialIcons), ticketType))
        std::stable_sort(spent.begin(), spent.end(), [](const Tovrin1::Model::Item& a, const Tovrin1::Model::Item& b) {
            return a.Count < b.Count;
        });
    // counts[i] belongs to spent[i], so `spent` must keep its order from here to the end of the
    // fill.
    std::vector<int64_t> counts;
    for (const Tovrin1::Model::Item& item : spent)
        counts.push_back(item.Count);
    const Tovrin1::Custom::PresentationSlots slots =
        Tovrin1::Custom::StrengthenPresentationSlots(counts, Count(materialIcons), ticketType);
    // The ticket's slot is tested first. It may match a k only when a ticket was given, since
    // `ticket` is dereferenced there without a check of its own.
    for (int32_t k = 0; k < slots.used; ++k) {
        if (k == slots.ticketSlot)
            setIconData(k, *ticket);
        else if (size_t(k) < slots.materials.size())
            setIconData(k, spent[slots.materials[size_t(k)]]);
    }
    // Slots past the used ones are hidden: with 6 slots and 2 used, slots 2 to 5 go.
    for (int32_t k = slots.used; k < Count(materialIcons); ++k)
        Show(At(materialIcons, k), false);
    // The model load outlives this call. The id is passed as a string of its own, so the weapon's
    // row need not stay alive until the bundle is there.
    StartCoroutine(loadModel(createWeaponParent, weapon != nullptr ? weapon->WeaponId.value_or("") : ""));
    return slots.used;
}

// Fills one slot for a material and a ticket alike; both take the consumable background, chosen by
// the item's own rarity and IconBackground.
void DirectionStrengthenWeapon::setIconData(int32_t index, const Tovrin1::Model::Item& item) {
    Show(At(materialIcons, index), true);
    if (const Obj<GameObject> image = At(materialIconImages, index)) // a slot without its icon keeps its frames
        LoadIcon(image, item.AssetName());
    SetSprite(At(materialIconBgs, index),
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, item.Rarity, item.IconBackground));
    SetSprite(At(materialRarities, index), MenuHelper::getRaritySpriteName(item.Rarity));
}

// Not a coroutine body itself: it hands on the shared loader's enumerator, which StartCoroutine
// then runs.
IEnumerator DirectionStrengthenWeapon::loadModel(Obj<GameObject> target, std::string id) {
    return Tovrin1::Custom::LoadPresentationWeaponModel(std::move(target), std::move(id));
}
