#include "platform/ios/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/ServiceClient.h"

namespace ios {

namespace {

std::string KeychainPath() { return HomeDirectory() + "/Library/Keychains/items.json"; }

JsonValue KeychainLoad() {
    std::ifstream in(KeychainPath());
    JsonValue root = JsonObject();
    if (!in)
        return root;
    std::stringstream text;
    text << in.rdbuf();
    JsonValue parsed;
    std::string error;
    if (ParseJson(text.str(), parsed, error, {true}) && parsed.type == JsonValue::Type::kObject)
        root = parsed;
    return root;
}

bool KeychainSave(const JsonValue& root) {
    mkdir((HomeDirectory() + "/Library").c_str(), 0700);
    mkdir((HomeDirectory() + "/Library/Keychains").c_str(), 0700);
    const std::string path = KeychainPath(), temp = path + ".new", text = WriteJson(root);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
    if (fd >= 0)
        ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

KeychainDeviceLock s_DeviceLock = KeychainDeviceLock::kUnlocked;

// An item is its data text (readable while unlocked, as items stored before accessibilities were kept), or an object
// of the data and the platform's accessibility code ("ck": after the first unlock).
struct KeychainItem {
    std::string data;
    KeychainAccessible accessible = KeychainAccessible::kWhenUnlocked;
};
std::optional<KeychainItem> ReadItem(const JsonValue* value) {
    if (value == nullptr)
        return std::nullopt;
    if (value->type == JsonValue::Type::kString)
        return KeychainItem{value->string, KeychainAccessible::kWhenUnlocked};
    if (value->type != JsonValue::Type::kObject)
        return std::nullopt;
    const JsonValue* data = value->Find("data");
    if (data == nullptr || data->type != JsonValue::Type::kString)
        return std::nullopt;
    const JsonValue* code = value->Find("pdmn");
    const bool afterFirstUnlock = code != nullptr && code->type == JsonValue::Type::kString && code->string == "ck";
    return KeychainItem{data->string,
                        afterFirstUnlock ? KeychainAccessible::kAfterFirstUnlock : KeychainAccessible::kWhenUnlocked};
}
JsonValue WriteItem(const std::string& data, KeychainAccessible accessible) {
    if (accessible == KeychainAccessible::kWhenUnlocked)
        return JsonString(data);
    JsonValue item = JsonObject();
    JsonSet(item, "data", JsonString(data));
    JsonSet(item, "pdmn", JsonString("ck"));
    return item;
}

// Service and account joined unambiguously (lengths first).
std::string KeychainKey(const std::string& service, const std::string& account) {
    return std::to_string(service.size()) + ":" + service + "/" + account;
}

} // namespace

void SetKeychainDeviceLock(KeychainDeviceLock lock) { s_DeviceLock = lock; }

int32_t KeychainCopy(const std::string& service, const std::string& account, std::string* data) {
    JsonValue root = KeychainLoad();
    const std::optional<KeychainItem> item = ReadItem(root.Find(KeychainKey(service, account)));
    if (!item)
        return kKeychainItemNotFound;
    const bool readable = s_DeviceLock == KeychainDeviceLock::kUnlocked ||
                          (s_DeviceLock == KeychainDeviceLock::kLockedAfterFirstUnlock &&
                           item->accessible == KeychainAccessible::kAfterFirstUnlock);
    if (!readable)
        return kKeychainInteractionNotAllowed;
    if (data != nullptr)
        *data = item->data;
    return kKeychainSuccess;
}

int32_t KeychainAdd(const std::string& service, const std::string& account, const std::string& data,
                    KeychainAccessible accessible) {
    JsonValue root = KeychainLoad();
    const std::string key = KeychainKey(service, account);
    if (root.Find(key) != nullptr)
        return kKeychainDuplicateItem;
    JsonSet(root, key, WriteItem(data, accessible));
    return KeychainSave(root) ? kKeychainSuccess : kKeychainNotAvailable;
}

std::optional<KeychainAccessible> KeychainItemAccessibility(const std::string& service, const std::string& account) {
    const std::optional<KeychainItem> item = ReadItem(KeychainLoad().Find(KeychainKey(service, account)));
    if (!item)
        return std::nullopt;
    return item->accessible;
}

int32_t KeychainDelete(const std::string& service, const std::string& account) {
    JsonValue root = KeychainLoad();
    const std::string key = KeychainKey(service, account);
    const size_t before = root.object.size();
    std::erase_if(root.object, [&](const auto& member) { return member.first == key; });
    if (root.object.size() == before)
        return kKeychainItemNotFound;
    return KeychainSave(root) ? kKeychainSuccess : kKeychainNotAvailable;
}

} // namespace ios
