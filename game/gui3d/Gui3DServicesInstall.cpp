// The one place this layer fills the system layer's service slots; each part of the layer adds its lines here.

#include "game/gui3d/BitmapFont.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"

namespace Tovrin1::Gui3D {

namespace {
template <class F, class G> void FillSlot(F& slot, G&& service) {
    if (!slot)
        slot = std::forward<G>(service);
}
} // namespace

void InstallGui3DServices() {
    Sys::cSysServices& s = Sys::SysServices();

    // Text objects lay their strings out with the bitmap-font renderer.
    FillSlot(s.textRenderer, [](const Sys::cTextObjParam& p) -> Ref<Sys::iTextRenderer> {
        return MakeRef<BitmapFont::Renderer>(p.fontName, float(p.fontSize), float(p.wid), float(p.hei), p.align,
                                             p.verticalAlign, p.spaceAdvance, p.lineSpacing, p.letterSpacing,
                                             p.tabSpacing, p.leftMargin, p.rightMargin);
    });
}

namespace {
// The game manager's installation runs this layer's first, wherever the layer is linked.
const bool g_gui3dServicesAdded = (Sys::AddSysServicesInstaller(&InstallGui3DServices), true);
} // namespace

} // namespace Tovrin1::Gui3D
