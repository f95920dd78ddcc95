// The menus' click in the content: every UI-kit button and pop-up list the content builds carries a ButtonSound with
// the tap tone, a resource the content makes, except a control whose own handler plays a sound for the same tap
// (the login bonus's first two taps, the event screens' pull-downs), which would otherwise play two.

#include "platform/ios/JsonValue.h"
#include "tests/support/ContentDescriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using ios::JsonValue;

const std::string kClick = "Sound/Se/ui/se_ui_tap_general";
// Pairs of component class and handler method. Both halves must match the content exactly,
// including the capital L in "onCLick_Title"; changedSelectedInfo-style handlers are exempt on the
// two named screens and nowhere else.
const std::set<std::pair<std::string, std::string>> kOwnSound = {
    {"LoginBonus", "onClick_Delay"},
    {"LoginBonus", "onCLick_Title"},
    {"UI_Mission_RankingEventRankingList", "onClick_PullDownRanking"},
    {"UI_Mission_EventMissionReward", "changeSelectedInfo"},
    {"UI_Mission_RankingEventReward", "changeSelectedInfo"}};

// A component may be written as an object with a "class" entry or as a bare string; in the second
// form the string itself is taken as the class name.
std::string ClassOf(const JsonValue& component) {
    if (const JsonValue* c = component.Find("class"))
        return c->string;
    return component.string;
}

// Searches depth first for a node whose mTarget names a component and whose mMethodName names a
// method that together form a pair in kOwnSound. The first match ends the search; a node lacking
// either entry is just a step on the way down.
bool NamesOwnSoundHandler(const JsonValue& node) {
    if (const JsonValue* target = node.Find("mTarget"))
        if (const JsonValue* method = node.Find("mMethodName"))
            if (const JsonValue* component = target->Find("component");
                component != nullptr && kOwnSound.count({component->string, method->string}) != 0)
                return true;
    for (const auto& [key, value] : node.object)
        if (NamesOwnSoundHandler(value))
            return true;
    for (const JsonValue& item : node.array)
        if (NamesOwnSoundHandler(item))
            return true;
    return false;
}

struct Tally {
    int clicking = 0, ownSound = 0;
    std::set<std::string> resources;
};

// Visits every node of a description. A node with both "components" and "name" is treated as an
// object and judged; other nodes are only walked through.
void Walk(const JsonValue& node, Tally& tally) {
    const JsonValue* components = node.Find("components");
    const JsonValue* name = node.Find("name");
    if (components != nullptr && name != nullptr) {
        bool control = false;
        const JsonValue* sound = nullptr;
        // The whole list is read before judging, since a ButtonSound may stand before or after the
        // button it serves.
        for (const JsonValue& c : components->array) {
            const std::string cls = ClassOf(c);
            control = control || cls == "UIButton" || cls == "UIPopupList";
            if (cls == "ButtonSound")
                sound = &c;
        }
        if (control) {
            // Searches all the object's components, so a handler named anywhere among them exempts
            // the control, and the object is counted once even if it names two listed handlers.
            if (NamesOwnSoundHandler(*components)) {
                ++tally.ownSound;
                EXPECT_EQ(sound, nullptr) << name->string << " plays its own sound; a click would make it two";
            } else {
                ++tally.clicking;
                // Each lookup passes a null on to the next, so a missing sound, field, clip or
                // resource ends in one failed expectation that names the object.
                const JsonValue* fields = sound != nullptr ? sound->Find("fields") : nullptr;
                const JsonValue* clip = fields != nullptr ? fields->Find("clip") : nullptr;
                const JsonValue* resource = clip != nullptr ? clip->Find("resource") : nullptr;
                EXPECT_TRUE(resource != nullptr && resource->string == kClick)
                    << name->string << " has no click (or another clip)";
            }
        }
    }
    // Paths are gathered from any node, object or not; the test uses them at the end to show that
    // the content really makes the tone the buttons refer to.
    if (const JsonValue* path = node.Find("path"))
        tally.resources.insert(path->string);
    for (const auto& [key, value] : node.object)
        Walk(value, tally);
    for (const JsonValue& item : node.array)
        Walk(item, tally);
}

} // namespace

TEST(MenuClickContent, EveryKitButtonAndListClicksUnlessItsHandlerPlaysItsOwnSound) {
    Tally tally;
    for (const JsonValue& description : ContentDescriptions(fs::path(TAVRO_SOURCE_DIR) / "content"))
        Walk(description, tally);
    // Walk expects something only where it finds a control. Without these lower bounds, a change
    // in how the content is written could leave it finding none and the test would still pass.
    EXPECT_GT(tally.clicking, 100) << "the menus' buttons were found";
    EXPECT_GE(tally.ownSound, 4) << "the controls with their own sound were found";
    EXPECT_EQ(tally.resources.count(kClick), 1u) << "the click tone is made by the content";
}
