// The links by which animators and controllers hear that an asset they built from changed.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/UserList.h"

namespace {

struct Listener {
    char name;
    UserList* list;
    void* unlinks = nullptr; // the user this one unlinks when called (itself included)
    std::string* calls;
};

void Heard(void* user) {
    auto* self = static_cast<Listener*>(user);
    *self->calls += self->name;
    if (self->unlinks != nullptr)
        self->list->RemoveUser(self->unlinks);
}

TEST(UserListTest, EveryLinkedUserHearsOnceLastFirstWhateverTheCallbacksUnlink) {
    struct Case {
        const char* what;
        int unlinker, unlinked; // indices into a, b, c; -1 none
        const char* heard;
        size_t left;
    } cases[] = {
        {"nobody unlinks", -1, -1, "cba", 3},
        {"each unlinks itself", -2, -2, "cba", 0},
        {"the last unlinks the first", 2, 0, "cb", 2},
        {"the last unlinks the middle", 2, 1, "ca", 2},
        {"the middle unlinks the last", 1, 2, "cba", 2},
    };
    for (const Case& c : cases) {
        UserList list;
        std::string calls;
        Listener users[3] = {{'a', &list, nullptr, &calls}, {'b', &list, nullptr, &calls}, {'c', &list, nullptr, &calls}};
        for (Listener& user : users)
            list.AddUser(&user, &Heard);
        list.AddUser(&users[0], &Heard); // a user is linked once
        if (c.unlinker == -2)
            for (Listener& user : users)
                user.unlinks = &user;
        else if (c.unlinker >= 0)
            users[c.unlinker].unlinks = &users[c.unlinked];
        list.NotifyUsers();
        EXPECT_EQ(calls, c.heard) << c.what;
        EXPECT_EQ(list.GetUserCount(), c.left) << c.what;
    }
}

} // namespace
