// Key navigation: the nearest-neighbour search and its scores, links and constraints, Tab order, the starting
// selection, the older link form, and key bindings pressing, clicking and selecting their objects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/script/api/Collider.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UIKeyBinding.h"
#include "game/uikit/UIKeyNavigation.h"
#include "tests/game/uikit/UIInputTestSupport.h"

using TavroEngine::KeyCode;

namespace UIInputTests {
namespace {

// Gives each test an event camera and an empty UIKeyNavigation::list. That list is static and is
// what the searches are tested against, so entries left in it would become candidates in a later
// test.
class UIKeyNavigationTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        MakeEventCamera("Camera");
    }
    // The list lets go of its components before the base fixture destroys the objects they sit on.
    void TearDown() override {
        UIKeyNavigation::list.Clear();
        UIInputTest::TearDown();
    }
    // The object is active when the component is added, so the order of the calls is the order of
    // enabling, which settles ties between equal scores.
    Obj<UIKeyNavigation> Nav(const char* name, float x, float y) {
        return MakeTarget(name, x, y, 20, 20)->AddComponent<UIKeyNavigation>();
    }
    static std::string NameOf(const Obj<TavroEngine::GameObject>& go) {
        return go == nullptr ? "none" : go->name().ToUTF8();
    }
};

TEST_F(UIKeyNavigationTest, TheSearchScoresTheCrossAxisDoubleInsideA45DegreeCone) {
    const float rad = 3.14159265f / 180;
    // Worked scores, as squared lengths with the cross axis doubled. In the first row (100, 30)
    // gives 100² + 60² = 13600 and (110, 10) gives 110² + 20² = 12500, so candidate 1 wins.
    // Without the doubling it would be 10900 against 12200 and candidate 0 would win, so the row
    // fails if the doubling is lost. The "up" row is the same with the axes swapped. Both tied
    // candidates score 11600.
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> candidates; // offsets from the origin, in enable order
        KeyCode key;
        // Candidates are named by their index, so "1" means the second offset of the row, and
        // "none" means that the search found nothing.
        const char* expected;
    } cases[] = {
        {"doubled cross axis", {{100, 30}, {110, 10}}, KeyCode::RightArrow, "1"},
        {"50 degrees is outside", {{10 * std::cos(50 * rad), 10 * std::sin(50 * rad)}}, KeyCode::RightArrow, "none"},
        {"40 degrees is inside", {{10 * std::cos(40 * rad), 10 * std::sin(40 * rad)}}, KeyCode::RightArrow, "0"},
        {"equal scores: the later one", {{100, 20}, {100, -20}}, KeyCode::RightArrow, "1"},
        {"up doubles x", {{30, 100}, {10, 110}}, KeyCode::UpArrow, "1"},
        {"behind is never chosen", {{-50, 0}}, KeyCode::RightArrow, "none"},
    };
    for (const auto& c : cases) {
        UIKeyNavigation::list.Clear();
        Obj<UIKeyNavigation> self = Nav("self", 0, 0);
        for (size_t i = 0; i < c.candidates.size(); ++i)
            Nav(std::to_string(i).c_str(), c.candidates[i].first, c.candidates[i].second);
        // Handles just the two keys the table uses. A row with another key would get null and read
        // as "none", so extend this line along with the table.
        Obj<TavroEngine::GameObject> got =
            c.key == KeyCode::RightArrow ? self->GetRight() : c.key == KeyCode::UpArrow ? self->GetUp() : nullptr;
        EXPECT_EQ(NameOf(got), c.expected) << c.what;
        // Destroys at once, so that no object lives on into the next row, and goes from the end so
        // that the indices still to visit stay valid if destroyed components leave the list.
        for (int32_t i = UIKeyNavigation::list.size - 1; i >= 0; --i)
            TavroEngine::Object::DestroyImmediate(UIKeyNavigation::list[i]->gameObject());
    }
}

// "linked" is placed so that the search would not prefer it: at (300, 300) it is much farther from
// "self" than "right" at (100, 0). Getting "linked" therefore proves that the link was followed.
TEST_F(UIKeyNavigationTest, LinksWinConstraintsForbidAndDisabledButtonsAreSkipped) {
    Obj<UIKeyNavigation> self = Nav("self", 0, 0);
    Nav("right", 100, 0);
    Obj<UIKeyNavigation> down = Nav("down", 0, -100);
    Obj<UIKeyNavigation> linked = Nav("linked", 300, 300);
    self->onRight = linked->gameObject();
    EXPECT_EQ(NameOf(self->GetRight()), "linked");
    linked->gameObject()->SetActive(false);
    EXPECT_EQ(NameOf(self->GetRight()), "right") << "an inactive link falls back to the search";

    // "right" is still active and in reach, so "none" comes from the constraint and not from a
    // lack of candidates.
    self->constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(NameOf(self->GetRight()), "none");
    EXPECT_EQ(NameOf(self->GetDown()), "down");
    // Tab without shift: right (forbidden, no active link), then down.
    self->OnKey(KeyCode::Tab);
    Steps(1);
    EXPECT_EQ(NameOf(UICamera::selectedObject()), "down");

    // With the constraint lifted, "down" is the one active object below "self". Once its button
    // counts as disabled, nothing is left to find.
    self->constraint = UIKeyNavigation::Constraint::None;
    down->gameObject()->AddComponent<UIButton>();
    down->GetComponent<TavroEngine::Collider>()->set_enabled(false);
    EXPECT_EQ(NameOf(self->GetDown()), "none") << "a disabled button is no target";
}

TEST_F(UIKeyNavigationTest, OnlyTheFirstStartsSelectedComponentTakesTheSelection) {
    Obj<TavroEngine::GameObject> a = MakeTarget("a", 0, 0, 20, 20);
    Obj<TavroEngine::GameObject> b = MakeTarget("b", 100, 0, 20, 20);
    // Both objects are switched off before the component is added, so that startsSelected is
    // already set when activation first enables it.
    a->SetActive(false);
    b->SetActive(false);
    a->AddComponent<UIKeyNavigation>()->startsSelected = true;
    b->AddComponent<UIKeyNavigation>()->startsSelected = true;
    a->SetActive(true);
    EXPECT_EQ(UICamera::currentScheme, UICamera::ControlScheme::Controller);
    Steps(1);
    // By now "a" has held the selection for a frame. Enabling "b" with the same flag must leave it
    // there.
    b->SetActive(true);
    Steps(1);
    EXPECT_EQ(NameOf(UICamera::selectedObject()), "a");
}

TEST_F(UIKeyNavigationTest, OlderLinksMoveIntoTheNewFields) {
    Obj<TavroEngine::GameObject> go = MakeTarget("old", 0, 0, 20, 20);
    // Kept inactive while the older links are filled in, because the move into the new fields is
    // expected on activation. The older fields hold components and the new ones game objects,
    // hence the comparison by name.
    go->SetActive(false);
    Obj<UIButtonKeys> keys = go->AddComponent<UIButtonKeys>();
    Obj<UIButtonKeys> other = MakeTarget("other", 100, 0, 20, 20)->AddComponent<UIButtonKeys>();
    keys->selectOnRight = other;
    keys->selectOnClick = other;
    go->SetActive(true);
    EXPECT_EQ(NameOf(keys->onRight), "other");
    EXPECT_EQ(NameOf(keys->onClick), "other");
    EXPECT_EQ(keys->selectOnRight, nullptr);
    keys->OnClick();
    Steps(1);
    EXPECT_EQ(NameOf(UICamera::selectedObject()), "other");
}

TEST_F(UIKeyNavigationTest, APressAndClickBindingActsLikeAPointer) {
    Obj<TavroEngine::GameObject> go = MakeTarget("Bound", 0, 0, 20, 20);
    Obj<UIKeyBinding> binding = go->AddComponent<UIKeyBinding>();
    binding->keyCode = KeyCode::Space;
    binding->modifier = UIKeyBinding::Modifier::Shift;
    // The first four steps cover the tap at frames 2 and 3, made without shift. The next four
    // cover shift going down at 5 and the tap at 6 and 7. Shift is not released, so it is still
    // held when space comes up.
    LoadScript(Key(2, "space", true) + Key(3, "space", false) + Key(5, "left shift", true) + Key(6, "space", true) +
               Key(7, "space", false));
    Steps(4);
    EXPECT_TRUE(EventsOf("Bound").empty()) << "no shift held: the key is ignored";
    Steps(4);
    // Compares the whole list, so an additional event or another order fails as well.
    EXPECT_EQ(EventsOf("Bound"),
              (std::vector<std::string>{"Bound OnPress(true)", "Bound OnPress(false)", "Bound OnClick"}));
}

TEST_F(UIKeyNavigationTest, ASelectBindingOnAFieldIgnoresTheReleaseOfItsSubmitKey) {
    Obj<TavroEngine::GameObject> go = MakeTarget("Field", 0, 0, 20, 20);
    Obj<UIInput> field = go->AddComponent<UIInput>();
    Obj<UIKeyBinding> binding = go->AddComponent<UIKeyBinding>();
    binding->keyCode = KeyCode::Return;
    binding->action = UIKeyBinding::Action::Select;
    Steps(1);
    // OnSubmit is called directly here, so the key that the kit would report during a real submit
    // is set by hand. It is reset afterwards, so the coming frames do not start with Return as the
    // current key.
    UICamera::currentKey = KeyCode::Return;
    binding->OnSubmit(); // what the field's submit on Return runs
    UICamera::currentKey = KeyCode::None;
    EXPECT_TRUE(binding->mIgnoreUp);
    // One frame has already run, so Steps(3) covers frames 2 to 4 and the first tap, whose release
    // uses up mIgnoreUp without selecting. Steps(4) covers frames 5 to 8, where the second release
    // finds the flag cleared and selects the field.
    LoadScript(Key(3, "return", true) + Key(4, "return", false) + Key(6, "return", true) + Key(7, "return", false));
    Steps(3);
    EXPECT_EQ(NameOf(UICamera::selectedObject()), "none") << "the submitting release does not select";
    EXPECT_FALSE(binding->mIgnoreUp);
    Steps(4);
    EXPECT_EQ(NameOf(UICamera::selectedObject()), "Field");
    (void)field;
}

} // namespace
} // namespace UIInputTests
