#pragma once

// The content builder's keyframed clip kind: a legacy animation clip described by its keys, for motions that a
// content script writes as poses (the duel's fighters) rather than a model file carrying them.
//
//   "animationClip": {"wrapMode": "Once",             optional: Default, Once, Loop, PingPong or ClampForever
//                     "curves": [{"path": "Hips/Spine", the transform path below the object that plays the clip
//                                                       ("" for that object itself)
//                                 "position": [[t, x, y, z], ...],
//                                 "rotation": [[t, x, y, z], ...],   Euler degrees, the engine's order (z, x, y)
//                                 "scale": [[t, x, y, z], ...]}],    each optional, keys in rising time order
//                     "events": [{"time": 0.4, "function": "OnHit"}]}
//      -> an AnimationClip named after the asset.
//
// Values are in the engine's own (left-handed) frame: nothing is mirrored, unlike a model file's clips. Keys are
// joined linearly, as the model import joins a file's keys, and each rotation key is taken on the side of the sphere
// the previous one lies on, so a turn takes the short way. Errors name the asset, the curve and what is wrong.

#include <string>
#include <vector>

#include "tools/contentbuilder/AssetKindMaker.h"

Object* MakeAnimationClipAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                               std::vector<Object*>& extra);
