#include "Classes/PlayerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

PlayerOptions s_RunOptions;

bool ParseFrames(const char* text, int64_t& out) {
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 1)
        return false;
    out = value;
    return true;
}

} // namespace

bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& out, std::vector<char*>& rest, std::string& error) {
    rest.clear();
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (i > 0 && std::strcmp(arg, "--frames") == 0) {
            if (i + 1 >= argc || !ParseFrames(argv[i + 1], out.frames)) {
                error = "--frames needs a whole number of frames, 1 or more";
                return false;
            }
            ++i;
        } else if (i > 0 && std::strncmp(arg, "--frames=", 9) == 0) {
            if (!ParseFrames(arg + 9, out.frames)) {
                error = "--frames needs a whole number of frames, 1 or more";
                return false;
            }
        } else if (i > 0 && std::strcmp(arg, "--capture") == 0) {
            out.capture = true;
        } else if (i > 0 && std::strncmp(arg, "--capture=", 10) == 0) {
            out.capture = true;
            out.capturePath = arg + 10;
            if (out.capturePath.empty()) {
                error = "--capture= needs a file name";
                return false;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    return true;
}

void SetPlayerRunOptions(const PlayerOptions& options) {
    s_RunOptions = options;
}

const PlayerOptions& GetPlayerRunOptions() {
    return s_RunOptions;
}
