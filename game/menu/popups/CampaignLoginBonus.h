#pragma once

// The full-screen presentation of a login bonus that comes with a campaign or a fixed day: a cut-in with a sound,
// then a panel with today's bonus and, after a confirmation, the next one. The menu controller's start-of-screen
// chain opens it on the home screen while the session values hold such a bonus (it registers both kinds when it
// wakes) and continues the chain when it closes; closing clears the shown bonus from the session values, so the
// chain does not open it again. The cut-in cannot be cut short before its sound has played. One instance
// (UniqueComponent) on a persistent menu object, hidden from Start on. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class AudioClip;
}
class CampaignLoginBonusData;
class LoginBonusData;
class UIAtlas;
class UILabel;
class UISprite;
class UITweener;

class CampaignLoginBonus : public UniqueComponent<CampaignLoginBonus> {
    TAVRO_SCRIPT_CLASS(CampaignLoginBonus, MyScriptBehaviour)
public:
    enum class BonusType : int32_t { Campaign = 0, FixedDay = 1 };
    using CompleteCallback = System::Delegate<void()>;

    Obj<TavroEngine::GameObject> cutInDirection;
    Obj<TavroEngine::GameObject> todayNextBonus;
    float directionSec = 3.0f;
    float startDirectionSecond = 0.2f;
    float seStartDirectionSecond = 0.5f;
    Obj<TavroEngine::AudioClip> seClipStartDirection;
    Ref<System::Array<Obj<UITweener>>> loginBonusTweeners;
    Ref<System::Array<Obj<UITweener>>> tweens;
    Obj<UILabel> campaignName;
    Obj<UILabel> detailHeader;
    Obj<UILabel> detailFooter;
    Obj<UILabel> itemName;
    Obj<UISprite> iconBg;
    Obj<UISprite> icon;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> todayEffect;
    Obj<UIAtlas> iconAtlas;

    bool isPlayDirectionSe = false;
    bool isClickTodayBonus = false;
    CompleteCallback Callback;
    BonusType BonusTypeData = BonusType::Campaign;
    std::shared_ptr<CampaignLoginBonusData> LoginBonusData;

    void open(BonusType type, CompleteCallback callback);
    void close();
    void onClick_Default();
    void onCLick_CutInDirection();
    void onClick_TodayNextBonusOk();
    void setTodayBonus();
    void setNextBonus();
    void setBonus(const ::LoginBonusData& bonusData, bool isNextBonus);
    static System::String getBonusString(const ::LoginBonusData& bonus, bool isNextBonus);

    // Seconds since the cut-in tweens started (real time); negative while the stopwatch is not running.
    double StopwatchSeconds() const;

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start();
    void Update();
    static IEnumerator startDirection(Obj<CampaignLoginBonus> self);

    double m_stopwatchStart = -1;
};

TAVRO_DECLARE_SCRIPT_TYPE(CampaignLoginBonus::BonusType)
