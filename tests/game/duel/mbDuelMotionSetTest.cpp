// The duel's label vocabulary: the 88 motion keys, the labels a duel needs, the enemy camera's mirrored keys and
// the refusal of files that are no animation.

#include <gtest/gtest.h>

#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbDuelSituationAssets.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

// The key list is one flat table in three blocks: 16 demo labels at 0 to 15, 36 attacks at 16 to
// 51 and 36 damages at 52 to 87. Attack value n therefore sits at 15 + n and its damage at 51 + n,
// so inserting a label or an attack shifts the indices behind it.
TEST(mbDuelMotionSetTest, KeysAreDemoLabelsThenAttacksThenDamages) {
    const std::vector<std::string>& keys = mbDuelMotionSet::GetKeys();
    ASSERT_EQ(keys.size(), 88u);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("mission_start_player"), 0);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("mission_escort_lose_loop"), 15);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("duel_attack_" + KeyName(eDuelAttack(1))), 16);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("duel_attack_Frostel"), 51);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("duel_damage_KaeloL3"), 52);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("duel_damage_" + KeyName(eDuelAttack(36))), 87);
    // Lookup is case-sensitive and gives -1 for an unknown key; Max is an enum value without a
    // motion of its own, so it has no key either.
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("Mission_start_player"), -1);
    EXPECT_EQ(mbDuelMotionSet::GetKeyIndex("duel_attack_Max"), -1);
}

TEST(mbDuelMotionSetTest, LabelsADuelNeeds) {
    using A = eDuelAttack;
    // None adds no labels, so three of them leave just the 16 demo labels, which a duel needs
    // whatever its attacks are.
    const std::vector<std::string> demo = mbDuelSituationAssets::GetLabels(A::None, A::None, A::None);
    ASSERT_EQ(demo.size(), 16u);
    EXPECT_EQ(demo.front(), "mission_start_player");
    EXPECT_EQ(demo.back(), "mission_escort_lose_loop");

    // Each attack other than None appends its attack label and then its damage label: 16 + 2 * 2 =
    // 20.
    const std::vector<std::string> two = mbDuelSituationAssets::GetLabels(A::KaeloL5, A::Gorran, A::None);
    ASSERT_EQ(two.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(two.begin() + 16, two.end()),
              (std::vector<std::string>{"duel_attack_KaeloL5", "duel_damage_KaeloL5", "duel_attack_Gorran",
                                        "duel_damage_Gorran"}));
    // The same attack twice is listed twice; the supporter's comes last.
    const std::vector<std::string> three = mbDuelSituationAssets::GetLabels(A::KaeloL3, A::KaeloL3, A::NeraAssist);
    // The size is asserted first because the fixed indices below would read past the end of a
    // shorter list.
    ASSERT_EQ(three.size(), 22u);
    EXPECT_EQ(three[18], "duel_attack_KaeloL3");
    EXPECT_EQ(three[21], "duel_damage_NeraAssist");

    // Max in any of the three positions asks for the whole key table, in table order, whatever the
    // other two are.
    for (const auto& attacks : {std::array{A::Max, A::None, A::None}, std::array{A::KaeloL3, A::Max, A::Gorran},
                                std::array{A::None, A::None, A::Max}})
        EXPECT_EQ(mbDuelSituationAssets::GetLabels(attacks[0], attacks[1], attacks[2]), mbDuelMotionSet::GetKeys());
}

// A damage key takes the camera of the attack with the same name, and the enemy's escape and
// defeat take the player's. Other keys pass through unchanged, even those ending in "_enemy", so a
// blanket suffix swap would break this.
TEST(mbDuelMotionSetTest, EnemyCameraMirrorsDamageAndSides) {
    const struct {
        const char* key;
        const char* camera;
    } cases[] = {
        {"duel_damage_Gorran", "duel_attack_Gorran"}, {"duel_escape_enemy", "duel_escape_player"},
        {"duel_defeat_enemy", "duel_defeat_player"},  {"mission_start_enemy", "mission_start_enemy"},
        {"duel_regain_enemy", "duel_regain_enemy"},   {"duel_slot_loop_enemy", "duel_slot_loop_enemy"},
        {"mission_clear", "mission_clear"},           {"duel_attack_KaeloL3", "duel_attack_KaeloL3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mbDuelMotionSet::changeKey4EnemyCamera(c.key), c.camera) << c.key;
}

TEST(mbDuelMotionSetTest, OnlyFbxAndAnimFilesAreAnimations) {
    LogCapture log;
    EXPECT_EQ(mbDuelSituationAssets::getAnimationClip("Assets/Fixdata/Duel/clip.png"), nullptr);
    EXPECT_TRUE(log.Contains("This is not animation File:Assets/Fixdata/Duel/clip.png")) << log.Text();
    // Drops the refusal logged above, so that the empty-path check sees only its own output.
    log.Clear();
    EXPECT_EQ(mbDuelSituationAssets::getAnimationClip(""), nullptr);
    EXPECT_EQ(log.Text(), "") << "an empty path is no error";
}

} // namespace
} // namespace Tovrin1::Duel
