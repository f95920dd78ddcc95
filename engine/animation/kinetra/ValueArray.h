#pragma once

#include <cstdint>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/MuscleClip.h"

// Value arrays: parameters, sampled curve values and layer outputs in six typed slots (bool, int, float, position,
// quaternion, scale). A ValueArrayConstant names the entries (ID, type code, index inside the slot of its type); a
// ValueArray holds the values; a ValueArrayMask marks the values an operation touches (one byte per value, the bool
// slot always empty). Create/Destroy run when a controller binds; everything else runs per frame without allocating.
namespace kinetra {

enum ValueType : uint32_t {
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoneType = 10,
};

struct ValueArray {
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;
};

struct ValueArrayMask {
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;
};

using memory::Allocator;

// count fresh entries (ID 0, type ID 0, type 10, index 0) in one block; null for 0.
ValueConstant* ConstructValueConstantArray(Allocator& allocator, uint32_t count);
ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count, Allocator& allocator);
ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, Allocator& allocator);
void InitValueArrayConstant(ValueArrayConstant* constant, uint32_t type, uint32_t count, Allocator& allocator);
ValueArrayConstant* CopyValueArrayConstantPrefix(const ValueArrayConstant& source, uint32_t count,
                                                 Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, Allocator& allocator);
// Position of the first entry with the ID (not its m_Index); -1 when absent.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

ValueArray* CreateValueArray(const ValueArrayConstant& constant, Allocator& allocator);
void DestroyValueArray(ValueArray* values, Allocator& allocator);
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, Allocator& allocator);
void FillValueArrayMask(ValueArrayMask& mask, uint8_t value);
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);

void CopyValueArray(const ValueArray& source, ValueArray& destination);
// map: one entry per destination entry naming a source entry or -1.
void GatherValueArray(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// map: one entry per source entry naming a destination entry or -1.
void ScatterValueArray(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// Blending (all arrays of one shape). A zero total weight without a default gives zero values and identity
// quaternions rather than a normalised zero.
void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask);
void MixLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask, float weight,
                    bool additive, ValueArray& output, ValueArrayMask& unwritten);
void SubtractValueArray(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
void AddValueArrayDifference(const ValueArray& a, const ValueArray& b, ValueArray& values, float weight,
                             const ValueArrayMask& mask);

// Typed access for callers that hold an entry of the constant.
inline float GetFloatValue(const ValueArray& values, const ValueConstant& entry) {
    return values.m_FloatValues.Get()[entry.m_Index];
}

} // namespace kinetra
