#pragma once

#include <cstdint>

// Result words and references of the navigation runtime.
//
// Every runtime operation answers a 32-bit status: the top bits say failure, success or in progress, the low bits
// carry details that ride along with either. Callers test the top bits and look at the details only when they care
// (a partial path, a full output buffer). Polygon references are 32-bit: salt, tile index and polygon index, packed
// with the widths the tile mesh was configured with; 0 means "none".

using NavStatus = uint32_t;
using dtNavRef = uint32_t;

inline constexpr NavStatus kNavFailure = 0x80000000u;
inline constexpr NavStatus kNavSuccess = 0x40000000u;
inline constexpr NavStatus kNavInProgress = 0x20000000u;

inline constexpr NavStatus kNavWrongMagic = 0x01u;
inline constexpr NavStatus kNavWrongVersion = 0x02u;
inline constexpr NavStatus kNavOutOfMemory = 0x04u;
inline constexpr NavStatus kNavInvalidParam = 0x08u;
inline constexpr NavStatus kNavBufferTooSmall = 0x10u;
inline constexpr NavStatus kNavOutOfNodes = 0x20u;
inline constexpr NavStatus kNavPartialResult = 0x40u;
inline constexpr NavStatus kNavDetailMask = 0x0FFFFFFFu;

inline bool navFailed(NavStatus s) { return (s & kNavFailure) != 0; }
inline bool navSucceeded(NavStatus s) { return (s & kNavSuccess) != 0; }
inline bool navInProgress(NavStatus s) { return (s & kNavInProgress) != 0; }
inline bool navHasDetail(NavStatus s, NavStatus detail) { return (s & detail) != 0; }

inline constexpr float kNavFloatMax = 3.4028235e38f;
