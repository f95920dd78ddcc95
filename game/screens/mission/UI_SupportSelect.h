#pragma once

// The supporter choice ("Menu_Mission_SupportSelect"), the last screen before a mission: the player's supporters
// (UI_SupportSelectItem rows, sorted by the list's saved two-key setting), the selected supporter's panel, the
// recovery tickets and gems that shorten a cool-down, and Start, which prepares the start bridge, sends
// "/start_mission" (the event, raid or plain form by what gv holds; supporter id 0 without a supporter) and on
// success runs the bridge's sequence on the game manager with the reply. Every start failure is answered here
// (MissionScreenRules::StartFailureOf). A supporter is cooling while its sortie time lies strictly after the server
// clock. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/Item.h"
#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/SupporterGrid.h"
#include "game/model/eSupporter.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/LocalReadListeners.h"
#include "platform/runtime/DateTime.h"

#include <memory>
#include <optional>
#include <vector>

class UILabel;
class UISprite;
class SupportSkillChunk;
namespace TavroEngine {
class AudioClip;
}
class SupporterRef;
class UI_SupportSelectItem;

// The selected-supporter panel: name, level, picture (a button whose normal sprite is the supporter's picture) and
// the skill rows; a plain record of the screen's layout (its parts are the panel's objects).
class SelectCharacter : public System::Object {
    TAVRO_SCRIPT_CLASS(SelectCharacter, System::Object)
public:
    Obj<UILabel> name;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> image;
    Ref<System::Array<Obj<UILabel>>> skillName, skillEffect;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> skillIcons;
};

// The voice lines of one supporter kind, set on the screen's layout: one of them greets a newly chosen supporter.
class SupporterVoiceSet : public System::Object {
    TAVRO_SCRIPT_CLASS(SupporterVoiceSet, System::Object)
public:
    Tovrin1::GM::eSupporter supporterId = Tovrin1::GM::eSupporter::None;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
};

// The row as the supporter grid reads it when it re-sorts (the grid's names are taken by the row's own fields).
class SupporterGridSource : public SupporterGrid::ISupporter {
public:
    const Tovrin1::Model::Supporter* SupporterData() const final { return gridRow(); }
    System::String SupporterName() const final { return gridName(); }

protected:
    virtual const Tovrin1::Model::Supporter* gridRow() const = 0;
    virtual System::String gridName() const = 0;
};

// One row of the supporter list: level, icon, skill slots, the cool-down countdown and the recovery of a cool-down.
// The skill read's and the recovery's replies reach the row as its listener operations (its callbacks and the
// recovery's reply hold the row by handle, so nothing reaches a destroyed row).
class UI_SupportSelectItem : public TavroEngine::ScriptBehaviour,
                             public SupporterGridSource,
                             public Tovrin1::Network::GetSupporterSkillListListener::IEventListener,
                             public Tovrin1::Network::RecoverySupporterListener::IEventListener {
    TAVRO_SCRIPT_CLASS(UI_SupportSelectItem, TavroEngine::ScriptBehaviour)
public:
    Obj<UILabel> name;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> icon;
    Obj<UILabel> sortieSliderTime;
    Obj<UILabel> sortie;
    Obj<TavroEngine::GameObject> sortieFilter;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> skillObjects;
    Ref<System::Array<Obj<SupportSkillChunk>>> skill; // the row's skill slots
    // Long-press settings of the layout; no gesture of the row reads them.
    float ExecutePressTime = 0;
    float TapCheckDistance = 0;

    Obj<TavroEngine::GameObject> Target;
    System::TimeSpan SortieDiffSpan;
    std::shared_ptr<Tovrin1::Model::Supporter> SupporterData;
    System::String SupporterName;
    bool IsUpdateTimeValue = false;
    int32_t PressNumber = 0; // not used by the row
    System::DateTime PressStartTime;
    bool IsTap = false;
    TavroEngine::Vector3 TapStartPosition;
    std::optional<Tovrin1::Model::Item> RecoveryItem;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               std::shared_ptr<Tovrin1::Model::Supporter> supporter);
    void setSupporter(std::shared_ptr<Tovrin1::Model::Supporter> supporter, bool isGetSkill);
    void Update();
    void updateTimeValue();
    void onClick_Support();
    void onClick_CanNotSortie();
    void onPress_Support();
    void onRelease_Support();
    void showShopMessageBox();
    void recoverySupporter(std::optional<Tovrin1::Model::Item> recoveryItem);
    // Fills the skill slots there are, in list order; extra skills or slots are left as they are.
    void onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list) override;
    // The data read failure 218; its Title answer returns to the title scene.
    void onGetSupporterSkillListFailed() override;
    // The supporter after the recovery (the reply's Result): the message, the row again, the screen told.
    void onRecoverySupporter(Tovrin1::Network::RecoverySupporterResponse* response) override;
    void onRecoverySupporterFailed(int errorCode) override;
    virtual std::shared_ptr<Tovrin1::Model::Supporter> get_SupporterData() const { return SupporterData; }
    virtual System::String get_SupporterName() const { return SupporterName; }
    // Whether the row's supporter is cooling at the server clock's now.
    bool cooling() const;

protected:
    const Tovrin1::Model::Supporter* gridRow() const override { return get_SupporterData().get(); }
    System::String gridName() const override { return get_SupporterName(); }
};

class UI_SupportSelect : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_SupportSelect, MenuContents)
public:
    Obj<TavroEngine::GameObject> mainPanel;
    Obj<TavroEngine::GameObject> selectItemPanel;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<TavroEngine::GameObject> sortButtonContainer; // layout references the screen does not use
    Ref<SelectCharacter> selected;
    Obj<TavroEngine::GameObject> sortSupporWindow;
    Obj<UILabel> sortTypeLabel;
    Obj<TavroEngine::AudioClip> longPressClip;
    float ExecutePressTime = 0; // a long-press setting of the layout; not read
    Obj<TavroEngine::GameObject> maskScreenCollider;
    Obj<TavroEngine::GameObject> comingSoon;
    // Per supporter kind, its voice lines (the layout's; the first set of a kind counts).
    Ref<System::Array<Ref<SupporterVoiceSet>>> voiceList;
    // The recovery tickets' slots of the main view, one per ticket kind.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> initialWindowTickets;
    Ref<System::Array<Obj<UISprite>>> initialWindowTicketIcons, initialWindowTicketIconBackgrounds,
        initialWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> initialWindowTicketCountValues, initialWindowTicketEffectValues;
    // The recovery view's buttons: one per ticket kind, the gem button last.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> selectWindowTickets;
    Ref<System::Array<Obj<UISprite>>> selectWindowTicketIcons, selectWindowTicketIconBackgrounds,
        selectWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> selectWindowTicketCountValues, selectWindowTicketEffectValues;
    Ref<System::Array<Obj<UISprite>>> selectEnableButtonList, selectDisableButtonList;
    Obj<UILabel> selectWindowMessage;
    Obj<UILabel> selectWindowGemCountValue;
    // Positions of the recovery view's buttons with one ticket kind (two buttons) and with two or more (three).
    Ref<System::Array<TavroEngine::Vector3>> button2Locations, button3Locations;

    std::vector<GridBase::SortType> SortList;
    Obj<SupporterGrid> Grid;
    // Properties the screen keeps for its layout's bindings; its logic does not use them.
    std::shared_ptr<Tovrin1::Model::Supporter> SlectSupporter;
    int32_t PressNumber = 0;
    System::DateTime PressStartTime;
    bool IsTap = false;

    std::shared_ptr<Tovrin1::Model::Mission> MissionData;
    std::shared_ptr<Tovrin1::Model::Supporter> SupporterData;
    std::vector<Tovrin1::Model::Item> SupporterRecoveryItemList;
    int64_t SupporterRecoveryItemTotalCount = 0;
    Obj<UI_SupportSelectItem> SelectedSupporter;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void OnDestroy();

    void onGetSupporterList(std::vector<Tovrin1::Model::Supporter> list);
    void onGetConsumptionItemList(std::vector<Tovrin1::Model::Item> result);
    void onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list);
    // Each a data read failure 218; its Title answer returns to the title scene.
    static void onGetSupporterListFailed();
    static void onGetConsumptionItemListFailed();
    static void onGetSupporterSkillListFailed();
    void onStartMission(Tovrin1::Network::StartMissionResponse* response);
    void onStartMissionFailed(int errorCode);

    void onClick_Back();
    void onClick_MissionStart();
    void onClick_ReleaseSupporter() { releaseSupporter(); }
    void onClick_Supporter(Ref<SupporterRef> supporter);
    void onClick_CanNoSortieSupporter(Ref<System::Object> item);
    void onRecoverySupporter(Ref<SupporterRef> supporter);
    void onClick_SupporterRecoveryitem1();
    void onClick_SupporterRecoveryitem2();
    void onClick_SupporterRecoveryitem3();
    void onClick_SupporterRecoveryitem(const Tovrin1::Model::Item* item);
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Sort();
    void onPress_Support();
    void onRelease_Support();
    // Opens the supporter's character information; the choice survives the way back.
    void onLongPress_Support(std::shared_ptr<Tovrin1::Model::Supporter> supporter);

    // Fills the panel, greets with a voice line when the choice changes, stores the choice for the start and moves
    // the tutorial on.
    void selectSupporter(std::shared_ptr<Tovrin1::Model::Supporter> supporter);
    // The line that greets `picked`, as (set, clip) indices into `voices`: none ({-1, -1}) when it is the supporter
    // already stored (`stored`, may be null); else a clip of the first set of its kind (its id as a kind 1 to 6,
    // kind 1 otherwise), none when that set is missing or has no clips.
    struct Greeting {
        int32_t set = -1, clip = -1;
        bool operator==(const Greeting&) const = default;
    };
    static Greeting GreetingVoice(const Ref<System::Array<Ref<SupporterVoiceSet>>>& voices,
                                  const Tovrin1::Model::Supporter* stored, const Tovrin1::Model::Supporter& picked);
    void releaseSupporter();
    void setSelectWindowMessage(const Tovrin1::Model::Supporter& supporter);
    void getSupporterRecoveryItemList();
    void startMission();

    // The recovery tickets of the list reply: one per ticket kind the session knows (count 0 where the player has
    // none), largest effect first.
    static std::vector<Tovrin1::Model::Item> RecoveryTickets(const std::vector<Tovrin1::Model::Item>& owned);

private:
    void returnHome();
    void fillTicketViews();
};
