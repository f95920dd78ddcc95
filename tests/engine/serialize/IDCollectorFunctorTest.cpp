/*
 * Builds small graphs of linked test objects in memory and checks which instance IDs
 * CollectLinkedObjectIDs gathers from a starting object. The last test sends a table functor
 * through the same kind of graph, this time with write back on. AddPart sets both directions of
 * each link, so a walk that followed a weak reference would show up as extra IDs in the result.
 */
#include "engine/serialize/IDCollectorFunctor.h"

#include "engine/serialize/ObjectTransferRegistry.h"

#include <gtest/gtest.h>

#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

class IDCollectorFunctorTest : public SerializedFileFixture {
protected:
    // owner -> part; part's children; each child owned by its own owner; parents named weakly.
    SFTestPart* AddPart(SFTestOwner* owner, SFTestPart* parent) {
        SFTestPart* part = Make<SFTestPart>();
        part->m_Owner = owner;
        owner->m_Parts.push_back(PPtr<Object>(part));
        if (parent != nullptr) {
            part->m_Father = parent;
            parent->m_Children.push_back(part);
        }
        return part;
    }
};

TEST_F(IDCollectorFunctorTest, CollectsTheSubtreeButNotTheParents) {
    SFTestOwner* rootOwner = Make<SFTestOwner>();
    SFTestPart* root = AddPart(rootOwner, nullptr);
    SFTestOwner* childOwner = Make<SFTestOwner>();
    SFTestPart* child = AddPart(childOwner, root);
    SFTestOwner* leafOwner = Make<SFTestOwner>();
    SFTestPart* leaf = AddPart(leafOwner, child);
    SFTestAsset* asset = Make<SFTestAsset>();
    childOwner->m_Parts.push_back(PPtr<Object>(asset)); // strong, followed
    asset->m_Other = rootOwner; // weak (0x800): not followed

    // The walk starts in the middle of the tree. Both child's m_Father and asset's m_Other lead
    // out of the subtree, so following either would add rootOwner or root to the set.
    std::set<int32_t> collected;
    CollectLinkedObjectIDs(*childOwner, collected);
    EXPECT_EQ(collected, (std::set<int32_t>{childOwner->GetInstanceID(), child->GetInstanceID(),
                                             leafOwner->GetInstanceID(), leaf->GetInstanceID(),
                                             asset->GetInstanceID()}));
    // The walk wrote nothing back.
    EXPECT_EQ(child->m_Father.GetInstanceID(), root->GetInstanceID());
}

TEST_F(IDCollectorFunctorTest, MissingObjectsAreNotCollected) {
    SFTestOwner* owner = Make<SFTestOwner>();
    // No object has this ID, and the next entry is a null reference; neither may leave an ID in
    // the set, which still holds the starting object.
    owner->m_Parts.push_back(PPtr<Object>::FromInstanceID(-999998));
    owner->m_Parts.push_back(PPtr<Object>());
    std::set<int32_t> collected;
    CollectLinkedObjectIDs(*owner, collected);
    EXPECT_EQ(collected, (std::set<int32_t>{owner->GetInstanceID()}));
}

TEST_F(IDCollectorFunctorTest, TableFunctorRewritesThroughAWalk) {
    SFTestOwner* owner = Make<SFTestOwner>();
    SFTestPart* part = AddPart(owner, nullptr);
    // Sorted by the old ID: the part was made later, so its ID is the lower one.
    const RemapFunctorTempRemapTable::Table table = {{part->GetInstanceID(), 42}, {owner->GetInstanceID(), 1}};
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer transfer(kNoTransferFlags, true, &functor);
    TransferObject(*owner, transfer);
    EXPECT_EQ(owner->m_Parts[0].GetInstanceID(), 42);
    // The table has no entry for 0, so a null reference stays null.
    EXPECT_EQ(functor.GenerateInstanceID(0, 0), 0);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
}

} // namespace
