#pragma once

#include <string>

// URI data escaping: letters, digits and "-_.~" stay, every other byte is "%XX" (upper-case hexadecimal). Text from
// outside (a server's id, a share's subject) escaped so cannot change the query or the address it is put into.
std::string EscapeUriData(const std::string& text);
