// The early text table (content/text/EarlyLocalization.csv) is all the boot has before the localisation bundle
// arrives: every text the boot can show (the launch call's error dialog for any result code, the download failure's
// alert and its buttons, the title's tap prompt and menu button) has its row there, the same row as in the bundle's
// table, so no key is ever drawn raw.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/menu/framework/CommonErrorHelper.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/ByteReader.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace EarlyTextTable {
namespace {

using Rows = std::map<std::string, std::vector<std::string>>;

Rows ReadTable(const char* relative) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty()) << relative;
    ByteReader reader(MakeRef<ByteReader::Bytes>(text.begin(), text.end()));
    Rows rows;
    while (BetterList<System::String>* row = reader.ReadCSV()) {
        std::vector<std::string> fields;
        for (int32_t i = 1; i < row->size; ++i)
            fields.push_back((*row)[i].ToUTF8());
        if (row->size > 0)
            rows[(*row)[0].ToUTF8()] = fields;
    }
    return rows;
}

} // namespace

TEST(EarlyTextTableTest, HoldsEveryTextTheBootCanShowAsTheBundlesTableHasIt) {
    EnsureScriptHostStarted();
    const Rows early = ReadTable("text/EarlyLocalization.csv");
    const Rows full = ReadTable("text/Localization.csv");
    // The download failure's alert (mbGameManager) and the error dialog's caption and button.
    std::vector<std::string> keys = {
        "KEY", "Error_Message", "Error_WWW_Failed", "Label_MessageBox_Ok"};
    // The launch call's error dialog, for every result code it names and for any other (its default).
    for (int32_t code : {6, 12, 39, 123, 124, 202, 215, 218, 225, 0, 9999})
        keys.push_back(System::String(CommonErrorHelper::Lookup(code).messageKey).ToUTF8());
    // The title's own texts, drawn before any download (with the asset server down they stay on screen): the tap
    // prompt and the menu button.
    keys.insert(keys.end(), {"Title_TapToStart", "Label_Title_Menu"});
    // The title's exit question (Escape), asked whether or not the bundles came.
    keys.insert(keys.end(), {"Caption_Exit_Confirmation", "Message_Exit_Confirmation", "Confirm_Exit_Confirmation_Yes",
                             "Label_Menu_Cancel"});
    for (const std::string& key : keys) {
        ASSERT_TRUE(early.count(key)) << key << " has no row in the early table";
        ASSERT_TRUE(full.count(key)) << key;
        EXPECT_EQ(early.at(key), full.at(key)) << key << ": the early row differs from the bundle's";
    }
}

} // namespace EarlyTextTable
