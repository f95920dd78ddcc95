// The reward roulette's Details page as the content lays it out (content/parts/shop.json's cells, the screen as the
// roulette scene places it in content/parts/roulette.json): the page stands clear of the scene's back arrow, its
// list clips itself there and moves under a drag over its rows, every text lies inside its cell or mark, a mark is a
// plate with its word (not a bare coloured box), and a cell's light texts stand on a dark plate, not a white one.

#include "platform/ios/JsonValue.h"
#include "tests/support/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace reward_detail_layout {

ios::JsonValue Part(const std::string& name) { return ReadSourceJson("content/parts/" + name); }

const ios::JsonValue* Child(const ios::JsonValue& node, const std::string& name) {
    if (const ios::JsonValue* children = node.Find("children"))
        for (const ios::JsonValue& child : children->array)
            if (child.Find("name") != nullptr && child.Find("name")->string == name)
                return &child;
    return nullptr;
}

const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* components = node.Find("components"))
        for (const ios::JsonValue& c : components->array)
            if ((c.Find("class") != nullptr ? c.Find("class")->string : c.string) == cls)
                return &c;
    return nullptr;
}

struct Box {
    double x, y, w, h;
    bool Holds(const Box& b) const {
        return b.x - b.w / 2 >= x - w / 2 && b.x + b.w / 2 <= x + w / 2 && b.y - b.h / 2 >= y - h / 2 &&
               b.y + b.h / 2 <= y + h / 2;
    }
};

// The widget's rectangle at `x`, `y` (its parents' offsets added), from its sprite's or label's size.
Box WidgetBox(const ios::JsonValue& node, double x, double y) {
    const ios::JsonValue* widget = Component(node, "UISprite");
    if (widget == nullptr)
        widget = Component(node, "UILabel");
    const ios::JsonValue* fields = widget != nullptr ? widget->Find("fields") : nullptr;
    return {x, y, fields != nullptr ? fields->Find("mWidth")->number : 0,
            fields != nullptr ? fields->Find("mHeight")->number : 0};
}

// Every node under `node` with its place, depth first.
void Walk(const ios::JsonValue& node, double x, double y,
          const std::function<void(const ios::JsonValue&, double, double)>& visit) {
    const ios::JsonValue* position = node.Find("position");
    if (position != nullptr && position->array.size() >= 2) {
        x += position->array[0].number;
        y += position->array[1].number;
    }
    visit(node, x, y);
    if (const ios::JsonValue* children = node.Find("children"))
        for (const ios::JsonValue& child : children->array)
            Walk(child, x, y, visit);
}

const ios::JsonValue* Prefab(const ios::JsonValue& part, const std::string& path) {
    for (const ios::JsonValue& r : part.Find("player")->Find("resources")->array)
        if (r.Find("path") != nullptr && r.Find("path")->string == path)
            return r.Find("prefab");
    return nullptr;
}

} // namespace reward_detail_layout

TEST(RewardDetailLayout, TheCellsTextsStayInsideTheirBoxesAndTheMarksCarryTheirWords) {
    using namespace reward_detail_layout;
    const ios::JsonValue shop = Part("shop.json");
    // (cell, its box in the grid)
    for (const auto& [path, cell] : {std::pair{"Prefabs/UI/UI_MissionRewardsDetailItem", Box{0, 0, 430, 100}},
                                     std::pair{"Prefabs/UI/UI_MissionRewardsDetailSaucerName", Box{0, 0, 440, 110}}}) {
        SCOPED_TRACE(path);
        const ios::JsonValue* prefab = Prefab(shop, path);
        ASSERT_NE(prefab, nullptr);
        int labels = 0;
        Walk(*prefab, 0, 0,
             [&](const ios::JsonValue& node, double x, double y) {
                 const std::string name = node.Find("name")->string;
                 if (Component(node, "UILabel") != nullptr) {
                     ++labels;
                     EXPECT_TRUE(cell.Holds(WidgetBox(node, x, y))) << name << " reaches out of its cell";
                 }
             });
        EXPECT_GE(labels, 2);
    }

    const ios::JsonValue* item = Prefab(shop, "Prefabs/UI/UI_MissionRewardsDetailItem");
    const ios::JsonValue* plate = Child(*item, "Plate");
    ASSERT_NE(plate, nullptr);
    const ios::JsonValue* plateSprite = Component(*plate, "UISprite")->Find("fields");
    EXPECT_NE(plateSprite->Find("mSpriteName")->string, "White") << "the cell's white texts on a white plate";
    // The cell's root takes the tap and hands a drag to the list; so does a pocket's heading.
    EXPECT_NE(Component(*Child(*item, "root"), "UIDragScrollView"), nullptr);
    const ios::JsonValue* heading = Prefab(shop, "Prefabs/UI/UI_MissionRewardsDetailSaucerName");
    EXPECT_NE(Component(*heading, "UIDragScrollView"), nullptr);

    // The marks: a plate with its word inside.
    for (const auto& [owner, mark] : {std::pair{Child(*item, "root"), "Special"}, std::pair{Child(*item, "root"), "Rare"},
                                      std::pair{Child(*item, "root"), "Rarest"}, std::pair{heading, "WinPrize"}}) {
        SCOPED_TRACE(mark);
        const ios::JsonValue* node = Child(*owner, mark);
        ASSERT_NE(node, nullptr);
        const ios::JsonValue* word = Child(*node, "Label");
        ASSERT_NE(word, nullptr) << "a bare box";
        const ios::JsonValue* key = Component(*word, "UILocalize");
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->Find("fields")->Find("key")->string.empty());
        EXPECT_TRUE(WidgetBox(*node, 0, 0).Holds(WidgetBox(*word, 0, 0))) << "the word leaves its mark";
    }
}

TEST(RewardDetailLayout, ThePageAndItsClippedListEndAboveTheScenesBackArrow) {
    using namespace reward_detail_layout;
    // The arrow stands 80 units left of the right edge and 48 above the foot of the 640-high view, some 46 high:
    // its top at 320 - 592 + 23 = -249 from the centre.
    const double arrowTop = 320 - 592 + 23;
    const ios::JsonValue roulette = Part("roulette.json");
    const ios::JsonValue* screen = nullptr;
    std::function<void(const ios::JsonValue&)> find = [&](const ios::JsonValue& v) {
        if (screen != nullptr)
            return;
        if (v.Find("name") != nullptr && v.Find("name")->string == "Menu_Mission_ClearRewardDetail" &&
            v.Find("components") != nullptr) {
            screen = &v;
            return;
        }
        for (const ios::JsonValue& e : v.array)
            find(e);
        for (const auto& [key, value] : v.object)
            find(value);
    };
    find(roulette);
    ASSERT_NE(screen, nullptr) << "the roulette scene places no detail page";
    const ios::JsonValue* frame = Child(*screen, "Frame");
    const ios::JsonValue* list = Child(*screen, "Rewards");
    ASSERT_TRUE(frame != nullptr && list != nullptr);
    const Box page = WidgetBox(*frame, frame->Find("position")->array[0].number,
                               frame->Find("position")->array[1].number);
    EXPECT_GT(page.y - page.h / 2, arrowTop) << "the arrow lies under the page's edge";
    const ios::JsonValue* panel = Component(*list, "UIPanel")->Find("fields");
    ASSERT_NE(panel->Find("mClipping"), nullptr) << "the list is not clipped";
    const ios::JsonValue& clip = *panel->Find("mClipRange");
    const double listY = list->Find("position")->array[1].number;
    const Box shown{clip.array[0].number, listY + clip.array[1].number, clip.array[2].number, clip.array[3].number};
    EXPECT_GT(shown.y - shown.h / 2, arrowTop) << "a row scrolled under the arrow would take its tap";
    EXPECT_TRUE(page.Holds(shown)) << "the list shows rows outside the page";
    EXPECT_NE(Component(*list, "UIScrollView"), nullptr);
}
