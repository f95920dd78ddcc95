/*
 * Checks how PPtrRemapTransfer walks the references in a value, passes each ID with the current
 * meta flags to a functor and, if write back is on, stores the answer. It also covers the lookup
 * in RemapFunctorTempRemapTable and the stack of meta flags.
 */
#include "engine/serialize/PPtrRemapTransfer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/serialize/SerializeTestTypes.h"
#include "tests/support/LogCapture.h"

namespace {

class RecordingFunctor : public GenerateIDFunctor {
public:
    // Logs each call and shifts non-null IDs by 1000, so a written answer can be told from the
    // original: -10 becomes 990, while 0 stays 0.
    int32_t GenerateInstanceID(int32_t id, int32_t metaFlags) override {
        seen.push_back({id, metaFlags});
        return id == 0 ? 0 : id + 1000;
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
};

} // namespace

TEST(PPtrRemapTransfer, VisitsEveryReferenceWithInheritedMetaFlags) {
    EveryField value = MakeEveryField();
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, false, &functor);
    transfer.Transfer(value, "Base");
    // Pairs of ID and flags in visiting order, which the comparison also checks. The null
    // reference is reported too, as {0, 0x800}.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {-42, 0x800}, {0, 0x800}, {-10, 0x10041}, {-12, 0x10041}, {2000, 0}};
    EXPECT_EQ(functor.seen, expected);
    EXPECT_TRUE(value == MakeEveryField()) << "without write back nothing changes";
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(transfer.GetMetaFlags(), 0);
}

TEST(PPtrRemapTransfer, WriteBackStoresTheAnswersAndCloningSkipsHierarchyLinks) {
    GameObjectLike gameObject;
    gameObject.m_Component = {{4, ComponentRef{-10}}, {4, ComponentRef{0}}};
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, true, &functor);
    transfer.Transfer(gameObject, "Base");
    EXPECT_EQ(gameObject.m_Component[0].second.instanceID, 990);
    EXPECT_EQ(gameObject.m_Component[1].second.instanceID, 0);

    // The write back above left IDs 990 and 0 here; with the cloning flag the functor is not
    // called for either.
    RecordingFunctor cloning;
    PPtrRemapTransfer cloneTransfer(kIsCloningObject, true, &cloning);
    cloneTransfer.Transfer(gameObject, "Base");
    EXPECT_TRUE(cloning.seen.empty());
}

TEST(RemapFunctorTempRemapTable, AnswersMappedIDsAndLeavesOthers) {
    const RemapFunctorTempRemapTable::Table table = {{-20, -120}, {-4, -104}, {8, 108}};
    RemapFunctorTempRemapTable functor(table);
    // Besides the mapped IDs, the cases probe below the first key, beside a key on either side and
    // beyond the last, where a search in a sorted table could pick a neighbour.
    struct Case {
        int32_t in, out;
    } cases[] = {{-20, -120}, {-4, -104}, {8, 108}, {0, 0}, {-21, -21}, {7, 7}, {9, 9}, {1000, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(functor.GenerateInstanceID(c.in, 0), c.out) << c.in;

    // Zero gets no special treatment: it is replaced when the table lists it.
    const RemapFunctorTempRemapTable::Table withZero = {{0, 50}};
    RemapFunctorTempRemapTable zero(withZero);
    EXPECT_EQ(zero.GenerateInstanceID(0, 0), 50);
}

TEST(PPtrRemapTransfer, UnbalancedPopKeepsTheBottomEntry) {
    PPtrRemapTransfer transfer(0, false);
    transfer.PushMetaFlag(0x40);
    transfer.PushMetaFlag(0x1);
    // A pushed flag is combined with those below it: 0x40 | 0x1 = 0x41.
    EXPECT_EQ(transfer.GetMetaFlags(), 0x41);
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();
    // Capture starts after the two matched pops, so the message can only come from the third.
    LogCapture log;
    transfer.PopMetaFlag();
    EXPECT_TRUE(log.Contains("PopMetaFlag without a matching PushMetaFlag"));
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(transfer.GetMetaFlags(), 0);
}
