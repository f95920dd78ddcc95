/*
 * Lists a roulette's rewards pocket by pocket and fills in how many of them the player owns.
 * SetRewardData clears the old cells, and setRewardData builds new ones from the winning pocket
 * onward while queueing a count request for each real reward. Update takes one request at a time
 * off that queue, and onCount writes the reply on its cell. LateUpdate pulls the later pocket
 * names closer to the rows above, finding cells by the object names "saucerName" and "reward". The
 * screen is inactive while the material panel is up, and onClick_Back brings it back.
 */
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

using MissionScreenKit::L;
using MissionScreenKit::SetLabel;
using System::String;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::GM::eItemRareType;
using Tovrin1::GM::eRewardType;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionClearRewardSaucerName, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionClearRewardSaucerName::saucerNameLabel, &UI_MissionClearRewardSaucerName::jemLabel>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionClearRewardsDetail, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionClearRewardsDetail::scrollView, &UI_MissionClearRewardsDetail::parent>();
    klass.Method<&UI_MissionClearRewardsDetail::onClick_Back>();
    // Has to stay registered under this name, because
    // UI_MissionClearRewardItem::onClick_RewardItem sends it as a message string.
    klass.Method<&UI_MissionClearRewardsDetail::ShowRewardMaterialDetailInfo>();
}

namespace {
void SetLocalZ(const Obj<GameObject>& go, float z) {
    TavroEngine::Vector3 p = go->transform()->localPosition();
    p.z = z;
    go->transform()->set_localPosition(p);
}
// The active transforms under `root`, `root` included, in hierarchy order.
Ref<System::Array<Obj<Transform>>> Walk(const Obj<GameObject>& root) {
    // A null root gives a null array, which the callers test in their loop conditions.
    return root != nullptr ? root->GetComponentsInChildren<Transform>() : Ref<System::Array<Obj<Transform>>>();
}
bool Named(const Obj<Transform>& t, const char16_t* name) {
    return t != nullptr && t->name() == String(name);
}
} // namespace

// ---- the pocket-name cell ---------------------------------------------------------------------------------------

Obj<GameObject> UI_MissionClearRewardSaucerName::create(const Obj<GameObject>& parent, const std::string& saucerName,
                                                        int32_t usingJem) {
    // searchLabels and setOffsetPosition recognise name cells by the object name "saucerName", so
    // it must match there.
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_MissionRewardsDetailSaucerName"),
                                               String(u"saucerName"), parent, true);
    if (go == nullptr)
        return go;
    Obj<UI_MissionClearRewardSaucerName> cell = go->GetComponent<UI_MissionClearRewardSaucerName>();
    if (cell == nullptr)
        return go;
    cell->setName(saucerName);
    cell->setUsingJem(usingJem);
    SetLocalZ(go, 0);
    return go;
}

void UI_MissionClearRewardSaucerName::setName(const std::string& saucerName) {
    SetLabel(saucerNameLabel, String::Format(L("roulette_detail_saucer_name"), String::FromUTF8(saucerName)));
}

// The prefab holds both the prize mark and the gem price, and this removes what does not apply. -1
// marks the winning pocket and keeps "WinPrize"; 0 removes both; a price of 30 keeps "JemRoot" and
// writes "x30".
void UI_MissionClearRewardSaucerName::setUsingJem(int32_t usingJem) {
    if (usingJem == -1) {
        destroyObject("JemRoot");
    } else if (usingJem == 0) {
        destroyObject("WinPrize");
        destroyObject("JemRoot");
    } else {
        destroyObject("WinPrize");
        SetLabel(jemLabel, String::FromUTF8("x" + std::to_string(usingJem)));
    }
}

// Removes the first active match in hierarchy order and stops; a name that is not found is
// ignored.
void UI_MissionClearRewardSaucerName::destroyObject(const char* objName) {
    const String name = String::FromUTF8(objName);
    Ref<System::Array<Obj<Transform>>> all = Walk(gameObject());
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i)
        if ((*all)[i]->name() == name) {
            // Hidden at once as well: the object goes at the end of the frame, and a walk in the same frame must
            // not meet it again.
            (*all)[i]->gameObject()->SetActive(false);
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
            return;
        }
}

// ---- the screen -------------------------------------------------------------------------------------------------

void UI_MissionClearRewardsDetail::SetRewardData(const Tovrin1::GM::cRouletteDataPtr& rouletteData,
                                                 const std::vector<int32_t>& usingJems) {
    // Data arriving while the screen's own object is inactive is dropped, not kept for later.
    if (!gameObject()->activeSelf())
        return;
    if (parent != nullptr)
        destroyAllChilds(parent);
    m_rouletteData = rouletteData;
    m_usingJems = usingJems;
    setRewardData();
}

// Call this before onEnter, since that is where the click handler is installed, and only on a
// button that is already set. A null button is accepted and makes onClick_Back use MenuController
// instead.
void UI_MissionClearRewardsDetail::setDuelBackButton(HostBackButtonPtr button) {
    m_DuelBackButton = std::move(button);
    if (m_DuelBackButton)
        m_DuelBackButton->set_IsLock(false);
}

void UI_MissionClearRewardsDetail::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The handler holds the screen through an Obj handle rather than a raw pointer, as the button
    // is owned elsewhere and may outlive the screen.
    setClickBackHandler(
        IHostBackButton::ClickBackHandler(Obj<UI_MissionClearRewardsDetail>(this), [](UI_MissionClearRewardsDetail& s) { s.onClick_Back(); }));
}

void UI_MissionClearRewardsDetail::setClickBackHandler(IHostBackButton::ClickBackHandler handler) {
    if (m_DuelBackButton)
        m_DuelBackButton->setCallBack(std::move(handler));
}

void UI_MissionClearRewardsDetail::onLeave(CompleteEventHandler handler) {
    if (parent != nullptr)
        destroyAllChilds(parent);
    MenuContents::onLeave(std::move(handler));
}

// Gives each pocket once, starting at the stop pocket and wrapping round: index 3 of 5 pockets
// gives 3, 4, 0, 1, 2. No pockets give an empty order, and an index out of range starts at 0.
std::vector<int32_t> UI_MissionClearRewardsDetail::PocketOrder(int32_t lotteryIndex, int32_t pocketCount) {
    std::vector<int32_t> order;
    if (pocketCount <= 0)
        return order;
    int32_t p = lotteryIndex;
    if (p < 0 || p >= pocketCount) {
        Logger::warning("[UI_MissionClearRewardsDetail] stop pocket " + std::to_string(lotteryIndex) +
                        " outside the pockets; the list starts at pocket 0");
        p = 0;
    }
    for (int32_t k = 0; k < pocketCount; ++k)
        order.push_back((p + k) % pocketCount);
    return order;
}

void UI_MissionClearRewardsDetail::setRewardData() {
    if (!m_rouletteData)
        return;
    // A fresh queue drops the counts still waiting for the previous list. A read already under way
    // keeps its own parameter and is settled in onCount.
    m_loadCountParam = std::make_shared<std::deque<std::shared_ptr<cCountParamMem>>>();
    m_rewardObjectList.clear();
    for (int32_t p : PocketOrder(m_rouletteData->LotteryIndex, int32_t(m_rouletteData->NormalItems.size()))) {
        addSaucerName(p);
        addItem(m_rouletteData->NormalItems[size_t(p)], eItemRareType::NORMAL);
        const bool t = addTreasureItem(p);
        const bool r = addRareDropItem(p);
        // Keeps the cells of a pocket even in number for the two columns. The normal item alone is
        // 1 cell and gets a blank; with a treasure or a rare drop it makes 2 and needs none; with
        // both it makes 3 and gets a blank again.
        if (t == r)
            addItem(nullptr, eItemRareType::NORMAL);
    }
    if (scrollView != nullptr && parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

void UI_MissionClearRewardsDetail::addSaucerName(int32_t pocket) {
    // Pocket 0 is "A", pocket 2 is "C".
    const std::string name(1, char('A' + pocket));
    const bool winning = m_rouletteData && pocket == m_rouletteData->LotteryIndex;
    // The winning pocket passes -1 to get the prize mark. A pocket beyond the end of m_usingJems
    // counts as price 0 and shows neither mark nor price.
    const int32_t price = winning ? -1 : (size_t(pocket) < m_usingJems.size() ? m_usingJems[size_t(pocket)] : 0);
    m_rewardObjectList.push_back(UI_MissionClearRewardSaucerName::create(parent, name, price));
    // A second name cell, stripped of its children, fills the other column so that the rewards
    // start on a new row. It keeps the name "saucerName", which setOffsetPosition relies on.
    Obj<GameObject> filler = UI_MissionClearRewardSaucerName::create(parent, name, 0);
    if (filler != nullptr) {
        Obj<Transform> t = filler->transform();
        for (int32_t i = t->childCount() - 1; i >= 0; --i) {
            Obj<GameObject> child = t->GetChild(i)->gameObject();
            child->SetActive(false);
            TavroEngine::Object::Destroy(child);
        }
    }
    m_rewardObjectList.push_back(filler);
}

// Adds one cell and, for a real reward, its count request. The result tells setRewardData whether
// a reward was added; a null item adds the blank cell and returns false.
bool UI_MissionClearRewardsDetail::addItem(const cRewardItemPtr& item, eItemRareType rareType) {
    const cRewardItemPtr& rarest = m_rouletteData ? m_rouletteData->RarestItem : nullptr;
    // The ID alone does not identify a reward here: the type has to match too before a cell is
    // marked as the rarest.
    const bool isRarest = item && rarest && item->ID == rarest->ID &&
                          Tovrin1::GM::get_Type(*item) == Tovrin1::GM::get_Type(*rarest);
    Obj<GameObject> cell = UI_MissionClearRewardItem::create(parent, item, rareType, isRarest);
    m_rewardObjectList.push_back(cell);
    if (!item)
        return false;
    if (m_loadCountParam)
        m_loadCountParam->push_back(std::make_shared<cCountParamMem>(cell, *item));
    return true;
}

// The two lists run in parallel: the item at k belongs to the pocket in indexes[k]. The shorter
// length bounds the search, the first match wins, and a null list or no match gives null.
cRewardItemPtr UI_MissionClearRewardsDetail::PairedItem(const std::vector<cRewardItemPtr>* items,
                                                        const std::vector<int32_t>* indexes, int32_t pocket) {
    if (items == nullptr || indexes == nullptr)
        return nullptr;
    const size_t n = std::min(items->size(), indexes->size());
    for (size_t k = 0; k < n; ++k)
        if ((*indexes)[k] == pocket)
            return (*items)[k];
    return nullptr;
}

// Needs m_rouletteData, which setRewardData has checked before it gets here.
cRewardItemPtr UI_MissionClearRewardsDetail::getTreasureItem(int32_t pocket) const {
    return PairedItem(&m_rouletteData->Treasures, &m_rouletteData->TreasureIndexes, pocket);
}

bool UI_MissionClearRewardsDetail::addTreasureItem(int32_t pocket) {
    cRewardItemPtr treasure = getTreasureItem(pocket);
    return treasure ? addItem(treasure, eItemRareType::SPECIAL) : false;
}

cRewardItemPtr UI_MissionClearRewardsDetail::getRareDropItem(int32_t pocket) const {
    // Unlike the treasures, the rare drop lists are held by pointer and may be null, which
    // PairedItem accepts.
    return PairedItem(m_rouletteData->RareDrops.get(), m_rouletteData->RareDropIndexes.get(), pocket);
}

bool UI_MissionClearRewardsDetail::addRareDropItem(int32_t pocket) {
    cRewardItemPtr drop = getRareDropItem(pocket);
    return drop ? addItem(drop, eItemRareType::RARE_DROP) : false;
}

// ---- owned counts -----------------------------------------------------------------------------------------------

void UI_MissionClearRewardsDetail::Update() {
    if (!m_loadCountParam || m_loadCountParam->empty() || m_IsRewardDataGetting)
        return;
    // Set before the request goes out, so that a reply delivered inside the call can clear it
    // again.
    m_IsRewardDataGetting = true;
    m_nowLoadCountParam = m_loadCountParam->front();
    m_loadCountParam->pop_front();
    // The callbacks keep their own reference to the request, so a late reply still knows its cell
    // after m_nowLoadCountParam has moved on.
    const std::shared_ptr<cCountParamMem> param = m_nowLoadCountParam;
    Obj<UI_MissionClearRewardsDetail> self(this);
    // For orbiums, bikes and weapons the owned count is the number of rows returned; an ingredient
    // has a single row with a Count instead.
    auto rows = [self, param](size_t n) {
        if (self != nullptr)
            self->onCount(param, int64_t(n));
    };
    try {
        switch (param->m_RewardType) {
        case eRewardType::Orbium:
            RequestHelper::getOrbiumList([rows](std::vector<Tovrin1::Model::Orbium> r) { rows(r.size()); },
                                         param->m_ID);
            break;
        case eRewardType::Ingredient:
            RequestHelper::getItem(
                [self, param](std::optional<Tovrin1::Model::Item> item) {
                    // No row means the player owns none, so the cell shows 0.
                    if (self != nullptr)
                        self->onCount(param, item ? item->Count : 0);
                },
                param->m_ID);
            break;
        case eRewardType::Bike:
            RequestHelper::getBikeList([rows](std::vector<Tovrin1::Model::Bike> r) { rows(r.size()); }, param->m_ID);
            break;
        case eRewardType::Weapon:
            RequestHelper::getWeaponList([rows](std::vector<Tovrin1::Model::Weapon> r) { rows(r.size()); },
                                         param->m_ID);
            break;
        // Kor, Gem and other types have no read here: the request is dropped, the cell gets no
        // count, and the next Update takes the next one.
        default:
            m_IsRewardDataGetting = false;
            break;
        }
    } catch (const System::Exception&) {
        m_IsRewardDataGetting = false; // no local database: the cell shows no count
    }
}

void UI_MissionClearRewardsDetail::onCount(const std::shared_ptr<cCountParamMem>& param, int64_t count) {
    // A reply for a list that was rebuilt meanwhile finds its cell gone.
    if (param->m_Object != nullptr)
        if (Obj<UI_MissionClearRewardItem> cell = param->m_Object->GetComponent<UI_MissionClearRewardItem>())
            cell->SetCount(count);
    // Releases the queue only for the current request. After a rebuild the old read is still the
    // current one, so its reply writes to no cell but lets the new queue start.
    if (param == m_nowLoadCountParam)
        m_IsRewardDataGetting = false;
}

// ---- label offset -----------------------------------------------------------------------------------------------

void UI_MissionClearRewardsDetail::LateUpdate() {
    // Resets the scroll once more on the first LateUpdate; doneResetScroll keeps later frames from
    // undoing the player's scrolling.
    if (!doneResetScroll) {
        doneResetScroll = true;
        if (scrollView != nullptr && parent != nullptr)
            TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    }
    // Runs each frame, because a new layout of the grid would put the rows back; checkLabelPos
    // makes it a no-op while the offset is in place.
    setOffsetPosition();
}

// Finds the second pocket's name and the last reward cell before it. The first pocket's name and
// its filler are passed over because no reward has been met yet. The pair is kept until its cell
// is destroyed.
void UI_MissionClearRewardsDetail::searchLabels() {
    if (m_befSecondLabelReward != nullptr)
        return;
    Ref<System::Array<Obj<Transform>>> all = Walk(parent);
    Obj<Transform> lastReward;
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i) {
        const Obj<Transform>& t = (*all)[i];
        if (Named(t, u"reward")) {
            lastReward = t;
        } else if (Named(t, u"saucerName") && lastReward != nullptr) {
            m_befSecondLabelReward = lastReward;
            m_secondLabel = t;
            // One less than the distance as laid out, so the untouched layout fails the test in
            // checkLabelPos. With the reward at -100 and the name at -250 the distance is 150 and
            // firstDist 149; after the shift it is 140 and passes.
            firstDist = lastReward->localPosition().y - t->localPosition().y - 1;
            return;
        }
    }
}

bool UI_MissionClearRewardsDetail::checkLabelPos() {
    searchLabels();
    // A single pocket has no second name to measure against: nothing to pull together.
    if (m_befSecondLabelReward == nullptr || m_secondLabel == nullptr)
        return true;
    return m_befSecondLabelReward->localPosition().y - m_secondLabel->localPosition().y <= firstDist;
}

// Moves each later name row, with everything below it, up by 10. The shifts add up: the second
// pocket's rows rise by 10, the third's by 20.
void UI_MissionClearRewardsDetail::setOffsetPosition() {
    if (parent == nullptr || checkLabelPos())
        return;
    Ref<System::Array<Obj<Transform>>> all = Walk(parent);
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i) {
        // Names above -10 belong to the top of the list and stay where they are.
        const Obj<Transform>& label = (*all)[i];
        if (!Named(label, u"saucerName") || label->localPosition().y > -10)
            continue;
        // Read again for each label, since earlier passes have already moved it. The extra 1 makes
        // the test below include the label's own row: a label at -250 gives -249.
        const float limit = label->localPosition().y + 1;
        for (int32_t k = 0; k < all->Length(); ++k) {
            const Obj<Transform>& t = (*all)[k];
            if ((Named(t, u"saucerName") || Named(t, u"reward")) && t->localPosition().y < limit) {
                TavroEngine::Vector3 p = t->localPosition();
                p.y += 10;
                t->set_localPosition(p);
            }
        }
        ++i; // the cell after the selected label is not examined
    }
}

// ---- back and the material panel --------------------------------------------------------------------------------

void UI_MissionClearRewardsDetail::onClick_Back() {
    // Back is ignored while the loading display is up, which also covers the wait in
    // waitNowLoadingSeq.
    if (Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr && loading->isShowing())
        return;
    // An active screen is left for good: through the duel button's end flag if there is one,
    // otherwise through the menu controller.
    if (gameObject()->activeSelf()) {
        if (!m_DuelBackButton) {
            if (Obj<MenuController> menus = MenuController::Instance())
                menus->back();
        } else {
            m_DuelBackButton->set_IsEnd(true);
        }
        return;
    }
    // An inactive screen is one hidden behind the material panel, so back shows it again and
    // removes the panel beside it instead of leaving.
    gameObject()->SetActive(true);
    Obj<Transform> up = transform()->parent();
    if (up == nullptr)
        return;
    // Searches the siblings, not the children, as the panel hangs under the same parent as the
    // screen.
    for (int32_t i = up->childCount() - 1; i >= 0; --i)
        if (Named(up->GetChild(i), u"rewardMaterialInfo"))
            TavroEngine::Object::Destroy(up->GetChild(i)->gameObject());
}

void UI_MissionClearRewardsDetail::ShowRewardMaterialDetailInfo() {
    StartCoroutine(waitNowLoadingSeq(Obj<UI_MissionClearRewardsDetail>(this)));
}

// Hides the screen for the material panel once loading has finished. self is a by-value parameter,
// so it lives in the coroutine frame and the lambdas capturing it by reference stay valid across
// the yields.
IEnumerator UI_MissionClearRewardsDetail::waitNowLoadingSeq(Obj<UI_MissionClearRewardsDetail> self) {
    auto children = [&](bool on) {
        Obj<Transform> t = self->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            t->GetChild(i)->gameObject()->SetActive(on);
    };
    auto button = [&](bool on) {
        if (self->m_DuelBackButton)
            if (Obj<GameObject> go = self->m_DuelBackButton->ButtonObject())
                go->SetActive(on);
    };
    button(false);
    // The children are hidden at once, but the screen object stays active during the wait because
    // the coroutine runs on it.
    children(false);
    for (;;) {
        Obj<NowLoading> loading = NowLoading::Instance();
        if (loading == nullptr || !loading->isShowing())
            break;
        co_yield nullptr;
    }
    // Switched on again before the screen itself goes inactive; otherwise onClick_Back would
    // reactivate an empty screen. The duel button returns as well, since it is the way back from
    // the panel.
    children(true);
    button(true);
    self->gameObject()->SetActive(false);
}
