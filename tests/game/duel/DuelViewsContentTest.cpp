// The duel views' content: content/parts/duel_views.json builds, and every prefab the lose and result views load
// comes back with the objects the views and panels look for.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class DuelViewsContentTest : public MediaBuildFixture {
protected:
    // Builds the bundle's assets as the content build does.
    void BuildViews() {
        const std::filesystem::path content = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
        for (const auto& entry : std::filesystem::directory_iterator(content / "duel" / "colours"))
            WriteSource("duel/colours/" + entry.path().filename().string(), ReadFileBytes(entry.path()));
        // The plates that carry a word draw it in the project's pixel font.
        WriteSource("font/font24_x.json", ReadFileBytes(content / "font" / "font24_x.json"));
        const std::string text = ReadText(content / "parts" / "duel_views.json");
        const size_t from = text.find('[', text.find("\"assets\""));
        const size_t to = text.rfind(']', text.rfind(']') - 1);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && to > from);
        std::string error;
        ASSERT_TRUE(BuildMedia(text.substr(from, to - from + 1), error)) << error;
    }
    ::GameObject* Root(const char* path) {
        for (::Object* o : Load(path))
            if (auto* go = dynamic_object_cast<::GameObject>(o);
                go != nullptr && go->QueryComponent<::Transform>()->GetParent() == nullptr)
                return go;
        return nullptr;
    }
};

::Transform* ChildNamed(::Transform& t, const std::string& name) {
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        if (t.GetChild(i)->GetGameObject()->GetName() == name)
            return t.GetChild(i);
    return nullptr;
}

// The half size of the plate an object draws (its quad's extent); none when it draws nothing.
std::optional<Vector3f> PlateExtent(::Transform& t) {
    const auto* filter = t.GetGameObject()->QueryComponent<::MeshFilter>();
    if (filter == nullptr || filter->GetSharedMesh().operator->() == nullptr)
        return std::nullopt;
    return filter->GetSharedMesh()->GetLocalAABB().GetExtent();
}

TEST_F(DuelViewsContentTest, EveryViewPrefabBuildsWithTheObjectsItsPanelNames) {
    BuildViews();

    const std::pair<const char*, std::vector<const char*>> prefabs[] = {
        {"Assets/ABResources/ChaseUI4c/MissionFailedPanel/MissionFailedPanel.prefab", {"title"}},
        {"Assets/ABResources/ChaseUI4c/ContinuePanel/ContinuePanel.prefab",
         {"ButtonContinue", "ButtonCancel", "ButtonShop", "GemLabel", "GemLack", "GemNumber", "ContinueMainText",
          "RestartMainText"}},
        {"Assets/ABResources/ChaseUI4c/ContinuePanel/LoseRetirePanel.prefab",
         {"ButtonRetire", "ButtonReturn", "MainText", "NoticeText"}},
        {"Assets/ABResources/ChaseUI4c/RequestRescuePanel/RequestRescuePanel.prefab",
         {"RequestRescueButton", "CancelRescueButton"}},
        {"Assets/ABResources/ChaseUI4c/RequestRescuePanel/SucceedRequestRescuePanel.prefab", {"SucceedConfirmButton"}},
        {"Assets/ABResources/Result/ResultPanel0.prefab", {"ahead", "text"}},
        {"Assets/ABResources/Result/ResultPanel1A.prefab", {"Line0", "Line5", "bonus"}},
        {"Assets/ABResources/Result/ResultPanel1B.prefab", {"Line0", "Line4"}},
        {"Assets/ABResources/Result/ResultPanel1E.prefab", {"Line2"}},
        {"Assets/ABResources/Result/ResultGrowth.prefab", {"PlayerExp", "OrbiumExp", "Orbium0"}},
        {"Assets/ABResources/Result/ResultTreasure.prefab", {"FirstTreasure", "Kor", "RareDrop"}},
        {"Assets/ABResources/Result/result_s.prefab", {"badge"}},
        {"Assets/ABResources/Result/result_c.prefab", {"badge"}}};
    for (const auto& [path, wanted] : prefabs) {
        ::GameObject* root = Root(path);
        ASSERT_NE(root, nullptr) << path;
        std::set<std::string> children;
        ::Transform& t = *root->QueryComponent<::Transform>();
        for (int i = 0; i < t.GetChildrenCount(); ++i)
            children.insert(t.GetChild(i)->GetGameObject()->GetName());
        for (const char* name : wanted)
            EXPECT_TRUE(children.contains(name)) << path << ": " << name;
    }
}

// The score panels' last two rows, the total and the clear rank: the rank row draws no plate of its own (it is no
// empty line under the total) and the badge that takes its placeholder's place lies inside the total line's plate,
// right of the total's score; the total line's own rank mark is hidden. Each panel's score lines keep their plates.
TEST_F(DuelViewsContentTest, TheClearRanksBadgeSitsInsideTheTotalLineAndNoRowIsEmpty) {
    BuildViews();
    ::GameObject* badge = Root("Assets/ABResources/Result/result_c.prefab");
    ASSERT_NE(badge, nullptr);
    ::Transform* badgeQuad = ChildNamed(*badge->QueryComponent<::Transform>(), "badge");
    ASSERT_NE(badgeQuad, nullptr);
    const std::optional<Vector3f> badgeHalf = PlateExtent(*badgeQuad);
    ASSERT_TRUE(badgeHalf.has_value());
    const std::pair<const char*, int> panels[] = {{"A", 6}, {"B", 5}, {"C", 5}, {"D", 5}, {"E", 5}};
    for (const auto& [letter, rows] : panels) {
        const std::string path = std::string("Assets/ABResources/Result/ResultPanel1") + letter + ".prefab";
        SCOPED_TRACE(path);
        ::GameObject* root = Root(path.c_str());
        ASSERT_NE(root, nullptr);
        ::Transform& panel = *root->QueryComponent<::Transform>();
        for (int i = 0; i < rows - 2; ++i) {
            ::Transform* line = ChildNamed(panel, "Line" + std::to_string(i));
            ASSERT_NE(line, nullptr) << i;
            EXPECT_TRUE(PlateExtent(*line).has_value()) << "score line " << i << " has its plate";
        }
        ::Transform* total = ChildNamed(panel, "Line" + std::to_string(rows - 2));
        ::Transform* rank = ChildNamed(panel, "Line" + std::to_string(rows - 1));
        ASSERT_TRUE(total != nullptr && rank != nullptr);
        EXPECT_FALSE(PlateExtent(*rank).has_value()) << "the rank row draws a plate of its own";
        const std::optional<Vector3f> plate = PlateExtent(*total);
        ASSERT_TRUE(plate.has_value());
        ::Transform* ownMark = ChildNamed(*total, "rank");
        ASSERT_NE(ownMark, nullptr);
        EXPECT_FALSE(ownMark->GetGameObject()->IsSelfActive()) << "the total line shows a rank mark of its own";
        ::Transform* holder = ChildNamed(*rank, "rank");
        ASSERT_NE(holder, nullptr);
        // The badge takes the placeholder's position and scale (the result view's changeGameObject).
        const Vector3f at = rank->GetLocalPosition() + holder->GetLocalPosition() - total->GetLocalPosition();
        const Vector3f half = Scale(*badgeHalf, holder->GetLocalScale());
        EXPECT_LE(at.x + half.x, plate->x) << "the badge sticks out of the total line's right end";
        EXPECT_LE(at.y + half.y, plate->y) << "the badge sticks out over the total line";
        EXPECT_GE(at.y - half.y, -plate->y) << "the badge sticks out under the total line";
        ::Transform* score = ChildNamed(*total, "score3");
        ASSERT_NE(score, nullptr);
        // Room for "/" and a three-figure maximum in the score's 20-pixel figures.
        EXPECT_GE(at.x - half.x, score->GetLocalPosition().x + 64) << "the badge covers the total's score";
    }
}

} // namespace
