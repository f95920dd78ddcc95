// The player status bar as the menu scene places it (level "QRT_MainMenu" of content/content.json): the home menu's
// gasoline, gem and kor figures need a bar in the scene whose fields name labels of that scene, drawn on the screen
// and clear of the header's texts. Its drawing from the player record is tested on the bar itself
// (tests/game/menu/widgets/MessageBoxTest.cpp); this is about the bar being there to draw.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/ios/JsonValue.h"

namespace {

struct Placed {
    const ios::JsonValue* node = nullptr;
    double x = 0, y = 0;
    bool active = true; // the node and every parent active
};

ios::JsonValue Content() {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/content.json");
    std::stringstream text;
    text << in.rdbuf();
    ios::JsonValue v;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(text.str(), v, error)) << error;
    return v;
}

const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* list = node.Find("components"))
        for (const ios::JsonValue& c : list->array)
            if (const ios::JsonValue* name = c.Find("class"); name != nullptr && name->string == cls)
                return &c;
    return nullptr;
}

// Every object of the level by its path ("UI Root/Common/..."), with its place in the root's pixels.
void Walk(const ios::JsonValue& node, const std::string& parent, Placed at, std::map<std::string, Placed>& out) {
    const ios::JsonValue* name = node.Find("name");
    if (name == nullptr)
        return;
    const std::string path = parent.empty() ? name->string : parent + "/" + name->string;
    if (const ios::JsonValue* p = node.Find("position"); p != nullptr && p->array.size() >= 2) {
        at.x += p->array[0].number;
        at.y += p->array[1].number;
    }
    if (const ios::JsonValue* a = node.Find("active"); a != nullptr && a->type == ios::JsonValue::Type::kBool)
        at.active = at.active && a->boolean;
    at.node = &node;
    out[path] = at;
    if (const ios::JsonValue* children = node.Find("children"))
        for (const ios::JsonValue& child : children->array)
            Walk(child, path, at, out);
}

struct Box {
    double left, right, bottom, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box LabelBox(const Placed& p) {
    const ios::JsonValue& f = *Component(*p.node, "UILabel")->Find("fields");
    const double w = f.Find("mWidth")->number, h = f.Find("mHeight")->number;
    return {p.x - w / 2, p.x + w / 2, p.y - h / 2, p.y + h / 2};
}

} // namespace

TEST(HomeStatusBarContent, TheMenuSceneHoldsTheBarWithTheHomeFiguresOnScreen) {
    const ios::JsonValue content = Content();
    const ios::JsonValue* levels = content.Find("player") ? content.Find("player")->Find("levels") : nullptr;
    ASSERT_NE(levels, nullptr);
    const ios::JsonValue* menu = levels->Find("QRT_MainMenu");
    ASSERT_NE(menu, nullptr);
    std::map<std::string, Placed> objects;
    for (const ios::JsonValue& root : menu->array)
        Walk(root, "", Placed{}, objects);

    const ios::JsonValue* bar = nullptr;
    for (const auto& [path, placed] : objects)
        if (const ios::JsonValue* c = Component(*placed.node, "UI_TopPlayerStatus"))
            bar = c->Find("fields");
    ASSERT_NE(bar, nullptr) << "no player status bar in the menu scene";

    auto target = [&](const char* field) -> const Placed* {
        const ios::JsonValue* ref = bar->Find(field);
        if (ref == nullptr || ref->Find("object") == nullptr)
            return nullptr;
        auto it = objects.find(ref->Find("object")->string);
        return it == objects.end() ? nullptr : &it->second;
    };
    const Placed* partB = target("statusBObj");
    ASSERT_NE(partB, nullptr) << "the home's part of the bar is not in the scene";
    const std::string partBPath = bar->Find("statusBObj")->Find("object")->string;

    const Placed* title = &objects.at("UI Root/Common/Header/Title");
    const Placed* help = &objects.at("UI Root/Common/Header/Help");
    for (const char* field : {"gasolineValue", "gasolineMaxValue", "gasolineUntilRecoverValue", "gemValue", "korValue"}) {
        SCOPED_TRACE(field);
        const Placed* label = target(field);
        ASSERT_NE(label, nullptr) << "names no object of the scene";
        ASSERT_NE(Component(*label->node, "UILabel"), nullptr);
        EXPECT_EQ(bar->Find(field)->Find("object")->string.rfind(partBPath + "/", 0), 0u) << "not in part B";
        const Box box = LabelBox(*label);
        // The 960 x 640 design, centred: what every screen shape shows.
        EXPECT_GE(box.left, -480);
        EXPECT_LE(box.right, 480);
        EXPECT_GE(box.bottom, -320);
        EXPECT_LE(box.top, 320);
        EXPECT_FALSE(box.Overlaps(LabelBox(*title)));
        EXPECT_FALSE(box.Overlaps(LabelBox(*help)));
    }
    const Placed* slider = target("gasolineSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(Component(*slider->node, "UISlider"), nullptr);
}

// The bar's refill button: a press area in the home's part of the bar whose click calls the bar's own
// onClickGasolineRecovery, on screen and clear of the header's back button.
TEST(HomeStatusBarContent, TheBarsRefillButtonCallsTheBar) {
    const ios::JsonValue content = Content();
    const ios::JsonValue* menu = content.Find("player")->Find("levels")->Find("QRT_MainMenu");
    ASSERT_NE(menu, nullptr);
    std::map<std::string, Placed> objects;
    for (const ios::JsonValue& root : menu->array)
        Walk(root, "", Placed{}, objects);
    std::string barPath;
    for (const auto& [path, placed] : objects)
        if (Component(*placed.node, "UI_TopPlayerStatus") != nullptr)
            barPath = path;
    ASSERT_FALSE(barPath.empty());
    int buttons = 0;
    for (const auto& [path, placed] : objects) {
        const ios::JsonValue* button = Component(*placed.node, "UIButton");
        if (button == nullptr || path.rfind(barPath + "/StatusB/", 0) != 0)
            continue;
        SCOPED_TRACE(path);
        const ios::JsonValue& click = button->Find("fields")->Find("onClick")->array.at(0);
        EXPECT_EQ(click.Find("mMethodName")->string, "onClickGasolineRecovery");
        EXPECT_EQ(click.Find("mTarget")->Find("object")->string, barPath);
        EXPECT_EQ(click.Find("mTarget")->Find("component")->string, "UI_TopPlayerStatus");
        const ios::JsonValue* collider = Component(*placed.node, "BoxCollider");
        ASSERT_NE(collider, nullptr);
        const double w = collider->Find("fields")->Find("m_Size")->array[0].number;
        const double h = collider->Find("fields")->Find("m_Size")->array[1].number;
        const Box area{placed.x - w / 2, placed.x + w / 2, placed.y - h / 2, placed.y + h / 2};
        EXPECT_GE(area.left, -480);
        EXPECT_LE(area.right, 480);
        EXPECT_LE(area.top, 320);
        const Placed& back = objects.at("UI Root/Common/Header/Back");
        EXPECT_FALSE(area.Overlaps(Box{back.x - 48, back.x + 48, back.y - 28, back.y + 28}));
        ++buttons;
    }
    EXPECT_EQ(buttons, 1);
}

namespace {

Box ColliderBox(const Placed& p) {
    const ios::JsonValue* collider = Component(*p.node, "BoxCollider");
    EXPECT_NE(collider, nullptr);
    if (collider == nullptr)
        return {p.x, p.x, p.y, p.y};
    const ios::JsonValue& size = *collider->Find("fields")->Find("m_Size");
    const double w = size.array[0].number, h = size.array[1].number;
    return {p.x - w / 2, p.x + w / 2, p.y - h / 2, p.y + h / 2};
}

} // namespace

// The tutorial's common-menu overlay (its own UI root of the same 960 x 640 design) blocks the header's back button,
// the bar's refill button and the menu bar's buttons, each by a filter lying on it. The back button is hidden on the
// top screens and the refill button off the home screen, so their filters draw nothing: a drawn one there was an empty
// box in the header of the missions, shop and customisation screens (over the customisation header's orbium box).
TEST(HomeStatusBarContent, TheTutorialsMenuFiltersLieOnTheButtonsTheyBlock) {
    const ios::JsonValue content = Content();
    std::map<std::string, Placed> objects;
    for (const ios::JsonValue& root : content.Find("player")->Find("levels")->Find("QRT_MainMenu")->array)
        Walk(root, "", Placed{}, objects);
    const ios::JsonValue* tutorial = nullptr;
    for (const ios::JsonValue& r : content.Find("player")->Find("resources")->array)
        if (const ios::JsonValue* path = r.Find("path"); path != nullptr && path->string == "Prefabs/UI/UI_Tutorial")
            tutorial = r.Find("prefab");
    ASSERT_NE(tutorial, nullptr);
    Walk(*tutorial, "", Placed{}, objects);

    const struct {
        const char* filter;
        const char* button;
        bool mayBeHidden;
    } cases[] = {
        {"Back", "UI Root/Common/Header/Back", true},
        {"GSRecover", "UI Root/Common/StatusBar/TopPlayerStatus/StatusB/GasRecovery", true},
        {"Home", "UI Root/Common/GlobalMenu/Home", false},
        {"Custom", "UI Root/Common/GlobalMenu/Custom", false},
        {"Mission", "UI Root/Common/GlobalMenu/Mission", false},
        {"Talk", "UI Root/Common/GlobalMenu/Talk", false},
        {"Shop", "UI Root/Common/GlobalMenu/Shop", false},
        {"Friend", "UI Root/Common/GlobalMenu/Friend", false},
        {"Others", "UI Root/Common/GlobalMenu/Etc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto filter = objects.find(std::string("UI_Tutorial/CommonMenu/") + c.filter + "/Filter");
        ASSERT_NE(filter, objects.end());
        const auto button = objects.find(c.button);
        ASSERT_NE(button, objects.end());
        const Box f = ColliderBox(filter->second), b = ColliderBox(button->second);
        // The filter covers the whole press area of its button.
        EXPECT_LE(f.left, b.left);
        EXPECT_GE(f.right, b.right);
        EXPECT_LE(f.bottom, b.bottom);
        EXPECT_GE(f.top, b.top);
        // and reaches no other control of the header (the back button, the bar's refill) or of the menu bar.
        for (const auto& other : cases) {
            if (other.button != c.button) {
                EXPECT_FALSE(f.Overlaps(ColliderBox(objects.at(other.button)))) << "over " << other.button;
            }
        }
        if (c.mayBeHidden) {
            EXPECT_EQ(Component(*filter->second.node, "UISprite"), nullptr) << "draws a box over what may be hidden";
        }
    }
}
