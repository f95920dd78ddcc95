// The links by which animators and controllers hear that an asset they built from changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/UserList.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "tests/support/UserListRecorder.h"

namespace {

using namespace userlistfixtures;

// Removing an entry moves the last one into its place and tells its peer: a node its new index, a linked list the
// new position of its matching entry. Clearing a list unlinks its nodes and leaves its peer lists.
TEST(UserListTest, RemovalMovesTheLastEntryAndItsPeerLearnsWhere) {
    UserListRecorder* owner = NewRecorder('o', nullptr);
    UserListRecorder* users[3] = {NewRecorder('a', nullptr), NewRecorder('b', nullptr), NewRecorder('c', nullptr)};
    for (UserListRecorder* user : users) owner->list.AddUser(user->link);
    owner->list.AddUser(users[2]->link); // linked again: its old link goes first
    EXPECT_EQ(owner->list.GetEntryCount(), 3u);
    users[0]->link.Clear(); // a leaves: the last (c) takes its place
    EXPECT_EQ(owner->list.GetEntryCount(), 2u);
    EXPECT_EQ(users[2]->link.GetIndex(), 0);
    EXPECT_EQ(users[1]->link.GetIndex(), 1);
    users[2]->link.Clear(); // and c's recorded place was right
    EXPECT_EQ(owner->list.GetEntryCount(), 1u);
    EXPECT_EQ(users[1]->link.GetIndex(), 0);

    // Lists linked both ways: b's list leaves the owner's, c's (moved into its place) can still leave.
    owner->list.AddUserList(users[0]->list);
    owner->list.AddUserList(users[1]->list);
    owner->list.AddUserList(users[2]->list);
    EXPECT_EQ(owner->list.GetEntryCount(), 4u);
    users[0]->list.Clear();
    EXPECT_FALSE(owner->list.HasListOwnedBy(users[0]));
    users[2]->list.Clear();
    EXPECT_FALSE(owner->list.HasListOwnedBy(users[2]));
    EXPECT_TRUE(owner->list.HasListOwnedBy(users[1]));
    EXPECT_EQ(owner->list.GetEntryCount(), 2u);

    // The owner goes: its node and its link with b's list go with it.
    DestroySingleObject(owner);
    EXPECT_FALSE(users[1]->link.IsLinked());
    EXPECT_EQ(users[1]->list.GetEntryCount(), 0u);
    for (UserListRecorder* user : users) DestroySingleObject(user);
}

// The message goes to every linked user once, the last linked first, whatever the receivers unlink or destroy.
TEST(UserListTest, EveryLinkedUserHearsOnceLastFirstWhateverTheReceiversUnlink) {
    struct Case {
        const char* what;
        int unlinker, unlinked; // indices into a, b, c; -2: each unlinks itself; -1: none
        bool destroys;          // the unlinker destroys the other instead
        const char* heard;
        size_t left;
    } cases[] = {
        {"nobody unlinks", -1, -1, false, "cba", 3},
        {"each unlinks itself", -2, -2, false, "cba", 0},
        {"the last unlinks the first", 2, 0, false, "cb", 2},
        {"the last unlinks the middle", 2, 1, false, "ca", 2},
        {"the middle unlinks the last", 1, 2, false, "cba", 2},
        {"the last destroys the first", 2, 0, true, "cb", 2},
    };
    for (const Case& c : cases) {
        std::string calls;
        UserListRecorder* owner = NewRecorder('o', nullptr);
        UserListRecorder* users[3] = {NewRecorder('a', &calls), NewRecorder('b', &calls), NewRecorder('c', &calls)};
        for (UserListRecorder* user : users) owner->list.AddUser(user->link);
        if (c.unlinker == -2)
            for (UserListRecorder* user : users) user->unlinks = &user->link;
        else if (c.unlinker >= 0 && c.destroys)
            users[c.unlinker]->destroys = users[c.unlinked];
        else if (c.unlinker >= 0)
            users[c.unlinker]->unlinks = &users[c.unlinked]->link;
        owner->list.SendMessage(kOnDidModifyAvatar);
        EXPECT_EQ(calls, c.heard) << c.what;
        EXPECT_EQ(owner->list.GetEntryCount(), c.left) << c.what;
        for (int i = 0; i < 3; ++i)
            if (!(c.destroys && i == c.unlinked)) DestroySingleObject(users[i]);
        DestroySingleObject(owner);
    }
}

// A motion links the lists it is given with its users and tells them the message its caller names; destroying it
// leaves no link in any of them.
TEST(UserListTest, AMotionLinksGivenListsAndSendsTheGivenMessage) {
    std::string calls;
    UserListRecorder* users[2] = {NewRecorder('a', &calls), NewRecorder('b', &calls)};
    auto* motion = static_cast<Motion*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    motion->NotifyUsers(kOnDidModifyAvatar); // no users: nobody hears
    EXPECT_EQ(calls, "");
    for (UserListRecorder* user : users) motion->AddUserList(user->list);
    for (UserListRecorder* user : users) {
        EXPECT_TRUE(user->list.HasListOwnedBy(motion));
        EXPECT_TRUE(motion->GetUserList().HasListOwnedBy(user));
    }
    motion->NotifyUsers(kOnDidModifyAvatar); // the message the caller names
    EXPECT_EQ(calls, "ba");
    DestroySingleObject(motion);
    for (UserListRecorder* user : users) {
        EXPECT_EQ(user->list.GetEntryCount(), 0u);
        DestroySingleObject(user);
    }
}

} // namespace
