// The reward roulette's prize cards: one per pocket, the bonus and rare-drop cards beside their pockets' cards,
// the won and bought pockets lit, taps on any card naming its pocket, and the lost pockets' cards closing.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"
#include "tests/game/roulette/RouletteSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;

// Each call makes a new prize, so no two pockets or cards share an item.
std::shared_ptr<cRewardItem> CardPrize(int32_t id, int32_t count) {
    auto item = std::make_shared<cRewardItem>();
    item->setIngredient(id, count);
    return item;
}

// Adds nothing to the shared scene set-up; it only gives these tests a suite name of their own.
class cResultRouletteCardsTest : public RouletteSceneTest {};

TEST_F(cResultRouletteCardsTest, CardsSitBesideTheirPocketsAndFollowTheChoice) {
    auto data = std::make_shared<cRouletteData>();
    // The id carries the pocket number: pocket 4 holds ingredient 104, pocket 9 holds 109.
    for (int32_t i = 0; i < 10; ++i)
        data->NormalItems.push_back(CardPrize(100 + i, 1));
    // The restart record is a position in this list, not a pocket: record 1 picks the second
    // entry, pocket 7.
    data->StoppableIndexes = {2, 7};
    data->MaxBonusPoint = 100;
    data->Treasures = {CardPrize(200, 1), CardPrize(201, 1)};
    // Runs parallel to Treasures: item 200 goes to pocket 7 and item 201 to pocket 3, so asking
    // for pocket 3 gives bonus card 1.
    data->TreasureIndexes = {7, 3};
    data->RareDrops = std::make_shared<std::vector<Tovrin1::GM::cRewardItemPtr>>(1, CardPrize(300, 1));
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(1, 7);
    // A separate object equal to pocket 4's prize in id and count, so the rarest mark has to come
    // from comparing values, not pointers.
    data->RarestItem = CardPrize(104, 1);
    cRouletteRestart::set_RouletteStopIndex(1); // the restart: won pocket 7, no spin

    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
    for (int32_t i = 0; i < 10; ++i)
        ASSERT_NE(r->m_Items[i], nullptr) << i;
    EXPECT_TRUE(r->m_Items[4]->get_IsRarest());
    EXPECT_FALSE(r->m_Items[5]->get_IsRarest());
    EXPECT_TRUE(r->m_AdditionalItems[0]->get_IsBonus());
    EXPECT_TRUE(r->m_RareDrops[0]->get_IsRareDrop());
    EXPECT_EQ(r->getAdditionItem(3), r->m_AdditionalItems[1]);
    EXPECT_EQ(r->getRareDrop(3), nullptr);

    // The condition itself calls update(), so the roulette advances with each check; ten frames
    // are enough because the ring does not spin.
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_Phase == cResultRoulette::ePhase::Select;
        },
        10));
    const auto x = [](const Ref<cRewardThumbnail>& card) {
        return card->getGameObject()->transform()->localPosition().x;
    };
    // Pocket 7 holds all three kinds, pocket 3 a bonus item, the others their own card only.
    EXPECT_FLOAT_EQ(x(r->m_Items[7]), 0);
    // Cards of one pocket stand 66 apart and centred on 0: three give -66, 0 and 66, two give -33
    // and 33.
    EXPECT_FLOAT_EQ(x(r->getAdditionItem(7)), -66);
    EXPECT_FLOAT_EQ(x(r->getRareDrop(7)), 66);
    EXPECT_FLOAT_EQ(x(r->m_Items[3]), 33);
    EXPECT_FLOAT_EQ(x(r->getAdditionItem(3)), -33);
    EXPECT_FLOAT_EQ(x(r->m_Items[0]), 0);
    // Winning a pocket lights its bonus and rare-drop cards along with its own.
    for (const auto& card : {r->m_Items[7], r->getAdditionItem(7), r->getRareDrop(7)}) {
        EXPECT_TRUE(card->get_IsSelected());
        EXPECT_NE(card->getStatus(), cRewardThumbnail::eStatus::Invisible);
    }
    EXPECT_FALSE(r->m_Items[6]->get_IsSelected());

    // Every card names its pocket; a tap on a card is a tap on that pocket.
    EXPECT_EQ(r->pocketOfCard(r->getRareDrop(7)->getThumbObject()), 7);
    EXPECT_EQ(r->pocketOfCard(r->getAdditionItem(3)->getThumbObject()), 3);
    EXPECT_EQ(r->pocketOfCard(r->m_Items[6]->getThumbObject()), 6);
    EXPECT_EQ(r->pocketOfCard(r->m_Items[6]->getGameObject()), -1) << "the card's root is not its picture";
    // Pocket 8 can be picked because it adjoins won pocket 7. The pick takes effect in the next
    // update, so the status is read only after it.
    ASSERT_TRUE(r->pickCard(r->m_Items[8]->getThumbObject()));
    Step();
    r->update();
    EXPECT_EQ(r->m_Statuses[8], eThumbnailStatus::Reserved);
    EXPECT_TRUE(r->m_Items[8]->get_IsSelected());

    r->decide();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->IsEnd();
        },
        200));
    EXPECT_EQ(r->m_Items[0]->getStatus(), cRewardThumbnail::eStatus::Close);
    // Close is a passing state; these frames let the closing run out to Invisible.
    for (int i = 0; i < 120; ++i) {
        Step();
        r->update();
    }
    // Pocket 6 adjoins the won pocket but was not bought, so it closes like the rest.
    for (const int32_t lost : {0, 3, 6, 9}) {
        EXPECT_EQ(r->m_Items[lost]->getStatus(), cRewardThumbnail::eStatus::Invisible) << lost;
        EXPECT_FALSE(r->m_Items[lost]->getGameObject()->activeSelf()) << lost;
    }
    EXPECT_EQ(r->getAdditionItem(3)->getStatus(), cRewardThumbnail::eStatus::Invisible);
    for (const int32_t won : {7, 8})
        EXPECT_EQ(r->m_Items[won]->getStatus(), cRewardThumbnail::eStatus::Steady) << won;
    // Finalize lets go of the cards, so every check on them has to come before it.
    r->Finalize();
    EXPECT_EQ(r->m_Items[0], nullptr);
}

} // namespace
} // namespace Tovrin1::Duel
