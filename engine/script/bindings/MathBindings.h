#pragma once

#include "engine/script/api/Bounds.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Vector3.h"

// The native halves of the script math types, registered by name ("TavroEngine.Vector3::INTERNAL_CALL_Slerp").
// Value arguments arrive by reference, results return by value; nothing here takes an object or throws. The
// function types are shared with the script API's wrappers, which resolve them through InternalCall slots.
namespace MathBindings {
using Vector3Slerp = TavroEngine::Vector3 (*)(const TavroEngine::Vector3&, const TavroEngine::Vector3&, float);
using Vector3RotateTowards = TavroEngine::Vector3 (*)(const TavroEngine::Vector3&, const TavroEngine::Vector3&, float,
                                                      float);
using QuaternionAngleAxis = TavroEngine::Quaternion (*)(float, const TavroEngine::Vector3&);
using QuaternionFromVectors = TavroEngine::Quaternion (*)(const TavroEngine::Vector3&, const TavroEngine::Vector3&);
using QuaternionInterpolate = TavroEngine::Quaternion (*)(const TavroEngine::Quaternion&,
                                                          const TavroEngine::Quaternion&, float);
using QuaternionUnary = TavroEngine::Quaternion (*)(const TavroEngine::Quaternion&);
using QuaternionToEuler = TavroEngine::Vector3 (*)(const TavroEngine::Quaternion&);
using QuaternionFromEuler = TavroEngine::Quaternion (*)(const TavroEngine::Vector3&);
using QuaternionToAxisAngle = void (*)(const TavroEngine::Quaternion&, TavroEngine::Vector3&, float&);
using MatrixUnary = TavroEngine::Matrix4x4 (*)(const TavroEngine::Matrix4x4&);
using MatrixInvert = bool (*)(const TavroEngine::Matrix4x4&, TavroEngine::Matrix4x4&);
using MatrixIsIdentity = bool (*)(TavroEngine::Matrix4x4);
using MatrixTRS = TavroEngine::Matrix4x4 (*)(const TavroEngine::Vector3&, const TavroEngine::Quaternion&,
                                             const TavroEngine::Vector3&);
using MatrixOrtho = TavroEngine::Matrix4x4 (*)(float, float, float, float, float, float);
using MatrixPerspective = TavroEngine::Matrix4x4 (*)(float, float, float, float);
using BoundsContains = bool (*)(const TavroEngine::Bounds&, const TavroEngine::Vector3&);
using BoundsSqrDistance = float (*)(const TavroEngine::Bounds&, const TavroEngine::Vector3&);
using BoundsIntersectRay = bool (*)(const TavroEngine::Ray&, const TavroEngine::Bounds&, float&);
using PerlinNoise = float (*)(float, float);

// Registers the bindings (also queued for the script runtime's start).
void Register();
// Referenced by the wrappers so the bindings are linked wherever they are.
void Link();
} // namespace MathBindings
