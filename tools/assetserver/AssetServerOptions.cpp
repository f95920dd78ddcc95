/*
 * Turns the command line into an AssetServerOptions record in one pass over argv, then settles
 * what the bare arguments mean. Options with a value consume the next argument, and their numbers
 * and faults go through the parsers above the loop. Bare arguments are collected and judged only
 * after the loop, because whether they are allowed depends on --manifest, which may come later.
 * The first problem stops the parse with a message, and by then `options` may already hold earlier
 * values.
 */
#include "tools/assetserver/AssetServerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A whole decimal number within [lo, hi]; "12x", "" and out-of-range values are refused.
bool ParseWhole(const std::string& text, long lo, long hi, long& out) {
    if (text.empty())
        return false;
    // strtol sets errno on overflow but never clears it, so a stale value would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // `end` must reach the terminator, so "12x" stops at 'x' and fails. `out` keeps its old value
    // on failure.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

} // namespace

bool ParseAssetServerFault(const std::string& text, std::string& name, AssetServer::Fault& fault) {
    // The first '=' splits, so a name cannot contain one; "=404" fails for its empty name.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    name = text.substr(0, eq);
    std::string kind = text.substr(eq + 1);
    // The count is cut off before the argument: "slow:2048x3" gives count 3, then "slow:2048"
    // splits into "slow" and 2048. In the other order the argument would be "2048x3" and be
    // refused. No kind contains an 'x'.
    const size_t x = kind.find('x');
    if (x != std::string::npos) {
        long count = 0;
        // Zero is refused, -1 is allowed, and the upper bound fits an int. Without an 'x' the
        // caller's count stands.
        if (!ParseWhole(kind.substr(x + 1), -1, 1 << 30, count) || count == 0)
            return false;
        fault.count = int(count);
        kind.resize(x);
    }
    std::string arg;
    const size_t colon = kind.find(':');
    if (colon != std::string::npos) {
        arg = kind.substr(colon + 1);
        kind.resize(colon);
    }
    long bytes = 0;
    // The argument is checked before the kind is known, so "404:abc" fails although 404 ignores
    // it.
    if (!arg.empty() && !ParseWhole(arg, 0, 1L << 40, bytes))
        return false;
    if (kind == "404" || kind == "500") {
        fault.kind = AssetServer::FaultKind::kStatus;
        fault.status = kind == "404" ? 404 : 500;
    } else if (kind == "slow") {
        fault.kind = AssetServer::FaultKind::kSlow;
        // Tests the text, not the number: "slow" and "slow:" give 1024, while "slow:0" gives 0.
        fault.bytes = arg.empty() ? 1024 : size_t(bytes);
        fault.delayMs = 50;
    } else if (kind == "truncate") {
        fault.kind = AssetServer::FaultKind::kTruncate;
        fault.bytes = arg.empty() ? 16 : size_t(bytes);
    } else if (kind == "endless") {
        fault.kind = AssetServer::FaultKind::kEndless;
        fault.bytes = size_t(bytes);
    } else if (kind == "corrupt-header" || kind == "corrupt-data" || kind == "corrupt-file") {
        fault.kind = AssetServer::FaultKind::kCorrupt;
        fault.region = kind == "corrupt-header" ? AssetServer::CorruptRegion::kHeader
                       : kind == "corrupt-data" ? AssetServer::CorruptRegion::kData
                                                : AssetServer::CorruptRegion::kFile;
    } else {
        return false;
    }
    return true;
}

bool ParseAssetServerOptions(int argc, const char* const* argv, AssetServerOptions& options, std::string& error) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--strict") {
            options.strict = true;
            continue;
        }
        if (arg == "--manifest" || arg == "--port" || arg == "--lifetime" || arg == "--log" || arg == "--fault") {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Taken as it stands, even with a leading "-", so "--log -" works and "--port
            // --strict" reports a bad port.
            const std::string value = argv[++i];
            long number = 0;
            if (arg == "--manifest") {
                options.folder = value;
                options.manifest = true;
            } else if (arg == "--port") {
                if (!ParseWhole(value, 0, 65535, number)) {
                    error = "bad port \"" + value + "\"";
                    return false;
                }
                options.port = int(number);
            } else if (arg == "--lifetime") {
                if (!ParseWhole(value, 0, 1L << 40, number)) {
                    error = "bad lifetime \"" + value + "\"";
                    return false;
                }
                options.lifetime = number;
            } else if (arg == "--log") {
                options.logPath = value;
            } else {
                std::string name;
                AssetServer::Fault fault;
                if (!ParseAssetServerFault(value, name, fault)) {
                    error = "bad fault \"" + value + "\"";
                    return false;
                }
                // Repeated faults, even for one name, are kept in command-line order.
                options.faults.emplace_back(name, fault);
            }
            continue;
        }
        // An option this program does not know is refused; a folder whose name starts with "-" is given as "./-x".
        if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        // A lone "-" also lands here.
        positional.push_back(arg);
    }
    if (options.manifest) {
        if (!positional.empty()) {
            error = "unexpected argument \"" + positional[0] + "\" with --manifest";
            return false;
        }
        return true;
    }
    if (positional.empty() || positional.size() > 2) {
        error = positional.empty() ? "no folder given" : "too many arguments";
        return false;
    }
    options.folder = positional[0];
    if (positional.size() == 2) {
        long number = 0;
        if (!ParseWhole(positional[1], 0, 65535, number)) {
            error = "bad port \"" + positional[1] + "\"";
            return false;
        }
        // Replaces a --port value, wherever that option stood.
        options.port = int(number);
    }
    return true;
}
