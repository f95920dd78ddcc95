#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The 3D physics kit: scenes, actors, shapes, materials, layers, ray and overlap queries, per-step contact and
// trigger reports, joints with breaking and a capsule character controller. It is shaped after what engine/physics
// needs and runs over Bullet (single precision); no Bullet header leaves platform/physics.
//
// Who calls it: the engine's physics manager creates one Sdk and its scenes at start-up and steps the main scene once
// per fixed step on the main thread; colliders, rigid bodies, joints and the character controller own the kit
// objects they create. Reports are queued during `simulate` and handed to the scene's ReportHandler before
// `simulate` returns, after every body has moved, so receivers see the settled state. Queries (`raycastClosest`,
// `raycastAll`, `overlapBox`) take the scene's query lock and may run from several threads at once, never at the same
// time as a step or a change to the scene.
//
// Refusals: values the kit cannot take (non-finite poses, a non-positive or non-finite mass, negative damping, bad
// shape dimensions) are refused through the output handler with an error and leave the object unchanged.
namespace physkit {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};
struct Pose {
    Vec3 p;
    Quat q;
};
struct Bounds {
    Vec3 min, max;
};

// A scene keeps its actors and their Bullet state in pools of its own, so that what every step walks (the bodies,
// their compounds and box, sphere and capsule shapes) lies side by side, in the order it was made, and not among the
// game's other objects. The deleter hands an object back to the pool it came from (or deletes it, without a pool).
class BlockPool;
void ReleasePoolBlock(BlockPool& pool, void* block);
struct PoolDelete {
    BlockPool* pool = nullptr;
    template <class T> void operator()(T* object) const {
        if (pool == nullptr) {
            delete object;
            return;
        }
        object->~T();
        ReleasePoolBlock(*pool, object);
    }
};

// Where the kit and Bullet take their memory: the caller's functions for blocks aligned to 16 bytes (the engine's
// memory manager under its physics label), or the system heap while none are set (null restores it). Each block
// goes back to the allocator that made it, so the functions may change while blocks of the earlier ones live.
using AllocateFunction = void* (*)(size_t size);
using ReleaseFunction = void (*)(void* block);
void SetAllocator(AllocateFunction allocate, ReleaseFunction release);
bool UsesDefaultAllocator();

enum class OutputKind { kError, kWarning, kInfo };
using OutputHandler = void (*)(OutputKind kind, const char* message);
// Process-wide; null (the default) drops the kit's messages.
void SetOutputHandler(OutputHandler handler);

class Scene;
class Actor;
class Shape;
class Joint;
class Controller;
class TriangleMesh;
class ConvexMesh;
class Cloth;
struct ClothDesc;

// kMesh: a triangle mesh (static and kinematic actors collide with it); kConvexMesh: a convex hull; kHeightField: a
// grid of heights (the one shape of a static actor).
// kWheel: a vehicle wheel (see WheelDesc); it has no collision volume of its own.
enum class ShapeType { kBox, kSphere, kCapsule, kPlane, kMesh, kConvexMesh, kHeightField, kWheel };

// A grid of 32-bit height samples for height-field shapes. Sample (row, column) is element row x columns + column;
// its bits 0..15 are a signed 16-bit height, bits 16..22 the low seven bits of the material index, bit 23 the
// tessellation flag, bits 24..30 the material of the second triangle. Rows run along the shape's local X axis,
// columns along its Z axis. The kit keeps its own copy of the samples. The sample format must say so (the kit knows
// this one format; a description that does not name it is refused rather than read in a layout it may not have).
enum HeightFieldFormat : uint32_t { kHeightFieldS16TessMaterials = 1 };
struct HeightFieldDesc {
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t format = 0; // HeightFieldFormat
    const uint32_t* samples = nullptr;
    uint32_t sampleStride = 4;
    float verticalExtent = 0;
    float thickness = 0;
    float convexEdgeThreshold = 0;
    uint32_t flags = 0;
};

class HeightField {
public:
    uint32_t getRows() const { return m_Rows; }
    uint32_t getColumns() const { return m_Columns; }
    uint32_t getSample(uint32_t row, uint32_t column) const { return m_Samples[size_t(row) * m_Columns + column]; }
    int16_t getHeight(uint32_t row, uint32_t column) const { return int16_t(getSample(row, column) & 0xffffu); }
    // Replaces the samples. Shapes made before keep the heights they were made with until they are made again.
    bool loadFromDesc(const HeightFieldDesc& desc);

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }
    HeightField();
    ~HeightField();

private:
    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::vector<uint32_t> m_Samples;
    std::unique_ptr<Impl> m_Impl;
};

// Null (reported) for fewer than 2 rows or columns, a missing sample array, a stride below 4 bytes or another sample
// format than kHeightFieldS16TessMaterials.
HeightField* createHeightField(const HeightFieldDesc& desc);
void releaseHeightField(HeightField* heightField);
int getHeightFieldCount();

// Trigger flags and the ray-hiding flag keep the values the engine's colliders use.
enum ShapeFlags : uint32_t {
    kTriggerOnEnter = 1,
    kTriggerOnLeave = 2,
    kTriggerOnStay = 4,
    kTriggerEnable = 7,
    kHiddenFromRaycasts = 0x40,
    // The shape collides but adds nothing to its actor's mass or inertia (a thin probe).
    kMassless = 0x100,
    // The flags a terrain shape's description starts with; kept on the shape, none of them changes the simulation.
    kTerrainShapeDefaultFlags = 0x120008,
    // Continuous detection against moving bodies too; kept on the shape (the kit's continuous detection always
    // sweeps against every other body, see CCDSkeleton).
    kDynamicDynamicCCD = 0x2000,
};

// A small closed triangle mesh inside a shape that stands for it in continuous collision detection. While a solid
// shape of a dynamic actor has one, the actor is swept through each step as a sphere of the smallest skeleton's
// inner radius (the distance from its points' centre to its nearest face) whenever it moves farther than that
// radius in the step, so a fast body stops at a thin shape instead of passing it. The kit copies the mesh; a
// skeleton must outlive the shapes that use it.
struct SimpleTriangleMeshDesc {
    const Vec3* points = nullptr;
    uint32_t pointCount = 0;
    const uint32_t* triangles = nullptr; // three point indices per triangle
    uint32_t triangleCount = 0;
};
class CCDSkeleton {
public:
    const std::vector<Vec3>& getPoints() const { return m_Points; }
    const std::vector<uint32_t>& getTriangles() const { return m_Triangles; }
    float getInnerRadius() const { return m_InnerRadius; }
    CCDSkeleton(const SimpleTriangleMeshDesc& desc, float innerRadius);

private:
    std::vector<Vec3> m_Points;
    std::vector<uint32_t> m_Triangles;
    float m_InnerRadius;
};
// Null, with an error, for fewer than 4 points or 4 triangles, non-finite points or an index past the points.
CCDSkeleton* createCCDSkeleton(const SimpleTriangleMeshDesc& desc);
void releaseCCDSkeleton(CCDSkeleton* skeleton);
int GetLiveCCDSkeletonCount();

struct JointSpringDesc {
    bool enabled = false;
    float spring = 0, damper = 0, target = 0;
};

// The force curve of a tire against its slip velocity s (metres per second at the contact patch, along the
// rolling direction or across it): rises linearly from 0 to extremumValue at extremumSlip, then linearly to
// asymptoteValue at asymptoteSlip, and stays there; the result is multiplied by stiffnessFactor (newtons).
struct TireFunctionDesc {
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
};

// A wheel hangs below the shape's origin along the shape's -Y axis and rolls along its +Z axis (turned about +Y by
// the steer angle). The origin is where the wheel's centre sits with the suspension fully compressed; fully
// extended it sits suspensionTravel lower. Before each step the kit casts a ray from the origin down by
// suspensionTravel + radius against every shape of another actor whose layer collides with the wheel's (triggers
// excepted). On a hit the wheel is grounded:
// - suspension: compression c = travel - extension (0 fully extended); the body gets, along the shape's +Y at the
//   contact point, spring x (c - targetValue x travel) + damper x (rate of compression), never pulling (at least 0);
// - tires: the contact point's velocity against the ground splits into a rolling and a sideways part; the
//   longitudinal slip is (axle speed x radius - rolling velocity), the lateral slip is the sideways velocity; each
//   gives a force from its tire function, opposing the slip, at most the force that would end the slip within the
//   step (for the body's mass shared among its grounded wheels and the wheel's own inertia), so stiff curves stay
//   stable;
// - the axle (inertia mass x radius^2 / 2) turns under the motor torque, minus the tire's reaction; the brake
//   torque slows it towards 0 without reversing it.
// In the air the axle turns under motor and brake only. Forces reach the body only on dynamic, non-kinematic actors.
struct WheelDesc {
    float radius = 1;
    float suspensionTravel = 1;
    JointSpringDesc suspension; // spring, damper, target (0..1 of the travel, from full extension)
    TireFunctionDesc longitudinal, lateral;
    float inverseWheelMass = 1;
    uint32_t wheelFlags = 0;                                // kept; the model above does not read them
    float motorTorque = 0, brakeTorque = 0, steerAngle = 0; // steer angle in degrees
};

// A wheel's contact with the ground after the last step.
struct WheelContact {
    Shape* other = nullptr;
    Vec3 point, normal;
    Vec3 forwardDir, sidewaysDir;
    float force = 0;        // suspension force
    float forwardSlip = 0;  // longitudinal slip velocity
    float sidewaysSlip = 0; // lateral slip velocity
};

struct ShapeDesc {
    ShapeType type = ShapeType::kBox;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f}; // box
    float radius = 0.5f;                // sphere, capsule
    float height = 1.0f;                // capsule: the inner segment along the local Y axis
    Vec3 planeNormal{0, 1, 0};          // plane: every point p with dot(normal, p) = planeDistance
    float planeDistance = 0;
    Pose localPose;     // relative to the actor
    uint32_t flags = 0; // ShapeFlags
    // Kept with the shape as given: an actor's mass and inertia come from its body description, and a negative
    // skin width stands for the scene's default contact margin.
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    int group = 0;      // the layer, 0..31
    int material = 0;   // scene material index
    void* userData = nullptr;
    const TriangleMesh* triangleMesh = nullptr; // kMesh: must outlive the shape
    const ConvexMesh* convexMesh = nullptr;     // kConvexMesh: must outlive the shape
    const CCDSkeleton* ccdSkeleton = nullptr;   // continuous detection (solid shapes of dynamic actors)
    uint32_t meshFlags = 0;                     // 1: smooth sphere collisions (kept, not simulated differently)
    // kHeightField (static actors only): the grid, its height per sample unit and the spacing of rows (X) and
    // columns (Z). The shape's origin is the grid's first sample at height 0. The shape's material is the full
    // index of the first sample: its seven low bits in the sample, the higher ones in materialIndexHighBits.
    // Holes and per-sample materials are not supported: the whole grid is solid.
    const HeightField* heightField = nullptr;
    float heightScale = 1;
    float rowScale = 1;
    float columnScale = 1;
    int materialIndexHighBits = 0;
    int holeMaterial = 0;
    WheelDesc wheel; // kWheel (dynamic actors): refused unless the values pass IsValidWheel
};

// The kit's rule for wheel values: finite radius above 0, finite travel not below 0, finite inverse mass above 0,
// finite motor torque and steer angle, finite brake torque not below 0, spring and damper not below 0, and for each
// tire function 0 < extremumSlip < asymptoteSlip, both values above 0 and a stiffness not below 0.
bool IsValidWheel(const WheelDesc& wheel);

// The kit's check of a shape description, without making anything: a finite pose, a group of 0..31 and dimensions
// (or the mesh, grid or wheel values) the shape's kind takes. `Actor::createShape` refuses what fails it, so a caller
// can refuse a description before it makes the actor the shape would go on.
bool IsValidShape(const ShapeDesc& desc);

enum CombineMode : int { kCombineAverage = 0, kCombineMin = 1, kCombineMultiply = 2, kCombineMax = 3 };
struct MaterialDesc {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float restitution = 0;
    int frictionCombine = kCombineAverage;
    int restitutionCombine = kCombineAverage;
    // The second friction pair, along dirOfAnisotropy, used while kMaterialAnisotropic is set. The contact
    // callback combines the first pair only; the values are kept so materials read back as they were given.
    float dynamicFrictionV = 0;
    float staticFrictionV = 0;
    Vec3 dirOfAnisotropy{1, 0, 0};
    uint32_t flags = 0; // 1: anisotropic, 16: no friction
};
inline constexpr uint32_t kMaterialAnisotropic = 1;
inline constexpr uint32_t kMaterialDisableFriction = 16;

enum BodyFlags : uint32_t {
    kDisableGravity = 1,
    kFrozenPosX = 2,
    kFrozenPosY = 4,
    kFrozenPosZ = 8,
    kFrozenRotX = 16,
    kFrozenRotY = 32,
    kFrozenRotZ = 64,
    kKinematic = 128,
    kFrozenAll = 126,
};

struct BodyDesc {
    float mass = 1;
    Vec3 inertia{1, 1, 1};
    float linearDamping = 0;
    float angularDamping = 0.05f;
    uint32_t flags = 0; // BodyFlags
    Vec3 linearVelocity, angularVelocity;
    int solverIterations = 6;
    // The seconds of rest left before the body sleeps: 0 makes it asleep, a negative value gives the kit's own rest
    // time (Bullet's deactivation time). Motion starts the kit's rest time again.
    float wakeUpCounter = -1.0f;
};

struct ActorDesc {
    Pose globalPose;
    bool dynamic = false; // false: a static actor (no body)
    BodyDesc body;
    int group = 0; // contact-report group 0..2
    void* userData = nullptr;
};

enum class ForceMode { kForce = 0, kImpulse = 1, kVelocityChange = 2, kAcceleration = 5 };

class Shape {
public:
    Actor& getActor() const { return *m_Actor; }
    ShapeType getType() const { return m_Desc.type; }
    void* userData() const { return m_Desc.userData; }
    void setUserData(void* data) { m_Desc.userData = data; }
    uint32_t getFlags() const { return m_Desc.flags; }
    bool isTrigger() const { return (m_Desc.flags & kTriggerEnable) != 0; }
    void setFlag(uint32_t flag, bool on);
    int getGroup() const { return m_Desc.group; }
    void setGroup(int group);
    int getMaterial() const { return m_Desc.material; }
    void setMaterial(int index);
    Pose getLocalPose() const { return m_Desc.localPose; }
    void setLocalPose(const Pose& pose);
    Pose getGlobalPose() const;
    // A static actor's only shape may be moved in the world directly.
    void setGlobalPose(const Pose& pose);
    const ShapeDesc& desc() const { return m_Desc; }
    bool setBoxHalfExtents(const Vec3& halfExtents);
    bool setRadius(float radius);
    bool setCapsule(float radius, float height);
    Bounds getWorldBounds() const;
    const CCDSkeleton* getCCDSkeleton() const { return m_Desc.ccdSkeleton; }
    void setCCDSkeleton(const CCDSkeleton* skeleton);

    // Wheels only (ignored on other shapes); the values go in unchecked, as the model can take them.
    const WheelDesc& getWheel() const { return m_Desc.wheel; }
    void setSuspensionTravel(float travel);
    void setSuspension(const JointSpringDesc& spring);
    void setLongitudinalTireForceFunction(const TireFunctionDesc& function);
    void setLateralTireForceFunction(const TireFunctionDesc& function);
    void setInverseWheelMass(float inverseMass);
    void setMotorTorque(float torque);
    void setBrakeTorque(float torque);
    void setSteerAngle(float degrees);
    // The axle's turn rate in radians per second.
    float getAxleSpeed() const;
    // False while the wheel is in the air.
    bool getContact(WheelContact& contact) const;

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }
    Shape(Actor& actor, const ShapeDesc& desc);
    ~Shape();

private:
    Actor* m_Actor;
    ShapeDesc m_Desc;
    std::unique_ptr<Impl> m_Impl;
};

class Actor {
public:
    Scene& getScene() const { return *m_Scene; }
    bool isDynamic() const { return m_Dynamic; }
    bool isKinematic() const { return m_Dynamic && (m_Flags & kKinematic) != 0; }
    void* userData() const { return m_UserData; }
    void setUserData(void* data) { m_UserData = data; }

    Shape* createShape(const ShapeDesc& desc);
    void releaseShape(Shape* shape);
    int getShapeCount() const { return int(m_Shapes.size()); }
    Shape* getShape(int index) const { return m_Shapes[size_t(index)].get(); }

    Pose getGlobalPose() const;
    // A sleeping dynamic actor put somewhere else wakes (for the kit's own rest time): asleep, it would meet
    // nothing where it now stands.
    void setGlobalPose(const Pose& pose);
    void setGlobalPosition(const Vec3& position);
    void setGlobalOrientation(const Quat& rotation);
    // Kinematic actors: reach the pose by the end of the next step, pushing what lies in the way.
    void moveGlobalPose(const Pose& pose);
    void moveGlobalPosition(const Vec3& position);
    void moveGlobalOrientation(const Quat& rotation);

    Vec3 getLinearVelocity() const;
    Vec3 getAngularVelocity() const;
    void setLinearVelocity(const Vec3& velocity);
    void setAngularVelocity(const Vec3& velocity);
    float getMass() const;
    bool setMass(float mass);
    bool setMassSpaceInertia(const Vec3& inertia);
    Vec3 getMassSpaceInertia() const;
    void setCMassLocalPosition(const Vec3& position);
    // Mass properties from the solid shapes (massless ones left out), scaled to the total mass.
    bool updateMassFromShapes(float totalMass);
    float getLinearDamping() const;
    float getAngularDamping() const;
    bool setLinearDamping(float damping);
    bool setAngularDamping(float damping);
    uint32_t getFlags() const { return m_Flags; }
    bool readFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void raiseFlag(uint32_t flag);
    void clearFlag(uint32_t flag);
    void addForce(const Vec3& force, ForceMode mode, bool wake = true);
    void addLocalForce(const Vec3& force, ForceMode mode, bool wake = true);
    void addTorque(const Vec3& torque, ForceMode mode, bool wake = true);
    void addLocalTorque(const Vec3& torque, ForceMode mode, bool wake = true);
    // Wakes a dynamic, non-kinematic actor for the kit's own rest time, or with a wake counter: the seconds of rest
    // it then stays awake (motion starts the kit's rest time again).
    void wakeUp();
    void wakeUp(float wakeCounter);
    void putToSleep();
    bool isSleeping() const;
    // The seconds of rest left before it sleeps (0 asleep; kinematic and static actors 0).
    float getWakeCounter() const;
    // Hints for walks over many actors (the engine's pose write-back): asks for the actor's Bullet-side state (its
    // pose and sleeping state) to be brought into the cache, in two steps a few actors apart (the second reads what
    // the first brought in). Nothing is read that the answer depends on.
    void prefetchState() const;
    void prefetchBody() const;
    int getGroup() const { return m_Group; }
    void setGroup(int group) { m_Group = group; }
    // Off: the actor meets nothing (no contacts, no triggers) until it is switched on again; rays still see it.
    bool getCollisionEnabled() const { return m_CollisionEnabled; }
    void setCollisionEnabled(bool enabled);
    // The body state, for moving an actor to another scene (its sleep state too, as the wake counter).
    void saveBodyDesc(BodyDesc& desc) const;

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();

private:
    friend class Scene;
    friend class Shape;
    void RebuildCollisionShape();
    void ApplyFlags();
    void ApplyContinuousDetection();

    Scene* m_Scene;
    bool m_Dynamic;
    uint32_t m_Flags = 0;
    int m_Group = 0;
    bool m_CollisionEnabled = true;
    float m_Mass = 1;
    void* m_UserData = nullptr;
    std::vector<std::unique_ptr<Shape>> m_Shapes;
    std::unique_ptr<Impl, PoolDelete> m_Impl;
};

enum class JointType { kFixed, kRevolute, kSpherical, kDistance, kD6 };
// A distance joint's distance flags.
enum DistanceFlags : uint32_t { kDistanceMaxOn = 1, kDistanceMinOn = 2, kDistanceSpringOn = 4 };

struct JointLimit {
    bool enabled = false;
    float low = 0, high = 0; // radians (hinge, D6 twist) or metres (distance)
    // Hinge: the share of the turning speed a body keeps, turned back, when it reaches the low or the high end
    // (0 stops it, 1 bounces it back at full speed).
    float lowRestitution = 0, highRestitution = 0;
};
struct JointMotor {
    bool enabled = false;
    float targetVelocity = 0, maxForce = 0;
    // A free-spinning motor only drives: it pushes towards the target velocity but never brakes a joint that already
    // turns faster than that in the target's direction (and with a target of 0 it does nothing).
    bool freeSpin = false;
};

// How a limit of a six-axis joint gives. Without a spring it is hard, and `restitution` (0 to 1) is the share of the
// speed a body that reaches it keeps, turned back. With `spring` > 0 it is soft: past the limit a spring of that
// stiffness (newtons per metre, or newton metres per radian) with `damping` pushes the joint back towards it, never
// pulling beyond it; the restitution does not apply then.
struct JointSoftLimit {
    float restitution = 0, spring = 0, damping = 0;
};

// A drive of a six-axis joint. `type` bit 1 pulls towards the target position or orientation with `spring`,
// bit 2 towards the target velocity; `damping` resists the difference to the target velocity (0 without bit 2)
// whenever the drive is on. The force (or torque) is limited by `forceLimit`.
struct JointDriveDesc {
    int type = 0;
    float spring = 0, damping = 0, forceLimit = 3.4028235e38f;
};

// Drives, targets and projection of a six-axis joint. Targets are the own body's joint frame seen from the other
// side's frame (the world when there is no other actor). Projection mode 1 pulls the own body back onto its
// locked axes (and locked turns) when it strays beyond `projectionDistance` (or `projectionAngle`, radians),
// mode 2 only the position; 0 leaves it to the solver.
struct JointD6DriveDesc {
    JointDriveDesc x, y, z, swing, twist, slerp;
    bool slerpDrive = false; // one slerp drive for all turns instead of twist and swing
    Vec3 position, linearVelocity, angularVelocity;
    Quat orientation;
    int projectionMode = 0;
    float projectionDistance = 0.1f, projectionAngle = 0.0872665f;
};

struct JointDesc {
    JointType type = JointType::kFixed;
    Actor* actor0 = nullptr; // the joint's own body
    Actor* actor1 = nullptr; // null: the world
    Vec3 localAnchor0, localAnchor1;
    Vec3 localAxis0{1, 0, 0}, localAxis1{1, 0, 0};
    Vec3 localNormal0{0, 1, 0}, localNormal1{0, 1, 0};
    float breakForce = 3.4e38f, breakTorque = 3.4e38f;
    bool collisionEnabled = false;
    JointLimit limit;                       // revolute
    JointMotor motor;                       // revolute
    JointSpringDesc spring;                 // revolute, distance
    float minDistance = 0, maxDistance = 0; // distance
    // Distance: which of the maximum (1), the minimum (2) and the spring (4) hold; a bound that is off is none.
    uint32_t distanceFlags = 0;
    // D6: per axis 0 locked, 1 limited, 2 free (x, y, z, twist, swing1, swing2)
    int motion[6] = {0, 0, 0, 0, 0, 0};
    float linearLimit = 0, twistLow = 0, twistHigh = 0, swing1 = 0, swing2 = 0;
    // How each of those limits gives, on a limited axis (the linear one on each limited linear axis).
    JointSoftLimit linearSoft, twistLowSoft, twistHighSoft, swing1Soft, swing2Soft;
    JointD6DriveDesc d6;
    void* userData = nullptr;
};

class Joint {
public:
    JointType getType() const { return m_Desc.type; }
    void* userData() const { return m_Desc.userData; }
    void setUserData(void* data) { m_Desc.userData = data; }
    bool isBroken() const { return m_Broken; }
    void setBreakable(float force, float torque);
    void setLimit(const JointLimit& limit);
    void setMotor(const JointMotor& motor);
    void setSpring(const JointSpringDesc& spring);
    // Six-axis joints only; non-finite values or negative gains are refused with an error.
    void setD6Drive(const JointD6DriveDesc& drive);
    const JointDesc& desc() const { return m_Desc; }
    // Applies a whole description to the live joint: the joint stays itself (and keeps its place in the scene's
    // list). Refused, with an error and the joint unchanged, for another kind, other actors or a description
    // createJoint would refuse.
    bool loadFromDesc(const JointDesc& desc);
    float getAppliedImpulse() const;

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }
    // The scene that makes it, which removes its constraint.
    Joint(Scene& scene, const JointDesc& desc);
    ~Joint();

private:
    friend class Scene;
    Scene* m_Scene;
    JointDesc m_Desc;
    bool m_Broken = false;
    std::unique_ptr<Impl> m_Impl;
};

// Collision flags of a controller move.
enum ControllerFlags : uint32_t { kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

struct ControllerHit {
    Shape* shape = nullptr;
    Vec3 point, normal, direction;
    float length = 0;
};
using ControllerHitCallback = void (*)(void* context, const ControllerHit& hit);

enum ControllerDescValues : int {
    kControllerUpY = 1,
    kControllerInteractionUseFilter = 2,
    kControllerClimbingConstrained = 1,
};

struct CapsuleControllerDesc {
    Vec3 position; // the capsule's centre
    float radius = 0.5f;
    float height = 1.0f; // inner segment
    float stepOffset = 0.3f;
    float slopeLimitCos = 0.70710677f; // surfaces whose normal leans further are not walked up
    float skinWidth = 0.08f;
    int group = 0;
    // The controller knows one of each: Y up, controllers meeting each other by the move's layer groups, and climbing
    // constrained to the step offset. The fields say so to whoever builds a description.
    int upDirection = kControllerUpY;
    int interactionFlag = kControllerInteractionUseFilter;
    int climbingMode = kControllerClimbingConstrained;
    void* userData = nullptr; // user data of the controller's own shape
};

// Our own capsule character controller: sweeps the capsule through the scene and slides along what it meets,
// climbing steps up to the step offset and no surface steeper than the slope limit.
class Controller {
public:
    uint32_t move(const Vec3& displacement, float minDistance, uint32_t collisionGroups, ControllerHitCallback callback,
                  void* context);
    Vec3 getPosition() const { return m_Desc.position; }
    void setPosition(const Vec3& position);
    void setStepOffset(float offset) { m_Desc.stepOffset = offset; }
    void setSlopeLimitCos(float value) { m_Desc.slopeLimitCos = value; }
    bool resize(float radius, float height);
    const CapsuleControllerDesc& desc() const { return m_Desc; }
    Actor& getActor() const { return *m_Actor; }
    Shape& getShape() const { return *m_Actor->getShape(0); }
    void setGroup(int group);
    // Off: the controller's actor takes part in no collision (its moves still sweep through the scene).
    void setCollision(bool enabled) { m_Actor->setCollisionEnabled(enabled); }
    bool getCollision() const { return m_Actor->getCollisionEnabled(); }

    Controller(Scene& scene, const CapsuleControllerDesc& desc);
    ~Controller();

private:
    friend class Scene;
    bool Sweep(const Vec3& from, const Vec3& to, uint32_t groups, ControllerHit& hit) const;
    float SurfaceNormalY(const ControllerHit& landing, const Vec3& axis, uint32_t groups) const;
    Vec3 SlideMove(const Vec3& start, const Vec3& displacement, uint32_t groups, uint32_t& flags, bool vertical,
                   ControllerHitCallback callback, void* context);
    Scene* m_Scene;
    CapsuleControllerDesc m_Desc;
    Actor* m_Actor = nullptr;
};

struct RaycastHit {
    Shape* shape = nullptr;
    Vec3 point, normal;
    float distance = 0;
    int faceIndex = 0;
    float u = 0, v = 0;
};

// One contact point of a reported pair.
struct ContactPoint {
    Shape* shape0 = nullptr; // null when the shape went away
    Shape* shape1 = nullptr;
    Vec3 point;
    Vec3 normal; // points from actor 1 towards actor 0
};

// Contact events, the bits of a pair's report.
enum ContactEvents : uint32_t { kStartTouch = 2, kEndTouch = 4, kTouch = 8 };
// Trigger status values.
enum TriggerStatus : int { kTriggerEnter = 1, kTriggerLeave = 2, kTriggerStay = 4 };

struct ContactPair {
    Actor* actor0 = nullptr;
    Actor* actor1 = nullptr;
    Vec3 sumNormalForce, sumFrictionForce;
    // Linear velocity of actor 0 minus that of actor 1 when the pair is reported, after the step (static: zero).
    Vec3 relativeVelocity;
    std::vector<ContactPoint> points;
};

class ReportHandler {
public:
    virtual ~ReportHandler() = default;
    virtual void onTrigger(Shape& trigger, Shape& other, int status) = 0;
    virtual void onContact(const ContactPair& pair, uint32_t events) = 0;
    // Return true to have the kit release the joint; the joint object is deleted after the call.
    virtual bool onJointBreak(float impulse, Joint& joint) = 0;
};

struct SceneDesc {
    Vec3 gravity{0, -9.81f, 0};
};

// The scene-wide values the engine's settings map onto.
enum class Parameter {
    kSkinWidth = 1,
    kDefaultSleepLinVelSquared = 2,
    kDefaultSleepAngVelSquared = 3,
    kBounceThreshold = 4,
    kMaxAngularVelocity = 7,
};

class Scene {
public:
    explicit Scene(const SceneDesc& desc);
    ~Scene();

    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const { return m_Gravity; }
    void setParameter(Parameter parameter, float value);
    float getParameter(Parameter parameter) const;

    // Layers: shapes of groups a and b collide (and overlap triggers) only when the flag of the pair is on.
    void setGroupCollisionFlag(int a, int b, bool collide);
    bool getGroupCollisionFlag(int a, int b) const;
    // Contact-report level of actor groups 0..2: the bits of ContactEvents to report for the pair.
    void setActorGroupPairFlags(int a, int b, uint32_t flags);

    // Materials: index 0 exists from the start (the default material). -1 when refused.
    int createMaterial(const MaterialDesc& desc);
    void releaseMaterial(int index);
    bool setMaterial(int index, const MaterialDesc& desc);
    bool getMaterial(int index, MaterialDesc& desc) const;
    // The material at the index, or the default material (index 0) where there is none.
    const MaterialDesc& getMaterialOrDefault(int index) const;
    int getMaterialCount() const { return int(m_Materials.size()); }

    Actor* createActor(const ActorDesc& desc);
    void releaseActor(Actor* actor);
    int getActorCount() const { return int(m_Actors.size()); }
    Joint* createJoint(const JointDesc& desc);
    void releaseJoint(Joint* joint);
    int getJointCount() const { return int(m_Joints.size()); }
    Joint* getJoint(int index) const { return m_Joints[size_t(index)].get(); }
    Controller* createController(const CapsuleControllerDesc& desc);
    void releaseController(Controller* controller);
    // Null, with an error, without a cloth mesh or with mesh data too small for the mesh.
    Cloth* createCloth(const ClothDesc& desc);
    void releaseCloth(Cloth* cloth);
    int getClothCount() const { return int(m_Cloths.size()); }
    Cloth* getCloth(int index) const { return m_Cloths[size_t(index)].get(); }

    void setReportHandler(ReportHandler* handler) { m_Reports = handler; }
    ReportHandler* getReportHandler() const { return m_Reports; }

    // One step of `dt` seconds (0: no motion, but contacts and triggers are found and reported).
    void simulate(float dt);
    // Steps taken so far and the time of the last one (for the engine's statistics and its tests).
    uint64_t getStepCount() const { return m_StepCount; }
    float getLastStepTime() const { return m_LastStepTime; }

    // Queries over every shape whose group is in the mask. A maximum distance of +infinity is unbounded.
    bool raycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groupMask,
                        RaycastHit& hit) const;
    // Every hit, nearest first; the caller owns the list.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t groupMask) const;
    // The shapes the box touches, each once, in the order the broad phase reports them.
    std::vector<Shape*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                   uint32_t groupMask) const;
    // Ray test against one shape only.
    bool raycastShape(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                      RaycastHit& hit) const;

    // Poses kept back by their owners (static colliders moved with nothing reading the world yet). An owner listed
    // here is handed to the handler, once, before anything reads or steps the scene: every query, the step, joint,
    // controller and cloth creation and cloth attachment call placeDeferredPoses() first. The handler places the
    // pose through the kit as an eager move would have; an owner leaves the list only through that call, so it must
    // place its pose (placeDeferredPoses) before it lets go of its shape.
    using DeferredPoseHandler = void (*)(void* owner);
    void setDeferredPoseHandler(DeferredPoseHandler handler) { m_DeferredPoseHandler = handler; }
    void deferPose(void* owner) { m_DeferredPoses.push_back(owner); }
    void placeDeferredPoses() const {
        if (!m_DeferredPoses.empty())
            PlaceDeferredPoses();
    }

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }

private:
    friend class Actor;
    friend class Shape;
    friend class Joint;
    friend class Controller;
    friend class Cloth;
    void PlaceDeferredPoses() const;
    bool IsValidJointDesc(const JointDesc& desc) const;
    friend void ForgetClothAnchors(Scene& scene, const Actor& actor);
    friend void PrepareClothStep(Scene& scene, float dt);
    friend void FinishClothStep(Scene& scene, float dt);
    void ForgetShape(Shape* shape);
    void ForgetActor(Actor* actor);

    Vec3 m_Gravity;
    float m_Parameters[8] = {};
    uint32_t m_GroupCollision[32];
    uint32_t m_ActorGroupFlags[3][3] = {};
    std::vector<MaterialDesc> m_Materials;
    std::vector<bool> m_MaterialUsed;
    std::vector<std::unique_ptr<Actor, PoolDelete>> m_Actors;
    std::vector<std::unique_ptr<Joint>> m_Joints;
    std::vector<std::unique_ptr<Controller>> m_Controllers;
    std::vector<std::unique_ptr<Cloth>> m_Cloths;
    ReportHandler* m_Reports = nullptr;
    DeferredPoseHandler m_DeferredPoseHandler = nullptr;
    // Placing empties the list into the second one, which keeps the first's storage for the next moves.
    mutable std::vector<void*> m_DeferredPoses;
    mutable std::vector<void*> m_PlacingPoses;
    uint64_t m_StepCount = 0;
    float m_LastStepTime = 0;
    std::unique_ptr<Impl> m_Impl;
};

// The stream the kit's cooking writes and its mesh creation reads; the engine supplies the implementation.
// A read that asks for more than is left leaves the destination as it was (typed reads then answer 0).
class Stream {
public:
    virtual ~Stream() = default;
    virtual void readBuffer(void* out, uint32_t length) = 0;
    virtual Stream& storeBuffer(const void* data, uint32_t length) = 0;
    // Bytes a read can still take.
    virtual uint64_t bytesLeft() const = 0;

    uint8_t readByte();
    uint16_t readWord();
    uint32_t readDword();
    float readFloat();
    double readDouble();
    Stream& storeByte(uint8_t value) { return storeBuffer(&value, sizeof value); }
    Stream& storeWord(uint16_t value) { return storeBuffer(&value, sizeof value); }
    Stream& storeDword(uint32_t value) { return storeBuffer(&value, sizeof value); }
    Stream& storeFloat(float value) { return storeBuffer(&value, sizeof value); }
    Stream& storeDouble(double value) { return storeBuffer(&value, sizeof value); }
};

// Cooking: the kit's own format (a tag, a version, counts, then the data), written to the stream. A triangle mesh
// keeps its triangles (16-bit indices into the points; `flipWinding` reverses each); a convex mesh keeps the points
// its hull is built from. False, with an error, for data the kit cannot use (no points, non-finite points, an
// index count that is not a multiple of 3, an index past the points).
bool CookTriangleMesh(const Vec3* points, uint32_t pointCount, const uint16_t* indices, uint32_t indexCount,
                      bool flipWinding, Stream& out);
bool CookConvexMesh(const Vec3* points, uint32_t pointCount, Stream& out);

// Kit meshes made from cooked streams; null, with an error, when the stream does not hold a whole, valid mesh of
// that kind. A mesh must outlive the shapes that use it; release it once they are gone.
TriangleMesh* CreateTriangleMesh(Stream& stream);
ConvexMesh* CreateConvexMesh(Stream& stream);
void ReleaseTriangleMesh(TriangleMesh* mesh);
void ReleaseConvexMesh(ConvexMesh* mesh);
uint32_t GetTriangleCount(const TriangleMesh& mesh);
uint32_t GetPointCount(const TriangleMesh& mesh);
uint32_t GetPointCount(const ConvexMesh& mesh);
// How many kit meshes exist now (both kinds): lets tests see sharing and release.
int GetLiveMeshCount();

// ---------------------------------------------------------------------------------------------------------- Cloth
// A cloth is a triangle mesh simulated as a soft body in a scene (Bullet's soft bodies): it falls, drapes over the
// scene's shapes, can be pinned to shapes, filled with pressure and torn. After every step of its scene the kit writes
// the cloth's vertex positions and normals, its triangle indices and, for torn vertices, the vertex each came from,
// into the caller's mesh-data buffers, and sets the three counters; it never writes past the maxima given.

// Kit cloth flags, as the engine's cloth components set them.
enum ClothFlags : uint32_t {
    kClothPressure = 0x1,
    kClothStatic = 0x2,
    kClothDisableCollision = 0x4,
    kClothSelfCollision = 0x8,
    kClothGravity = 0x20,
    kClothBending = 0x40,
    kClothDamping = 0x100,
    kClothCollisionTwoWay = 0x200,
    kClothTearable = 0x1000,
};
enum ClothAttachmentFlags : uint32_t { kClothAttachmentTwoWay = 1, kClothAttachmentTearable = 2 };

class ClothMesh;

// How far a skinned cloth's vertex may leave the pose the skinning gives it, in the engine's stored order. A vertex
// with a maximum distance of 0 or less is held on its pose; the bias (-1 .. 1) squeezes the distance's sphere along
// the pose's normal (towards a disc below 0, a line along the normal above 0); a collision sphere distance above 0
// keeps the vertex out of a sphere of the radius given, centred that far behind the pose along its normal.
struct ClothConstrainCoefficients {
    float maxDistance = 0.05f;
    float maxDistanceBias = 0;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0;
};

// The caller's buffers the kit writes after each step (null counters are left alone).
struct ClothMeshData {
    Vec3* positions = nullptr;
    Vec3* normals = nullptr;
    uint32_t maxVertices = 0;
    uint32_t* vertexCount = nullptr;
    uint16_t* indices = nullptr;
    uint32_t maxIndices = 0;
    uint32_t* indexCount = nullptr;
    uint16_t* parentIndices = nullptr;
    uint32_t maxParentIndices = 0;
    uint32_t* parentIndexCount = nullptr;
};

// The kit's defaults; the mesh's points are taken in the frame of `globalPose`.
struct ClothDesc {
    ClothMesh* clothMesh = nullptr;
    Pose globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float hardStretchLimitationFactor = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float attachmentTearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    uint32_t solverIterations = 5;
    Vec3 externalAcceleration;
    float wakeUpCounter = 0.39999998f;
    float sleepLinearVelocity = -1.0f;
    ClothMeshData meshData;
    int collisionGroup = 0;
    uint32_t flags = kClothGravity;
    void* userData = nullptr;
};

class Cloth {
public:
    Scene& getScene() const { return *m_Scene; }
    ClothMesh* getClothMesh() const { return m_Desc.clothMesh; }
    void* userData() const { return m_Desc.userData; }
    uint32_t getFlags() const { return m_Desc.flags; }
    void setFlags(uint32_t flags);
    int getGroup() const { return m_Desc.collisionGroup; }

    void setBendingStiffness(float value);
    float getBendingStiffness() const { return m_Desc.bendingStiffness; }
    void setStretchingStiffness(float value);
    float getStretchingStiffness() const { return m_Desc.stretchingStiffness; }
    void setDampingCoefficient(float value);
    float getDampingCoefficient() const { return m_Desc.dampingCoefficient; }
    void setThickness(float value);
    float getThickness() const { return m_Desc.thickness; }
    void setSelfCollisionThickness(float value) { m_Desc.selfCollisionThickness = value; }
    float getSelfCollisionThickness() const { return m_Desc.selfCollisionThickness; }
    void setFriction(float value);
    float getFriction() const { return m_Desc.friction; }
    void setPressure(float value);
    float getPressure() const { return m_Desc.pressure; }
    void setCollisionResponseCoefficient(float value);
    float getCollisionResponseCoefficient() const { return m_Desc.collisionResponseCoefficient; }
    void setTearFactor(float value) { m_Desc.tearFactor = value; }
    float getTearFactor() const { return m_Desc.tearFactor; }
    void setAttachmentTearFactor(float value) { m_Desc.attachmentTearFactor = value; }
    float getAttachmentTearFactor() const { return m_Desc.attachmentTearFactor; }
    void setAttachmentResponseCoefficient(float value);
    float getAttachmentResponseCoefficient() const { return m_Desc.attachmentResponseCoefficient; }
    float getDensity() const { return m_Desc.density; }
    void setExternalAcceleration(const Vec3& acceleration) { m_Desc.externalAcceleration = acceleration; }
    Vec3 getExternalAcceleration() const { return m_Desc.externalAcceleration; }

    // Pins every vertex within the cloth's thickness of the shape to it; two-way lets the cloth pull the shape's
    // body. False when the shape is not a solid box, sphere, capsule or convex mesh, or no vertex lies there.
    bool attachToShape(Shape* shape, uint32_t attachmentFlags);
    int getAttachedVertexCount() const;
    void wakeUp(float wakeCounter);
    void putToSleep();
    bool isSleeping() const;
    uint32_t getVertexCount() const;
    // Vertex i in the world (for tests and the engine's bounds); (0, 0, 0) past the end.
    Vec3 getPosition(uint32_t vertex) const;

    // Skinned cloth. setPositions moves the first `count` vertices at once (their velocity zeroed); the constraint
    // pose, its normals and the coefficients hold from the next step on, for as many vertices as all three name
    // (normals only for the collision spheres). The kit copies what it is given.
    void setPositions(const Vec3* positions, uint32_t count);
    void setConstrainPositions(const Vec3* positions, uint32_t count);
    void setConstrainNormals(const Vec3* normals, uint32_t count);
    void setConstrainCoefficients(const ClothConstrainCoefficients* coefficients, uint32_t count);
    // The coefficients as last given, and how many times they were given (the kit's record of its callers' sends).
    const std::vector<ClothConstrainCoefficients>& getConstrainCoefficients() const;
    uint32_t getConstrainCoefficientsSetCount() const;

    struct Impl;
    Impl* impl() const { return m_Impl.get(); }
    Cloth(Scene& scene, const ClothDesc& desc);
    ~Cloth();

private:
    friend class Scene;
    friend void FinishClothStep(Scene& scene, float dt);
    friend void PrepareClothStep(Scene& scene, float dt);
    void ApplySettings();
    void WriteMeshData();

    Scene* m_Scene;
    ClothDesc m_Desc;
    std::unique_ptr<Impl> m_Impl;
};

// Cooking: the mesh's points and 16-bit triangle indices in the kit's format. False, with an error, for no points,
// non-finite points, an index count that is no positive multiple of 3, or an index past the points.
bool CookClothMesh(const Vec3* points, uint32_t pointCount, const uint16_t* indices, uint32_t indexCount, bool tearable,
                   Stream& out);
// Null, with an error, when the stream holds no whole cloth mesh. A cloth mesh must outlive its cloths.
ClothMesh* CreateClothMesh(Stream& stream);
void ReleaseClothMesh(ClothMesh* mesh);
uint32_t GetPointCount(const ClothMesh& mesh);
bool IsTearable(const ClothMesh& mesh);
int GetLiveClothMeshCount();

} // namespace physkit
