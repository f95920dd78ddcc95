// The others hub's prefab ("Prefabs/UI/Menu_Others" of content/parts/home_social.json): the screen's entry steps act
// on what the prefab gives it, so its five fields must name objects of the hub, and its buttons must reach the web
// pages as well as the screens. How the screen treats those objects is tested on the screen (OthersMenuTest).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/ios/JsonValue.h"

namespace OthersHubContentTests {

const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* list = node.Find("components"))
        for (const ios::JsonValue& c : list->array)
            if (const ios::JsonValue* name = c.Find("class"); name != nullptr && name->string == cls)
                return &c;
    return nullptr;
}

// Every object of the prefab by its path ("Menu_Others/Help/Label").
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

TEST(OthersHubContent, TheFieldsNameObjectsOfTheHubAndTheButtonsReachEveryPage) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/parts/home_social.json");
    std::stringstream text;
    text << in.rdbuf();
    ios::JsonValue content;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(text.str(), content, error)) << error;
    const ios::JsonValue* hub = nullptr;
    for (const ios::JsonValue& r : content.Find("player")->Find("resources")->array)
        if (r.Find("path")->string == "Prefabs/UI/Menu_Others")
            hub = r.Find("prefab");
    ASSERT_NE(hub, nullptr);
    std::map<std::string, const ios::JsonValue*> objects;
    Walk(*hub, "", objects);

    const ios::JsonValue* fields = Component(*hub, "UI_Others")->Find("fields");
    ASSERT_NE(fields, nullptr);
    const auto named = [&](const ios::JsonValue& ref) {
        const ios::JsonValue* object = ref.Find("object");
        return object != nullptr && objects.count(object->string) == 1;
    };
    for (const char* field : {"gpgsButton", "gpgsButtonMessage", "dataBackupButton", "inheritButton"}) {
        const ios::JsonValue* ref = fields->Find(field);
        ASSERT_NE(ref, nullptr) << field;
        EXPECT_TRUE(named(*ref)) << field;
    }
    const ios::JsonValue* cooperation = fields->Find("CooperationButtons");
    ASSERT_NE(cooperation, nullptr);
    ASSERT_FALSE(cooperation->array.empty());
    for (const ios::JsonValue& ref : cooperation->array)
        EXPECT_TRUE(named(ref));
    // The service's caption is a label the screen writes.
    EXPECT_NE(Component(*objects.at(fields->Find("gpgsButtonMessage")->Find("object")->string), "UILabel"), nullptr);

    std::set<std::string> bound;
    for (const auto& [path, node] : objects)
        if (const ios::JsonValue* button = Component(*node, "UIButton"))
            for (const ios::JsonValue& call : button->Find("fields")->Find("onClick")->array)
                bound.insert(call.Find("mMethodName")->string);
    const std::set<std::string> expected{
        "onClick_GameSetting", "onClick_UserSetting", "onClick_SelectLanguage", "onClick_Achievement",
        "onClick_SerialCode",  "onClick_FriendCode",  "onClick_Help",           "onClick_Credit",
        "onClick_License",     "onClick_UsePolicy",   "onClick_DataBackup",     "onClick_OfficialSite",
        "onClick_EMark",       "onClick_Support",     "onClick_loginGpgs"};
    EXPECT_EQ(bound, expected);
}

} // namespace OthersHubContentTests
