/*
 * Keeps a row of banners and a start button in step with the page in view. onEnter leads, after
 * any tutorial explanation, to a list request; its reply builds the banners and raises
 * m_ListArrived. From then on Update compares the scroller's page with SelectedRouletteIndex in
 * every frame, and a difference starts a ticket lookup whose answer picks the button. The index is
 * shared by both halves, and -1 in it means that no page has been handled yet. Starting copies the
 * list and page into gv before the scene changes.
 */
#include "game/screens/UI_Roulette.h"

#include "engine/script/api/Resources.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Roulette, "", "Tovrin1.dll") {
    klass.Fields<&UI_Roulette::rouletteInfoObj, &UI_Roulette::rouletteInfoListParent, &UI_Roulette::scrollBanner,
                 &UI_Roulette::normalButton, &UI_Roulette::campaignButton, &UI_Roulette::ticketButton,
                 &UI_Roulette::buttonLabel, &UI_Roulette::ticketButtonLabel, &UI_Roulette::leftButton,
                 &UI_Roulette::rightButton>();
    klass.Method<&UI_Roulette::onClick_StarRoulette>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_RouletteBannerItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_RouletteBannerItem::bannerSprite>();
}

namespace {

// Acts only when the state differs, so Update can call it for the arrows in every frame without
// setting an object that is already right.
void Show(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr && go->activeSelf() != active)
        go->SetActive(active);
}

// Switches the whole object that carries the widget, not just the component; an unbound widget is
// skipped.
template <class W> void ShowWidget(const Obj<W>& widget, bool active) {
    if (widget != nullptr)
        Show(widget->gameObject(), active);
}

System::String Text(const NString& key) {
    return Localization::Get(System::String::FromUTF8(key.value_or("")));
}

} // namespace

void UI_Roulette::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // While the tutorial explains, nothing is requested and nothing fades in; the coroutine calls
    // initialize later instead.
    if (const Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
        tutorial != nullptr && tutorial->isExplanationStep()) {
        StartCoroutine(waitExplanationStepFinish());
        return;
    }
    initialize();
}

IEnumerator UI_Roulette::waitExplanationStepFinish() {
    while (true) {
        // Fetched anew in each frame, since the tutorial can go away during the wait; a missing
        // tutorial counts as finished.
        const Obj<UI_Tutorial> t = UI_Tutorial::Instance();
        if (t == nullptr || !t->isExplanationStep())
            break;
        co_yield nullptr;
    }
    initialize();
}

void UI_Roulette::initialize() {
    if (const Obj<CommonInformation> header = CommonInformation::Instance(); header != nullptr)
        header->setCommonBackNonActive();
    // The info area stays hidden until createRouletteInfoList has rows to show, so an empty list
    // never reveals it.
    Show(rouletteInfoObj, false);
    Obj<UI_Roulette> self(this);
    RequestHelper::getRouletteInfoList([self](std::vector<RouletteInfo> list) {
        if (self != nullptr)
            self->onGetRouletteInfoList(std::move(list));
    });
}

void UI_Roulette::onGetRouletteInfoList(std::vector<RouletteInfo> list) {
    RouletteInfoList.clear();
    // Rows become shared objects, so the banners and the later hand-over to gv refer to the same
    // roulettes instead of copies.
    for (RouletteInfo& info : list)
        RouletteInfoList.push_back(std::make_shared<RouletteInfo>(std::move(info)));
    m_ListArrived = true;
    // Resetting to -1 makes the next Update see a change even when the scroller already stands on
    // page 0, so the first roulette gets its ticket lookup too.
    SelectedRouletteIndex = -1;
    if (!RouletteInfoList.empty()) {
        createRouletteInfoList();
    } else if (const Obj<MessageBox> box = MessageBox::Instance(); box != nullptr) {
        // The handler ignores which answer was given: however the box is answered, the home menu
        // is selected.
        box->ok(
            System::String(u""), Localization::Get(System::String(u"Message_Menu_Roulette_NotOpen")),
            System::String(MessageBox::Default_Ok_Text),
            [](MessageBox::Selected) {
                if (const Obj<MenuController> menu = MenuController::Instance(); menu != nullptr)
                    menu->select(System::String(u"Menu_Home"), false);
            },
            MessageBox::Selected::No);
    }
    startFadeIn();
}

void UI_Roulette::createRouletteInfoList() {
    if (!gameObject()->activeSelf() || rouletteInfoListParent == nullptr)
        return;
    // Banners of an earlier list go first, so entering again does not double the row.
    destroyAllChilds(rouletteInfoListParent);
    if (RouletteInfoList.empty())
        return;
    Show(rouletteInfoObj, true);
    for (const auto& info : RouletteInfoList)
        UI_RouletteBannerItem::create(gameObject(), rouletteInfoListParent, info);
    TavroLibs::LoomUtils::resetScroll(rouletteInfoListParent, rouletteInfoListParent);
    // One page per roulette, in list order. Update and the start button rely on this when they use
    // the page number as an index into RouletteInfoList.
    if (scrollBanner != nullptr)
        scrollBanner->setInitPageNum(int32_t(RouletteInfoList.size()));
}

void UI_Roulette::Update() {
    const int32_t page = scrollBanner != nullptr ? scrollBanner->PageNow : 0;
    const int32_t pages = scrollBanner != nullptr ? scrollBanner->PageNum : 0;
    // With three pages, page 0 shows only the right arrow (0 < 2) and page 2 only the left one.
    // Without a scroller both numbers are 0, and 0 < -1 fails, so both arrows are hidden.
    Show(leftButton, page > 0);
    Show(rightButton, page < pages - 1);
    // Nothing is looked up before the list has come, while the page is unchanged, or while the
    // page lies outside the list, which also covers an empty list.
    if (!m_ListArrived || page == SelectedRouletteIndex || page < 0 || page >= int32_t(RouletteInfoList.size()))
        return;
    // Stored before the lookup starts, so a page is asked for once and not again in each frame
    // until the reply.
    SelectedRouletteIndex = page;
    // A roulette without a ticket (its ticket id 0 or none, as the paid roulette reads it) has no ticket to look up:
    // a local row of item 0 read as one showed "Spin with a ticket (N held)" for a roulette the paid scene spins for
    // gems.
    if (const NString& ticketId = RouletteInfoList[size_t(page)]->TicketId;
        !ticketId || std::strtoll(ticketId->c_str(), nullptr, 10) < 1) {
        // An empty ticket takes the same path as a reply without one, so the button choice stays
        // in one place.
        onGetItem(std::nullopt);
        return;
    }
    Obj<UI_Roulette> self(this);
    RequestHelper::getItem({[self](std::optional<Tovrin1::Model::Item> ticket) {
                                if (self != nullptr)
                                    self->onGetItem(std::move(ticket));
                            },
                            [self] {
                                if (self != nullptr)
                                    self->onGetItemFailed();
                            }},
                           RouletteInfoList[size_t(page)]->TicketId);
}

void UI_Roulette::onGetItem(std::optional<Tovrin1::Model::Item> ticket) {
    // The reply is matched to the index as it stands now. A new list may have reset it to -1 since
    // the request, and then there is no roulette to describe.
    if (SelectedRouletteIndex < 0 || SelectedRouletteIndex >= int32_t(RouletteInfoList.size()))
        return;
    const RouletteInfo& r = *RouletteInfoList[size_t(SelectedRouletteIndex)];
    // A ticket row with a count of 0 is treated like no ticket at all. IsCampaign then shows
    // exactly one of the two other buttons.
    if (!ticket || ticket->Count <= 0) {
        ShowWidget(normalButton, !r.IsCampaign);
        ShowWidget(campaignButton, r.IsCampaign);
        ShowWidget(ticketButton, false);
    } else {
        ShowWidget(normalButton, false);
        ShowWidget(campaignButton, false);
        ShowWidget(ticketButton, true);
        // The ticket's name is a localization key and is looked up first; the count goes in as
        // plain digits, so 3 held tickets give "3".
        if (ticketButtonLabel != nullptr)
            ticketButtonLabel->set_text(
                System::String::Format(Localization::Get(System::String(u"Label_Menu_Roulette_TicketButton")),
                                       Text(ticket->Name), System::String::FromUTF8(std::to_string(ticket->Count))));
    }
    // Each bound label in the array gets the same caption, whichever button was chosen above. The
    // null test sits in the loop condition, so an unbound array runs no pass.
    for (int32_t i = 0; buttonLabel != nullptr && i < buttonLabel->Length(); ++i)
        if ((*buttonLabel)[i] != nullptr)
            (*buttonLabel)[i]->set_text(Text(r.SelectMessage));
}

void UI_Roulette::onGetItemFailed() {
    CommonErrorHelper::answer(218, nullptr); // a read is not sent again: no retry
}

void UI_Roulette::onClick_StarRoulette() {
    gv* g = gv::Instance();
    if (g != nullptr) {
        // A new vector that shares the same rows: clearing RouletteInfoList afterwards leaves the
        // handed-over list whole.
        g->ChargeRouletteInfoList = std::make_shared<std::vector<std::shared_ptr<RouletteInfo>>>(
            RouletteInfoList.begin(), RouletteInfoList.end());
        // Taken straight from the scroller, so it is the page in view at the click; without a
        // scroller the first roulette is meant.
        g->SelectedChargeRouletteIndex = scrollBanner != nullptr ? scrollBanner->PageNow : 0;
        g->ReturnMenu = std::string("Menu_Roulette");
    }
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        loading->show();
    Tovrin1::Sys::cSceneManager::ChangeScene("ChargeRoulette", true, false);
}

void UI_Roulette::onLeave(CompleteEventHandler handler) {
    if (gv* g = gv::Instance(); g != nullptr) {
        // List and index are dropped together, as an index means nothing without its list.
        // ReturnMenu is left as it is.
        g->ChargeRouletteInfoList = nullptr;
        g->SelectedChargeRouletteIndex = 0;
    }
    MenuContents::onLeave(std::move(handler));
}

Obj<UI_RouletteBannerItem> UI_RouletteBannerItem::create(const Obj<TavroEngine::GameObject>& target,
                                                         const Obj<TavroEngine::GameObject>& parent,
                                                         std::shared_ptr<Tovrin1::Model::RouletteInfo> rouletteInfo) {
    const System::String name = System::String(u"RouletteBannerItem - ") +
                                System::String::FromUTF8(rouletteInfo != nullptr ? rouletteInfo->Id.value_or("") : "");
    static constexpr const char16_t* kPrefab = u"Prefabs/UI/UI_RouletteBannerItem";
    Obj<TavroEngine::GameObject> go;
    // The prefab is loaded once just to learn whether it exists; only then does the factory build
    // from it.
    if (TavroEngine::Resources::Load(System::String(kPrefab)).As<TavroEngine::GameObject>() != nullptr) {
        go = PrefabFactory::create(System::String(kPrefab), name, parent, true);
    } else {
        Logger::warning("[UI_RouletteBannerItem] no banner prefab");
        go = TavroEngine::GameObject::Create(name);
        if (parent != nullptr)
            go->transform()->set_parent(parent->transform());
    }
    // The prefab may already carry the component with its sprite bound, so one is added only when
    // none is found.
    Obj<UI_RouletteBannerItem> item = go->GetComponent<UI_RouletteBannerItem>();
    if (item == nullptr)
        item = go->AddComponent<UI_RouletteBannerItem>();
    item->Target = target;
    item->RouletteInfoData = rouletteInfo;
    item->setData(rouletteInfo);
    return item;
}

void UI_RouletteBannerItem::setData(const std::shared_ptr<Tovrin1::Model::RouletteInfo>& rouletteInfo) {
    // The row is remembered before the checks, so the item knows its roulette even when no picture
    // can be loaded.
    RouletteInfoData = rouletteInfo;
    const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance();
    if (rouletteInfo == nullptr || helper == nullptr || bannerSprite == nullptr)
        return;
    const NString asset = rouletteInfo->AssetName();
    // A roulette without an asset name, or with an empty one, keeps the sprite the banner already
    // has.
    if (asset && !asset->empty())
        helper->loadSprite(bannerSprite->gameObject(), *asset, nullptr);
}
