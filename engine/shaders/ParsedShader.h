/*
 * Declares the record tree of one shader: the shader owns its sub-shaders, each of those owns an
 * ordered list of passes, and a normal pass owns up to six programs made of sub-programs.
 * Ownership runs through unique_ptr, so dropping the root frees the whole tree, and the records
 * from the shader down to the programs can be moved but not copied. Render settings sit in a
 * ParserState per pass, tags are maps of integer pairs, and passes of different kinds share a base
 * class whose kind number tells them apart.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The parsed form of one shader text: plain records that hold everything the text declares, before any of it is
// matched against the graphics device. The parser (ShaderParser.h) fills them; the shader build (ShaderBuild.h)
// reads them to make the runnable shader and then drops them. Values that a material can supply are a number plus a
// property ID (-1: the number is used); enumerated settings are stored as the float of their code for that reason.
namespace Tincture {

class ShaderErrors;

// An ID of 0 or more names a property, which is why the unset mark is -1 and not 0.
struct ParserValue {
    float value = 0.0f;
    int32_t propertyID = -1;
};

// A colour can be bound in two ways: component by component through the four values, or as a whole
// through vectorPropertyID. The root state's fog colour uses the second way.
struct ParserColor {
    ParserValue r, g, b, a;
    int32_t vectorPropertyID = -1;
};

// The initialisers pair a setting's code with -1, so each of these starts as a fixed number that
// no property supplies.
struct ParserStencilFace {
    ParserValue pass{0, -1};
    ParserValue fail{0, -1};
    ParserValue zFail{0, -1};
    ParserValue comp{8, -1};
};

// Mesh channels (sources) 0 position ... 5 tangent; shader inputs (targets) 0 none, 1 vertex, 2 colour, 3 normal,
// 4 texcoord, 5-12 texcoord0-7, 13-28 attr0-15.
enum { kParserInputCount = 29 };

struct ParserChannelBindings {
    // Indexed by shader input, each entry holding the mesh channel that feeds it. The masks repeat
    // this as bits, which works because 29 inputs fit into 32 bits.
    std::array<int32_t, kParserInputCount> targets;
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    // Zero is a real source (position), so unbound entries need -1. Merge relies on that mark to
    // tell which entries to take over.
    ParserChannelBindings() { targets.fill(-1); }
    void Bind(int source, int target, bool validate, ShaderErrors* errors);
    void Merge(const ParserChannelBindings& other);
    // Looks at inputs only: a set whose sole binding goes to target 0 counts as empty although its
    // source bit is set.
    bool Empty() const { return targetMask == 0; }
};

// Whether a fixed-function binding of mesh channel `source` to input `target` is allowed; reports it when not.
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors);

using TagMap = std::map<int32_t, int32_t>;

// A default-made state is complete, with a value for every setting, so a parser needs to write
// only what the text mentions. MakeRootParserState differs from it just in the fog property IDs.
struct ParserState {
    std::string name;
    ParserValue zTest{4, -1};
    ParserValue zWrite{1, -1};
    ParserValue alphaTestFunc{0, -1};
    ParserValue alphaTestRef{0, -1};
    ParserValue shininess{0, -1};
    ParserValue cull{2, -1};
    ParserValue offsetFactor{0, -1};
    ParserValue offsetUnits{0, -1};
    bool lighting = false;
    ParserValue alphaToMask{0, -1};
    ParserValue srcBlend{1, -1};
    ParserValue destBlend{0, -1};
    ParserValue srcBlendAlpha{1, -1};
    ParserValue destBlendAlpha{0, -1};
    ParserValue blendOp{0, -1};
    ParserValue blendOpAlpha{0, -1};
    ParserValue colorMask{15, -1};
    ParserColor color{{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    ParserColor matDiffuse{{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    ParserColor matAmbient{{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    ParserColor matSpecular{{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    ParserColor matEmission{{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    bool separateSpecular = false;
    ParserStencilFace stencil;
    ParserStencilFace stencilFront;
    ParserStencilFace stencilBack;
    ParserValue stencilReadMask{255, -1};
    ParserValue stencilWriteMask{255, -1};
    ParserValue stencilRef{0, -1};
    ParserValue fogStart{0, -1};
    ParserValue fogEnd{0, -1};
    ParserValue fogDensity{0, -1};
    ParserColor fogColor;
    int32_t fogMode = -1;
    int32_t gpuProgramID = -1;
    int32_t colorMaterial = 0;
    ParserChannelBindings channels;
    TagMap tags;
    int32_t lod = 0;
};

// The root block of a parse: the defaults above with the fog settings reading the engine's fog properties.
ParserState MakeRootParserState();

// Both IDs start at -1 for none. The combiners are packed codes, and hasConstantColor is a
// separate flag because constantColor has no value of its own that means unset.
struct ParserTextureStage {
    int32_t textureID = -1;
    int32_t matrixID = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    ParserColor constantColor;
    bool hasConstantColor = false;
};

// The type decides how a property's defaultValue array is read: four components for colours and
// vectors, one number for a float, and value, minimum, maximum for a range. AddTextureProperty
// leaves the array at zero and fills the texture fields.
enum ParserPropertyType : int32_t { kPropColor = 0, kPropVector = 1, kPropFloat = 2, kPropRange = 3, kPropTexture = 4 };

// Carries the texture part of a declaration into AddTextureProperty, which copies it field by
// field into the property. Its dimension and texGenMode defaults equal those of ParserProperty, so
// an untouched one changes neither.
struct ParserTextureDefault {
    std::string textureMatrixName;
    std::string defaultTextureName;
    int32_t dimension = 5;
    int32_t texGenMode = 0;
};

struct ParserProperty {
    std::string name;
    std::string description;
    // Holds only what the constructor did not turn into flags, so look for HideInInspector and
    // PerRendererData in the flags field.
    std::vector<std::string> attributes;
    int32_t type = kPropFloat;
    int32_t flags = 0; // bit 0 HideInInspector, bit 1 PerRendererData
    float defaultValue[4] = {0, 0, 0, 0};
    std::string textureMatrixName;
    std::string defaultTextureName;
    int32_t textureDimension = 5;
    int32_t texGenMode = 0;

    ParserProperty() = default;
    ParserProperty(const std::string& name, const std::string& description, int32_t type,
                   const std::vector<std::string>& attributes);
};

void AddColorProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, const float value[4]);
void AddVectorProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, const float value[4]);
void AddFloatProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value);
void AddRangeProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum);
void AddTextureProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureDefault& value);

enum ParserValueType : int32_t { kValueFloat = 0, kValueInt = 1, kValueBool = 2, kValueHalf = 3, kValueShort = 4 };

// Built by brace lists in the order name, type, index, count, so a reordered field would silently
// change what AddValueParam stores. The same holds for the matrix, texture and binding records
// below.
struct ParserValueParam {
    std::string name;
    int32_t dataType = kValueFloat;
    int32_t index = 0;
    int32_t count = 1;
};
struct ParserMatrixParam {
    std::string name;
    int32_t dataType = kValueFloat;
    int32_t index = 0;
    int32_t rowCount = 4;
};
struct ParserTextureParam {
    std::string name;
    int32_t index = 0;
    int32_t samplerIndex = 0;
    int32_t dimension = 2;
};
// Has its own parameter lists, separate from those of the sub-program. Which of the two a
// parameter joins depends on whether a buffer had been added by then.
struct ParserConstantBuffer {
    std::string name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserValueParam> valueParams;
    int32_t size = 0;
};
struct ParserBufferBinding {
    std::string name;
    int32_t index = 0;
};

// One keyword variant of a program: its text, its channel bindings and the parameters it expects.
// Parameters in constant buffers are not repeated in the top-level lists, so a reader has to walk
// both.
struct ParserSubProgram {
    std::string programText;
    ParserChannelBindings channels;
    // One bit per keyword index, which limits the usable indices to 0-63. Zero means that no
    // keyword was recorded.
    uint64_t keywordMask = 0;
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferBinding> bufferBindings;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferBinding> constantBufferBindings;

    ParserSubProgram();
    void AddValueParam(int dataType, int index, int count, const std::string& name);
    void AddMatrixParam(int dataType, int index, const std::string& name, int rowCount);
    void AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex);
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBinding(const std::string& name, int index);
    void SetKeywords(const std::vector<std::string>& names);
};

// Sub-programs are held by pointer, so their addresses stay the same while the list grows.
struct ParserProgram {
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

// Each pass class hands its own number to the base constructor. A new pass class needs a new
// number here, since code holding a base pointer picks the class to cast to by it.
enum ParserPassKind : int32_t { kParserPassNormal = 0, kParserPassUse = 1, kParserPassGrab = 2 };

class ParserBasePass {
public:
    explicit ParserBasePass(int32_t kind) : kind(kind) {}
    // Passes are deleted through base pointers, so the destructor must be virtual for the strings,
    // maps and programs of the derived classes to be freed.
    virtual ~ParserBasePass() = default;
    int32_t kind;
};

class ParserPass : public ParserBasePass {
public:
    ParserPass() : ParserBasePass(kParserPassNormal) {}
    ParserState state;
    std::vector<ParserTextureStage> textureStages;
    // Six fixed slots that start out null, so check a slot before using it.
    std::unique_ptr<ParserProgram> programs[6];
};

// Stores only the name of the pass it refers to, with no state or programs of its own.
class ParserUsePass : public ParserBasePass {
public:
    ParserUsePass() : ParserBasePass(kParserPassUse) {}
    std::string name;
};

class ParserGrabPass : public ParserBasePass {
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
    std::string name;
    std::string textureName;
    TagMap tags;
};

struct ParserSubShader {
    // Normal, use and grab passes share this one list, which keeps their order relative to each
    // other.
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    TagMap tags;
    int32_t lod = 0;
};

struct ParserShader {
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditorName;
    std::string fallbackName;
    // A list of pairs and not a map, so the order is kept and a repeated first string stays as a
    // second entry.
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

} // namespace Tincture
