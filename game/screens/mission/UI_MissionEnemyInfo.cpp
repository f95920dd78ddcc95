/*
 * Builds the cells that describe bosses, enemies and dropped items, and runs the screen that lists
 * a mission's bosses above its enemies. The static create functions each instantiate a prefab
 * under a parent and fill it from one model row, with FillColumns drawing the element columns for
 * bosses and enemies alike. The screen loads in a chain: onEnter asks for the bosses, their reply
 * asks for the enemies, and the enemy reply starts the fade-in and sets a flag. LateUpdate uses
 * that flag to push the enemy grid below the bosses once, and onLeave puts both grids back for the
 * next entry.
 */
#include "game/screens/mission/UI_MissionEnemyInfo.h"

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/UI_MissionSelect.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_BossEnemyInfoItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BossEnemyInfoItem::topDropItemParent, &UI_BossEnemyInfoItem::dropItemParent,
                 &UI_BossEnemyInfoItem::icon, &UI_BossEnemyInfoItem::hp, &UI_BossEnemyInfoItem::defence,
                 &UI_BossEnemyInfoItem::name, &UI_BossEnemyInfoItem::elementIcon, &UI_BossEnemyInfoItem::elementLabel,
                 &UI_BossEnemyInfoItem::elementOrder, &UI_BossEnemyInfoItem::elementIconDisableColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_EnemyInfoItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_EnemyInfoItem::icon, &UI_EnemyInfoItem::questionIcon, &UI_EnemyInfoItem::name,
                 &UI_EnemyInfoItem::defence, &UI_EnemyInfoItem::elementIcon, &UI_EnemyInfoItem::elementLabel,
                 &UI_EnemyInfoItem::elementOrder, &UI_EnemyInfoItem::elementIconDisableColor,
                 &UI_EnemyInfoItem::rareIcon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_EnemyDropItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_EnemyDropItem::icon, &UI_EnemyDropItem::rare, &UI_EnemyDropItem::name>();
}
// Target and RewardData are not listed here because create fills them from code.
TAVRO_REGISTER_SCRIPT_CLASS(UI_ClearItemInfo, "", "Tovrin1.dll") {
    klass.Fields<&UI_ClearItemInfo::itemCount, &UI_ClearItemInfo::backGround, &UI_ClearItemInfo::itemIcon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionEnemyInfo, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionEnemyInfo::scrollView, &UI_MissionEnemyInfo::bossGrid, &UI_MissionEnemyInfo::enemyGrid>();
    klass.Method<&UI_MissionEnemyInfo::onClick_Back>();
}

namespace {

// Resets every column to its element's greyed icon and an empty text, then marks the columns the row has an
// attribute for: white, with the attribute's text.
template <class Item>
void FillColumns(Item& item, const GameEnum::ElementAttribute* attributes, size_t count, bool mark) {
    // The order array decides how many columns there are; when it is null the count is 0 and no
    // icon or label is touched.
    const int32_t columns = item.elementOrder != nullptr ? item.elementOrder->Length() : 0;
    std::vector<GameEnum::Element> order;
    for (int32_t k = 0; k < columns; ++k)
        order.push_back(GameEnum::Element((*item.elementOrder)[k]));
    // With mark false the attributes are withheld, so an enemy that is still a secret does not
    // give away its elements. The result is indexed by column below and so needs one entry per
    // column of order.
    const auto keys = MissionScreenRules::ElementColumnKeys(order, mark ? attributes : nullptr, count);
    for (int32_t k = 0; k < columns; ++k) {
        // The icon and label arrays may be shorter than the order array. With 5 orders and 4
        // icons, column 4 gets a null icon and still has its label written.
        const Obj<UISprite> icon =
            item.elementIcon != nullptr && k < item.elementIcon->Length() ? (*item.elementIcon)[k] : Obj<UISprite>();
        const Obj<UILabel> text =
            item.elementLabel != nullptr && k < item.elementLabel->Length() ? (*item.elementLabel)[k] : Obj<UILabel>();
        const String marked = keys[size_t(k)] != nullptr ? L(keys[size_t(k)]) : String::Empty();
        // The column counts as marked by its final text, so a key that resolves to an empty text
        // leaves the icon greyed as well.
        const bool on = marked.Length() > 0;
        if (icon != nullptr) {
            icon->set_spriteName(MenuHelper::getElementTypeSpriteName(order[size_t(k)]));
            icon->set_color(on ? TavroEngine::Color(1, 1, 1, 1) : item.elementIconDisableColor);
        }
        SetLabel(text, marked);
    }
}

// Callers test the result for null and then skip loading the picture, while the rest of the cell
// is still filled.
Obj<AssetBundleHelper> Icons() {
    return AssetBundleHelper::Instance();
}

} // namespace

Obj<GameObject> UI_BossEnemyInfoItem::create(const Obj<GameObject>& parent, const Tovrin1::Model::Boss& boss) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_BossEnemyInfoItem"),
                                                     String(u"UI_BossEnemyInfoItem"), parent, true);
    const Obj<UI_BossEnemyInfoItem> item = go->GetComponent<UI_BossEnemyInfoItem>();
    const gv& g = *gv::Instance();
    // A running raid wins over a rescue raid when both are selected. The cast to the shared base
    // gives both arms of the conditional one type; the result is null when neither is selected.
    const Tovrin1::Model::RaidBase* raid =
        g.SelectedRunningRaidData != nullptr
            ? static_cast<const Tovrin1::Model::RaidBase*>(g.SelectedRunningRaidData.get())
            : g.SelectedRescueRaidData.get();
    // Only the name, hit points and defence depend on the raid. With a raid at NowHp 3500 and a
    // boss row of Hp 9000 the cell shows 3500, while the picture and the element columns below
    // still come from the boss row.
    if (raid == nullptr) {
        SetLabel(item->name, L(boss.Name));
        SetLabel(item->hp, Num(boss.Hp));
        SetLabel(item->defence, Num(boss.DefencePower));
    } else {
        SetLabel(item->name, String::Format(L("Label_Menu_Mission_Raid_BossNameLevel"), L(raid->Name), raid->Level));
        SetLabel(item->hp, Num(raid->NowHp));
        SetLabel(item->defence, Num(raid->Defence));
    }
    if (const auto icons = Icons(); icons != nullptr)
        icons->loadIconL(item->icon, boss.AssetName().value_or(std::string()));
    FillColumns(*item, boss.ElementAttribute, std::size(boss.ElementAttribute), true);
    return go;
}

Obj<GameObject> UI_EnemyInfoItem::create(const Obj<GameObject>& parent, const Tovrin1::Model::Enemy& enemy) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_EnemyInfoItem"), String(u"UI_EnemyInfoItem"), parent, true);
    const Obj<UI_EnemyInfoItem> item = go->GetComponent<UI_EnemyInfoItem>();
    // An ordinary enemy is known from the start, a rare one only once defeated: rare and
    // undefeated is the single combination that gives false.
    const bool known = !enemy.IsRareEnemy || enemy.IsDefeated;
    FillColumns(*item, enemy.ElementAttribute, std::size(enemy.ElementAttribute), known);
    if (known) {
        SetLabel(item->name, L(enemy.Name));
        SetLabel(item->defence, Num(enemy.DefencePower));
        // Both branches set both objects, so the outcome does not depend on which of them the
        // prefab has switched on.
        Show(item->icon, true);
        Show(item->questionIcon, false);
        if (const auto icons = Icons(); icons != nullptr)
            icons->loadIcon(item->icon, enemy.AssetName().value_or(std::string()));
    } else {
        // The defence label gets the same placeholder as the name, so the number stays hidden too.
        SetLabel(item->name, L("Label_Common_RareName"));
        SetLabel(item->defence, L("Label_Common_RareName"));
        Show(item->icon, false);
        Show(item->questionIcon, true);
    }
    // The rare mark appears only after the defeat; before that, the question mark is all the
    // player sees.
    Show(item->rareIcon, enemy.IsRareEnemy && enemy.IsDefeated);
    return go;
}

Obj<GameObject> UI_EnemyDropItem::create(const Obj<GameObject>& parent, const Tovrin1::Model::Item& item) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_EnemyDropItem"), String(u"UI_EnemyDropItem"), parent, true);
    go->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    const Obj<UI_EnemyDropItem> drop = go->GetComponent<UI_EnemyDropItem>();
    SetLabel(drop->name, L(item.Name));
    // The marks are copied into a vector because that is the form handed to setRarity; a null
    // array gives an empty one.
    std::vector<Obj<GameObject>> marks;
    if (drop->rare != nullptr)
        for (int32_t i = 0; i < drop->rare->Length(); ++i)
            marks.push_back((*drop->rare)[i]);
    MenuHelper::setRarity(marks, item.Rarity);
    if (const auto icons = Icons(); icons != nullptr)
        icons->loadIcon(drop->icon, item.AssetName().value_or(std::string()));
    return go;
}

Obj<GameObject> UI_ClearItemInfo::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                         std::shared_ptr<Tovrin1::Model::Reward> reward) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_ClearItemInfo"), String(u"UI_ClearItemInfo"), parent, true);
    const Obj<UI_ClearItemInfo> holder = go->GetComponent<UI_ClearItemInfo>();
    holder->Target = target;
    // The cell takes a share in the reward, so the row lives at least as long as the cell holds
    // it.
    holder->RewardData = std::move(reward);
    return go;
}

// ---- enemy information screen ----

void UI_MissionEnemyInfo::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr)
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_MissionEnemyInfo>(this), [](UI_MissionEnemyInfo& s) { s.onClick_Back(); }));
    TavroLibs::LoomUtils::resetScroll(scrollView);
    // The callback captures a handle and tests it on arrival, so a reply that finds the handle
    // null is dropped. A missing mission is sent on as a null id.
    const Obj<UI_MissionEnemyInfo> me(this);
    const auto& mission = gv::Instance()->MissionData;
    RequestHelper::getMissionBossList(
        [me](std::vector<Tovrin1::Model::Boss> list) {
            if (me != nullptr)
                me->onGetMissionBossList(std::move(list));
        },
        mission != nullptr ? mission->Id : NString());
}

void UI_MissionEnemyInfo::onGetMissionBossList(std::vector<Tovrin1::Model::Boss> list) {
    BossList = std::move(list);
    // If the screen was deactivated while the request ran, the chain ends here: no cells are built
    // and the enemies are not requested.
    if (!gameObject()->activeSelf())
        return;
    // Old cells go first, so a repeated reply replaces the list instead of appending to it.
    destroyAllChilds(bossGrid);
    for (const auto& b : BossList)
        UI_BossEnemyInfoItem::create(bossGrid, b);
    TavroLibs::LoomUtils::reposition(bossGrid);
    const Obj<UI_MissionEnemyInfo> me(this);
    const auto& mission = gv::Instance()->MissionData;
    // The enemies are requested only now, so BossList is already settled when LateUpdate uses its
    // size to place the enemy grid.
    RequestHelper::getMissionEnemyList(
        [me](std::vector<Tovrin1::Model::Enemy> list) {
            if (me != nullptr)
                me->onGetMissionEnemyList(std::move(list));
        },
        mission != nullptr ? mission->Id : NString());
}

void UI_MissionEnemyInfo::onGetMissionEnemyList(std::vector<Tovrin1::Model::Enemy> list) {
    EnemyList = std::move(list);
    if (!gameObject()->activeSelf())
        return;
    destroyAllChilds(enemyGrid);
    for (const auto& e : EnemyList)
        UI_EnemyInfoItem::create(enemyGrid, e);
    TavroLibs::LoomUtils::reposition(enemyGrid);
    TavroLibs::LoomUtils::resetScroll(scrollView);
    // The move is left to LateUpdate. The fade-in starts here and not in onEnter, so it begins
    // once both lists have been built.
    IsResetEnemyList = true;
    startFadeIn();
}

void UI_MissionEnemyInfo::LateUpdate() {
    if (!IsResetEnemyList)
        return;
    // Cleared before the move because the move is relative: left set, it would push the grid
    // further down on every call.
    IsResetEnemyList = false;
    const Obj<UIGrid> cells = bossGrid != nullptr ? bossGrid->GetComponent<UIGrid>() : nullptr;
    if (enemyGrid == nullptr || cells == nullptr)
        return;
    // The grid drops by one cell height per boss. With 3 bosses, a cell height of 150 and y at 0
    // it ends at y = -450; with no boss it stays where it is.
    const TavroEngine::Vector3 p = enemyGrid->transform()->localPosition();
    enemyGrid->transform()->set_localPosition(
        TavroEngine::Vector3(p.x, p.y - float(BossList.size()) * cells->cellHeight, p.z));
}

void UI_MissionEnemyInfo::onLeave(CompleteEventHandler handler) {
    destroyAllChilds(bossGrid);
    destroyAllChilds(enemyGrid);
    // Undoes the shift made by LateUpdate. Without this the next entry would start from the
    // shifted position and leave a growing gap under the bosses.
    for (const auto& grid : {bossGrid, enemyGrid})
        if (grid != nullptr)
            grid->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    TavroLibs::LoomUtils::resetScroll(scrollView);
    MenuContents::onLeave(std::move(handler));
}

void UI_MissionEnemyInfo::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}
