// The help tree's shape from the texts that exist: a level counts its consecutive numbered keys up to the first
// gap, and the header's title key follows the chosen category and topic.

#include <gtest/gtest.h>

#include "game/screens/UI_Others_Help.h"
#include "game/uikit/Localization.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace {

// On the menu widgets' fixture (a running engine with the project's texts), whose texts the table replaces.
class HelpTreeTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void Table(const char* rows) {
        Localization::Clear();
        ASSERT_TRUE(Localization::LoadCSV(std::string("KEY,English\n") + rows));
        Localization::set_language(u"English");
    }
};

TEST_F(HelpTreeTest, ALevelEndsAtItsFirstGap) {
    Table("Help_Category_1,Riding\nHelp_Category_2,Friends\nHelp_Category_4,Lost\n"
          "Help_Category_1_1,Steering\nHelp_Category_1_2,Boost\nHelp_Category_1_3,Jump\n"
          "Help_Category_10,Far\n");
    const struct {
        const char16_t* prefix;
        int32_t count;
    } rows[] = {{u"Help_Category_", 2},   // 4 and 10 lie past the gap at 3
                {u"Help_Category_1_", 3}, // the topics of Riding
                {u"Help_Category_2_", 0}, // a category without topics
                {u"Help_Category_3_", 0}, // nor one that is not there
                {u"Help_Message_", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(UI_Others_Help::getHelpCount(System::String(row.prefix)), row.count)
            << System::String(row.prefix).ToUTF8();
}

TEST_F(HelpTreeTest, NoCategoryTextGivesAnEmptyTree) {
    Table("Menu_Others_Help_Title,GUIDE\n");
    EXPECT_EQ(UI_Others_Help::getHelpCount(System::String(u"Help_Category_")), 0);
}

TEST(HelpTitles, FollowTheChoice) {
    const struct {
        int32_t category, topic;
        const char* key;
    } rows[] = {{0, 0, "Menu_Others_Help_Title"},
                {3, 0, "Help_Category_3"},
                {3, 2, "Help_Category_3_2"},
                {12, 10, "Help_Category_12_10"}};
    for (const auto& row : rows)
        EXPECT_EQ(UI_Others_Help::TitleKey(row.category, row.topic).ToUTF8(), row.key);
}

} // namespace
