/*
 * Turns a JSON list of curves into a legacy animation clip. MakeAnimationClipAsset walks the
 * curves; for each member, ReadKeys and ReadRow check the rows and split them into times and
 * values, and AddLinearKeys writes these as keyframes with straight segments between them.
 * Rotations are first converted from degrees to quaternions. Events are added after all the
 * curves, and any failure is reported with the path and ends in a null result.
 */
#include "tools/contentbuilder/ClipAsset.h"

#include <cmath>
#include <iterator>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/math/Quaternion.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AnimatorDescription.h"

using ios::JsonValue;

namespace {

constexpr size_t kMaxCurves = 1024;
// Applies to each key list on its own, not to the clip as a whole.
constexpr size_t kMaxKeys = 100000;
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// One key row, [t, x, y, z], all finite; false with the reason.
bool ReadRow(const JsonValue& row, float& time, Vector3f& value, std::string& why) {
    if (row.type != JsonValue::Type::kArray || row.array.size() != 4) {
        why = "a key is [time, x, y, z]";
        return false;
    }
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        // Checked as doubles before the cast, so the conversion to float cannot overflow. The
        // limit covers the time as well, and negative times pass.
        if (row.array[i].type != JsonValue::Type::kNumber || !std::isfinite(row.array[i].number) ||
            std::fabs(row.array[i].number) > 1e6) {
            why = "a key holds a number that is not finite or beyond 1e6";
            return false;
        }
        v[i] = static_cast<float>(row.array[i].number);
    }
    time = v[0];
    value = Vector3f(v[1], v[2], v[3]);
    return true;
}

// Linear keys as a Hermite curve: each key's slopes are those of its neighbouring segments.
template <class T>
void AddLinearKeys(AnimationCurveTpl<T>& curve, const std::vector<float>& times, const std::vector<T>& values) {
    // Times must rise strictly, since each slope divides by a time difference; ReadKeys ensures
    // it. Values 0, 2, 2 at times 0, 1, 3 give slopes 2 and 0: the middle key gets 2 coming in and
    // 0 going out. A segment whose two ends carry its own slope is a straight line.
    for (size_t k = 0; k < times.size(); ++k) {
        T in = CurveZeroValue<T>(), out = CurveZeroValue<T>();
        if (k > 0)
            in = (values[k] - values[k - 1]) * (1.0f / (times[k] - times[k - 1]));
        if (k + 1 < times.size())
            out = (values[k + 1] - values[k]) * (1.0f / (times[k + 1] - times[k]));
        // The first and last keys have one neighbour and copy its slope to their outer side. A
        // single key keeps zero on both.
        if (k == 0)
            in = out;
        if (k + 1 == times.size())
            out = in;
        curve.AddKey(KeyframeTpl<T>(times[k], values[k], in, out));
    }
}

// The keys of one member of a curve ("position", "rotation", "scale"): rows in rising time order.
bool ReadKeys(const JsonValue& list, std::vector<float>& times, std::vector<Vector3f>& values, std::string& why) {
    if (list.type != JsonValue::Type::kArray || list.array.empty() || list.array.size() > kMaxKeys) {
        why = "keys are a list of 1 to " + std::to_string(kMaxKeys) + " rows";
        return false;
    }
    for (const JsonValue& row : list.array) {
        float t = 0;
        Vector3f v;
        if (!ReadRow(row, t, v, why))
            return false;
        // Compared after conversion to float, so two times that differ only beyond float precision
        // count as equal and are refused. Equal times would make AddLinearKeys divide by zero.
        if (!times.empty() && t <= times.back()) {
            why = "the keys are not in rising time order";
            return false;
        }
        times.push_back(t);
        values.push_back(v);
    }
    return true;
}

// Names must match exactly, including case. `mode` changes only on a match, and a value that is
// not a string fails.
bool WrapModeOf(const JsonValue& value, int32_t& mode) {
    static const std::pair<const char*, int32_t> kModes[] = {{"Default", AnimationState::kDefault},
                                                             {"Once", AnimationState::kOnce},
                                                             {"Loop", AnimationState::kLoop},
                                                             {"PingPong", AnimationState::kPingPong},
                                                             {"ClampForever", AnimationState::kClampForever}};
    for (const auto& [name, m] : kModes)
        if (value.type == JsonValue::Type::kString && value.string == name) {
            mode = m;
            return true;
        }
    return false;
}

} // namespace

Object* MakeAnimationClipAsset(AssetMakeContext& ctx, const JsonValue& desc, const std::string& path,
                               std::vector<Object*>&) {
    const JsonValue* curves = desc.type == JsonValue::Type::kObject ? desc.Find("curves") : nullptr;
    // An empty list is accepted, which allows a clip that carries only events.
    if (curves == nullptr || curves->type != JsonValue::Type::kArray || curves->array.size() > kMaxCurves) {
        ctx.Fail(path + ": an animation clip is {\"curves\": [...]} with at most " + std::to_string(kMaxCurves) +
                 " curves");
        return nullptr;
    }
    auto* clip = ctx.Make<AnimationClip>(AssetNameOf(path));
    if (clip == nullptr) {
        ctx.Fail(path + ": the class AnimationClip is not registered in this program");
        return nullptr;
    }
    clip->m_AnimationType = AnimationClip::kLegacy;
    clip->m_SampleRate = 30;
    // Without "wrapMode" the clip keeps the mode it was made with.
    if (const JsonValue* wrap = desc.Find("wrapMode"); wrap != nullptr && !WrapModeOf(*wrap, clip->m_WrapMode)) {
        ctx.Fail(path + ": \"wrapMode\" is Default, Once, Loop, PingPong or ClampForever");
        return nullptr;
    }
    for (size_t c = 0; c < curves->array.size(); ++c) {
        const JsonValue& curve = curves->array[c];
        const JsonValue* target = curve.type == JsonValue::Type::kObject ? curve.Find("path") : nullptr;
        const std::string where = path + ": curve " + std::to_string(c);
        if (target == nullptr || target->type != JsonValue::Type::kString) {
            ctx.Fail(where + ": \"path\" names the transform it moves (\"\" for the clip's player)");
            return nullptr;
        }
        bool any = false;
        // One entry may hold all three members; each becomes a separate curve with the same path.
        for (const char* member : {"position", "rotation", "scale"}) {
            const JsonValue* keys = curve.Find(member);
            if (keys == nullptr)
                continue;
            any = true;
            std::vector<float> times;
            std::vector<Vector3f> values;
            std::string why;
            if (!ReadKeys(*keys, times, values, why)) {
                ctx.Fail(where + " (" + target->string + ") " + member + ": " + why);
                return nullptr;
            }
            if (std::string(member) == "rotation") {
                std::vector<Quaternionf> turns;
                for (const Vector3f& degrees : values) {
                    Quaternionf q = EulerToQuaternion(degrees * kDegrees);
                    // q and -q are the same rotation, but the curve blends the components, so
                    // neighbours need matching signs to turn the short way. Keys at 0 and 270
                    // degrees about one axis have w of 1 and -0.707; the second is negated and the
                    // motion goes 90 degrees backwards. Longer turns therefore need keys in
                    // between. The comparison uses the previous key after its own flip.
                    if (!turns.empty() && Dot(q, turns.back()) < 0)
                        q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
                    turns.push_back(q);
                }
                QuaternionCurve made;
                made.path = target->string;
                AddLinearKeys(made.curve, times, turns);
                clip->m_RotationCurves.push_back(std::move(made));
            } else {
                // Positions and scales share this curve type and take their values unchanged; the
                // member's name only picks the list.
                Vector3Curve made;
                made.path = target->string;
                AddLinearKeys(made.curve, times, values);
                (std::string(member) == "position" ? clip->m_PositionCurves : clip->m_ScaleCurves)
                    .push_back(std::move(made));
            }
        }
        // An entry with a path but no keys is refused, so a misspelt member name does not pass
        // unnoticed when it is the only one.
        if (!any) {
            ctx.Fail(where + " (" + target->string + "): a curve has \"position\", \"rotation\" or \"scale\" keys");
            return nullptr;
        }
    }
    // The curves were pushed straight into the clip's lists, so the clip is told here, before the
    // events are added, and again after them.
    clip->ClipWasModified(false);
    if (const JsonValue* events = desc.Find("events")) {
        std::string error;
        if (!AddClipEvents(*events, path, *clip, error)) {
            // The message goes on as it is, because AddClipEvents was already given the path.
            ctx.Fail(error);
            return nullptr;
        }
        clip->ClipWasModified(false);
    }
    return clip;
}
