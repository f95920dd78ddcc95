// The paged banner strip: the page count cut to the dots, the highlight on the page shown, the buttons' wrap-around
// and the spring by one clip width per page, the automatic turn on its clock (off when negative), a strip without
// pages, and a vertical strip paging by the clip height.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "engine/core/log/Log.h"
#include "tests/game/uikit/UIInputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// The time the banner reads, moved by hand, so a turn that is due in five seconds needs no real
// waiting. SetUp puts it back to the same start for each test.
System::DateTime s_now;

// A strip 300 x 100 (horizontal unless asked), three dots 40 apart on a grid and the highlight; the banner's clock
// is the test's.
class ScrollBannerTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        s_now = System::DateTime(2026, 12, 17, 10, 0, 0);
        // The lambda reads s_now at every call, so a test only has to assign s_now and the banner
        // sees the new time on its next read.
        UI_ScrollBanner::Clock = [] { return s_now; };
    }
    void TearDown() override {
        // Clock is static and outlives the fixture; left alone, it would hand the stopped test
        // time to whatever runs next in this program.
        UI_ScrollBanner::Clock = [] { return System::DateTime::Now(); };
        UIInputTest::TearDown();
    }
    // Call this before touching view or banner, which are unset until then. The dot count is the
    // ceiling for pages: setInitPageNum(5) on three dots keeps 3.
    void Make(bool vertical = false, int dots = 3) {
        Obj<GameObject> strip = MakeObject("Strip");
        Obj<UIPanel> panel = strip->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        // The last two numbers are the clip's width and height, and so the length of one page: 300
        // across or 100 down.
        panel->set_baseClipRegion(Vector4(0, 0, 300, 100));
        view = strip->AddComponent<UIScrollView>();
        if (vertical) {
            view->scale = Vector3();
            view->movement = UIScrollView::Movement::Vertical;
        }
        Obj<GameObject> row = MakeObject("Dots");
        Obj<UIGrid> grid = row->AddComponent<UIGrid>();
        grid->cellWidth = 40;
        Obj<GameObject> go = MakeObject("Banner");
        banner = go->AddComponent<UI_ScrollBanner>();
        banner->scrollView = view;
        banner->bannerPagesGrid = grid;
        banner->bannerPages = MakeRef<System::Array<Obj<UISprite>>>(dots);
        for (int i = 0; i < dots; ++i) {
            Obj<GameObject> dot = MakeObject(("Dot" + std::to_string(i)).c_str());
            dot->transform()->set_parent(row->transform());
            (*banner->bannerPages)[i] = dot->AddComponent<UISprite>();
        }
        banner->bannerPageOn = MakeObject("On")->AddComponent<UISprite>();
        Step();
        // A height of 7 makes it show if the banner copies the dot's whole position instead of x
        // alone.
        banner->bannerPageOn->transform()->set_localPosition(Vector3(0, 7, 0));
    }
    float HighlightX() { return banner->bannerPageOn->transform()->localPosition().x; }
    float DotX(int i) { return (*banner->bannerPages)[i]->transform()->localPosition().x; }
    Vector3 StripAt() { return view->transform()->localPosition(); }
    // Lets a started spring land.
    void Settle() { Steps(240); }

    Obj<UIScrollView> view;
    Obj<UI_ScrollBanner> banner;
};

TEST_F(ScrollBannerTest, PageCountIsCutToTheDotsAndTheHighlightFollowsThePage) {
    Make();
    struct Case {
        int pages, kept;
    } cases[] = {{5, 3}, {2, 2}, {0, 0}};
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count below covers one setInitPageNum call and not
        // the earlier ones.
        LogCapture log;
        banner->setInitPageNum(c.pages);
        EXPECT_EQ(banner->PageNum, c.kept) << c.pages;
        // Only the cut is an error, and it goes to the error log with the count asked for.
        const std::vector<LogCapture::Entry> entries = log.Entries();
        const bool cut = c.pages > c.kept;
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const LogCapture::Entry& e) {
                                    // The text holds the 5 literally because only the first case
                                    // goes over the limit; another case above three pages would
                                    // need its own number here.
                                    return e.consoleType == kConsoleError &&
                                           e.text.find("!!bannerLimitOver!! pageNum=5") != std::string::npos;
                                }),
                  cut ? 1 : 0)
            << c.pages << ": " << log.Text();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*banner->bannerPages)[i]->gameObject()->activeSelf(), i < c.kept) << c.pages << " dot " << i;
    }
    // Paging starts one frame later, on the first page, armed for its first turn.
    banner->setInitPageNum(3);
    // Page 2 and a cleared flag are deliberately wrong values: the checks after the frame pass
    // only if the banner itself has set both.
    banner->PageNow = 2;
    banner->IsAutoNextPage = false;
    Step();
    EXPECT_EQ(banner->PageNow, 0);
    EXPECT_TRUE(banner->IsAutoNextPage);
    EXPECT_EQ(banner->AutoNextPageTime, s_now.AddSeconds(5));
    banner->updatePageOn(2);
    EXPECT_FLOAT_EQ(HighlightX(), DotX(2));
    EXPECT_FLOAT_EQ(banner->bannerPageOn->transform()->localPosition().y, 7) << "only x follows the dot";
}

TEST_F(ScrollBannerTest, ButtonsWrapAndSpringOneClipWidthPerPage) {
    Make();
    // With the automatic turn off, only the presses below can move the strip.
    banner->autoNextPageSeconds = -1;
    banner->setInitPageNum(3);
    Step();
    EXPECT_FLOAT_EQ(banner->movePosBase.x, 300);
    // The presses build on each other, so their order matters: from page 0 left wraps to 2, right
    // wraps back to 0, right goes to 1 and left returns to 0.
    struct Press {
        bool right;
        int page;
    } presses[] = {{false, 2}, {true, 0}, {true, 1}, {false, 0}};
    for (const Press& p : presses) {
        if (p.right)
            banner->onClick_BannerRight();
        else
            banner->onClick_BannerLeft();
        EXPECT_EQ(banner->PageNow, p.page);
        EXPECT_EQ(banner->PageNext, p.page);
        // Has to be checked before Settle, whose frames let the spring land and set the flag
        // again.
        EXPECT_FALSE(banner->IsAutoNextPage) << "off while the spring runs";
        Settle();
        // Page 2 rests at x = -600. The tolerance is there because a spring ends near its target,
        // not exactly on it.
        EXPECT_NEAR(StripAt().x, -300.0f * float(p.page), 0.5f) << p.page;
        // The flag comes back even with the negative delay set above, so it alone does not mean
        // that a turn will follow.
        EXPECT_TRUE(banner->IsAutoNextPage) << "armed again when the spring lands";
    }
}

TEST_F(ScrollBannerTest, AutomaticTurnComesOnItsClockAndNotWhenNegative) {
    Make();
    banner->setInitPageNum(3);
    Step();
    // 4.9 s and then 0.2 s more put the checks on both sides of the five-second delay. The three
    // frames in between show that frames without clock time turn nothing.
    s_now = s_now.AddSeconds(4.9);
    Steps(3);
    EXPECT_EQ(banner->PageNow, 0) << "not before its time";
    s_now = s_now.AddSeconds(0.2);
    Step();
    EXPECT_EQ(banner->PageNow, 1);
    // The clock stands still through these frames, so no second turn can fall due while the strip
    // travels.
    Settle();
    EXPECT_NEAR(StripAt().x, -300, 0.5f);

    banner->autoNextPageSeconds = -1;
    // Called after the delay is changed, so that the next turn is worked out from -1; the minute
    // that follows is far beyond the old five seconds.
    banner->setAutoNextPageTime();
    s_now = s_now.AddSeconds(60);
    Steps(3);
    EXPECT_EQ(banner->PageNow, 1) << "negative: buttons only";
}

TEST_F(ScrollBannerTest, WithoutPagesTheLeftButtonDoesNothingAndTurnsKeepPageZero) {
    Make();
    banner->setInitPageNum(0);
    Step();
    // Left from page 0 would step to -1 and wrap to the last page, but with a count of 0 there is
    // no last page, so the page has to stay as it is.
    banner->onClick_BannerLeft();
    EXPECT_EQ(banner->PageNow, 0);
    // The strip has a SpringPanel only once a move has started, so its absence proves that the
    // press moved nothing.
    EXPECT_EQ(view->GetComponent<SpringPanel>(), nullptr) << "no move";
    // Six seconds pass the five-second delay, so this covers the timed path with a page count of
    // 0.
    s_now = s_now.AddSeconds(6);
    Step();
    EXPECT_EQ(banner->PageNow, 0);
}

TEST_F(ScrollBannerTest, AVerticalStripPagesByTheClipHeight) {
    Make(true);
    banner->autoNextPageSeconds = -1;
    // Two pages on three dots: a count below the limit is kept, and one press to the right reaches
    // the last page.
    banner->setInitPageNum(2);
    Step();
    EXPECT_FLOAT_EQ(banner->movePosBase.x, 0);
    EXPECT_FLOAT_EQ(banner->movePosBase.y, 100);
    banner->onClick_BannerRight();
    Settle();
    // The sign is the same as for a horizontal strip: page 1 lies at minus one clip length, here
    // on y.
    EXPECT_NEAR(StripAt().y, -100, 0.5f);
}

} // namespace
} // namespace UIInputTests
