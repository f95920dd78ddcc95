#include "game/screens/IdOrder.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace IdOrder {
namespace {
// Digits only, as a 64-bit value; none for anything else.
std::optional<int64_t> Decimal(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
} // namespace

int Compare(std::string_view a, std::string_view b) {
    const std::optional<int64_t> x = Decimal(a), y = Decimal(b);
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (x)
        return -1;
    if (y)
        return 1;
    const int byText = a.compare(b);
    return byText < 0 ? -1 : byText > 0 ? 1 : 0;
}

int Compare(const NString& a, const NString& b) {
    // An absent id is the emptiest text: after every number, before any other text.
    return Compare(std::string_view(a ? *a : std::string()), std::string_view(b ? *b : std::string()));
}

} // namespace IdOrder
