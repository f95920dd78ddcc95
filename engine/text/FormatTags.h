#pragma once

#include <string>
#include <vector>

#include "engine/text/FontTypes.h"

// The rich-text markup parser. It turns the tags of a text (<b>, <i>, <color=...>, <size=...>, <material=...>,
// <quad .../>) into format changes in text order without editing the text; the layout skips the tag characters and
// applies the changes when it reaches them. Markup whose tags do not nest gives no changes at all, so the text is
// shown with its tags as plain characters. Stateless; any thread.

// Fills `changes` (passed empty) from the text's tags.
void ParseFormatTags(const char16_t* text, int length, std::vector<TextFormatChange>& changes);

// The steps, usable on their own. Tag IDs: b 0, i 1, color 2, size 3, material 4, quad 5, x 6, y 7, width 8,
// height 9; -1 for no tag.
int ParseTag(const char16_t* text, int length, int& position, bool& closing);
int ParseAttributeName(const char16_t* text, int length, int& position);
std::string ParseAttributeValue(const char16_t* text, int length, int& position, bool stopAtBlank);
ColorRGBA32 ParseColor(const std::string& value);
void ParseQuadAttributes(const char16_t* text, int length, int& position, TextFormatChange& change);
bool ValidateFormatChanges(const std::vector<TextFormatChange>& changes);

// Markup numbers: leading sign and digits as atol reads them, saturated to the int range (server strings may carry
// any digits); no digits give 0.
int ParseMarkupInteger(const std::string& value);
