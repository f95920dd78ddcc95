/*
 * Turns a scroll view page by page and keeps a highlight on the matching dot. Start measures one
 * step, and setInitPageNum fixes the page count and starts the coroutine that selects page 0 and
 * arms the timer. Both button handlers and the timer in Update go through updatePageOn and then
 * moveBanner, which switches the timer off; the spring's finish callback arms it again.
 */
#include "game/menu/widgets/UI_ScrollBanner.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/data/util/Logger.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_ScrollBanner, "", "Tovrin1.dll") {
    klass.Fields<&UI_ScrollBanner::bannerPages, &UI_ScrollBanner::bannerPageOn, &UI_ScrollBanner::scrollView,
                 &UI_ScrollBanner::bannerPagesGrid, &UI_ScrollBanner::autoNextPageSeconds>();
    klass.Method<&UI_ScrollBanner::onClick_BannerLeft>();
    klass.Method<&UI_ScrollBanner::onClick_BannerRight>();
}

std::function<System::DateTime()> UI_ScrollBanner::Clock = [] { return System::DateTime::Now(); };

void UI_ScrollBanner::Start() {
    const Obj<UIPanel> panel = scrollView != nullptr ? scrollView->GetComponent<UIPanel>() : Obj<UIPanel>();
    if (panel == nullptr)
        return;
    ClipRange = panel->baseClipRegion();
    // Clip region z and w are its width and height. The unused axis of the step stays 0, so
    // moveBanner can multiply both axes by the page number without asking for the direction.
    if (scrollView->movement == UIScrollView::Movement::Horizontal)
        movePosBase = TavroEngine::Vector2(ClipRange.z, 0);
    else if (scrollView->movement == UIScrollView::Movement::Vertical)
        movePosBase = TavroEngine::Vector2(0, ClipRange.w);
}

void UI_ScrollBanner::setInitPageNum(int32_t pageNum) {
    const int32_t dots = bannerPages != nullptr ? bannerPages->Length() : 0;
    PageNum = pageNum < 0 ? 0 : pageNum;
    if (dots < PageNum) {
        // More banners than page dots: the dots stop at their number and the banners past it are never paged to,
        // a content fault the error log tells.
        Logger::error("!!bannerLimitOver!! pageNum=" + std::to_string(pageNum));
        PageNum = dots;
    }
    // Dots are switched on or off before Reposition, so the grid is laid out from the final set.
    for (int32_t i = 0; i < dots; ++i)
        if (const Obj<UISprite> dot = (*bannerPages)[i]; dot != nullptr)
            dot->gameObject()->SetActive(i < PageNum);
    if (bannerPagesGrid != nullptr)
        bannerPagesGrid->Reposition();
    StartCoroutine(startPaging());
}

IEnumerator UI_ScrollBanner::startPaging() {
    // One frame for the grid to place the dots the highlight follows.
    co_yield nullptr;
    updatePageOn(0);
    setAutoNextPageTime();
}

void UI_ScrollBanner::updatePageOn(int32_t pageNow) {
    // Set ahead of the checks, so paging still advances when the highlight or a single dot is
    // absent.
    PageNow = pageNow;
    if (bannerPageOn == nullptr || bannerPages == nullptr || pageNow < 0 || pageNow >= bannerPages->Length())
        return;
    const Obj<UISprite> dot = (*bannerPages)[pageNow];
    if (dot == nullptr)
        return;
    TavroEngine::Vector3 at = bannerPageOn->transform()->localPosition();
    // Copies x alone, so the highlight keeps its own height and depth. These are local positions:
    // they line up as long as the parents of highlight and dots share an origin and scale.
    at.x = dot->transform()->localPosition().x;
    bannerPageOn->transform()->set_localPosition(at);
}

void UI_ScrollBanner::setAutoNextPageTime() {
    IsAutoNextPage = true;
    AutoNextPageTime = Clock().AddSeconds(autoNextPageSeconds);
}

void UI_ScrollBanner::Update() {
    if (IsAutoNextPage && autoNextPageSeconds >= 0 && Clock() > AutoNextPageTime) {
        onClick_BannerRight();
        // The turn cleared IsAutoNextPage. Without a scroll view no spring reports back, and this
        // call is what keeps the timer going.
        setAutoNextPageTime();
    }
}

void UI_ScrollBanner::onClick_BannerRight() {
    // Without pages there is nothing to turn to; with one the banner stays on it.
    const int32_t next = PageNow + 1 < PageNum ? PageNow + 1 : 0;
    PageNext = next;
    updatePageOn(next);
    moveBanner(next);
}

void UI_ScrollBanner::onClick_BannerLeft() {
    if (PageNum <= 0)
        return;
    // Wraps to the last page: with 5 pages, page 0 leads to 4 and page 3 to 2. With no pages it
    // would yield -1, hence the check above.
    const int32_t next = PageNow - 1 >= 0 ? PageNow - 1 : PageNum - 1;
    PageNext = next;
    updatePageOn(next);
    moveBanner(next);
}

void UI_ScrollBanner::moveBanner(int32_t targetPage) {
    IsAutoNextPage = false;
    if (scrollView == nullptr)
        return;
    // The content moves against the page order: a step of 600 and page 2 give x = -1200. The
    // target is absolute, so a turn made while the spring still runs adds no drift.
    const TavroEngine::Vector3 to(-movePosBase.x * float(targetPage), -movePosBase.y * float(targetPage), 0);
    const Obj<SpringPanel> spring = SpringPanel::Begin(scrollView->gameObject(), to, 13);
    if (spring != nullptr)
        spring->onFinished =
            SpringPanel::OnFinished(this, [](UI_ScrollBanner& banner) { banner.onFinishedMoveBanner(); });
}

void UI_ScrollBanner::onFinishedMoveBanner() {
    setAutoNextPageTime();
}
