// The older customisation mode's sub-sequence base and selection list: a sequence without an owner neither runs
// nor leaves a wait that nothing clears; the base ends after its first update; the list's wrapping indexes, its
// refused current index and removal.

#include <gtest/gtest.h>

#include "game/custom/legacy/cSubSequence.h"
#include "game/model/cPlayerWealth.h"
#include "game/gui3d/common/cCommonString.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

namespace Gui3DTests {

using Tovrin1::Custom::cSelectionList;
using Tovrin1::Custom::cSubSequence;

enum class ePhase { A, B };

class Phase : public cSubSequence<ePhase> {
public:
    ePhase getNextPhase() override { return ePhase::B; }
};

TEST(SubSequenceTest, WithoutAnOwnerNoWaitIsLeftBehind) {
    auto seq = std::make_shared<Phase>();
    LogCapture log;
    seq->startButtonWait();
    EXPECT_TRUE(log.Contains("Parent is null."));
    // Nothing could ever clear a wait without its coroutine: it is not begun.
    EXPECT_FALSE(seq->IsButtonWait());
    EXPECT_TRUE(seq->isEnd()); // the base ends after its first update
}

class OwnedPhase : public cSubSequence<ePhase> {
public:
    explicit OwnedPhase(Obj<TavroEngine::ScriptBehaviour> owner) : cSubSequence(std::move(owner)) {}
    ePhase getNextPhase() override { return ePhase::B; }
};

class SubSequenceOwnerTest : public Gui3DTest {};

// With an owner the wait holds over the frames until a tap; a sub-sequence no shared_ptr holds could not be reached
// by its wait, so it begins none (its flag would otherwise stay set for good).
TEST_F(SubSequenceOwnerTest, AWaitHoldsOnlyForASubSequenceItCanReach) {
    const Obj<TavroEngine::GameObject> host = TavroEngine::GameObject::Create(System::String(u"owner"));
    const Obj<TavroEngine::ScriptBehaviour> owner = host->AddComponent<mbCommonString>();
    auto held = std::make_shared<OwnedPhase>(owner);
    held->startButtonWait();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(held->IsButtonWait()) << "no tap yet";
    LogCapture log;
    OwnedPhase loose(owner);
    loose.startButtonWait();
    Frame();
    EXPECT_FALSE(loose.IsButtonWait());
    EXPECT_TRUE(log.Contains("held by a shared_ptr"));
}

TEST(SubSequenceTest, IndexesWrapAroundTheList) {
    cSelectionList<int32_t> list;
    EXPECT_EQ(list.getData(0), 0); // empty: no data
    const std::vector<int32_t> three{10, 20, 30};
    list.addArray(&three);
    list.addArray(nullptr);
    const std::pair<int32_t, int32_t> rows[] = {{0, 10}, {2, 30}, {-1, 30}, {3, 10}, {7, 20}, {-4, 30}, {-7, 30}};
    for (const auto& [index, data] : rows)
        EXPECT_EQ(list.getData(index), data) << index;
}

TEST(SubSequenceTest, TheCurrentEntryRefusesStrangersAndWrapsAfterARemoval) {
    cSelectionList<int32_t> list;
    for (int32_t v : {10, 20, 30})
        list.add(v);
    list.setCurrentIndex(2);
    LogCapture log;
    list.setCurrentIndex(3);
    list.setCurrentData(99);
    EXPECT_TRUE(log.Contains("index 3 refused"));
    EXPECT_TRUE(log.Contains("index -1 refused"));
    EXPECT_EQ(list.getCurrentIndex(), 2);
    // The current entry removed: the index stays and wraps to the first.
    EXPECT_TRUE(list.remove(30));
    EXPECT_FALSE(list.remove(30));
    EXPECT_EQ(list.getCurrentData(), 10);
    list.setCurrentData(20);
    EXPECT_EQ(list.getCurrentIndex(), 1);
}

} // namespace Gui3DTests

namespace Gui3DTests {
// The game model's ingredient box is a selection list of its pieces: the list, its current entry and removal.
TEST(SubSequenceTest, TheIngredientBoxIsASelectionListOfItsPieces) {
    Tovrin1::GM::cIngredientBox box;
    box.add(Tovrin1::Model::eIngredient(5), 2);
    auto odd = std::make_shared<Tovrin1::GM::cIngredient>();
    odd->initialize(7);
    box.add(odd);
    cSelectionList<std::shared_ptr<Tovrin1::GM::cIngredient>>& list = box;
    ASSERT_EQ(list.getList().size(), 3u);
    EXPECT_EQ(list.getCurrentData()->getID(), 5);
    list.setCurrentData(odd);
    EXPECT_EQ(list.getCurrentIndex(), 2);
    EXPECT_EQ(list.getData(-1), odd);
    EXPECT_TRUE(box.isGotten(Tovrin1::Model::eIngredient(7)));
    EXPECT_TRUE(list.remove(odd));
    EXPECT_EQ(box.getNumber(Tovrin1::Model::eIngredient(7)), 0);
    EXPECT_EQ(box.getNumber(Tovrin1::Model::eIngredient(5)), 2);
}
} // namespace Gui3DTests
