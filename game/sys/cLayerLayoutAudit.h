#pragma once

// A check of the drawn layout of the 2D layer's text objects (cTextObj's "TextObj" meshes), the older screens'
// counterpart of the UI kit's label check, for the runs that capture screens: a text must stay inside the plate it
// sits on (the nearest object above it that draws a mesh, when the text's centre lies on it; with none above it that
// draws, a part of the same parent at least as high as the text drawn behind it under its centre, as a popup's
// window beside its texts), must not lie over a registered button that it is no part of (of any touch layer: a
// screen's back bar stays drawn while its lists push layers of their own), and must not cover another text. Places
// are screen pixels, from the meshes' bounds seen through the cameras that draw their layers (z, along which the 2D
// camera looks, tells the nearer: the smaller). A text wholly covered by a nearer plate (a window over the screen),
// or on a button of a layer below the live one (the screen behind an open window), is left out, as it is not seen.
//
// It walks the active text objects and the 2D layer's renderers only when asked, so a run pays for it on the
// frames it captures.

#include <string>
#include <vector>

namespace Tovrin1::Sys::cLayerLayoutAudit {

// One line per problem ("the 2D text Root/Plate/TextObj (text \"...\") draws ... past the plate ..."); empty when
// all is well.
std::vector<std::string> Problems();

} // namespace Tovrin1::Sys::cLayerLayoutAudit
