/*
 * Writes the rectangle, padding and border of a sprite record in groups and copies them from one
 * record to another. The setters store their arguments as given. CopyFrom leaves the borders to
 * CopyBorderFrom, so the two copies can't drift apart on them.
 */
#include "game/uikit/UISpriteData.h"

#include "platform/runtime/ScriptClassBuilder.h"

void UISpriteData::SetRect(int32_t x_, int32_t y_, int32_t width_, int32_t height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
}

void UISpriteData::SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
    paddingTop = top;
}

void UISpriteData::SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
}

// Overwrites this record in place, so whoever holds a reference to it sees the new values. A field
// added to the class has to be added here or in CopyBorderFrom too.
void UISpriteData::CopyFrom(const Ref<UISpriteData>& sd) {
    name = sd->name;
    x = sd->x;
    y = sd->y;
    width = sd->width;
    height = sd->height;
    CopyBorderFrom(sd);
    paddingLeft = sd->paddingLeft;
    paddingRight = sd->paddingRight;
    paddingTop = sd->paddingTop;
    paddingBottom = sd->paddingBottom;
}

// Leaves the name, rectangle and padding alone.
void UISpriteData::CopyBorderFrom(const Ref<UISpriteData>& sd) {
    borderLeft = sd->borderLeft;
    borderRight = sd->borderRight;
    borderTop = sd->borderTop;
    borderBottom = sd->borderBottom;
}

TAVRO_REGISTER_SCRIPT_CLASS(UISpriteData, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&UISpriteData::name>();
    klass.Field<&UISpriteData::x>();
    klass.Field<&UISpriteData::y>();
    klass.Field<&UISpriteData::width>();
    klass.Field<&UISpriteData::height>();
    klass.Field<&UISpriteData::borderLeft>();
    klass.Field<&UISpriteData::borderRight>();
    klass.Field<&UISpriteData::borderTop>();
    klass.Field<&UISpriteData::borderBottom>();
    klass.Field<&UISpriteData::paddingLeft>();
    klass.Field<&UISpriteData::paddingRight>();
    klass.Field<&UISpriteData::paddingTop>();
    klass.Field<&UISpriteData::paddingBottom>();
}
