#pragma once

// The text renderer the system layer's text objects lay their strings out with. The 2D layer (game/gui3d) builds
// the real one over its bitmap fonts and hands it out through the `textRenderer` service slot (cSysServices.h), so
// this layer names only what cTextObj calls and never links the 2D layer. The alignment enumerations are the bitmap
// font's own and live here because the text parameters (cTextObjParam) carry them. Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class Material;
class Mesh;
} // namespace TavroEngine

namespace BitmapFont {
class cTextAttr;
enum class Align : int32_t { LEFT = 0, RIGHT = 1, CENTER = 2 };
enum class VerticalAlign : int32_t { TOP = 0, BOTTOM = 1, MIDDLE = 2 };
} // namespace BitmapFont

namespace Tovrin1::Sys {

class iTextRenderer : public System::Object {
public:
    // Starts a new mesh for the next layout (the current one is left to whoever took it).
    virtual void SetNewMesh() = 0;
    // Lays `text` out into the current mesh (a new one when there is none); an empty text clears it.
    virtual bool SetText(const std::u16string& text, eOriginIs originIs) = 0;
    // Shows only characters top .. top + len of the last layout.
    virtual void setMeshPartial(int32_t top, int32_t len) = 0;
    // Adds attribute letters (the inline markup's, without brackets) to the attributes every text starts with.
    virtual void readAttr(const std::u16string& text) = 0;
    // Replaces the attributes every text starts with.
    virtual void setAttr(const BitmapFont::cTextAttr& attr) = 0;

    virtual Obj<TavroEngine::Mesh> mesh() const = 0;
    virtual void set_mesh(Obj<TavroEngine::Mesh> mesh) = 0;
    virtual Obj<TavroEngine::Material> material() const = 0;
    virtual float textWid() const = 0;
    virtual float textHei() const = 0;
    virtual int32_t charLength() const = 0;
};

} // namespace Tovrin1::Sys
