/*
 * Turns the registered definitions into dense message IDs, and the registered handlers into a
 * class-by-message bit matrix. CreateMessageHandler has to come first, because it assigns the IDs
 * that handler registrations are stored under. Handlers and fallbacks are then collected per
 * class, and CloseMessageHandlers fills derived classes from their bases and builds the matrix.
 * After that, HandleMessage dispatches through the receiver class's table. Message names are kept
 * as pointers, so the strings must outlive the handler.
 */
#include "engine/core/object/messages/MessageHandler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/base/Object.h"

namespace {

// Compares the text, not the address, so equal names from different translation units meet in one
// map entry.
struct CStringLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// A null class name equals only another null, and strcmp never sees one.
bool SameScriptClass(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

void ReportError(const std::string& text) {
    DebugStringToFile(text.c_str(), 0, "", 0, kError);
}


MessageHandler* gMessageHandler = nullptr;
MessageHandlerRegistration* gRegistration = nullptr;
// Zero means not found yet; see GetHighestComponentClassID.
int32_t gHighestComponentClassID = 0;

} // namespace

// --- MessageHandler ----------------------------------------------------------------------------------------------

void MessageHandler::AssignMessageIds(MessageDefinitionList& definitions) {
    // The map both merges definitions of the same name and sorts them. Its values are unregistered
    // copies, so the list being walked stays unchanged.
    std::map<const char*, MessageDefinition, CStringLess> collected;
    for (const MessageDefinition* d = definitions.First(); d != nullptr; d = d->NextRegistered()) {
        if ((d->options & kDontAssignMessageID) != 0 || d->name == nullptr)
            continue;
        auto found = collected.find(d->name);
        if (found == collected.end()) {
            collected.emplace(d->name, *d);
            continue;
        }
        // The first definition of a name wins. A later one that disagrees is reported, but it
        // still shares the ID.
        const MessageDefinition& kept = found->second;
        const std::string definitionsText = std::string("There are conflicting definitions of the message: ") +
                                            d->name +
                                            ". The parameter of one message has to be the same across all "
                                            "definitions of that message.";
        if (kept.parameterType != d->parameterType)
            ReportError(definitionsText);
        if (!SameScriptClass(kept.scriptParameterClass, d->scriptParameterClass))
            ReportError(definitionsText);
        if (kept.options != d->options)
            ReportError(std::string("There are conflicting options of the message: ") + d->name);
    }

    m_Definitions.clear();
    m_IDsByName.clear();
    m_Definitions.reserve(collected.size());
    m_IDsByName.reserve(collected.size());
    int32_t nextID = 0;
    // Walking the map in name order makes a definition's position in m_Definitions equal its ID
    // and leaves m_IDsByName sorted for the binary search. If "OnB" registers before "OnA", "OnA"
    // still gets 0 and "OnB" 1.
    for (auto& entry : collected) {
        entry.second.messageID = nextID;
        m_Definitions.push_back(entry.second);
        m_IDsByName.emplace_back(entry.second.name, nextID);
        ++nextID;
    }
    m_MessageCount = nextID;

    // The IDs so far exist only in the copies, so this pass writes them back to the registered
    // definitions, duplicates included. It looks names up in m_IDsByName and therefore has to
    // follow the loop that fills it.
    for (MessageDefinition* d = definitions.First(); d != nullptr; d = d->NextRegistered()) {
        if ((d->options & kDontAssignMessageID) != 0 || d->name == nullptr)
            d->messageID = -1;
        else
            d->messageID = MessageNameToID(d->name);
    }
}

void MessageHandler::BuildClassMatrix(const std::vector<ClassMessageTable>& tables) {
    m_ClassTables = tables;
    m_MessageCount = int32_t(m_IDsByName.size());
    m_ClassCount = int32_t(tables.size());
    m_BitCount = size_t(m_ClassCount) * size_t(m_MessageCount);
    // Rounds up to whole 32-bit words: 70 bits give (70 + 31) / 32 = 3 words.
    m_WordCount = (m_BitCount + 31) / 32;
    m_HandledBits.assign(m_WordCount, 0u);
    for (int32_t c = 0; c < m_ClassCount; ++c) {
        const ClassMessageTable& table = m_ClassTables[size_t(c)];
        for (int32_t m = 0; m < m_MessageCount; ++m) {
            const MessageDefinition& definition = m_Definitions[size_t(m)];
            if (!table.HasHandlerFor(definition))
                continue;
            const int32_t classType = table.GetParameterType(m);
            // A message past the table's length or a recorded type of 0 passes without comparison.
            // Any other type must equal the definition's; if not, the bit stays clear and the
            // mismatch is reported.
            if (m >= table.GetLength() || classType == 0 || classType == definition.parameterType) {
                // The classes of one message lie next to each other. With 10 classes, class 3 and
                // message 4 give bit 3 + 4 * 10 = 43, which is bit 11 of word 1.
                const size_t bit = size_t(c) + size_t(m) * size_t(m_ClassCount);
                m_HandledBits[bit >> 5] |= 1u << (bit & 31);
            } else {
                char text[4096];
                std::snprintf(text, sizeof(text),
                              "The message: %s in the class with classID: %d uses a parameter type that is "
                              "different from the message's parameter type: %d != %d.",
                              definition.name, c, classType, definition.parameterType);
                ReportError(text);
            }
        }
    }
}

// Asks the class's table about this particular receiver, without consulting the matrix. An unknown
// class or message ID answers false.
bool MessageHandler::ReceiverAccepts(Object* receiver, int32_t classID, int32_t messageID) const {
    const ClassMessageTable* table = GetClassTable(classID);
    if (table == nullptr || messageID < 0 || messageID >= m_MessageCount)
        return false;
    return table->ReceiverAccepts(receiver, m_Definitions[size_t(messageID)]);
}

void MessageHandler::HandleMessage(Object* receiver, int32_t classID, int32_t messageID,
                                   MessageArgument& argument) const {
    // A message the class does not handle is dropped silently, leaving the argument untouched.
    if (ClassHandles(classID, messageID))
        m_ClassTables[size_t(classID)].Dispatch(receiver, messageID, argument);
}

const ClassMessageTable* MessageHandler::GetClassTable(int32_t classID) const {
    return classID >= 0 && classID < m_ClassCount ? &m_ClassTables[size_t(classID)] : nullptr;
}

const char* MessageHandler::GetMessageName(int32_t messageID) const {
    return messageID >= 0 && messageID < m_MessageCount ? m_Definitions[size_t(messageID)].name : "";
}

int32_t MessageHandler::GetMessageParameterType(int32_t messageID) const {
    return messageID >= 0 && messageID < m_MessageCount ? m_Definitions[size_t(messageID)].parameterType : 0;
}

MessageDefinition MessageHandler::GetDefinition(int32_t messageID) const {
    // An ID out of range gives a default definition, recognisable by its null name and ID -1.
    return messageID >= 0 && messageID < m_MessageCount ? m_Definitions[size_t(messageID)] : MessageDefinition();
}

int32_t MessageHandler::MessageNameToID(const char* name) const {
    if (name == nullptr)
        return -1;
    // lower_bound stops at the first name not less than the key, which may be a different name or
    // the end, hence the equality test before the ID is returned. It needs the same strcmp order
    // that CStringLess gave the entries.
    auto it = std::lower_bound(m_IDsByName.begin(), m_IDsByName.end(), name,
                               [](const std::pair<const char*, int32_t>& entry, const char* key) {
                                   return std::strcmp(entry.first, key) < 0;
                               });
    return it != m_IDsByName.end() && std::strcmp(it->first, name) == 0 ? it->second : -1;
}

// --- Registration ------------------------------------------------------------------------------------------------

bool MessageHandlerRegistration::Grow(int32_t classID) {
    if (classID < 0 || classID > Object::kMaxClassID) {
        const std::string text =
            "Message handlers cannot be registered for class ID " + std::to_string(classID) + ": not a class ID";
        ReportError(text);
        return false;
    }
    // Makes room up to the highest component class at once, so later component registrations
    // seldom resize. Registering class 20 when the highest component is 300 gives 301 tables.
    const size_t wanted = size_t(std::max(classID, GetHighestComponentClassID())) + 1;
    if (m_Tables.size() < wanted)
        m_Tables.resize(wanted);
    return true;
}

void MessageHandlerRegistration::RegisterHandler(int32_t classID, const MessageDefinition& definition,
                                                 MessageHandlerFunction handler, int32_t parameterType) {
    // The ID serves as the handler's slot in the class table, so a definition still at -1 has
    // nowhere to go and the registration is dropped with an error.
    if (definition.messageID < 0) {
        ReportError(std::string("A handler cannot be registered for the message ") +
                    (definition.name != nullptr ? definition.name : "(unnamed)") +
                    ": it has no message ID (IDs are assigned when the message handler is created, and some "
                    "messages never get one)");
        return;
    }
    if (!Grow(classID))
        return;
    m_Tables[size_t(classID)].SetHandler(definition.messageID, handler, parameterType);
}

void MessageHandlerRegistration::RegisterFallback(int32_t classID, MessageHandlerFunction fallback,
                                                  MessageAcceptQuery acceptQuery) {
    // A fallback belongs to the class as a whole, so unlike a handler it needs no message ID.
    if (!Grow(classID))
        return;
    m_Tables[size_t(classID)].SetFallback(fallback, acceptQuery);
}

void MessageHandlerRegistration::Close(MessageHandler& handler) {
    std::vector<int32_t> classes;
    Object::FindAllDerivedClasses(0, &classes, false);
    // Takes the last entry as the highest class ID, which relies on the classes being returned in
    // ascending order. With no classes there is still one table.
    const int32_t classCount = classes.empty() ? 1 : classes.back() + 1;
    // Makes the table index match the class ID for the whole range: missing tables are added
    // empty, and those past the last known class are cut.
    m_Tables.resize(size_t(classCount));
    // Inheritance works on a copy: the registrations themselves stay as registered, so that a further closing
    // (after late registrations) starts again from every registration, not only from the late ones.
    std::vector<ClassMessageTable> closed = m_Tables;
    // Bases are read from m_Tables and results written to `closed`, so the order in which classes
    // are visited does not matter. The walk up the bases ends before class ID 0, so handlers
    // registered for 0 itself are not passed down.
    for (int32_t c = 0; c < classCount; ++c) {
        // Class IDs may have gaps; an ID without a class has no bases to walk.
        if (Object::ClassIDToRTTI(c) == nullptr)
            continue;
        // Nearest base first; only empty slots are filled, so the handler closest to the class wins.
        for (int32_t b = Object::GetSuperClassID(c); b != 0 && b < classCount; b = Object::GetSuperClassID(b))
            closed[size_t(c)].InheritFrom(m_Tables[size_t(b)]);
    }
    handler.BuildClassMatrix(closed);
}

// --- Process-wide handler ----------------------------------------------------------------------------------------

MessageHandler* GetMessageHandler() {
    return gMessageHandler;
}

// A repeated call keeps both objects, with their registrations, and only assigns the IDs again
// from the current list.
void CreateMessageHandler() {
    if (gMessageHandler == nullptr)
        gMessageHandler = TAVRO_NEW(MessageHandler, kMemBaseObject)();
    if (gRegistration == nullptr)
        gRegistration = TAVRO_NEW(MessageHandlerRegistration, kMemBaseObject)();
    gMessageHandler->AssignMessageIds(GetRegisteredMessageDefinitions());
}

void RegisterMessageHandler(int32_t classID, const MessageDefinition& definition, MessageHandlerFunction handler,
                            int32_t parameterType) {
    if (gRegistration == nullptr) {
        ErrorString("RegisterMessageHandler: the message handler has not been created");
        return;
    }
    gRegistration->RegisterHandler(classID, definition, handler, parameterType);
}

void RegisterFallbackMessageHandler(int32_t classID, MessageHandlerFunction fallback, MessageAcceptQuery acceptQuery) {
    if (gRegistration == nullptr) {
        ErrorString("RegisterFallbackMessageHandler: the message handler has not been created");
        return;
    }
    gRegistration->RegisterFallback(classID, fallback, acceptQuery);
}

void CloseMessageHandlers() {
    if (gRegistration == nullptr || gMessageHandler == nullptr) {
        ErrorString("CloseMessageHandlers: the message handler has not been created");
        return;
    }
    // The registration object stays alive, so handlers can be added later and closed again, which
    // rebuilds the whole matrix.
    gRegistration->Close(*gMessageHandler);
}

void DestroyMessageHandler() {
    TAVRO_DELETE(gMessageHandler, kMemBaseObject);
    // The null pointers make later registrations report an error and let CreateMessageHandler
    // start afresh.
    gMessageHandler = nullptr;
    TAVRO_DELETE(gRegistration, kMemBaseObject);
    gRegistration = nullptr;
}

int32_t GetHighestComponentClassID() {
    // The search repeats while no component class is found. Once one is, the answer is kept, and
    // classes added later do not raise it; Grow copes by taking the larger of this and the
    // requested ID.
    if (gHighestComponentClassID == 0) {
        std::vector<int32_t> components;
        Object::FindAllDerivedClasses(kComponentClassID, &components, false);
        if (!components.empty())
            gHighestComponentClassID = components.back();
    }
    return gHighestComponentClassID;
}
