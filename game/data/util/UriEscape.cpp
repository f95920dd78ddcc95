/*
 * Percent-escapes text byte by byte through one helper, the two public functions differing only in
 * the extra characters they keep.
 */
#include "game/data/util/UriEscape.h"

#include <cstring>

namespace {
std::string Escape(const std::string& text, const char* kept) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // strchr also matches the string's terminator, so a zero byte is excluded first and
        // becomes "%00".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || (c != 0 && std::strchr(kept, c) != nullptr)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
} // namespace

std::string EscapeUriData(const std::string& text) { return Escape(text, ""); }

std::string EscapeUri(const std::string& text) { return Escape(text, ":/?[]@!$&'()*+,;="); }
