/*
 * Runs the login bonus popup as a chain of panels: delay, title direction, bonus board, today's
 * bonus, next bonus. open() has setData() fill them from the session's bonus record, empty that
 * record and start the stopwatch. Update() moves the first two panels on by time, or a press does
 * so earlier; the other three wait for a press. The chain's position is kept only in which panel
 * is active, and onClick_Default() reads it there to choose the next step. UI_LoginBonusItem draws
 * one day's icon on the board.
 */
#include "game/screens/LoginBonus.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

using TavroEngine::Vector3;

// `stopwatch` and `Callback` are not among the registered fields; setData() and open() set them at
// run time.
TAVRO_REGISTER_SCRIPT_CLASS(LoginBonus, "", "Tovrin1.dll") {
    klass.Fields<&LoginBonus::delay, &LoginBonus::direction, &LoginBonus::bonusList, &LoginBonus::todayBonus,
                 &LoginBonus::nextBonus, &LoginBonus::delaySec, &LoginBonus::directionSec, &LoginBonus::itemParent,
                 &LoginBonus::todayBonusMessage, &LoginBonus::nextBonusMessag, &LoginBonus::seClipStartDirection,
                 &LoginBonus::seClipStartBonusList, &LoginBonus::titleTweeners, &LoginBonus::listTweeners,
                 &LoginBonus::voiceClips, &LoginBonus::tweens>();
    klass.Method<&LoginBonus::onClick_Default>();
    klass.Method<&LoginBonus::onClick_Delay>();
    klass.Method<&LoginBonus::onCLick_Title>();
    klass.Method<&LoginBonus::onClick_BonusList>();
    klass.Method<&LoginBonus::onClick_TodayBonusOk>();
    klass.Method<&LoginBonus::onClick_NextBonusOk>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_LoginBonusItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_LoginBonusItem::icon, &UI_LoginBonusItem::iconBg, &UI_LoginBonusItem::iconBgShadow,
                 &UI_LoginBonusItem::iconBgEffect, &UI_LoginBonusItem::rarity, &UI_LoginBonusItem::level,
                 &UI_LoginBonusItem::levelLabel, &UI_LoginBonusItem::overLimit, &UI_LoginBonusItem::overLimitLabel,
                 &UI_LoginBonusItem::dayCountLabel, &UI_LoginBonusItem::getMark, &UI_LoginBonusItem::getEffect,
                 &UI_LoginBonusItem::iconAtlas>();
}

using System::String;

namespace {
void BonusShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
// A missing panel counts as not shown, so neither the timer nor a key press steps on from it.
bool BonusShown(const Obj<TavroEngine::GameObject>& go) {
    return go != nullptr && go->activeSelf();
}
void BonusLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String BonusKey(const char16_t* key) {
    return Localization::Get(key);
}
String BonusLocalized(const NString& key) {
    return Localization::Get(String::FromUTF8(key.value_or("")));
}
// The reset comes first so that tweens already played on an earlier opening run again from their
// start.
void BonusReplay(const Ref<System::Array<Obj<UITweener>>>& tweeners) {
    if (tweeners != nullptr)
        for (const Obj<UITweener>& t : *tweeners)
            if (t != nullptr) {
                t->ResetToBeginning();
                t->PlayForward();
            }
}
// The same three kinds get the level prefix in getBonusString(); a new kind with a level belongs
// in both places.
bool BonusWithLevel(GameEnum::Item type) {
    return type == GameEnum::Item::Orbium || type == GameEnum::Item::Bike || type == GameEnum::Item::Weapon;
}
String BonusOverLimit(int64_t compositionCount) {
    return String::Format(BonusKey(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), compositionCount);
}
} // namespace

// ---- the popup --------------------------------------------------------------------------------------------------

void LoginBonus::registerWithMenuController() {
    MenuController::RegisterPopupOf(MenuController::Popup::LoginBonus, this);
    // Return presses the shown phase's button (its OK on the bonus panels), Escape too: every phase has one button.
    MenuController::RegisterDialogKeysOf<&LoginBonus::onClick_Default, &LoginBonus::onClick_Default>(
        MenuController::BackKeyReceiver::LoginBonus, this);
}

void LoginBonus::OnEnable() {
    MenuController::DialogOpened();
}

// A popup that is active without having been opened hides itself. For the same reason open() needs
// a non-null callback, or a Start() that runs after it hides the popup again.
void LoginBonus::Start() {
    if (Callback == nullptr)
        activate(false);
}

void LoginBonus::open(CompleteCallback callback) {
    activate(true);
    setData();
    Callback = std::move(callback);
    BonusReplay(tweens);
    // The date is stored on opening, not on closing, so the bonus counts as shown even if the
    // player leaves halfway. It is the server's day, not the device's.
    if (gv* g = gv::Instance(); g != nullptr && g->Now != nullptr)
        MenuHelper::set_LoginBonusShowedDate(g->Now->ServerTime().Date().ToString());
}

// Without a bonus record the board stays empty, today's list is blank and the next-bonus text is
// the all-received one.
void LoginBonus::setData() {
    BonusShow(delay, true);
    BonusShow(direction, false);
    BonusShow(bonusList, false);
    BonusShow(todayBonus, false);
    BonusShow(nextBonus, false);
    // Clears icons left by an opening that ended before onClick_BonusList() removed them.
    if (itemParent != nullptr)
        destroyAllChilds(itemParent);
    gv* g = gv::Instance();
    const BonusDays* days = g != nullptr && g->LoginBonus != nullptr ? g->LoginBonus.get() : nullptr;
    // Counts from 1 while the days are indexed from 0: on day 3 today's bonus is index 2 and
    // tomorrow's is index 3.
    const int32_t dayCount = g != nullptr ? g->LoginBonusDayCount : 0;
    if (days != nullptr && itemParent != nullptr) {
        const Obj<UIGrid> grid = itemParent->GetComponent<UIGrid>();
        const float cellWidth = grid != nullptr ? grid->cellWidth : 0.f;
        const float cellHeight = grid != nullptr ? grid->cellHeight : 0.f;
        // Kept at 1 or more because the placing below divides by it.
        const int32_t perLine = grid != nullptr && grid->maxPerLine >= 1 ? grid->maxPerLine : 1;
        for (size_t i = 0; i < days->size(); ++i) {
            const auto& day = (*days)[i];
            if (day == nullptr || day->empty() || (*day)[0] == nullptr)
                continue; // a day without a bonus gets no icon; the board goes on
            const int32_t index = int32_t(i);
            // The icon shows only the day's first bonus; the messages below list all of them.
            Obj<TavroEngine::GameObject> item = UI_LoginBonusItem::create(itemParent, *(*day)[0], index, dayCount - 1);
            // Placed by the day's index, not by the number of icons made, so a skipped day leaves
            // its cell empty. With 5 per line, index 7 lands in column 2, row 1: x is 2 cell
            // widths, y is minus 1 cell height.
            if (item != nullptr)
                item->transform()->set_localPosition(
                    Vector3(cellWidth * float(index % perLine), -(cellHeight * float(index / perLine)), 0));
        }
    }
    BonusLabel(todayBonusMessage, String::Format(BonusKey(u"Label_Menu_LoginBonus_TodayBonusMessage"), dayCount,
                                                 getBonusListString(dayCount - 1)));
    // On the last day of a 7-day cycle dayCount is 7, which is no valid index, so the all-received
    // text is shown.
    if (days != nullptr && dayCount >= 0 && size_t(dayCount) < days->size())
        BonusLabel(nextBonusMessag, String::Format(BonusKey(u"Label_Menu_LoginBonus_NextBonusMessage"),
                                                   getBonusListString(dayCount)));
    else
        BonusLabel(nextBonusMessag, BonusKey(u"Label_Menu_LoginBonus_NextBonusMessage_AllGet"));
    // Shown once for each delivered bonus.
    if (g != nullptr) {
        // `days` points into this record and getBonusListString() reads it again from the session,
        // so all icons and texts must be made before it is dropped.
        g->LoginBonus = nullptr;
        g->LoginBonusDayCount = 0;
    }
    // Started last, so the time spent building the board does not shorten the delay panel.
    stopwatch = Stopwatch::StartNew();
}

void LoginBonus::Update() {
    if (!stopwatch)
        return;
    const double ms = stopwatch->ElapsedMilliseconds();
    // A delaySec of 1.5 moves on at 1500 ms. The else matters: `ms` was read before
    // onClick_Delay() restarted the stopwatch, and must not also be held against directionSec in
    // the same frame.
    if (BonusShown(delay) && ms >= double(delaySec) * 1000.0)
        onClick_Delay();
    else if (BonusShown(direction) && ms >= double(directionSec) * 1000.0)
        onCLick_Title();
}

void LoginBonus::onClick_Delay() {
    // Gives the title direction its full directionSec, whether the delay ran out or was cut short
    // by a press.
    if (stopwatch)
        stopwatch->Restart();
    BonusShow(delay, false);
    BonusShow(direction, true);
    BonusReplay(titleTweeners);
    Tovrin1::Sys::cSe::PlayOneShot(seClipStartDirection);
    const gv* g = gv::Instance();
    const int32_t interval = g != nullptr && g->MyLoginInterval != nullptr ? g->MyLoginInterval->IntervalDays : 0;
    const int32_t clips = voiceClips != nullptr ? int32_t(voiceClips->Length()) : 0;
    // VoiceIndex() gets the days since the last login, the clip count (0 without an array) and a
    // random source. A negative answer means no voice; it must give one for 0 clips, as the array
    // is dereferenced otherwise.
    const int32_t voice =
        VoiceIndex(interval, clips, [](int32_t a, int32_t b) { return LoomTools::RandomRange(a, b); });
    if (voice >= 0 && (*voiceClips)[voice] != nullptr)
        Tovrin1::Sys::cVoice::Play((*voiceClips)[voice]);
}

void LoginBonus::onCLick_Title() {
    if (stopwatch)
        stopwatch->Restart();
    BonusShow(direction, false);
    BonusShow(bonusList, true);
    BonusReplay(listTweeners);
    Tovrin1::Sys::cSe::PlayOneShot(seClipStartBonusList);
}

void LoginBonus::onClick_BonusList() {
    BonusShow(bonusList, false);
    BonusShow(todayBonus, true);
    // The icons are needed only while the board shows; the messages on the next two panels were
    // already written by setData().
    if (itemParent != nullptr)
        destroyAllChilds(itemParent);
}

void LoginBonus::onClick_TodayBonusOk() {
    BonusShow(todayBonus, false);
    BonusShow(nextBonus, true);
}

void LoginBonus::onClick_NextBonusOk() {
    close();
}

// Shared by the last panel's OK and by onClick_Default(); it hands the callback from open() to the
// menu controller.
void LoginBonus::close() {
    MenuController::ClosePopup(*this, Callback);
}

// Tests the panels in the order they appear and performs the step of the first one active. With
// the next-bonus panel, or none, showing it closes the popup.
void LoginBonus::onClick_Default() {
    if (BonusShown(delay))
        onClick_Delay();
    else if (BonusShown(direction))
        onCLick_Title();
    else if (BonusShown(bonusList))
        onClick_BonusList();
    else if (BonusShown(todayBonus))
        onClick_TodayBonusOk();
    else
        close();
}

// `dayCount` is an index from 0 here, unlike the session's count. Each bonus takes one line, and
// null entries are passed over without leaving a blank one.
String LoginBonus::getBonusListString(int32_t dayCount) {
    const gv* g = gv::Instance();
    const BonusDays* days = g != nullptr && g->LoginBonus != nullptr ? g->LoginBonus.get() : nullptr;
    if (days == nullptr)
        return String::Empty();
    // setData() checks the range for tomorrow itself, so this catches today's index. The log
    // counts from 1: index 7 in a cycle of 7 is reported as day 8.
    if (dayCount < 0 || size_t(dayCount) >= days->size()) {
        Logger::warning("[LoginBonus] day " + std::to_string(dayCount + 1) + " lies outside the cycle of " +
                        std::to_string(days->size()) + " days: no bonus shown");
        return String::Empty();
    }
    const auto& day = (*days)[size_t(dayCount)];
    String text;
    bool first = true;
    if (day != nullptr)
        for (const auto& bonus : *day) {
            if (bonus == nullptr)
                continue;
            // The line break goes between bonuses only; `first` rather than an empty `text` tells
            // whether one was already added.
            text = first ? getBonusString(*bonus) : text + String(u"\n") + getBonusString(*bonus);
            first = false;
        }
    return text;
}

// Currencies use a whole sentence pattern with the count; the other kinds join their localized
// name and the count.
String LoginBonus::getBonusString(const LoginBonusData& bonus) {
    switch (bonus.ItemType) {
    case GameEnum::Item::Kor:
        return String::Format(BonusKey(u"Label_Menu_LoginBonus_Kor"), bonus.Count);
    case GameEnum::Item::Crystal:
        return String::Format(BonusKey(u"Label_Menu_LoginBonus_Crystal"), bonus.Count);
    case GameEnum::Item::AchievementPoint:
        return String::Format(BonusKey(u"Label_Menu_LoginBonus_AchievementPoint"), bonus.Count);
    case GameEnum::Item::Orbium:
    case GameEnum::Item::Bike:
    case GameEnum::Item::Weapon: {
        String prefix;
        // Level 5 with a composition count of 2 and a count of 1 reads "[over-limit text]LV5 name
        // ×1"; with a composition count of 0 the bracket is left out.
        if (bonus.CompositionCount > 0)
            prefix = String(u"[") + BonusOverLimit(bonus.CompositionCount) + String(u"]");
        prefix = prefix + String::FromUTF8("LV" + std::to_string(bonus.Level) + " ");
        // The multiplication sign here, the letter x for the other kinds.
        return prefix + BonusLocalized(bonus.Name) + String(u" \u00d7") + String::FromUTF8(std::to_string(bonus.Count));
    }
    default:
        return BonusLocalized(bonus.Name) + String::FromUTF8(" x" + std::to_string(bonus.Count));
    }
}

// ---- a day's icon -----------------------------------------------------------------------------------------------

Obj<TavroEngine::GameObject> UI_LoginBonusItem::create(const Obj<TavroEngine::GameObject>& parent,
                                                       const LoginBonusData& gift, int32_t dayCount,
                                                       int32_t todayCount) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_LoginBonusItem"), String(u"LoginBonusItem"), parent, true);
    // A null result means the prefab gave no object; setData() then places nothing and goes on
    // with the next day.
    if (go == nullptr)
        return go;
    if (Obj<UI_LoginBonusItem> item = go->GetComponent<UI_LoginBonusItem>())
        item->setData(gift, dayCount, todayCount);
    return go;
}

// Both day values are indexes from 0, and comparing them decides the look: with todayCount 2,
// icons 0 and 1 carry the received mark, icon 2 the effect, and later ones neither.
void UI_LoginBonusItem::setData(const LoginBonusData& gift, int32_t dayCount, int32_t todayCount) {
    if (icon != nullptr) {
        // These two currencies have sprites in the item's own atlas; every other kind, achievement
        // points included, is loaded by asset name. Without the helper the picture stays as the
        // prefab has it.
        if (gift.ItemType == GameEnum::Item::Kor || gift.ItemType == GameEnum::Item::Crystal) {
            icon->set_atlas(iconAtlas);
            icon->set_spriteName(gift.ItemType == GameEnum::Item::Kor ? u"ic_kor_l" : u"ic_jem_l");
        } else if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance()) {
            helper->loadIcon(icon->gameObject(), gift.AssetName().value_or(""));
        }
    }
    // The shadow takes the same sprite as the background so that their shapes agree.
    const String bg = MenuHelper::getIconBgSpriteName(gift.ItemType, gift.Rarity, gift.IconBackground);
    if (iconBg != nullptr)
        iconBg->set_spriteName(bg);
    if (iconBgShadow != nullptr)
        iconBgShadow->set_spriteName(bg);
    if (iconBgEffect != nullptr)
        iconBgEffect->set_spriteName(MenuHelper::getIconBgEffectSpriteName(gift.IconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(gift.Rarity));
    BonusShow(level, BonusWithLevel(gift.ItemType));
    // Written for every kind, but the `level` object above hides it where a level has no meaning;
    // the over-limit text below works the same way.
    BonusLabel(levelLabel, String::FromUTF8("LV" + std::to_string(gift.Level)));
    BonusShow(overLimit, gift.CompositionCount > 0);
    BonusLabel(overLimitLabel, BonusOverLimit(gift.CompositionCount));
    // Back to counting from 1 for the player: index 0 is labelled as day 1.
    BonusLabel(dayCountLabel, String::Format(BonusKey(u"Label_Menu_LoginBonus_DayCount"), dayCount + 1));
    if (getMark != nullptr)
        getMark->gameObject()->SetActive(dayCount < todayCount);
    BonusShow(getEffect, dayCount == todayCount);
}
