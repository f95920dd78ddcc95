/*
 * Checks the daily chapter list for a newly arrived guerrilla or daily chapter and shows a window
 * for it, then reports back through a stored completion. checkChange stores the completion and
 * sends the request; the reply reaches checkList, which compares with the chapters recorded in gv,
 * replaces those records and sets one pending flag per kind. open consumes one flag per call, so
 * OK calls it again while a flag remains and otherwise closes. The completion runs from checkList
 * when nothing is announced, or from close.
 */
#include "game/screens/mission/SpecialMissionNotification.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(SpecialMissionNotification, "", "Tovrin1.dll") {
    klass.Fields<&SpecialMissionNotification::panel, &SpecialMissionNotification::bunnerParent,
                 &SpecialMissionNotification::message1, &SpecialMissionNotification::message2,
                 &SpecialMissionNotification::missionButtonLabel>();
    klass.Method<&SpecialMissionNotification::onClick_Ok>();
    klass.Method<&SpecialMissionNotification::onClick_Mission>();
}

// With the first check done and chapter 7 recorded, 7 in session gives false and 8 gives true. A
// missing record also gives true, so a kind that had no chapter in session at the first check is
// announced once one appears.
bool SpecialMissionNotification::Announces(bool firstCheckDone, const Chapter* recorded, const Chapter& now) {
    if (!firstCheckDone)
        return false;
    return recorded == nullptr || recorded->ChapterId != now.ChapterId;
}

void SpecialMissionNotification::registerWithMenuController() {
    MenuController::RegisterPopup(
        MenuController::Popup::SpecialMissionNotification,
        MenuController::PopupOpen(this, [](SpecialMissionNotification& self, MenuController::CompleteCallback cb) {
            // The menu controller's completion is handed on to checkChange, which keeps it until
            // the check or the window ends.
            self.checkChange(std::move(cb));
        }));
    // OK is the announcement's close (on to the next one when both kinds came): Return and Escape press it, the
    // mission button is the person's own choice.
    MenuController::RegisterDialogKeysOf<&SpecialMissionNotification::onClick_Ok,
                                         &SpecialMissionNotification::onClick_Ok>(
        MenuController::BackKeyReceiver::SpecialMissionNotification, this);
}

void SpecialMissionNotification::OnEnable() {
    MenuController::DialogOpened();
}

// A window that was opened before Start ran stays visible; otherwise the object is hidden until
// open activates it.
void SpecialMissionNotification::Start() {
    if (!IsOpen)
        activate(false);
}

// Flags left from an earlier check are cleared before the request, since open and onClick_Ok act
// on whatever is pending. The reply goes through a handle to this object, and if the object is
// gone by then neither the list nor the completion is handled.
void SpecialMissionNotification::checkChange(CompleteCallback callback) {
    IsShowDailyNotification = false;
    IsShowGuerrillaNotification = false;
    Callback = std::move(callback);
    const Obj<SpecialMissionNotification> me(this);
    Tovrin1::Network::RequestHelper::getDailyMissionChapterList([me](std::vector<Chapter> list) {
        if (me != nullptr)
            me->onGetDailyMissionChapterList(std::move(list));
    });
}

void SpecialMissionNotification::onGetDailyMissionChapterList(std::vector<Chapter> list) {
    checkList(std::move(list));
}

void SpecialMissionNotification::checkList(std::vector<Chapter> list) {
    gv& g = *gv::Instance();
    // The two pointers refer to elements of the local list, so they are usable only until this
    // function returns.
    const Newest newest = NewestInSession(list, [](const Chapter& c) { return c.isInSession(); });
    if (newest.guerrilla != nullptr) {
        // The comparison has to come before the record is replaced below; the other way round the
        // chapter would be compared with itself and not be announced.
        IsShowGuerrillaNotification =
            Announces(g.IsFirstCheckSpecialMission, g.CurrentGuerrillaChapter.get(), *newest.guerrilla);
        // gv gets its own copy, because the list the pointer refers to dies with this call.
        g.CurrentGuerrillaChapter = std::make_shared<Chapter>(*newest.guerrilla);
    }
    if (newest.daily != nullptr) {
        // The outgoing record is kept for the window's text, which names the chapter being
        // replaced. Without a record the member keeps its earlier value, null if there was none.
        if (g.CurrentDailyChapter != nullptr)
            BeforeDailyChapter = g.CurrentDailyChapter;
        IsShowDailyNotification = Announces(g.IsFirstCheckSpecialMission, g.CurrentDailyChapter.get(), *newest.daily);
        g.CurrentDailyChapter = std::make_shared<Chapter>(*newest.daily);
    }
    if (IsShowGuerrillaNotification || IsShowDailyNotification) {
        open();
    } else if (Callback) {
        // The completion is moved out and the member emptied before the call, so a completion that
        // starts another check can store a new one without it being wiped afterwards.
        const CompleteCallback done = std::move(Callback);
        Callback = nullptr;
        done.Invoke();
    }
    // Marked once the check has ended: what the completion runs still sees the check as the first one.
    g.IsFirstCheckSpecialMission = true;
}

void SpecialMissionNotification::open() {
    // Set before the object is activated, because Start hides the object when it finds IsOpen
    // false.
    IsOpen = true;
    activate(true);
    Show(panel, true);
    // When a daily announcement follows a guerrilla one, the first banner is still here and has to
    // go before the next is created.
    destroyAllChilds(bunnerParent);
    gv& g = *gv::Instance();
    // Clearing the flag before filling the window is what moves the sequence on. With both
    // pending, the first call shows the guerrilla chapter, OK calls again and shows the daily one,
    // and the next OK finds no flag and closes.
    if (IsShowGuerrillaNotification) {
        IsShowGuerrillaNotification = false;
        setGuerrillaData(g.CurrentGuerrillaChapter);
    } else if (IsShowDailyNotification) {
        IsShowDailyNotification = false;
        setDailyData(g.CurrentDailyChapter, BeforeDailyChapter);
    } else {
        close();
    }
}

void SpecialMissionNotification::setGuerrillaData(const std::shared_ptr<Chapter>& chapter) {
    // Remembered for the mission button, which opens the chapter currently shown.
    SelectChapter = chapter;
    UI_EventItem::create(gameObject(), bunnerParent, chapter, true);
    SetLabel(message1, L("Message_SpecialMissionNotification_Guerrilla"));
    SetLabel(message2, String::Format(L("Label_SpecialMissionNotification_Guerrilla"), L(chapter->Name)));
    SetLabel(missionButtonLabel, L("Label_SpecialMissionNotification_MissionButtonGuerrilla"));
}

void SpecialMissionNotification::setDailyData(const std::shared_ptr<Chapter>& chapter,
                                              const std::shared_ptr<Chapter>& beforeChapter) {
    SelectChapter = chapter;
    UI_EventItem::create(gameObject(), bunnerParent, chapter, true);
    SetLabel(message1, L("Message_SpecialMissionNotification_Daily"));
    // With no chapter seen before, the previous chapter's name is left empty.
    const String before = beforeChapter != nullptr ? L(beforeChapter->Name) : String::Empty();
    SetLabel(message2, String::Format(L("Label_SpecialMissionNotification_Daily"), before, L(chapter->Name)));
    SetLabel(missionButtonLabel, L("Label_SpecialMissionNotification_MissionButtonDaily"));
}

void SpecialMissionNotification::onClick_Ok() {
    if (IsShowGuerrillaNotification || IsShowDailyNotification)
        open();
    else
        close();
}

void SpecialMissionNotification::onClick_Mission() {
    // A pending second announcement is dropped.
    IsShowGuerrillaNotification = false;
    IsShowDailyNotification = false;
    // Held locally because close runs the completion, and the navigation below must not depend on
    // what that does to the member.
    const std::shared_ptr<Chapter> chosen = SelectChapter;
    close();
    gv& g = *gv::Instance();
    // The daily tab is selected as well as the chapter, so if the chapter has gone out of session
    // by the time it is opened, the mission menu falls back to the daily list.
    g.SelectMissionCategory = GameEnum::MissionCategory::Dayly;
    g.SelectDailyMissionChapterData = chosen;
    const auto controller = MenuController::Instance();
    if (controller == nullptr)
        return;
    // An open mission menu would not pass through its initialize again, so it gets the chapter as
    // a message, in the same wrapper its own rows send. From another menu, the mission screen
    // picks the chapter up from gv when it is entered.
    if (controller->CurrentMenuName() == String(u"Menu_Mission"))
        controller->sendMessageCurrentMenu(String(u"onClick_ChapterItem"),
                                           Ref<System::Object>(MakeRef<DailyChapterRef>(chosen)));
    else
        controller->select(String(u"Menu_Mission"), true);
}

void SpecialMissionNotification::close() {
    IsOpen = false;
    Show(panel, false);
    destroyAllChilds(bunnerParent);
    activate(false);
    // Runs last, when the window is already hidden and IsOpen is false, and at most once per
    // stored completion.
    if (Callback) {
        const CompleteCallback done = std::move(Callback);
        Callback = nullptr;
        done.Invoke();
    }
}
