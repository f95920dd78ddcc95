/*
 * Turns text with one JSON event per line into InputEvents and hands them out as their frames come
 * due. A load opens with Begin, which marks where the kept data ends, passes its lines through
 * TakeLine, and closes with Commit, which sorts by frame, or with Refuse, which cuts back to the
 * mark. ParseLine does all the checking, through a Fields reader that keeps the first problem.
 * Between loading and playing only a line's text (m_Text) and a small record with its frame,
 * offset and length (m_Events) are held; TakeDue parses the text a second time to build the event.
 * m_Next divides taken from waiting records, and DropTaken removes the taken ones, which moves
 * indices and offsets.
 */
#include "platform/ios/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/log/Log.h"
#include "platform/ios/JsonValue.h"

namespace ios {
namespace {

// About 46 hours of the 60 Hz clock, far past any scripted run: a headless run without --frames goes on until its
// last event, so an event at frame 2^53 made it endless.
constexpr double kMaxFrame = 10000000.0;
// Also bounds altitudes, accuracies and vector components. Whole numbers up to this size are exact
// in a float, which holds them without loss up to 16,777,216.
constexpr double kMaxCoordinate = 1.0e7;
// Roughly the year 5138. A present-day time given in milliseconds, about 1.7e12, falls outside and
// is refused.
constexpr double kMaxTimestamp = 1.0e11; // seconds since 1970

// Checks and reads the members of one event object; the first problem is kept.
class Fields {
public:
    // Keeps references only: the object and the error string must outlive the reader. The string
    // has to be empty at the start, since Ok() takes any text in it as a failure.
    Fields(const JsonValue& object, std::string& error) : m_Object(object), m_Error(error) {}

    bool Ok() const { return m_Error.empty(); }
    // Returns false in every case so that callers can write `return Fail(...)`. Later problems
    // don't replace the first, so a parser may go on reading fields after a failure and check Ok()
    // once at the end.
    bool Fail(const std::string& what) {
        if (m_Error.empty())
            m_Error = what;
        return false;
    }
    bool Has(const char* name) const { return m_Object.Find(name) != nullptr; }

    // An absent optional member counts as success and leaves `out` as it was, so callers put the
    // default there first. Both bounds are inclusive.
    bool Number(const char* name, double& out, bool required, double minimum, double maximum) {
        const JsonValue* value = m_Object.Find(name);
        if (value == nullptr)
            return !required || Fail(std::string("missing \"") + name + "\"");
        if (value->type != JsonValue::Type::kNumber)
            return Fail(std::string("\"") + name + "\" must be a number");
        if (value->number < minimum || value->number > maximum)
            return Fail(std::string("\"") + name + "\" is out of range");
        out = value->number;
        return true;
    }

    bool Integer(const char* name, int64_t& out, bool required, double minimum, double maximum) {
        // Starting from the current value lets an absent optional member pass through the checks
        // below and come back unchanged.
        double number = static_cast<double>(out);
        if (!Number(name, number, required, minimum, maximum))
            return false;
        // JSON numbers arrive as doubles, so 2.0 is accepted as 2 while 2.5 is refused.
        if (number != std::floor(number))
            return Fail(std::string("\"") + name + "\" must be a whole number");
        out = static_cast<int64_t>(number);
        return true;
    }

    // The range is symmetric, from -limit to limit. A field that may not be negative needs a check
    // of its own, as a pad button's value has.
    bool Float(const char* name, float& out, bool required, double limit = kMaxCoordinate) {
        double number = out;
        if (!Number(name, number, required, -limit, limit))
            return false;
        out = static_cast<float>(number);
        return true;
    }

    bool Bool(const char* name, bool& out, bool required) {
        const JsonValue* value = m_Object.Find(name);
        if (value == nullptr)
            return !required || Fail(std::string("missing \"") + name + "\"");
        if (value->type != JsonValue::Type::kBool)
            return Fail(std::string("\"") + name + "\" must be true or false");
        out = value->boolean;
        return true;
    }

    // `allowEmpty` concerns a member that is present; an absent optional one still succeeds and
    // leaves `out` alone.
    bool String(const char* name, std::string& out, bool required, bool allowEmpty = true) {
        const JsonValue* value = m_Object.Find(name);
        if (value == nullptr)
            return !required || Fail(std::string("missing \"") + name + "\"");
        if (value->type != JsonValue::Type::kString)
            return Fail(std::string("\"") + name + "\" must be a string");
        if (!allowEmpty && value->string.empty())
            return Fail(std::string("\"") + name + "\" must not be empty");
        out = value->string;
        return true;
    }

    // `out` receives the text before it is compared, so after a refusal it holds the unlisted
    // word. Callers must look at the result or at Ok() before acting on it.
    bool OneOf(const char* name, std::string& out, std::initializer_list<const char*> choices, bool required = true) {
        if (!String(name, out, required))
            return false;
        // An optional choice may be absent or empty; neither is compared with the list.
        if (out.empty() && !required)
            return true;
        for (const char* choice : choices)
            if (out == choice)
                return true;
        std::string list;
        for (const char* choice : choices)
            list += std::string(list.empty() ? "" : ", ") + choice;
        return Fail(std::string("\"") + name + "\" must be one of " + list + " (not \"" + out + "\")");
    }

    // False means either absent, with no error recorded, or malformed, with one. Callers use the
    // result as "was given" and ask Ok() separately for problems. A bad item late in the array
    // leaves the earlier ones already written to `out`.
    bool Vector(const char* name, float* out, size_t count) {
        const JsonValue* value = m_Object.Find(name);
        if (value == nullptr)
            return false;
        if (value->type != JsonValue::Type::kArray || value->array.size() != count)
            return Fail(std::string("\"") + name + "\" must be an array of " + std::to_string(count) + " numbers");
        for (size_t i = 0; i < count; ++i) {
            const JsonValue& item = value->array[i];
            if (item.type != JsonValue::Type::kNumber || std::fabs(item.number) > kMaxCoordinate)
                return Fail(std::string("\"") + name + "\" must hold numbers in range");
            out[i] = static_cast<float>(item.number);
        }
        return true;
    }

    // Every member must be one the event type knows, so that a misspelt field is caught.
    bool OnlyKnown(std::initializer_list<const char*> names) {
        // "frame" and "type" belong to every event and are read by ParseLine, so the parsers list
        // only their own fields.
        for (const auto& member : m_Object.object) {
            bool known = member.first == "frame" || member.first == "type";
            for (const char* name : names)
                known = known || member.first == name;
            if (!known)
                return Fail("unknown field \"" + member.first + "\"");
        }
        return true;
    }

private:
    const JsonValue& m_Object;
    std::string& m_Error;
};

bool ParseTouch(Fields& f, InputEvent& e) {
    std::string phase;
    int64_t finger = 0;
    f.OnlyKnown({"phase", "x", "y", "finger"});
    f.OneOf("phase", phase, {"began", "moved", "stationary", "ended", "cancelled", "lost"});
    f.Integer("finger", finger, false, 0, 1023);
    // The phase has to be known good before it is mapped: the chain below ends in a plain else,
    // which would turn an unlisted word into kCancelled.
    if (!f.Ok())
        return false;
    e.finger = static_cast<int>(finger);
    // "lost" has no TouchPhase of its own. It sets this flag and falls through to kCancelled, so
    // the flag must be looked at to tell it from a real cancel.
    e.lost = phase == "lost";
    if (phase == "began")
        e.phase = TouchPhase::kBegan;
    else if (phase == "moved")
        e.phase = TouchPhase::kMoved;
    else if (phase == "stationary")
        e.phase = TouchPhase::kStationary;
    else if (phase == "ended")
        e.phase = TouchPhase::kEnded;
    else
        e.phase = TouchPhase::kCancelled;
    // A lost touch may leave out its position, which then stays at 0, 0; for the other phases both
    // coordinates are required.
    f.Float("x", e.x, !e.lost);
    f.Float("y", e.y, !e.lost);
    return f.Ok();
}

bool ParseMotion(Fields& f, InputEvent& e) {
    f.OnlyKnown({"attitude", "gravity", "rotationRate", "userAcceleration"});
    // A mask bit is set only for a vector that was read whole, so a reader can tell a reading of
    // zeros from one that was not sent. The mask starts at 0 because ParseLine resets the event.
    if (f.Vector("attitude", e.attitude, 4))
        e.motionMask |= InputEvent::kAttitude;
    if (f.Vector("gravity", e.gravity, 3))
        e.motionMask |= InputEvent::kGravity;
    if (f.Vector("rotationRate", e.rotationRate, 3))
        e.motionMask |= InputEvent::kRotationRate;
    if (f.Vector("userAcceleration", e.userAcceleration, 3))
        e.motionMask |= InputEvent::kUserAcceleration;
    if (f.Ok() && e.motionMask == 0)
        f.Fail("a motion event needs attitude, gravity, rotationRate or userAcceleration");
    // Scripts may give an attitude of any length; it is scaled to a unit quaternion here. For
    // example 0, 3, 0, 4 has length 5 and becomes 0, 0.6, 0, 0.8. A length near zero has no
    // direction and is refused before the division.
    if (f.Ok() && (e.motionMask & InputEvent::kAttitude)) {
        float length = std::sqrt(e.attitude[0] * e.attitude[0] + e.attitude[1] * e.attitude[1] +
                                 e.attitude[2] * e.attitude[2] + e.attitude[3] * e.attitude[3]);
        if (length < 1e-6f)
            return f.Fail("\"attitude\" must not be a zero quaternion");
        for (float& component : e.attitude)
            component /= length;
    }
    return f.Ok();
}

// A fix (accuracies default to 10 metres) or, with "fail": true, a service error.
bool ParseLocation(Fields& f, InputEvent& e) {
    f.OnlyKnown({"latitude", "longitude", "altitude", "horizontalAccuracy", "verticalAccuracy", "timestamp", "fail"});
    bool fail = false;
    f.Bool("fail", fail, false);
    // A service error ends the parse here, before latitude and longitude become required.
    if (fail) {
        e.action = "fail";
        if (f.Ok() && (f.Has("latitude") || f.Has("longitude")))
            f.Fail("a failing location event carries no fix");
        return f.Ok();
    }
    // Set before the reads below, which leave an absent accuracy untouched. The order in geo is
    // latitude, longitude, altitude, horizontal accuracy, vertical accuracy.
    e.geo[3] = 10.0;
    e.geo[4] = 10.0;
    f.Number("latitude", e.geo[0], true, -90.0, 90.0);
    f.Number("longitude", e.geo[1], true, -180.0, 180.0);
    f.Number("altitude", e.geo[2], false, -kMaxCoordinate, kMaxCoordinate);
    f.Number("horizontalAccuracy", e.geo[3], false, 0.0, kMaxCoordinate);
    f.Number("verticalAccuracy", e.geo[4], false, 0.0, kMaxCoordinate);
    f.Number("timestamp", e.timestamp, false, 0.0, kMaxTimestamp);
    return f.Ok();
}

bool ParsePad(Fields& f, InputEvent& e) {
    int64_t pad = 0;
    f.OnlyKnown({"pad", "event", "button", "pressed", "value", "stick", "x", "y"});
    f.Integer("pad", pad, false, 0, 15);
    e.pad = static_cast<int>(pad);
    // The three names select the form of the event, so two together would be ambiguous and none
    // would leave nothing to do.
    int kinds = int(f.Has("event")) + int(f.Has("button")) + int(f.Has("stick"));
    if (f.Ok() && kinds != 1)
        return f.Fail("a pad event needs exactly one of \"event\", \"button\" or \"stick\"");
    if (f.Has("event")) {
        f.OneOf("event", e.action, {"connect", "disconnect", "pause"});
    } else if (f.Has("button")) {
        e.action = "button";
        f.OneOf("button", e.control,
                {"a", "b", "x", "y", "leftShoulder", "rightShoulder", "leftTrigger", "rightTrigger", "dpadUp",
                 "dpadDown", "dpadLeft", "dpadRight"});
        f.Bool("pressed", e.down, true);
        // The pressed state supplies the value unless the script gives one, so this must come
        // before the read. With "pressed": true and "value": 0.4 the event has down set and value
        // 0.4; without "value" it has 1.
        e.value = e.down ? 1.0f : 0.0f;
        f.Float("value", e.value, false, 1.0);
        if (f.Ok() && e.value < 0.0f)
            f.Fail("\"value\" of a button must be between 0 and 1");
    } else {
        // The same two members carry both axes: value holds x and value2 holds y, each from -1 to
        // 1 and both required.
        e.action = "stick";
        f.OneOf("stick", e.control, {"left", "right", "dpad"});
        f.Float("x", e.value, true, 1.0);
        f.Float("y", e.value2, true, 1.0);
    }
    return f.Ok();
}

// JSON kinds as the platform's: objects are dictionaries, arrays arrays, texts texts, booleans numbers of type "c",
// whole numbers of type "q" and other numbers of type "d"; null has no platform form.
bool PayloadValue(const JsonValue& json, PlatformValue& out, std::string& error) {
    switch (json.type) {
    case JsonValue::Type::kObject:
        out = PlatformValue::Dictionary();
        for (const auto& [key, value] : json.object) {
            PlatformValue converted;
            if (!PayloadValue(value, converted, error))
                return false;
            out.entries.emplace_back(PlatformValue::String(key), std::move(converted));
        }
        return true;
    case JsonValue::Type::kArray:
        out = PlatformValue::Array();
        for (const JsonValue& element : json.array) {
            PlatformValue converted;
            if (!PayloadValue(element, converted, error))
                return false;
            out.elements.push_back(std::move(converted));
        }
        return true;
    case JsonValue::Type::kString:
        out = PlatformValue::String(json.string);
        return true;
    case JsonValue::Type::kBool:
        out = PlatformValue::Boolean(json.boolean);
        return true;
    case JsonValue::Type::kNumber: {
        // The bound lies just under the largest signed 64-bit value, about 9.22e18, so a number
        // marked "q" fits one. Thus 3 and 3.0 become "q", while 3.5 and 1e19 become "d".
        const bool whole = std::trunc(json.number) == json.number && std::fabs(json.number) < 9.2e18;
        out = PlatformValue::Number(whole ? "q" : "d", json.number);
        return true;
    }
    case JsonValue::Type::kNull:
        break;
    }
    error = "\"payload\" values must not be null";
    return false;
}

bool ParseNotification(const JsonValue& object, Fields& f, InputEvent& e) {
    std::string kind;
    f.OnlyKnown({"kind", "payload"});
    f.OneOf("kind", kind, {"local", "remote"});
    e.remote = kind == "remote";
    // Taken from the object itself, as Fields has no reader for nested values. Without a payload
    // the event keeps its empty dictionary.
    const JsonValue* payload = object.Find("payload");
    if (payload == nullptr)
        return f.Ok();
    if (payload->type != JsonValue::Type::kObject)
        return f.Fail("\"payload\" must be an object");
    // A string of its own, because PayloadValue overwrites what it is given; handing it on through
    // Fail keeps an earlier problem in place.
    std::string error;
    if (!PayloadValue(*payload, e.payload, error))
        return f.Fail(error);
    return f.Ok();
}

bool ParseOrientation(Fields& f, InputEvent& e) {
    std::string value;
    f.OnlyKnown({"value"});
    f.OneOf("value", value,
            {"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight", "faceUp", "faceDown"});
    // The order matters: the index plus one is the system's device orientation number, so
    // "landscapeLeft" at index 2 gives 3. The words must also match the accepted list above, or a
    // valid one would leave the orientation at 0.
    static const char* const kNames[] = {"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight", "faceUp",
                                         "faceDown"};
    for (int i = 0; i < 6; ++i)
        if (value == kNames[i])
            e.orientation = i + 1;
    return f.Ok();
}

} // namespace

// Runs twice for a good line, once when it is loaded and once when it is taken, so the result must
// depend on the line alone. On failure `error` says why and `out` may be partly filled.
bool InputScript::ParseLine(std::string_view line, InputEvent& out, std::string& error) {
    // Defaults must be back in place before any field is read, since absent optional members leave
    // their targets untouched.
    out = InputEvent{};
    // Checked before the JSON parser runs, which bounds the work and memory one line can cost.
    if (line.size() > kMaxLineLength) {
        error = "line longer than 1 MiB";
        return false;
    }
    JsonValue object;
    if (!ParseJson(line, object, error)) {
        error = "malformed JSON: " + error;
        return false;
    }
    if (object.type != JsonValue::Type::kObject) {
        error = "an event must be a JSON object";
        return false;
    }
    // Fields counts any text in this string as a failure, so whatever the caller left in it has to
    // go first.
    error.clear();
    Fields f(object, error);
    std::string type;
    // Read ahead of the type so that each kind of event has a frame; the lower bound of 0 also
    // leaves -1 free for NextFrame to mean "none".
    f.Integer("frame", out.frame, true, 0, kMaxFrame);
    f.String("type", type, true, false);
    if (!f.Ok())
        return false;

    if (type == "touch") {
        out.type = InputEvent::Type::kTouch;
        return ParseTouch(f, out);
    }
    if (type == "key") {
        out.type = InputEvent::Type::kKey;
        f.OnlyKnown({"key", "down"});
        f.String("key", out.key, true, false);
        f.Bool("down", out.down, true);
        return f.Ok();
    }
    if (type == "scroll") {
        out.type = InputEvent::Type::kScroll;
        f.OnlyKnown({"x", "y", "dx", "dy"});
        f.Float("x", out.x, true);
        f.Float("y", out.y, true);
        f.Float("dx", out.value, false, 1000.0);
        f.Float("dy", out.value2, false, 1000.0);
        // Zero steps in both directions are refused too, whether the two members are absent or
        // written as 0.
        if (f.Ok() && out.value == 0.0f && out.value2 == 0.0f)
            f.Fail("a scroll event needs \"dx\" or \"dy\"");
        return f.Ok();
    }
    if (type == "text") {
        out.type = InputEvent::Type::kText;
        f.OnlyKnown({"text"});
        f.String("text", out.text, true);
        return f.Ok();
    }
    if (type == "composition") {
        out.type = InputEvent::Type::kComposition;
        f.OnlyKnown({"text"});
        // Required, yet it may be empty: an empty text is how a script ends a composition.
        f.String("text", out.text, true);
        return f.Ok();
    }
    if (type == "keyboard") {
        out.type = InputEvent::Type::kKeyboard;
        f.OnlyKnown({"action"});
        f.OneOf("action", out.action, {"return", "done", "cancel", "hide"});
        return f.Ok();
    }
    if (type == "motion") {
        out.type = InputEvent::Type::kMotion;
        return ParseMotion(f, out);
    }
    if (type == "pad") {
        out.type = InputEvent::Type::kPad;
        return ParsePad(f, out);
    }
    if (type == "lifecycle") {
        out.type = InputEvent::Type::kLifecycle;
        f.OnlyKnown({"event"});
        f.OneOf("event", out.action, {"resign", "activate", "background", "foreground", "memoryWarning", "terminate"});
        return f.Ok();
    }
    if (type == "url") {
        out.type = InputEvent::Type::kOpenUrl;
        f.OnlyKnown({"url", "source", "annotation"});
        f.String("url", out.text, true, false);
        f.String("source", out.source, false);
        f.String("annotation", out.annotation, false);
        return f.Ok();
    }
    if (type == "notification") {
        out.type = InputEvent::Type::kNotification;
        return ParseNotification(object, f, out);
    }
    if (type == "orientation") {
        out.type = InputEvent::Type::kOrientation;
        return ParseOrientation(f, out);
    }
    if (type == "capture") {
        out.type = InputEvent::Type::kCapture;
        f.OnlyKnown({"path"});
        // The path may be left out, which leaves the text empty, but a path that is written must
        // not be empty.
        f.String("path", out.text, false, false);
        return f.Ok();
    }
    if (type == "alert") {
        out.type = InputEvent::Type::kService;
        // The script's type word is kept as the control, since the device-service events share one
        // Type and are told apart by it.
        out.control = type;
        f.OnlyKnown({"button"});
        int64_t button = 0;
        f.Integer("button", button, true, 0, 1);
        // The button index, 0 or 1, travels in the float value.
        out.value = float(button);
        return f.Ok();
    }
    if (type == "navigation") {
        out.type = InputEvent::Type::kService;
        out.control = type;
        f.OnlyKnown({"url"});
        f.String("url", out.text, true, false);
        return f.Ok();
    }
    if (type == "composer") {
        out.type = InputEvent::Type::kService;
        out.control = type;
        f.OnlyKnown({"result"});
        f.OneOf("result", out.text, {"sent", "cancelled", "failed"});
        return f.Ok();
    }
    if (type == "ad") {
        out.type = InputEvent::Type::kService;
        out.control = type;
        f.OnlyKnown({"event"});
        f.OneOf("event", out.text,
                {"bannerLoaded", "bannerFailed", "bannerActionBegan", "bannerActionFinished", "interstitialLoaded",
                 "interstitialFailed", "interstitialUnloaded", "interstitialActionFinished"});
        return f.Ok();
    }
    if (type == "movie") {
        out.type = InputEvent::Type::kService;
        out.control = type;
        f.OnlyKnown({"event"});
        f.OneOf("event", out.text, {"end", "exitFullScreen"});
        return f.Ok();
    }
    if (type == "location") {
        out.type = InputEvent::Type::kLocation;
        return ParseLocation(f, out);
    }
    if (type == "heading") {
        out.type = InputEvent::Type::kHeading;
        f.OnlyKnown({"magnetic", "true", "raw", "timestamp"});
        f.Number("magnetic", out.geo[0], true, 0.0, 360.0);
        // True heading falls back to the magnetic one, so the copy has to come before the optional
        // read: "magnetic": 90 alone gives 90 for both.
        out.geo[1] = out.geo[0];
        f.Number("true", out.geo[1], false, 0.0, 360.0);
        // Vector writes floats while geo holds doubles, hence the detour. Without "raw" the three
        // field components stay 0.
        float raw[3] = {0.0f, 0.0f, 0.0f};
        if (f.Vector("raw", raw, 3))
            out.geo[2] = raw[0], out.geo[3] = raw[1], out.geo[4] = raw[2];
        f.Number("timestamp", out.timestamp, false, 0.0, kMaxTimestamp);
        return f.Ok();
    }
    if (type == "audioRoute") {
        out.type = InputEvent::Type::kService;
        out.control = type;
        // An empty list: apart from "frame" and "type" any member is refused.
        f.OnlyKnown({});
        return f.Ok();
    }
    return f.Fail("unknown event type \"" + type + "\"");
}

// Taken records go first because dropping them shifts sizes and offsets; a mark made earlier would
// point to the wrong place. The errors kept from previous loads are not cleared here.
InputScript::Mark InputScript::Begin() {
    m_LoadError.clear();
    DropTaken();
    return Mark{m_Text.size(), m_Events.size(), 0};
}

void InputScript::TakeLine(std::string_view line, int lineNumber, const std::string& name, Mark& mark) {
    // Lines with CR LF ends are split at the LF, so the CR is still attached.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Blank lines and lines whose first character after spaces or tabs is '#' are skipped without
    // counting as errors.
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
        return;
    InputEvent event;
    std::string error;
    // Parsed in full now so that mistakes show at load time with their line number. Of a good
    // event only the frame is kept.
    if (!ParseLine(line, event, error)) {
        // A file that is not an input file at all would log (and keep) a line for each of its lines: the first
        // ones tell what is wrong, the rest are counted.
        ++m_ErrorCount;
        // The limit applies to all messages held in m_Errors, not to each load afresh, whereas the
        // hidden count belongs to this load's mark.
        if (m_Errors.size() < kShownErrors) {
            std::string message = name + ":" + std::to_string(lineNumber) + ": " + error;
            ErrorString(("Input script: " + message).c_str());
            m_Errors.push_back(std::move(message));
        } else {
            ++mark.hidden;
        }
        return;
    }
    // ParseLine refuses lines past kMaxLineLength, so the length fits.
    m_Events.push_back(Pending{event.frame, m_Text.size(), static_cast<uint32_t>(line.size()), lineNumber});
    // Must follow the record, whose offset is the text's size before the append: with 100 bytes
    // held, a 40-byte line is recorded at offset 100 and the text grows to 140.
    m_Text.append(line);
}

void InputScript::Commit(const Mark& mark, const std::string& name) {
    if (mark.hidden > 0)
        ErrorString(
            ("Input script: " + name + ": " + std::to_string(mark.hidden) + " more bad lines not shown").c_str());
    // Has to run before the sort, while the new events still stand together from the mark to the
    // end. The last frame only ever rises here, so an earlier, later-reaching script keeps its
    // value.
    for (size_t i = mark.events; i < m_Events.size(); ++i)
        m_LastFrame = std::max(m_LastFrame, m_Events[i].frame);
    // A file's size was reserved for its lines; comments, blank and bad lines leave part of it unused.
    if (m_Text.capacity() > m_Text.size() + m_Text.size() / 4 + 4096)
        m_Text.shrink_to_fit();
    // What was pending and the new events, ordered by frame; equal frames keep file order.
    std::stable_sort(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(),
                     [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
}

void InputScript::LoadText(std::string_view text, const std::string& name) {
    Mark mark = Begin();
    // Counts every line, blank and comment lines included, so that messages give the number an
    // editor shows.
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // After the last line the view becomes empty and ends the loop; a newline at the very end
        // therefore adds no extra line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        TakeLine(line, ++lineNumber, name, mark);
    }
    Commit(mark, name);
}

// Works only before Commit, as it relies on the new records and their text lying after the mark.
// Events that were waiting before the load stay. Returns false so that loaders can return it
// directly.
bool InputScript::Refuse(const Mark& mark, const std::string& message) {
    m_Text.resize(mark.text);
    m_Events.resize(mark.events);
    m_Text.shrink_to_fit();
    m_Events.shrink_to_fit();
    m_LoadError = message;
    ErrorString(("Input script " + message).c_str());
    return false;
}

bool InputScript::LoadStream(std::istream& in, const std::string& name, uint64_t maxBytes) {
    // Read in pieces and split into lines as they come, so that neither an endless stream (a device, a pipe) nor
    // one endless line is ever held whole: a line past the line limit keeps only enough to be refused as too long,
    // and the whole stream stops at the size bound. A refused stream adds no events.
    Mark mark = Begin();
    std::string line;
    int lineNumber = 0;
    uint64_t total = 0;
    std::vector<char> piece(64 * 1024);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The last read usually falls short and puts the stream in a failed state, yet the bytes
        // it got still count; the loop handles them and ends at its next test.
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0)
            break;
        total += got;
        // Tested before the piece is split, so at most one 64 KiB piece past the bound is read and
        // none of it is parsed.
        if (total > maxBytes)
            return Refuse(mark, name + " is larger than " + std::to_string(maxBytes) + " bytes; not loaded");
        std::string_view rest(piece.data(), got);
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view part = rest.substr(0, end);
            if (line.size() <= kMaxLineLength)
                line.append(part.substr(0, kMaxLineLength + 1 - line.size()));
            // The line goes on in the next piece: `line` keeps what has come so far and is not
            // passed on yet.
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
            TakeLine(line, ++lineNumber, name, mark);
            line.clear();
        }
    }
    // Reaching the end also stops the loop, so only a real read error is treated as a failure
    // here.
    if (in.bad())
        return Refuse(mark, name + " could not be read to its end; not loaded");
    // A last line without a newline is still waiting in `line`.
    if (!line.empty())
        TakeLine(line, ++lineNumber, name, mark);
    Commit(mark, name);
    return true;
}

bool InputScript::LoadFile(const std::string& path) {
    m_LoadError.clear();
    // A folder opens as a stream that reads nothing; a regular file's size is known before anything is read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Done ahead of the reserve below. LoadStream calls DropTaken again through Begin, and if
    // taken events were still there it would replace m_Text and lose the reserved space; with
    // m_Next at 0 that second call returns at once.
    DropTaken();
    const Mark none{m_Text.size(), m_Events.size(), 0};
    if (error || !std::filesystem::exists(status))
        return Refuse(none, path + " cannot be read: " + (error ? error.message() : "no such file"));
    if (std::filesystem::is_directory(status))
        return Refuse(none, path + " is a folder, not an input file");
    // Pipes and devices have no size to check in advance and rely on LoadStream's running count.
    // If the size cannot be read, loading goes on without the early check and the reserve.
    if (std::filesystem::is_regular_file(status)) {
        const uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > kMaxFileBytes)
            return Refuse(none, path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes (" +
                                    std::to_string(size) + "); not loaded");
        // The lines kept are at most the file: one allocation instead of a string doubling past it.
        if (!error)
            m_Text.reserve(m_Text.size() + size);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Refuse(none, path + " cannot be read");
    return LoadStream(file, path);
}

void InputScript::DropTaken() {
    // Taken events leave their records and lines behind until the rest moves down, at the latest when half are
    // taken, so taking stays linear and what is held shrinks as the input is played.
    if (m_Next == 0)
        return;
    // Nothing is waiting, so both buffers can be released whole.
    if (m_Next == m_Events.size()) {
        // Swapped out: assigning an empty string would keep the old buffer.
        std::vector<Pending>().swap(m_Events);
        std::string().swap(m_Text);
        m_Next = 0;
        return;
    }
    std::string text;
    text.reserve(m_Text.size() / 2);
    std::vector<Pending> events(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end());
    // Copies the waiting lines in frame order and rewrites each offset to match. Records at offset
    // 200 with length 50 and offset 40 with length 30 end up at 0 and 50 in a text of 80 bytes.
    for (Pending& event : events) {
        const size_t offset = text.size();
        text.append(m_Text, event.offset, event.length);
        event.offset = offset;
    }
    m_Text = std::move(text);
    m_Events = std::move(events);
    m_Next = 0;
}

// Returns the events up to and including `frame`, so those of skipped frames come along, in frame
// order. Relies on Commit having sorted the records.
std::vector<InputEvent> InputScript::TakeDue(int64_t frame) {
    std::vector<InputEvent> due;
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        const Pending& pending = m_Events[m_Next++];
        InputEvent event;
        std::string error;
        // The line parsed when it was loaded; it parses the same again.
        if (ParseLine(std::string_view(m_Text).substr(pending.offset, pending.length), event, error)) {
            event.line = pending.line;
            due.push_back(std::move(event));
        }
    }
    // Only after the loop, which still reads records and text through their old places. With 10
    // records, taking the fifth gives 5 * 2 >= 10 and the other five move down.
    if (m_Next * 2 >= m_Events.size())
        DropTaken();
    return due;
}

int64_t InputScript::NextFrame() const {
    return m_Next < m_Events.size() ? m_Events[m_Next].frame : -1;
}

} // namespace ios
