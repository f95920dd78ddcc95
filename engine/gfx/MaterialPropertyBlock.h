#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/utility/DynamicArray.h"

// Property values that override a material's for one renderer or one draw without touching the material: 16-byte
// records (ID, rows, columns, texture dimension, array size, first value) and a float buffer; a texture record's
// value holds the texture ID's bits. Appending never looks for an earlier record of the same ID (lookups take the
// first); replacing finds the first and refuses a record of another shape.
//
// One class for the renderers and the devices: a renderer hands its block itself to SetMaterialProperties, the
// threaded client ships the records byte for byte, and the render thread wraps the copied bytes in a block that views
// them without owning them. A device keeps a copy of its own. The class lives with the devices so both layers
// include it; what the devices use is defined here, the editing operations (colour space and all) with the shaders
// (engine/shaders/MaterialPropertyBlock.cpp). Editing is main thread only.
class MaterialPropertyBlock {
public:
    struct Property {
        int32_t nameID = 0;
        uint8_t rows = 0;
        uint8_t columns = 0;
        uint8_t textureDimension = 0;
        uint8_t padding = 0;
        int32_t arraySize = 0;
        int32_t offset = 0;
    };
    static_assert(sizeof(Property) == 16, "property records are 16 bytes");

    MaterialPropertyBlock() = default;
    // A view of records and values kept elsewhere (a render-thread copy): the block neither frees nor grows that
    // memory; a change that must grow an array first copies it into memory of the block's own.
    MaterialPropertyBlock(Property* properties, size_t propertyCount, float* values, size_t valueCount) {
        if (propertyCount > 0)
            m_Properties.assign_external(properties, properties + propertyCount);
        if (valueCount > 0)
            m_Values.assign_external(values, values + valueCount);
    }

    void Clear() {
        m_Properties.clear();
        m_Values.clear();
    }
    void AddProperty(int32_t id, const float* values, int rows, int columns, int arraySize);
    void AddPropertyFloat(int32_t id, float value) { AddProperty(id, &value, 1, 1, 1); }
    void AddPropertyVector(int32_t id, const float value[4]) { AddProperty(id, value, 1, 4, 1); }
    void AddPropertyColor(int32_t id, const float color[4]);
    void AddPropertyMatrix(int32_t id, const float value[16]) { AddProperty(id, value, 4, 4, 1); }
    void AddPropertyTexture(int32_t id, int dimension, int32_t textureID);

    void ReplacePropertyTexture(int32_t id, int dimension, int32_t textureID);
    void ReplacePropertyVector(int32_t id, const float value[4]);
    void ReplacePartialFloatProperty(int32_t id, float value, int columns, int component);
    void ReplacePropertyFloat(int32_t id, float value) { ReplacePartialFloatProperty(id, value, 1, 0); }
    void ReplacePartialFloatPropertyColor(int32_t id, float value, int columns, int component);

    const float* FindProperty(int32_t id, int rows, int columns) const;
    const float* FindFloat(int32_t id) const { return FindProperty(id, 1, 1); }
    const float* FindVector(int32_t id) const { return FindProperty(id, 1, 4); }
    bool GetColor(int32_t id, float out[4]) const;

    const DynamicArray<Property>& GetProperties() const { return m_Properties; }
    const DynamicArray<float>& GetValues() const { return m_Values; }
    bool IsEmpty() const { return m_Properties.empty(); }
    // Makes this block hold a copy of another's records and values, in the room it has where that is enough (a
    // device keeps the block it was handed, which may view memory that is not its own).
    void CopyFrom(const MaterialPropertyBlock& other) {
        m_Properties.resize(other.m_Properties.size());
        std::copy(other.m_Properties.begin(), other.m_Properties.end(), m_Properties.begin());
        m_Values.resize(other.m_Values.size());
        std::copy(other.m_Values.begin(), other.m_Values.end(), m_Values.begin());
    }

private:
    Property* FindFirst(int32_t id);

    // Both under the dynamic-array label (the arrays' default).
    DynamicArray<Property> m_Properties;
    DynamicArray<float> m_Values;
};
