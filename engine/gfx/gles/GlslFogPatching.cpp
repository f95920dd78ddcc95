/*
 * Rewrites GLSL as plain text: the code searches for marker words and inserts or replaces strings,
 * without parsing the language. The patch finds where declarations may go and which syntax the
 * version calls for, then edits the vertex text and after it the fragment text. One room flag and
 * one version test serve both, so the varyings of the two stages match. Edits are made in place
 * and a failure does not undo them, so a caller that still needs the originals must pass copies.
 */
#include "engine/gfx/gles/GlslFogPatching.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsGlslSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first "main" that is a whole identifier (not part of "domain" or "mainColor"), followed by '('.
size_t FindMainFunction(const std::string& text) {
    for (size_t at = text.find("main"); at != std::string::npos; at = text.find("main", at + 1)) {
        if (at > 0 && IsIdentifierChar(text[at - 1]))
            continue;
        size_t after = at + 4;
        if (after < text.size() && IsIdentifierChar(text[after]))
            continue;
        while (after < text.size() && IsGlslSpace(text[after]))
            ++after;
        if (after < text.size() && text[after] == '(')
            return at;
    }
    return std::string::npos;
}

} // namespace

// Only white space may come before the '#', so a text that opens with a comment or another
// directive gives 0. atoi stops at the first non-digit: "# version 300 es" gives 300.
int GetGLSLVersion(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsGlslSpace(text[i]))
        ++i;
    if (i >= text.size() || text[i] != '#')
        return 0;
    ++i;
    while (i < text.size() && IsGlslSpace(text[i]))
        ++i;
    if (text.compare(i, 7, "version") != 0)
        return 0;
    i += 7;
    while (i < text.size() && IsGlslSpace(text[i]))
        ++i;
    return std::atoi(text.c_str() + i);
}

// A directive is skipped up to its line break, which the white-space loop then takes. Stopping
// behind these lines keeps a leading #version ahead of whatever is inserted at the returned
// offset.
size_t SkipGLSLPreamble(const std::string& text) {
    size_t i = 0;
    for (;;) {
        while (i < text.size() && IsGlslSpace(text[i]))
            ++i;
        if (i < text.size() && text[i] == '#') {
            while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                ++i;
            continue;
        }
        return i;
    }
}

// From "gl_Position = p;\n}" the position ends on the '}'. It ends at the text's size when no
// semicolon follows.
bool SkipToNextStatement(const std::string& text, size_t& position) {
    const size_t semicolon = text.find(';', position);
    if (semicolon == std::string::npos) {
        position = text.size();
        return false;
    }
    position = semicolon + 1;
    while (position < text.size() && (text[position] == '\n' || text[position] == '\r'))
        ++position;
    return position < text.size();
}

// The search resumes behind the inserted text, so a replacement that contains the word is not
// replaced again. An empty word would match at every position, hence the early return.
void ReplaceAllFrom(std::string& text, const std::string& word, const std::string& replacement, size_t start) {
    if (word.empty())
        return;
    for (size_t at = text.find(word, start); at != std::string::npos; at = text.find(word, at)) {
        text.replace(at, word.size(), replacement);
        at += replacement.size();
    }
}

bool IsUniformArrayName(const char* name, size_t length, int arraySize, bool* endsWithIndex) {
    // `length` must be the exact string length, since the comparison runs to the terminator.
    // "_A[0]" counts as indexed even at array size 1.
    const bool indexed = length >= 4 && std::strcmp(name + length - 3, "[0]") == 0;
    if (endsWithIndex != nullptr)
        *endsWithIndex = indexed;
    return arraySize > 1 || indexed;
}

bool HasRoomForFogVaryings(const std::string& vertexText, int maxVaryingVectors) {
    int count = 0;
    for (size_t at = vertexText.find("varying "); at != std::string::npos; at = vertexText.find("varying ", at + 1))
        ++count;
    // With a limit of 8, six declarations leave room (8 >= 8) and seven do not (8 < 9).
    return maxVaryingVectors >= count + 2;
}

bool PatchGLSLForFog(std::string& vertex, std::string& fragment, int fogMode, bool room) {
    const size_t vertexDeclarations = SkipGLSLPreamble(vertex);
    const size_t fragmentDeclarations = SkipGLSLPreamble(fragment);
    // From version 150 on the declarations use in and out, below it varying. The two offsets above
    // are measured before any insertion, so they still fit.
    const bool modern = GetGLSLVersion(room ? vertex : fragment) >= 150;

    const char* vertexDecl;
    const char* fragmentDecl;
    if (room) {
        vertexDecl = modern ? "uniform highp vec4 _tavro_FogParams;\nuniform lowp vec4 _tavro_FogColor;\n"
                              "out lowp vec4 _tavro_FogColorPreMul;\nout lowp vec4 _tavro_FogVar;\n"
                            : "uniform highp vec4 _tavro_FogParams;\nuniform lowp vec4 _tavro_FogColor;\n"
                              "varying lowp vec4 _tavro_FogColorPreMul;\nvarying lowp vec4 _tavro_FogVar;\n";
        fragmentDecl = modern ? "in lowp vec4 _tavro_FogColorPreMul;\nin lowp vec4 _tavro_FogVar;\n"
                              : "varying lowp vec4 _tavro_FogColorPreMul;\nvarying lowp vec4 _tavro_FogVar;\n";
    } else {
        vertexDecl = modern ? "uniform highp vec4 _tavro_FogParams;\nout lowp float _tavro_FogVar;\n"
                            : "uniform highp vec4 _tavro_FogParams;\nvarying lowp float _tavro_FogVar;\n";
        fragmentDecl = modern ? "uniform lowp vec4 _tavro_FogColor;\nin lowp float _tavro_FogVar;\n"
                              : "uniform lowp vec4 _tavro_FogColor;\nvarying lowp float _tavro_FogVar;\n";
    }
    vertex.insert(vertexDeclarations, vertexDecl);
    fragment.insert(fragmentDeclarations, fragmentDecl);

    size_t position = vertex.find("gl_Position");
    if (position == std::string::npos || !SkipToNextStatement(vertex, position))
        return false;
    // Indexed by mode - 1, then by room. A factor of 1 means no fog, 0 full fog. The vec4 forms
    // set alpha to 1 before computing the premultiplied colour, whose alpha is then 0, so the
    // fragment keeps its own alpha.
    static const char* const kCompute[3][2] = {
        {"  _tavro_FogVar = clamp (_tavro_FogParams.z * gl_Position.z + _tavro_FogParams.w, 0.0, 1.0);\n",
         "  _tavro_FogVar = vec4(clamp (_tavro_FogParams.z * gl_Position.z + _tavro_FogParams.w, 0.0, 1.0)); "
         "_tavro_FogVar.a = 1.0;\n  _tavro_FogColorPreMul = _tavro_FogColor * (vec4(1.0)-_tavro_FogVar);\n"},
        {"  float _patchFog = _tavro_FogParams.y * gl_Position.z;\n"
         "  _tavro_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
         "  float _patchFog = _tavro_FogParams.y * gl_Position.z;\n"
         "  _tavro_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tavro_FogVar.a = 1.0;\n"
         "  _tavro_FogColorPreMul = _tavro_FogColor * (vec4(1.0)-_tavro_FogVar);\n"},
        {"  float _patchFog = _tavro_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
         "  _tavro_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
         "  float _patchFog = _tavro_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
         "  _tavro_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tavro_FogVar.a = 1.0;\n"
         "  _tavro_FogColorPreMul = _tavro_FogColor * (vec4(1.0)-_tavro_FogVar);\n"},
    };
    if (fogMode >= 1 && fogMode <= 3)
        vertex.insert(position, kCompute[fogMode - 1][room ? 1 : 0]);

    static const char* const kOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
    const char* output = nullptr;
    for (const char* name : kOutputs)
        if (fragment.find(name) != std::string::npos) {
            output = name;
            break;
        }
    if (output == nullptr)
        return false;
    // "main" as a whole word: a longer name that contains it ("domain") is not the entry point.
    const size_t main = FindMainFunction(fragment);
    const size_t brace = main == std::string::npos ? std::string::npos : fragment.find('{', main);
    if (brace == std::string::npos)
        return false;
    // The shader's writes go to a local, so the blend can read the finished colour. Replacement
    // starts inside the body, so a declaration of the output before main keeps its name.
    fragment.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    ReplaceAllFrom(fragment, output, "_patchFragColor", brace + 1);
    // The last brace of the text is taken as the end of main, so main has to be the last block.
    const size_t last = fragment.rfind('}');
    if (last == std::string::npos)
        return false;
    // Both forms give the same colour: for fragment 0.8, fog 0.4 and factor 0.25, 0.8 * 0.25 + 0.4
    // * 0.75 = 0.5, and mix (0.4, 0.8, 0.25) is 0.5 too.
    const std::string blend =
        room ? std::string("\n  ") + output + " = _patchFragColor * _tavro_FogVar + _tavro_FogColorPreMul;\n"
             : std::string("\n  _patchFragColor.rgb = mix (_tavro_FogColor.rgb, _patchFragColor.rgb, _tavro_FogVar); ") +
                   output + " = _patchFragColor;\n";
    // Right before the closing brace: one character earlier would split a last statement written as "...;}".
    fragment.insert(last, blend);
    return true;
}
