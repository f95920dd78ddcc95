#pragma once

#include <string>
#include <vector>

#include "engine/text/Font.h"

// Fonts for the text tests, made in code (no font file) or from DejaVu (fonts-dejavu-core, installed by
// scripts/install-deps.sh).

// A fixed font: every printable ASCII character 10 pixels wide with an 8 x 12 quad; font size 16, line spacing 20,
// ascent 16. Destroyed by the caller (DestroySingleObject) or by FontOwner.
Font* MakeFixedTestFont();
// A dynamic font with an Alpha8 texture of its own; no names, no data (tests install a glyph renderer).
Font* MakeDynamicTestFont(int fontSize, float lineSpacing, float ascent);
// Bytes of a DejaVu file; empty when the package is missing.
std::vector<char> ReadDejaVu(const char* fileName);
std::string DejaVuDirectory();

// Destroys the objects it was given when it goes out of scope.
class ObjectOwner {
public:
    ~ObjectOwner();
    template <class T> T* Keep(T* object) {
        m_Objects.push_back(object);
        return object;
    }

private:
    std::vector<Object*> m_Objects;
};
