/*
 * Answers what network the device reports and stores extended attributes on files. The flags come
 * from the fault switch, then an override, then the network option, in that order.
 */
#include "platform/ios/Reachability.h"

#include <sys/xattr.h>

#include <cerrno>

#include "platform/ios/Faults.h"
#include "platform/ios/Platform.h"

namespace ios {

Reachability& Reachability::Get() {
    static Reachability reachability;
    return reachability;
}

bool Reachability::ReadFlags(uint32_t& flags) const {
    if (IsFaultSet(Fault::kReachabilityUnavailable))
        return false;
    if (m_Override) {
        flags = *m_Override;
        return true;
    }
    const std::string& network = Platform::Get().Options().network;
    // Cellular sets bits 1 and 18, which is 0x40002. A name other than "cellular" and "none"
    // counts as wifi.
    if (network == "cellular")
        flags = kReachabilityReachable | kReachabilityIsWWAN;
    else if (network == "none")
        flags = 0;
    else
        flags = kReachabilityReachable;
    return true;
}

int SetFileAttribute(const std::string& path, const std::string& name, const void* data, size_t size) {
    if (IsFaultSet(Fault::kNoBackupMarkFails)) {
        errno = EIO;
        return -1;
    }
    std::string attribute = "user." + name;
    return ::setxattr(path.c_str(), attribute.c_str(), data, size, 0);
}

std::optional<std::vector<uint8_t>> GetFileAttribute(const std::string& path, const std::string& name) {
    std::string attribute = "user." + name;
    // The first call, with no buffer, asks only for the size; the second fetches the bytes.
    ssize_t size = ::getxattr(path.c_str(), attribute.c_str(), nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty attribute gives an empty vector, not null. If the attribute grew since the size was
    // asked, this call fails and the result is null.
    ssize_t read = size > 0 ? ::getxattr(path.c_str(), attribute.c_str(), bytes.data(), bytes.size()) : 0;
    if (read < 0)
        return std::nullopt;
    // Cuts the buffer to what was read, in case the attribute shrank between the calls.
    bytes.resize(static_cast<size_t>(read));
    return bytes;
}

} // namespace ios
