#pragma once

// The sprites the content's objects name, checked against the atlases the content describes, before anything is
// written: a sprite an atlas lacks draws nothing, and a button whose face is a plain generated fill (no text, no
// icon, no drawn file) with no label or drawn sprite on it is a box that says nothing.
//
// A described object's component with "mSpriteName" and "mAtlas" ({"resource": path} or {"asset": path} of a
// described atlas) names a sprite. A sprite is drawn when its image is a file or a generated image with a face
// (ImageDrawing.h), or a clear one (it draws no box). A sprite the prefab leaves unnamed is named by the code at run
// time and counts as a face; such names are not seen here.

#include <string>
#include <vector>

#include "platform/ios/JsonValue.h"

// One line per problem ("the sprite X is in no row of the atlas Y; used by Z: path", "the control Z: path shows
// only plain rectangles ..."); empty when all is well.
std::vector<std::string> CheckSpriteFaces(const ios::JsonValue& desc);
