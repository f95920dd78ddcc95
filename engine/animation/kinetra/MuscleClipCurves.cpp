/*
 * Builds two name tables and hands out pointers into them. InitMuscleClipCurves joins prefix,
 * bone, finger and component strings into fixed 128-byte rows, and the order of its loops alone
 * decides which index a curve has. The named values are constant strings instead, and the first
 * call that asks for them hashes each one under a once flag. Both tables have static storage, so
 * the returned pointers stay valid.
 */
#include "engine/animation/kinetra/MuscleClipCurves.h"

#include <cstring>
#include <mutex>

#include "engine/animation/kinetra/Crc32.h"
#include "engine/animation/kinetra/HumanBody.h"

namespace kinetra {

namespace {

char s_CurveNames[kMuscleClipCurveCount][128];

// Bounded appends: never past the buffer, the last byte always 0.
void AppendName(char (&buffer)[128], const char* text) {
    const size_t used = std::strlen(buffer);
    if (used >= sizeof buffer - 1) return;
    // strncat writes its own 0 after the copied characters, hence the 1 held back: with 120 bytes
    // used, at most 7 are copied and the 0 lands on byte 127.
    std::strncat(buffer, text, sizeof buffer - 1 - used);
}

void SetName(int index, std::initializer_list<const char*> parts) {
    s_CurveNames[index][0] = 0;
    for (const char* part : parts) AppendName(s_CurveNames[index], part);
}

// GetNamedValueID takes a position in this list, so an insertion shifts the entries after it. A
// list shorter than kNamedValueCount would still compile and leave null entries, which strlen
// cannot take.
const char* const kNamedValueNames[kNamedValueCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve"};

} // namespace

// Indices run 0 to 13 for motion and root, 14 to 41 for the goals, 42 to 93 for the body muscles
// and 94 to 133 for the fingers; the first muscle of the right hand's second finger is 94 + 20 + 4
// = 118. No lock guards the rows, so this must finish before another thread reads a name.
void InitMuscleClipCurves() {
    static const char* const kTransformParts[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
    int i = 0;
    for (const char* prefix : {"Motion", "Root"})
        for (const char* part : kTransformParts) SetName(i++, {prefix, part});
    for (int goal : {kLeftFoot, kRightFoot, kLeftHand, kRightHand})
        for (const char* part : kTransformParts) SetName(i++, {HumanBoneName(goal), part});
    for (int m = 0; m < kMuscleCount; ++m) SetName(i++, {MuscleName(m)});
    for (const char* hand : {"LeftHand.", "RightHand."})
        for (int f = 0; f < 5; ++f)
            for (int m = 0; m < 4; ++m) SetName(i++, {hand, FingerName(f), ".", FingerMuscleName(m)});
}

// The index is not checked and must be 0 to 133.
const char* GetMuscleClipCurveName(int index) { return s_CurveNames[index]; }

const NamedValueID* GetNamedValueIDs() {
    static NamedValueID s_Table[kNamedValueCount];
    static std::once_flag s_Once;
    std::call_once(s_Once, [] {
        for (int i = 0; i < kNamedValueCount; ++i) {
            const char* name = kNamedValueNames[i];
            s_Table[i] = {Crc32(0, name, std::strlen(name)), name};
        }
    });
    return s_Table;
}

uint32_t GetNamedValueID(int position) { return GetNamedValueIDs()[position].m_ID; }

} // namespace kinetra
