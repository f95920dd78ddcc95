#pragma once

// Standard Base64 (RFC 4648 alphabet, '=' padding) of raw bytes: how the platform's services hand binary data
// (store receipts, photos) to JSON and to script code.

#include <string>
#include <string_view>

namespace ios {

std::string Base64Encode(std::string_view bytes);
// The bytes of padded Base64 text; false (and `out` unspecified) for text that is not.
bool Base64Decode(std::string_view text, std::string& out);

} // namespace ios
