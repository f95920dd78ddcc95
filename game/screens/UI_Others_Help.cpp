/*
 * Shows the help in three steps: a list of large categories, the topics of one of them, and a
 * topic's text. The text keys alone define the content: entries are counted by probing numbered
 * keys, and each one found becomes a button that sends its number back to the page. Two indexes
 * hold the place, with 0 meaning nothing chosen; they decide what a click opens, what the header's
 * title says and how far back goes. The lists are built first and then shown or hidden, so going
 * back needs no rebuilding.
 */
#include "game/screens/UI_Others_Help.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_Help, "", "Tovrin1.dll") {
    using H = UI_Others_Help;
    klass.Fields<&H::largeCategory, &H::largeCategoryParent, &H::smallCategory, &H::smallCategoryParent, &H::message,
                 &H::messageParent, &H::messageValue>();
    klass.Method<&H::onClick_HelpCategory>();
    klass.Method<&H::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_HelpCategory, "", "Tovrin1.dll") {
    klass.Fields<&UI_HelpCategory::label, &UI_HelpCategory::targets>();
    klass.Method<&UI_HelpCategory::onClick_HelpCategory>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_HelpItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_HelpItem::label, &UI_HelpItem::sprite, &UI_HelpItem::targets, &UI_HelpItem::helpIndex>();
    klass.Method<&UI_HelpItem::onClick_HelpItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_HelpWindow, "", "Tovrin1.dll") {
    klass.Fields<&UI_HelpWindow::label>();
}

namespace {
// The names carry a prefix of their own: the screens' files share one unity build.
void HelpShow(const Obj<GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void HelpText(const Obj<GameObject>& go, const String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
String HelpNumber(int32_t n) {
    return String::FromUTF8(std::to_string(n));
}
} // namespace

// Counts the keys prefix1, prefix2 and so on up to the first one missing. Numbers must start at 1
// and have no gap: with 1, 2 and 4 present the result is 2 and entry 4 is never shown.
int32_t UI_Others_Help::getHelpCount(const String& prefix) {
    // A key is probed without asking for its text, so the probe past the last entry is no missing text.
    int32_t k = 0;
    while (Localization::Exists(prefix + HelpNumber(k + 1))) {
        Logger::info("[Help] " + (prefix + HelpNumber(k + 1)).ToUTF8() + " => " +
                     Localization::Get(prefix + HelpNumber(k + 1)).ToUTF8());
        ++k;
    }
    return k;
}

// (0, 0) gives the help's main title, (2, 0) gives Help_Category_2 and (2, 3) gives
// Help_Category_2_3. These are the keys the buttons use, so the title repeats the text of the
// button clicked.
String UI_Others_Help::TitleKey(int32_t category, int32_t topic) {
    if (category > 0 && topic > 0)
        return String::Format(String(u"Help_Category_{0}_{1}"), category, topic);
    if (category > 0)
        return String::Format(String(u"Help_Category_{0}"), category);
    return String(u"Menu_Others_Help_Title");
}

void UI_Others_Help::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_Others_Help>(this),
                                                                        [](UI_Others_Help& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    HelpShow(largeCategory, true);
    HelpShow(smallCategory, false);
    HelpShow(message, false);
    if (largeCategoryParent != nullptr)
        destroyAllChilds(largeCategoryParent);
    if (smallCategoryParent != nullptr)
        destroyAllChilds(smallCategoryParent);
    // Must come before the next two calls: it resets both indexes, which the title reads, and
    // counts the entries the buttons are made from.
    createHelpCategoryList();
    createHelpCategoryNode(0);
    setCommonTitle();
    startFadeIn();
}

void UI_Others_Help::onLeave(CompleteEventHandler handler) {
    if (largeCategoryParent != nullptr)
        destroyAllChilds(largeCategoryParent);
    if (smallCategoryParent != nullptr)
        destroyAllChilds(smallCategoryParent);
    MenuContents::onLeave(std::move(handler));
}

void UI_Others_Help::createHelpCategoryList() {
    SelectedLargeCategoryIndex = 0;
    SelectedSmallCategoryIndex = 0;
    CategoryCountList.clear();
    const int32_t n = getHelpCount(String(u"Help_Category_"));
    // Categories count from 1 but the list from 0: the number of topics of category 2 is at
    // position 1.
    for (int32_t i = 1; i <= n; ++i)
        CategoryCountList.push_back(getHelpCount(String::Format(String(u"Help_Category_{0}_"), i)));
}

void UI_Others_Help::createHelpCategoryNode(int32_t index) {
    // 0 stands for the list of large categories; any other index fills the second grid with that
    // category's topics.
    const Obj<GameObject>& grid = index == 0 ? largeCategoryParent : smallCategoryParent;
    if (grid == nullptr)
        return;
    destroyAllChilds(grid);
    // The old buttons are out of the grid before the new ones lay it out.
    Obj<TavroEngine::Transform> t = grid->transform();
    // Goes from the last child down because each removal shortens the child list. Counting up with
    // three children would remove the first and the third, then ask for one that is gone.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr);
    if (index == 0) {
        for (int32_t i = 1; i <= int32_t(CategoryCountList.size()); ++i)
            UI_HelpCategory::create(grid, gameObject(), String(u"Help_Category_"), i);
    } else if (index <= int32_t(CategoryCountList.size())) {
        const String prefix = String::Format(String(u"Help_Category_{0}_"), index);
        for (int32_t j = 1; j <= CategoryCountList[size_t(index - 1)]; ++j)
            UI_HelpCategory::create(grid, gameObject(), prefix, j);
    }
    TavroLibs::LoomUtils::resetScroll(grid, grid);
}

void UI_Others_Help::setCommonTitle() {
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->changeCommonTitle(Localization::Get(TitleKey(SelectedLargeCategoryIndex, SelectedSmallCategoryIndex)));
}

// Serves the buttons of both lists, told apart by whether a large category is chosen. From the
// start, a click on 2 opens the topics of category 2; a click on 3 then shows Help_Message_2_3.
void UI_Others_Help::onClick_HelpCategory(int32_t index) {
    if (SelectedLargeCategoryIndex == 0) {
        SelectedLargeCategoryIndex = index;
        createHelpCategoryNode(index);
        HelpShow(largeCategory, false);
        HelpShow(smallCategory, true);
        setCommonTitle();
        return;
    }
    SelectedSmallCategoryIndex = index;
    HelpShow(smallCategory, false);
    HelpShow(message, true);
    if (messageValue != nullptr) {
        messageValue->set_text(Localization::Get(
            String::Format(String(u"Help_Message_{0}_{1}"), SelectedLargeCategoryIndex, SelectedSmallCategoryIndex)));
        // The drag area is the text's own; it drags only a text taller than its view.
        const TavroEngine::Vector2 size = messageValue->localSize();
        if (Obj<TavroEngine::BoxCollider> box = messageValue->GetComponent<TavroEngine::BoxCollider>()) {
            // The text hangs down and to the right from its origin, so the box's centre lies half
            // a size along each way: a text of 600 by 900 gets the centre (300, -450). The size
            // must be read after the text is set.
            box->set_center(TavroEngine::Vector3(size.x * 0.5f, -size.y * 0.5f, 0));
            box->set_size(TavroEngine::Vector3(size.x, size.y, 1));
            const Obj<UIPanel> panel = messageParent != nullptr ? messageParent->GetComponent<UIPanel>() : nullptr;
            // With a view 800 high, a text of 900 can be dragged and one of 700 can't. Without a
            // panel dragging stays off.
            box->set_enabled(panel != nullptr && panel->height() < size.y);
        }
    }
    if (messageParent != nullptr)
        TavroLibs::LoomUtils::resetScroll(messageParent);
    setCommonTitle();
}

void UI_Others_Help::onClick_Back() {
    Logger::info("Click => Back");
    // Undoes one step per click, the innermost first: from (2, 3) to (2, 0), then to (0, 0), and
    // only then out of the screen. Each index is cleared before setCommonTitle, which builds the
    // title from it.
    if (SelectedSmallCategoryIndex > 0) {
        HelpShow(message, false);
        HelpShow(smallCategory, true);
        SelectedSmallCategoryIndex = 0;
        setCommonTitle();
        return;
    }
    if (SelectedLargeCategoryIndex > 0) {
        HelpShow(smallCategory, false);
        HelpShow(largeCategory, true);
        SelectedLargeCategoryIndex = 0;
        setCommonTitle();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// ---- the widgets -------------------------------------------------------------------------------------------------

Obj<GameObject> UI_HelpCategory::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                        const String& prefix, int32_t index) {
    // The object's name is padded to two digits, so entry 7 is HelpCategory07 and sorts before
    // HelpCategory10.
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_HelpCategory"),
                                               String::Format(String(u"HelpCategory{0:D2}"), index), parent, true);
    if (Obj<UI_HelpCategory> item = go->GetComponent<UI_HelpCategory>()) {
        item->targets = target;
        item->HelpCategoryIndex = index;
        // The key's number isn't padded: prefix Help_Category_2_ and index 3 give
        // Help_Category_2_3, the form getHelpCount probes.
        item->setHelpCategoryInfo(prefix + HelpNumber(index));
    }
    return go;
}

void UI_HelpCategory::setHelpCategoryInfo(const String& key) {
    HelpText(label, Localization::Localize(key));
}

void UI_HelpCategory::onClick_HelpCategory() {
    // The page's handler is reached by its name as text, so renaming the method there without
    // changing this string would cut the buttons off.
    if (targets != nullptr)
        targets->SendMessage(String(u"onClick_HelpCategory"), HelpCategoryIndex);
}

Obj<GameObject> UI_HelpItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target, int32_t index) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_HelpItem"),
                                               String::Format(String(u"Help{0:D2}"), index), parent, true);
    if (Obj<UI_HelpItem> item = go->GetComponent<UI_HelpItem>()) {
        item->targets = target;
        item->helpIndex = index;
        item->setHelpInfo(index);
    }
    return go;
}

void UI_HelpItem::setHelpInfo(int32_t index) {
    // Unlike the category keys, these are padded: index 7 reads Help_Item_07.
    HelpText(label, Localization::Localize(String::Format(String(u"Help_Item_{0:D2}"), index)));
}

void UI_HelpItem::onClick_HelpItem() {
    // Logged before the check, so a click on an item without a target still leaves a line, with
    // null as the name.
    Logger::info(
        String::Format(String(u"target is {0}"), targets != nullptr ? targets->name() : String(u"null")).ToUTF8());
    if (targets != nullptr)
        targets->SendMessage(String(u"onClick_HelpItem"), helpIndex);
}

void UI_HelpWindow::setHelpWindowInfo(int32_t index) {
    // Index 7 reads Help_Info_07; without a label HelpText does nothing.
    HelpText(label, Localization::Localize(String::Format(String(u"Help_Info_{0:D2}"), index)));
}
