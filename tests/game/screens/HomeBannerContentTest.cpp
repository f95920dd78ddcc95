// The home screen's event banner strip as its prefab carries it (content/parts/title.json, written by
// content/title/make_title.py): the paged banner needs page dots for every banner the home lists (else it logs
// "!!bannerLimitOver!!" and never turns past the last dot), a highlight and a dot grid that are objects of the strip,
// and a scroll view whose clip range is one banner wide, so that a turn moves the strip by one banner, and that clips
// to that range (without it the next banner stood over the rider's window and a turning strip ran off the screen),
// with arrows that turn it.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/ios/JsonValue.h"

namespace {

const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* list = node.Find("components"))
        for (const ios::JsonValue& c : list->array)
            if (const ios::JsonValue* name = c.Find("class"); name != nullptr && name->string == cls)
                return &c;
    return nullptr;
}

void Walk(const ios::JsonValue& node, const std::string& parent, std::map<std::string, const ios::JsonValue*>& out) {
    const ios::JsonValue* name = node.Find("name");
    if (name == nullptr)
        return;
    const std::string path = parent.empty() ? name->string : parent + "/" + name->string;
    out[path] = &node;
    if (const ios::JsonValue* children = node.Find("children"))
        for (const ios::JsonValue& child : children->array)
            Walk(child, path, out);
}

// The object a reference field names, when it is there and carries the named component.
const ios::JsonValue* Referred(const std::map<std::string, const ios::JsonValue*>& nodes, const ios::JsonValue* ref,
                               const std::string& component) {
    const ios::JsonValue* object = ref != nullptr ? ref->Find("object") : nullptr;
    if (object == nullptr || nodes.count(object->string) == 0)
        return nullptr;
    const ios::JsonValue* node = nodes.at(object->string);
    return Component(*node, component) != nullptr ? node : nullptr;
}

TEST(HomeBannerContent, TheEventStripHasADotPerBannerAHighlightAndOneBannerPerPage) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/parts/title.json");
    std::stringstream text;
    text << in.rdbuf();
    ios::JsonValue content;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(text.str(), content, error)) << error;
    const ios::JsonValue* home = nullptr;
    for (const ios::JsonValue& r : content.Find("player")->Find("resources")->array)
        if (r.Find("path")->string == "Prefabs/UI/Menu_Home")
            home = r.Find("prefab");
    ASSERT_NE(home, nullptr);
    std::map<std::string, const ios::JsonValue*> nodes;
    Walk(*home, "", nodes);
    const ios::JsonValue* pages = nodes["Menu_Home/Events/Pages"];
    ASSERT_NE(pages, nullptr);
    const ios::JsonValue* banner = Component(*pages, "UI_ScrollBanner");
    ASSERT_NE(banner, nullptr);
    const ios::JsonValue* fields = banner->Find("fields");
    ASSERT_NE(fields, nullptr);
    // The test world runs five events at once (the home's road logs them): every one gets a dot.
    const ios::JsonValue* dots = fields->Find("bannerPages");
    ASSERT_NE(dots, nullptr);
    EXPECT_GE(dots->array.size(), 5u);
    for (const ios::JsonValue& dot : dots->array)
        EXPECT_NE(Referred(nodes, &dot, "UISprite"), nullptr) << dot.Find("object")->string;
    EXPECT_NE(Referred(nodes, fields->Find("bannerPageOn"), "UISprite"), nullptr);
    EXPECT_NE(Referred(nodes, fields->Find("bannerPagesGrid"), "UIGrid"), nullptr);
    const ios::JsonValue* strip = Referred(nodes, fields->Find("scrollView"), "UIScrollView");
    ASSERT_NE(strip, nullptr);
    const ios::JsonValue* clip = Component(*strip, "UIPanel")->Find("fields")->Find("mClipRange");
    const ios::JsonValue* grid = Component(*strip, "UIGrid")->Find("fields");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->array.size(), 4u);
    EXPECT_EQ(clip->array[2].number, grid->Find("cellWidth")->number);
    // UIDrawCall::Clipping::SoftClip, as the roulette's banner strip has it.
    const ios::JsonValue* clipping = Component(*strip, "UIPanel")->Find("fields")->Find("mClipping");
    ASSERT_NE(clipping, nullptr) << "the strip's panel does not clip";
    EXPECT_EQ(clipping->number, 3);
    // With one banner in view the others are reached by the strip's arrows, each a button that turns the strip.
    for (const char* turn : {"onClick_BannerLeft", "onClick_BannerRight"}) {
        bool found = false;
        for (const auto& [path, node] : nodes)
            if (const ios::JsonValue* button = Component(*node, "UIButton"))
                for (const ios::JsonValue& call : button->Find("fields")->Find("onClick")->array)
                    found = found || (call.Find("mMethodName")->string == turn &&
                                      call.Find("mTarget")->Find("object")->string == "Menu_Home/Events/Pages");
        EXPECT_TRUE(found) << "no button calls " << turn;
    }
}

} // namespace
