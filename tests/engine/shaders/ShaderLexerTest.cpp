// The shader-language scanner: keywords by condition, values, line counting and its error reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/memory/StackAllocator.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderLexer.h"
#include "engine/shaders/ShaderParser.h"

using Tincture::Lexer;
using Tincture::ParseShaderSource;
using Tincture::ShaderError;
using Tincture::ShaderErrors;

namespace {

struct Scanned {
    int token;
    int code;
    float number;
    std::string text;
    int line;
};

std::vector<Scanned> Scan(const std::string& text, ShaderErrors* errors = nullptr) {
    Lexer lexer;
    lexer.BeginScan(text.data(), text.size(), errors);
    std::vector<Scanned> out;
    for (int i = 0; i < 1000; ++i) {
        const int token = lexer.NextToken();
        if (token == 0)
            break;
        out.push_back(Scanned{token, lexer.GetValue().code, lexer.GetValue().number, std::string(lexer.GetValue().text),
                              lexer.GetLine()});
    }
    lexer.EndScan();
    return out;
}

} // namespace

TEST(ShaderLexer, KeywordsTokensAndValuesByCondition) {
    struct Case {
        const char* text;
        std::vector<int> tokens;
        std::vector<int> codes; // per token, -1 = not checked
    };
    const Case cases[] = {
        {"PASS pass Pass", {259, 259, 259}, {}},
        {"Passes", {344}, {}},
        // Inside a texture stage Pass is a name; the closing brace returns to the main words.
        {"SetTexture [_T] { Pass } Pass", {276, 346, '{', 344, '}', 259}, {}},
        {"SetTexture previous alpha", {276, 356}, {-1, 4}},
        {"SetTexture previous  alpha", {276, 356, 344}, {-1, 0, -1}},
        {"ColorMask RGB", {269, 353}, {-1, 14}},
        {"ColorMask 0", {269, 353}, {-1, 0}},
        {"ColorMask A", {269, 353}, {-1, 1}},
        {"Blend One OneMinusConstantAlpha", {267, 349, 349}, {-1, 1, 0}},
        {"ZTest LEqual", {264, 351}, {-1, 4}},
        {"Less", {344}, {}},
        {"Fog { Mode Off Color } On", {301, '{', 325, 355, 280, '}', 326}, {-1, -1, -1, 0, -1, -1, -1}},
        {"Fog { Mode Global }", {301, '{', 325, 355, '}'}, {-1, -1, -1, 255, -1}},
        {"Stencil { Pass Zero Comp Equal }", {328, '{', 333, 359, 332, 351, '}'}, {-1, -1, -1, 1, -1, 3, -1}},
        {"ColorMaterial junk ( AmbientAndDiffuse ) Pass", {294, 358, ')', 259}, {-1, 2, -1, -1}},
        {"BindChannels { Bind \"vertex\", Color0 }", {298, '{', 299, 345, ',', 354, '}'}, {-1, -1, -1, -1, -1, 2, -1}},
        {"_P (\"d\", 2D) = \"white\" { TexGen CubeReflect }",
         {344, '(', 345, ',', 357, ')', '=', 345, '{', 278, 352, '}'},
         {-1, -1, -1, -1, 2, -1, -1, -1, -1, -1, 4, -1}},
        {"Cull Front", {266, 348}, {-1, 1}},
        {"On True Off False", {326, 326, 327, 327}, {}},
        {"2Dx", {357, 344}, {}},
        {"+1", {'+', 347}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Scanned> scanned = Scan(c.text);
        ASSERT_EQ(scanned.size(), c.tokens.size());
        for (size_t i = 0; i < scanned.size(); ++i) {
            EXPECT_EQ(scanned[i].token, c.tokens[i]) << i;
            if (i < c.codes.size() && c.codes[i] != -1) {
                EXPECT_EQ(scanned[i].code, c.codes[i]) << i;
            }
        }
    }
}

TEST(ShaderLexer, NumbersNamesStringsAndBrackets) {
    std::vector<Scanned> s = Scan("-0.5 .25 3. 1e3 [_Color] [_Color.x] [1] \"a b\" #define");
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].token, 347);
    EXPECT_FLOAT_EQ(s[0].number, -0.5f);
    EXPECT_FLOAT_EQ(s[1].number, 0.25f);
    EXPECT_FLOAT_EQ(s[2].number, 3.0f);
    EXPECT_EQ(s[3].token, 347); // 1e3 is the number 1 and the name e3
    EXPECT_FLOAT_EQ(s[3].number, 1.0f);
    EXPECT_EQ(s[4].token, 344);
    EXPECT_EQ(s[4].text, "e3");
    EXPECT_EQ(s[5].token, 346);
    EXPECT_EQ(s[5].text, "_Color");
    EXPECT_EQ(s[6].text, "_Color.x");
    EXPECT_EQ(s[7].token, '[');
    EXPECT_EQ(s[8].token, 347);
    EXPECT_EQ(s[9].token, ']');
    EXPECT_EQ(s[10].token, 345);
    EXPECT_EQ(s[10].text, "a b");
    EXPECT_EQ(s[11].token, 344);
    EXPECT_EQ(s[11].text, "#define");
    // A bracketed name may hold blanks, not tabs: with a tab the brackets and names are tokens of their own.
    s = Scan("[_A B] [_A\tB]");
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].token, 346);
    EXPECT_EQ(s[0].text, "_A B");
    EXPECT_EQ(s[1].token, '[');
    EXPECT_EQ(s[2].text, "_A");
    EXPECT_EQ(s[3].text, "B");
    EXPECT_EQ(s[4].token, ']');
}

TEST(ShaderLexer, LinesCountNewlinesStringsCommentsAndDirectives) {
    // CR LF, LF CR, CR and LF are one line each; a string's line feeds count; nested comments are skipped whole.
    std::vector<Scanned> s = Scan("a\r\nb\n\rc\rd\ne \"x\ny\" f /* 1 /* 2 */ 3\n */ g // h\ni");
    ASSERT_EQ(s.size(), 9u);
    const int lines[] = {1, 2, 3, 4, 5, 6, 6, 7, 8}; // a token's line is the counter after it
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].line, lines[i]) << s[i].text;
    EXPECT_EQ(s[7].text, "g");

    // Inside a comment a line feed then a carriage return is two lines; a carriage return and line feed is one.
    s = Scan("a /* \n\r \r\n \r\r */ b");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].line, 6);

    // #line sets the counter when its newline ends it; the newline itself is not counted.
    s = Scan("a\n#line 40\nb\nc");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].line, 40);
    EXPECT_EQ(s[2].line, 41);
    // A line number too long for 32 bits stays at the largest one instead of wrapping.
    s = Scan("#line 99999999999999999999\nb");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].line, 2147483647);
}

TEST(ShaderLexer, FaultsAreParseErrorsThatEndTheScan) {
    struct Case {
        const char* text;
        const char* message;
        bool warning;
    };
    const Case cases[] = {
        {"/* b /* c */", "Parse error: Block comment not closed (EOF in comment)", false},
        {"#line 12", "Parse error: EOF in #LINE directive", false},
        {"#warning   \nb", "Parse error: #warning not terminated", false},
        {"#error unfinished", "Parse error: #error not terminated", false},
        {"#warning careful here\nb", "careful here", true},
        {"#error stop\nb", "stop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShaderErrors errors;
        // The error function writes into the running parse's list; a parse of the text drives the scanner.
        const std::string text = std::string("Shader \"s\" {\n") + c.text;
        ParseShaderSource(text.data(), text.size(), 8, errors);
        bool found = false;
        for (const ShaderError& e : errors.GetErrors())
            if (e.message == c.message && e.warning == c.warning)
                found = true;
        EXPECT_TRUE(found);
    }
}

// Token texts come from the temporary string allocator that is current when the scan starts: during a parse that is
// the parse's own 0x8000-byte "ALLOC_TEMP_STRINGS" stack, and a text too long for it still arrives whole.
TEST(ShaderLexer, TokenTextsComeFromTheParsesTemporaryStringAllocator) {
    ASSERT_EQ(Tincture::GetTempStringAllocator(), nullptr);
    const std::string longString(0x9000, 'x');
    {
        Tincture::TempStringAllocatorScope scope;
        StackAllocator* temp = Tincture::GetTempStringAllocator();
        ASSERT_NE(temp, nullptr);
        EXPECT_STREQ(temp->GetName(), "ALLOC_TEMP_STRINGS");
        EXPECT_EQ(temp->GetBufferSize(), 0x8000u);

        const std::string text = "_AVeryLongPropertyName [_AnotherLongBracketedName] \"" + longString + "\"";
        Lexer lexer;
        lexer.BeginScan(text.data(), text.size(), nullptr);
        ASSERT_EQ(lexer.NextToken(), Tincture::kTokIdentifier);
        EXPECT_EQ(lexer.GetValue().text, "_AVeryLongPropertyName");
        EXPECT_TRUE(temp->InBuffer(lexer.GetValue().text.data()));
        ASSERT_EQ(lexer.NextToken(), Tincture::kTokBracketName);
        EXPECT_TRUE(temp->InBuffer(lexer.GetValue().text.data()));
        ASSERT_EQ(lexer.NextToken(), Tincture::kTokString);
        EXPECT_EQ(std::string(lexer.GetValue().text), longString);
        EXPECT_FALSE(temp->InBuffer(lexer.GetValue().text.data()));
        lexer.EndScan();
        // Everything the scan took is given back by its end, the overflowed text as well.
        EXPECT_EQ(temp->GetTop(), nullptr);
        EXPECT_EQ(temp->GetOverflowBytes(), 0u);
    }
    EXPECT_EQ(Tincture::GetTempStringAllocator(), nullptr);

    // A parse makes its own and leaves none behind; its long texts reach the parsed shader intact.
    const std::string shader = "Shader \"A/Rather/Long/Shader/Name/Indeed\" { SubShader { Pass { Program \"vp\" { "
                               "SubProgram { \"" +
                               longString + "\" } } } } }";
    ShaderErrors errors;
    auto parsed = ParseShaderSource(shader.data(), shader.size(), 8, errors);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->name, "A/Rather/Long/Shader/Name/Indeed");
    EXPECT_EQ(Tincture::GetTempStringAllocator(), nullptr);
}

// A scan buffer that cannot be had is the scanner's one fatal fault: its message on standard error, exit status 2.
TEST(ShaderLexerDeathTest, NoRoomForTheBufferEndsTheProcessWithStatusTwo) {
    const char text[] = "Shader";
    EXPECT_EXIT(
        {
            Lexer lexer;
            lexer.BeginScan(text, size_t(1) << 50, nullptr);
        },
        testing::ExitedWithCode(2), "^out of dynamic memory in yy_scan_bytes\\(\\)\n$");
}
