#pragma once

// The chase's interpolation library: 22 easing curves, a frame timer and a counter as lazy sequences, eased
// straight-line motion, Bezier curves over any number of control points and Catmull-Rom splines through a list of
// points. Camera rigs, bosses and skills pick a curve with Ease(EaseType) and evaluate it themselves; projectiles,
// homing effects and trails build paths with NewCatmullRom and walk them point by point.
//
// Every sequence is lazy: nothing is computed until the caller asks for the next value, and a timed sequence reads
// Time::deltaTime at that moment, so one consumed once per frame (a coroutine, an update) follows the game clock.
// Each GetEnumerator starts a fresh walk from the first arguments; a walk cannot be rewound (Reset throws
// NotSupportedException); dropping a walk early releases the driver sequence it was walking.
//
// Sound behaviour where the callers could trip: a duration of 0 or less gives the end value at once (the curves)
// or nothing (the timer); an empty point array makes Bezier throw ArgumentException instead of reading past it;
// a null node or point list throws ArgumentException when the sequence is made. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace TavroEngine {
class Transform;
}

// A lazy sequence of T: a recipe that starts independent walks (the script side's iterator blocks).
template <class T> class cChaseSequence {
public:
    // Fills the next value and answers true, or answers false at the end.
    using Step = std::function<bool(T&)>;
    using Starter = std::function<Step()>;

    cChaseSequence() = default; // the empty sequence
    explicit cChaseSequence(Starter starter) : m_Starter(std::make_shared<const Starter>(std::move(starter))) {}

    class Enumerator {
    public:
        Enumerator() = default;
        explicit Enumerator(Step step) : m_Step(std::move(step)) {}
        bool MoveNext() {
            if (!m_Step)
                return false;
            if (m_Step(m_Current))
                return true;
            m_Step = nullptr; // ended: the walk's state (and any driver it held) goes now
            return false;
        }
        const T& Current() const { return m_Current; }
        [[noreturn]] void Reset() { throw System::NotSupportedException(); }

    private:
        Step m_Step;
        T m_Current{};
    };

    Enumerator GetEnumerator() const { return m_Starter ? Enumerator((*m_Starter)()) : Enumerator(); }

    // Range-for over a walk (a looping spline never ends: break out of it).
    struct End {};
    class Iterator {
    public:
        explicit Iterator(Enumerator e) : m_E(std::move(e)) { m_Valid = m_E.MoveNext(); }
        const T& operator*() const { return m_E.Current(); }
        Iterator& operator++() {
            m_Valid = m_E.MoveNext();
            return *this;
        }
        bool operator!=(End) const { return m_Valid; }

    private:
        Enumerator m_E;
        bool m_Valid = false;
    };
    Iterator begin() const { return Iterator(GetEnumerator()); }
    End end() const { return {}; }

private:
    std::shared_ptr<const Starter> m_Starter;
};

class cChaseInterpolate {
public:
    // An easing curve: (start, distance, elapsedTime, duration) -> value.
    using Function = System::Delegate<float(float, float, float, float)>;
    // Turns a path node into a point, read when the point is needed.
    template <class T> using ToVector3 = System::Delegate<TavroEngine::Vector3(T)>;
    using Vector3 = TavroEngine::Vector3;
    using TransformList = Ref<System::Array<Obj<TavroEngine::Transform>>>;
    using PointList = Ref<System::Array<Vector3>>;

    enum class EaseType : int32_t {
        Linear = 0,
        EaseInQuad = 1,
        EaseOutQuad = 2,
        EaseInOutQuad = 3,
        EaseInCubic = 4,
        EaseOutCubic = 5,
        EaseInOutCubic = 6,
        EaseInQuart = 7,
        EaseOutQuart = 8,
        EaseInOutQuart = 9,
        EaseInQuint = 10,
        EaseOutQuint = 11,
        EaseInOutQuint = 12,
        EaseInSine = 13,
        EaseOutSine = 14,
        EaseInOutSine = 15,
        EaseInExpo = 16,
        EaseOutExpo = 17,
        EaseInOutExpo = 18,
        EaseInCirc = 19,
        EaseOutCirc = 20,
        EaseInOutCirc = 21,
    };

    // The curve of that type, or null for a value outside 0..21.
    static Function Ease(EaseType type);
    // The bare curve (no delegate), or null: for callers that evaluate many points.
    using RawFunction = float (*)(float, float, float, float);
    static RawFunction EaseFunction(EaseType type);

    static float Linear(float start, float distance, float elapsedTime, float duration);
    static float EaseInQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseOutQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseInCubic(float start, float distance, float elapsedTime, float duration);
    static float EaseOutCubic(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutCubic(float start, float distance, float elapsedTime, float duration);
    static float EaseInQuart(float start, float distance, float elapsedTime, float duration);
    static float EaseOutQuart(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutQuart(float start, float distance, float elapsedTime, float duration);
    static float EaseInQuint(float start, float distance, float elapsedTime, float duration);
    static float EaseOutQuint(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutQuint(float start, float distance, float elapsedTime, float duration);
    static float EaseInSine(float start, float distance, float elapsedTime, float duration);
    static float EaseOutSine(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutSine(float start, float distance, float elapsedTime, float duration);
    static float EaseInExpo(float start, float distance, float elapsedTime, float duration);
    static float EaseOutExpo(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutExpo(float start, float distance, float elapsedTime, float duration);
    static float EaseInCirc(float start, float distance, float elapsedTime, float duration);
    static float EaseOutCirc(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutCirc(float start, float distance, float elapsedTime, float duration);

    // `ease` on each component.
    static Vector3 Ease(const Function& ease, const Vector3& start, const Vector3& distance, float elapsedTime,
                        float duration);

    static cChaseSequence<float> NewTimer(float duration);
    static cChaseSequence<float> NewCounter(int32_t start, int32_t end, int32_t step);

    static cChaseSequence<Vector3> NewEase(Function ease, Vector3 start, Vector3 end, float duration);
    static cChaseSequence<Vector3> NewEase(Function ease, Vector3 start, Vector3 end, int32_t slices);
    static cChaseSequence<Vector3> NewEase(Function ease, Vector3 start, Vector3 end, float total,
                                           cChaseSequence<float> driver);

    static cChaseSequence<Vector3> NewBezier(Function ease, const TransformList& nodes, float duration);
    static cChaseSequence<Vector3> NewBezier(Function ease, const TransformList& nodes, int32_t slices);
    static cChaseSequence<Vector3> NewBezier(Function ease, const PointList& points, float duration);
    static cChaseSequence<Vector3> NewBezier(Function ease, const PointList& points, int32_t slices);
    template <class T>
    static cChaseSequence<Vector3> NewBezier(Function ease, const Ref<System::Array<T>>& nodes,
                                             ToVector3<T> toVector3, float maxStep, cChaseSequence<float> steps) {
        const auto list = CheckedNodes(nodes);
        return NewBezierOf(std::move(ease), list->Length(),
                           [list, toVector3](int32_t i) { return toVector3((*list)[i]); }, maxStep, std::move(steps));
    }

    // One point of the curve; blends `points` in place. An empty array throws ArgumentException.
    static Vector3 Bezier(const Function& ease, const PointList& points, float elapsedTime, float duration);

    static cChaseSequence<Vector3> NewCatmullRom(const TransformList& nodes, int32_t slices, bool loop);
    static cChaseSequence<Vector3> NewCatmullRom(const PointList& points, int32_t slices, bool loop);
    template <class T>
    static cChaseSequence<Vector3> NewCatmullRom(const Ref<System::Array<T>>& nodes, ToVector3<T> toVector3,
                                                 int32_t slices, bool loop) {
        const auto list = CheckedNodes(nodes);
        return NewCatmullRomOf(list->Length(), [list, toVector3](int32_t i) { return toVector3((*list)[i]); },
                               slices, loop);
    }

    static Vector3 CatmullRom(const Vector3& previous, const Vector3& start, const Vector3& end, const Vector3& next,
                              float elapsedTime, float duration);

    static Vector3 Identity(Vector3 v) { return v; }
    static Vector3 TransformDotPosition(Obj<TavroEngine::Transform> t);

private:
    using PointOf = std::function<Vector3(int32_t)>;
    static cChaseSequence<Vector3> NewBezierOf(Function ease, int32_t count, PointOf point, float maxStep,
                                               cChaseSequence<float> steps);
    static cChaseSequence<Vector3> NewCatmullRomOf(int32_t count, PointOf point, int32_t slices, bool loop);
    [[noreturn]] static void ThrowNullNodes();
    template <class A> static const A& CheckedNodes(const A& nodes) {
        if (nodes == nullptr)
            ThrowNullNodes();
        return nodes;
    }
};

// Stored by the boss behaviours' easing settings (a prefab holds the curve's number).
TAVRO_DECLARE_SCRIPT_TYPE(cChaseInterpolate::EaseType)
