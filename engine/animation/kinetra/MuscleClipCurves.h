#pragma once

#include <cstdint>

// The fixed curve list of muscle clips (134 names: motion, root, the four goals, the 52 body muscles, the 20 finger
// muscles of each hand; its order is the index space of a muscle clip's m_IndexArray) and a table of named values
// with their IDs (the CRC-32 of the name). The curve names are built once at class initialisation; the value table on
// first use, from any thread.
namespace kinetra {

constexpr int kMuscleClipCurveCount = 134;
constexpr int kNamedValueCount = 103;

struct NamedValueID {
    uint32_t m_ID;
    const char* m_Name;
};

void InitMuscleClipCurves();
// Empty until InitMuscleClipCurves ran.
const char* GetMuscleClipCurveName(int index);
const NamedValueID* GetNamedValueIDs();
uint32_t GetNamedValueID(int position);

} // namespace kinetra
