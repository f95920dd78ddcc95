#pragma once

// What every pocket of a finished result roulette held: one block per pocket, starting at the pocket where the
// roulette stopped and wrapping, with the pocket's letter, its gem price (or the winning mark), its ordinary item,
// its treasure and its rare drop as reward cells with the owned counts, fetched one at a time. The result roulette
// activates the object "Menu_Mission_ClearRewardDetail", hands over its data and prices (SetRewardData), its back
// button (setDuelBackButton) and enters it; while a tapped cell's material panel is open the screen hides itself and
// its back closes the panel first.
//
// Treasure and rare-drop index arrays pair with their items up to the shorter of the two; a stop pocket outside the
// pockets starts the list at pocket 0 (logged); a pocket without a price shows none. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/framework/MenuContents.h"
#include "game/model/cRewardType.h"
#include "game/screens/HostBackButton.h"
#include "platform/runtime/IEnumerator.h"

class UILabel;

// One pending owned-count request: the cell that shows it, its reward type and id.
class cCountParamMem {
public:
    cCountParamMem(Obj<TavroEngine::GameObject> obj, const Tovrin1::GM::cRewardItem& reward)
        : m_Object(std::move(obj)), m_RewardType(Tovrin1::GM::get_Type(reward)), m_ID(std::to_string(reward.ID)) {}
    Obj<TavroEngine::GameObject> m_Object;
    Tovrin1::GM::eRewardType m_RewardType;
    std::string m_ID;
};

// The pocket-name cell ("Prefabs/UI/UI_MissionRewardsDetailSaucerName", children "WinPrize" and "JemRoot").
class UI_MissionClearRewardSaucerName : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_MissionClearRewardSaucerName, MenuContents)
public:
    Obj<UILabel> saucerNameLabel;
    Obj<UILabel> jemLabel;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const std::string& saucerName, int32_t usingJem);
    void setName(const std::string& saucerName);
    // -1 the winning pocket, 0 no price, otherwise "x" and the price.
    void setUsingJem(int32_t usingJem);
    void destroyObject(const char* objName);
};

class UI_MissionClearRewardsDetail : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_MissionClearRewardsDetail, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Tovrin1::GM::cRouletteDataPtr m_rouletteData;
    std::vector<int32_t> m_usingJems;
    std::vector<Obj<TavroEngine::GameObject>> m_rewardObjectList;
    Obj<TavroEngine::Transform> m_befSecondLabelReward;
    Obj<TavroEngine::Transform> m_secondLabel;
    float firstDist = 0;
    bool m_IsRewardDataGetting = false;
    std::shared_ptr<cCountParamMem> m_nowLoadCountParam;
    std::shared_ptr<std::deque<std::shared_ptr<cCountParamMem>>> m_loadCountParam;
    bool doneResetScroll = false;
    HostBackButtonPtr m_DuelBackButton;

    void SetRewardData(const Tovrin1::GM::cRouletteDataPtr& rouletteData, const std::vector<int32_t>& usingJems);
    void setDuelBackButton(HostBackButtonPtr button);
    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Back();
    void ShowRewardMaterialDetailInfo();

    // The pockets in list order: n pockets from the stop pocket on, wrapping (from 0 when the stop is outside).
    static std::vector<int32_t> PocketOrder(int32_t lotteryIndex, int32_t pocketCount);
    // The item paired with pocket `pocket` by an index array (first match, pairs up to the shorter array).
    static Tovrin1::GM::cRewardItemPtr PairedItem(const std::vector<Tovrin1::GM::cRewardItemPtr>* items,
                                                  const std::vector<int32_t>* indexes, int32_t pocket);

    void Update();
    void LateUpdate();

private:
    void setRewardData();
    void addSaucerName(int32_t pocket);
    bool addItem(const Tovrin1::GM::cRewardItemPtr& item, Tovrin1::GM::eItemRareType rareType);
    Tovrin1::GM::cRewardItemPtr getTreasureItem(int32_t pocket) const;
    bool addTreasureItem(int32_t pocket);
    Tovrin1::GM::cRewardItemPtr getRareDropItem(int32_t pocket) const;
    bool addRareDropItem(int32_t pocket);
    void searchLabels();
    bool checkLabelPos();
    void setOffsetPosition();
    void setClickBackHandler(IHostBackButton::ClickBackHandler handler);
    void onCount(const std::shared_ptr<cCountParamMem>& param, int64_t count);
    static IEnumerator waitNowLoadingSeq(Obj<UI_MissionClearRewardsDetail> self);
};
