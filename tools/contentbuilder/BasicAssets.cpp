// The builder's plain asset kinds: texts, string lists, PNG textures, generated tones and generated shapes.

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "tools/contentbuilder/BasicAssets.h"
#include "tools/contentbuilder/ObjectGraphAsset.h"

using ios::JsonValue;

namespace {

// Hands a decoder the texture's own image to write into, so no second pixel buffer is kept here.
// It holds only a reference, so the texture must outlive it.
class PngToTexture : public ImageDecodeTarget {
public:
    explicit PngToTexture(Texture2D& texture) : m_Texture(texture) {}
    ImageReference Prepare(int width, int height, int format) override {
        // When the texture cannot be set up with this size and format, an empty reference goes
        // back instead of an image.
        if (!m_Texture.InitTexture(width, height, format, 0))
            return ImageReference();
        return m_Texture.GetImageReference(0, 0);
    }

private:
    Texture2D& m_Texture;
};

// A 16-bit mono PCM WAV file holding a sine tone with short fades, so the clip starts and ends without a click.
std::vector<uint8_t> MakeToneWav(double hz, int milliseconds, int rate) {
    // Multiplied in 64 bits, since 48000 * 60000 is beyond a signed 32-bit integer. The result,
    // 2,880,000 frames, fits again.
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * milliseconds / 1000);
    std::vector<uint8_t> out;
    // WAV fields are stored low byte first; shifting the bytes out gives that order on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus 2 bytes a
    // frame. One second at 22050 Hz gives 44100 data bytes and 44136 here.
    u32(36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format chunk has 16 bytes in a fixed order: PCM, one channel, rate, bytes per second,
    // bytes per frame, bits per sample. Changing the channels or sample width means changing the
    // last three and both data sizes together.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(frames * 2);
    // The fade takes 10 ms but at most a quarter of the clip, so the two fades never meet. At
    // 22050 Hz it is 220 frames, or 55 for a clip of 220 frames. The minimum of 1 keeps the
    // divisions below valid for tiny clips.
    const uint32_t fade = std::max<uint32_t>(1, std::min<uint32_t>(frames / 4, static_cast<uint32_t>(rate / 100)));
    for (uint32_t i = 0; i < frames; ++i) {
        double gain = 0.3;
        if (i < fade)
            gain *= static_cast<double>(i) / fade;
        if (frames - i < fade)
            gain *= static_cast<double>(frames - i) / fade;
        const double v = std::sin(2.0 * 3.14159265358979323846 * hz * i / rate) * gain;
        // The peak is 0.3 * 32767, about 9830, so the value fits 16 bits. The unsigned cast only
        // keeps the bit pattern of negative samples.
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
    }
    return out;
}

// A missing key fails here, so optional members have to be looked up with Find first. NaN fails
// the floor comparison and infinity the size limit; that limit also lets callers narrow the result
// to int. `out` is written only on success.
bool WholeNumber(const JsonValue& v, const char* key, int64_t& out) {
    const JsonValue* m = v.Find(key);
    if (m == nullptr || m->type != JsonValue::Type::kNumber || m->number != std::floor(m->number) ||
        std::fabs(m->number) > 2147483647.0)
        return false;
    out = static_cast<int64_t>(m->number);
    return true;
}

// The shared last step of the three text kinds, which differ only in where their text comes from.
TextAsset* MakeText(AssetMakeContext& ctx, const std::string& path, std::string text) {
    TextAsset* asset = ctx.Make<TextAsset>(AssetNameOf(path));
    asset->SetScript(std::move(text));
    asset->SetPathName(path);
    return asset;
}

} // namespace

Object* MakeTextAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path, std::vector<Object*>&) {
    // The comma expression reports the failure and then yields the null result, so one return
    // statement does both; the makers below use the same form.
    if (value.type != JsonValue::Type::kString)
        return ctx.Fail(path + ": " + "\"text\" is a string"), nullptr;
    return MakeText(ctx, path, value.string);
}

Object* MakeTextFileAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                          std::vector<Object*>&) {
    std::vector<uint8_t> bytes;
    if (value.type != JsonValue::Type::kString)
        return ctx.Fail(path + ": " + "\"textFile\" names a file under the content folder"), nullptr;
    if (!ctx.ReadSourceFile(value.string, bytes))
        return nullptr;
    // The bytes go in unchanged, with no conversion of encoding or line ends. Building from a
    // range also keeps zero bytes.
    return MakeText(ctx, path, std::string(bytes.begin(), bytes.end()));
}

// The list is stored as a serialized string array inside a text asset, so whoever reads the asset
// must deserialize it instead of taking it as plain text.
Object* MakeStringsAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                         std::vector<Object*>&) {
    std::vector<std::string> values;
    if (value.type != JsonValue::Type::kArray)
        return ctx.Fail(path + ": " + "\"strings\" is an array of texts"), nullptr;
    // Every element is checked before anything is serialized, so one wrong entry refuses the whole
    // list.
    for (const JsonValue& s : value.array) {
        if (s.type != JsonValue::Type::kString)
            return ctx.Fail(path + ": " + "\"strings\" holds something other than text"), nullptr;
        values.push_back(s.string);
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!System::Runtime::Serialization::WriteStringArray(values, bytes, &why))
        return ctx.Fail(path + ": " + why), nullptr;
    // The length comes from the range and not from a terminator, which matters because serialized
    // data may contain zero bytes.
    return MakeText(ctx, path, std::string(bytes.begin(), bytes.end()));
}

Object* MakePngTexture(AssetMakeContext& ctx, const JsonValue& value, const std::string& path, std::vector<Object*>&) {
    std::vector<uint8_t> bytes;
    if (value.type != JsonValue::Type::kString)
        return ctx.Fail(path + ": " + "\"png\" names a file under the content folder"), nullptr;
    if (!ctx.ReadSourceFile(value.string, bytes))
        return nullptr;
    Texture2D* texture = ctx.Make<Texture2D>(AssetNameOf(path));
    // The texture has to exist before decoding, since the decoder delivers its pixels through this
    // target.
    PngToTexture target(*texture);
    if (!DecodePNG(bytes.data(), bytes.size(), target))
        return ctx.Fail(path + ": " + value.string + " is not a PNG the engine decodes"), nullptr;
    texture->SetIsReadable(true);
    return texture;
}

Object* MakeToneClip(AssetMakeContext& ctx, const JsonValue& tone, const std::string& path, std::vector<Object*>&) {
    // The rate starts at its default and is replaced only when the description gives one.
    int64_t hz = 0, ms = 0, rate = 22050;
    if (tone.type != JsonValue::Type::kObject || !WholeNumber(tone, "hz", hz) || !WholeNumber(tone, "ms", ms) ||
        hz <= 0 || hz > 24000 || ms <= 0 || ms > 60000)
        return ctx.Fail(path + ": " + "a tone needs \"hz\" and \"ms\" (1 to 60000)"), nullptr;
    // WholeNumber fails both for a missing and for a malformed value, so Find tells them apart: no
    // rate keeps 22050, a rate of 22050.5 is an error.
    if (tone.Find("rate") != nullptr && !WholeNumber(tone, "rate", rate))
        return ctx.Fail(path + ": " + "a tone's rate is a whole number"), nullptr;
    if (rate < 8000 || rate > 48000)
        return ctx.Fail(path + ": " + "a tone's rate lies between 8000 and 48000"), nullptr;
    AudioClip* clip = ctx.Make<AudioClip>(AssetNameOf(path));
    clip->m_AudioData = MakeToneWav(static_cast<double>(hz), static_cast<int>(ms), static_cast<int>(rate));
    clip->m_Type = AudioClip::GetTypeFromExtension(path);
    return clip;
}

// Generated shapes: a box of the given size (each face with its own normals and full UVs), or a flat plane on the
// ground, facing up.
Object* MakeShapeMesh(AssetMakeContext& ctx, const JsonValue& mesh, const std::string& path, std::vector<Object*>&) {
    // The keys are tried in a fixed order, "empty", "quad", "box", "plane", and the first usable
    // one decides. A description with both "quad" and "box" makes a quad, or fails if the quad is
    // wrong.
    if (const JsonValue* empty = mesh.Find("empty")) {
        // A mesh with nothing in it yet: a 2D-layer text place, whose text code writes into it.
        if (empty->type != JsonValue::Type::kBool || !empty->boolean)
            return ctx.Fail(path + ": an empty mesh is {\"empty\": true}"), nullptr;
        return ctx.Make<Mesh>(AssetNameOf(path));
    }
    if (const JsonValue* quad = mesh.Find("quad")) {
        // A 2D-layer quad: w x h about its centre in the x-y plane, facing the 2D camera (front faces wound as the
        // layer's own quads), full UVs and white vertex colours (the layer's shaders multiply by them).
        bool ok = quad->type == JsonValue::Type::kArray && quad->array.size() == 2;
        float half[2] = {0, 0};
        // `ok` is tested before each element is touched, so a value that is no array or has the
        // wrong length is never indexed. Half sizes are kept: [200, 50] gives 100 and 25.
        for (size_t i = 0; ok && i < 2; ++i) {
            ok = quad->array[i].type == JsonValue::Type::kNumber && quad->array[i].number > 0 &&
                 quad->array[i].number <= 10000;
            half[i] = ok ? static_cast<float>(quad->array[i].number) * 0.5f : 0;
        }
        const JsonValue* leftOrigin = mesh.Find("leftOrigin");
        if (leftOrigin != nullptr && leftOrigin->type != JsonValue::Type::kBool)
            ok = false;
        if (!ok)
            return ctx.Fail(path + ": a quad is {\"quad\": [w, h]}, sizes above 0, and an optional \"leftOrigin\" "
                                   "true or false"),
                   nullptr;
        // A left-origin quad runs from x 0 to w with its corners clockwise from the top left, as the 2D layer's
        // cut bars are made: code that cuts such a bar moves vertices 1 and 2, its right edge.
        const bool fromLeft = leftOrigin != nullptr && leftOrigin->boolean;
        const float w = half[0] * 2;
        // The two forms order their corners differently. [200, 50] centred gives (-100, 25), (100,
        // 25), (-100, -25), (100, -25), row by row; from the left it gives (0, 25), (200, 25),
        // (200, -25), (0, -25), going round. The UVs and triangles below depend on this order.
        const Vector3f vertices[4] = {fromLeft ? Vector3f(0, half[1], 0) : Vector3f(-half[0], half[1], 0),
                                      fromLeft ? Vector3f(w, half[1], 0) : Vector3f(half[0], half[1], 0),
                                      fromLeft ? Vector3f(w, -half[1], 0) : Vector3f(-half[0], -half[1], 0),
                                      fromLeft ? Vector3f(0, -half[1], 0) : Vector3f(half[0], -half[1], 0)};
        // Only the last two entries swap, following the bottom corners, so u runs left to right
        // and v bottom to top in both forms.
        const Vector2f uvs[4] = {Vector2f(0, 1), Vector2f(1, 1), fromLeft ? Vector2f(1, 0) : Vector2f(0, 0),
                                 fromLeft ? Vector2f(0, 0) : Vector2f(1, 0)};
        const ColorRGBA32 white[4] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                      ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
        // Both lists wind their triangles clockwise with x to the right and y up. Each fits only
        // its own corner order: the bar's list on the centred corners would turn the second
        // triangle round and leave part of the quad uncovered.
        const uint32_t quadTriangles[6] = {0, 1, 2, 2, 1, 3};
        const uint32_t barTriangles[6] = {0, 1, 2, 0, 2, 3};
        const uint32_t* triangles = fromLeft ? barTriangles : quadTriangles;
        Mesh* m = ctx.Make<Mesh>(AssetNameOf(path));
        m->SetVertices(vertices, 4);
        m->SetUv(0, uvs, 4);
        m->SetColors(white, 4);
        if (!m->SetTriangles(triangles, 6, 0))
            return ctx.Fail(path + ": " + "the mesh's triangles were refused"), nullptr;
        m->RecalculateBounds();
        return m;
    }
    const JsonValue* box = mesh.Find("box");
    const JsonValue* plane = mesh.Find("plane");
    // A "box" that is not an array is treated as absent, so a valid "plane" beside it is still
    // used. When both are arrays, the box wins.
    if (box != nullptr && box->type != JsonValue::Type::kArray)
        box = nullptr;
    if (plane != nullptr && plane->type != JsonValue::Type::kArray)
        plane = nullptr;
    const JsonValue* size = box ? box : plane;
    // A box needs exactly three sizes and a plane exactly two; each must be above 0 and at most
    // 10000.
    const size_t axes = box ? 3 : 2;
    float extent[3] = {0, 0, 0};
    bool ok = size && size->array.size() == axes;
    for (size_t i = 0; ok && i < axes; ++i) {
        ok = size->array[i].type == JsonValue::Type::kNumber && size->array[i].number > 0 &&
             size->array[i].number <= 10000;
        extent[i] = ok ? static_cast<float>(size->array[i].number) * 0.5f : 0;
    }
    if (!ok)
        return ctx.Fail(path + ": " + "a mesh is {\"box\": [x, y, z]} or {\"plane\": [x, z]}, sizes above 0"), nullptr;
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    // Adds one rectangle: n is its centre, u and v are half its edges, and the corners are n plus
    // or minus u and v. Faces share no vertices, which lets each have its own normals and UVs, so
    // a box has 24 vertices and 36 indices.
    auto face = [&](Vector3f n, Vector3f u, Vector3f v) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            vertices.push_back(
                Vector3f(n.x + c[0] * u.x + c[1] * v.x, n.y + c[0] * u.y + c[1] * v.y, n.z + c[0] * u.z + c[1] * v.z));
            const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            normals.push_back(Vector3f(n.x / len, n.y / len, n.z / len));
            // Maps the corner signs -1 and 1 to UV 0 and 1, so u grows along the first edge and v
            // along the second.
            uvs.push_back(Vector2f((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f));
        }
        // With this order the cross product of v and u points to the front, so callers must choose
        // the edges to make it point outwards. Swapping the two edges turns a face inside out.
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
            triangles.push_back(base + i);
    };
    // A plane's second size is its depth, so it moves to z while y stays 0: [10, 4] gives x 5 and
    // z 2. A box of [2, 4, 6] gives 1, 2 and 3.
    const float x = extent[0], y = box ? extent[1] : 0, z = box ? extent[2] : extent[1];
    face(Vector3f(0, y, 0), Vector3f(x, 0, 0), Vector3f(0, 0, z)); // top (the plane)
    if (box) {
        // Opposite faces take the same two edges in swapped order, which keeps both facing
        // outwards.
        face(Vector3f(0, -y, 0), Vector3f(0, 0, z), Vector3f(x, 0, 0));
        face(Vector3f(x, 0, 0), Vector3f(0, 0, z), Vector3f(0, y, 0));
        face(Vector3f(-x, 0, 0), Vector3f(0, y, 0), Vector3f(0, 0, z));
        face(Vector3f(0, 0, z), Vector3f(0, y, 0), Vector3f(x, 0, 0));
        face(Vector3f(0, 0, -z), Vector3f(x, 0, 0), Vector3f(0, y, 0));
    }
    Mesh* m = ctx.Make<Mesh>(AssetNameOf(path));
    // The positions go in before the triangles that index them, and the bounds are computed last
    // from the finished mesh.
    m->SetVertices(vertices.data(), vertices.size());
    m->SetNormals(normals.data(), normals.size());
    m->SetUv(0, uvs.data(), uvs.size());
    if (!m->SetTriangles(triangles.data(), triangles.size(), 0))
        return ctx.Fail(path + ": " + "the mesh's triangles were refused"), nullptr;
    m->RecalculateBounds();
    return m;
}

const std::vector<AssetKindEntry>& BasicAssetKinds() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The entries share one function type, which is why makers that add no further objects
    // still take the last vector.
    static const std::vector<AssetKindEntry> kinds = {
        {"text", &MakeTextAsset},
        {"textFile", &MakeTextFileAsset},
        {"strings", &MakeStringsAsset},
        {"png", &MakePngTexture},
        {"tone", &MakeToneClip},
        {"mesh", &MakeShapeMesh},
        {"objectGraph", &MakeObjectGraphAsset},
    };
    return kinds;
}
