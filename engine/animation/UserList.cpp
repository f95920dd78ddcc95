#include "engine/animation/UserList.h"

#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageDefinition.h"

void UserList::AddUser(UserListNode& node) {
    node.Clear();
    const int32_t index = static_cast<int32_t>(m_Entries.size());
    // A failed growth (reported by the array) leaves the node unlinked rather than pointing at no entry.
    if (!m_Entries.push_back({&node, -1}))
        return;
    node.m_List = this;
    node.m_Index = index;
}

void UserList::AddUserList(UserList& other) {
    if (&other == this)
        return;
    const int32_t here = static_cast<int32_t>(m_Entries.size());
    const int32_t there = static_cast<int32_t>(other.m_Entries.size());
    // Both entries or neither: a one-sided link would be left behind when the other side goes away.
    if (!m_Entries.push_back({&other, there}))
        return;
    if (!other.m_Entries.push_back({this, here}))
        m_Entries.pop_back();
}

void UserList::RemoveEntry(int32_t index) {
    if (index < 0 || size_t(index) >= m_Entries.size())
        return;
    const size_t last = m_Entries.size() - 1;
    if (size_t(index) != last) {
        const Entry moved = m_Entries[last];
        m_Entries[size_t(index)] = moved;
        if (moved.index == -1)
            static_cast<UserListNode*>(moved.peer)->m_Index = index;
        else
            static_cast<UserList*>(moved.peer)->m_Entries[size_t(moved.index)].index = index;
    }
    m_Entries.pop_back();
}

void UserList::Clear() {
    // From the back, so that the positions the peers hold of the remaining entries stay true.
    while (!m_Entries.empty()) {
        const Entry entry = m_Entries.back();
        m_Entries.pop_back();
        if (entry.index == -1) {
            auto* node = static_cast<UserListNode*>(entry.peer);
            node->m_List = nullptr;
            node->m_Index = -1;
        } else {
            static_cast<UserList*>(entry.peer)->RemoveEntry(entry.index);
        }
    }
    m_Entries.clear();
}

Object* UserList::PeerOwner(const Entry& entry) const {
    return entry.index == -1 ? static_cast<UserListNode*>(entry.peer)->m_Owner
                             : static_cast<UserList*>(entry.peer)->m_Owner;
}

bool UserList::HasNode(const UserListNode& node) const { return node.m_List == this; }

bool UserList::HasListOwnedBy(const Object* owner) const {
    for (const Entry& entry : m_Entries)
        if (entry.index != -1 && static_cast<UserList*>(entry.peer)->m_Owner == owner)
            return true;
    return false;
}

void UserList::SendMessage(const MessageDefinition& message) {
    if (m_Entries.empty())
        return;
    // The peers as they are now, each with its owner's ID: a receiver may unlink entries (the removal moves the last
    // entry into the gap, which would bring a visited one back in front of the walk) or destroy objects. Each peer
    // is told only while it is still linked here and its owner still exists.
    struct Pending {
        void* peer;
        int32_t owner;
    };
    std::vector<Pending> pending;
    pending.reserve(m_Entries.size());
    for (const Entry& entry : m_Entries) {
        Object* owner = PeerOwner(entry);
        pending.push_back({entry.peer, owner != nullptr ? owner->GetInstanceID() : 0});
    }
    for (size_t i = pending.size(); i > 0; --i) {
        const Pending& next = pending[i - 1];
        bool linked = false;
        for (const Entry& entry : m_Entries)
            linked = linked || entry.peer == next.peer;
        Object* owner = linked && next.owner != 0 ? Object::IDToPointer(next.owner) : nullptr;
        if (owner == nullptr)
            continue;
        MessageArgument none;
        GameObject::SendMessageToObject(*owner, message, none);
    }
}

void UserListNode::Clear() {
    if (m_List == nullptr)
        return;
    m_List->RemoveEntry(m_Index);
    m_List = nullptr;
    m_Index = -1;
}
