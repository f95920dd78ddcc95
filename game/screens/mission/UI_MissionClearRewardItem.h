#pragma once

// The cell of one roulette reward in the clear rewards detail and at the head of the reward material panel: icon,
// name with quantity, item type, rarity, level and over-limit count, the frame coloured for a rare drop (red) or the
// roulette's rarest item (green), the treasure and rare-drop marks, and the owned count when the screen supplies
// it. A cell made without a reward is a blank placeholder that keeps the grid's two columns in step. A tap opens
// the reward material panel under "UI Root" and tells the detail screen above the cell to hide. Main thread only.

#include <cstdint>
#include <memory>

#include "game/data/util/GameObjectUtils.h"
#include "game/model/cRewardType.h"

class UILabel;
class UISprite;
namespace Tovrin1::Sys {
enum class eIcon : int32_t;
}

class UI_MissionClearRewardItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MissionClearRewardItem, MyScriptBehaviour)
public:
    using eRewardType = Tovrin1::GM::eRewardType;
    using eItemRareType = Tovrin1::GM::eItemRareType;

    Obj<TavroEngine::GameObject> m_icon;
    Obj<UISprite> m_iconBg;
    Obj<UILabel> m_itemName;
    Obj<UILabel> m_countValue;
    Obj<UILabel> m_itemType;
    Obj<UISprite> m_rarity;
    Obj<TavroEngine::GameObject> m_specialIcon;
    Obj<TavroEngine::GameObject> m_rareIcon;
    Obj<TavroEngine::GameObject> m_rarestIcon;
    Obj<TavroEngine::GameObject> m_countLabelSet;
    Obj<TavroEngine::GameObject> m_itemIconFrame;
    Obj<UILabel> m_itemLevel;
    Obj<UILabel> m_itemOverLimit;
    Obj<TavroEngine::GameObject> m_buttonObject;
    Tovrin1::GM::cRewardItemPtr m_item;
    Obj<TavroEngine::GameObject> m_rewardMaterialDetailInfo;

    // "Prefabs/UI/UI_MissionRewardsDetailItem" under `parent` as the active object "reward" (local z 0).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::GM::cRewardItemPtr& item, eItemRareType rareType,
                                               bool isRarest);
    void setRewardData(const Tovrin1::GM::cRewardItemPtr& item, eItemRareType rareType);
    void setIconFrameColor(eItemRareType rareType, bool isRarest);
    void SetCount(int64_t count);
    static System::String getItemTypeString(eRewardType type, GameEnum::ItemUseType useType);
    // The cell's name line for a reward of `type` with this name key and quantity.
    static System::String ItemNameText(eRewardType type, const std::string& nameKey, int64_t number);
    void onClick_RewardItem();
    Obj<TavroEngine::GameObject> searchParentObj(const char* objName);

private:
    void setIconData();
    void setItemName();
    void setRareType(eItemRareType rareType);
    void setRarerity();
    void setRewardLevel();
    void setBackGround();
    Tovrin1::Sys::eIcon selectIconType() const;
    void destroyNeedlessObject();
};
