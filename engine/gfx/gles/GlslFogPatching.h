#pragma once

#include <string>

// Fixed-function style fog for GLSL programs that have none of their own: the GLSL program code copies a program's
// vertex and fragment texts and rewrites them here for fog mode 1 (linear), 2 (exp) or 3 (exp2). The rewrite adds
// "_tavro_FogParams" (x exp2 factor, y exp factor, z and w linear scale and offset, on the clip-space depth) and
// "_tavro_FogColor", computes the fog factor right after the statement that writes gl_Position, and blends the
// fragment output with the fog colour before the end of the fragment text. With room for two more varyings the
// fog colour is premultiplied per vertex (one multiply-add per fragment); otherwise the factor alone is passed.

// True when both texts were rewritten; false when the vertex text has no gl_Position statement followed by more
// text, or the fragment text writes none of the known outputs (the texts may then be partly changed).
bool PatchGLSLForFog(std::string& vertexText, std::string& fragmentText, int fogMode, bool hasRoomForVaryings);
// Whether `maxVaryingVectors` leaves room for two more varyings than the vertex text declares.
bool HasRoomForFogVaryings(const std::string& vertexText, int maxVaryingVectors);
// The number of a leading "#version" directive, else 0.
int GetGLSLVersion(const std::string& text);
// Where declarations can go: after the leading white space and preprocessor lines.
size_t SkipGLSLPreamble(const std::string& text);
// Moves past the next ';' and the line breaks after it; false when that reaches the end of the text.
bool SkipToNextStatement(const std::string& text, size_t& position);
void ReplaceAllFrom(std::string& text, const std::string& word, const std::string& replacement, size_t start);
// A uniform that is an array: GL reports a size above 1 or the name ends in "[0]" (names of 4 characters or more).
bool IsUniformArrayName(const char* name, size_t length, int arraySize, bool* endsWithIndex);
