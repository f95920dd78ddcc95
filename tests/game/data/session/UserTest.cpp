/*
 * Builds a player record from a full JSON reply, then repeats this with single keys removed or
 * altered to pin down which exception each defect raises. Number ids become text, lists holding
 * one costume or icon become single objects, and optional keys fall back to defaults. The presets
 * are searched by equipment id.
 */
#include "game/data/session/User.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

namespace {
const char* kUserJson = R"({
  "id": 11, "user_id": 123456, "name": "Rider", "level": 4294967297, "experience": 500,
  "next_experience": 900, "orbium_count": 3, "limited_orbium_count": 100, "friend_count": 2,
  "limited_friend_count": 50, "gift_count": 1, "limited_gift_count": 200, "bike_count": 4,
  "limited_bike_count": 40, "weapon_count": 5, "limited_weapon_count": 60, "gasoline": 7, "max_gasoline": 20,
  "crystal": 30, "kor": 4000, "ap": 1, "limited_ap": 9, "costume": [{"id": 12, "name": 3401}],
  "icon": [{"id": 5, "name": 6, "asset_bundle_name": "icon_5"}], "nationality": 81, "introduction": "hi",
  "equip_weapon_id": 0, "equip_bike_id": 77, "equip_costume_id": 12, "invite_code": 4711, "set_preset_num": 1,
  "preset_list": [{"equip_weapon_id": 9, "equip_bike_id": 77}, {"equip_weapon_id": 9, "equip_bike_id": 78}],
  "uuid": "abc-def"})";
} // namespace

TEST(UserTest, BuildsFromTheRequiredKeysWithDefaultsForTheRest) {
    User u(ReplyFromJson(kUserJson));
    EXPECT_EQ(*u.Id, "11");
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1.
    EXPECT_EQ(u.Level, 1); // low 32 bits
    EXPECT_EQ(*u.EquipWeaponId, "0");
    EXPECT_EQ(*u.InviteCode, "4711");
    EXPECT_EQ(u.PrevExp, 0);
    EXPECT_EQ(u.RecoveryGasolineTime.Ticks(), System::DateTime::MinValue().Ticks());
    EXPECT_FALSE(u.IsAchievementClear);
    EXPECT_EQ(u.RaidKillCount, 0);
    // The reply has no tutorial entry, yet the record still gets a tutorial object in its finished
    // state.
    EXPECT_EQ(u.Tutorial->ForceProgress, GameEnum::TutorialForceProgress::End);
    EXPECT_FALSE(u.Tutorial->EquipOrbiumId.has_value());
    EXPECT_EQ(*u.Costume->Name, "3401");
    EXPECT_EQ(*u.UserIcon->AssetName(), "icon_5");
    // Both presets carry weapon 9, and the search stops at index 0. An id found in no preset gives
    // -1.
    EXPECT_EQ(u.getPresetNumWeapon(std::string("9")), 0); // the lower index of two
    EXPECT_EQ(u.getPresetNumBike(std::string("78")), 1);
    EXPECT_FALSE(u.isPresetBike(std::nullopt));
    EXPECT_EQ(u.getPresetNumWeapon(std::string("1")), -1);
}

TEST(UserTest, RefusesMissingKeysAndWrongKinds) {
    ReplyMap full = ReplyFromJson(kUserJson);
    try {
        User u(Without(full, "uuid"));
        FAIL();
    } catch (const System::Exception& e) {
        // The text is compared character by character, so its spelling has to stay as it is.
        EXPECT_STREQ(e.what(), "!!!!Assetion Failed!!!!");
    }
    // Amounts must arrive as numbers: the text "4000" is not converted.
    EXPECT_THROW(User(With(full, "kor", "4000")), System::InvalidCastException);
    // An empty list is refused, because the costume is taken from an entry of it.
    EXPECT_THROW(User(With(full, "costume", ReplyList{})), System::Exception);
    EXPECT_THROW(User(With(full, "costume", ReplyList{ReplyFromJson(R"({"id":1,"name":"x"})")})),
                 System::InvalidCastException);
    // A value that is no list ends in a null reference, not a cast error.
    EXPECT_THROW(User(With(full, "preset_list", 3)), System::NullReferenceException);

    ReplyMap tutorial = ReplyFromJson(R"({"is_force": true, "force_progress": 11,
        "is_show_orbium_over_limit": false, "is_show_mission_failed_advice": false})");
    // The tutorial data is wrapped in a list, as costume and icon are.
    User withTutorial(With(full, "tutorial_force_progress", ReplyList{tutorial}));
    EXPECT_EQ(withTutorial.Tutorial->ForceProgress, GameEnum::TutorialForceProgress::MenuOrbiumEquipped1);
    // With tutorial data present but no orbium id in it, the field holds an empty text. Without
    // tutorial data it holds no value at all.
    EXPECT_EQ(withTutorial.Tutorial->EquipOrbiumId, std::string());
}
