#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/utility/DynamicArray.h"

class Object;
class MessageDefinition;
class UserListNode;

// The links between objects that built runtime data from another object and that object: an animator to its avatar
// and its controller (a UserListNode, one link held by the user), a controller to the clips it plays (two lists
// linked both ways). When the object changes or goes away it sends a message ("OnDidModifyAvatar",
// "OnDidModifyMotion", "OnDidModifyAnimatorController") to the owner of every peer, and the owners drop what they
// built. Each entry records the peer and, for a link between two lists, the position of the matching entry in the
// peer list (-1: the peer is a node), so that removing any entry moves the last one into its place and tells its peer
// the new position. A list or node that goes away unlinks everything it holds. Main thread.
class UserList {
public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Links the node (after clearing its old link): the node learns this list and its entry's position.
    void AddUser(UserListNode& node);
    // A link both ways: each list gets an entry for the other.
    void AddUserList(UserList& other);
    // Removes entry `index`; the last entry takes its place and its peer learns the new position.
    void RemoveEntry(int32_t index);
    // Unlinks every node and removes the matching entry from every peer list, then releases the entries.
    void Clear();
    void Reserve(size_t count) { m_Entries.reserve(count); }
    // Sends the message to the owner of every peer, from the last entry to the first. A receiver may unlink itself
    // or any other entry (or destroy its object): no entry is visited twice, and one unlinked before its turn is
    // not visited; one linked during the walk waits for the next message.
    void SendMessage(const MessageDefinition& message);

    Object* GetOwner() const { return m_Owner; }
    size_t GetEntryCount() const { return m_Entries.size(); }
    // Whether the node, or a list owned by `owner`, is linked here.
    bool HasNode(const UserListNode& node) const;
    bool HasListOwnedBy(const Object* owner) const;

private:
    friend class UserListNode;
    struct Entry {
        void* peer;    // a UserListNode when index is -1, else a UserList
        int32_t index; // the matching entry's position in the peer list, -1 for a node
    };
    Object* PeerOwner(const Entry& entry) const;

    Object* m_Owner;
    DynamicArray<Entry> m_Entries{kMemDynamicArray};
};

// One link held by an object that uses one other object (an animator's link to its avatar, to its controller).
class UserListNode {
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Leaves the list it is linked into, if any.
    void Clear();
    bool IsLinked() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; } // its entry's position in the list, -1 unlinked
    Object* GetOwner() const { return m_Owner; }

private:
    friend class UserList;
    Object* m_Owner;
    UserList* m_List = nullptr;
    int32_t m_Index = -1;
};
