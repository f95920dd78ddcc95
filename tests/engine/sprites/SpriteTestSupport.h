#pragma once

// The sprite tests' helpers, shared by the renderer tests and the picture tests (which run on GL ES 2 and, in a
// program of their own, on GL ES 3).
#include "engine/core/object/base/Object.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/sprites/Sprite.h"

namespace spritetest {

template <class T> inline T* ProduceForTest() {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    object->Reset();
    return object;
}

// A square sprite of `half` units around its pivot: four corners with UVs over the whole texture, two triangles.
inline Sprite* MakeSquareSprite(Texture2D* texture, float half) {
    auto* sprite = ProduceForTest<Sprite>();
    sprite->m_Rect = Rectf(0, 0, 200.0f * half, 200.0f * half);
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.texture = texture;
    rd.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        rd.vertices[size_t(i)].pos = Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, 0);
        rd.vertices[size_t(i)].uv = Vector2f(i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f);
    }
    rd.indices = {0, 2, 1, 1, 2, 3};
    return sprite;
}

} // namespace spritetest
