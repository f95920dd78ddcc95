#pragma once

// The keychain's generic-password items, by service and account: a user-only file in the home folder
// (Library/Keychains/items.json, 0600 in a 0700 folder), written whole to a new file and renamed. Item data is never
// logged here. Status codes follow the platform's: 0 success, -25300 not found, -25299 duplicate, -25291 not
// available (the file cannot be written), -25308 interaction not allowed (the item is protected while the device is
// locked).
//
// Each item has its accessibility, as the platform's: readable only while the device is unlocked (the default), or
// from the first unlock after a restart on. The device's lock state is the stand-in's own setting (unlocked unless a
// test locks it; a platform start unlocks it).

#include <cstdint>
#include <optional>
#include <string>

namespace ios {

constexpr int32_t kKeychainSuccess = 0;
constexpr int32_t kKeychainItemNotFound = -25300;
constexpr int32_t kKeychainDuplicateItem = -25299;
constexpr int32_t kKeychainNotAvailable = -25291;
constexpr int32_t kKeychainInteractionNotAllowed = -25308;

enum class KeychainAccessible { kWhenUnlocked, kAfterFirstUnlock };
enum class KeychainDeviceLock { kUnlocked, kLockedAfterFirstUnlock, kLockedSinceRestart };
void SetKeychainDeviceLock(KeychainDeviceLock lock);

int32_t KeychainCopy(const std::string& service, const std::string& account, std::string* data);
int32_t KeychainAdd(const std::string& service, const std::string& account, const std::string& data,
                    KeychainAccessible accessible = KeychainAccessible::kWhenUnlocked);
// The stored item's accessibility, or nothing when there is no such item.
std::optional<KeychainAccessible> KeychainItemAccessibility(const std::string& service, const std::string& account);
int32_t KeychainDelete(const std::string& service, const std::string& account);

} // namespace ios
