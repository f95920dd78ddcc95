#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

class StackAllocator;

// The scanner of the shader language. It splits one in-memory shader text into tokens for the parser
// (ShaderParser.h): a token code (0 at the end, a character's own code for single characters, 258 and up for the
// rest) and one semantic value. Keywords match in any letter case; which words are keywords depends on the start
// condition, which the keywords themselves switch (SetTexture opens the texture-stage words, Fog the fog words, ...).
// The parser owns the scan: BeginScan, NextToken until 0, EndScan; one scan at a time, on the main thread.
//
// Faults in the text (an unclosed block comment, an unterminated #warning) are reported as parse errors at the
// current line and end the scan with token 0. Only a buffer that cannot be had stops the process: BeginScan then
// prints "out of dynamic memory in yy_scan_bytes()" to standard error and exits with status 2.
namespace Tincture {

class ShaderErrors;

enum Token : int {
    kTokEnd = 0,
    kTokShader = 258,
    kTokPass = 259,
    kTokUsePass = 260,
    kTokGrabPass = 261,
    kTokMatrix = 262,
    kTokMatrixHalf = 263,
    kTokZTest = 264,
    kTokAlphaTest = 265,
    kTokCull = 266,
    kTokBlend = 267,
    kTokBlendOp = 268,
    kTokColorMask = 269,
    kTokSeparateSpecular = 270,
    kTokCombine = 271,
    kTokOne = 272,
    kTokLerp = 273,
    kTokDot3 = 274,
    kTokDot3rgba = 275,
    kTokSetTexture = 276,
    kTokSubShader = 277,
    kTokTexGen = 278,
    kTokLightmapMode = 279,
    kTokColor = 280,
    kTokConstantColor = 281,
    kTokLighting = 282,
    kTokAlphaToMask = 283,
    kTokMaterial = 284,
    kTokAmbient = 285,
    kTokDiffuse = 286,
    kTokSpecular = 287,
    kTokEmission = 288,
    kTokShininess = 289,
    kTokProperties = 290,
    kTokFloat = 291,
    kTokRange = 292,
    kTokVector = 293,
    kTokColorMaterial = 294,
    kTokZWrite = 295,
    kTokQuad = 296,
    kTokDouble = 297,
    kTokBindChannels = 298,
    kTokBind = 299,
    kTokTags = 300,
    kTokFog = 301,
    kTokOffset = 302,
    kTokName = 303,
    kTokKeywords = 304,
    kTokProgram = 305,
    kTokCategory = 306,
    kTokFallback = 307,
    kTokDependency = 308,
    kTokLOD = 309,
    kTokSubProgram = 310,
    kTokCustomEditor = 311,
    kTokGpuProgramID = 312,
    kTokConstBuffer = 313,
    kTokBindCB = 314,
    kTokSetBuffer = 315,
    kTokVectorInt = 316,
    kTokScalarInt = 317,
    kTokVectorBool = 318,
    kTokScalarBool = 319,
    kTokVectorHalf = 320,
    kTokScalarHalf = 321,
    kTokVectorShort = 322,
    kTokScalarShort = 323,
    kTokDensity = 324,
    kTokMode = 325,
    kTokOn = 326,
    kTokOff = 327,
    kTokStencil = 328,
    kTokRef = 329,
    kTokReadMask = 330,
    kTokWriteMask = 331,
    kTokComp = 332,
    kTokStencilPass = 333,
    kTokFail = 334,
    kTokZFail = 335,
    kTokCompFront = 336,
    kTokPassFront = 337,
    kTokFailFront = 338,
    kTokZFailFront = 339,
    kTokCompBack = 340,
    kTokPassBack = 341,
    kTokFailBack = 342,
    kTokZFailBack = 343,
    kTokIdentifier = 344,
    kTokString = 345,
    kTokBracketName = 346,
    kTokNumber = 347,
    kTokCullMode = 348,
    kTokBlendFactor = 349,
    kTokBlendOperation = 350,
    kTokCompareFunc = 351,
    kTokTexGenMode = 352,
    kTokChannelMask = 353,
    kTokVertexChannel = 354,
    kTokFogMode = 355,
    kTokCombinerSource = 356,
    kTokTextureDimension = 357,
    kTokColorMaterialMode = 358,
    kTokStencilOp = 359,
};

// Start conditions: 1-4 exclusive, 5-8 inclusive (they see the main keywords too).
enum LexerCondition : int {
    kLexMain = 0,
    kLexTextureStage = 1,
    kLexFog = 2,
    kLexColorMaterial = 3,
    kLexStencil = 4,
    kLexTexGen = 5,
    kLexChannel = 6,
    kLexCompare = 7,
    kLexColorMask = 8,
};

// The temporary string allocator of the parse in progress (null outside a parse): a 0x8000-byte stack named
// "ALLOC_TEMP_STRINGS" that ParseShaderSource makes for one parse and destroys after it. Token texts come from it,
// so the many short names of a shader cost no heap traffic; requests that do not fit go to its overflow heap.
StackAllocator* GetTempStringAllocator();
void SetTempStringAllocator(StackAllocator* allocator);

// The allocator of token texts: the temporary string allocator that was current when the text's string was made
// (the general heap when none was), kept with the string and handed on by copies and moves, so a text is always
// given back to the allocator it came from. Texts never outlive the parse: the lexer drops its value at EndScan.
template <typename T> class TokenTextAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;
    template <typename U> struct rebind { using other = TokenTextAllocator<U>; };

    TokenTextAllocator() noexcept : m_Stack(GetTempStringAllocator()) {}
    template <typename U> TokenTextAllocator(const TokenTextAllocator<U>& other) noexcept : m_Stack(other.m_Stack) {}

    T* allocate(size_t n);
    void deallocate(T* p, size_t) noexcept;

    template <typename U> bool operator==(const TokenTextAllocator<U>& o) const noexcept {
        return m_Stack == o.m_Stack;
    }
    template <typename U> bool operator!=(const TokenTextAllocator<U>& o) const noexcept {
        return m_Stack != o.m_Stack;
    }

private:
    template <typename U> friend class TokenTextAllocator;
    StackAllocator* m_Stack;
};

using TokenText = std::basic_string<char, std::char_traits<char>, TokenTextAllocator<char>>;

// The value of the last token: a number, an enumerated code or a text (names, strings, bracketed names).
struct TokenValue {
    float number = 0.0f;
    int32_t code = 0;
    TokenText text;
};

class Lexer {
public:
    Lexer() = default;
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;
    ~Lexer();

    // Scans a private copy of `length` bytes of `text` (scanning stops at a zero byte). Messages go to the
    // parser's error function and, for #warning and #error, to `errors` (may be null).
    void BeginScan(const char* text, size_t length, ShaderErrors* errors);
    int NextToken();
    void EndScan();

    const TokenValue& GetValue() const { return m_Value; }
    int GetLine() const { return m_Line; }
    int GetCondition() const { return m_Condition; }

private:
    int Peek(size_t offset = 0) const;
    bool SkipNewline();
    int ScanLineDirective();
    int ScanMessageDirective(bool isError);
    bool SkipBlockComment();
    int MatchKeyword(size_t nameLength, int& tokenLength);

    // The text up to its first zero byte and two zero bytes, in a block of room for the whole given length and
    // the two zeros; m_Size counts the bytes in use (zeros included).
    char* m_Buffer = nullptr;
    size_t m_Size = 0;
    size_t m_Pos = 0;
    int m_Line = 1;
    int m_Condition = kLexMain;
    TokenValue m_Value;
    ShaderErrors* m_Errors = nullptr;
};

// The lexer of the parse in progress (its line numbers go into the parser's messages).
Lexer& GetActiveLexer();

} // namespace Tincture
