/*
 * Builds and drives the orbium entries of a slot screen, and runs two small windows beside them
 * for sorting and filtering. create makes the prefab entry, fills it from an orbium row and gives
 * it the Target and Order it answers with. A touch passes through shared state: the press starts a
 * watch, Update drops it or turns it into a long press, the release stops it, and a click after a
 * reported long press is swallowed. The sort window rebuilds its key entries whenever it is
 * enabled and hands a chosen key to its target by message.
 */
#include "game/custom/UI_ChangeOrbiumItem.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Time.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/WeaponOrbiumWork.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_ChangeOrbiumItem;
    // Target, Order and Parent are not listed because create sets them in code for each entry.
    klass.Fields<&S::iconBg, &S::icon, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew, &S::name, &S::effectType,
                 &S::effectValue, &S::level, &S::filter, &S::ExecutePressTime, &S::TapCheckDistance,
                 &S::audioClipOrbiumEquiment, &S::impossiblePluralEquipFilter>();
    klass.Method<&S::onClick_ChangeOrbiumItem>();
    klass.Method<&S::onPress_ChangeOrbiumItem>();
    klass.Method<&S::onRelease_ChangeOrbiumItem>();
    klass.Method<&S::Update>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeOrbiumSortWindow, "", "Tovrin1.dll") {
    using S = UI_ChangeOrbiumSortWindow;
    klass.Fields<&S::sortParent, &S::target, &S::orbiumParent, &S::favoriteOnOff>();
    klass.Method<&S::OnEnable>();
    // createSortList names this method in a string, so a rename has to change both places.
    klass.Method<&S::onClick_ChangeOrbiumSort>();
    klass.Method<&S::onClick_Favorite>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeOrbiumFilterWindow, "", "Tovrin1.dll") {
    using S = UI_ChangeOrbiumFilterWindow;
    klass.Fields<&S::filterParent, &S::target>();
    klass.Method<&S::OnEnable>();
    klass.Method<&S::onClick_FavoriteOn>();
    klass.Method<&S::onClick_FavoriteOff>();
}

String UI_ChangeOrbiumItem::ItemName(int32_t order, const NString& id) {
    // 24 bytes hold the longest int32_t (11 characters), the underscore and the terminator. Order
    // 7 with id "abc" gives "007_abc", and order 1234 keeps its four digits.
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%03d_", order);
    return String::FromUTF8(prefix) + Text(id);
}

Obj<UI_ChangeOrbiumItem> UI_ChangeOrbiumItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                     const Orbium& orbium, int32_t order,
                                                     bool isEnableImpossiblePluralEquipFilter) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_ChangeOrbiumItem"), ItemName(order, orbium.Id), parent, true);
    Obj<UI_ChangeOrbiumItem> item =
        go != nullptr ? go->GetComponent<UI_ChangeOrbiumItem>() : Obj<UI_ChangeOrbiumItem>();
    if (item == nullptr)
        return item;
    // Must come before setOrbiumData, which ends by working out the plural mark from this flag;
    // set later, the entry would be drawn from the default false.
    item->IsEnableImpossiblePluralEquipFilter = isEnableImpossiblePluralEquipFilter;
    item->setOrbiumData(orbium);
    item->Target = target;
    item->Order = order;
    item->Parent = parent;
    return item;
}

void UI_ChangeOrbiumItem::setOrbiumData(const Orbium& o) {
    // The entry keeps its own copy, so the caller's row need not outlive it. It is stored before
    // the mark is updated at the end, because that step returns early without a row.
    m_Orbium = std::make_shared<Orbium>(o);
    LoadIcon(icon != nullptr ? icon->gameObject() : Obj<GameObject>(), o.AssetName());
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
    Show(isEquip, false);
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(effectType, MenuHelper::getEnumString(o.EffectType));
    SetText(effectValue, Decimal(o.EffectValue()));
    SetText(level, String::Format(Localization::Get(u"Label_UI_ChangeWeaponOrbiumItem_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
    updateImpossiblePluralEquipFilter(nullptr);
}

void UI_ChangeOrbiumItem::updateImpossiblePluralEquipFilter(const std::vector<const Orbium*>* equipOrbiums) {
    if (m_Orbium == nullptr)
        return;
    // The current mark goes in with the slots and the result replaces it, so a later call starts
    // from what this one decided.
    IsEnableImpossiblePluralEquipFilter =
        Tovrin1::Custom::WeaponOrbiumWork::PluralMarkOf(*m_Orbium, equipOrbiums, IsEnableImpossiblePluralEquipFilter);
    Show(impossiblePluralEquipFilter, IsEnableImpossiblePluralEquipFilter);
}

void UI_ChangeOrbiumItem::onClick_ChangeOrbiumItem() {
    Logger::info("Click => ChangeOrbiumItem");
    // The flag is used up here, so exactly one click is swallowed and the next one counts as a tap
    // again.
    if (m_LongPressed) {
        m_LongPressed = false;
        return; // the release that ended a long press
    }
    // Order is the whole payload, so the receiver has to find the orbium by that number. The
    // receiver is matched by method name and none is required, so a misspelt or renamed handler
    // fails without an error.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_ChangeOrbiumItem"), Order,
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_ChangeOrbiumItem::onPress_ChangeOrbiumItem() {
    Logger::info("Press => ChangeOrbiumItem");
    IsTap = true;
    m_LongPressed = false;
    LastTap = TavroEngine::Time::realtimeSinceStartup();
    // This is the entry's own position, not the finger's: the entry moves with the list, which is
    // how Update notices a scroll.
    TapStartPosition = transform()->position();
}

void UI_ChangeOrbiumItem::onRelease_ChangeOrbiumItem() {
    Logger::info("Release => ChangeOrbiumItem");
    // Stops the watch but leaves m_LongPressed alone, since the click handler still has to see it.
    IsTap = false;
}

namespace {
bool InEquipOrbiumTutorial() {
    // Any missing link in the session data counts as not being in the tutorial, so long presses
    // stay available.
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsShowCustomEquipOrbium;
}
} // namespace

void UI_ChangeOrbiumItem::Update() {
    if (IsTap && !InEquipOrbiumTutorial()) {
        // The millisecond part of the time held, not the total: a press that a stall carries past a whole second
        // waits until that second's part reaches the press time.
        const double held = double(TavroEngine::Time::realtimeSinceStartup()) - LastTap;
        // With a press time of 500, a check at 0.52 s gives 520 and fires, while a first check at
        // 1.2 s gives 200 and keeps waiting until about 1.5 s.
        const float part = float(int64_t(held * 1000.0) % 1000);
        if (part < ExecutePressTime) {
            if ((transform()->position() - TapStartPosition).magnitude() > TapCheckDistance)
                IsTap = false; // the list scrolled under the finger
        } else {
            // Ending the watch makes one press report at most one long press; without it the
            // message would repeat on later frames.
            IsTap = false;
            m_LongPressed = true;
            Logger::info("LongPress => ChangeOrbiumItem");
            if (Target != nullptr)
                Target->SendMessage(String(u"onLongPress_ChangeOrbiumItem"), Order,
                                    TavroEngine::SendMessageOptions::DontRequireReceiver);
        }
    }
}

void UI_ChangeOrbiumSortWindow::OnEnable() {
    sortList = {GridBase::SortType::GetTiming, GridBase::SortType::Rarity, GridBase::SortType::Level,
                GridBase::SortType::Category};
    createSortList();
}

void UI_ChangeOrbiumSortWindow::createSortList() {
    if (sortParent == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = sortParent->transform();
    // Old entries go first so that enabling the window again does not double the list. Counting
    // down keeps the remaining indices valid should a child leave the parent at once, and hiding
    // it keeps it from showing beside the new entries until it is destroyed.
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        Obj<GameObject> child = t->GetChild(i)->gameObject();
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
    for (GridBase::SortType key : sortList)
        UI_FilterItem::createItem(gameObject(), sortParent, String(u"Prefabs/UI/UI_ChangeWeaponOrbiumFilterItem"),
                                  String(u"onClick_ChangeOrbiumSort"), key);
}

void UI_ChangeOrbiumSortWindow::onClick_ChangeOrbiumSort(GridBase::SortType sortType) {
    Logger::info("Click => ChangeOrbiumSort");
    // The key travels as a plain int32_t, so the receiver has to turn it back into a SortType.
    if (target != nullptr)
        target->SendMessage(String(u"onChangeActiveSort"), int32_t(sortType),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_ChangeOrbiumSortWindow::onClick_Favorite() {
    Logger::info("Click => ChangeOrbiumFavorite");
    Obj<ChangeWeaponOrbiumGrid> grid =
        orbiumParent != nullptr ? orbiumParent->GetComponent<ChangeWeaponOrbiumGrid>() : Obj<ChangeWeaponOrbiumGrid>();
    // Without the grid there is no switch to flip, so the label stays as it is too.
    if (grid == nullptr)
        return;
    grid->favoritePrior = !grid->favoritePrior;
    SetText(favoriteOnOff, MenuHelper::getFavoriteString(grid->favoritePrior));
}

void UI_ChangeOrbiumFilterWindow::onClick_FavoriteOn() {
    Logger::info("Click => ChangeOrbiumFilter_FavoriteOn");
}

void UI_ChangeOrbiumFilterWindow::onClick_FavoriteOff() {
    Logger::info("Click => ChangeOrbiumFilter_FavoriteOff");
}
