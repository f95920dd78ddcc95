// The reward roulette's windows: the gem display's payment, the next price, the bonus information's texts.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/gui3d/bitmapfont/Data.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRouletteGemWindow.h"
#include "game/roulette/mbBonusInformationWindow.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/roulette/RouletteTestAtlas.h"
#include "tests/game/roulette/RouletteTestFont.h"

namespace Tovrin1::Duel {
namespace {

class cRouletteGemWindowTest : public RouletteSceneTest {};

TEST_F(cRouletteGemWindowTest, ThePaymentCountsTheCostDownWithThePlayersGems) {
    const Ref<cRouletteGemWindow> window = MakeRef<cRouletteGemWindow>();
    // The fixture's Clean() gives the shared user data 999 crystals too. The test then sets its
    // own 100 gems, so the sums below do not depend on that start value.
    EXPECT_EQ(window->m_CurrentGem, 999) << "offline allowance";
    window->setCurrentGem(100);
    window->setNecessaryNumber(150);
    // 100 gems against a cost of 150 is short, and against 50 it is not. A cost equal to the gems
    // held is not tried here.
    EXPECT_TRUE(window->isShort());
    window->setNecessaryNumber(50);
    EXPECT_FALSE(window->isShort());
    // The coroutine is driven by hand instead of by the script loop, so each MoveNext() can be
    // paired with one clock step and counted.
    IEnumerator paying = window->consume();
    int frames = 0;
    // The cap of 100 frames ends the loop if the payment never finishes; the frame count below
    // then fails instead of the test hanging.
    while (paying.MoveNext() && frames < 100) {
        Step(1.0 / 20);
        ++frames;
        // Gems and cost must fall by the same amount in each step: 100 - 50 at the start, 50 - 0
        // at the end, and 50 at every frame between.
        EXPECT_EQ(window->m_CurrentGem - window->m_NecessaryNumber, 50) << "the sum stays the gems after payment";
    }
    EXPECT_EQ(window->m_NecessaryNumber, 0);
    EXPECT_EQ(window->m_CurrentGem, 50);
    EXPECT_EQ(frames, 6) << "a quarter second at 20 frames a second, and the step that ends it";
    // The first payment left the cost at 0, so this second one has nothing to count down and must
    // not take even one frame.
    IEnumerator nothing = window->consume();
    EXPECT_FALSE(nothing.MoveNext()) << "no cost: ends at once";
    window->destroy();
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

class mbBonusInformationWindowTest : public RouletteSceneTest {
protected:
    static Ref<BitmapFont::Data> AsciiFont() { return RouletteTests::AsciiFont(); }
};

TEST_F(mbBonusInformationWindowTest, TheExplanationByRestCountAndFlagBits) {
    using GameEnum::Item;
    // A rest count above 0 gives the texts with a number, padded to two digits (3 becomes "03", 12
    // stays "12"). With a count of 0 the flag decides: 2 gives the creatable text, 1 the
    // strengthenable one. The right text's pieces are joined without a separator.
    const struct {
        int32_t rest, flag;
        Item type;
        const char* left;
        const char* right;
    } cases[] = {
        {3, 3, Item::Kor, "roulette_bonus_explain_for_strengthen",
         "03roulette_bonus_explain_korroulette_bonus_explain_plus_alpha"},
        {12, 0, Item::Consume, "roulette_bonus_explain_for_create", "12roulette_bonus_explain_numeral_classifier"},
        {0, 2, Item::Consume, "roulette_bonus_explain_if_exist", "roulette_bonus_explain_creatable"},
        {0, 1, Item::Consume, "roulette_bonus_explain_by_use", "roulette_bonus_explain_strengthenable"},
    };
    for (const auto& c : cases) {
        const auto texts = mbBonusInformationWindow::explainTexts(c.rest, c.flag, c.type);
        EXPECT_EQ(texts.first, c.left) << c.rest << " " << c.flag;
        EXPECT_EQ(texts.second, c.right) << c.rest << " " << c.flag;
    }
}

TEST_F(mbBonusInformationWindowTest, OpensOverAQuarterSecondAndShowsNothingWithoutAProduct) {
    auto rarest = std::make_shared<Tovrin1::GM::cRewardItem>();
    rarest->setIngredient(5, 1);
    // The third argument is the product. Leaving it null is the only difference between the two
    // windows, so it alone decides m_Shown here.
    const Obj<mbBonusInformationWindow> bare = mbBonusInformationWindow::createObj(nullptr, rarest, nullptr, 1, 0);
    EXPECT_FALSE(bare->m_Shown);
    const Obj<mbBonusInformationWindow> window = mbBonusInformationWindow::createObj(nullptr, rarest, rarest, 1, 0);
    EXPECT_TRUE(window->m_Shown);
    EXPECT_EQ(window->transform()->localScale().y, 0.0f);
    Step(0.125);
    // Half of the quarter second gives half the height. The tolerance allows for float rounding in
    // the clock.
    EXPECT_NEAR(window->transform()->localScale().y, 0.5f, 1e-4f);
    // The total is now 0.325 s, past the end of the opening, so the scale must stop at exactly 1
    // and not overshoot.
    Step(0.2);
    EXPECT_EQ(window->transform()->localScale().y, 1.0f);
    EXPECT_FALSE(window->isTapped());
}

TEST_F(mbBonusInformationWindowTest, TheFrameAndBothTextsStandOnTheLineAfterTheLeftTextsWidth) {
    // The renderer is shared state and needs a font before any text is built, or the left text
    // would have no real width to lay the line out by.
    BitmapFont::Renderer::Install(AsciiFont(), nullptr);
    // The frame's nine parts on a common atlas of the test's own.
    std::vector<std::string> parts;
    // Nine sprites of 20 pixels with a 1 pixel gap take 189 pixels, which fits the 256 pixel page
    // in one row.
    for (int i = 0; i < 9; ++i)
        parts.push_back("win_t" + std::to_string(i));
    RouletteTests::RegisterAtlas("Common/Material/Common", parts, 20, 20);
    // Text objects lay out through the 2D layer's renderer, as the game installs it.
    const Tovrin1::Sys::cSysServices services = Tovrin1::Sys::SysServices();
    // The installers change the shared services, so the copy above has to be taken first; the end
    // of the test writes it back.
    Tovrin1::Sys::RunSysServicesInstallers();
    Setup2DLayer();
    auto rarest = std::make_shared<Tovrin1::GM::cRewardItem>();
    rarest->setIngredient(5, 1);
    const Obj<mbBonusInformationWindow> window = mbBonusInformationWindow::createObj(nullptr, rarest, rarest, 3, 1);
    ASSERT_NE(window->m_Window, nullptr) << "the frame";
    EXPECT_EQ(window->m_Window->name().ToUTF8(), "CommonWindow3");
    EXPECT_EQ(window->m_Window->transform()->parent(), window->transform());
    ASSERT_NE(window->m_Text_Left, nullptr);
    ASSERT_NE(window->m_Text_Right, nullptr);
    EXPECT_GT(window->m_TextLeftWidth, 0.0f) << window->m_LeftText;
    // The product card and the right text stand after the left text's drawn width.
    Tovrin1::Sys::cTextObj measure{Tovrin1::Sys::cTextObjParam()};
    // The object is generated only to have its text measured. The measuring cTextObj still holds
    // the width after Destroy is called on it.
    TavroEngine::Object::Destroy(
        measure.GenerateObj(System::String::FromUTF8(window->m_LeftText), Tovrin1::Sys::eOriginIs::LEFT_MIDDLE));
    EXPECT_EQ(window->m_TextLeftWidth, measure.textWid());
    // With a left text 100 wide, the text ends at 180 and a gap of 8 follows. The product stands
    // 29 further on, at 217, and the right text 64 further on, at 252. The rarest card and the
    // left text do not depend on the width.
    const auto at = mbBonusInformationWindow::lineX(100);
    EXPECT_EQ(at.rarest, 45);
    EXPECT_EQ(at.leftText, 80);
    EXPECT_EQ(at.product, 80 + 100 + 8 + 29);
    EXPECT_EQ(at.rightText, 80 + 100 + 8 + 64);
    const Obj<TavroEngine::GameObject> productCard = window->m_ProductThumbnail->getGameObject();
    for (const auto& obj : {window->m_Window, window->m_Text_Left, window->m_Text_Right, productCard})
        EXPECT_TRUE(obj->activeSelf());

    // Without a product the frame and the texts are built and hidden.
    const Obj<mbBonusInformationWindow> bare = mbBonusInformationWindow::createObj(nullptr, rarest, nullptr, 3, 1);
    ASSERT_NE(bare->m_Window, nullptr);
    for (const auto& obj : {bare->m_Window, bare->m_Text_Left, bare->m_Text_Right,
                            bare->m_IngredientThumbnail->getGameObject(), bare->m_ProductThumbnail->getGameObject()})
        EXPECT_FALSE(obj->activeSelf());
    // destroy() must clear the window's own references, for the hidden window as well as the shown
    // one.
    for (const Obj<mbBonusInformationWindow>& w2 : {window, bare}) {
        w2->destroy();
        EXPECT_EQ(w2->m_Window, nullptr);
        EXPECT_EQ(w2->m_Text_Left, nullptr);
        EXPECT_EQ(w2->m_Text_Right, nullptr);
    }
    // The font, the common atlas and the services outlive the test, and the fixture's Clean() does
    // not name them, so they are put back here.
    BitmapFont::Renderer::Install(nullptr, nullptr);
    Tovrin1::Common::cCommonAtlas::Destroy();
    Tovrin1::Sys::SysServices() = services;
}

} // namespace
} // namespace Tovrin1::Duel

#include "game/roulette/mbRoulettePriceWindow.h"

namespace Tovrin1::Duel {
namespace {

class mbRoulettePriceWindowTest : public RouletteSceneTest {};

TEST_F(mbRoulettePriceWindowTest, ShowsTheNextPriceAndHidesWhenNoPocketIsLeft) {
    const Obj<mbRoulettePriceWindow> window = mbRoulettePriceWindow::createObj();
    window->setNumber(cResultRoulette::getPrice(2));
    EXPECT_TRUE(window->shown());
    EXPECT_EQ(window->m_Text, "\u00d734");
    // Ten is the number of pockets, so no next price exists. The value returned for it must hide
    // the window and leave the last text as it was.
    window->setNumber(cResultRoulette::getPrice(10));
    EXPECT_FALSE(window->shown()) << "every other pocket bought";
    EXPECT_EQ(window->m_Text, "\u00d734") << "hidden, not rebuilt";
    // Zero is a real price and is shown as such, so it cannot double as the value that means no
    // price. This call also proves that a hidden window comes back with a new text.
    window->setNumber(0);
    EXPECT_TRUE(window->shown());
    EXPECT_EQ(window->m_Text, "\u00d70");
    window->destroy();
}

} // namespace
} // namespace Tovrin1::Duel
