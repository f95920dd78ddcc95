#pragma once

// Sprite atlases of the content builder. An "atlas" description lists source images (files or generated
// rectangles) with a name, optional nine-slice borders, empty padding and pivot; the builder packs them
// (AtlasPacker.h) into one page texture and writes:
//   - a prefab (the asset's main object) carrying the UI kit's `UIAtlas` with its material and sprite list, filled
//     through the atlas's own stored fields, so game code finds a sprite by name;
//   - the page texture, its material (the page as "_MainTex", drawn with an optional shader from the content
//     folder) and one engine `Sprite` per entry, all listed under the asset's path as well.
//
//   {"atlas": {"padding": 2, "powerOfTwo": true, "maxSize": 1024, "pixelsToUnits": 100, "filter": "Point",
//              "shader": "shaders/GUI3D_AlphaBlendBack.shader",
//              "sprites": [{"name": "panel", "image": "ui/panel.png", "border": [4, 4, 4, 4],
//                           "padding": [0, 0, 0, 0], "pivot": [0.5, 0.5]}, ...]}}
//
// Borders and padding are [left, right, top, bottom] in texels. A sprite marked "late": true is packed after every
// sprite without the mark, so sprites added to a finished atlas that way leave the others' rectangles where they were
// (as long as the page keeps its width; the page may grow downwards). The page takes the texture import settings
// (TextureImport.h) except "maxSize", which bounds the page instead of scaling it.
//
// Without the UI kit's atlas class (or the script host) the prefab carries no atlas; that is reported as left out.

// The maker is declared with the other kinds in AssetKindMaker.h.
#include "tools/contentbuilder/AssetKindMaker.h"

#include <utility>

class Material;

// The page material of an atlas or a kit font: draws `material` with the shader of the content folder's shader file
// `shaderFile` when one is named (its own "Shader \"name\"" line names it; the shader goes into `extra`) and gives it
// the texture `textureInstanceID` as "_MainTex". False (the context failed, naming the file) for a bad file.
bool SetUpPageMaterial(AssetMakeContext& ctx, const ios::JsonValue* shaderFile, const std::string& path,
                       Material& material, int32_t textureInstanceID, std::vector<Object*>& extra);

// Values of a described object, for makers that fill stored fields as a description in content.json would.
ios::JsonValue DescNumber(double v);
ios::JsonValue DescText(const std::string& s);
ios::JsonValue DescMembers(std::vector<std::pair<std::string, ios::JsonValue>> members);
