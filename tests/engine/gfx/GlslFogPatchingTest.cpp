// Fog patched into GLSL texts: declarations by version and varying room, the per-mode computation after the
// gl_Position statement, the fragment blend, and the text utilities.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/gles/GlslFogPatching.h"

namespace {

// Only the vertex text names a version; the fragment text has none, which lets the tests see which
// of the two decides the declaration forms.
const char kVertex300[] = "#version 300 es\nin vec4 pos;\nvoid main() { gl_Position = pos; }\n";
const char kFragment[] = "varying lowp vec4 c;\nvoid main() {\n  gl_FragColor = c;\n}\n";

} // namespace

// A version directive may have spaces around the '#', but it counts only ahead of other text: a
// comment in front gives 0. The preamble skip likewise passes blank and '#' lines and stops at the
// first other line, so a leading comment leaves it at position 0.
TEST(GlslFogPatching, VersionAndPreamble) {
    EXPECT_EQ(GetGLSLVersion("  #  version 300 es\n"), 300);
    EXPECT_EQ(GetGLSLVersion("void main(){}"), 0);
    EXPECT_EQ(GetGLSLVersion("// c\n#version 150\n"), 0);
    const std::string text = "\n#version 100\n#define A 1\nprecision mediump float;";
    EXPECT_EQ(text.substr(SkipGLSLPreamble(text)), "precision mediump float;");
    EXPECT_EQ(SkipGLSLPreamble("// c\n#version 100\n"), 0u);
}

TEST(GlslFogPatching, ModernVertexTextGetsOutDeclarationsAndTheComputation) {
    std::string vertex = kVertex300;
    std::string fragment = kFragment;
    ASSERT_TRUE(PatchGLSLForFog(vertex, fragment, 1, true));
    // A result of 0 from find pins the match to the very start. The declarations go after the
    // #version line because GLSL wants that directive before everything else.
    EXPECT_EQ(vertex.find("#version 300 es\nuniform highp vec4 _tavro_FogParams;\nuniform lowp vec4 _tavro_FogColor;\n"
                          "out lowp vec4 _tavro_FogColorPreMul;\nout lowp vec4 _tavro_FogVar;\nin vec4 pos;"),
              0u);
    const size_t assignment = vertex.find("gl_Position = pos;");
    // The fog expression reads gl_Position.z, so it has to come after the assignment, yet still
    // inside main, before the last brace.
    const size_t fog = vertex.find("_tavro_FogVar = vec4(clamp (_tavro_FogParams.z * gl_Position.z");
    ASSERT_NE(fog, std::string::npos);
    EXPECT_GT(fog, assignment);
    EXPECT_LT(fog, vertex.rfind('}'));
    // The vertex text's version decides the forms in both texts when there is room.
    EXPECT_EQ(fragment.find("in lowp vec4 _tavro_FogColorPreMul;\nin lowp vec4 _tavro_FogVar;\n"), 0u);
    EXPECT_NE(fragment.find("gl_FragColor = _patchFragColor * _tavro_FogVar + _tavro_FogColorPreMul;"),
              std::string::npos);
    EXPECT_NE(fragment.find("_patchFragColor = c;"), std::string::npos);
    // The declaration before main keeps its name; uses after it are replaced.
    EXPECT_NE(fragment.find("varying lowp vec4 c;"), std::string::npos);
}

TEST(GlslFogPatching, OneVaryingFormsAndTheModes) {
    struct Case {
        int mode;
        const char* expected;
    };
    // Each string is one line that marks its mode: mode 1 is a clamped linear ramp over depth,
    // mode 2 takes a product of depth and a parameter, and mode 3 squares that factor.
    const Case cases[] = {
        {1, "  _tavro_FogVar = clamp (_tavro_FogParams.z * gl_Position.z + _tavro_FogParams.w, 0.0, 1.0);\n"},
        {2, "  float _patchFog = _tavro_FogParams.y * gl_Position.z;\n"},
        {3, "  _patchFog = _patchFog * _patchFog;\n"},
    };
    for (const Case& c : cases) {
        // Patching edits both strings in place, so each round starts from fresh texts.
        std::string vertex = "attribute vec4 p;\nvoid main() {\n  gl_Position = p;\n}\n";
        std::string fragment = kFragment;
        // Without room for two vec4 varyings, a single float carries the factor, and the fragment
        // text declares the fog colour as a uniform to blend with it itself.
        ASSERT_TRUE(PatchGLSLForFog(vertex, fragment, c.mode, false)) << c.mode;
        EXPECT_EQ(vertex.find("uniform highp vec4 _tavro_FogParams;\nvarying lowp float _tavro_FogVar;\n"), 0u);
        EXPECT_NE(vertex.find(c.expected), std::string::npos) << c.mode;
        EXPECT_EQ(fragment.find("uniform lowp vec4 _tavro_FogColor;\nvarying lowp float _tavro_FogVar;\n"), 0u);
        // In this mix a factor of 1 leaves the shader's colour as it is and 0 gives pure fog
        // colour.
        EXPECT_NE(fragment.find("_patchFragColor.rgb = mix (_tavro_FogColor.rgb, _patchFragColor.rgb, _tavro_FogVar); "
                                "gl_FragColor = _patchFragColor;"),
                  std::string::npos);
    }
}

TEST(GlslFogPatching, OutputChoiceMainAndFailures) {
    // gl_FragData[0] wins over gl_FragColor.
    std::string vertex = kVertex300;
    std::string fragment = "void main() { gl_FragColor = vec4(0.0); gl_FragData[0] = vec4(1.0); }";
    ASSERT_TRUE(PatchGLSLForFog(vertex, fragment, 2, false));
    EXPECT_NE(fragment.find("gl_FragColor = vec4(0.0)"), std::string::npos);
    EXPECT_NE(fragment.find("_patchFragColor = vec4(1.0)"), std::string::npos);

    // "main" inside a longer name is not the entry point.
    vertex = kVertex300;
    // "domain()" ends in the letters of "main()", so a plain substring search would put the colour
    // variable into the wrong function.
    fragment = "lowp vec4 domain() { return vec4(1.0); }\nvoid main() {\n  gl_FragColor = domain();\n}";
    ASSERT_TRUE(PatchGLSLForFog(vertex, fragment, 1, false));
    EXPECT_NE(fragment.find("lowp vec4 domain() { return vec4(1.0); }"), std::string::npos);
    EXPECT_NE(fragment.find("void main() {\nlowp vec4 _patchFragColor;\n"), std::string::npos);

    // A last statement written right against the brace stays whole.
    vertex = kVertex300;
    fragment = "void main(){gl_FragColor = vec4(1.0);}";
    ASSERT_TRUE(PatchGLSLForFog(vertex, fragment, 1, false));
    EXPECT_NE(fragment.find("_patchFragColor = vec4(1.0);\n"), std::string::npos);

    // Three refusals follow: a vertex text that never writes gl_Position, one that stops right
    // after that statement with no closing brace, and a fragment text that writes no output
    // colour.
    std::string noPosition = "void main() { }";
    fragment = kFragment;
    EXPECT_FALSE(PatchGLSLForFog(noPosition, fragment, 1, false));
    std::string endsAfter = "void main() { gl_Position = p;";
    fragment = kFragment;
    EXPECT_FALSE(PatchGLSLForFog(endsAfter, fragment, 1, false));
    vertex = kVertex300;
    std::string noOutput = "void main() { }";
    EXPECT_FALSE(PatchGLSLForFog(vertex, noOutput, 1, false));
}

TEST(GlslFogPatching, TextUtilities) {
    std::string text = "varying a; varying b; varying c; varying d; varying e; varying f;";
    // Six varyings are declared and the roomy form adds two, so a limit of 8 just fits and 7 does
    // not.
    EXPECT_TRUE(HasRoomForFogVaryings(text, 8));
    EXPECT_FALSE(HasRoomForFogVaryings(text, 7));
    std::string replace = "ab ab ab";
    // Starting at position 3 spares the first "ab". The replacement contains the pattern itself,
    // so the search must go on behind the inserted text or it would never end.
    ReplaceAllFrom(replace, "ab", "abab", 3);
    EXPECT_EQ(replace, "ab abab abab");
    // An empty pattern would match at every position, so it changes nothing.
    ReplaceAllFrom(replace, "", "x", 0);
    EXPECT_EQ(replace, "ab abab abab");
    size_t position = 0;
    // The '\r' and '\n' after the semicolon are skipped together: 'a' is at 0, ';' at 1, the line
    // end at 2 and 3, and 'b' at 4.
    EXPECT_TRUE(SkipToNextStatement("a;\r\nb", position));
    EXPECT_EQ(position, 4u);
    bool indexed = true;
    // A name counts as an array if it ends in "[0]" or if its size is above 1. The flag tells only
    // whether the suffix was there: "_L" with size 4 is an array but not indexed, "_L" with size 1
    // is neither, and "[0]" with no name before it is refused. The flag pointer may be null.
    EXPECT_TRUE(IsUniformArrayName("_L[0]", 5, 1, &indexed));
    EXPECT_TRUE(indexed);
    EXPECT_TRUE(IsUniformArrayName("_L", 2, 4, &indexed));
    EXPECT_FALSE(indexed);
    EXPECT_FALSE(IsUniformArrayName("_L", 2, 1, nullptr));
    EXPECT_FALSE(IsUniformArrayName("[0]", 3, 1, &indexed));
    EXPECT_FALSE(indexed);
}
