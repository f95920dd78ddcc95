// The duel views' content: content/parts/duel_views.json builds, every prefab the lose and result views load comes
// back with the objects the views and panels look for, and the lose view's dialogs keep their texts in their boxes.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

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
    ::Transform* RootOf(const char* path) {
        ::GameObject* root = Root(path);
        return root != nullptr ? root->QueryComponent<::Transform>() : nullptr;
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

// A child's place in its panel, and for a plate its extent (from its quad's corners).
struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool Holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    bool Holds(const Box& b) const { return b.left >= left && b.right <= right && b.bottom >= bottom && b.top <= top; }
};
bool PlateOf(::Transform& plate, Box& box) {
    ::MeshFilter* filter = plate.GetGameObject()->QueryComponent<::MeshFilter>();
    ::Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (mesh == nullptr || mesh->GetVertexCount() != 4)
        return false;
    Vector3f v[4];
    mesh->ExtractVertexArray(v);
    const Vector3f p = plate.GetLocalPosition();
    box = {p.x + std::min({v[0].x, v[1].x, v[2].x, v[3].x}), p.x + std::max({v[0].x, v[1].x, v[2].x, v[3].x}),
           p.y + std::min({v[0].y, v[1].y, v[2].y, v[3].y}), p.y + std::max({v[0].y, v[1].y, v[2].y, v[3].y})};
    return true;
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


// The continue and rescue dialogs: a frame round the window, told from the dimmed picture behind it; the caption's
// slot (its text runs left from it) in the band across the window's top; the question under the band; the buttons
// inside the window; and the continue offer's gem label clear of the gem icon. The give-up offer is shown in the
// continue offer's box (which stays while the offer's content hides) with its texts moved to the offer's slots: it
// draws no second box over it, and its buttons lie inside the offer's window.
TEST_F(DuelViewsContentTest, TheLoseDialogsKeepTheirTextsInTheirBoxes) {
    ASSERT_NO_FATAL_FAILURE(BuildViews());
    struct Dialog {
        const char* path;
        std::vector<const char*> captions, questions, buttons;
    } dialogs[] = {
        {"Assets/ABResources/ChaseUI4c/ContinuePanel/ContinuePanel.prefab",
         {"ContinueNoticeText", "RestartNoticeText"},
         {"ContinueMainText", "RestartMainText"},
         {"ButtonContinue", "ButtonCancel", "ButtonShop"}},
        {"Assets/ABResources/ChaseUI4c/RequestRescuePanel/RequestRescuePanel.prefab", {"NoticeText"}, {"MainText"},
         {"RequestRescueButton", "CancelRescueButton"}},
        {"Assets/ABResources/ChaseUI4c/RequestRescuePanel/SucceedRequestRescuePanel.prefab", {"NoticeText"},
         {"MainText"}, {"SucceedConfirmButton"}}};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.path);
        ::Transform* root = RootOf(d.path);
        ASSERT_NE(root, nullptr);
        ::Transform* window = ChildNamed(*root, "Window");
        ::Transform* frame = ChildNamed(*root, "Frame");
        ::Transform* band = ChildNamed(*root, "Band");
        ASSERT_TRUE(window != nullptr && frame != nullptr && band != nullptr) << "a window, its frame and its band";
        Box w, f, b;
        ASSERT_TRUE(PlateOf(*window, w) && PlateOf(*frame, f) && PlateOf(*band, b));
        EXPECT_TRUE(f.Holds(w) && f.left < w.left && f.top > w.top) << "the frame shows round the window";
        EXPECT_GT(frame->GetLocalPosition().z, window->GetLocalPosition().z) << "the frame is behind the window";
        EXPECT_TRUE(w.Holds(b) && b.top == w.top) << "the band runs across the window's top";
        for (const char* name : d.captions) {
            ::Transform* caption = ChildNamed(*root, name);
            ASSERT_NE(caption, nullptr) << name;
            const Vector3f p = caption->GetLocalPosition();
            EXPECT_TRUE(b.Holds(p.x, p.y) && p.x < b.right) << name << " stands in the band";
            EXPECT_LT(p.z, band->GetLocalPosition().z) << name << " is drawn over the band";
        }
        for (const char* name : d.questions) {
            ::Transform* question = ChildNamed(*root, name);
            ASSERT_NE(question, nullptr) << name;
            const Vector3f p = question->GetLocalPosition();
            EXPECT_TRUE(w.Holds(p.x, p.y) && p.y <= b.bottom) << name << " starts inside the window, under the band";
        }
        for (const char* name : d.buttons) {
            ::Transform* button = ChildNamed(*root, name);
            Box box;
            ASSERT_TRUE(button != nullptr && PlateOf(*button, box)) << name;
            EXPECT_TRUE(w.Holds(box) && box.top < b.bottom) << name << " inside the window";
        }
    }
    ::Transform* root = RootOf("Assets/ABResources/ChaseUI4c/ContinuePanel/ContinuePanel.prefab");
    ASSERT_NE(root, nullptr);
    Box offer;
    ASSERT_TRUE(PlateOf(*ChildNamed(*root, "Window"), offer));
    ::Transform* giveUp = RootOf("Assets/ABResources/ChaseUI4c/ContinuePanel/LoseRetirePanel.prefab");
    ASSERT_NE(giveUp, nullptr);
    for (const char* name : {"Window", "Frame", "Band"})
        EXPECT_EQ(ChildNamed(*giveUp, name), nullptr) << "the give-up offer draws a second " << name;
    for (const char* name : {"ButtonRetire", "ButtonReturn"}) {
        ::Transform* button = ChildNamed(*giveUp, name);
        Box box;
        ASSERT_TRUE(button != nullptr && PlateOf(*button, box)) << name;
        EXPECT_TRUE(offer.Holds(box)) << name << " inside the continue offer's window";
    }
    // The label's text ends at its slot (right-middle) and the count starts 32 right of the centre.
    ::Transform* label = ChildNamed(*root, "GemLabel");
    ::Transform* icon = ChildNamed(*root, "GemIcon");
    Box i;
    ASSERT_TRUE(label != nullptr && icon != nullptr && PlateOf(*icon, i));
    EXPECT_GE(i.left - label->GetLocalPosition().x, 10.0f) << "a space between \"Your gems\" and the gem icon";
    EXPECT_GE(32.0f - i.right, 6.0f) << "a space between the gem icon and the count";
    EXPECT_EQ(label->GetLocalPosition().y, icon->GetLocalPosition().y);
}

} // namespace
