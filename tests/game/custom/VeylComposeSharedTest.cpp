// The veyl composition screens' shared reads of gv: the booster slots (the login's list in its order, the held row
// or a description with a count of 0, description lists shorter than the ids) and the preview's material addition
// (the orbium's or the stone's row id, item type 4 or 9).

#include "game/custom/VeylComposeShared.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/session/gv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tovrin1::Custom;
using Tovrin1::Model::Item;

namespace {

struct GvScope {
    GvScope() { gv::Create(); }
    ~GvScope() { gv::Destroy(); }
};

Item Held(const char* itemId, int64_t count) {
    Item i;
    i.ItemId = std::string(itemId);
    i.Count = count;
    return i;
}

TEST(VeylComposeSharedTest, BoosterSlotsFollowTheLoginsListWithCountZeroForNoneHeld) {
    GvScope scope;
    gv& g = *gv::Instance();
    g.VeylComposeSupportItemId = std::make_shared<std::vector<NString>>(
        std::vector<NString>{std::string("501"), std::string("502"), std::string("503")});
    // The descriptions name only the first two: the third slot keeps its defaults.
    g.VeylComposeSupportItemAssetName =
        std::make_shared<std::vector<NString>>(std::vector<NString>{std::string("v1"), std::string("v2")});
    g.VeylComposeSupportItemRank = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{2, 3});
    const std::vector<Item> held = {Held("999", 4), Held("502", 7)}; // 999 is not on the list
    const std::vector<Item> slots = VeylBoosterSlots(held);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].ItemId.value_or(""), "501");
    EXPECT_EQ(slots[0].Count, 0);
    EXPECT_EQ(slots[0].AssetName().value_or(""), "v1");
    EXPECT_EQ(slots[0].VeylCatalystRank, 2);
    EXPECT_EQ(slots[1].Count, 7) << "the held row";
    EXPECT_EQ(slots[2].ItemId.value_or(""), "503");
    EXPECT_EQ(slots[2].Count, 0);
    EXPECT_EQ(slots[2].AssetName().value_or(""), "");

    g.VeylComposeSupportItemId = nullptr;
    EXPECT_TRUE(VeylBoosterSlots(held).empty()) << "no list, no slots";
}

TEST(VeylComposeSharedTest, MaterialAdditionNamesTheOrbiumOrTheStone) {
    GvScope scope;
    gv& g = *gv::Instance();
    struct Row {
        const char* name;
        const char* orbiumId;
        const char* stoneId;
        int64_t type, row;
    };
    const Row rows[] = {
        {"a stone", nullptr, "4010", 9, 4010},
        {"an orbium wins over a stone", "603", "4010", 4, 603},
        {"nothing chosen", nullptr, nullptr, 9, 0},
        {"a row id that is no number", "x", nullptr, 4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g.VeylComposeSelectedOrbium = nullptr;
        g.VeylComposeSelectedVeylStone = nullptr;
        if (r.orbiumId != nullptr) {
            g.VeylComposeSelectedOrbium = std::make_shared<Tovrin1::Model::Orbium>();
            g.VeylComposeSelectedOrbium->Id = std::string(r.orbiumId);
        }
        if (r.stoneId != nullptr) {
            g.VeylComposeSelectedVeylStone = std::make_shared<Item>();
            g.VeylComposeSelectedVeylStone->Id = std::string(r.stoneId);
        }
        const ReplyMap addition = VeylMaterialAddition();
        const ReplyValue* material = addition.Find("material");
        ASSERT_TRUE(material != nullptr && material->AsMap() != nullptr);
        EXPECT_EQ(*(*material->AsMap())["item_type"].AsInt(), r.type);
        EXPECT_EQ(*(*material->AsMap())["user_item_id"].AsInt(), r.row);
    }
}

} // namespace
