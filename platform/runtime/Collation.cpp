#include "platform/runtime/Collation.h"

#include <unicode/ucol.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace System {

namespace {

struct CloseCollator {
    void operator()(UCollator* c) const { ucol_close(c); }
};

std::mutex s_lock;
// One collator per locale for both text forms, made on first use.
std::map<std::string, std::unique_ptr<UCollator, CloseCollator>> s_collators;

int32_t Sign(int r) {
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Runs `compare` with the locale's collator under the lock (a collator is not to be used from two threads at once);
// false when ICU has none for the locale, which is reported once.
template <typename Compare> bool WithCollator(const char* locale, Compare compare) {
    std::lock_guard<std::mutex> guard(s_lock);
    const std::string name = locale != nullptr ? locale : "";
    auto found = s_collators.find(name);
    if (found == s_collators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CloseCollator> made(ucol_open(name.c_str(), &status));
        if (U_FAILURE(status)) {
            std::fprintf(stderr, "no collation for the locale \"%s\": %s; texts order by their code units\n",
                         name.c_str(), u_errorName(status));
            made.reset();
        }
        found = s_collators.emplace(name, std::move(made)).first;
    }
    if (!found->second)
        return false;
    compare(found->second.get());
    return true;
}

} // namespace

int32_t Collate(std::u16string_view a, std::u16string_view b, const char* locale) {
    int32_t result = 0;
    if (WithCollator(locale, [&](UCollator* c) {
            result = Sign(ucol_strcoll(c, reinterpret_cast<const UChar*>(a.data()), int32_t(a.size()),
                                       reinterpret_cast<const UChar*>(b.data()), int32_t(b.size())));
        }))
        return result;
    return Sign(a.compare(b));
}

int32_t Collate(std::string_view a, std::string_view b, const char* locale) {
    int32_t result = 0;
    bool decided = false;
    if (WithCollator(locale, [&](UCollator* c) {
            UErrorCode status = U_ZERO_ERROR;
            const UCollationResult r =
                ucol_strcollUTF8(c, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
            if (U_SUCCESS(status)) {
                result = Sign(int(r));
                decided = true;
            }
        }) &&
        decided)
        return result;
    return Sign(a.compare(b));
}

} // namespace System
