#pragma once

#include "engine/core/math/AnimationCurve.h"

class AnimationClip;

// Cutting clips to a time range and closing curves into loops (Animation::AddClip with a frame range or a loop
// frame). Every operation keeps the shape of the curve between the kept keys.

// Appends to dst's rotation, position, scale and float lists the parts of src's curves between start and end
// (either order), shifted so that the requested start is time 0. Curves with fewer than two keys, or ranges under
// 0.001 s after clamping to the curve, add nothing. With addLoopFrame a key repeating the first closes each curve
// one sample after the range.
void CopyClipRange(AnimationClip& src, AnimationClip& dst, float start, float end, bool addLoopFrame);

// Copies the keys of [start, end] (clamped to the source's range) into dst, split keys at the ends, times shifted by
// start. False, dst untouched, for fewer than two source keys or a clamped range under 0.001 s.
template <class T> bool CutCurveRange(const AnimationCurveTpl<T>& src, AnimationCurveTpl<T>& dst, float start, float end);
// The key at time that leaves the segment (left, right) unchanged; outside the segment the nearer end's value with
// zero slopes.
template <class T> KeyframeTpl<T> SplitKeyAt(const KeyframeTpl<T>& left, const KeyframeTpl<T>& right, float time);
// The index of the key nearest to time (ties: the earlier one); the last index when every key is earlier.
template <class T> int FindNearestKey(const AnimationCurveTpl<T>& curve, float time);
// Inserts a key at time repeating the first key, then smooths the slopes of the first and last keys across the loop.
template <class T> void AddLoopKey(AnimationCurveTpl<T>& curve, float time);
// Sets both slopes of key index from its wrapped neighbours (the key before the last seen from key 0, key 1 seen from
// the last key); bias 0 averages the back and forward slopes.
template <class T> void RecalculateLoopSlope(AnimationCurveTpl<T>& curve, int index, float bias);
