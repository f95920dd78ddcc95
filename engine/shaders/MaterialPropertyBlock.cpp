/*
 * Keeps shader values as a list of small records, each with a property ID, a shape and an offset
 * into one shared float buffer. The Add calls append without looking for an earlier entry, while
 * the Replace calls search by ID first and either overwrite the floats in place or add a new
 * entry. Searches run from the front, so the earliest match wins when an ID was added twice. With
 * active colour space 1, colours turn linear on the way in and GetColor turns them back.
 */
#include "engine/gfx/MaterialPropertyBlock.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/shaders/SavedProperties.h"

void MaterialPropertyBlock::AddProperty(int32_t id, const float* values, int rows, int columns, int arraySize) {
    if (rows <= 0 || columns <= 0 || arraySize <= 0 || rows > 255 || columns > 255)
        return;
    Property property;
    property.nameID = id;
    property.rows = uint8_t(rows);
    property.columns = uint8_t(columns);
    property.arraySize = arraySize;
    // The offset is an index, not a pointer, so it stays right when the buffer moves. With 10
    // floats stored, a 4 x 4 matrix array of 2 gets offset 10 and takes 32 floats.
    property.offset = int32_t(m_Values.size());
    const size_t count = size_t(rows) * size_t(columns) * size_t(arraySize);
    // The value buffer grows to exactly what it needs (blocks hold a few values and are refilled each frame).
    // A viewed buffer is copied into the block's own memory here, before it grows.
    if ((m_Values.capacity() < m_Values.size() + count || !m_Values.owns_data()) &&
        !m_Values.reserve(m_Values.size() + count))
        return;
    // Room for the floats is secured before the record goes in, so no record is left pointing at
    // values that could not be stored.
    if (!m_Properties.push_back(property))
        return;
    const size_t at = m_Values.size();
    m_Values.resize(at + count);
    std::copy(values, values + count, m_Values.begin() + at);
}

// Only the first three components are converted; alpha is stored as given.
void MaterialPropertyBlock::AddPropertyColor(int32_t id, const float color[4]) {
    float c[4] = {color[0], color[1], color[2], color[3]};
    if (GetActiveColorSpace() == 1)
        for (int i = 0; i < 3; ++i)
            c[i] = GammaToLinearSpace(c[i]);
    AddProperty(id, c, 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyTexture(int32_t id, int dimension, int32_t textureID) {
    float bits;
    // The ID's bits are copied unchanged into one float slot. A numeric conversion would round
    // large IDs, since a float holds whole numbers exactly only up to 2^24.
    std::memcpy(&bits, &textureID, 4);
    AddProperty(id, &bits, 1, 1, 1);
    m_Properties.back().textureDimension = uint8_t(dimension);
}

MaterialPropertyBlock::Property* MaterialPropertyBlock::FindFirst(int32_t id) {
    for (Property& p : m_Properties)
        if (p.nameID == id)
            return &p;
    return nullptr;
}

void MaterialPropertyBlock::ReplacePropertyTexture(int32_t id, int dimension, int32_t textureID) {
    Property* found = FindFirst(id);
    if (found == nullptr) {
        AddPropertyTexture(id, dimension, textureID);
        return;
    }
    if (found->rows != 1 || found->columns != 1 || found->arraySize != 1) {
        ErrorString("The material property is different from already stored property.");
        return;
    }
    std::memcpy(&m_Values[size_t(found->offset)], &textureID, 4);
    found->textureDimension = uint8_t(dimension);
}

void MaterialPropertyBlock::ReplacePropertyVector(int32_t id, const float value[4]) {
    Property* found = FindFirst(id);
    if (found == nullptr) {
        AddPropertyVector(id, value);
        return;
    }
    if (found->rows != 1 || found->columns != 4 || found->arraySize != 1) {
        ErrorString("The material property is different from already stored property.");
        return;
    }
    std::copy(value, value + 4, m_Values.begin() + found->offset);
}

// Sets one component and keeps the others. Component 2 of 4 set to 0.5 on a new ID stores 0, 0,
// 0.5, 0; setting component 0 to 1 afterwards gives 1, 0, 0.5, 0.
void MaterialPropertyBlock::ReplacePartialFloatProperty(int32_t id, float value, int columns, int component) {
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
        return;
    Property* found = FindFirst(id);
    if (found == nullptr) {
        float values[4] = {0, 0, 0, 0};
        values[component] = value;
        AddProperty(id, values, 1, columns, 1);
        return;
    }
    if (found->rows != 1 || found->columns != columns || found->arraySize != 1) {
        ErrorString("The material property is different from already stored property.");
        return;
    }
    m_Values[size_t(found->offset + component)] = value;
}

void MaterialPropertyBlock::ReplacePartialFloatPropertyColor(int32_t id, float value, int columns, int component) {
    if (GetActiveColorSpace() == 1)
        value = GammaToLinearSpace(value);
    ReplacePartialFloatProperty(id, value, columns, component);
}

// The shape must match as well as the ID, but the array size is not compared. The result points
// into the shared buffer, so use it before anything more is added.
const float* MaterialPropertyBlock::FindProperty(int32_t id, int rows, int columns) const {
    for (const Property& p : m_Properties)
        if (p.nameID == id && p.rows == rows && p.columns == columns)
            return &m_Values[size_t(p.offset)];
    return nullptr;
}

bool MaterialPropertyBlock::GetColor(int32_t id, float out[4]) const {
    const float* v = FindVector(id);
    if (v == nullptr)
        return false;
    std::copy(v, v + 4, out);
    if (GetActiveColorSpace() == 1)
        for (int i = 0; i < 3; ++i)
            out[i] = LinearToGammaSpace(out[i]);
    return true;
}
