/*
 * Holds the steps of veyl composition that the bike's and the weapon's screens share, from the
 * hub's widgets to the end of the presentation. The hub reads its counts one after the other,
 * fills itself and opens a selection; the choice of catalyst and booster is kept in gv, where the
 * preview, the request's material and the presentation pick it up. An orbium in gv takes
 * precedence over a stone wherever the catalyst is read. The presentation darkens the menus when
 * it starts, and they stay dark until it is ended here.
 */
#include "game/custom/VeylComposeShared.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/custom/VeylDirectionRules.h"
#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using System::String;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;
using VeylParam = Tovrin1::Network::PreCompositionResponse::VeylCompositionParam;
using VeylEffect = Tovrin1::Network::PreCompositionResponse::VeylCompositionEffect;

namespace Tovrin1::Custom {

namespace {
// An element's or the physical value: its number outlined, or the zero text plain.
void ShowVeylValue(const Obj<UILabel>& label, int64_t v) {
    if (label == nullptr)
        return;
    // Text and style are both set for zero and nonzero, because the same label is refilled: a
    // value that falls from 12 to 0 must lose its outline as well.
    label->set_text(v == 0 ? Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero") : Decimal(v));
    label->set_effectStyle(v == 0 ? UILabel::Effect::None : UILabel::Effect::Outline);
}
void EnableVeylButton(const Obj<UIButton>& b, bool on) {
    if (b != nullptr)
        b->set_isEnabled(on);
}
// Turns a row's text id into the number the request carries. "57" gives 57; a null id, or text
// that does not start with a number, gives 0.
int64_t RowIdOf(const NString& id) {
    const std::string text = id.value_or("0");
    return int64_t(std::strtoll(text.c_str(), nullptr, 10));
}
// Finds the preview entry for a booster; the entry without a booster is stored under "0". A null
// id in an entry reads as empty text and so does not match "0". The pointer points into params and
// is valid only as long as that vector is left unchanged.
const VeylParam* VeylParamOf(const std::vector<VeylParam>& params, const std::string& supportItemId) {
    for (const VeylParam& p : params)
        if (p.SupportItemId.value_or("") == supportItemId)
            return &p;
    return nullptr;
}
} // namespace

// Fills the whole hub from one item and the two counts. Visibility and button states are set both
// on and off, so it can run again for another item without leftovers from the last.
void FillVeylHub(const VeylHubWidgets& w, const VeylHubItem& b, int64_t stones, int64_t crumbs) {
    const User* my = My();
    SetText(w.name, Localization::Get(Text(b.name)));
    LoadIcon(w.icon, b.assetName);
    if (w.iconBackground != nullptr)
        SetSprite(w.iconBackground->GetComponent<UISprite>(),
                  MenuHelper::getIconBgSpriteName(b.kind, b.rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(w.rarity, MenuHelper::getRaritySpriteName(b.rarity));
    Show(w.isEquip, b.equipped || b.preset);
    // Equipped wins over preset: an item that is both shows as equipped, and the preset look is
    // used only when it is in a preset alone.
    if (w.isEquip != nullptr)
        MenuHelper::setPresetEquip(w.isEquip, !b.equipped && b.preset);
    Show(w.isProtect, b.isProtected);
    Show(w.isNew, b.isNew);
    Show(w.isAntiEnemy, b.antiEnemy);
    SetText(w.level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"),
                                    Decimal(b.level), Decimal(b.levelCap)));
    // Shows what is left, not what is used: with a limit of 10 and a count of 3 the label gets 7.
    // The frame label below takes the used frames first and the limit second.
    SetText(w.veylEndurance, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylEnduranceValue"),
                                            Decimal(b.veylLimitCount - b.veylCount)));
    SetText(w.veylFrame, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylFrameValue"),
                                        Decimal(b.veylFrames), Decimal(b.veylLimitFrames)));
    SetText(w.total, Decimal(b.total));
    // Shorter label arrays than the item's elements show what exists.
    if (b.elements != nullptr)
        for (int32_t i = 0; i < std::min<int32_t>(Count(w.effectValue), int32_t(b.elements->size())); ++i)
            ShowVeylValue(At(w.effectValue, i), (*b.elements)[size_t(i)]);
    ShowVeylValue(w.physicalValue, b.physical);
    // A null list counts as no elements, which leaves the compatibility widgets as they are.
    const int32_t elements = b.compatibility != nullptr ? int32_t(b.compatibility->size()) : 0;
    for (int32_t i = 0; i < elements; ++i) {
        const int64_t c = (*b.compatibility)[size_t(i)];
        if (Obj<UILabel> text = At(w.veylCompatibility, i)) {
            // Text and stars exclude each other. A compatibility of 0 shows the text, 2 shows the
            // stars, and a negative value hides both.
            text->gameObject()->SetActive(c == 0);
            text->set_text(MenuHelper::getVeylCompatibilityString(c));
        }
        if (Obj<UISprite> stars = At(w.veylCompatibilitySprite, i)) {
            stars->gameObject()->SetActive(c > 0);
            if (c > 0) // the stars of no compatibility are never shown
                stars->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(c));
        }
    }
    // The physical row has no compatibility of its own here and takes the zero text for any item.
    SetText(w.physicalCompotibility, Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero"));
    Show(w.overLimitObject, b.compositionCount > 0);
    SetText(w.overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                             Decimal(b.compositionCount)));
    Show(w.veylCompositionObject, b.veylFrames > 0);
    SetText(
        w.veylCompositionLabel,
        String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"), Decimal(b.veylFrames)));
    const int64_t orbium = my != nullptr ? my->OrbiumCount : 0;
    // The buttons look only at what is there to use, not at the item's limits. An item with full
    // frames therefore keeps its compose buttons lit, and the click explains the refusal through
    // VeylComposeGateOpen.
    EnableVeylButton(w.decompose, b.veylFrames > 0);
    EnableVeylButton(w.stoneCompose, stones > 0);
    EnableVeylButton(w.crumbCompose, crumbs > 0);
    EnableVeylButton(w.orbiumCompose, orbium > 0);
    SetText(w.stoneComposeCount,
            String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_StomeValue"), Decimal(stones)));
    SetText(w.crumbComposeCount,
            String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_CrumbValue"), Decimal(crumbs)));
    // Without user data both orbium figures read 0 and the orbium button is off.
    SetText(w.orbiumComposeCount, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OrbiumValue"),
                                                 Decimal(orbium), Decimal(my != nullptr ? my->LimitedOrbiumCount : 0)));
}

// Gives one entry for each configured booster, in the configured order, so that an index here is
// also the slot's index in the widgets. With A, B, C configured and C, A held, the result is A, a
// placeholder for B, then C. Held items that are not configured are left out, and without gv or a
// configuration the list is empty.
std::vector<Item> VeylBoosterSlots(const std::vector<Item>& held) {
    std::vector<Item> slots;
    const gv* g = gv::Instance();
    const size_t configured = g != nullptr && g->VeylComposeSupportItemId ? g->VeylComposeSupportItemId->size() : 0;
    for (size_t i = 0; i < configured; ++i) {
        const NString& id = (*g->VeylComposeSupportItemId)[i];
        // Takes the first held row with the id; counts of further rows with the same id are not
        // added up.
        const auto row = std::find_if(held.begin(), held.end(), [&id](const Item& r) { return r.ItemId == id; });
        if (row != held.end()) {
            slots.push_back(*row);
            continue;
        }
        // A booster the player does not hold still needs its slot; skipping it would shift the
        // later ones onto the wrong widgets.
        Item placeholder;
        placeholder.ItemId = id;
        // Asset names, rarities and ranks are lists parallel to the ids and may be absent or
        // shorter. Each is checked on its own, and a missing value leaves the placeholder's
        // default.
        if (g->VeylComposeSupportItemAssetName && i < g->VeylComposeSupportItemAssetName->size())
            placeholder.set_AssetName((*g->VeylComposeSupportItemAssetName)[i]);
        if (g->VeylComposeSupportItemRarity && i < g->VeylComposeSupportItemRarity->size())
            placeholder.Rarity = (*g->VeylComposeSupportItemRarity)[i];
        if (g->VeylComposeSupportItemRank && i < g->VeylComposeSupportItemRank->size())
            placeholder.VeylCatalystRank = (*g->VeylComposeSupportItemRank)[i];
        slots.push_back(std::move(placeholder));
    }
    return slots;
}

// Builds the request's material entry from the selection in gv. A chosen stone with id "57" gives
// item_type 9 and user_item_id 57 under "material"; a chosen orbium gives item_type 4 and hides
// any stone still selected.
ReplyMap VeylMaterialAddition() {
    constexpr int64_t kItemOrbium = 4, kItemMaterial = 9; // GameEnum's Item
    const gv* g = gv::Instance();
    ReplyMap material;
    if (g != nullptr && g->VeylComposeSelectedOrbium != nullptr) {
        material.Set("item_type", kItemOrbium);
        material.Set("user_item_id", ReplyValue(RowIdOf(g->VeylComposeSelectedOrbium->Id)));
    } else {
        material.Set("item_type", kItemMaterial);
        // With nothing selected the id is sent as 0, so the entry keeps its shape.
        material.Set("user_item_id", ReplyValue(g != nullptr && g->VeylComposeSelectedVeylStone != nullptr
                                                    ? RowIdOf(g->VeylComposeSelectedVeylStone->Id)
                                                    : int64_t(0)));
    }
    ReplyMap addition;
    addition.Set("material", ReplyValue(std::move(material)));
    return addition;
}

// Draws the preview for the booster now chosen in gv: rates, cost, help text, compose button and
// slot marks. It reads the choice and does not change it, so it is to be run again after
// ToggleVeylBooster has changed the selection.
void ShowVeylChoice(const VeylChoiceWidgets& w, const std::vector<VeylParam>& params,
                    const std::vector<Item>& boosters) {
    const gv* g = gv::Instance();
    const Item* chosen = g != nullptr ? g->VeylComposeSelectedSupportItem.get() : nullptr;
    const VeylParam* base = VeylParamOf(params, "0");
    // Without a booster this is the same entry as base, so each rate is compared with itself.
    const VeylParam* current = VeylParamOf(params, chosen != nullptr ? chosen->ItemId.value_or("") : std::string("0"));
    bool blocked = false;
    if (current != nullptr) {
        for (const VeylEffect& x : current->Effects) {
            const int32_t r = int32_t(x.Rank);
            // Ranks count from 1 and rows from 0: with four rows, ranks 1 to 4 fill rows 0 to 3,
            // and 0 or 5 is skipped.
            if (r < 1 || r > Count(w.veylRate))
                continue; // a rank outside the rows has no row to show
            // Stays empty when the plain entry has no such rank, which is different from a plain
            // rate of 0.
            std::optional<int64_t> baseRate;
            if (base != nullptr)
                for (const VeylEffect& y : base->Effects)
                    if (y.Rank == x.Rank) {
                        baseRate = y.Rate; // the first of the rank, should the preview repeat one
                        break;
                    }
            const VeylRateLook look = VeylRateLookOf(x.Rate, baseRate);
            // Both start empty, so an unchanged rate also wipes the mark left by the booster
            // chosen before.
            String prefix, mark;
            if (look.mark == RateMark::Up) {
                prefix = w.rateUp;
                mark = prefix + Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_RateUp");
            } else if (look.mark == RateMark::Down) {
                prefix = w.rateDown;
                mark = prefix + Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_RateDown");
            }
            SetText(At(w.veylRate, r - 1),
                    prefix +
                        String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_RateValue"),
                                       String::FromUTF8(PercentText(look.percent))));
            SetText(At(w.veylRateUpDown, r - 1), mark);
            // The added value is the chosen entry's own and carries no comparison with the plain
            // one.
            SetText(At(w.veylElementAddValue, r - 1), Decimal(x.AddValue));
        }
        SetText(w.cost, MenuHelper::getKorString(current->Cost));
        if (w.cost != nullptr)
            w.cost->set_color(MenuHelper::getNecessaryCostTextColor(current->Cost));
        const User* my = My();
        // A cost equal to the money held passes: 500 against 500 is fine, 501 is not. This test
        // comes first, so a player who lacks both money and booster reads about the money. Without
        // user data the cost blocks nothing.
        if (my != nullptr && current->Cost > my->Kor) {
            blocked = true;
            Show(w.composeHelpObject, true);
            SetText(w.composeHelpLabel, Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_CostOver"));
        } else if (chosen != nullptr && chosen->Count <= 0) {
            // blocked is left alone here because the button's own condition below checks the
            // booster's count.
            Show(w.composeHelpObject, true);
            SetText(w.composeHelpLabel,
                    Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_SuppoprtItemNotExist"));
        } else {
            // Takes away the help of an earlier choice once neither reason applies.
            Show(w.composeHelpObject, false);
        }
    }
    SetText(w.composeLabel,
            Localization::Get(chosen != nullptr ? u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_ComposeWithSupport"
                                                : u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_Compose"));
    if (w.composeButton != nullptr)
        w.composeButton->set_isEnabled(!blocked && (chosen == nullptr || chosen->Count > 0));
    for (size_t i = 0; i < boosters.size(); ++i) {
        const int32_t slot = int32_t(i);
        // Compares ids, not addresses, because the selection in gv is a copy of the slot's item.
        const bool on = chosen != nullptr && chosen->ItemId == boosters[i].ItemId;
        Show(At(w.supportItemIconEffect, slot), on);
        // Both colours are needed, since a slot switches between them; a caller that leaves one
        // out keeps its icons untinted.
        if (w.enableColor != nullptr && w.disableColor != nullptr)
            if (const Obj<TavroEngine::GameObject> icon = At(w.supportItemIcon, slot))
                if (const Obj<UISprite> tint = icon->GetComponent<UISprite>())
                    tint->set_color(on ? *w.enableColor : *w.disableColor);
        if (w.slotButtons != nullptr && w.selectedButtonColor != nullptr)
            if (const Obj<UIButton> button = At(*w.slotButtons, slot)) {
                if (on)
                    button->set_defaultColor(*w.selectedButtonColor);
                else
                    button->ResetDefaultColor();
            }
        SetText(At(w.supportItemButtonLabel, slot),
                Localization::Get(on ? u"Label_Menu_Custom_VeylCompose_EnableSupportItemButton"
                                     : u"Label_Menu_Custom_VeylCompose_DisableSupportItemButton"));
    }
}

// Pairs the request's refusal codes with the message keys to show. The code and key for a missing
// item come from the caller, as they differ by kind.
std::vector<KnownError> VeylComposeRefusals(int32_t missingRowCode, const char16_t* missingRowKey) {
    return {{40, u"Error_Kor_Not_Enough", u"Failed"},
            {missingRowCode, missingRowKey},
            {60, u"Error_Orbium_Not_Exist"},
            {196, u"Error_Protected_Item"},
            {203, u"Error_Material_Not_Enough"},
            {249, u"Error_Veyl_Material_Not_Exists"},
            {250, u"Error_Veyl_Compose_Not_Selected_Material"},
            {251, u"Error_Veyl_Composie_Count_Limited"},
            {252, u"Error_Veyl_Composie_Frame_Count_Limited"},
            {254, u"Error_Not_Target_Veyl_Material"},
            {255, u"Error_Not_Target_Veyl_Orbium"}};
}

// Shows the chosen stone or crumb as the material in use. The catalyst type decides the title and
// whether a needed count is shown.
void ShowVeylStoneMaterial(const VeylMaterialWidgets& w, const Item& stone) {
    const bool crumb = stone.VeylCatalystType == GameEnum::VeylCatalystType::VeylStoneCrumb;
    SetText(w.title,
            Localization::Get(crumb ? u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_UseMaterial_VeylStoneCrumb"
                                    : u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_UseMaterial_Orbium_VeylStone"));
    LoadIcon(w.icon, stone.AssetName());
    if (w.iconBackground != nullptr)
        SetSprite(w.iconBackground->GetComponent<UISprite>(),
                  MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, stone.Rarity, stone.IconBackground));
    SetSprite(w.rarity, MenuHelper::getRaritySpriteName(stone.Rarity));
    SetText(w.name, Localization::Get(Text(stone.Name)));
    SetText(w.effect, Localization::Get(Text(stone.VeylComposeEffect)));
    if (w.useCount != nullptr) {
        // Only crumbs show how many one use takes. The text is also set for a stone, but its label
        // is hidden.
        w.useCount->gameObject()->SetActive(crumb);
        w.useCount->set_text(String::Format(Localization::Get(u"Label_UI_VeylComposeVeylStoneItem_NeedCount"),
                                            Decimal(stone.NeedCount)));
    }
}

// Expects the list from VeylBoosterSlots, where position means slot. It draws the parts that do
// not depend on the choice; ShowVeylChoice adds those that do.
void ShowVeylBoosterSlots(const VeylWidgets<TavroEngine::GameObject>& icons, const VeylWidgets<UILabel>& counts,
                          const VeylWidgets<UISprite>& rarities, const VeylWidgets<UISprite>& ranks,
                          const std::vector<Item>& boosters) {
    for (size_t i = 0; i < boosters.size(); ++i) {
        const int32_t slot = int32_t(i);
        LoadIcon(At(icons, slot), boosters[i].AssetName());
        SetSprite(At(rarities, slot), MenuHelper::getRaritySpriteName(boosters[i].Rarity));
        SetSprite(At(ranks, slot), MenuHelper::getRankSpriteName(boosters[i].VeylCatalystRank));
        SetText(At(counts, slot),
                String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_SupportItemCount"),
                               Decimal(boosters[i].Count)));
    }
}

// Asks for the orbium before the stone, in the same order as VeylMaterialAddition, so the rank
// belongs to the material that is sent. Nothing selected gives 0.
int64_t SelectedVeylCatalystRank() {
    const gv* g = gv::Instance();
    if (g == nullptr)
        return 0;
    return g->VeylComposeSelectedOrbium != nullptr      ? g->VeylComposeSelectedOrbium->VeylCatalystRank
           : g->VeylComposeSelectedVeylStone != nullptr ? g->VeylComposeSelectedVeylStone->VeylCatalystRank
                                                        : 0;
}

// Choosing the chosen booster again releases it, and choosing another replaces it, so at most one
// is selected. Returns whether the selection changed; a bad index or no gv gives false, without a
// sound. The count is not checked here: a booster that is not held can be chosen, and
// ShowVeylChoice then disables the compose button.
bool ToggleVeylBooster(const std::vector<Item>& boosters, int32_t index, const Obj<TavroEngine::AudioClip>& selectClip,
                       const Obj<TavroEngine::AudioClip>& releaseClip, const char* screen) {
    gv* g = gv::Instance();
    if (g == nullptr || index < 0 || size_t(index) >= boosters.size())
        return false;
    const Item& booster = boosters[size_t(index)];
    if (g->VeylComposeSelectedSupportItem != nullptr && g->VeylComposeSelectedSupportItem->ItemId == booster.ItemId) {
        g->VeylComposeSelectedSupportItem = nullptr;
        Tovrin1::Sys::cSe::PlayOneShot(releaseClip);
        PrintfConsole("%s: booster %s released\n", screen, booster.ItemId.value_or("").c_str());
    } else {
        // Stores a copy, so the selection does not depend on the slot list staying alive.
        g->VeylComposeSelectedSupportItem = std::make_shared<Item>(booster);
        Tovrin1::Sys::cSe::PlayOneShot(selectClip);
        PrintfConsole("%s: booster %s chosen\n", screen, booster.ItemId.value_or("").c_str());
    }
    return true;
}

// Picks the rank the presentation shows by handing NewBlendRank the ids from before and the ids
// with ranks from after. A null list counts as empty, so an item without earlier compositions
// needs no special case.
GameEnum::VeylCompositionRank
VeylPresentationRank(const std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>* before,
                     const std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>* after) {
    std::vector<int64_t> beforeIds;
    if (before != nullptr)
        for (const auto& p : *before)
            beforeIds.push_back(p.Id);
    std::vector<VeylBlendRow> afterRows;
    if (after != nullptr)
        for (const auto& p : *after)
            afterRows.push_back({p.Id, int32_t(p.CompositionRank)});
    return GameEnum::VeylCompositionRank(NewBlendRank(beforeIds, afterRows));
}

// Returns the presentation's object, or null if none could be made. After an object is returned
// the camera stays off and the filter up, so the caller has to finish with EndVeylPresentation;
// after null the menus are already restored and the caller goes straight to the result.
Obj<TavroEngine::GameObject> PlayVeylPresentation(const Obj<VeylComposeDirectionCreater>& direction, bool isBike,
                                                  GameEnum::Element element, const std::string& itemId,
                                                  int64_t catalystRank, GameEnum::VeylCompositionRank rank,
                                                  const char* screen) {
    // The menu goes dark before the presentation is made, and comes back if there is none.
    MenuHelper::setCameraEnable(false);
    const Obj<GlobalFilter> filter = GlobalFilter::Instance();
    if (filter != nullptr)
        filter->show(true);
    const gv* g = gv::Instance();
    const Obj<TavroEngine::GameObject> shown =
        direction != nullptr ? direction->Create(isBike, element, itemId, ClampedComposeRank(catalystRank),
                                                 g != nullptr ? g->VeylComposeSelectedSupportItem.get() : nullptr, rank)
                             : Obj<TavroEngine::GameObject>();
    if (shown == nullptr) {
        // Nothing plays: the result opens over the menus as they were.
        if (filter != nullptr)
            filter->hide();
        MenuHelper::setCameraEnable(true);
        Logger::warning(std::string("[") + screen + "] no veyl presentation; the result opens");
    }
    return shown;
}

// Undoes PlayVeylPresentation: removes the presentation first, then takes off the filter and turns
// the menu camera back on, so the menus do not show while it is still there.
void EndVeylPresentation(const Obj<VeylComposeDirectionCreater>& direction, DirectionStopwatch& stopwatch,
                         const char* screen) {
    if (direction != nullptr)
        direction->Destroy();
    // Stopped before the log line reads it, so the logged time is the presentation's length: 3500
    // ms prints as 3.50 s.
    stopwatch.stop();
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    MenuHelper::setCameraEnable(true);
    PrintfConsole("%s: presentation ended after %.2f s; the result opens\n", screen, stopwatch.elapsedMs() / 1000.0);
}

void BackToVeylHub(const char16_t* hub) {
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut back before the hub is selected, as on the result screen's confirm.
        menus->popMenuStack(String(hub));
        menus->select(String(hub), false);
    }
}

// Tells whether the presentation is over, either by time or by taps. The first tap only skips
// ahead and returns false; a tap once it has been skipped returns true. With no direction, taps
// are ignored and only the time counts.
bool VeylPresentationDue(const DirectionStopwatch& stopwatch, float seconds,
                         const Obj<VeylComposeDirectionCreater>& direction) {
    // The limit is given in seconds and the stopwatch in milliseconds: 2.5 becomes 2500, and
    // reaching it exactly is enough.
    if (float(stopwatch.elapsedMs()) >= seconds * 1000.0f)
        return true;
    if (!TavroEngine::Input::GetMouseButtonDown(0) || direction == nullptr)
        return false;
    if (direction->SkippedDirection())
        return true;
    direction->SkipDirection();
    return false;
}

namespace {
// A catalyst the hub cannot read counts as none: its button stays off and the hub carries on. The hub shows no
// dialog for it (the player loses nothing but that way to compose); the log keeps a line.
void ReadFailedAsNone(const char* what) {
    Logger::warning(std::string("[VeylCompose] the ") + what + " could not be read; counted as 0");
}

// The crumb count after the stones: a failed read counts no crumbs and still lets the hub fill and fade in.
void ReadVeylCrumbs(const std::function<bool()>& current,
                    const std::function<void(int64_t stones, int64_t crumbs)>& done, int64_t stones) {
    Tovrin1::Network::RequestHelper::getVeylStoneCrumbList({[current, done, stones](std::vector<Item> crumbs) {
                                                                // Asked when the reply arrives, not when the request
                                                                // is sent, because the screen may have moved on in
                                                                // between.
                                                                if (!current())
                                                                    return;
                                                                // Unlike the stones, crumbs are not simply added up:
                                                                // each row goes in with its held count and the count
                                                                // it needs, as one crumb need not be enough to
                                                                // compose.
                                                                std::vector<CrumbRow> rows;
                                                                for (const Item& i : crumbs)
                                                                    rows.push_back({i.Count, i.NeedCount});
                                                                done(stones, CrumbCompositions(rows));
                                                            },
                                                            [current, done, stones] {
                                                                if (!current())
                                                                    return;
                                                                ReadFailedAsNone("veyl stone crumbs");
                                                                // The stone count already read is kept, so only the
                                                                // crumb button is lost.
                                                                done(stones, 0);
                                                            }});
}
} // namespace

// Reads stones, then crumbs, and calls done with both, so the hub is filled once rather than in
// two steps. A failed read still leads to done, with 0 in its place; only a caller that is no
// longer current gets no call. Both functions are copied into the replies because they outlive
// this call.
void ReadVeylHubCounts(std::function<bool()> current, std::function<void(int64_t stones, int64_t crumbs)> done) {
    Tovrin1::Network::RequestHelper::getVeylStoneList({[current, done](std::vector<Item> list) {
                                                           if (!current())
                                                               return;
                                                           // The counts of all rows are summed: rows of 3 and 2
                                                           // give 5.
                                                           int64_t stones = 0;
                                                           for (const Item& i : list)
                                                               stones += i.Count;
                                                           ReadVeylCrumbs(current, done, stones);
                                                       },
                                                       [current, done] {
                                                           if (!current())
                                                               return;
                                                           ReadFailedAsNone("veyl stones");
                                                           // A failure with the stones must not cost the
                                                           // crumbs, so their read follows here as well.
                                                           ReadVeylCrumbs(current, done, 0);
                                                       }});
}

// Returns whether a composition may start and, if not, opens the error box that says why. Only one
// reason is shown, the one VeylComposeGate returns.
bool VeylComposeGateOpen(int64_t limitFrames, int64_t frames, int64_t limitCount, int64_t count) {
    switch (VeylComposeGate(limitFrames, frames, limitCount, count)) {
    case VeylGate::FramesFull:
        CompositionFrame::errorBox(u"Error_Veyl_Composie_Frame_Count_Limited");
        return false;
    case VeylGate::EnduranceUsed:
        CompositionFrame::errorBox(u"Error_Veyl_Composie_Count_Limited");
        return false;
    case VeylGate::Open:
        break;
    }
    return true;
}

// Stones and crumbs share one selection screen; the flag in gv tells them apart, true for stones.
// It is set before Select so that it is in place when the screen opens.
void OpenVeylStoneSelection(bool stones) {
    if (gv* g = gv::Instance())
        g->IsVeylComposeVeylStone = stones;
    Select(u"Menu_Custom_VeylCompose_SelectVeylStone");
}

// Orbiums have a screen of their own, so the stone flag is left as it was.
void OpenVeylOrbiumSelection() {
    Select(u"Menu_Custom_VeylCompose_SelectOrbium");
}

} // namespace Tovrin1::Custom
