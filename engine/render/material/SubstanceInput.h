#pragma once

#include <cfloat>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object/base/PPtr.h"

class Texture2D;

// The stored description and current value of one input of a procedural material's graph. A procedural material
// (ProceduralMaterial) owns a vector of them; the processing system (SubstanceSystem) and the linking code
// (PackSubstances) read and write them under the material's input-value lock. Plain values: copying copies every
// field, the run-time linkedIdentifier included.

// The value of one input: up to four components (unused ones 0) and, for image inputs, a texture.
struct SubstanceValue {
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// One choice of an enumeration input.
struct SubstanceEnumItem {
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Input "type" values with behaviour of their own.
enum { kSubstanceInputTypeEnum = 7, kSubstanceInputTypeTexture = 8 };
// The kit's image input ("internalType"): its value is the texture reference.
enum { kSubstanceInternalTypeImage = 5 };

// Input flag bits.
enum : uint32_t {
    kSubstanceInputChanged = 0x2,
    kSubstanceInputReadMark = 0x4,
    kSubstanceInputSendToKit = 0x8,
    kSubstanceInputClamp = 0x10,
};

struct SubstanceInput {
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0; // not stored: the UID in the current link
    std::vector<std::string> componentLabels;
    float minimum = -FLT_MAX;
    float maximum = FLT_MAX;
    float step = 0.0f;
    uint32_t flags = kSubstanceInputSendToKit;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    // The stored fields in this order (linkedIdentifier is not stored); a read leaves flag 0x8 set and 0x4 clear.
    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Number of numeric components of a kit input type (0 to 10), -1 for the types without any and for any other value.
int GetSubstanceComponentCount(int32_t internalType);
// The integer kinds: 4, 8, 9 and 10.
bool IsSubstanceIntegerType(int32_t internalType);
// Truncation toward zero, saturated to the 32-bit range (NaN gives 0): stored values can hold anything, and the
// plain conversion of an out-of-range float is undefined.
int32_t TruncateSubstanceValue(float x);

// Normalises a value for an input as applying it does: an enumeration keeps a listed item's value or takes the
// first item's; other inputs are clamped to [minimum, maximum] with the clamp flag (integer kinds rounded first) or
// only rounded when of an integer kind. Only the input's component count of components is touched.
void NormalizeSubstanceValue(const SubstanceInput& input, SubstanceValue& value);

// Stores a normalised value into the input: a texture input always takes the texture and counts as changed; other
// inputs copy their components only when they differ. Answers whether the input was marked changed (flag 0x2 set).
bool StoreSubstanceValue(SubstanceInput& input, const SubstanceValue& value);
