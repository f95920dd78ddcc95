/*
 * Fills the address book from the supporter list and runs the rows it makes. Entering shows the
 * points and asks for the list; the reply rebuilds the rows under `parent` and starts the fade-in,
 * and leaving destroys them. Each row then asks for its own supporter's learned skills and keeps
 * its two gauges current from the game clock. A tap goes back by message to the screen, which
 * stores the supporter in gv before it selects the detail page, because that page takes its
 * supporter from there.
 */
#include "game/screens/UI_Address.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Supporter;
using Tovrin1::Network::RequestHelper;

// The methods are registered beside the fields because the rows reach onClick_SupportItem by its
// name through SendMessage, not by a direct call.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Address, "", "Tovrin1.dll") {
    klass.Fields<&UI_Address::parent, &UI_Address::AP>();
    klass.Method<&UI_Address::onClick_SupportItem>();
    klass.Method<&UI_Address::onClick_AchievementList>();
}

// Target, SupporterData and IsUpdateTimeValue are left out of the registered fields: create and
// setData fill them at run time.
TAVRO_REGISTER_SCRIPT_CLASS(UI_SupportItem, "", "Tovrin1.dll") {
    klass
        .Fields<&UI_SupportItem::supportName, &UI_SupportItem::supportLevel, &UI_SupportItem::supportIcon,
                &UI_SupportItem::SupportSlillLvText, &UI_SupportItem::SupportSlillLvSprite, &UI_SupportItem::TalkSlider,
                &UI_SupportItem::SortieSlider, &UI_SupportItem::TalkSliderTime, &UI_SupportItem::SortieSliderTime>();
    klass.Method<&UI_SupportItem::onClick_SupportItem>();
}

namespace {
// Selects a menu by name, and does nothing while there is no menu controller.
void AddressSelect(const char16_t* name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
} // namespace

// The points are written at once from the session, as 0 when no player is loaded, while the rows
// wait for the reply. The callbacks hold the screen as an Obj and test it, so a reply that comes
// after the screen is gone is dropped.
void UI_Address::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    const gv* g = gv::Instance();
    if (AP != nullptr)
        AP->set_text(String::FromUTF8(std::to_string(g != nullptr && g->My != nullptr ? g->My->AP : 0)));
    Obj<UI_Address> self(this);
    try {
        RequestHelper::getSupporterList({[self](std::vector<Supporter> list) {
                                             if (self != nullptr)
                                                 self->onGetSupporterList(std::move(list));
                                         },
                                         [self] {
                                             if (self != nullptr)
                                                 self->onGetSupporterListFailed();
                                         }});
    } catch (const System::Exception&) {
        // A request that throws before it is sent ends on the same path as one that fails later.
        onGetSupporterListFailed();
    }
}

// The rows go with the visit; the next onEnter asks for the list again and builds new ones.
void UI_Address::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    if (parent != nullptr)
        destroyAllChilds(parent);
}

// The fade-in starts here and not in onEnter, so the screen appears with its rows already in
// place. It also starts when the list is empty or createSupporterList returns early.
void UI_Address::onGetSupporterList(std::vector<Supporter> list) {
    createSupporterList(std::move(list));
    startFadeIn();
}

// Leaves for the title scene only when the error dialog answers Title; with another answer the
// screen stays as it is.
void UI_Address::onGetSupporterListFailed() {
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}

// Replaces all rows with one per supporter, in list order. A reply that finds the screen inactive
// builds nothing, so no rows are made under a hidden menu.
void UI_Address::createSupporterList(std::vector<Supporter> list) {
    if (!gameObject()->activeInHierarchy() || parent == nullptr)
        return;
    destroyAllChilds(parent);
    // The loop runs from the last child down because each set_parent(nullptr) shortens the child
    // list: with three children it takes 2, 1, 0, while counting up would skip some.
    Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr); // out of the grid before the new rows lay it out
    // An empty list still clears the old rows first, so nothing of an earlier list remains.
    if (list.empty())
        return;
    // The screen's own object is passed as the target, which is where a row sends its tap. Each
    // supporter is moved into a shared pointer, so the row and later the detail page can hold the
    // same data without copying it.
    for (Supporter& s : list)
        UI_SupportItem::create(gameObject(), parent, std::make_shared<Supporter>(std::move(s)));
    // The grid's own view when it carries one; otherwise it is only laid out.
    if (parent->GetComponent<UIScrollView>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent, parent);
    else if (Obj<UIGrid> grid = parent->GetComponent<UIGrid>())
        grid->Reposition();
}

// Receives the tap sent by a row. Both the reference and the supporter inside it may be null, and
// then no page opens.
void UI_Address::onClick_SupportItem(Ref<SupporterRef> supporter) {
    if (supporter == nullptr || supporter->row() == nullptr)
        return;
    // Must come before the menu is selected: UI_CharacterInfo::onEnter reads CheckSupporterData
    // and would otherwise show the previous supporter or none.
    if (gv* g = gv::Instance())
        g->CheckSupporterData = supporter->row();
    AddressSelect(u"Menu_Address_CharacterInfo");
}

void UI_Address::onClick_AchievementList() {
    AddressSelect(u"Menu_Others_AchievementList");
}

// Returns null without a supporter, and also when the prefab or its UI_SupportItem component is
// not found, so callers must test the result before using it.
Obj<UI_SupportItem> UI_SupportItem::create(const Obj<TavroEngine::GameObject>& target,
                                           const Obj<TavroEngine::GameObject>& parent,
                                           std::shared_ptr<Supporter> supporter) {
    if (supporter == nullptr)
        return nullptr;
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SupportItem"),
                                                            String::FromUTF8(supporter->Id.value_or("")), parent, true);
    Obj<UI_SupportItem> item = go != nullptr ? go->GetComponent<UI_SupportItem>() : nullptr;
    if (item == nullptr)
        return item;
    item->Target = target;
    // The supporter is moved only here because the object's name above is still read from it.
    item->setData(std::move(supporter));
    return item;
}

// Works in ticks and divides as double, since tick counts are too large for a float to hold
// exactly. For a span of 100 with 25 remaining the fill is (100 - 25) / 100 = 0.75; with 150
// remaining it is 0.
float UI_SupportItem::GaugeFill(System::DateTime until, System::DateTime now, int64_t span) {
    if (span <= 0 || !(until > now))
        return 1.0f;
    const int64_t remaining = (until - now).Ticks();
    // A wait longer than its span (a span shortened since) shows an empty gauge, never a negative one.
    return remaining >= span ? 0.0f : float(double(span - remaining) / double(span));
}

// Shows what the supporter itself carries, then asks for its skills, which arrive later in
// onGetSupporterSkillList. A null supporter is stored too, which turns updateTimeValue into a
// no-op.
void UI_SupportItem::setData(std::shared_ptr<Supporter> supporter) {
    SupporterData = std::move(supporter);
    if (SupporterData == nullptr)
        return;
    if (supportName != nullptr)
        supportName->set_text(Localization::Get(String::FromUTF8(SupporterData->Name.value_or(""))));
    if (supportLevel != nullptr)
        supportLevel->set_text(String::Format(Localization::Get(u"Label_Address_SupportFriendShipLevel"),
                                              String::FromUTF8(std::to_string(SupporterData->Level))));
    // The icon is loaded only for a non-empty asset name; otherwise the sprite keeps what it had.
    if (const NString asset = SupporterData->AssetName(); supportIcon != nullptr && asset && !asset->empty())
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(supportIcon->gameObject(), *asset);
    // Needs SupporterData to be set already, and decides whether Update has work to do from now
    // on.
    updateTimeValue();
    // All skill slots start hidden and the reply turns on just the ones it fills, so a supporter
    // with fewer skills shows no leftovers.
    if (SupportSlillLvText != nullptr)
        for (const Obj<UILabel>& text : *SupportSlillLvText)
            if (text != nullptr)
                text->gameObject()->SetActive(false);
    if (SupportSlillLvSprite != nullptr)
        for (const Obj<UISprite>& sprite : *SupportSlillLvSprite)
            if (sprite != nullptr)
                sprite->gameObject()->SetActive(false);
    Obj<UI_SupportItem> self(this);
    // One request per row. A failed reply opens the common error dialog, while an exception on
    // sending is only logged and leaves the row without skills.
    try {
        RequestHelper::getSupporterLearnSkillList({[self](std::vector<Tovrin1::Model::SupporterSkill> list) {
                                                       // A reply after the row went is dropped.
                                                       if (self != nullptr)
                                                           self->onGetSupporterSkillList(list);
                                                   },
                                                   [] {
                                                       MenuHelper::processCommonError(
                                                           218, [](CommonErrorHelper::Type t) {
                                                               if (t == CommonErrorHelper::Type::Title)
                                                                   MenuHelper::changeSceneTitle();
                                                           });
                                                   }},
                                                  SupporterData->SupporterId);
    } catch (const System::Exception&) {
        Logger::warning("[UI_SupportItem] the skills could not be read");
    }
}

// The label and sprite arrays may differ in length, so each is checked on its own. With three
// skills, two labels and three sprites, the third skill shows its icon but no level.
void UI_SupportItem::onGetSupporterSkillList(const std::vector<Tovrin1::Model::SupporterSkill>& list) {
    const int32_t texts = SupportSlillLvText != nullptr ? int32_t(SupportSlillLvText->Length()) : 0;
    const int32_t sprites = SupportSlillLvSprite != nullptr ? int32_t(SupportSlillLvSprite->Length()) : 0;
    // The row's slots are filled in list order and never exceeded.
    for (int32_t i = 0; i < int32_t(list.size()); ++i) {
        const Tovrin1::Model::SupporterSkill& skill = list[size_t(i)];
        if (i < texts && (*SupportSlillLvText)[i] != nullptr) {
            (*SupportSlillLvText)[i]->gameObject()->SetActive(true);
            (*SupportSlillLvText)[i]->set_text(String::Format(Localization::Get(u"Label_Address_SupportSkillLevel"),
                                                              String::FromUTF8(std::to_string(skill.Level))));
        }
        if (i < sprites && (*SupportSlillLvSprite)[i] != nullptr) {
            (*SupportSlillLvSprite)[i]->gameObject()->SetActive(true);
            if (const NString asset = skill.AssetName(); asset && !asset->empty())
                if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
                    helper->loadIcon((*SupportSlillLvSprite)[i]->gameObject(), *asset);
        }
    }
}

// Refreshes both gauges against one reading of the clock, so they agree with each other within a
// refresh.
void UI_SupportItem::updateTimeValue() {
    if (SupporterData == nullptr)
        return;
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    // Updates one slider and its label and returns the fill. Either widget may be absent; the fill
    // is still computed, as the row's refresh flag depends on it.
    const auto gauge = [&](System::DateTime until, int64_t span, const Obj<UISlider>& slider, const Obj<UILabel>& text,
                           const char16_t* waitKey, const char16_t* readyKey) {
        const float fill = GaugeFill(until, now, span);
        if (slider != nullptr)
            slider->set_value(fill);
        if (text != nullptr) {
            if (until > now) {
                // The whole hours of the wait: a wait past a day keeps its days.
                const System::TimeSpan r = until - now;
                // Hours come from the total ticks, while minutes and seconds are the parts within
                // the hour: a wait of 1 day, 2 hours and 5 minutes gives 26, 5 and 0.
                text->set_text(String::Format(Localization::Get(waitKey), r.Ticks() / System::TimeSpan::TicksPerHour,
                                              r.Minutes(), r.Seconds()));
            } else {
                text->set_text(Localization::Get(readyKey));
            }
        }
        return fill;
    };
    const float sortie = gauge(SupporterData->SortieTime, SupporterData->SortieRecoverySpan, SortieSlider,
                               SortieSliderTime, u"Label_Address_SortieTime", u"Label_Address_CanSortieTime");
    const float talk = gauge(SupporterData->TalkTime, SupporterData->TalkRecoverySpan, TalkSlider, TalkSliderTime,
                             u"Label_Address_TalkTime", u"Label_Address_CanTalkTime");
    IsUpdateTimeValue = sortie != 1.0f || talk != 1.0f;
}

void UI_SupportItem::Update() {
    if (IsUpdateTimeValue)
        updateTimeValue();
}

// The supporter travels wrapped in a SupporterRef because SendMessage takes a System::Object. With
// DontRequireReceiver, a target that has no such method simply ignores the tap.
void UI_SupportItem::onClick_SupportItem() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_SupportItem"), Ref<System::Object>(MakeRef<SupporterRef>(SupporterData)),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
