#pragma once

// An intrusive doubly linked list node embedded in the object it stands for, and the circular list with its own
// head that such nodes join. A node in no list has both links null; an empty list's head links to itself.
template <typename T> class List;

template <typename T> class ListNode {
public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    // A node never outlives its membership: the owner may be freed while still listed (after a failed removal),
    // and the list must not keep pointing at it.
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    // Unlinks the node from whatever list holds it and clears both links; an unlinked node is left alone.
    void RemoveFromList() {
        if (m_Next == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }
    // Links this (unlinked) node in just before `position`.
    void InsertBefore(ListNode& position) {
        m_Next = &position;
        m_Previous = position.m_Previous;
        m_Previous->m_Next = this;
        position.m_Previous = this;
    }

    T* GetData() const { return m_Owner; }
    void SetData(T* owner) { m_Owner = owner; }
    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrevious() const { return m_Previous; }

private:
    friend class List<T>;
    ListNode* m_Previous = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

template <typename T> class List {
public:
    using Node = ListNode<T>;

    List() { m_Root.m_Previous = m_Root.m_Next = &m_Root; }
    // The nodes are released (links cleared) so that none keeps pointing at the dead head.
    ~List() { clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool empty() const { return m_Root.m_Next == &m_Root; }
    Node* front() const { return empty() ? nullptr : m_Root.m_Next; }
    Node* back() const { return empty() ? nullptr : m_Root.m_Previous; }
    Node* begin() const { return m_Root.m_Next; }
    const Node* end() const { return &m_Root; }

    // Moves the node (from any list) to the end of this one.
    void push_back(Node& node) {
        node.RemoveFromList();
        node.InsertBefore(m_Root);
    }
    // Moves every node of `other`, in order, to the end of this list; `other` becomes empty.
    void append(List& other) {
        if (other.empty() || &other == this)
            return;
        Node* first = other.m_Root.m_Next;
        Node* last = other.m_Root.m_Previous;
        other.m_Root.m_Previous = other.m_Root.m_Next = &other.m_Root;
        first->m_Previous = m_Root.m_Previous;
        m_Root.m_Previous->m_Next = first;
        last->m_Next = &m_Root;
        m_Root.m_Previous = last;
    }
    // Unlinks every node (clearing its links); the list becomes empty.
    void clear() {
        Node* node = m_Root.m_Next;
        while (node != &m_Root) {
            Node* next = node->m_Next;
            node->m_Previous = nullptr;
            node->m_Next = nullptr;
            node = next;
        }
        m_Root.m_Previous = m_Root.m_Next = &m_Root;
    }

private:
    Node m_Root;
};
