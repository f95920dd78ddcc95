#include "tools/gameserver/RequestLineServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace {
volatile std::sig_atomic_t gRequestLineServerStop = 0;
void OnRequestLineServerSignal(int) {
    gRequestLineServerStop = 1;
}
} // namespace

int ServeRequestLines(const char* program, const std::string& url, const std::string& logPath, long lifetime,
                      const std::function<void(RequestLineSink)>& setSink) {
    std::FILE* log = nullptr;
    if (!logPath.empty() && (log = std::fopen(logPath.c_str(), "a")) == nullptr) {
        std::fprintf(stderr, "%s: cannot open %s\n", program, logPath.c_str());
        return 1;
    }
    std::signal(SIGINT, OnRequestLineServerSignal);
    std::signal(SIGTERM, OnRequestLineServerSignal);
    std::printf("listening on %s\n", url.c_str());
    std::fflush(stdout);
    // Lines are written as the requests are answered, whole, one at a time whichever thread answers.
    auto lock = std::make_shared<std::mutex>();
    setSink([log, lock](const std::string& line) {
        std::lock_guard<std::mutex> hold(*lock);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (log != nullptr) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fflush(log);
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
    while (!gRequestLineServerStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    setSink(nullptr);
    if (log != nullptr)
        std::fclose(log);
    return 0;
}
