#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object/messages/ClassMessageTable.h"
#include "engine/core/object/messages/MessageDefinition.h"

// The closed message tables: dense message IDs, each class's handlers with its bases' folded in, and a bit
// matrix of class ID x message ID, so that "does class C take message M" is one bit test and delivery one
// indirect call.
class MessageHandler {
public:
    // Collects the list's definitions by name (reporting conflicting ones; the first stays in force), gives them
    // IDs 0, 1, ... in byte-wise name order and writes the IDs back into the registered definitions.
    void AssignMessageIds(MessageDefinitionList& definitions);
    // Takes the closed per-class tables and builds the bit matrix (reporting parameter-type mismatches).
    void BuildClassMatrix(const std::vector<ClassMessageTable>& tables);

    // Bit (classID + messageID * class count); false outside the matrix.
    bool ClassHandles(int32_t classID, int32_t messageID) const {
        if (uint32_t(classID) >= uint32_t(m_ClassCount) || uint32_t(messageID) >= uint32_t(m_MessageCount))
            return false;
        const size_t bit = size_t(classID) + size_t(messageID) * size_t(m_ClassCount);
        return ((m_HandledBits[bit >> 5] >> (bit & 31)) & 1u) != 0;
    }
    // Switches one class's bit; nothing outside the matrix. A component that must not hear its own notifications
    // switches its class off around the send, so every instance of the class stays silent for that call.
    void SetClassHandles(int32_t classID, int32_t messageID, bool handles) {
        if (uint32_t(classID) >= uint32_t(m_ClassCount) || uint32_t(messageID) >= uint32_t(m_MessageCount))
            return;
        const size_t bit = size_t(classID) + size_t(messageID) * size_t(m_ClassCount);
        if (handles)
            m_HandledBits[bit >> 5] |= 1u << (bit & 31);
        else
            m_HandledBits[bit >> 5] &= ~(1u << (bit & 31));
    }
    bool ReceiverAccepts(Object* receiver, int32_t classID, int32_t messageID) const;
    // Delivery to one receiver of the given class: the bit test, then the class table's dispatch.
    void HandleMessage(Object* receiver, int32_t classID, int32_t messageID, MessageArgument& argument) const;

    const ClassMessageTable* GetClassTable(int32_t classID) const;
    // Unknown IDs give "", 0 and a definition with ID -1.
    const char* GetMessageName(int32_t messageID) const;
    int32_t GetMessageParameterType(int32_t messageID) const;
    MessageDefinition GetDefinition(int32_t messageID) const;
    // -1 when no message has that name.
    int32_t MessageNameToID(const char* name) const;

    int32_t GetMessageCount() const { return m_MessageCount; }
    int32_t GetClassCount() const { return m_ClassCount; }

private:
    std::vector<uint32_t> m_HandledBits;
    size_t m_BitCount = 0;
    size_t m_WordCount = 0;
    std::vector<ClassMessageTable> m_ClassTables;
    int32_t m_ClassCount = 0;
    int32_t m_MessageCount = 0;
    std::vector<MessageDefinition> m_Definitions;             // indexed by message ID
    std::vector<std::pair<const char*, int32_t>> m_IDsByName; // sorted by name, byte-wise
};

// The registration table: per-class tables filled while the classes initialise. It is kept after closing, so a
// registration made later takes effect at a further closing together with all the earlier ones.
class MessageHandlerRegistration {
public:
    // Grows the table to cover the class (and at least every component class); refuses messages without an ID.
    void RegisterHandler(int32_t classID, const MessageDefinition& definition, MessageHandlerFunction handler,
                         int32_t parameterType);
    void RegisterFallback(int32_t classID, MessageHandlerFunction fallback, MessageAcceptQuery acceptQuery);
    // Folds each registered class's base-class tables into a copy of its own (nearest base first) and hands the
    // result to the handler's matrix.
    void Close(MessageHandler& handler);

    const std::vector<ClassMessageTable>& GetTables() const { return m_Tables; }

private:
    bool Grow(int32_t classID);
    std::vector<ClassMessageTable> m_Tables;
};

// The process-wide handler; null before CreateMessageHandler and after DestroyMessageHandler.
MessageHandler* GetMessageHandler();
// Engine start (without graphics): creates the handler and the registration table and assigns the message IDs.
void CreateMessageHandler();
// Called from class initialisation callbacks, after CreateMessageHandler.
void RegisterMessageHandler(int32_t classID, const MessageDefinition& definition, MessageHandlerFunction handler,
                            int32_t parameterType);
void RegisterFallbackMessageHandler(int32_t classID, MessageHandlerFunction fallback, MessageAcceptQuery acceptQuery);
// Engine start (with graphics), after the post-initialise callbacks: closes the tables.
void CloseMessageHandlers();
// Clean-up: frees the handler and the registration table (nothing when already freed).
void DestroyMessageHandler();
// The highest class ID among the registered component classes (class 2 and its descendants); 0 while unknown.
int32_t GetHighestComponentClassID();
