/*
 * Shows the achievements as a long list and collects their points, one at a time or all together.
 * The records are sorted into achievementList, and createList holds the made row objects at the
 * same positions, so one index serves both. PlaceholderList calls the make rule when a row is
 * needed. A row shares its record with the list, so a receipt marked on either side is seen by
 * both. A tap travels from the row by message to the screen, out as a request, and back through
 * Listener into a dialog and the lists.
 */
#include "game/screens/UI_AchievementList.h"

#include <algorithm>
#include <string>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Achievement;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_AchievementList, "", "Tovrin1.dll") {
    klass.Fields<&UI_AchievementList::scrollView, &UI_AchievementList::parent, &UI_AchievementList::AP>();
    klass.Method<&UI_AchievementList::onClick_Back>();
    // UI_AchievementItem sends its tap to this method by name, so the two have to be renamed
    // together.
    klass.Method<&UI_AchievementList::onClick_Receive>();
    klass.Method<&UI_AchievementList::onClick_ReceiveAll>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_AchievementItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_AchievementItem::condition, &UI_AchievementItem::point, &UI_AchievementItem::currentCountSlider,
                 &UI_AchievementItem::currentCount, &UI_AchievementItem::clearObj,
                 &UI_AchievementItem::receiveButtonObj, &UI_AchievementItem::receiveButtonLabel,
                 &UI_AchievementItem::receiveButton, &UI_AchievementItem::filterObjects>();
    klass.Method<&UI_AchievementItem::onClick_Receive>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_AchievementIcon, "", "Tovrin1.dll") {
    klass.Fields<&UI_AchievementIcon::icon>();
}

namespace {
void AchShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void AchLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String AchKey(const char16_t* key) {
    return Localization::Get(key);
}
// Without a message box the handler runs at once as if Ok had been pressed, so the work that waits
// for the dialog still gets done. A null handler is allowed and means there is nothing to do
// afterwards.
void AchBox(const String& caption, const String& message, MessageBox::ClickEventHandler handler) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, std::move(handler), MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
    else if (handler)
        handler(MessageBox::Selected::Ok);
}
int64_t MyAP() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->AP : 0;
}
} // namespace

// Passes the replies on to the screen. A success without a response object counts as 0 points and
// 0 achievements, so the dialog still opens.
class UI_AchievementList::Listener : public Tovrin1::Network::ReceiveAchievementListener::IEventListener,
                                     public Tovrin1::Network::ReceiveAchievementAllListener::IEventListener {
public:
    explicit Listener(Obj<UI_AchievementList> screen) : m_Screen(std::move(screen)) {}
    void onReceiveAchievement(Tovrin1::Network::ReceiveAchievementResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onReceiveAchievement(r != nullptr ? r->ap : 0);
    }
    void onReceiveAchievementFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onReceiveAchievementFailed(code);
    }
    void onReceiveAchievementAll(Tovrin1::Network::ReceiveAchievementAllResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onReceiveAchievementAll(r != nullptr ? r->count : 0, r != nullptr ? r->ap : 0);
    }
    void onReceiveAchievementAllFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onReceiveAchievementAllFailed(code);
    }

private:
    Obj<UI_AchievementList> m_Screen;
};

// ---- the screen -------------------------------------------------------------------------------------------------

void UI_AchievementList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // Takes away the rows of an earlier visit before the request goes out, so they are not on view
    // while the new list is awaited.
    PlaceholderList::ClearOf(parent);
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_AchievementList>(this), [](UI_AchievementList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    Obj<UI_AchievementList> self(this);
    // The call can fail by throwing as well as through its second callback; both ways end in
    // onGetAchievementListFailed.
    try {
        RequestHelper::getAchievementList({[self](std::vector<Achievement> list) {
                                               // A reply that comes after the screen was left or
                                               // hidden is dropped, so it neither builds rows nor
                                               // opens an error dialog there.
                                               if (self != nullptr && self->gameObject()->activeInHierarchy())
                                                   self->onGetAchievementList(std::move(list));
                                           },
                                           [self] {
                                               if (self != nullptr && self->gameObject()->activeInHierarchy())
                                                   self->onGetAchievementListFailed();
                                           }});
    } catch (const System::Exception&) {
        onGetAchievementListFailed();
    }
}

void UI_AchievementList::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(parent);
    achievementList.clear();
    createList.clear();
    MenuContents::onLeave(std::move(handler));
}

void UI_AchievementList::onClick_Back() {
    Logger::info("Click => Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_AchievementList::showAP() {
    // Shows the player's total from the session, not the points named in a reply.
    AchLabel(AP, String::FromUTF8(std::to_string(MyAP())));
}

void UI_AchievementList::onGetAchievementList(std::vector<Achievement> list) {
    createAchievementList(std::move(list));
    showAP();
    startFadeIn();
}

void UI_AchievementList::onGetAchievementListFailed() {
    // The failure callback brings no code, so the fixed 218 stands in for one. Only the Title
    // answer does anything here; other answers leave the screen as it is.
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}

String UI_AchievementList::getListObjectName(const Achievement& achievement) {
    // Id "12" gives "Achievement - 12"; a missing id leaves the part after the dash empty.
    return String::FromUTF8("Achievement - " + achievement.Id.value_or(""));
}

void UI_AchievementList::createAchievementList(std::vector<Achievement> list) {
    PlaceholderList::ClearOf(parent);
    if (list.empty())
        return;
    // By id, as 64-bit values compared three-way (non-decimal ids last), where a parse would throw.
    std::stable_sort(list.begin(), list.end(),
                     [](const Achievement& a, const Achievement& b) { return IdOrder::Less(a.Id, b.Id); });
    achievementList.clear();
    // Each record gets shared ownership so that its row can hold the same object, not a copy.
    for (Achievement& a : list)
        achievementList.push_back(std::make_shared<Achievement>(std::move(a)));
    // Every row starts as a placeholder of the shared list; a row's entry here is its row once made.
    createList.assign(achievementList.size(), Obj<TavroEngine::GameObject>());
    const Obj<PlaceholderList> rows = PlaceholderList::Of(parent);
    if (rows == nullptr)
        return;
    const Obj<UI_AchievementList> self(this);
    PlaceholderList::Rules rules;
    // Runs later, once for a row that is needed, when onLeave may already have emptied the lists;
    // hence the tests of the screen and of the index.
    rules.make = [self](size_t i) {
        PlaceholderList::Made made;
        if (self == nullptr || i >= self->achievementList.size())
            return made;
        const std::shared_ptr<Achievement>& a = self->achievementList[i];
        made.object =
            UI_AchievementItem::create(self->gameObject(), self->parent, a, int32_t(i), getListObjectName(*a));
        // The object is entered in createList even if it lacks the item component; only the cell
        // stays unset then.
        if (made.object != nullptr) {
            if (Obj<UI_AchievementItem> item = made.object->GetComponent<UI_AchievementItem>())
                made.cell = Ref<System::Object>(item.Get());
            self->onCreate_AchievementItem(int32_t(i), made.object);
        }
        return made;
    };
    rows->build(scrollView, achievementList.size(), std::move(rules), Obj<TavroEngine::GameObject>(), String());
}

void UI_AchievementList::onCreate_AchievementItem(int32_t index, const Obj<TavroEngine::GameObject>& go) {
    // The negative test comes first, because the cast would turn -1 into a huge number.
    if (index >= 0 && size_t(index) < createList.size())
        createList[size_t(index)] = go;
}

void UI_AchievementList::onClick_Receive(Obj<UI_AchievementItem> item) {
    Logger::info("Click => Receive");
    if (item == nullptr || item->AchievementData == nullptr)
        return;
    // The success reply brings only points, so the record and its position are kept here for
    // onReceiveAchievement and for a retry.
    SelectedAchievement = item->AchievementData;
    SelectedListIndex = item->Index;
    receiveAchievementPoint();
}

// Separate from the click so that the error callback can ask again for the same achievement.
void UI_AchievementList::receiveAchievementPoint() {
    if (SelectedAchievement == nullptr)
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_AchievementList>(this));
    RequestHelper::receiveAchievement(m_Listener, *SelectedAchievement);
}

void UI_AchievementList::onReceiveAchievement(int64_t ap) {
    Obj<UI_AchievementList> self(this);
    // The row changes its look and the total is refreshed only when the dialog closes; the record
    // is marked below without waiting for that.
    AchBox(AchKey(u"Caption_Menu_Others_AchievementList_Received"),
           String::Format(AchKey(u"Message_Menu_Others_AchievementList_Received"), ap), [self](MessageBox::Selected) {
               if (self == nullptr)
                   return;
               const size_t i = size_t(self->SelectedListIndex);
               // Tested again at closing time, as the lists may have been emptied meanwhile. A row
               // that was not made has a null entry and is skipped.
               if (i < self->createList.size() && self->createList[i] != nullptr)
                   if (Obj<UI_AchievementItem> row = self->createList[i]->GetComponent<UI_AchievementItem>())
                       row->setReceipted();
               self->showAP();
           });
    const size_t i = size_t(SelectedListIndex);
    if (i < achievementList.size())
        achievementList[i]->IsReceipt = true;
    // Counts cleared achievements not yet collected, and so has to follow the marking above, or
    // the one just collected would still count. With three cleared and two collected the count is
    // 1 and the flag stays false; after the third it is 0 and the flag turns true.
    const auto waiting = std::count_if(achievementList.begin(), achievementList.end(),
                                       [](const auto& a) { return a->IsClear && !a->IsReceipt; });
    // Set before UpdateAPWork is called. onClick_ReceiveAll reads the same flag and sends nothing
    // while it is true.
    MenuHelper::set_IsAPAllReceipt(waiting < 1);
    MenuHelper::UpdateAPWork();
}

void UI_AchievementList::onReceiveAchievementFailed(int errorCode) {
    // Both codes say that this achievement cannot be collected now, so the player gets a message
    // and no retry.
    if (errorCode == 217 || errorCode == 216) {
        AchBox(AchKey(u"Error_Message"),
               AchKey(errorCode == 217 ? u"Error_Achievement_Arleady_Receipt" : u"Error_Achievement_Not_Yet_Achieved"),
               nullptr);
        return;
    }
    Obj<UI_AchievementList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->receiveAchievementPoint();
    });
}

void UI_AchievementList::onClick_ReceiveAll() {
    Logger::info("Click => ReceiveAll");
    // With nothing left to collect no request is sent. A retry after an error comes through here
    // too and meets the same test.
    if (MenuHelper::IsAPAllReceipt())
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_AchievementList>(this));
    RequestHelper::receiveAchievementAll(m_Listener);
}

void UI_AchievementList::onReceiveAchievementAll(int64_t count, int64_t ap) {
    Obj<UI_AchievementList> self(this);
    AchBox(AchKey(u"Caption_Menu_Others_AchievementList_ReceivedAll"),
           String::Format(AchKey(u"Message_Menu_Others_AchievementList_ReceivedAll"), count, ap),
           [self](MessageBox::Selected) {
               if (self == nullptr)
                   return;
               // A made row shows its receipt; a row still a placeholder has its record marked, and is made
               // showing it when it nears the view.
               for (size_t i = 0; i < self->createList.size(); ++i) {
                   const Obj<TavroEngine::GameObject>& go = self->createList[i];
                   if (Obj<UI_AchievementItem> row = go != nullptr ? go->GetComponent<UI_AchievementItem>() : nullptr) {
                       // The row's own flag is tested, not the record: the loop after this dialog
                       // call may already have marked the record while the row still shows its
                       // button. A row made in between was built from the marked record and needs
                       // no change.
                       if (row->IsEnableReceiveButton)
                           row->setReceipted();
                   } else if (i < self->achievementList.size() && self->achievementList[i]->IsClear) {
                       self->achievementList[i]->IsReceipt = true;
                   }
               }
               self->showAP();
           });
    // Marks the records without waiting for the dialog to close, so a row made while it is open
    // already shows its receipt. Uncleared achievements stay open.
    for (const auto& a : achievementList)
        if (a->IsClear)
            a->IsReceipt = true;
}

void UI_AchievementList::onReceiveAchievementAllFailed(int errorCode) {
    // The server found nothing to collect, so asking again is not offered.
    if (errorCode == 241) {
        AchBox(AchKey(u"Error_Message"), AchKey(u"Error_Achievement_Not_Exist"), nullptr);
        return;
    }
    Obj<UI_AchievementList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->onClick_ReceiveAll();
    });
}

// ---- a row ------------------------------------------------------------------------------------------------------

Obj<TavroEngine::GameObject> UI_AchievementItem::create(const Obj<TavroEngine::GameObject>& target,
                                                        const Obj<TavroEngine::GameObject>& parent,
                                                        std::shared_ptr<Achievement> achievement, int32_t index,
                                                        const String& name) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_AchievementItem"), name, parent, true);
    Obj<UI_AchievementItem> item = go != nullptr ? go->GetComponent<UI_AchievementItem>() : nullptr;
    // The bare object is still returned, so the caller can enter it in its list.
    if (item == nullptr)
        return go;
    // Has to come before the pointer is moved into AchievementData below, which leaves it empty.
    if (achievement != nullptr)
        item->setData(*achievement);
    item->Target = target;
    item->Parent = parent;
    item->AchievementData = std::move(achievement);
    item->Index = index;
    item->Name = name;
    return go;
}

UI_AchievementItem::Look UI_AchievementItem::LookOf(const Achievement& a) {
    Look look;
    const String text = MenuHelper::getEnumString(a.Type);
    // A count of 0 or less means there is no progress to measure: the bar is either full or empty
    // and the progress text blank. This also keeps the division below from dividing by zero.
    if (a.ConditionCount <= 0) {
        look.condition = text;
        look.bar = a.IsClear ? 1.f : 0.f;
        look.progress = String::Empty();
    } else {
        look.condition = String::Format(text, a.ConditionCount);
        // The casts keep the fraction: 3 of 10 gives 0.3, where whole-number division would give
        // 0.
        look.bar = float(a.CurrentCount) / float(a.ConditionCount);
        look.progress =
            String::Format(AchKey(u"Label_Menu_Others_AchievementList_CountValue"), a.CurrentCount, a.ConditionCount);
    }
    return look;
}

void UI_AchievementItem::setData(const Achievement& a) {
    const Look look = LookOf(a);
    AchLabel(condition, look.condition);
    if (currentCountSlider != nullptr)
        currentCountSlider->set_value(look.bar);
    AchLabel(currentCount, look.progress);
    AchLabel(point, String::Format(AchKey(u"Label_Menu_Others_AchievementList_RewardValue"), a.Point));
    // A collected row shows the "received" label and a disabled button, and the filter objects
    // below are switched on with it.
    if (a.IsReceipt) {
        AchLabel(receiveButtonLabel, AchKey(u"Label_Menu_Others_AchievementList_Received"));
        if (receiveButton != nullptr)
            receiveButton->set_isEnabled(false);
    } else {
        AchLabel(receiveButtonLabel, AchKey(u"Label_Menu_Others_AchievementList_Receive"));
    }
    if (filterObjects != nullptr)
        for (const Obj<TavroEngine::GameObject>& f : *filterObjects)
            AchShow(f, a.IsReceipt);
    AchShow(clearObj, a.IsClear);
    // The button is offered only between clearing and collecting. A cleared, uncollected row shows
    // the button and the clear mark but no bar; an uncleared one shows the bar and count but no
    // button.
    IsEnableReceiveButton = a.IsClear && !a.IsReceipt;
    AchShow(receiveButtonObj, IsEnableReceiveButton);
    if (currentCountSlider != nullptr)
        currentCountSlider->gameObject()->SetActive(!a.IsClear);
    if (currentCount != nullptr)
        currentCount->gameObject()->SetActive(!a.IsClear);
}

// Brings a row already on view to the collected state without running setData again. The clear
// mark and the hidden bar need no change, as only a cleared row offers its button.
void UI_AchievementItem::setReceipted() {
    AchLabel(receiveButtonLabel, AchKey(u"Label_Menu_Others_AchievementList_Received"));
    if (receiveButton != nullptr)
        receiveButton->set_isEnabled(false);
    if (filterObjects != nullptr)
        for (const Obj<TavroEngine::GameObject>& f : *filterObjects)
            AchShow(f, true);
    AchShow(receiveButtonObj, false);
    if (AchievementData != nullptr)
        AchievementData->IsReceipt = true;
    IsEnableReceiveButton = false;
}

void UI_AchievementItem::onClick_Receive() {
    // Target is the list screen's object, and the row sends itself so the screen can read its
    // record and index. The option lets the message pass without an error when nobody handles it.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_Receive"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_AchievementIcon::Update() {
    const gv* g = gv::Instance();
    // Checked on each update, so the icon follows the session flag without being told. It also
    // shows while there is no session.
    AchShow(icon, g == nullptr || !g->IsAllReceipt);
}
