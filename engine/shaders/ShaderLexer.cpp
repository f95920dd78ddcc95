/*
 * Turns a shader text into tokens, one for each NextToken call. BeginScan copies the text and
 * resets position, line and condition; NextToken then skips blanks, comments and directives, takes
 * the longest match at the position, leaves its value in m_Value and returns its code; EndScan
 * gives back the buffer and the last token's text. The condition decides which keyword rules
 * apply, and the rules themselves move it, so the meaning of a word depends on the tokens before
 * it. GetActiveLexer hands out one global scanner, and token texts can live in a stack allocator.
 */
#include "engine/shaders/ShaderLexer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"

namespace Tincture {

namespace {

// Where a keyword rule applies. Main rules also apply in the inclusive conditions 5-8; a rule of the condition
// itself wins over a main rule of the same length there.
enum RuleSet : uint8_t {
    kRulesMain,        // 0, 5, 6, 7, 8
    // Words that must still be found after SetTexture or a dimension word such as 2D has moved the
    // scan to condition 1, where the words of kRulesMain are not matched.
    kRulesMainTexture, // 0 and 1 only
    kRulesTexture,     // 1
    kRulesFog,         // 2
    kRulesColorMat,    // 3
    kRulesStencil,     // 4
    kRulesTexGen,      // 5
    kRulesChannel,     // 6
    kRulesCompare,     // 7
};

// One word of the language: matched without regard to case, it returns token, leaves value in
// m_Value.code and moves the scanner to toCondition. A word may have a rule in several sets: Color
// is kTokColor in condition 0 and vertex channel 2 in condition 6.
struct KeywordRule {
    const char* word;
    int16_t token;
    int16_t value;
    int8_t toCondition; // -1: unchanged
    RuleSet set;
};

constexpr int8_t kStay = -1;

// Order in the table matters only between matching rules of equal length and strength, where the
// first one stays. Words with the same token and value are synonyms: On and True both give kTokOn
// with 1. A leading word opens a condition and its argument closes it: ZTest moves to kLexCompare,
// then LEqual gives code 4 and moves back to kLexMain.
const KeywordRule kKeywordRules[] = {
    // Main rules.
    {"Shader", kTokShader, 0, kStay, kRulesMain},
    {"SubShader", kTokSubShader, 0, kStay, kRulesMain},
    {"Pass", kTokPass, 0, kLexMain, kRulesMain},
    {"GrabPass", kTokGrabPass, 0, kLexMain, kRulesMain},
    {"UsePass", kTokUsePass, 0, kLexMain, kRulesMain},
    {"Properties", kTokProperties, 0, kStay, kRulesMain},
    {"Range", kTokRange, 0, kStay, kRulesMain},
    {"Tags", kTokTags, 0, kStay, kRulesMain},
    {"LOD", kTokLOD, 0, kStay, kRulesMain},
    {"Category", kTokCategory, 0, kStay, kRulesMain},
    {"Fallback", kTokFallback, 0, kStay, kRulesMain},
    {"Dependency", kTokDependency, 0, kStay, kRulesMain},
    {"CustomEditor", kTokCustomEditor, 0, kStay, kRulesMain},
    {"On", kTokOn, 1, kStay, kRulesMain},
    {"True", kTokOn, 1, kStay, kRulesMain},
    {"Off", kTokOff, 0, kStay, kRulesMain},
    {"False", kTokOff, 0, kStay, kRulesMain},
    {"SeparateSpecular", kTokSeparateSpecular, 0, kStay, kRulesMain},
    {"Offset", kTokOffset, 0, kStay, kRulesMain},
    {"Name", kTokName, 0, kStay, kRulesMain},
    {"ZWrite", kTokZWrite, 0, kStay, kRulesMain},
    {"ZTest", kTokZTest, 0, kLexCompare, kRulesMain},
    {"AlphaTest", kTokAlphaTest, 0, kLexCompare, kRulesMain},
    {"Fog", kTokFog, 0, kLexFog, kRulesMain},
    {"Stencil", kTokStencil, 0, kLexStencil, kRulesMain},
    {"ColorMask", kTokColorMask, 0, kLexColorMask, kRulesMain},
    {"AlphaToMask", kTokAlphaToMask, 0, kStay, kRulesMain},
    {"Cull", kTokCull, 0, kStay, kRulesMain},
    {"Front", kTokCullMode, 1, kStay, kRulesMain},
    {"Back", kTokCullMode, 2, kStay, kRulesMain},
    {"Material", kTokMaterial, 0, kStay, kRulesMain},
    {"Ambient", kTokAmbient, 0, kStay, kRulesMain},
    {"Diffuse", kTokDiffuse, 0, kStay, kRulesMain},
    {"Specular", kTokSpecular, 0, kStay, kRulesMain},
    {"Emission", kTokEmission, 0, kStay, kRulesMain},
    {"Shininess", kTokShininess, 0, kStay, kRulesMain},
    {"Blend", kTokBlend, 0, kLexMain, kRulesMain},
    {"Zero", kTokBlendFactor, 0, kStay, kRulesMain},
    {"One", kTokBlendFactor, 1, kStay, kRulesMain},
    {"DstColor", kTokBlendFactor, 2, kStay, kRulesMain},
    {"SrcColor", kTokBlendFactor, 3, kStay, kRulesMain},
    {"OneMinusDstColor", kTokBlendFactor, 4, kStay, kRulesMain},
    {"SrcAlpha", kTokBlendFactor, 5, kStay, kRulesMain},
    {"OneMinusSrcColor", kTokBlendFactor, 6, kStay, kRulesMain},
    {"DstAlpha", kTokBlendFactor, 7, kStay, kRulesMain},
    {"OneMinusDstAlpha", kTokBlendFactor, 8, kStay, kRulesMain},
    {"SrcAlphaSaturate", kTokBlendFactor, 9, kStay, kRulesMain},
    {"OneMinusSrcAlpha", kTokBlendFactor, 10, kStay, kRulesMain},
    {"ConstantColor", kTokBlendFactor, 1, kStay, kRulesMain},
    {"ConstantAlpha", kTokBlendFactor, 1, kStay, kRulesMain},
    {"OneMinusConstantColor", kTokBlendFactor, 0, kStay, kRulesMain},
    {"OneMinusConstantAlpha", kTokBlendFactor, 0, kStay, kRulesMain},
    {"BlendOp", kTokBlendOp, 0, kLexMain, kRulesMain},
    {"Add", kTokBlendOperation, 0, kStay, kRulesMain},
    {"Sub", kTokBlendOperation, 1, kStay, kRulesMain},
    {"RevSub", kTokBlendOperation, 2, kStay, kRulesMain},
    {"Min", kTokBlendOperation, 3, kStay, kRulesMain},
    {"Max", kTokBlendOperation, 4, kStay, kRulesMain},
    {"LogicalClear", kTokBlendOperation, 5, kStay, kRulesMain},
    {"LogicalSet", kTokBlendOperation, 6, kStay, kRulesMain},
    {"LogicalCopy", kTokBlendOperation, 7, kStay, kRulesMain},
    {"LogicalCopyInverted", kTokBlendOperation, 8, kStay, kRulesMain},
    {"LogicalNoop", kTokBlendOperation, 9, kStay, kRulesMain},
    {"LogicalInvert", kTokBlendOperation, 10, kStay, kRulesMain},
    {"LogicalAnd", kTokBlendOperation, 11, kStay, kRulesMain},
    {"LogicalNand", kTokBlendOperation, 12, kStay, kRulesMain},
    {"LogicalOr", kTokBlendOperation, 13, kStay, kRulesMain},
    {"LogicalNor", kTokBlendOperation, 14, kStay, kRulesMain},
    {"LogicalXor", kTokBlendOperation, 15, kStay, kRulesMain},
    {"LogicalEquiv", kTokBlendOperation, 16, kStay, kRulesMain},
    {"LogicalAndReverse", kTokBlendOperation, 17, kStay, kRulesMain},
    {"LogicalAndInverted", kTokBlendOperation, 18, kStay, kRulesMain},
    {"LogicalOrReverse", kTokBlendOperation, 19, kStay, kRulesMain},
    {"LogicalOrInverted", kTokBlendOperation, 20, kStay, kRulesMain},
    {"ColorMaterial", kTokColorMaterial, 0, kLexColorMaterial, kRulesMain},
    {"Color", kTokColor, 0, kStay, kRulesMain},
    {"Lighting", kTokLighting, 0, kStay, kRulesMain},
    {"Bind", kTokBind, 0, kLexChannel, kRulesMain},
    {"BindChannels", kTokBindChannels, 0, kStay, kRulesMain},
    {"Program", kTokProgram, 0, kLexMain, kRulesMain},
    {"SubProgram", kTokSubProgram, 0, kLexMain, kRulesMain},
    {"GpuProgramID", kTokGpuProgramID, 0, kStay, kRulesMain},
    // Main and texture-stage rules.
    {"SetTexture", kTokSetTexture, 0, kLexTextureStage, kRulesMainTexture},
    {"2D", kTokTextureDimension, 2, kLexTextureStage, kRulesMainTexture},
    {"3D", kTokTextureDimension, 3, kLexTextureStage, kRulesMainTexture},
    {"Cube", kTokTextureDimension, 4, kLexTextureStage, kRulesMainTexture},
    {"Rect", kTokTextureDimension, 2, kLexTextureStage, kRulesMainTexture},
    {"Any", kTokTextureDimension, 5, kLexTextureStage, kRulesMainTexture},
    {"Float", kTokFloat, 0, kStay, kRulesMainTexture},
    {"Int", kTokFloat, 0, kStay, kRulesMainTexture},
    {"Vector", kTokVector, 0, kStay, kRulesMainTexture},
    {"Matrix", kTokMatrix, 0, kStay, kRulesMainTexture},
    {"MatrixHalf", kTokMatrixHalf, 0, kStay, kRulesMainTexture},
    {"Keywords", kTokKeywords, 0, kStay, kRulesMainTexture},
    {"ConstBuffer", kTokConstBuffer, 0, kStay, kRulesMainTexture},
    {"BindCB", kTokBindCB, 0, kStay, kRulesMainTexture},
    {"SetBuffer", kTokSetBuffer, 0, kStay, kRulesMainTexture},
    {"VectorInt", kTokVectorInt, 0, kStay, kRulesMainTexture},
    {"ScalarInt", kTokScalarInt, 0, kStay, kRulesMainTexture},
    {"VectorBool", kTokVectorBool, 0, kStay, kRulesMainTexture},
    {"ScalarBool", kTokScalarBool, 0, kStay, kRulesMainTexture},
    {"VectorHalf", kTokVectorHalf, 0, kStay, kRulesMainTexture},
    {"ScalarHalf", kTokScalarHalf, 0, kStay, kRulesMainTexture},
    {"VectorShort", kTokVectorShort, 0, kStay, kRulesMainTexture},
    {"ScalarShort", kTokScalarShort, 0, kStay, kRulesMainTexture},
    // Texture stage.
    {"Bind", kTokBind, 0, kStay, kRulesTexture},
    {"ConstantColor", kTokConstantColor, 0, kStay, kRulesTexture},
    {"Combine", kTokCombine, 0, kStay, kRulesTexture},
    {"Previous", kTokCombinerSource, 0, kStay, kRulesTexture},
    {"Texture", kTokCombinerSource, 1, kStay, kRulesTexture},
    {"Constant", kTokCombinerSource, 2, kStay, kRulesTexture},
    {"Primary", kTokCombinerSource, 3, kStay, kRulesTexture},
    {"Previous Alpha", kTokCombinerSource, 4, kStay, kRulesTexture},
    {"Texture Alpha", kTokCombinerSource, 5, kStay, kRulesTexture},
    {"Constant Alpha", kTokCombinerSource, 6, kStay, kRulesTexture},
    {"Primary Alpha", kTokCombinerSource, 7, kStay, kRulesTexture},
    {"One", kTokOne, 0, kStay, kRulesTexture},
    {"Quad", kTokQuad, 0, kStay, kRulesTexture},
    {"Double", kTokDouble, 0, kStay, kRulesTexture},
    {"Lerp", kTokLerp, 0, kStay, kRulesTexture},
    {"Dot3", kTokDot3, 0, kStay, kRulesTexture},
    {"Dot3rgba", kTokDot3rgba, 0, kStay, kRulesTexture},
    {"LightmapMode", kTokLightmapMode, 0, kStay, kRulesTexture},
    {"TexGen", kTokTexGen, 0, kLexTexGen, kRulesTexture},
    // Texture-generation modes.
    {"SphereMap", kTokTexGenMode, 1, kLexTextureStage, kRulesTexGen},
    {"ObjectLinear", kTokTexGenMode, 2, kLexTextureStage, kRulesTexGen},
    {"EyeLinear", kTokTexGenMode, 3, kLexTextureStage, kRulesTexGen},
    {"CubeReflect", kTokTexGenMode, 4, kLexTextureStage, kRulesTexGen},
    {"CubeNormal", kTokTexGenMode, 5, kLexTextureStage, kRulesTexGen},
    // Fog block.
    {"Color", kTokColor, 0, kStay, kRulesFog},
    {"Mode", kTokMode, 0, kStay, kRulesFog},
    {"Density", kTokDensity, 0, kStay, kRulesFog},
    {"Range", kTokRange, 0, kStay, kRulesFog},
    {"Off", kTokFogMode, 0, kStay, kRulesFog},
    {"Linear", kTokFogMode, 1, kStay, kRulesFog},
    {"Exp", kTokFogMode, 2, kStay, kRulesFog},
    {"Exp2", kTokFogMode, 3, kStay, kRulesFog},
    {"Global", kTokFogMode, 255, kStay, kRulesFog},
    // Colour-material argument.
    {"Emission", kTokColorMaterialMode, 1, kLexMain, kRulesColorMat},
    {"AmbientAndDiffuse", kTokColorMaterialMode, 2, kLexMain, kRulesColorMat},
    // Stencil block.
    {"Ref", kTokRef, 0, kStay, kRulesStencil},
    {"ReadMask", kTokReadMask, 0, kStay, kRulesStencil},
    {"WriteMask", kTokWriteMask, 0, kStay, kRulesStencil},
    {"Comp", kTokComp, 0, kStay, kRulesStencil},
    {"CompFront", kTokCompFront, 0, kStay, kRulesStencil},
    {"CompBack", kTokCompBack, 0, kStay, kRulesStencil},
    {"Never", kTokCompareFunc, 1, kStay, kRulesStencil},
    {"Less", kTokCompareFunc, 2, kStay, kRulesStencil},
    {"Equal", kTokCompareFunc, 3, kStay, kRulesStencil},
    {"LEqual", kTokCompareFunc, 4, kStay, kRulesStencil},
    {"Greater", kTokCompareFunc, 5, kStay, kRulesStencil},
    {"NotEqual", kTokCompareFunc, 6, kStay, kRulesStencil},
    {"GEqual", kTokCompareFunc, 7, kStay, kRulesStencil},
    {"Always", kTokCompareFunc, 8, kStay, kRulesStencil},
    {"Pass", kTokStencilPass, 0, kStay, kRulesStencil},
    {"Fail", kTokFail, 0, kStay, kRulesStencil},
    {"ZFail", kTokZFail, 0, kStay, kRulesStencil},
    {"PassFront", kTokPassFront, 0, kStay, kRulesStencil},
    {"FailFront", kTokFailFront, 0, kStay, kRulesStencil},
    {"ZFailFront", kTokZFailFront, 0, kStay, kRulesStencil},
    {"PassBack", kTokPassBack, 0, kStay, kRulesStencil},
    {"FailBack", kTokFailBack, 0, kStay, kRulesStencil},
    {"ZFailBack", kTokZFailBack, 0, kStay, kRulesStencil},
    {"Keep", kTokStencilOp, 0, kStay, kRulesStencil},
    {"Zero", kTokStencilOp, 1, kStay, kRulesStencil},
    {"Replace", kTokStencilOp, 2, kStay, kRulesStencil},
    {"IncrSat", kTokStencilOp, 3, kStay, kRulesStencil},
    {"DecrSat", kTokStencilOp, 4, kStay, kRulesStencil},
    {"Invert", kTokStencilOp, 5, kStay, kRulesStencil},
    {"IncrWrap", kTokStencilOp, 6, kStay, kRulesStencil},
    {"DecrWrap", kTokStencilOp, 7, kStay, kRulesStencil},
    // Vertex channel names.
    {"Vertex", kTokVertexChannel, 1, kLexMain, kRulesChannel},
    {"Color", kTokVertexChannel, 2, kLexMain, kRulesChannel},
    {"Color0", kTokVertexChannel, 2, kLexMain, kRulesChannel},
    {"Normal", kTokVertexChannel, 3, kLexMain, kRulesChannel},
    {"TexCoord", kTokVertexChannel, 4, kLexMain, kRulesChannel},
    {"TexCoord0", kTokVertexChannel, 5, kLexMain, kRulesChannel},
    {"TexCoord1", kTokVertexChannel, 6, kLexMain, kRulesChannel},
    {"TexCoord2", kTokVertexChannel, 7, kLexMain, kRulesChannel},
    {"TexCoord3", kTokVertexChannel, 8, kLexMain, kRulesChannel},
    {"TexCoord4", kTokVertexChannel, 9, kLexMain, kRulesChannel},
    {"TexCoord5", kTokVertexChannel, 10, kLexMain, kRulesChannel},
    {"TexCoord6", kTokVertexChannel, 11, kLexMain, kRulesChannel},
    {"TexCoord7", kTokVertexChannel, 12, kLexMain, kRulesChannel},
    {"Attr0", kTokVertexChannel, 13, kLexMain, kRulesChannel},
    {"Attr1", kTokVertexChannel, 14, kLexMain, kRulesChannel},
    {"Attr2", kTokVertexChannel, 15, kLexMain, kRulesChannel},
    {"Attr3", kTokVertexChannel, 16, kLexMain, kRulesChannel},
    {"Attr4", kTokVertexChannel, 17, kLexMain, kRulesChannel},
    {"Attr5", kTokVertexChannel, 18, kLexMain, kRulesChannel},
    {"Attr6", kTokVertexChannel, 19, kLexMain, kRulesChannel},
    {"Attr7", kTokVertexChannel, 20, kLexMain, kRulesChannel},
    {"Attr8", kTokVertexChannel, 21, kLexMain, kRulesChannel},
    {"Attr9", kTokVertexChannel, 22, kLexMain, kRulesChannel},
    {"Attr10", kTokVertexChannel, 23, kLexMain, kRulesChannel},
    {"Attr11", kTokVertexChannel, 24, kLexMain, kRulesChannel},
    {"Attr12", kTokVertexChannel, 25, kLexMain, kRulesChannel},
    {"Attr13", kTokVertexChannel, 26, kLexMain, kRulesChannel},
    {"Attr14", kTokVertexChannel, 27, kLexMain, kRulesChannel},
    {"Attr15", kTokVertexChannel, 28, kLexMain, kRulesChannel},
    // Comparison functions after ZTest and AlphaTest.
    {"Never", kTokCompareFunc, 1, kLexMain, kRulesCompare},
    {"Less", kTokCompareFunc, 2, kLexMain, kRulesCompare},
    {"Equal", kTokCompareFunc, 3, kLexMain, kRulesCompare},
    {"LEqual", kTokCompareFunc, 4, kLexMain, kRulesCompare},
    {"Greater", kTokCompareFunc, 5, kLexMain, kRulesCompare},
    {"NotEqual", kTokCompareFunc, 6, kLexMain, kRulesCompare},
    {"GEqual", kTokCompareFunc, 7, kLexMain, kRulesCompare},
    {"Always", kTokCompareFunc, 8, kLexMain, kRulesCompare},
};

// 0: the rule does not apply; 1: a main rule seen from an inclusive condition; 2: the condition's own rule.
int RuleStrength(RuleSet set, int condition) {
    switch (set) {
    case kRulesMain:
        if (condition == kLexMain)
            return 2;
        // Relies on the numbering of the conditions: from kLexTexGen up, main words still count,
        // but weaker, so that Color in kLexChannel is a channel and not kTokColor. In conditions 1
        // to 4 they do not match, which is why Pass inside a stencil block can only be
        // kTokStencilPass.
        return condition >= kLexTexGen ? 1 : 0;
    case kRulesMainTexture:
        return condition == kLexMain || condition == kLexTextureStage ? 2 : 0;
    case kRulesTexture:
        return condition == kLexTextureStage ? 2 : 0;
    case kRulesFog:
        return condition == kLexFog ? 2 : 0;
    case kRulesColorMat:
        return condition == kLexColorMaterial ? 2 : 0;
    case kRulesStencil:
        return condition == kLexStencil ? 2 : 0;
    case kRulesTexGen:
        return condition == kLexTexGen ? 2 : 0;
    case kRulesChannel:
        return condition == kLexChannel ? 2 : 0;
    case kRulesCompare:
        return condition == kLexCompare ? 2 : 0;
    }
    return 0;
}

// The '#' counts as a name character, so directives such as #line arrive as names and are told
// apart later. Zero fails the test, so loops built on it stop at the end of the text.
bool IsNameStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#';
}
bool IsNameChar(int c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
// Folds A to Z only ('A', 65, becomes 97) and leaves other values alone, so keyword matching does
// not depend on the locale.
int LowerAscii(int c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// Its state is shared by everyone who asks for it through GetActiveLexer, so beginning a second
// text ends the scan of the first.
Lexer g_ActiveLexer;

// A fault of the scanner's own buffer handling, not of the text: there is no way on for the parse, so, as the
// scanner has always done, the message goes to standard error and the process ends with status 2.
[[noreturn]] void ScannerFatalError(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::exit(2);
}

} // namespace

namespace {
// A borrowed pointer: nothing here creates or deletes the allocator.
StackAllocator* g_TempStringAllocator = nullptr;
} // namespace

StackAllocator* GetTempStringAllocator() {
    return g_TempStringAllocator;
}

// Replaces the pointer only. The old allocator is neither emptied nor deleted, so it has to stay
// alive until the texts taken from it are released; for the scanner's last token EndScan does
// that.
void SetTempStringAllocator(StackAllocator* allocator) {
    g_TempStringAllocator = allocator;
}

// Takes the block from the stack allocator when there is one and from the heap otherwise. Standard
// containers expect a failed allocation to throw, so a null from the stack allocator is turned
// into std::bad_alloc.
template <typename T> T* TokenTextAllocator<T>::allocate(size_t n) {
    // For a larger n the product n * sizeof(T) would wrap and ask for too small a block. With char
    // the limit is the largest size_t, so the test does not fire.
    if (n > size_t(-1) / sizeof(T))
        throw std::bad_alloc();
    void* p = m_Stack != nullptr ? m_Stack->Allocate(n * sizeof(T), alignof(T)) : ::operator new(n * sizeof(T));
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

// The same test of m_Stack as in allocate picks the way back, so m_Stack must not change while a
// block is out.
template <typename T> void TokenTextAllocator<T>::deallocate(T* p, size_t) noexcept {
    if (m_Stack != nullptr)
        m_Stack->Deallocate(p);
    else
        ::operator delete(p);
}

// The two bodies above are defined in this source file, so an element type used elsewhere needs an
// instantiation here; char serves the token texts.
template class TokenTextAllocator<char>;

Lexer& GetActiveLexer() {
    return g_ActiveLexer;
}

Lexer::~Lexer() {
    EndScan();
}

// The text is copied, so the caller may drop it once this returns, while errors is kept as a
// pointer and must live until EndScan. A scan still open is ended first, or its buffer would leak.
void Lexer::BeginScan(const char* text, size_t length, ShaderErrors* errors) {
    EndScan();
    // Room for the whole text and two zero bytes, from the shader label; a size that cannot be had ends the process.
    char* buffer = length <= size_t(-1) - 2 ? static_cast<char*>(TAVRO_MALLOC_NULL(kMemShader, length + 2)) : nullptr;
    if (buffer == nullptr)
        ScannerFatalError("out of dynamic memory in yy_scan_bytes()");
    // Scanning stops at the first zero byte, so the text ends there whatever the length said.
    const void* zeroAt = length > 0 ? std::memchr(text, '\0', length) : nullptr;
    // For the five bytes O, n, zero, x, y the zero is found at index 2, so used is 2 and the rest
    // is dropped.
    const size_t used = zeroAt != nullptr ? size_t(static_cast<const char*>(zeroAt) - text) : length;
    if (used > 0)
        std::memcpy(buffer, text, used);
    buffer[used] = '\0';
    buffer[used + 1] = '\0';
    m_Buffer = buffer;
    // Counts both zero bytes, so m_Size - 2 is the index of the first one, where the directive
    // readers put the position when they give up. With 2 characters of text, m_Size is 4 and that
    // index is 2.
    m_Size = used + 2;
    m_Pos = 0;
    m_Line = 1;
    // A text starts in the main condition whatever the last one ended in, for instance a fog block
    // cut off before its '}'.
    m_Condition = kLexMain;
    m_Errors = errors;
}

// May be called more than once: with m_Buffer null nothing is freed. Afterwards m_Size is 0, so
// Peek gives 0 and NextToken returns kTokEnd until the next BeginScan.
void Lexer::EndScan() {
    if (m_Buffer != nullptr)
        TAVRO_FREE(kMemShader, m_Buffer);
    m_Buffer = nullptr;
    m_Size = 0;
    m_Pos = 0;
    m_Errors = nullptr;
    // The last token's text goes back to the temporary string allocator, which ends with the parse. Assigning an
    // empty value would keep the text's block (a string keeps its room), so the block leaves with a swapped-out one.
    TokenText released;
    m_Value.text.swap(released);
    m_Value.number = 0.0f;
    m_Value.code = 0;
}

int Lexer::Peek(size_t offset) const {
    // A place at or past m_Size reads as 0, so callers can look several characters ahead without
    // testing bounds. The cast keeps bytes above 127 positive, as 128 to 255.
    const size_t at = m_Pos + offset;
    return at < m_Size ? static_cast<unsigned char>(m_Buffer[at]) : 0;
}

// Consumes one newline (CR LF, LF CR, CR or LF) and counts it; false when none is here.
bool Lexer::SkipNewline() {
    const int c = Peek();
    if (c != '\r' && c != '\n')
        return false;
    const int next = Peek(1);
    // A second newline character belongs to the first only when it differs: CR LF moves by 2 and
    // counts one line, while LF LF moves by 1 and leaves the other for the next call.
    m_Pos += (next == '\r' || next == '\n') && next != c ? 2 : 1;
    ++m_Line;
    return true;
}

// Called with the position just behind the word #line. Returns kTokEnd when the text ends inside
// the directive, and -1 when NextToken should go on; m_Line changes only in the second case.
int Lexer::ScanLineDirective() {
    // Digits after blanks; the first other character ends the directive and is consumed. Values that do not fit
    // stay at the largest line number instead of wrapping.
    int64_t value = 0;
    int digits = 0;
    for (;;) {
        const int c = Peek();
        if (c == 0) {
            ReportParseError("EOF in #LINE directive");
            m_Pos = m_Size - 2;
            return kTokEnd;
        }
        ++m_Pos;
        if (c == ' ' || c == '\t')
            continue;
        if (IsDigit(c)) {
            // Digits after the 255th are passed over without changing the value.
            if (digits < 255) {
                ++digits;
                value = value * 10 + (c - '0');
                // Clamping after each digit keeps the next step small: with a 32-bit int it is at
                // most 2147483647 * 10 + 9, which int64_t holds.
                if (value > INT_MAX)
                    value = INT_MAX;
            }
            continue;
        }
        break;
    }
    m_Line = int(value);
    return -1;
}

// Takes the rest of the line as the message and files it as an error or, for #warning, as a
// warning, then returns -1 so that scanning goes on. With no message, or no newline behind it, a
// report is made and kTokEnd ends the scan instead.
int Lexer::ScanMessageDirective(bool isError) {
    const char* const message = isError ? "#error not terminated" : "#warning not terminated";
    while (Peek() == ' ' || Peek() == '\t')
        ++m_Pos;
    int c = Peek();
    if (c == 0 || c == '\n' || c == '\r') {
        ReportParseError(message);
        // Jumps over whatever text is left to the first closing zero, so that later calls to
        // NextToken find the end again.
        m_Pos = m_Size - 2;
        return kTokEnd;
    }
    const size_t start = m_Pos;
    while (c != 0 && c != '\n' && c != '\r') {
        ++m_Pos;
        c = Peek();
    }
    if (c == 0) {
        ReportParseError(message);
        return kTokEnd;
    }
    // The record gets the line of the directive itself, since m_Line has not moved yet. It is not
    // persistent, so ClearNonPersistent removes it.
    if (m_Errors != nullptr)
        m_Errors->Add(std::string(&m_Buffer[start], m_Pos - start), m_Line, !isError);
    // The newline that ends the directive is consumed without being counted.
    const int next = Peek(1);
    m_Pos += (next == '\r' || next == '\n') && next != c ? 2 : 1;
    return -1;
}

bool Lexer::SkipBlockComment() {
    m_Pos += 2;
    int depth = 1;
    for (;;) {
        const int c = Peek();
        if (c == 0) {
            ReportParseError("Block comment not closed (EOF in comment)");
            return false;
        }
        if (c == '/' && Peek(1) == '*') {
            ++depth;
            m_Pos += 2;
        } else if (c == '*' && Peek(1) == '/') {
            m_Pos += 2;
            if (--depth == 0)
                return true;
        } else if (c == '\n') {
            // Inside a comment every line feed is a line of its own (a line feed then a carriage return is two).
            ++m_Line;
            ++m_Pos;
        } else if (c == '\r') {
            // A carriage return counts one line and takes a line feed after it as its own half.
            ++m_Line;
            m_Pos += Peek(1) == '\n' ? 2 : 1;
        } else {
            ++m_Pos;
        }
    }
}

// The longest keyword of the current condition at the scan position (own rules win ties over main rules).
int Lexer::MatchKeyword(size_t nameLength, int& tokenLength) {
    // These values stand when nothing matches: the caller gets -1 and a length of 0.
    int best = -1;
    int bestLength = 0;
    int bestStrength = 0;
    for (int i = 0; i < int(sizeof(kKeywordRules) / sizeof(kKeywordRules[0])); ++i) {
        const KeywordRule& rule = kKeywordRules[i];
        const int strength = RuleStrength(rule.set, m_Condition);
        if (strength == 0)
            continue;
        const size_t length = std::strlen(rule.word);
        // Keeps Offset from matching the start of Offsets: 6 is less than 7 and its last character
        // is a name character. 2D begins with a digit, so nameLength is 0 there and the rule
        // stays; Previous Alpha is longer than the name Previous and stays too.
        if (length < nameLength && IsNameChar(static_cast<unsigned char>(rule.word[length - 1])))
            continue; // a longer name wins over a keyword that is only its prefix
        bool match = true;
        for (size_t k = 0; k < length; ++k) {
            // Past the end Peek gives 0, which no keyword contains, so a word cut off by the end
            // of the text fails here. The blank in Texture Alpha has to be exactly one space.
            if (LowerAscii(Peek(k)) != LowerAscii(static_cast<unsigned char>(rule.word[k]))) {
                match = false;
                break;
            }
        }
        if (!match)
            continue;
        // For Texture Alpha in a texture stage both Texture (7) and Texture Alpha (13) match, and
        // the longer wins. The comparisons are strict, so of two equal rules the earlier stays.
        if (int(length) > bestLength || (int(length) == bestLength && strength > bestStrength)) {
            best = i;
            bestLength = int(length);
            bestStrength = strength;
        }
    }
    tokenLength = bestLength;
    return best;
}

// Returns a token code, a plain character, or kTokEnd. Only the matching part of m_Value is
// rewritten: text for strings, identifiers and bracketed names, number for numbers, code for
// keywords and masks. The others keep older values, so read the part that belongs to the token,
// and before the next call.
int Lexer::NextToken() {
    for (;;) {
        const int c = Peek();
        // The position stays on the zero, so further calls return kTokEnd again.
        if (c == 0)
            return kTokEnd;

        // Comes before the handling of blanks and comments, because this condition passes over
        // them like other characters until Emission or AmbientAndDiffuse turns up. The name length
        // given is 0, which switches off the prefix test: in AmbientAndDiffuseX the first 17
        // characters match.
        if (m_Condition == kLexColorMaterial) {
            int length = 0;
            const int rule = MatchKeyword(0, length);
            if (rule >= 0) {
                m_Pos += size_t(length);
                m_Value.code = kKeywordRules[rule].value;
                // Needs no test for kStay as the general case below does, since both rules of this
                // condition name kLexMain.
                m_Condition = kKeywordRules[rule].toCondition;
                return kKeywordRules[rule].token;
            }
            ++m_Pos; // anything else is skipped, newlines too, without counting
            continue;
        }

        if (c == ' ' || c == '\t') {
            ++m_Pos;
            continue;
        }
        if (SkipNewline())
            continue;
        // Stops in front of the newline, so that SkipNewline counts it in the next round.
        if (c == '/' && Peek(1) == '/') {
            while (Peek() != 0 && Peek() != '\n' && Peek() != '\r')
                ++m_Pos;
            continue;
        }
        if (c == '/' && Peek(1) == '*') {
            if (!SkipBlockComment())
                return kTokEnd;
            continue;
        }

        // Candidate lengths of the rules that can start here; the longest wins, ties go to the earlier rule.
        size_t nameLength = 0;
        if (IsNameStart(c)) {
            while (IsNameChar(Peek(nameLength)))
                ++nameLength;
        }
        size_t numberLength = 0;
        {
            // Accepts an optional minus, then digits with an optional fraction (12, -3.5, 1.) or a
            // fraction alone (.5). There is no exponent: 1e5 is the number 1 followed by the name
            // e5. A minus with neither behind it leaves numberLength at 0 and comes out as a
            // character.
            size_t i = c == '-' ? 1 : 0;
            if (IsDigit(Peek(i))) {
                while (IsDigit(Peek(i)))
                    ++i;
                if (Peek(i) == '.') {
                    ++i;
                    while (IsDigit(Peek(i)))
                        ++i;
                }
                numberLength = i;
            } else if (Peek(i) == '.' && IsDigit(Peek(i + 1))) {
                ++i;
                while (IsDigit(Peek(i)))
                    ++i;
                numberLength = i;
            }
        }
        // The closing bracket must stand right where the allowed characters stop: [_Color] gets
        // length 8 and [Range(0, 1)] is one token too. A tab or a minus inside leaves the length
        // at 0, and the '[' is returned alone.
        size_t bracketLength = 0;
        if (c == '[' && IsNameStart(Peek(1))) {
            size_t i = 2;
            for (;;) {
                const int d = Peek(i);
                if (IsNameChar(d) || d == ' ' || d == '.' || d == ',' || d == '(' || d == ')') {
                    ++i;
                    continue;
                }
                break;
            }
            if (Peek(i) == ']')
                bracketLength = i + 1;
        }
        // Looked for only after ColorMask, since elsewhere RGB is a name and 0 a number.
        size_t maskLength = 0;
        if (m_Condition == kLexColorMask) {
            for (;;) {
                const int d = LowerAscii(Peek(maskLength));
                if (d == 'r' || d == 'g' || d == 'b' || d == 'a' || d == '0')
                    ++maskLength;
                else
                    break;
            }
        }
        int keywordLength = 0;
        const int keyword = MatchKeyword(nameLength, keywordLength);

        // Longest match; on equal lengths the earlier rule: the condition's own words, then main keywords,
        // bracketed names, numbers, names (directives included), single characters.
        struct Candidate {
            size_t length;
            int priority;
            int kind; // 0 character, 1 keyword, 2 bracket, 3 number, 4 name, 6 mask
        };
        // The fallback is one character with the weakest priority, so each round has a winner and
        // the scan moves on.
        Candidate winner{1, 9, 0};
        // A longer candidate wins whatever its priority. After ColorMask, RGB is 3 long both as
        // mask and as name, and the mask wins with 0 against 4; in RGBX the name is 4 long and
        // beats the mask's 3.
        auto offer = [&winner](size_t length, int priority, int kind) {
            if (length == 0)
                return;
            if (length > winner.length || (length == winner.length && priority < winner.priority))
                winner = Candidate{length, priority, kind};
        };
        offer(maskLength, 0, 6);
        // MatchKeyword returns only the index, so the strength is worked out again for the
        // priority. Length still comes first: 2D as a keyword (2) beats the number 2 (1).
        if (keyword >= 0)
            offer(size_t(keywordLength), RuleStrength(kKeywordRules[keyword].set, m_Condition) == 2 ? 0 : 1, 1);
        offer(bracketLength, 2, 2);
        offer(numberLength, 3, 3);
        offer(nameLength, 4, 4);
        const size_t best = winner.length;
        const int kind = winner.kind;

        // A quote starts none of the other candidates. The string runs to the next quote, across
        // newlines and without escapes: for "ab" i ends at 3, the text is the 2 characters
        // between, and the position moves by 4. With no closing quote, nothing is consumed here
        // and the switch returns the quote as a character.
        if (kind == 0 && c == '"') {
            size_t i = 1;
            int lines = 0;
            while (Peek(i) != 0 && Peek(i) != '"') {
                if (Peek(i) == '\n')
                    ++lines;
                ++i;
            }
            if (Peek(i) == '"') {
                m_Value.text.assign(&m_Buffer[m_Pos + 1], i - 1);
                m_Pos += i + 1;
                m_Line += lines;
                return kTokString;
            }
        }

        switch (kind) {
        case 1: {
            const KeywordRule& rule = kKeywordRules[keyword];
            m_Pos += best;
            m_Value.code = rule.value;
            // The new condition holds from the next token on; this one was matched under the old.
            if (rule.toCondition != kStay)
                m_Condition = rule.toCondition;
            return rule.token;
        }
        case 2:
            // Leaves out both brackets: for [_Color] best is 8 and the text is the 6 characters
            // _Color.
            m_Value.text.assign(&m_Buffer[m_Pos + 1], best - 2);
            m_Pos += best;
            return kTokBracketName;
        case 3: {
            // Decimal digits with an optional fraction, read by the engine's own routine (no locale), from a copy
            // that ends where the match does.
            const TokenText text(&m_Buffer[m_Pos], best);
            m_Value.number = SimpleStringToFloat(text.c_str());
            m_Pos += best;
            return kTokNumber;
        }
        case 4: {
            // An identifier keeps its spelling from the text; the lower-case copy only serves to
            // recognise directives, so #LINE works like #line.
            const TokenText text(&m_Buffer[m_Pos], best);
            TokenText lower;
            for (char ch : text)
                lower.push_back(char(LowerAscii(static_cast<unsigned char>(ch))));
            // The directive readers start behind the word, so the position moves before they are
            // called. The whole name is compared, so #lines stays an identifier.
            m_Pos += best;
            if (lower == "#line") {
                const int result = ScanLineDirective();
                if (result == kTokEnd)
                    return kTokEnd;
                continue;
            }
            if (lower == "#warning" || lower == "#error") {
                const int result = ScanMessageDirective(lower == "#error");
                if (result == kTokEnd)
                    return kTokEnd;
                continue;
            }
            m_Value.text.assign(text);
            return kTokIdentifier;
        }
        case 6: {
            // One bit for each letter, in any order, with repeats changing nothing: RGB gives 8 |
            // 4 | 2 = 14 and A gives 1. A 0 adds no bit, so ColorMask 0 gives code 0.
            int mask = 0;
            for (size_t i = 0; i < best; ++i) {
                switch (LowerAscii(Peek(i))) {
                case 'r':
                    mask |= 8;
                    break;
                case 'g':
                    mask |= 4;
                    break;
                case 'b':
                    mask |= 2;
                    break;
                case 'a':
                    mask |= 1;
                    break;
                default:
                    break;
                }
            }
            m_Pos += best;
            m_Value.code = mask;
            // The mask ends the condition. A bracketed name in its place leaves the condition as
            // it is, and main words are still matched there.
            m_Condition = kLexMain;
            return kTokChannelMask;
        }
        default:
            ++m_Pos;
            // Braces are not counted: the first '}' ends any of these three conditions. In a
            // property such as 2D) = "white" {} the word 2D moves to kLexTextureStage and the '}'
            // moves back, so main words are matched again after it.
            if (c == '}' && (m_Condition == kLexTextureStage || m_Condition == kLexFog || m_Condition == kLexStencil))
                m_Condition = kLexMain;
            return c;
        }
    }
}

} // namespace Tincture
