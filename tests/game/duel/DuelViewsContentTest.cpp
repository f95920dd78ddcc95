// The duel views' content: content/parts/duel_views.json builds, and every prefab the lose and result views load
// comes back with the objects the views and panels look for.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

using DuelViewsContentTest = MediaBuildFixture;

TEST_F(DuelViewsContentTest, EveryViewPrefabBuildsWithTheObjectsItsPanelNames) {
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
        ::GameObject* root = nullptr;
        for (::Object* o : Load(path))
            if (auto* go = dynamic_object_cast<::GameObject>(o); go != nullptr && root == nullptr &&
                                                                 go->QueryComponent<::Transform>()->GetParent() == nullptr)
                root = go;
        ASSERT_NE(root, nullptr) << path;
        std::set<std::string> children;
        ::Transform& t = *root->QueryComponent<::Transform>();
        for (int i = 0; i < t.GetChildrenCount(); ++i)
            children.insert(t.GetChild(i)->GetGameObject()->GetName());
        for (const char* name : wanted)
            EXPECT_TRUE(children.contains(name)) << path << ": " << name;
    }
}

} // namespace
