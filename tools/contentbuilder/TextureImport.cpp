/*
 * Turns a JSON texture description into a filled `Texture2D`. MakeTextureAsset reads the import
 * settings first, then LoadSourceImage decodes a file or draws a rectangle into an RGBA32 `Image`,
 * and FillTexture scales and converts that image into the texture. RGBA32 with bottom-up rows is
 * the common form between the steps, so neither half needs to know the other's formats. Helpers
 * report a failure by returning false with a reason, and MakeTextureAsset puts the asset path in
 * front of it.
 */
#include "tools/contentbuilder/TextureImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/texture/Texture2D.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/ImageDrawing.h"

using ios::JsonValue;

namespace {

// Bounds each side of a generated image and also its frame width. A square of this side has 4096 x
// 4096 pixels, exactly kMaxSourcePixels, so generated images stay within the same area as decoded
// ones.
constexpr int kMaxGeneratedSide = 4096;
// Sources are decoded whole and converted once: more than this many pixels is refused before anything is made
// (the decoders alone would take up to 10000 x 10000).
constexpr int64_t kMaxSourcePixels = int64_t(4096) * 4096;

// Receives the decoder's output. Prepare gets the dimensions before any pixels are stored, so it
// can refuse by returning an empty reference; `tooLarge` then lets the caller tell this refusal
// from a broken file. It holds the image by reference, so that image must outlive it.
class ImageTarget : public ImageDecodeTarget {
public:
    explicit ImageTarget(Image& image) : m_Image(image) {}
    ImageReference Prepare(int width, int height, int format) override {
        // The limit is on area, not on sides: 8192 x 2048 is exactly 16777216 pixels and passes.
        // Widening one factor first keeps the product in 64 bits; 50000 x 50000 would not fit an
        // int.
        if (int64_t(width) * height > kMaxSourcePixels) {
            tooLarge = true;
            return ImageReference();
        }
        m_Image.SetImage(width, height, format, true);
        return m_Image.GetReference();
    }
    bool tooLarge = false;

private:
    Image& m_Image;
};

// Maps a name to its number. A missing key counts as success and leaves `out` at its default; a
// value that is not a string falls through to the same error as an unknown name. The match is
// exact, so "point" is not "Point".
bool NamedValue(const JsonValue& desc, const char* key, const std::vector<std::pair<const char*, int>>& names, int& out,
                std::string& error) {
    const JsonValue* v = desc.Find(key);
    if (v == nullptr)
        return true;
    if (v->type == JsonValue::Type::kString)
        for (const auto& [name, value] : names)
            if (v->string == name) {
                out = value;
                return true;
            }
    error = std::string("\"") + key + "\" is not one of";
    for (const auto& [name, value] : names)
        error += std::string(" ") + name;
    return false;
}

bool BoolValue(const JsonValue& desc, const char* key, bool& out, std::string& error) {
    const JsonValue* v = desc.Find(key);
    if (v == nullptr)
        return true;
    if (v->type != JsonValue::Type::kBool) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = v->boolean;
    return true;
}

bool IntValue(const JsonValue& desc, const char* key, int lo, int hi, int& out, std::string& error) {
    const JsonValue* v = desc.Find(key);
    if (v == nullptr)
        return true;
    // The range is tested on the double, before the cast below, so that cast cannot overflow. 2.0
    // is accepted and 2.5 is not; a NaN fails too, as it differs from its own floor.
    if (v->type != JsonValue::Type::kNumber || v->number != std::floor(v->number) || v->number < lo || v->number > hi) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = int(v->number);
    return true;
}

} // namespace

// "#rrggbb" or "#rrggbbaa".
bool ParseColour(const JsonValue* v, uint8_t out[4]) {
    // The length is tested before the first character, so indexing is valid here and the loop
    // below finds its digits in whole pairs.
    if (v == nullptr || v->type != JsonValue::Type::kString || (v->string.size() != 7 && v->string.size() != 9) ||
        v->string[0] != '#')
        return false;
    // Opaque unless the nine-character form overwrites it in the loop's fourth round.
    out[3] = 255;
    // `i` takes 1, 3, 5 and perhaps 7, and i / 2 turns these into bytes 0 to 3. In "#ff8000", i =
    // 3 reads "80", which is 8 * 16 + 0 = 128, into out[1]. A bad digit returns at once, so on
    // failure `out` may be partly written.
    for (size_t i = 1; i < v->string.size(); i += 2) {
        unsigned value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = v->string[k];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return false;
            value = value * 16 + unsigned(d);
        }
        out[i / 2] = uint8_t(value);
    }
    return true;
}

bool ReadTextureImportSettings(const JsonValue& desc, TextureImportSettings& s, std::string& error) {
    if (desc.type != JsonValue::Type::kObject) {
        error = "the texture settings must be an object";
        return false;
    }
    // The chain stops at the first wrong member, so `error` describes that one. Members read
    // before it have already changed `s`, which makes the settings unusable after a false result.
    return NamedValue(desc, "format",
                      {{"RGBA32", kTexFormatRGBA32},
                       {"ARGB32", kTexFormatARGB32},
                       {"RGB24", kTexFormatRGB24},
                       {"Alpha8", kTexFormatAlpha8},
                       {"RGB565", kTexFormatRGB565},
                       {"RGBA4444", kTexFormatRGBA4444}},
                      s.format, error) &&
           NamedValue(desc, "filter", {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}}, s.filter, error) &&
           NamedValue(desc, "wrap", {{"Repeat", 0}, {"Clamp", 1}}, s.wrap, error) &&
           BoolValue(desc, "mipmaps", s.mipmaps, error) && BoolValue(desc, "readable", s.readable, error) &&
           IntValue(desc, "maxSize", 1, 8192, s.maxSize, error) && IntValue(desc, "aniso", 0, 9, s.aniso, error);
}

// The size a PNG's header or a JPEG's frame header gives, read without decoding; false when none is found. The
// decoders refuse an image past their side limit without saying why, so the import names the size itself.
bool ImageFileSize(const std::vector<uint8_t>& bytes, bool jpeg, uint32_t& width, uint32_t& height) {
    // Reads `n` bytes with the most significant first, as both formats store their sizes. It does
    // no bounds check: each use below comes after a test of the length.
    auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | bytes[at + size_t(i)];
        return v;
    };
    if (!jpeg) {
        // IHDR is a PNG's first chunk: 8 signature bytes, 4 of length and 4 of type, then width at
        // 16 and height at 20. The last byte needed is therefore number 23.
        if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
            return false;
        width = be(16, 4);
        height = be(20, 4);
        return true;
    }
    // Walks the segments from just behind the two-byte start marker. The farthest byte read in a
    // round is at + 8, which the loop condition covers.
    for (size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF)
            return false;
        const uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra FF fill bytes, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone with no length field; reading one would take the next marker
        // for a length.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // A start of frame (C0 to CF but the tables C4, C8 and CC) gives height, then width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = be(at + 5, 2);
            width = be(at + 7, 2);
            return true;
        }
        // At the end of the image or the start of the compressed data no frame header can follow
        // in the normal order, so the search stops.
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        // The stored length counts its own two bytes but not the marker's. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20. Even a length of 0 moves on by 2, so
        // the loop ends.
        at += 2 + be(at + 2, 2);
    }
    return false;
}

// A string is taken as a file, anything else as a generated image. Failures leave their message in
// `ctx`, where MakeTextureAsset extends it.
bool LoadSourceImage(AssetMakeContext& ctx, const JsonValue& source, Image& rgba) {
    if (source.type == JsonValue::Type::kString) {
        std::vector<uint8_t> bytes;
        if (!ctx.ReadSourceFile(source.string, bytes))
            return false;
        Image decoded;
        ImageTarget target(decoded);
        const std::string& name = source.string;
        // The first bytes choose the decoder, not the file's extension, so a JPEG named .png still
        // loads. Everything without the JPEG start goes to the PNG decoder.
        const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
        const bool ok =
            jpeg ? DecodeJPEG(bytes.data(), bytes.size(), target) : DecodePNG(bytes.data(), bytes.size(), target);
        // Tested before the general failure: a refused image also leaves `decoded` without pixels
        // and would otherwise be reported as undecodable.
        if (target.tooLarge)
            return ctx.Fail(name + " has more than 4096 x 4096 pixels");
        if (!ok || decoded.GetImageData() == nullptr) {
            uint32_t width = 0, height = 0;
            if (ImageFileSize(bytes, jpeg, width, height) &&
                (width > uint32_t(kMaxDecodedImageSide) || height > uint32_t(kMaxDecodedImageSide)))
                return ctx.Fail(name + " is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels: the engine decodes images of at most " +
                                std::to_string(kMaxDecodedImageSide) + " pixels a side");
            return ctx.Fail(name + " is not a PNG or JPEG image the engine decodes");
        }
        // The decoder chose the format it passed to Prepare; this brings the pixels to RGBA32 at
        // unchanged size.
        rgba.ReformatImage(decoded.GetReference(), decoded.GetWidth(), decoded.GetHeight(), kTexFormatRGBA32,
                           kBlitCopy);
        return true;
    }
    // A generated image: a filled rectangle with an optional frame of another colour, and a face drawn over it.
    const JsonValue* size = source.type == JsonValue::Type::kObject ? source.Find("size") : nullptr;
    uint8_t fill[4] = {255, 255, 255, 255}, frame[4] = {0, 0, 0, 255};
    int frameWidth = 0;
    std::string why;
    // `ok` gates every check that follows, so after one failure nothing more is parsed and a null
    // `size` is not dereferenced.
    bool ok = size && size->type == JsonValue::Type::kArray && size->array.size() == 2;
    for (int i = 0; ok && i < 2; ++i)
        ok = size->array[i].type == JsonValue::Type::kNumber && size->array[i].number >= 1 &&
             size->array[i].number <= kMaxGeneratedSide && size->array[i].number == std::floor(size->array[i].number);
    if (ok && source.Find("color"))
        ok = ParseColour(source.Find("color"), fill);
    if (ok && source.Find("frame")) {
        ok = ParseColour(source.Find("frame"), frame);
        // Naming a frame colour implies a frame one pixel wide, which "frameWidth" may override,
        // even with 0. A "frameWidth" without "frame" draws in the default opaque black.
        frameWidth = 1;
    }
    if (ok)
        ok = IntValue(source, "frameWidth", 0, kMaxGeneratedSide, frameWidth, why);
    // The sides that carry the frame, any of "l", "r", "t", "b" (all four by default): the pieces of a button
    // stretched from three parts frame only their outer sides, or the stretched centre would smear its side lines
    // across the button.
    bool left = true, right = true, top = true, bottom = true;
    // A given string replaces the default of all four sides: "lt" frames just the left and the
    // top. Letters may repeat or come in any order.
    if (const JsonValue* sides = ok ? source.Find("frameSides") : nullptr) {
        ok = sides->type == JsonValue::Type::kString &&
             sides->string.find_first_not_of("lrtb") == std::string::npos;
        if (ok) {
            left = sides->string.find('l') != std::string::npos;
            right = sides->string.find('r') != std::string::npos;
            top = sides->string.find('t') != std::string::npos;
            bottom = sides->string.find('b') != std::string::npos;
        }
    }
    if (!ok)
        return ctx.Fail("a generated image is {\"size\": [w, h]} (1 to 4096) with optional \"color\" and \"frame\" "
                        "(\"#rrggbb\" or \"#rrggbbaa\"), \"frameWidth\" and \"frameSides\" (of \"lrtb\")");
    // The checks above guarantee two whole numbers from 1 to 4096 here, so both casts are exact.
    const int w = int(size->array[0].number), h = int(size->array[1].number);
    rgba.SetImage(w, h, kTexFormatRGBA32, true);
    // Rows run bottom-up: row 0 is the image's bottom side.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With w = 32 and frameWidth = 2, columns 0, 1, 30 and 31 are edge. The bottom side
            // tests small `y` because of the row order. A frame wider than half the image simply
            // covers it.
            const bool edge = (left && x < frameWidth) || (bottom && y < frameWidth) ||
                              (right && x >= w - frameWidth) || (top && y >= h - frameWidth);
            // Rows are found through GetRowBytes rather than w * 4, so the code does not depend on
            // rows being tightly packed.
            std::memcpy(rgba.GetImageData() + int64_t(y) * rgba.GetRowBytes() + x * 4, edge ? frame : fill, 4);
        }
    // A word or a picture over the fill says what the image is for (ImageDrawing.h).
    return DrawImageFace(ctx, source, frameWidth, rgba);
}

bool FillTexture(Texture2D& texture, const Image& rgba, const TextureImportSettings& s, std::string& error) {
    int w = rgba.GetWidth(), h = rgba.GetHeight();
    // The longer side becomes maxSize and the other follows by the same factor. At maxSize 256,
    // 1000 x 500 becomes 256 x 128; 4000 x 1 has a scale of 0.064, and its height would round to 0
    // without the lower bound of 1.
    if (w > s.maxSize || h > s.maxSize) {
        const double scale = double(s.maxSize) / double(std::max(w, h));
        w = std::max(1, int(std::lround(w * scale)));
        h = std::max(1, int(std::lround(h * scale)));
    }
    Image converted;
    // Resizing and format conversion happen in one pass. An unchanged size uses the plain copy, so
    // no filtering touches those pixels.
    converted.ReformatImage(rgba.GetReference(), w, h, s.format,
                            w == rgba.GetWidth() && h == rgba.GetHeight() ? kBlitCopy : kBlitBilinear);
    if (converted.GetImageData() == nullptr ||
        !texture.InitTexture(w, h, s.format, s.mipmaps ? Texture2D::kMipmapMask : 0)) {
        error = "a texture of " + std::to_string(w) + "x" + std::to_string(h) + " could not be made";
        return false;
    }
    // The reference gives access to the texture's own largest level, which must be filled before
    // RebuildMipMap derives the smaller levels from it.
    ImageReference level0 = texture.GetImageReference(0, 0);
    level0.BlitImage(converted.GetReference(), kBlitCopy);
    texture.RebuildMipMap();
    GLTextureSettings& sampler = texture.GetSettings();
    sampler.m_FilterMode = s.filter;
    sampler.m_WrapMode = s.wrap;
    sampler.m_Aniso = s.aniso;
    texture.SetIsReadable(s.readable);
    return true;
}

// Converts a position counted from the top into a bottom-up row. On a page 100 high, a source 20
// high at y = 10 starts at row 100 - 10 - 20 = 70 and ends below row 90, ten rows under the top.
void PasteFromTop(Image& page, const Image& source, int x, int y) {
    page.GetReference().PasteImage(x, page.GetHeight() - y - source.GetHeight(), source.GetReference());
}

Object* MakeTextureAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                         std::vector<Object*>&) {
    TextureImportSettings settings;
    std::string why;
    // Read before any file is opened, so a wrong setting costs no decoding. It also refuses a
    // value that is not an object, which the lookups below rely on.
    if (!ReadTextureImportSettings(value, settings, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    const JsonValue* file = value.Find("file");
    const JsonValue* image = value.Find("image");
    // The two null tests are equal when both members are missing or both are present; exactly one
    // must be given.
    if ((file == nullptr) == (image == nullptr) || (file && file->type != JsonValue::Type::kString)) {
        ctx.Fail(path + ": a texture names a \"file\" or describes an \"image\"");
        return nullptr;
    }
    Image rgba;
    if (!LoadSourceImage(ctx, file ? *file : *image, rgba)) {
        // The loader's message is already in `ctx`; this puts the asset's path in front of it.
        ctx.error = path + ": " + ctx.error;
        return nullptr;
    }
    // The texture is made after the image has loaded, so a bad source leaves no half-made object
    // behind.
    Texture2D* texture = ctx.Make<Texture2D>(AssetNameOf(path));
    if (texture == nullptr || !FillTexture(*texture, rgba, settings, why)) {
        ctx.Fail(path + ": " + (texture ? why : "the texture class is not registered"));
        return nullptr;
    }
    return texture;
}
