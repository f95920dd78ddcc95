#pragma once

// The bosses and enemies of a mission: UI_BossEnemyInfoItem (name, hit points, defence, picture and element columns;
// during a raid the selected raid's name with its level, current hit points and defence) and UI_EnemyInfoItem (a
// rare enemy never defeated shows as a question mark under the rare name). The enemy information screen
// ("Menu_Mission_EnemyInfo") lists the bosses, then the enemies, of gv.MissionData from the local tables. Each column
// of an item shows its element's icon, greyed unless the row has an attribute for that element. Main thread only.

#include "engine/script/api/Color.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/Reward.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/LocalReadListeners.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"

#include <memory>
#include <vector>

class UILabel;
class UISprite;

class UI_BossEnemyInfoItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BossEnemyInfoItem, TavroEngine::ScriptBehaviour)
public:
    // Parents for the boss's drop items (the first row, the rest), laid out; no item is put there yet.
    Obj<TavroEngine::GameObject> topDropItemParent;
    Obj<TavroEngine::GameObject> dropItemParent;
    Obj<TavroEngine::GameObject> icon;
    Obj<UILabel> hp;
    Obj<UILabel> defence;
    Obj<UILabel> name;
    Ref<System::Array<Obj<UISprite>>> elementIcon;
    Ref<System::Array<Obj<UILabel>>> elementLabel;
    // The element each column shows (GameEnum::Element numbers), as laid out.
    Ref<System::Array<int32_t>> elementOrder;
    TavroEngine::Color elementIconDisableColor = TavroEngine::Color(0.4f, 0.4f, 0.4f, 1);

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Boss& boss);
};

class UI_EnemyInfoItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EnemyInfoItem, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<TavroEngine::GameObject> questionIcon;
    Obj<UILabel> name;
    Obj<UILabel> defence;
    Ref<System::Array<Obj<UISprite>>> elementIcon;
    Ref<System::Array<Obj<UILabel>>> elementLabel;
    Ref<System::Array<int32_t>> elementOrder;
    TavroEngine::Color elementIconDisableColor = TavroEngine::Color(0.4f, 0.4f, 0.4f, 1);
    Obj<TavroEngine::GameObject> rareIcon;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Enemy& enemy);
};

// One item an enemy drops: its name, the first `Rarity` marks of `rare` and its icon.
class UI_EnemyDropItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EnemyDropItem, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> rare;
    Obj<UILabel> name;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Item& item);
};

// Ties a reward row to a target object; its laid-out parts are not drawn from code.
class UI_ClearItemInfo : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ClearItemInfo, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> itemCount;
    Obj<TavroEngine::GameObject> backGround;
    Obj<TavroEngine::GameObject> itemIcon;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Reward> RewardData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Reward> reward);
};

// The local reads' replies reach the screen as its two listener operations (its callbacks hold it by handle).
class UI_MissionEnemyInfo : public MenuContents,
                            public Tovrin1::Network::IGetMissionBossListListener,
                            public Tovrin1::Network::IGetMissionEnemyListListener {
    TAVRO_SCRIPT_CLASS(UI_MissionEnemyInfo, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> bossGrid;
    Obj<TavroEngine::GameObject> enemyGrid;
    std::vector<Tovrin1::Model::Boss> BossList;
    std::vector<Tovrin1::Model::Enemy> EnemyList;
    bool IsResetEnemyList = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetMissionBossList(std::vector<Tovrin1::Model::Boss> list) override;
    void onGetMissionEnemyList(std::vector<Tovrin1::Model::Enemy> list) override;
    void LateUpdate();
    void onClick_Back();
};
