/*
 * Turns one shader source text into a ParserShader by recursive descent, with one method for each
 * grammar block and a single token of lookahead over the active Lexer. Render state lives on a
 * stack: a nested block starts as a copy of the state around it, changes that copy, and a pass
 * keeps a snapshot of it. ParseShaderSource is the entry: it installs the error sink and the token
 * text allocator, starts the scan, runs the parser and undoes the setup in the reverse sense.
 * Grammar errors are reported once and unwind by exception to that entry, while program type
 * errors are merely recorded and parsing goes on.
 */
#include "engine/shaders/ShaderParser.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VertexData.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderLexer.h"
#include "engine/shaders/ShaderTags.h"

namespace Tincture {

namespace {

// Hands out a reference, so an assignment through this function writes straight into the string
// that GpuProgramShaderName returns.
std::string& CurrentShaderName() {
    return GpuProgramShaderName();
}

// Where ReportParseError sends its messages. It is null outside a parse, and ParseShaderSource
// saves and restores it around its own work.
ShaderErrors* g_ParseErrors = nullptr;

// Thrown inside the parser only, to unwind to the parse entry after a report; never leaves this file.
struct ParseStop {};

// Numbers that stand for integers are truncated toward zero; values outside the 32-bit range saturate.
int32_t TruncateToInt(float value) {
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are settled before the cast at the end.
    if (std::isnan(value))
        return 0;
    // The literal has no exact float and rounds to 2147483648, which is why the test is >=. The
    // next float below is 2147483520, and it fits the cast.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Works on its own copy and changes just the bytes a to z, independent of the locale: "Base_1é"
// keeps its digit, underscore and accented bytes and becomes "BASE_1é".
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return text;
}

// Gives the text that must occur in a sub-program's API string for this renderer, or null when
// there is nothing to match against. ParseSubProgram searches for it as a substring, so the
// trailing spaces count: "gles " is not found in "glesdesktop ", whereas "gles" without the space
// would be.
const char* RendererApiTag(int renderer) {
    switch (renderer) {
    case 0:
        return "opengl";
    case 1:
        return "d3d9";
    case 2:
        return "d3d11";
    case 3:
        return "ps3";
    case 6:
        return "xbox360";
    case 8:
        return "gles ";
    case 9:
        return "flash";
    case 10:
        return "glesdesktop ";
    case 12:
        return "psp2";
    case 13:
        return "ps4";
    case 14:
        return "xboxone";
    default:
        return nullptr;
    }
}

// Holds everything one parse needs: the lookahead token, the state stack and the program slots of
// the pass being read. Methods either consume a whole construct or throw ParseStop, so a caller
// never has to test for failure. Most block methods begin with Next() to drop the keyword that
// their caller has just peeked at.
class Parser {
public:
    Parser(Lexer& lexer, ShaderErrors& errors, int renderer, ParserShader& shader)
        : m_Lexer(lexer), m_Errors(errors), m_Renderer(renderer), m_Shader(shader) {}

    void ParseInput();

private:
    // Tokens.
    int Peek() {
        // The value is copied along with the token, so m_Value belongs to the token scanned last,
        // even if that token was only peeked at. Whoever needs the value of a consumed token must
        // take it before the next Peek.
        if (!m_HasToken) {
            m_Token = m_Lexer.NextToken();
            m_Value = m_Lexer.GetValue();
            m_HasToken = true;
        }
        return m_Token;
    }
    int Next() {
        const int token = Peek();
        // Consuming a token just marks it as used. m_Token and m_Value keep their contents until
        // the next Peek scans again, and the Expect helpers and many callers read them in that
        // window.
        m_HasToken = false;
        return token;
    }
    // Because this never returns, methods with a result can end in a call to it without a return
    // statement.
    [[noreturn]] void SyntaxError() {
        ReportParseError("syntax error");
        throw ParseStop();
    }
    // The end of the text is token 0, so a source that breaks off inside a block fails here like a
    // wrong token does.
    void Expect(int token) {
        if (Next() != token)
            SyntaxError();
    }
    std::string ExpectText(int token) {
        Expect(token);
        // The copy goes to an ordinary std::string because token texts live in the parse's
        // temporary allocator and m_Value is overwritten by the next scan. Names kept in the
        // ParserShader have to outlive both.
        return std::string(m_Value.text);
    }
    float ExpectNumber() {
        Expect(kTokNumber);
        return m_Value.number;
    }
    int32_t ExpectCode(int token) {
        Expect(token);
        return m_Value.code;
    }

    // State stack.
    ParserState& Top() { return *m_Stack.back(); }
    void Push() {
        // Bounds the nesting before the copy is made, and with it the recursion of Category
        // blocks. The two extra levels are counted in advance: with just the root state on the
        // stack, the first Push already tests 3 * kParserEntriesPerNesting against the limit.
        if (int(m_Stack.size() + 2) * kParserEntriesPerNesting > kMaxParserStackEntries) {
            ReportParseError("memory exhausted");
            throw ParseStop();
        }
        // The new level is a full copy of the enclosing one, which is how inner blocks inherit
        // settings. Changes to it vanish with Pop unless they were copied out first.
        m_Stack.push_back(std::make_unique<ParserState>(*m_Stack.back()));
    }
    void Pop() { m_Stack.pop_back(); }

    // Values.
    ParserValue ParseValue();
    ParserValue ParseValueOf(int wordToken);
    ParserValue ParseSwitchValue();
    ParserColor ParseColor();
    void ParseVectorLiteral(float out[4]);

    // Structure.
    void ParseProperties();
    void ParseProperty();
    void ParseBodyItems();
    void ParseCategory();
    void ParseSubShader();
    std::unique_ptr<ParserBasePass> ParsePassAny();
    std::unique_ptr<ParserBasePass> ParsePass();
    std::unique_ptr<ParserBasePass> ParseGrabPass();
    TagMap ParseTagsBlock();
    static void MergeTags(TagMap& into, const TagMap& block);

    // Render state.
    static bool IsStateCommand(int token);
    void ParseStateCommands();
    void ParseStateCommand();
    void ParseBindChannels();
    void ParseFogBlock();
    void ParseMaterialBlock();
    void ParseStencilBlock();

    // Texture stages and programs.
    ParserTextureStage ParseTextureStage();
    uint32_t ParseCombiner();
    int ParseCombinerSource();
    void ParseProgram();
    void ParseSubProgram(ParserProgram& program);
    void ParseSubProgramItem(ParserSubProgram* record);

    Lexer& m_Lexer;
    ShaderErrors& m_Errors;
    int m_Renderer;
    ParserShader& m_Shader;
    // Still holds the last token after Next(); m_HasToken alone tells whether it is waiting to be
    // consumed.
    int m_Token = 0;
    TokenValue m_Value;
    bool m_HasToken = false;
    // Never empty while parsing: ParseShaderSource puts the root state at the bottom, and Push
    // copies from the back. The states are held by pointer, so a reference from Top() stays valid
    // when another level is added.
    std::deque<std::unique_ptr<ParserState>> m_Stack;
    // Programs of the pass being read, indexed as in ParseProgram's type table. Entry 0 is not
    // used, since that table has no name for it.
    std::unique_ptr<ParserProgram> m_Slots[6];

    // The entry function seeds the private state stack, so it needs access.
    friend std::unique_ptr<ParserShader> Tincture::ParseShaderSource(const char*, size_t, int, ShaderErrors&);
};

// Reads a literal number or a bracketed property name. The second member tells them apart: -1
// marks a literal, otherwise it is the registered property's ID and the first member stays 0. So
// 0.5 gives {0.5, -1}.
ParserValue Parser::ParseValue() {
    const int token = Next();
    if (token == kTokNumber)
        return ParserValue{m_Value.number, -1};
    if (token == kTokBracketName)
        return ParserValue{0.0f, PropertyNameRegistry::Init(m_Value.text.c_str())};
    SyntaxError();
}

// Same result as ParseValue, but the literal must be a word of the given token class, whose code
// is stored as a float. A plain number is a syntax error here.
ParserValue Parser::ParseValueOf(int wordToken) {
    const int token = Next();
    if (token == wordToken)
        return ParserValue{float(m_Value.code), -1};
    if (token == kTokBracketName)
        return ParserValue{0.0f, PropertyNameRegistry::Init(m_Value.text.c_str())};
    SyntaxError();
}

// On and Off become the literals 1 and 0; a bracketed name leaves the choice to a property.
ParserValue Parser::ParseSwitchValue() {
    const int token = Next();
    if (token == kTokOn)
        return ParserValue{1.0f, -1};
    if (token == kTokOff)
        return ParserValue{0.0f, -1};
    if (token == kTokBracketName)
        return ParserValue{0.0f, PropertyNameRegistry::Init(m_Value.text.c_str())};
    SyntaxError();
}

// Accepts one bracketed name for the whole colour, or a list in which each component may be a
// number or a property of its own. For (1, [_G], 0) the result is r = 1, g bound to _G, b = 0 and
// a = 1.
ParserColor Parser::ParseColor() {
    ParserColor color;
    const int token = Next();
    if (token == kTokBracketName) {
        color.vectorPropertyID = PropertyNameRegistry::Init(m_Value.text.c_str());
        return color;
    }
    if (token != '(')
        SyntaxError();
    color.r = ParseValue();
    Expect(',');
    color.g = ParseValue();
    Expect(',');
    color.b = ParseValue();
    if (Peek() == ',') {
        Next();
        color.a = ParseValue();
    } else {
        // A missing alpha is written as an explicit literal 1, so the result does not depend on
        // ParserColor's default.
        color.a = ParserValue{1.0f, -1};
    }
    Expect(')');
    return color;
}

// Takes plain numbers only, as property defaults cannot refer to other properties. The fourth
// component is optional and becomes 1, so (2, 3, 4) fills out with 2, 3, 4, 1.
void Parser::ParseVectorLiteral(float out[4]) {
    Expect('(');
    out[0] = ExpectNumber();
    Expect(',');
    out[1] = ExpectNumber();
    Expect(',');
    out[2] = ExpectNumber();
    if (Peek() == ',') {
        Next();
        out[3] = ExpectNumber();
    } else {
        out[3] = 1.0f;
    }
    Expect(')');
}

void Parser::ParseInput() {
    Expect(kTokShader);
    m_Shader.name = ExpectText(kTokString);
    // Published before the body is read, so that code asking for the current shader name during
    // the rest of the parse gets this one.
    CurrentShaderName() = m_Shader.name;
    Expect('{');
    // Properties may appear once, ahead of everything else. A second or later block is not a body
    // item, so ParseBodyItems stops at it and the closing brace check fails.
    if (Peek() == kTokProperties)
        ParseProperties();
    ParseBodyItems();
    Expect('}');
    // Requires the text to be finished, which makes anything after the closing brace a syntax
    // error.
    Expect(kTokEnd);
}

void Parser::ParseProperties() {
    Next();
    Expect('{');
    while (Peek() == kTokBracketName || Peek() == kTokIdentifier)
        ParseProperty();
    Expect('}');
}

// Reads [attributes] name ("description", type) = default. Bracketed names are collected until the
// identifier comes, so attributes always belong to the property that follows them.
void Parser::ParseProperty() {
    std::vector<std::string> attributes;
    while (Peek() == kTokBracketName) {
        Next();
        attributes.emplace_back(m_Value.text);
    }
    const std::string name = ExpectText(kTokIdentifier);
    Expect('(');
    const std::string description = ExpectText(kTokString);
    Expect(',');
    auto& list = m_Shader.properties;
    switch (Next()) {
    case kTokColor: {
        Expect(')');
        Expect('=');
        float value[4];
        ParseVectorLiteral(value);
        AddColorProperty(list, name, description, attributes, value);
        return;
    }
    case kTokVector: {
        Expect(')');
        Expect('=');
        float value[4];
        ParseVectorLiteral(value);
        AddVectorProperty(list, name, description, attributes, value);
        return;
    }
    case kTokFloat: {
        Expect(')');
        Expect('=');
        // A Float property whose default is written in parentheses is registered as a vector
        // property instead.
        if (Peek() == '(') {
            float value[4];
            ParseVectorLiteral(value);
            AddVectorProperty(list, name, description, attributes, value);
        } else {
            AddFloatProperty(list, name, description, attributes, ExpectNumber());
        }
        return;
    }
    case kTokRange: {
        Expect('(');
        const float minimum = ExpectNumber();
        Expect(',');
        const float maximum = ExpectNumber();
        Expect(')');
        // The first parenthesis closes Range, the second closes the property's own list. In _X
        // ("Size", Range(0, 2)) = 1 the minimum is 0, the maximum 2 and the default 1.
        Expect(')');
        Expect('=');
        AddRangeProperty(list, name, description, attributes, ExpectNumber(), minimum, maximum);
        return;
    }
    case kTokTextureDimension: {
        ParserTextureDefault value;
        // Taken before the next Expect, which would replace m_Value with the value of the
        // parenthesis.
        value.dimension = m_Value.code;
        Expect(')');
        Expect('=');
        value.defaultTextureName = ExpectText(kTokString);
        if (Peek() == '{') {
            Next();
            for (;;) {
                const int token = Peek();
                if (token == kTokTexGen) {
                    Next();
                    value.texGenMode = ExpectCode(kTokTexGenMode);
                } else if (token == kTokMatrix) {
                    Next();
                    value.textureMatrixName = ExpectText(kTokBracketName);
                } else if (token == kTokLightmapMode || token == kTokTextureDimension) {
                    // These words are accepted and dropped; they have no effect on the property.
                    Next();
                } else {
                    break;
                }
            }
            Expect('}');
        }
        AddTextureProperty(list, name, description, attributes, value);
        return;
    }
    default:
        SyntaxError();
    }
}

// Loops until it meets a token that starts no body item and leaves that token unread, so the
// caller's check for the closing brace decides whether it is an error. It serves both the shader's
// top level and Category.
void Parser::ParseBodyItems() {
    for (;;) {
        switch (Peek()) {
        case kTokCategory:
            ParseCategory();
            break;
        case kTokSubShader:
            ParseSubShader();
            break;
        case kTokFallback:
            Next();
            if (Peek() == kTokOff) {
                Next();
                m_Shader.fallbackOff = true;
            } else {
                m_Shader.fallbackName = ExpectText(kTokString);
                if (Peek() == ',') {
                    Next();
                    // The number after the fallback name is part of the syntax, but its value is
                    // discarded.
                    ExpectNumber();
                }
            }
            break;
        case kTokDependency: {
            Next();
            std::string dependency = ExpectText(kTokString);
            Expect('=');
            std::string shaderName = ExpectText(kTokString);
            m_Shader.dependencies.emplace_back(std::move(dependency), std::move(shaderName));
            break;
        }
        case kTokCustomEditor:
            Next();
            m_Shader.customEditorName = ExpectText(kTokString);
            break;
        default:
            return;
        }
    }
}

void Parser::ParseCategory() {
    Next();
    Expect('{');
    // Gives the block its own copy of the state, so its commands reach the SubShaders inside it
    // and not those after it. State commands must precede the body items; one placed after a
    // SubShader is a syntax error.
    Push();
    ParseStateCommands();
    ParseBodyItems();
    Expect('}');
    Pop();
}

void Parser::ParseSubShader() {
    Next();
    Expect('{');
    Push();
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    // At least one pass is required. Commands between two passes change the SubShader's state and
    // so affect just the passes that follow, because earlier ones have already taken their
    // snapshot. Commands after the last pass are an error, since the loop then expects another
    // pass.
    do {
        ParseStateCommands();
        passes.push_back(ParsePassAny());
    } while (Peek() != '}');
    Expect('}');
    auto subShader = std::make_unique<ParserSubShader>();
    // Tags and LOD are read after all passes, so a setting made between passes counts for the
    // whole SubShader. This has to happen before Pop discards the state.
    subShader->tags = Top().tags;
    subShader->lod = Top().lod;
    subShader->passes = std::move(passes);
    // SubShaders go into one flat list in source order, however deeply their categories were
    // nested.
    m_Shader.subShaders.push_back(std::move(subShader));
    Pop();
}

// Only an ordinary pass opens a state level. UsePass and GrabPass carry no render state, so the
// commands before them matter just to later passes and to the SubShader.
std::unique_ptr<ParserBasePass> Parser::ParsePassAny() {
    switch (Peek()) {
    case kTokPass:
        return ParsePass();
    case kTokGrabPass:
        return ParseGrabPass();
    case kTokUsePass: {
        Next();
        auto pass = std::make_unique<ParserUsePass>();
        pass->name = ExpectText(kTokString);
        return pass;
    }
    default:
        SyntaxError();
    }
}

std::unique_ptr<ParserBasePass> Parser::ParsePass() {
    Next();
    Expect('{');
    Push();
    // Program blocks are also accepted in the state commands of outer blocks and fill the same
    // slots. Clearing them here makes sure that a pass receives only programs written inside it.
    for (auto& slot : m_Slots)
        slot.reset();
    ParseStateCommands();
    std::vector<ParserTextureStage> stages;
    // Texture stages come last: once a SetTexture has been read, another state command makes the
    // closing brace check fail.
    while (Peek() == kTokSetTexture)
        stages.push_back(ParseTextureStage());
    Expect('}');
    auto pass = std::make_unique<ParserPass>();
    // Copies the effective state, inherited values included, before Pop destroys it. The pass then
    // no longer depends on the stack.
    pass->state = Top();
    for (int i = 0; i < 6; ++i)
        pass->programs[i] = std::move(m_Slots[i]);
    pass->textureStages = std::move(stages);
    Pop();
    return pass;
}

// Tags, name and texture name may come in any order and may repeat. A later name or texture name
// replaces the earlier one, while tags follow MergeTags.
std::unique_ptr<ParserBasePass> Parser::ParseGrabPass() {
    Next();
    Expect('{');
    auto pass = std::make_unique<ParserGrabPass>();
    for (;;) {
        const int token = Peek();
        if (token == kTokTags) {
            Next();
            MergeTags(pass->tags, ParseTagsBlock());
        } else if (token == kTokName) {
            Next();
            pass->name = UpperAscii(ExpectText(kTokString));
        } else if (token == kTokString) {
            Next();
            pass->textureName = m_Value.text;
        } else {
            break;
        }
    }
    Expect('}');
    return pass;
}

// Reads key = value pairs and maps both sides to tag IDs. Within one block a repeated key takes
// its last value.
TagMap Parser::ParseTagsBlock() {
    Expect('{');
    TagMap block;
    for (;;) {
        const int token = Peek();
        if (token != kTokIdentifier && token != kTokString)
            break;
        Next();
        const std::string key(m_Value.text);
        Expect('=');
        // The value must be of the same token kind as its key: a quoted key needs a quoted value,
        // and a bare word needs a bare word.
        const std::string value = ExpectText(token);
        block[ShaderTag::GetID(key)] = ShaderTag::GetID(value);
    }
    Expect('}');
    return block;
}

// Uses emplace, so a key that is already present keeps its value. Since states are inherited, an
// outer block's tag wins over an inner one: if A is 1 in the Category, A = 2 in the SubShader
// leaves it at 1.
void Parser::MergeTags(TagMap& into, const TagMap& block) {
    for (const auto& entry : block)
        into.emplace(entry.first, entry.second);
}

// Must list the same tokens as the switch in ParseStateCommand. A token missing here is never
// dispatched, and one listed here without a case there ends in a syntax error.
bool Parser::IsStateCommand(int token) {
    switch (token) {
    case kTokLOD:
    case kTokName:
    case kTokTags:
    case kTokBindChannels:
    case kTokMaterial:
    case kTokFog:
    case kTokColor:
    case kTokLighting:
    case kTokAlphaToMask:
    case kTokZTest:
    case kTokZWrite:
    case kTokColorMaterial:
    case kTokColorMask:
    case kTokAlphaTest:
    case kTokCull:
    case kTokBlend:
    case kTokBlendOp:
    case kTokStencil:
    case kTokSeparateSpecular:
    case kTokOffset:
    case kTokGpuProgramID:
    case kTokProgram:
        return true;
    default:
        return false;
    }
}

void Parser::ParseStateCommands() {
    while (IsStateCommand(Peek()))
        ParseStateCommand();
}

void Parser::ParseStateCommand() {
    // None of the commands pushes a level, so this reference stays the top state throughout. Most
    // commands simply assign, so a repeat in the same block overrides the earlier one as well as
    // the inherited value.
    ParserState& s = Top();
    switch (Next()) {
    case kTokLOD:
        s.lod = TruncateToInt(ExpectNumber());
        break;
    case kTokName:
        s.name = UpperAscii(ExpectText(kTokString));
        break;
    case kTokTags:
        MergeTags(s.tags, ParseTagsBlock());
        break;
    case kTokBindChannels:
        ParseBindChannels();
        break;
    case kTokMaterial:
        ParseMaterialBlock();
        break;
    case kTokFog:
        ParseFogBlock();
        break;
    case kTokColor:
        s.color = ParseColor();
        break;
    case kTokLighting:
    case kTokSeparateSpecular: {
        // Has to be read before the following Next(), which replaces m_Token with the On or Off
        // token.
        const bool lighting = m_Token == kTokLighting;
        const int value = Next();
        if (value != kTokOn && value != kTokOff)
            SyntaxError();
        (lighting ? s.lighting : s.separateSpecular) = value == kTokOn;
        break;
    }
    case kTokAlphaToMask:
        s.alphaToMask = ParseSwitchValue();
        break;
    case kTokZWrite:
        s.zWrite = ParseSwitchValue();
        break;
    case kTokZTest:
        // On and Off are general switch tokens, not compare functions, so they are handled apart
        // and stored as the fixed codes 4 and 0.
        if (Peek() == kTokOn) {
            Next();
            s.zTest = ParserValue{4, -1};
        } else if (Peek() == kTokOff) {
            Next();
            s.zTest = ParserValue{0, -1};
        } else {
            s.zTest = ParseValueOf(kTokCompareFunc);
        }
        break;
    case kTokColorMaterial:
        s.colorMaterial = ExpectCode(kTokColorMaterialMode);
        break;
    case kTokColorMask:
        if (Peek() == kTokOff) {
            Next();
            s.colorMask = ParserValue{0, -1};
        } else {
            s.colorMask = ParseValueOf(kTokChannelMask);
        }
        break;
    case kTokAlphaTest:
        if (Peek() == kTokOn) {
            Next();
            s.alphaTestFunc = ParserValue{4, -1};
            // On still needs a reference value after it. Off takes none and leaves the inherited
            // reference untouched.
            s.alphaTestRef = ParseValue();
        } else if (Peek() == kTokOff) {
            Next();
            s.alphaTestFunc = ParserValue{0, -1};
        } else {
            s.alphaTestFunc = ParseValueOf(kTokCompareFunc);
            s.alphaTestRef = ParseValue();
        }
        break;
    case kTokCull:
        if (Peek() == kTokOff) {
            Next();
            s.cull = ParserValue{0, -1};
        } else {
            s.cull = ParseValueOf(kTokCullMode);
        }
        break;
    case kTokBlend:
        if (Peek() == kTokOff) {
            Next();
            // Off is stored as ordinary factors, source 1 and destination 0, for colour and alpha
            // alike, so no separate flag is needed.
            s.srcBlend = ParserValue{1, -1};
            s.destBlend = ParserValue{0, -1};
            s.srcBlendAlpha = ParserValue{1, -1};
            s.destBlendAlpha = ParserValue{0, -1};
        } else {
            s.srcBlend = ParseValueOf(kTokBlendFactor);
            s.destBlend = ParseValueOf(kTokBlendFactor);
            if (Peek() == ',') {
                Next();
                s.srcBlendAlpha = ParseValueOf(kTokBlendFactor);
                s.destBlendAlpha = ParseValueOf(kTokBlendFactor);
            } else {
                // Without separate alpha factors the colour factors are copied. Leaving them out
                // would keep the alpha factors of an enclosing block, which no longer match the
                // new colour factors.
                s.srcBlendAlpha = s.srcBlend;
                s.destBlendAlpha = s.destBlend;
            }
        }
        break;
    case kTokBlendOp:
        s.blendOp = ParseValueOf(kTokBlendOperation);
        if (Peek() == ',') {
            Next();
            s.blendOpAlpha = ParseValueOf(kTokBlendOperation);
        } else {
            // As with Blend, the alpha operation follows the colour operation unless it is given,
            // so that no inherited value lingers.
            s.blendOpAlpha = s.blendOp;
        }
        break;
    case kTokStencil:
        ParseStencilBlock();
        break;
    case kTokOffset:
        s.offsetFactor = ParseValue();
        Expect(',');
        s.offsetUnits = ParseValue();
        break;
    case kTokGpuProgramID:
        s.gpuProgramID = TruncateToInt(ExpectNumber());
        break;
    case kTokProgram:
        ParseProgram();
        break;
    default:
        SyntaxError();
    }
}

// Collects the bindings in a local block and merges them into the state once the closing brace has
// been seen. At least one Bind is required.
void Parser::ParseBindChannels() {
    Expect('{');
    ParserChannelBindings block;
    do {
        Expect(kTokBind);
        const std::string channel = ExpectText(kTokString);
        Expect(',');
        const int target = ExpectCode(kTokVertexChannel);
        block.Bind(::ShaderChannelFromName(channel.c_str()), target, true, &m_Errors);
    } while (Peek() == kTokBind);
    Expect('}');
    Top().channels.Merge(block);
}

// Sets the fields that are named and leaves the others as inherited, so a nested Fog block can
// change the density alone. An empty block is valid and changes nothing.
void Parser::ParseFogBlock() {
    Expect('{');
    ParserState& s = Top();
    for (;;) {
        const int token = Peek();
        if (token == kTokColor) {
            Next();
            s.fogColor = ParseColor();
        } else if (token == kTokMode) {
            Next();
            // The scanner gives Global as the byte 255; as the pass's signed mode it is -1, the same as no mode.
            s.fogMode = static_cast<int8_t>(ExpectCode(kTokFogMode));
        } else if (token == kTokDensity) {
            Next();
            s.fogDensity = ParseValue();
        } else if (token == kTokRange) {
            Next();
            s.fogStart = ParseValue();
            Expect(',');
            s.fogEnd = ParseValue();
        } else {
            break;
        }
    }
    Expect('}');
}

void Parser::ParseMaterialBlock() {
    Expect('{');
    ParserState& s = Top();
    for (;;) {
        switch (Peek()) {
        case kTokAmbient:
            Next();
            s.matAmbient = ParseColor();
            continue;
        case kTokDiffuse:
            Next();
            s.matDiffuse = ParseColor();
            continue;
        case kTokSpecular:
            Next();
            s.matSpecular = ParseColor();
            continue;
        case kTokEmission:
            Next();
            s.matEmission = ParseColor();
            continue;
        case kTokShininess:
            Next();
            s.shininess = ParseValue();
            continue;
        default:
            break;
        }
        // The break in the default case leaves just the switch; this one leaves the loop. The
        // handled cases use continue to skip it.
        break;
    }
    Expect('}');
}

// The plain, Front and Back words write to three separate sets. Setting Comp, for example, does
// not touch the comparison of either face set, which keeps its inherited value.
void Parser::ParseStencilBlock() {
    Expect('{');
    ParserState& s = Top();
    for (;;) {
        switch (Peek()) {
        case kTokRef:
            Next();
            s.stencilRef = ParseValue();
            continue;
        case kTokReadMask:
            Next();
            s.stencilReadMask = ParseValue();
            continue;
        case kTokWriteMask:
            Next();
            s.stencilWriteMask = ParseValue();
            continue;
        case kTokComp:
            Next();
            s.stencil.comp = ParseValueOf(kTokCompareFunc);
            continue;
        case kTokStencilPass:
            Next();
            s.stencil.pass = ParseValueOf(kTokStencilOp);
            continue;
        case kTokFail:
            Next();
            s.stencil.fail = ParseValueOf(kTokStencilOp);
            continue;
        case kTokZFail:
            Next();
            s.stencil.zFail = ParseValueOf(kTokStencilOp);
            continue;
        case kTokCompFront:
            Next();
            s.stencilFront.comp = ParseValueOf(kTokCompareFunc);
            continue;
        case kTokPassFront:
            Next();
            s.stencilFront.pass = ParseValueOf(kTokStencilOp);
            continue;
        case kTokFailFront:
            Next();
            s.stencilFront.fail = ParseValueOf(kTokStencilOp);
            continue;
        case kTokZFailFront:
            Next();
            s.stencilFront.zFail = ParseValueOf(kTokStencilOp);
            continue;
        case kTokCompBack:
            Next();
            s.stencilBack.comp = ParseValueOf(kTokCompareFunc);
            continue;
        case kTokPassBack:
            Next();
            s.stencilBack.pass = ParseValueOf(kTokStencilOp);
            continue;
        case kTokFailBack:
            Next();
            s.stencilBack.fail = ParseValueOf(kTokStencilOp);
            continue;
        case kTokZFailBack:
            Next();
            s.stencilBack.zFail = ParseValueOf(kTokStencilOp);
            continue;
        default:
            break;
        }
        break;
    }
    Expect('}');
}

ParserTextureStage Parser::ParseTextureStage() {
    Next();
    ParserTextureStage stage;
    stage.textureID = PropertyNameRegistry::Init(ExpectText(kTokBracketName));
    // The braces are optional. Without them the stage has its texture ID and otherwise the
    // defaults of ParserTextureStage.
    if (Peek() != '{')
        return stage;
    Next();
    for (;;) {
        const int token = Peek();
        if (token == kTokConstantColor) {
            Next();
            stage.constantColor = ParseColor();
            stage.hasConstantColor = true;
        } else if (token == kTokCombine) {
            Next();
            // One combiner serves both colour and alpha unless a second one follows the comma. If
            // Combine is repeated, the last one counts.
            const uint32_t color = ParseCombiner();
            stage.colorCombiner = color;
            stage.alphaCombiner = color;
            if (Peek() == ',') {
                Next();
                // Sets bit 2 in the byte of the first source and in the byte of the last one. With
                // sources 1 and 2 multiplied, ParseCombiner returns 0x01010102 and the stored
                // alpha combiner is 0x01050106.
                stage.alphaCombiner = ParseCombiner() | 0x40004u;
            }
        } else if (token == kTokMatrix) {
            Next();
            stage.matrixID = PropertyNameRegistry::Init(ExpectText(kTokBracketName));
        } else {
            break;
        }
    }
    Expect('}');
    return stage;
}

// Returns the source's code, with bit 3 added for the form "one - source": code 2 stays 2 plain
// and becomes 10 when inverted.
int Parser::ParseCombinerSource() {
    if (Peek() == kTokOne) {
        Next();
        Expect('-');
        return ExpectCode(kTokCombinerSource) | 8;
    }
    return ExpectCode(kTokCombinerSource);
}

// Packs a combiner into 32 bits: scale in the top byte, then the first source, the operation and
// the last source. The forms with three sources use the operation's top three bits for the kind
// and the rest for the middle source, whose code must therefore fit in five bits. For sources 1, 2
// and 3, "a * b + c" gives operation 0xA2 and the result 0x0101A203.
uint32_t Parser::ParseCombiner() {
    const uint32_t first = uint32_t(ParseCombinerSource());
    uint32_t operation = 0;
    uint32_t last = 0;
    switch (Peek()) {
    case '*': {
        Next();
        const uint32_t second = uint32_t(ParseCombinerSource());
        if (Peek() == '+') {
            Next();
            // A minus right after the plus negates the last source, which is a different operation
            // from a plain minus: "a * b + -c" uses 0xC0 and "a * b - c" uses 0xE0.
            if (Peek() == '-') {
                Next();
                operation = 0xC0u | second;
            } else {
                operation = 0xA0u | second;
            }
            last = uint32_t(ParseCombinerSource());
        } else if (Peek() == '-') {
            Next();
            operation = 0xE0u | second;
            last = uint32_t(ParseCombinerSource());
        } else {
            operation = 1;
            last = second;
        }
        break;
    }
    case '+':
        Next();
        if (Peek() == '-') {
            Next();
            operation = 3;
        } else {
            operation = 2;
        }
        last = uint32_t(ParseCombinerSource());
        break;
    case '-':
        Next();
        operation = 4;
        last = uint32_t(ParseCombinerSource());
        break;
    case kTokDot3:
        Next();
        operation = 6;
        last = uint32_t(ParseCombinerSource());
        break;
    case kTokDot3rgba:
        Next();
        operation = 7;
        last = uint32_t(ParseCombinerSource());
        break;
    case kTokLerp: {
        // The source in parentheses is the middle one, so "a lerp(b) c" with the codes 1, 2 and 3
        // packs to 0x01018203.
        Next();
        Expect('(');
        const uint32_t factor = uint32_t(ParseCombinerSource());
        Expect(')');
        operation = 0x80u | factor;
        last = uint32_t(ParseCombinerSource());
        break;
    }
    default:
        // A source on its own keeps operation 0 and last source 0. The token that was peeked at
        // stays unread for the scale check or the caller.
        break;
    }
    uint32_t scale = 1;
    if (Peek() == kTokDouble) {
        Next();
        scale = 2;
    } else if (Peek() == kTokQuad) {
        Next();
        scale = 4;
    }
    return scale << 24 | first << 16 | (operation & 0xFFu) << 8 | last;
}

// ParseStateCommand has already consumed the keyword, so this starts at the type string. The body
// is read before the type is judged, which lets an unknown type be reported while the parse
// continues behind the block.
void Parser::ParseProgram() {
    const std::string type = ExpectText(kTokString);
    Expect('{');
    auto program = std::make_unique<ParserProgram>();
    while (Peek() == kTokSubProgram)
        ParseSubProgram(*program);
    Expect('}');
    static const char* const kTypes[6] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = -1;
    // Starts at 1 because entry 0 is null, and comparing a std::string with a null pointer is
    // undefined.
    for (int i = 1; i < 6; ++i)
        if (type == kTypes[i])
            slot = i;
    // No token has been peeked at since the closing brace, so this is the line of that brace.
    const int line = m_Lexer.GetLine();
    if (slot < 0) {
        m_Errors.Add("Shader program had errors", line, false);
        return;
    }
    // A second program of the same type is reported, and the later one takes the slot. Neither
    // this error nor the unknown type stops the parse.
    if (m_Slots[slot]) {
        m_Errors.Add("Shader program of type '" + type + "' already exists", line, false);
        m_Slots[slot].reset();
    }
    m_Slots[slot] = std::move(program);
}

// Reads one sub-program and keeps it if its API string suits the current renderer. Without that
// string, or for a renderer that has no tag, it is always kept.
void Parser::ParseSubProgram(ParserProgram& program) {
    Next();
    bool skip = false;
    if (Peek() == kTokString) {
        Next();
        const char* tag = RendererApiTag(m_Renderer);
        // Must run before the next token replaces m_Value. With renderer 2 the tag is "d3d11", so
        // a string "d3d9 " leads to a skip.
        skip = tag != nullptr && m_Value.text.find(tag) == std::string::npos;
    }
    Expect('{');
    std::unique_ptr<ParserSubProgram> record;
    if (!skip)
        record = std::make_unique<ParserSubProgram>();
    // The end of the text is not a closing brace, but it cannot loop here: ParseSubProgramItem
    // treats token 0 as a syntax error.
    while (Peek() != '}')
        ParseSubProgramItem(record.get());
    Expect('}');
    if (record)
        program.subPrograms.push_back(std::move(record));
}

void Parser::ParseSubProgramItem(ParserSubProgram* record) {
    // A skipped sub-program (written for another graphics API) has no record: its items are read and
    // dropped without calling any builder, so its keywords never take slots of the keyword registry.
    ParserSubProgram* const r = record;
    // Kept in a local because reading the item's operands overwrites m_Token, and some cases need
    // the keyword afterwards.
    const int token = Next();
    switch (token) {
    case kTokString:
        if (r)
            r->programText = m_Value.text;
        return;
    case kTokBind: {
        // Unlike in BindChannels, no comma separates the channel from its target here.
        const std::string channel = ExpectText(kTokString);
        const int target = ExpectCode(kTokVertexChannel);
        if (r)
            r->channels.Bind(::ShaderChannelFromName(channel.c_str()), target, false, nullptr);
        return;
    }
    case kTokFloat: {
        const int index = TruncateToInt(ExpectNumber());
        const std::string name = ExpectText(kTokBracketName);
        if (r)
            r->AddValueParam(kValueFloat, index, 1, name);
        return;
    }
    case kTokVector: {
        const int index = TruncateToInt(ExpectNumber());
        const std::string name = ExpectText(kTokBracketName);
        // The count is optional for Vector and defaults to 4; the typed vector forms further down
        // must always state theirs.
        int count = 4;
        if (Peek() == kTokNumber)
            count = TruncateToInt(ExpectNumber());
        if (r)
            r->AddValueParam(kValueFloat, index, count, name);
        return;
    }
    case kTokScalarInt:
    case kTokScalarBool:
    case kTokScalarHalf:
    case kTokScalarShort:
    case kTokVectorInt:
    case kTokVectorBool:
    case kTokVectorHalf:
    case kTokVectorShort: {
        const bool vector = token == kTokVectorInt || token == kTokVectorBool || token == kTokVectorHalf ||
                            token == kTokVectorShort;
        // Scalar and vector keywords share the element type and differ in the count alone.
        const int type = token == kTokScalarInt || token == kTokVectorInt     ? kValueInt
                         : token == kTokScalarBool || token == kTokVectorBool ? kValueBool
                         : token == kTokScalarHalf || token == kTokVectorHalf ? kValueHalf
                                                                              : kValueShort;
        const int index = TruncateToInt(ExpectNumber());
        const std::string name = ExpectText(kTokBracketName);
        const int count = vector ? TruncateToInt(ExpectNumber()) : 1;
        if (r)
            r->AddValueParam(type, index, count, name);
        return;
    }
    case kTokMatrix:
    case kTokMatrixHalf: {
        const int index = TruncateToInt(ExpectNumber());
        const std::string name = ExpectText(kTokBracketName);
        // The row count is optional, and both matrix keywords default to 4 rows.
        int rows = 4;
        if (Peek() == kTokNumber)
            rows = TruncateToInt(ExpectNumber());
        if (r)
            r->AddMatrixParam(token == kTokMatrix ? kValueFloat : kValueHalf, index, name, rows);
        return;
    }
    case kTokSetTexture: {
        // With a leading number the slot is explicit, and the sampler equals it unless another
        // number follows. Without one, the slot and the sampler are both the position in the list.
        if (Peek() == kTokNumber) {
            const int index = TruncateToInt(ExpectNumber());
            const std::string name = ExpectText(kTokBracketName);
            const int dimension = ExpectCode(kTokTextureDimension);
            int sampler = index;
            if (Peek() == kTokNumber)
                sampler = TruncateToInt(ExpectNumber());
            if (r)
                r->AddTextureParam(index, name, dimension, sampler);
        } else {
            const std::string name = ExpectText(kTokBracketName);
            const int dimension = ExpectCode(kTokTextureDimension);
            // The number of textures added so far is the next free position, so the third texture
            // gets 2. A skipped sub-program has no list, and its 0 is not used.
            const int index = r ? int(r->textureParams.size()) : 0;
            if (r)
                r->AddTextureParam(index, name, dimension, index);
        }
        return;
    }
    case kTokKeywords: {
        Expect('{');
        // Gathered in full first, so SetKeywords sees the whole set in a single call.
        std::vector<std::string> names;
        while (Peek() == kTokString) {
            Next();
            names.emplace_back(m_Value.text);
        }
        Expect('}');
        if (r)
            r->SetKeywords(names);
        return;
    }
    case kTokConstBuffer: {
        const std::string name = ExpectText(kTokString);
        const int size = TruncateToInt(ExpectNumber());
        if (r)
            r->AddConstantBuffer(name, size);
        return;
    }
    case kTokBindCB: {
        const std::string name = ExpectText(kTokString);
        const int index = TruncateToInt(ExpectNumber());
        if (r)
            r->AddConstantBufferBinding(name, index);
        return;
    }
    case kTokSetBuffer: {
        const int index = TruncateToInt(ExpectNumber());
        std::string name = ExpectText(kTokBracketName);
        if (r)
            r->bufferBindings.push_back(ParserBufferBinding{std::move(name), index});
        return;
    }
    default:
        SyntaxError();
    }
}

} // namespace

TempStringAllocatorScope::TempStringAllocatorScope()
    : m_Allocator(0x8000, "ALLOC_TEMP_STRINGS"), m_Saved(GetTempStringAllocator()) {
    // The allocator that was current is remembered and put back later, so scopes can nest. Strings
    // pick their allocator when they are constructed, so those made earlier keep using their old
    // one.
    SetTempStringAllocator(&m_Allocator);
}

TempStringAllocatorScope::~TempStringAllocatorScope() {
    // The destructor body runs before the members are destroyed, so the global pointer leaves
    // m_Allocator while that still exists.
    SetTempStringAllocator(m_Saved);
}

// Returns null after a syntax error or too deep a nesting, with the reason in errors. Other errors
// can be recorded while a shader is still returned, so a non-null result alone does not mean that
// errors is empty.
std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int rendererType,
                                                ShaderErrors& errors) {
    // Skips a UTF-8 byte order mark, which would otherwise reach the scanner as text. The length
    // test comes first so that three bytes exist before they are read; a text of just the mark
    // continues with length 0.
    if (length > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text += 3;
        length -= 3;
    }
    auto shader = std::make_unique<ParserShader>();
    // Room for a usual name, so that setting it during the parse does not allocate.
    CurrentShaderName().clear();
    CurrentShaderName().reserve(99);
    ShaderErrors* const savedErrors = g_ParseErrors;
    g_ParseErrors = &errors;
    // The token texts of this parse come from its own temporary string allocator, made before the lexer starts
    // and destroyed after the parser (the last holder of a text) is gone.
    TempStringAllocatorScope tempStrings;
    Lexer& lexer = GetActiveLexer();
    lexer.BeginScan(text, length, &errors);
    Parser parser(lexer, errors, rendererType, *shader);
    // The root state gives Push something to copy. No command changes it, because the shader's top
    // level accepts no state commands.
    parser.m_Stack.push_back(std::make_unique<ParserState>(MakeRootParserState()));
    bool failed = false;
    try {
        parser.ParseInput();
    } catch (const ParseStop&) {
        failed = true;
    }
    // Reached after success and after ParseStop alike. The scan must end before tempStrings goes
    // out of scope, since the lexer outlives this call and its value may hold text from that
    // allocator.
    lexer.EndScan();
    g_ParseErrors = savedErrors;
    if (failed)
        return nullptr;
    return shader;
}

// Adds the message at the lexer's current line, or drops it when no parse is running. The result
// is always 0, the same number as kTokEnd.
int ReportParseError(const char* message) {
    if (g_ParseErrors != nullptr)
        g_ParseErrors->Add(std::string("Parse error: ") + message, GetActiveLexer().GetLine(), false);
    return 0;
}

const std::string& GetCurrentShaderName() {
    return CurrentShaderName();
}

// The value lasts until the next ParseShaderSource, which clears the name and sets its own.
void SetCurrentShaderName(const std::string& name) {
    CurrentShaderName() = name;
}

} // namespace Tincture
