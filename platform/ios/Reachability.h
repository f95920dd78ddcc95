#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ios {

// Network reachability flags, valued as the system values them.
enum ReachabilityFlag : uint32_t {
    kReachabilityTransientConnection = 1u << 0,
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityIsWWAN = 1u << 18,
};

// The network as the device sees it: from the option `--network=wifi|cellular|none` (TAVRO_NETWORK) unless tests
// set the flags. While the fault 'reachability' is set the flags cannot be read.
class Reachability {
public:
    static Reachability& Get();

    // False when the flags cannot be read.
    bool ReadFlags(uint32_t& flags) const;
    void SetFlags(uint32_t flags) { m_Override = flags; }
    void Reset() { m_Override.reset(); }

private:
    std::optional<uint32_t> m_Override;
};

// Extended file attributes (kept in the "user." namespace of the file system). 0 on success, else -1 with errno set;
// fault 'xattr' makes every write fail with EIO.
int SetFileAttribute(const std::string& path, const std::string& name, const void* data, size_t size);
// Null when the attribute is missing or cannot be read.
std::optional<std::vector<uint8_t>> GetFileAttribute(const std::string& path, const std::string& name);

} // namespace ios
