/*
 * Saves what the camera on the same object renders into its target texture as a PNG with a round,
 * soft-edged cut-out, one picture per click. Start makes a readable texture of the target's size;
 * capture copies the target into it, and WriteCutOut fades the pixels through CutOut and writes
 * the file under the name OutputPath approves. A camera without a target texture at Start leaves
 * no texture, and capture then returns false.
 */
#include "game/debug/mbCaptureCamera.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Input.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using TavroEngine::Color;

// Expects rows of w pixels. The radii come from the width alone: for w = 128, pixels up to 40 from
// the centre stay, those beyond 60 are cleared, and alpha falls linearly between, so at 50 it is
// halved. A buffer too small for w x h is left untouched.
void mbCaptureCamera::CutOut(std::vector<Color>& pixels, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h))
        return;
    const int64_t cx = w / 2, cy = h / 2;
    // The half width is an integer, as the centre is: an odd width rounds it down before the ring is scaled.
    const int64_t r = int64_t(float(w / 2) * 0.625f), f = int64_t(float(w / 2) * 0.3125f);
    for (int64_t x = 0; x < w; ++x)
        for (int64_t y = 0; y < h; ++y) {
            const int64_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            Color& p = pixels[size_t(y * w + x)];
            if (d2 <= r * r)
                continue;
            // Also guards the division below: when f is 0, as for w = 6, every pixel outside r is
            // cleared here.
            if (d2 > (r + f) * (r + f)) {
                p = Color(0, 0, 0, 0);
                continue;
            }
            const float t = (std::sqrt(float(d2)) - float(r)) / float(f);
            p.a = std::clamp(p.a * (1 - t), 0.0f, 1.0f);
        }
}

// True for points outside an eight-sided region: x 4 to 124 and y 3 to 123, with the corners cut
// diagonally. (10, 12) sums to 22 and is cut, (10, 13) is kept.
bool mbCaptureCamera::checkCut(int32_t x, int32_t y) {
    return x < 4 || x > 124 || y < 3 || y > 123 || x + y <= 22 || y - x >= 112 || x - y >= 107 || x + y >= 242;
}

// Joins folder and name, turning backslashes in the folder into "/": "C:\shots" and "card" give
// "C:/shots/card.png". A refused name yields an empty path, on which WriteCutOut writes nothing.
std::string mbCaptureCamera::OutputPath(const std::string& directory, const std::string& fileName) {
    bool plain = !fileName.empty() && fileName != "." && fileName != "..";
    // The unsigned type matters: bytes of non-ASCII UTF-8 characters are 0x80 and up and pass,
    // whereas as signed values they would fail the test against 0x20.
    for (unsigned char c : fileName)
        plain = plain && c >= 0x20 && c != 0x7f && c != '/' && c != '\\';
    if (!plain) {
        Logger::error("mbCaptureCamera: the file name \"" + fileName + "\" is not a plain name; nothing is written");
        return {};
    }
    std::string folder = directory;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/" + fileName + ".png";
}

// Changes the texture itself, not a copy; capture refills it from the target before each call.
bool mbCaptureCamera::WriteCutOut(const Obj<TavroEngine::Texture2D>& tex, const std::string& path) {
    if (tex == nullptr || path.empty())
        return false;
    const int32_t w = tex->width(), h = tex->height();
    std::vector<Color> pixels(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = tex->GetPixel(x, y);
    CutOut(pixels, w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            tex->SetPixel(x, y, pixels[size_t(y) * size_t(w) + size_t(x)]);
    tex->Apply();
    const Ref<System::Array<uint8_t>> png = tex->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (png == nullptr || !out) {
        Logger::error("mbCaptureCamera: cannot write " + path);
        return false;
    }
    out.write(reinterpret_cast<const char*>(png->begin()), std::streamsize(png->Length()));
    return bool(out);
}

void mbCaptureCamera::Start() {
    const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || camera->targetTexture() == nullptr)
        return;
    const Obj<TavroEngine::RenderTexture> target = camera->targetTexture();
    m_Tex2d =
        TavroEngine::Texture2D::Create(target->width(), target->height(), TavroEngine::TextureFormat::ARGB32, false);
}

void mbCaptureCamera::Update() {
    const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || camera->targetTexture() == nullptr)
        return;
    // The one click test of the touch screens and the mouse: a single touch ending, else the mouse's release (two
    // fingers lifted together, which the emulated mouse also reports as a release, take no picture).
    if (Tovrin1::Duel::Common::anywhereClick())
        capture();
}

bool mbCaptureCamera::capture() {
    const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || camera->targetTexture() == nullptr || m_Tex2d == nullptr)
        return false;
    const Obj<TavroEngine::RenderTexture> target = camera->targetTexture();
    // ReadPixels copies from the active render texture, so the target must be made active first.
    TavroEngine::RenderTexture::set_active(target);
    m_Tex2d->ReadPixels(TavroEngine::Rect(0, 0, float(target->width()), float(target->height())), 0, 0);
    m_Tex2d->Apply();
    return WriteCutOut(m_Tex2d, OutputPath(m_OutputDirectory.ToUTF8(), m_OutputFileName.ToUTF8()));
}

// The two output strings are registered as the script fields; m_Tex2d is not among them, as Start
// creates it.
TAVRO_REGISTER_SCRIPT_CLASS(mbCaptureCamera, "", "Tovrin1.dll") {
    klass.Fields<&mbCaptureCamera::m_OutputDirectory, &mbCaptureCamera::m_OutputFileName>();
}
