#pragma once

#include "engine/render/api/MeshApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector4.h"

// The script-facing sprite and its data utility. Their members call the internal calls of engine/sprites/bindings.
namespace TavroEngine {

class Texture2D;

class Sprite : public Object {
    TAVRO_SCRIPT_CLASS(Sprite, Object)

    Rect rect();
    float pixelsPerUnit();
    // The texture the sprite is cut from (null when it has none).
    Obj<Texture2D> texture();
    // Raise TavroException for a sprite packed tightly (not as a rectangle).
    Rect textureRect();
    Vector2 textureRectOffset();
    Vector4 border();
};

// The sprite renderer's script side: only its sprite can be set from scripts.
class SpriteRenderer : public Renderer {
    TAVRO_SCRIPT_CLASS(SpriteRenderer, Renderer)

    void set_sprite(const Obj<TavroEngine::Sprite>& value);
};

namespace Sprites {
class DataUtility : public System::Object {
    TAVRO_SCRIPT_CLASS(DataUtility, System::Object)

    static Vector4 GetInnerUV(Obj<TavroEngine::Sprite> sprite);
    static Vector4 GetOuterUV(Obj<TavroEngine::Sprite> sprite);
    static Vector4 GetPadding(Obj<TavroEngine::Sprite> sprite);
    static Vector2 GetMinSize(Obj<TavroEngine::Sprite> sprite);
};
} // namespace Sprites

} // namespace TavroEngine
