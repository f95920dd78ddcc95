#pragma once

// One named rectangle of an atlas (UIAtlas): its place in the atlas texture in texels, measured from the texture's
// top-left corner with y growing downwards, its nine-slice borders, and the transparent margin trimmed off each side
// when the atlas was packed (part of the sprite's full size, with no texels in the atlas; sprite widgets add it back
// as empty space). Atlases own their records; sprite widgets keep a reference to the one they resolved.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

class UISpriteData : public System::Object {
    TAVRO_SCRIPT_CLASS(UISpriteData, System::Object)
public:
    System::String name = System::String(u"Sprite");
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }

    void SetRect(int32_t x_, int32_t y_, int32_t width_, int32_t height_);
    // Note the order: left, bottom, right, top.
    void SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top);
    void SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Name, rectangle, borders and padding; `sd` must be set (NullReferenceException).
    void CopyFrom(const Ref<UISpriteData>& sd);
    void CopyBorderFrom(const Ref<UISpriteData>& sd);
};
