// The tutorial layer as the content describes it ("Prefabs/UI/UI_Tutorial" of content/content.json): every screen
// shell has its overlay, an object named after its menu that the tutorial menu controller lists (it finds an
// overlay by that name, and a screen without one shows no step), with one filter per member of the shell's
// `ButtonFilter`, in the members' order, since the step lists address filters by index.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/menu/tutorial/TutorialShells.h"
#include "platform/ios/JsonValue.h"

namespace {

// Gives the first component of that class, or null when the node has no component list or no
// match. The pointer leads into the parsed tree, so it is good only while that tree lives.
const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& cls) {
    if (const ios::JsonValue* list = node.Find("components"))
        for (const ios::JsonValue& c : list->array)
            if (const ios::JsonValue* name = c.Find("class"); name != nullptr && name->string == cls)
                return &c;
    return nullptr;
}

// Turns the last enumerator into a member count: a last value of 6 gives 7. This holds while the
// members are numbered from 0 without gaps and the caller names the last one, so a member appended
// to a shell's enum also means changing its row below.
template <class Filter> constexpr int32_t Members(Filter last) {
    return int32_t(last) + 1;
}

TEST(TutorialLayerContent, EveryScreenShellHasItsOverlayWithAFilterPerButton) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/content.json");
    std::stringstream text;
    text << in.rdbuf();
    ios::JsonValue content;
    std::string error;
    // A fatal check, because the lookups below follow the tree without testing every step.
    ASSERT_TRUE(ios::ParseJson(text.str(), content, error)) << error;
    // Points into `content`, which therefore has to stay alive and unchanged until the end of the
    // test.
    const ios::JsonValue* layer = nullptr;
    for (const ios::JsonValue& r : content.Find("player")->Find("resources")->array)
        if (const ios::JsonValue* path = r.Find("path"); path != nullptr && path->string == "Prefabs/UI/UI_Tutorial")
            layer = r.Find("prefab");
    ASSERT_NE(layer, nullptr);
    // Holds the object paths from the controller's menu list, in the form "UI_Tutorial/" plus the
    // menu name. A set keeps one copy of an entry, so the count taken for a row is 0 or 1.
    std::set<std::string> listed;
    for (const ios::JsonValue& ref : Component(*layer, "TutorialMenuController")->Find("fields")->Find("menuList")->array)
        listed.insert(ref.Find("object")->string);

    // One row per screen: the overlay's component class, the object name that doubles as the menu
    // name, and the number of filters its enum asks for. A new screen shell is checked only once
    // it has a row here.
    const struct {
        const char* shell;
        const char* menu;
        int32_t filters;
    } rows[] = {
        {"UI_TutorialHome", "Menu_Home", Members(UI_TutorialHome::ButtonFilter::EventBanner)},
        {"UI_TutorialMission", "Menu_Mission", Members(UI_TutorialMission::ButtonFilter::ScrollBar)},
        {"UI_TutorialMissionSelect", "Menu_MissionSelect",
         Members(UI_TutorialMissionSelect::ButtonFilter::ConsumeGSIconFingerParent)},
        {"UI_TutorialMission_SupportSelect", "Menu_Mission_SupportSelect",
         Members(UI_TutorialMission_SupportSelect::ButtonFilter::List3)},
        {"UI_TutorialCustom", "Menu_Custom", Members(UI_TutorialCustom::ButtonFilter::Material)},
        {"UI_TutorialCustom_TopWeapon", "Menu_Custom_TopWeapon",
         Members(UI_TutorialCustom_TopWeapon::ButtonFilter::ListItem8)},
        {"UI_TutorialCustom_TopBike", "Menu_Custom_TopBike", Members(UI_TutorialCustom_TopBike::ButtonFilter::ListItem8)},
        {"UI_TutorialCustom_TopOrbium", "Menu_Custom_TopOrbium",
         Members(UI_TutorialCustom_TopOrbium::ButtonFilter::ListItem8)},
        {"UI_TutorialCustom_Weapon_Selected", "Menu_Custom_Weapon_Selected",
         Members(UI_TutorialCustom_Weapon_Selected::ButtonFilter::ViewWeapon)},
        {"UI_TutorialCustom_Bike_Selected", "Menu_Custom_Bike_Selected",
         Members(UI_TutorialCustom_Bike_Selected::ButtonFilter::ViewWeapon)},
        {"UI_TutorialCustom_Orbium_Selected", "Menu_Custom_Orbium_Selected",
         Members(UI_TutorialCustom_Orbium_Selected::ButtonFilter::Favorite)},
        {"UI_TutorialCustom_Weapon_Strengthen", "Menu_Custom_Weapon_Strengthen",
         Members(UI_TutorialCustom_Weapon_Strengthen::ButtonFilter::MaterialList)},
        {"UI_TutorialCustom_Bike_Strengthen", "Menu_Custom_Bike_Strengthen",
         Members(UI_TutorialCustom_Bike_Strengthen::ButtonFilter::MaterialList)},
        {"UI_TutorialCustom_Orbium_StrengthenMaterial", "Menu_Custom_Orbium_StrengthenMaterial",
         Members(UI_TutorialCustom_Orbium_StrengthenMaterial::ButtonFilter::MaterialList)},
        {"UI_TutorialCustom_Orbium_Strengthen", "Menu_Custom_Orbium_Strengthen",
         Members(UI_TutorialCustom_Orbium_Strengthen::ButtonFilter::ListItem6)},
        {"UI_TutorialCustom_Weapon_ChangeOrbium", "Menu_Custom_Weapon_ChangeOrbium",
         Members(UI_TutorialCustom_Weapon_ChangeOrbium::ButtonFilter::ListItem8)},
        {"UI_TutorialCustom_ChangeEquip", "Menu_Custom_ChangeEquip",
         Members(UI_TutorialCustom_ChangeEquip::ButtonFilter::ChangeEquipCostume)},
        {"UI_TutorialCustom_Weapon_ResultStrengthen", "Menu_Custom_Weapon_ResultStrengthen",
         Members(UI_TutorialCustom_Weapon_ResultStrengthen::ButtonFilter::Confirm)},
        {"UI_TutorialCustom_Bike_ResultStrengthen", "Menu_Custom_Bike_ResultStrengthen",
         Members(UI_TutorialCustom_Bike_ResultStrengthen::ButtonFilter::Confirm)},
        {"UI_TutorialCustom_Orbium_ResultStrengthen", "Menu_Custom_Orbium_ResultStrengthen",
         Members(UI_TutorialCustom_Orbium_ResultStrengthen::ButtonFilter::Confirm)},
    };
    for (const auto& row : rows) {
        // Names the menu in failure messages, since all rows share the same checks. A failed
        // ASSERT leaves the whole test, so the rows after it are not reached, while a failed
        // EXPECT lets the loop go on.
        SCOPED_TRACE(row.menu);
        const ios::JsonValue* overlay = nullptr;
        // Looks at direct children of the layer only; an overlay nested deeper would not be found.
        for (const ios::JsonValue& child : layer->Find("children")->array)
            if (child.Find("name")->string == row.menu)
                overlay = &child;
        ASSERT_NE(overlay, nullptr) << "no overlay";
        // Finding the object by name is not enough: it must also carry the shell class of its own
        // screen.
        const ios::JsonValue* shell = Component(*overlay, row.shell);
        ASSERT_NE(shell, nullptr) << "not a " << row.shell;
        EXPECT_EQ(listed.count(std::string("UI_Tutorial/") + row.menu), 1u) << "the controller does not list it";
        const ios::JsonValue& filters = *shell->Find("fields")->Find("filters");
        // The count has to match before the entries are looked at, since a missing or extra filter
        // would shift the indices that step lists use.
        ASSERT_EQ(int32_t(filters.array.size()), row.filters);
        // Filter i is the filter under the holder of member i: each names an object of the overlay.
        for (const ios::JsonValue& ref : filters.array) {
            const std::string& path = ref.Find("object")->string;
            const std::string prefix = std::string("UI_Tutorial/") + row.menu + "/";
            // With a start position of 0, rfind tries that position alone, so this asks whether
            // the path begins with the prefix. A filter that belongs to another overlay stops the
            // test here.
            ASSERT_EQ(path.rfind(prefix, 0), 0u) << path;
            // Cuts the holder's name out of the path. For "UI_Tutorial/Menu_Home/Slot0/Filter" the
            // prefix is 22 characters and the trailing "/Filter" 7, so 34 - 22 - 7 = 5 characters
            // remain: "Slot0".
            const std::string holder = path.substr(prefix.size(), path.size() - prefix.size() - 7);
            // The holder has to be a direct child of this overlay; any child with that name will
            // do.
            bool found = false;
            for (const ios::JsonValue& child : overlay->Find("children")->array)
                found = found || child.Find("name")->string == holder;
            EXPECT_TRUE(found) << path;
        }
    }
}

} // namespace
