/*
 * Runs a login bonus popup through its phases: cut-in, today's bonus, next bonus, closed. open
 * picks the bonus from the session values and starts a coroutine that plays the cut-in tweens and
 * then starts a stopwatch. From there Update plays the sound and, when the time is up, swaps the
 * cut-in for the panel through the same handler the button uses. Two flags, reset at each opening,
 * hold the progress: whether the sound has played and whether the panel has been confirmed once.
 * close clears the session value and hands the callback to the menu controller.
 */
#include "game/menu/popups/CampaignLoginBonus.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(CampaignLoginBonus::BonusType, "", "CampaignLoginBonus/BonusType", "Tovrin1.dll") {
    klass.EnumValue("Campaign", CampaignLoginBonus::BonusType::Campaign);
    klass.EnumValue("FixedDay", CampaignLoginBonus::BonusType::FixedDay);
}

TAVRO_REGISTER_SCRIPT_CLASS(CampaignLoginBonus, "", "Tovrin1.dll") {
    klass.Fields<
        &CampaignLoginBonus::cutInDirection, &CampaignLoginBonus::todayNextBonus, &CampaignLoginBonus::directionSec,
        &CampaignLoginBonus::startDirectionSecond, &CampaignLoginBonus::seStartDirectionSecond,
        &CampaignLoginBonus::seClipStartDirection, &CampaignLoginBonus::loginBonusTweeners, &CampaignLoginBonus::tweens,
        &CampaignLoginBonus::campaignName, &CampaignLoginBonus::detailHeader, &CampaignLoginBonus::detailFooter,
        &CampaignLoginBonus::itemName, &CampaignLoginBonus::iconBg, &CampaignLoginBonus::icon,
        &CampaignLoginBonus::rarity, &CampaignLoginBonus::todayEffect, &CampaignLoginBonus::iconAtlas>();
    klass.Method<&CampaignLoginBonus::onClick_Default>();
    klass.Method<&CampaignLoginBonus::onCLick_CutInDirection>();
    klass.Method<&CampaignLoginBonus::onClick_TodayNextBonusOk>();
}

namespace {
void SetLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}
void SetObjectActive(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
// A missing key is looked up as an empty one, so callers may pass optional strings straight from
// the bonus data.
System::String Localized(const NString& key) {
    return Localization::Get(System::String::FromUTF8(key.value_or("")));
}
} // namespace

// Both popup kinds share this one instance and differ only in the BonusType given to open, which
// decides the session value that is read and later cleared.
void CampaignLoginBonus::registerWithMenuController() {
    using Popup = MenuController::Popup;
    MenuController::RegisterPopup(Popup::CampaignLoginBonus,
                                  MenuController::PopupOpen(this, [](CampaignLoginBonus& self, CompleteCallback cb) {
                                      self.open(BonusType::Campaign, std::move(cb));
                                  }));
    MenuController::RegisterPopup(Popup::FixedDayLoginBonus,
                                  MenuController::PopupOpen(this, [](CampaignLoginBonus& self, CompleteCallback cb) {
                                      self.open(BonusType::FixedDay, std::move(cb));
                                  }));
    // One button a phase: Return and Escape both press it.
    MenuController::RegisterDialogKeysOf<&CampaignLoginBonus::onClick_Default, &CampaignLoginBonus::onClick_Default>(
        MenuController::BackKeyReceiver::CampaignLoginBonus, this);
}

void CampaignLoginBonus::OnEnable() {
    MenuController::DialogOpened();
}

void CampaignLoginBonus::Start() {
    activate(false);
}

double CampaignLoginBonus::StopwatchSeconds() const {
    // The value -1 marks a stopped watch; a running one is measured in real time, so changes to
    // the game's time scale do not affect it.
    return m_stopwatchStart < 0 ? -1 : double(TavroEngine::Time::realtimeSinceStartup()) - m_stopwatchStart;
}

void CampaignLoginBonus::open(BonusType type, CompleteCallback callback) {
    activate(true);
    BonusTypeData = type;
    gv* g = gv::Instance();
    // The shared pointer is kept in a member, so the bonus stays alive while it is shown even if
    // the session value is replaced. Without session values it is null, and the steps below that
    // use it test for that.
    LoginBonusData = g == nullptr                  ? nullptr
                     : type == BonusType::FixedDay ? g->FixedDayLoginBonus
                                                   : g->CampaignLoginBonus;
    Callback = std::move(callback);
    // The date is stored on opening, not on closing, and comes from the server's time; without a
    // server time nothing is stored.
    if (g != nullptr && g->Now != nullptr)
        MenuHelper::set_LoginBonusShowedDate(g->Now->ServerTime().Date().ToString());
    StartCoroutine(startDirection(Obj<CampaignLoginBonus>(this)));
}

// Static, with the handle passed by value, so the coroutine keeps its own handle across the wait.
IEnumerator CampaignLoginBonus::startDirection(Obj<CampaignLoginBonus> self) {
    self->isPlayDirectionSe = false;
    self->isClickTodayBonus = false;
    if (self->tweens != nullptr)
        for (const Obj<UITweener>& t : *self->tweens)
            if (t != nullptr) {
                // Rewound and switched off, the tweens hold their first frame during the wait
                // instead of running early.
                t->ResetToBeginning();
                t->set_enabled(false);
            }
    SetObjectActive(self->cutInDirection, true);
    SetObjectActive(self->todayNextBonus, false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(self->startDirectionSecond);
    if (self->tweens != nullptr)
        for (const Obj<UITweener>& t : *self->tweens)
            if (t != nullptr) {
                t->ResetToBeginning();
                t->PlayForward();
            }
    // Started only now, so the sound and panel times count from the start of the tweens, not from
    // open. With the default values the sound comes 0.5 s and the panel 3 s after this point, the
    // wait of 0.2 s not included.
    self->m_stopwatchStart = TavroEngine::Time::realtimeSinceStartup();
}

void CampaignLoginBonus::Update() {
    // Idle until the coroutine has started the stopwatch, and again once the panel has replaced
    // the cut-in, so the timed switch happens once per opening.
    if (m_stopwatchStart < 0 || cutInDirection == nullptr || !cutInDirection->activeSelf())
        return;
    const double ms = StopwatchSeconds() * 1000.0;
    // The sound test must come before the switch below, which is refused until the flag is set. If
    // a long frame jumps from 400 ms to 3500 ms, the flag is set here first and the panel still
    // opens in that same frame.
    if (ms >= double(seStartDirectionSecond) * 1000.0 && !isPlayDirectionSe) {
        isPlayDirectionSe = true;
        Tovrin1::Sys::cSe::PlayOneShot(seClipStartDirection);
    }
    if (ms >= double(directionSec) * 1000.0)
        onCLick_CutInDirection();
}

void CampaignLoginBonus::onClick_Default() {
    // Which phase is running is read from the cut-in object itself, so the keys follow whatever is
    // on screen.
    if (cutInDirection != nullptr && cutInDirection->activeSelf())
        onCLick_CutInDirection();
    else
        onClick_TodayNextBonusOk();
}

void CampaignLoginBonus::onCLick_CutInDirection() {
    Logger::info("=== onCLick_CutInDirection ===");
    // Presses are ignored until Update has started the sound. Update's own call gets past this
    // too, as it comes after the flag is set.
    if (!isPlayDirectionSe)
        return;
    // The stopwatch starts again from zero for the panel, but Update no longer acts on it because
    // the cut-in is hidden next.
    m_stopwatchStart = TavroEngine::Time::realtimeSinceStartup();
    SetObjectActive(cutInDirection, false);
    SetObjectActive(todayNextBonus, true);
    if (LoginBonusData != nullptr)
        SetLabel(campaignName, Localized(LoginBonusData->CampaignName));
    setTodayBonus();
    if (loginBonusTweeners != nullptr)
        for (const Obj<UITweener>& t : *loginBonusTweeners)
            if (t != nullptr) {
                t->ResetToBeginning();
                t->PlayForward();
            }
}

void CampaignLoginBonus::setTodayBonus() {
    if (LoginBonusData != nullptr && LoginBonusData->TodayBonus != nullptr)
        setBonus(*LoginBonusData->TodayBonus, false);
    // The header is set even when there is no bonus for today, so the panel always says which day
    // it is about.
    SetLabel(detailHeader, Localization::Get(u"Label_Menu_CampaignLoginBonus_TodayBonusHeader"));
}

void CampaignLoginBonus::setNextBonus() {
    SetObjectActive(todayEffect, false);
    if (LoginBonusData != nullptr && LoginBonusData->NextBonus != nullptr)
        setBonus(*LoginBonusData->NextBonus, true);
    SetLabel(detailHeader, Localization::Get(u"Label_Menu_CampaignLoginBonus_NextBonusHeader"));
}

// The leading :: is needed because the member LoginBonusData hides the type of the same name
// inside this class.
void CampaignLoginBonus::setBonus(const ::LoginBonusData& bonusData, bool isNextBonus) {
    if (iconBg != nullptr)
        iconBg->set_spriteName(
            MenuHelper::getIconBgSpriteName(bonusData.ItemType, bonusData.Rarity, bonusData.IconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(bonusData.Rarity));
    if (icon != nullptr) {
        // These two have no item picture of their own to load: their sprites come from the atlas
        // set on the component, so they show at once. Every other kind goes through the asset
        // bundle helper, and without a helper the icon is left as it is.
        if (bonusData.ItemType == GameEnum::Item::Kor || bonusData.ItemType == GameEnum::Item::Crystal) {
            icon->set_atlas(iconAtlas);
            icon->set_spriteName(bonusData.ItemType == GameEnum::Item::Kor ? u"ic_kor_l" : u"ic_jem_l");
        } else if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance()) {
            // By the bonus itself: one that names no bundle fails at once, through the default failure.
            helper->loadIcon(icon->gameObject(), bonusData);
        }
    }
    SetLabel(itemName, getBonusString(bonusData, isNextBonus));
    if (bonusData.Footer)
        SetLabel(detailFooter, Localized(bonusData.Footer));
}

// Adds the "next bonus" prefix only for the next bonus, in front of a text chosen by item kind.
System::String CampaignLoginBonus::getBonusString(const ::LoginBonusData& bonus, bool isNextBonus) {
    const System::String prefix =
        isNextBonus ? Localization::Get(u"Label_Menu_CampaignLoginBonus_NextBonusItem") : System::String::Empty();
    System::String text;
    switch (bonus.ItemType) {
    case GameEnum::Item::Kor:
        text = System::String::Format(Localization::Get(u"Label_Menu_LoginBonus_Kor"), bonus.Count);
        break;
    case GameEnum::Item::Crystal:
        text = System::String::Format(Localization::Get(u"Label_Menu_LoginBonus_Crystal"), bonus.Count);
        break;
    case GameEnum::Item::AchievementPoint:
        text = System::String::Format(Localization::Get(u"Label_Menu_LoginBonus_AchievementPoint"), bonus.Count);
        break;
    // Every other kind is shown by its own name, so its text takes two arguments, the name first
    // and the count second, where the cases above take the count alone.
    default:
        text = System::String::Format(Localization::Get(u"Label_Menu_CampaignLoginBonus_Item"), Localized(bonus.Name),
                                      bonus.Count);
        break;
    }
    return prefix + text;
}

void CampaignLoginBonus::onClick_TodayNextBonusOk() {
    Logger::info("=== onClick_TodayNextBonusOk ===");
    // The first press moves on to the next bonus if there is one, and the second closes. With no
    // next bonus the first press falls through and closes at once.
    if (!isClickTodayBonus) {
        isClickTodayBonus = true;
        if (LoginBonusData != nullptr && LoginBonusData->NextBonus != nullptr) {
            setNextBonus();
            return;
        }
    }
    close();
}

void CampaignLoginBonus::close() {
    m_stopwatchStart = -1;
    if (gv* g = gv::Instance()) {
        // Clears the same session value that open read, and does so before the callback is handed
        // on: the chain that continues from there looks at these values to decide what to open.
        if (BonusTypeData == BonusType::FixedDay)
            g->FixedDayLoginBonus = nullptr;
        else
            g->CampaignLoginBonus = nullptr;
    }
    MenuController::ClosePopup(*this, Callback);
}
