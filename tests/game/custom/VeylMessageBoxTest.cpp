// The veyl boxes of the over-limit material choice: the answer reaches the pending question once per close, the
// owner's close answers No as the No button does, a close with no question hides the box only, and the callback
// stays set for a later close; the counts show frames used of available and the over-limit count.

#include "game/custom/UI_VeylMessageBox.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/UILabel.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Selected = UI_VeylMessageBox::Selected;
using TavroEngine::GameObject;

class VeylMessageBoxTest : public ScriptLoopTest {
protected:
    template <class Box> Obj<Box> MakeBox() {
        const Obj<GameObject> go = GameObject::Create(u"VeylBox");
        go->SetActive(false);
        return go->AddComponent<Box>();
    }
};

TEST_F(VeylMessageBoxTest, EachCloseAnswersThePendingQuestion) {
    const Obj<UI_WeaponVeylMessageBox> box = MakeBox<UI_WeaponVeylMessageBox>();
    std::vector<Selected> answers;
    box->open(u"lost with it", [&answers](Selected s) { answers.push_back(s); });
    EXPECT_TRUE(box->isOpen());
    box->onClick_Yes();
    EXPECT_FALSE(box->isOpen());
    box->close(); // the owner's back: No, to the same callback
    box->onClick_No();
    EXPECT_EQ(answers, (std::vector<Selected>{Selected::Yes, Selected::No, Selected::No}));
}

TEST_F(VeylMessageBoxTest, ACloseWithNoQuestionOnlyHidesTheBox) {
    const Obj<UI_BikeVeylMessageBox> box = MakeBox<UI_BikeVeylMessageBox>();
    box->gameObject()->SetActive(true);
    box->close();
    EXPECT_FALSE(box->isOpen());
}

TEST_F(VeylMessageBoxTest, TheCountsShowFramesAndOverLimitsEvenWithoutCompositions) {
    const Obj<UI_BikeVeylMessageBox> box = MakeBox<UI_BikeVeylMessageBox>();
    box->veylCount = GameObject::Create(u"Frames")->AddComponent<UILabel>();
    box->overLimitCount = GameObject::Create(u"OverLimit")->AddComponent<UILabel>();
    Tovrin1::Model::Bike bike;
    bike.VeylCompositionFrameCount = 0;
    bike.VeylCompositionLimitFrameCount = 3;
    bike.CompositionCount = 2;
    box->setData(bike);
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(box->veylCount->text().ToUTF8(), "0/3");
    EXPECT_EQ(box->overLimitCount->text().ToUTF8(), "2");
    ASSERT_NE(box->createList, nullptr);
    EXPECT_TRUE(box->createList->empty());
}

} // namespace
