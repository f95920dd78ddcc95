#pragma once

// The content builder's model asset kinds, made from a bundle asset's description member through the builder's
// asset-kind table (AssetKindMaker.h):
//
//   "model": {"file": "models/riders/Rider.gltf",
//             "shader": "shaders/Tavro_VertexColorLit.shader",   optional, this by default; "" for none
//             "animatorController": "animators/rider.json",        optional: clips become generic, the root gets an
//                                                                  Animator playing the described controller
//             "sampleRate": 30, "loop": ["idle"],                  generic clips' sampling and looping clips
//             "events": {"jump": [{"time": 0.4, "function": "OnJumpTop"}]}}
//      -> the prefab root (see ModelImport.h); without a controller the clips stay legacy, on an Animation.
//
//   "animatorController": {"file": "animators/rider.json", "model": "models/riders/Rider.gltf",
//                          "sampleRate": 30, "loop": [...], "events": {...}}
//      -> an AnimatorController over the model's clips (made generic and stored with it).
//
//   "animationClip": {"wrapMode": "Once", "curves": [...], "events": [...]}
//      -> a legacy clip from keys a content script wrote (ClipAsset.h).
//
// Avatar masks are described by name in the controller description ("masks", see AnimatorDescription.h), inline or
// as the path of a mask file ({"Hips/Spine": 1, ...}) that several controllers share: the engine keeps a mask as
// part of a layer, not as an asset of its own.
//
// A program without the animation module gets the model without its clips, events and controller, reported as a
// placeholder (as the builder reports behaviours a program lacks); a controller asset then fails, naming the class.
// Every file named lies inside the content folder; everything made is handed to the builder and stored with the
// asset.

#include <string>
#include <vector>

#include "tools/contentbuilder/AssetKindMaker.h"

Object* MakeModelAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                       std::vector<Object*>& extra);
Object* MakeAnimatorControllerAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                                    std::vector<Object*>& extra);

// "model", "animatorController" and "animationClip", in that order.
const std::vector<AssetKindEntry>& ModelAssetKinds();

// A controller description file inside the content folder, its mask files read in place of their names.
bool ReadAnimatorDescription(AssetMakeContext& ctx, const std::string& file, ios::JsonValue& out);

// The shader models are drawn with unless their description names another.
extern const char* const kDefaultModelShaderFile;
