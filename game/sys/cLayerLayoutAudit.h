#pragma once

// A check of the drawn layout of the 2D layer's text objects (cTextObj's "TextObj" meshes), the older screens'
// counterpart of the UI kit's label check, for the runs that capture screens: a text must stay inside the plate it
// sits on (the nearest object above it that draws a mesh, when the text's centre lies on it), must not lie over a
// button of the live touch layer that it is no part of, and must not cover another text. Places are the 2D layer's
// world units (its camera looks along z, nearer is smaller z), from the renderers' bounds. A text wholly covered by
// a nearer plate (a window over the screen) is left out, as it is not seen.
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
