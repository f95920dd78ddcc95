// The remembering cast must answer exactly as dynamic_cast does whatever order sources come in: the same dynamic
// type from different subobjects (a repeated base), virtual bases, failures, and types taking turns.

#include <gtest/gtest.h>

#include "engine/core/object/base/RememberedCast.h"

namespace {

struct Root {
    virtual ~Root() = default;
    int root = 0;
};
struct Left : Root {
    int left = 1;
};
struct Right : Root {
    int right = 2;
};
// Two Root subobjects: a cast from each must land in the part it came through.
struct Both : Left, Right {
    int both = 3;
};
struct Shared {
    virtual ~Shared() = default;
    int shared = 4;
};
struct ViaA : virtual Shared {
    int a = 5;
};
struct ViaB : virtual Shared {
    int b = 6;
};
struct Diamond : ViaA, ViaB {
    int diamond = 7;
};
struct Unrelated : Root {};

} // namespace

TEST(RememberedCastTest, AnswersAsDynamicCastForEverySourceAndOrder) {
    Both both;
    Diamond diamond;
    Left left;
    Unrelated unrelated;
    Root* fromLeftOfBoth = static_cast<Left*>(&both);
    Root* fromRightOfBoth = static_cast<Right*>(&both);
    Root* roots[] = {fromLeftOfBoth, fromRightOfBoth, &left, &unrelated, fromRightOfBoth, fromLeftOfBoth, &left};
    // Twice over, so each source is also asked right after itself and after every other one.
    for (int round = 0; round < 2; ++round) {
        for (Root* r : roots) {
            EXPECT_EQ(RememberedCast<Left>(r), dynamic_cast<Left*>(r));
            EXPECT_EQ(RememberedCast<Right>(r), dynamic_cast<Right*>(r));
            EXPECT_EQ(RememberedCast<Both>(r), dynamic_cast<Both*>(r));
            EXPECT_EQ(RememberedCast<Unrelated>(r), dynamic_cast<Unrelated*>(r));
            EXPECT_EQ(RememberedCast<Left>(r), dynamic_cast<Left*>(r)) << "asked again";
        }
    }
    EXPECT_EQ(RememberedCast<Right>(fromLeftOfBoth), static_cast<Right*>(&both)) << "a cross cast to the other part";

    Shared* shared = &diamond;
    ViaB* viaB = &diamond;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RememberedCast<ViaA>(shared), static_cast<ViaA*>(&diamond));
        EXPECT_EQ(RememberedCast<ViaA>(viaB), static_cast<ViaA*>(&diamond));
        EXPECT_EQ(RememberedCast<Diamond>(shared), &diamond);
    }
    const Root* constRoot = &left;
    EXPECT_EQ(RememberedCast<const Left>(constRoot), &left);
    EXPECT_EQ(RememberedCast<Left>(static_cast<Root*>(nullptr)), nullptr);
}
