#pragma once

#include <string>

// URI data escaping: letters, digits and "-_.~" stay, every other byte is "%XX" (upper-case hexadecimal). Text from
// outside (a server's id, a share's subject) escaped so cannot change the query or the address it is put into.
std::string EscapeUriData(const std::string& text);

// URI escaping, for text that is itself a URI's tail (a shared message carrying links): the reserved characters
// ":/?[]@!$&'()*+,;=" stay as well. "#" and "%" are escaped all the same: an unescaped "#" would cut the text off
// as a fragment, an unescaped "%" would be read as the start of an escape.
std::string EscapeUri(const std::string& text);
