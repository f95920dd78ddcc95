// The roulette's drawn pieces on small test atlases: which atlas a sprite comes from, and the pockets' numbers, the
// won pocket's mark and the reserved pockets' price tags as the statuses change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cResources.h"
#include "tests/game/roulette/RouletteSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;
using Tovrin1::Sys::cAtlasInfo;

// An atlas prefab registered at `path` with sprites of the given names (each 16 wide, 10 high).
void RegisterAtlas(const std::string& path, const std::vector<std::string>& names) {
    constexpr int page = 256;
    Obj<mbAtlas> atlas = GameObject::Create(System::String::FromUTF8(path))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = page;
    // No material: these tests look at which sprites are made and where, not at how they draw.
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    float x = 0;
    for (const std::string& name : names) {
        atlas->m_info->Add(
            MakeRef<cAtlasInfo>(System::String::FromUTF8(name), x / page, 0.0f, 16.0f / page, 10.0f / page, 16, 10));
        x += 17;
    }
    atlas->transform()->set_position(TavroEngine::Vector3(5000, 5000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, atlas->gameObject()}});
}

class RouletteLookTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        std::vector<std::string> own = {"shared", "roulette_hit", "roulette_price_left", "roulette_price_center",
                                        "roulette_price_right", "roulette_jem", "dmgf_x"};
        for (int d = 0; d <= 9; ++d)
            own.push_back("dmgf_" + std::to_string(d));
        for (int n = 1; n <= 10; ++n)
            own.push_back((n < 10 ? "no0" : "no") + std::to_string(n));
        RegisterAtlas(cRouletteAtlas::PREFAB_PATH, own);
        RegisterAtlas("Assets/ABResources/ChaseDuel/ChaseDuel.prefab", {"shared", "only_duel"});
    }
    void TearDown() override {
        cRouletteAtlas::Destroy();
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        RouletteSceneTest::TearDown();
    }
};

TEST_F(RouletteLookTest, SpritesComeFromTheRouletteAtlasFirstThenTheChaseDuelOne) {
    const auto own = cRouletteAtlas::instance();
    const auto duel = Tovrin1::Common::cChaseDuelAtlas::instance();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(RouletteSprites::atlasOf("shared"), Ref<Sys::cAtlasManager>(own));
    EXPECT_EQ(RouletteSprites::atlasOf("only_duel"), Ref<Sys::cAtlasManager>(duel));
    EXPECT_EQ(RouletteSprites::atlasOf("nowhere"), nullptr);
    EXPECT_EQ(RouletteSprites::sprite("nowhere", Sys::eOriginIs::CENTER), nullptr);
    EXPECT_NE(RouletteSprites::sprite("only_duel", Sys::eOriginIs::CENTER), nullptr);
    // The digits are the roulette atlas's glyphs: three of 16.
    EXPECT_FLOAT_EQ(RouletteSprites::digitsWidth(System::String(u"120")), 48.0f);
    EXPECT_EQ(RouletteSprites::digits(System::String(u""), Sys::eOriginIs::CENTER), nullptr);
}

TEST_F(RouletteLookTest, PocketsShowTheirNumbersTheWonMarkAndThePriceTagsOfReservedPockets) {
    auto data = std::make_shared<cRouletteData>();
    for (int32_t i = 0; i < 10; ++i) {
        auto item = std::make_shared<cRewardItem>();
        item->setIngredient(100 + i, 1);
        data->NormalItems.push_back(item);
    }
    data->StoppableIndexes = {4};
    data->MaxBonusPoint = 100;
    data->LotteryIndex = 4;
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_NE(r->m_IndexLabels[i], nullptr) << i;
        char name[8];
        std::snprintf(name, sizeof name, "no%02d", int(i + 1));
        EXPECT_EQ(r->m_IndexLabels[i]->transform()->parent(), r->m_ItemUnions[i]->transform()) << i;
        EXPECT_EQ(r->m_IndexLabels[i]->name().ToUTF8().rfind(name, 0), 0u) << r->m_IndexLabels[i]->name().ToUTF8();
    }
    const auto marked = [&] {
        std::string s;
        for (int32_t i = 0; i < 10; ++i)
            s += r->m_SelectMarkers[i] != nullptr ? 'F' : r->m_PriceMarkers[i] != nullptr ? 'R' : '.';
        return s;
    };
    for (auto& status : r->m_Statuses)
        status = eThumbnailStatus::Selectable;
    r->m_Statuses[4] = eThumbnailStatus::Fix;
    r->updateThumbnailLink();
    r->select(5, true);
    r->select(3, true);
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "...RFR....");
    r->select(5, false);
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "...RF.....");
    // A pocket bought past the ninth has no price: it keeps its status but shows no tag.
    r->m_PriceNums[3] = 10;
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "....F.....");
    r->Finalize();
}

} // namespace
} // namespace Tovrin1::Duel
