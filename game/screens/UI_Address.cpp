#include "game/screens/UI_Address.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Supporter;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Address, "", "Tovrin1.dll") {
    klass.Fields<&UI_Address::parent, &UI_Address::AP>();
    klass.Method<&UI_Address::onClick_SupportItem>();
    klass.Method<&UI_Address::onClick_AchievementList>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SupportItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_SupportItem::supporterName, &UI_SupportItem::level, &UI_SupportItem::icon>();
    klass.Method<&UI_SupportItem::onClick_SupportItem>();
}

namespace {
void AddressSelect(const char16_t* name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
} // namespace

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
        onGetSupporterListFailed();
    }
}

void UI_Address::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    if (parent != nullptr)
        destroyAllChilds(parent);
}

void UI_Address::onGetSupporterList(std::vector<Supporter> list) {
    createSupporterList(std::move(list));
    startFadeIn();
}

void UI_Address::onGetSupporterListFailed() {
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}

void UI_Address::createSupporterList(std::vector<Supporter> list) {
    if (!gameObject()->activeInHierarchy() || parent == nullptr)
        return;
    destroyAllChilds(parent);
    Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr); // out of the grid before the new rows lay it out
    if (list.empty())
        return;
    for (Supporter& s : list)
        UI_SupportItem::create(gameObject(), parent, std::make_shared<Supporter>(std::move(s)));
    // The grid's own view when it carries one; otherwise it is only laid out.
    if (parent->GetComponent<UIScrollView>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent, parent);
    else if (Obj<UIGrid> grid = parent->GetComponent<UIGrid>())
        grid->Reposition();
}

void UI_Address::onClick_SupportItem(Obj<UI_SupportItem> item) {
    if (item == nullptr || item->SupporterData == nullptr)
        return;
    if (gv* g = gv::Instance())
        g->CheckSupporterData = item->SupporterData;
    AddressSelect(u"Menu_Address_CharacterInfo");
}

void UI_Address::onClick_AchievementList() {
    AddressSelect(u"Menu_Others_AchievementList");
}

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
    item->SupporterData = std::move(supporter);
    if (item->supporterName != nullptr)
        item->supporterName->set_text(Localization::Get(String::FromUTF8(item->SupporterData->Name.value_or(""))));
    if (item->level != nullptr)
        item->level->set_text(String::Format(Localization::Get(u"Label_Address_SupportFriendShipLevel"),
                                             String::FromUTF8(std::to_string(item->SupporterData->Level))));
    if (item->icon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(item->icon, item->SupporterData->AssetName().value_or(""));
    return item;
}

void UI_SupportItem::onClick_SupportItem() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_SupportItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
