#pragma once

// The keychain's generic-password items, by service and account: a user-only file in the home folder
// (Library/Keychains/items.json, 0600 in a 0700 folder), written whole to a new file and renamed. Item data and
// queries are never logged. Status codes follow the platform's: 0 success, -25300 not found, -25299 duplicate,
// -25291 not available (the file cannot be written).

#include <cstdint>
#include <optional>
#include <string>

namespace ios {

constexpr int32_t kKeychainSuccess = 0;
constexpr int32_t kKeychainItemNotFound = -25300;
constexpr int32_t kKeychainDuplicateItem = -25299;
constexpr int32_t kKeychainNotAvailable = -25291;

int32_t KeychainCopy(const std::string& service, const std::string& account, std::string* data);
int32_t KeychainAdd(const std::string& service, const std::string& account, const std::string& data);
int32_t KeychainDelete(const std::string& service, const std::string& account);

} // namespace ios
