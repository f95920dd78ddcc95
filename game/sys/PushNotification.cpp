/*
 * Connects the game's push calls to the shell's C plug-in functions. initialize puts two callbacks
 * into the server client's seam, one that reads the object identifier and one that sends a
 * message; both look up the live instance on each call, so neither holds a pointer to the
 * component. Texts from the plug-in pass through PushTakeText, which frees them, and OnDestroy
 * empties the seam.
 */
#include "game/sys/PushNotification.h"

#include <cstdlib>

#include "game/network/PlatformServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

extern "C" {
void pushNotification_SetConfig_(bool notification, bool rescue);
char* pushNotification_GetBundleIdentifier_();
char* pushNotification_GetObjectId_();
void pushNotification_SendMessage_(const char* title, const char* message);
void pushNotification_SendMessageWithTarget_(const char* title, const char* message, const char* const* targets,
                                             int32_t count);
}

namespace Tovrin1::Sys {

namespace {
// Takes a heap text from the plug-in: null stays null.
System::String PushTakeText(char* text) {
    // Null has to stay distinct from an empty text, because the identifier callback answers
    // nullopt only for null.
    if (text == nullptr)
        return System::String();
    // The conversion has to finish before the free, which releases the memory it reads.
    System::String result = System::String::FromUTF8(text);
    std::free(text);
    return result;
}
} // namespace

void PushNotification::initialize() {
    // The server client reaches whichever instance is alive when it asks.
    Tovrin1::PushNotification::Install(
        {[]() -> NString {
             Obj<PushNotification> self = Instance();
             if (self == nullptr)
                 return std::nullopt;
             const System::String id = self->getObjectId();
             if (id.IsNull())
                 return std::nullopt;
             return id.ToUTF8();
         },
         [](const NString& title, const NString& message, const std::vector<std::string>& targets) {
             // A missing title or message goes out as an empty text; without a live instance the
             // notice is dropped.
             if (Obj<PushNotification> self = Instance())
                 self->sendMessage(title.value_or(""), message.value_or(""), &targets);
         }});
}

void PushNotification::OnDestroy() {
    // A duplicate destroyed while another instance is alive must leave the callbacks in place.
    if (Instance().Get() == this || Instance() == nullptr)
        Tovrin1::PushNotification::Install({});
}

void PushNotification::setConfig(bool notification, bool rescue) { pushNotification_SetConfig_(notification, rescue); }

System::String PushNotification::getBundleIdentifier() { return PushTakeText(pushNotification_GetBundleIdentifier_()); }

System::String PushNotification::getObjectId() { return PushTakeText(pushNotification_GetObjectId_()); }

void PushNotification::sendMessage(const std::string& title, const std::string& message,
                                   const std::vector<std::string>* targets) {
    if (targets != nullptr && !targets->empty()) {
        std::vector<const char*> ids;
        // The pointers borrow the buffers of the strings in targets, so id has to be a reference:
        // a copy would die with each pass and leave its pointer dangling.
        for (const std::string& id : *targets)
            ids.push_back(id.c_str());
        // The closing null is not counted: two targets give three pointers and a count of 2.
        ids.push_back(nullptr);
        pushNotification_SendMessageWithTarget_(title.c_str(), message.c_str(), ids.data(), int32_t(targets->size()));
        return;
    }
    pushNotification_SendMessage_(title.c_str(), message.c_str());
}

TAVRO_REGISTER_SCRIPT_CLASS(PushNotification, "Tovrin1.Sys", "Tovrin1.dll") {}

} // namespace Tovrin1::Sys
