/*
 * Fills the parsed shader records with the rules that plain assignment would miss. Channel
 * bindings are checked and gathered into a table plus two bit masks, property attributes are split
 * into flags and remaining text, and program parameters are routed to the sub-program or to its
 * newest constant buffer. That routing makes call order matter: a buffer has to be added before
 * the values and matrices that belong to it. Property and keyword names go through shared
 * registries, so the records hold numbers in their place.
 */
#include "engine/shaders/ParsedShader.h"

#include <cstdio>

#include "engine/core/utility/StringUtilities.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderKeywords.h"

namespace Tincture {

// The three fog scalars each get a property ID, while the colour gets one ID for the whole vector
// and leaves its four component IDs at -1.
ParserState MakeRootParserState() {
    ParserState state;
    state.fogStart.propertyID = PropertyNameRegistry::Init("tavro_FogStart");
    state.fogEnd.propertyID = PropertyNameRegistry::Init("tavro_FogEnd");
    state.fogDensity.propertyID = PropertyNameRegistry::Init("tavro_FogDensity");
    state.fogColor.vectorPropertyID = PropertyNameRegistry::Init("tavro_FogColor");
    return state;
}

// Position, colour and normal inputs each accept a single mesh channel, and the numbers cross:
// colour (2) takes source 2, but normal (3) takes source 1. Texcoord inputs 4-12 take sources 3-5,
// and target 0 and 13-28 take any source. So 3 to 5 passes, while 1 to 2 is refused and reported
// if a list was given.
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors) {
    bool valid;
    if (target == 0 || (target >= 13 && target <= 28))
        valid = true;
    else if (target == 1)
        valid = source == 0;
    else if (target == 2)
        valid = source == 2;
    else if (target == 3)
        valid = source == 1;
    else if (target >= 4 && target <= 12)
        valid = source >= 3 && source <= 5;
    else
        valid = false;
    if (!valid && errors != nullptr) {
        char message[80];
        std::snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", source, target);
        errors->Add(message, 0, false);
    }
    return valid;
}

// A later bind to the same target replaces its source. Binding 3 to 5 sets targets[5] to 3, bit 5
// of targetMask and bit 3 of sourceMask. Target 0 has no table entry, yet its source is still
// marked as used.
void ParserChannelBindings::Bind(int source, int target, bool validate, ShaderErrors* errors) {
    if (validate && !IsValidChannelBinding(source, target, errors))
        return;
    if (target > 0 && target < kParserInputCount) {
        targets[size_t(target)] = source;
        targetMask |= 1u << target;
    }
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
}

// Where both sides bind a target, the other side wins; targets it leaves at -1 keep their present
// source. Validation is off, so merging reports nothing.
void ParserChannelBindings::Merge(const ParserChannelBindings& other) {
    for (int t = 0; t < kParserInputCount; ++t)
        if (other.targets[size_t(t)] != -1)
            Bind(other.targets[size_t(t)], t, false, nullptr);
}

ParserProperty::ParserProperty(const std::string& name, const std::string& description, int32_t type,
                               const std::vector<std::string>& attributes)
    : name(name), description(description), type(type) {
    // The parameters share their names with the members, so this-> is what reaches the member
    // list. The two known attributes, matched without regard to case, become flag bits and are
    // left out of that list; the rest keep their order.
    this->attributes.reserve(attributes.size());
    for (const std::string& attribute : attributes) {
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            flags |= 1;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            flags |= 2;
        else
            this->attributes.push_back(attribute);
    }
}

void AddColorProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, const float value[4]) {
    ParserProperty p(name, description, kPropColor, attributes);
    for (int i = 0; i < 4; ++i)
        p.defaultValue[i] = value[i];
    list.push_back(std::move(p));
}

void AddVectorProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, const float value[4]) {
    ParserProperty p(name, description, kPropVector, attributes);
    for (int i = 0; i < 4; ++i)
        p.defaultValue[i] = value[i];
    list.push_back(std::move(p));
}

void AddFloatProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value) {
    ParserProperty p(name, description, kPropFloat, attributes);
    p.defaultValue[0] = value;
    list.push_back(std::move(p));
}

// The limits share the default's array: 0.5 within 0 to 1 is stored as 0.5, 0, 1, 0. The value is
// not clamped to the limits here.
void AddRangeProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum) {
    ParserProperty p(name, description, kPropRange, attributes);
    p.defaultValue[0] = value;
    p.defaultValue[1] = minimum;
    p.defaultValue[2] = maximum;
    list.push_back(std::move(p));
}

void AddTextureProperty(std::vector<ParserProperty>& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureDefault& value) {
    ParserProperty p(name, description, kPropTexture, attributes);
    p.textureMatrixName = value.textureMatrixName;
    p.defaultTextureName = value.defaultTextureName;
    p.textureDimension = value.dimension;
    p.texGenMode = value.texGenMode;
    list.push_back(std::move(p));
}

ParserSubProgram::ParserSubProgram() {
    valueParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

// Before the first AddConstantBuffer call a value lands in the sub-program's own list, and after
// it in the buffer added last. There is no way back to the own list, so loose values have to come
// first.
void ParserSubProgram::AddValueParam(int dataType, int index, int count, const std::string& name) {
    auto& list = constantBuffers.empty() ? valueParams : constantBuffers.back().valueParams;
    list.push_back(ParserValueParam{name, dataType, index, count});
}

void ParserSubProgram::AddMatrixParam(int dataType, int index, const std::string& name, int rowCount) {
    auto& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    list.push_back(ParserMatrixParam{name, dataType, index, rowCount});
}

// Textures stay with the sub-program even when constant buffers exist. The record's field order
// differs from the parameter order: the sampler index comes before the dimension.
void ParserSubProgram::AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex) {
    textureParams.push_back(ParserTextureParam{name, index, samplerIndex, dimension});
}

void ParserSubProgram::AddConstantBuffer(const std::string& name, int size) {
    ParserConstantBuffer buffer;
    buffer.name = name;
    buffer.size = size;
    constantBuffers.push_back(std::move(buffer));
}

void ParserSubProgram::AddConstantBufferBinding(const std::string& name, int index) {
    constantBufferBindings.push_back(ParserBufferBinding{name, index});
}

// Replaces the mask instead of adding to it. Keywords with indices 3 and 5 give 0x28, repeated
// names change nothing, and an index outside 0-63 has no bit and is left out.
void ParserSubProgram::SetKeywords(const std::vector<std::string>& names) {
    keywordMask = 0;
    for (const std::string& name : names) {
        const int index = ShaderKeyword::Create(name);
        // The 1 is widened before the shift, because shifting a 32-bit value by 32 or more is
        // undefined.
        if (index >= 0 && index < 64)
            keywordMask |= uint64_t(1) << index;
    }
}

} // namespace Tincture
