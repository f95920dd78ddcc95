/*
 * Turns raw input values into the form a material stores and records whether they changed.
 * NormalizeSubstanceValue first fits a value to its input, then StoreSubstanceValue compares it
 * with the current one and sets the changed flag. Both loop over the component count of the
 * internal type, so a count of -1 leaves the components untouched.
 */
#include "engine/render/material/SubstanceInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Indexed by internal type. Types 5, 6 and 7 have no numeric components.
constexpr int kSubstanceComponentTable[11] = {1, 2, 3, 4, 1, -1, -1, -1, 2, 3, 4};

// Truncation toward zero of x + 0.5, as an integer input rounds (so -1.3 becomes 0).
float RoundSubstanceInteger(float x) {
    return float(TruncateSubstanceValue(x + 0.5f));
}

} // namespace

int32_t TruncateSubstanceValue(float x) {
    if (std::isnan(x))
        return 0;
    // As a float this limit is 2147483648, one past the largest int32_t, so the comparison must
    // include equality.
    if (x >= 2147483647.0f)
        return INT32_MAX;
    if (x <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(x);
}

int GetSubstanceComponentCount(int32_t internalType) {
    if (internalType < 0 || internalType > 10)
        return -1;
    return kSubstanceComponentTable[internalType];
}

bool IsSubstanceIntegerType(int32_t internalType) {
    return internalType == 4 || internalType == 8 || internalType == 9 || internalType == 10;
}

void NormalizeSubstanceValue(const SubstanceInput& input, SubstanceValue& value) {
    if (input.type == kSubstanceInputTypeEnum && !input.enumValues.empty()) {
        const int32_t chosen = TruncateSubstanceValue(value.scalar[0]);
        // With an item of value 2, an input of 2.7 matches after truncation and stays 2.7.
        for (const SubstanceEnumItem& item : input.enumValues)
            if (item.value == chosen)
                return; // the float itself is kept
        value.scalar[0] = float(input.enumValues.front().value);
        return;
    }
    const int count = GetSubstanceComponentCount(input.internalType);
    const bool integer = IsSubstanceIntegerType(input.internalType);
    for (int c = 0; c < count; ++c) {
        float& x = value.scalar[c];
        if (input.flags & kSubstanceInputClamp) {
            if (integer) {
                // Rounding comes before clamping, and the limits are truncated: with a maximum of
                // 3.7, a value of 3.6 rounds to 4 and ends as 3.
                const float r = RoundSubstanceInteger(x);
                const float low = float(TruncateSubstanceValue(input.minimum));
                const float high = float(TruncateSubstanceValue(input.maximum));
                x = r < low ? low : std::min(r, high);
            } else if (x < input.minimum) {
                x = input.minimum;
            } else if (x > input.maximum) {
                x = input.maximum;
            }
        } else if (integer) {
            x = RoundSubstanceInteger(x);
        }
    }
}

bool StoreSubstanceValue(SubstanceInput& input, const SubstanceValue& value) {
    if (input.type == kSubstanceInputTypeTexture) {
        input.value.texture = value.texture;
        input.flags |= kSubstanceInputChanged;
        return true;
    }
    const int count = GetSubstanceComponentCount(input.internalType);
    bool differs = false;
    // NaN compares unequal to itself, so a NaN component counts as a change each time.
    for (int c = 0; c < count; ++c)
        differs = differs || input.value.scalar[c] != value.scalar[c];
    if (!differs)
        return false;
    for (int c = 0; c < count; ++c)
        input.value.scalar[c] = value.scalar[c];
    input.flags |= kSubstanceInputChanged;
    return true;
}
