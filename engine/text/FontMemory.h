#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/StlAllocator.h"

// The font module's process-wide containers (the OS font table, the font-directory list, the fallback family list,
// the system font table) and the texts they own are charged to the font label, 16-byte aligned, like FreeType's own
// memory: what the text system holds shows under one label.
template <class T> using FontAllocator = StlAllocator<T, kMemFont, 16>;
using FontString = std::basic_string<char, std::char_traits<char>, FontAllocator<char>>;
using FontStringList = std::vector<FontString, FontAllocator<FontString>>;

// Orders font strings byte by byte and finds them by any text (a std::string, a literal) without a copy.
struct FontStringLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};
