#pragma once

// The paged banner strip of the home and roulette screens: a clipped scroll view with one banner per page, a row of
// page dots with a highlight on the page shown, left and right buttons and an automatic turn every
// `autoNextPageSeconds` (negative: buttons only). A turn springs the scroll view by one clip width (or height) per
// page; automatic turning is off while the spring runs and is armed again when it lands. The owner fills the pages,
// then calls setInitPageNum; the page count is cut to the number of dots the layout carries (logged). Without pages
// the buttons do nothing. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector4.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IEnumerator.h"

class UISprite;
class UIScrollView;
class UIGrid;

class UI_ScrollBanner : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ScrollBanner, MyScriptBehaviour)
public:
    Ref<System::Array<Obj<UISprite>>> bannerPages;
    Obj<UISprite> bannerPageOn;
    Obj<UIScrollView> scrollView;
    Obj<UIGrid> bannerPagesGrid;
    float autoNextPageSeconds = 5.0f;

    TavroEngine::Vector4 ClipRange;
    TavroEngine::Vector2 movePosBase;
    int32_t PageNum = 0;
    int32_t PageNow = 0;
    int32_t PageNext = 0;
    bool IsAutoNextPage = false;
    System::DateTime AutoNextPageTime;

    // The local clock the automatic turn is timed by (tests set their own).
    static std::function<System::DateTime()> Clock;

    void setInitPageNum(int32_t pageNum);
    void onClick_BannerLeft();
    void onClick_BannerRight();
    void moveBanner(int32_t targetPage);
    void updatePageOn(int32_t pageNow);
    void setAutoNextPageTime();
    void onFinishedMoveBanner();

    void Start();
    void Update();

private:
    IEnumerator startPaging();
};
