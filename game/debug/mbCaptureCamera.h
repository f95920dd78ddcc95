#pragma once

// The thumbnail capture camera: on each click (one touch ended, or the left mouse button released) the camera's
// target texture is read into a buffer, cut out to a soft-edged circle (kept disc, a fading ring, transparent
// outside; both radii follow the width) and written as "<folder>/<name>.png". The folder's backslash separators
// become "/", and a file name that is not plain (empty, with a separator, "..", NUL or control characters) is
// refused and logged, so a capture can never write outside its folder. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class Texture2D;
}

class mbCaptureCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCaptureCamera, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* DEFAULT_DIRECTORY = "../../tools/OrbiumThumbnail/temporary";

    // The cut-out of a w x h picture, pixel (x, y) at [y * w + x].
    static void CutOut(std::vector<TavroEngine::Color>& pixels, int32_t w, int32_t h);
    // Whether a pixel of a 128 x 128 icon lies outside the octagon.
    static bool checkCut(int32_t x, int32_t y);
    // The file the capture writes, or empty when the name is refused.
    static std::string OutputPath(const std::string& directory, const std::string& fileName);
    // Cuts `tex` out and writes it as PNG to `path`; false (logged) when it cannot be written.
    static bool WriteCutOut(const Obj<TavroEngine::Texture2D>& tex, const std::string& path);

    void Start();
    void Update();
    void OnPreRender() {}
    void OnPostRender() {}
    bool capture();

    Obj<TavroEngine::Texture2D> m_Tex2d;
    System::String m_OutputDirectory = System::String(u"../../tools/OrbiumThumbnail/temporary");
    System::String m_OutputFileName;
};
