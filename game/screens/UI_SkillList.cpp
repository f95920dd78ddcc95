/*
 * Shows one supporter's head data and a row for each of its skills. onEnter takes the supporter
 * from gv, fills the icon and texts, and asks for the skills; the reply builds the rows and only
 * then fades in. SelectedSupporter is set on entry and read again when the rows are built, since
 * each row needs the supporter's level. onLeave removes the rows, so the next supporter starts
 * with an empty list.
 */
#include "game/screens/UI_SkillList.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/UI_SupporterSkillListItem.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::SupporterSkill;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SkillList, "", "Tovrin1.dll") {
    klass.Fields<&UI_SkillList::supportLevel, &UI_SkillList::supportName, &UI_SkillList::supportIcon,
                 &UI_SkillList::parent>();
    klass.Method<&UI_SkillList::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SkillListItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_SkillListItem::skillName, &UI_SkillListItem::skilllevel, &UI_SkillListItem::needLevel,
                 &UI_SkillListItem::skillDescription>();
}

namespace {
// An unbound text object is skipped, so a layout without one of the texts still shows the others.
void SkillText(const Obj<TavroEngine::GameObject>& go, const String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
} // namespace

void UI_SkillList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_SkillList>(this), [](UI_SkillList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    const gv* g = gv::Instance();
    // The chosen supporter is held by a shared pointer, so it stays alive here even if gv later
    // points at another one.
    SelectedSupporter = g != nullptr ? g->CheckSupporterData : nullptr;
    if (SelectedSupporter == nullptr) {
        Logger::warning("[UI_SkillList] no supporter to show");
        // With no supporter there is no request and so no reply to start the fade-in; it has to
        // start here or the screen would stay unseen.
        startFadeIn();
        return;
    }
    // The icon is loaded only for a bound object and a non-empty asset name; the texts below do
    // not depend on it.
    if (const NString asset = SelectedSupporter->AssetName(); supportIcon != nullptr && asset && !asset->empty())
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(supportIcon, *asset);
    // The stored name is a localization key, not the text to show; the level below goes into a
    // localized format as digits.
    SkillText(supportName, Localization::Get(String::FromUTF8(SelectedSupporter->Name.value_or(""))));
    SkillText(supportLevel, String::Format(Localization::Get(u"Label_Menu_Address_SkillList_Level"),
                                           String::FromUTF8(std::to_string(SelectedSupporter->Level))));
    Obj<UI_SkillList> self(this);
    // The request can fail in two ways, by its failure callback or by throwing before it gets that
    // far. Both end in onGetSupporterSkillListFailed, so the player sees the same dialog.
    try {
        RequestHelper::getSupporterSkillList({[self](std::vector<SupporterSkill> list) {
                                                  if (self != nullptr)
                                                      self->onGetSupporterSkillList(std::move(list));
                                              },
                                              [self] {
                                                  if (self != nullptr)
                                                      self->onGetSupporterSkillListFailed();
                                              }},
                                             SelectedSupporter->SupporterId);
    } catch (const System::Exception&) {
        onGetSupporterSkillListFailed();
    }
}

void UI_SkillList::onLeave(CompleteEventHandler handler) {
    // The rows are destroyed before the base class runs the leave and its completion handler.
    if (parent != nullptr)
        destroyAllChilds(parent);
    MenuContents::onLeave(std::move(handler));
}

void UI_SkillList::onGetSupporterSkillList(std::vector<SupporterSkill> list) {
    createSkillList(list);
    // Runs even when createSkillList returned early, and for an empty list, so a finished reading
    // always brings the fade-in.
    startFadeIn();
}

void UI_SkillList::onGetSupporterSkillListFailed() {
    // The table could not be read: the common dialog for 218; its Title goes back to the title.
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        // Only the Title answer acts; other answers close the dialog with no further step, and the
        // reading is not repeated.
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}

void UI_SkillList::createSkillList(const std::vector<SupporterSkill>& list) {
    // Left meanwhile: nothing is built.
    if (!gameObject()->activeInHierarchy() || parent == nullptr || SelectedSupporter == nullptr)
        return;
    // Cleared before building, so a second reply replaces the rows instead of adding to them.
    destroyAllChilds(parent);
    // Each row gets its skill and the supporter's level side by side, so the row itself can
    // compare the two.
    for (const SupporterSkill& skill : list)
        UI_SupporterSkillListItem::create(parent, skill, SelectedSupporter->Level);
    // The rows' view is the grid's parent (a clipped list as on the other address screens).
    Obj<TavroEngine::Transform> up = parent->transform()->parent();
    // When the grid's parent has a scroll view, that view is rewound for the new rows; without
    // one, laying out the grid is enough.
    if (up != nullptr && up->gameObject()->GetComponent<UIScrollView>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(up->gameObject(), parent);
    else
        TavroLibs::LoomUtils::reposition(parent);
}

void UI_SkillList::onClick_Back() {
    Logger::info("Click => Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
