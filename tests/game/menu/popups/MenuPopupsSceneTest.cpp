// The menus' pop-ups as the menu scene places them (level "QRT_MainMenu" of content/content.json). A pop-up's owner
// registers with the menu controller and becomes its class's instance when its object wakes, and an object written
// inactive never wakes: its trigger would only be logged as "due but no such pop-up exists". Each is active in the
// scene (it hides itself when it starts); the collaboration window's close button tells its target.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/ios/JsonValue.h"

namespace {

// A node with the state Walk worked out for it. The pointer leads into the parsed document and
// owns nothing, so an entry is good only while that document stays unchanged.
struct Placed {
    const ios::JsonValue* node = nullptr;
    bool active = true; // the node and every parent active
};

// Gives the first entry of that class, or null when the node has no component list or no entry
// matches. An entry without a class name is passed over.
const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* list = node.Find("components"))
        for (const ios::JsonValue& c : list->array)
            if (const ios::JsonValue* name = c.Find("class"); name != nullptr && name->string == cls)
                return &c;
    return nullptr;
}

// Records the node under its slash-joined path, then its children depth first. The state comes by
// value, so an inactive child does not darken its siblings. A node without a name is dropped with
// its whole subtree.
void Walk(const ios::JsonValue& node, const std::string& parent, Placed at, std::map<std::string, Placed>& out) {
    const ios::JsonValue* name = node.Find("name");
    if (name == nullptr)
        return;
    const std::string path = parent.empty() ? name->string : parent + "/" + name->string;
    // Only a boolean counts; without one the parent's state carries on. Because of the and, a
    // child written active under an inactive parent stays inactive.
    if (const ios::JsonValue* a = node.Find("active"); a != nullptr && a->type == ios::JsonValue::Type::kBool)
        at.active = at.active && a->boolean;
    at.node = &node;
    // Siblings of the same name share a path, and the later one replaces the earlier.
    out[path] = at;
    if (const ios::JsonValue* children = node.Find("children"))
        for (const ios::JsonValue& child : children->array)
            Walk(child, path, at, out);
}

class MenuPopupsScene : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can rely on a filled
    // map.
    void SetUp() override {
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/content.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        ASSERT_TRUE(ios::ParseJson(text.str(), content, error)) << error;
        const ios::JsonValue* levels = content.Find("player") ? content.Find("player")->Find("levels") : nullptr;
        ASSERT_NE(levels, nullptr);
        const ios::JsonValue* menu = levels->Find("QRT_MainMenu");
        ASSERT_NE(menu, nullptr);
        for (const ios::JsonValue& root : menu->array)
            Walk(root, "", Placed{}, objects);
    }
    // Must outlive the map below, whose entries point into it.
    ios::JsonValue content;
    std::map<std::string, Placed> objects;
};

TEST_F(MenuPopupsScene, EveryPopupWakesWithTheScene) {
    const std::set<std::string> owners = {"CampaignLoginBonus", "ChapterClear",  "AchievementBar",
                                          "CollaborationMenu",  "LoginBonus",    "EventAchieveReward",
                                          "RankingResult",      "UI_RaidClear",  "SpecialMissionNotification"};
    // A set, so a class found on several objects counts once, while each of those objects is still
    // checked for being active.
    std::set<std::string> found;
    for (const auto& [path, placed] : objects)
        for (const std::string& owner : owners)
            if (Component(*placed.node, owner) != nullptr) {
                found.insert(owner);
                EXPECT_TRUE(placed.active) << path << " is written inactive: its " << owner << " never wakes";
            }
    EXPECT_EQ(found, owners) << "a pop-up is missing from the scene";
}

TEST_F(MenuPopupsScene, TheCollaborationWindowsCloseButtonTellsItsTarget) {
    const std::string window = "UI Root/Common/Popups/CollaborationMenu";
    int closers = 0;
    for (const auto& [path, placed] : objects) {
        // A prefix test: the trailing slash leaves out the window itself and any neighbour whose
        // name merely starts the same.
        if (path.rfind(window + "/", 0) != 0)
            continue;
        const ios::JsonValue* button = Component(*placed.node, "UIButton");
        const ios::JsonValue* clicks = button ? button->Find("fields")->Find("onClick") : nullptr;
        // A button without click entries gives an empty list. The conditional makes a temporary
        // that lives as long as the loop, so nothing found in it may be kept afterwards.
        for (const ios::JsonValue& click : clicks ? clicks->array : std::vector<ios::JsonValue>{}) {
            const ios::JsonValue* target = click.Find("mTarget");
            if (click.Find("mMethodName")->string == "onClick_Close" && target->Find("object")->string == window &&
                target->Find("component")->string == "CollaborationMenu") {
                ++closers;
                EXPECT_TRUE(placed.active) << path;
                EXPECT_NE(Component(*placed.node, "BoxCollider"), nullptr) << path << " cannot be tapped";
            }
        }
    }
    // Also guards the checks inside the loop, which would pass unseen if no button matched.
    EXPECT_EQ(closers, 1);
}

} // namespace
