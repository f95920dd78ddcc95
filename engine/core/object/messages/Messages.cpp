/*
 * Defines the built-in messages as global objects, each made from a name, option flags, a payload
 * type and, for some int payloads, a type name. The constructors run during static initialisation,
 * in the order written here, and register the definitions; MessageHandler::AssignMessageIds later
 * sorts them by name and writes an ID back into them. Until that has run, a definition has no
 * usable ID. The payload type declared here is what registered handlers are checked against, so
 * changing one means changing the handlers of that message too.
 */
#include "engine/core/object/messages/Messages.h"

#include "engine/core/object/base/ClassIDs.h"

namespace {
// Class IDs of the engine objects some messages carry.
constexpr int32_t kMeshClassID = 43;
// Class IDs go into the same constructor argument as the k...Parameter constants, so a class ID
// added here must not equal one of those.
constexpr int32_t kRigidbody2DClassID = 50;
// 2D and 3D colliders are separate classes: the OnTrigger...2D messages declare 53, the plain
// OnTrigger... ones 56.
constexpr int32_t kCollider2DClassID = 53;
constexpr int32_t kColliderClassID = 56;
} // namespace

// Trigger messages declare the collider class as payload, the collision messages below
// kCollisionParameter, so one handler registration cannot match both groups.
MessageDefinition kOnTriggerEnter("OnTriggerEnter", kSendToScripts, kColliderClassID);
MessageDefinition kOnTriggerExit("OnTriggerExit", kSendToScripts, kColliderClassID);
MessageDefinition kOnTriggerStay("OnTriggerStay", kSendToScripts, kColliderClassID);
MessageDefinition kOnCollisionEnter("OnCollisionEnter", kSendToScripts, kCollisionParameter);
MessageDefinition kOnCollisionExit("OnCollisionExit", kSendToScripts, kCollisionParameter);
MessageDefinition kOnCollisionStay("OnCollisionStay", kSendToScripts, kCollisionParameter);
// The order here does not decide the IDs. By bytes, a name sorts right after its own prefix, so
// the collision IDs rise as Enter, Enter2D, Exit, Exit2D, Stay, Stay2D.
MessageDefinition kOnCollisionEnter2D("OnCollisionEnter2D", kSendToScripts, kCollision2DParameter);
MessageDefinition kOnCollisionExit2D("OnCollisionExit2D", kSendToScripts, kCollision2DParameter);
MessageDefinition kOnCollisionStay2D("OnCollisionStay2D", kSendToScripts, kCollision2DParameter);
MessageDefinition kOnTriggerEnter2D("OnTriggerEnter2D", kSendToScripts, kCollider2DClassID);
MessageDefinition kOnTriggerExit2D("OnTriggerExit2D", kSendToScripts, kCollider2DClassID);
MessageDefinition kOnTriggerStay2D("OnTriggerStay2D", kSendToScripts, kCollider2DClassID);
MessageDefinition kOnJointBreak("OnJointBreak", kSendToScripts, kFloatParameter);
// Flags of 0 leave out kSendToScripts, unlike the parent and children messages that follow.
MessageDefinition kOnTransformChanged("OnTransformChanged", 0, kIntParameter);
MessageDefinition kOnBeforeTransformParentChanged("OnBeforeTransformParentChanged", kSendToScripts, kNoParameter);
MessageDefinition kOnTransformParentChanged("OnTransformParentChanged", kSendToScripts, kNoParameter);
MessageDefinition kOnTransformChildrenChanged("OnTransformChildrenChanged", kSendToScripts, kNoParameter);
MessageDefinition kOnParticleCollision("OnParticleCollision", kSendToScripts, kGameObjectClassID);
MessageDefinition kOnDidModifyMeshValidity("OnDidModifyMeshValidity", 0, kNoParameter);
// The one mesh message with a payload: its handlers take a mesh, while those of its three
// neighbours take nothing.
MessageDefinition kOnDidModifyMeshDelete("OnDidModifyMeshDelete", 0, kMeshClassID);
MessageDefinition kOnDidModifyMeshBounds("OnDidModifyMeshBounds", 0, kNoParameter);
MessageDefinition kOnDidModifyMesh("OnDidModifyMesh", 0, kNoParameter);
MessageDefinition kOnLayersChanged("OnLayersChanged", 0, kNoParameter);
// Gets no ID, and RegisterHandler refuses a definition without one, so no class can register a
// handler for this message.
MessageDefinition kOnDestroyedComponent("OnDestroyedComponent", kDontAssignMessageID, kNoParameter);
MessageDefinition kOnDidAddComponent("OnDidAddComponent", 0, kComponentClassID);
MessageDefinition kOnBecameVisible("OnBecameVisible", kSendToScripts, kNoParameter);
MessageDefinition kOnBecameInvisible("OnBecameInvisible", kSendToScripts, kNoParameter);
// The options are bits and combine with |. Leaving out kDontSendToDisabled, as the two visibility
// messages above do, drops that restriction.
MessageDefinition kOnWillRenderObject("OnWillRenderObject", kSendToScripts | kDontSendToDisabled, kNoParameter);
MessageDefinition kOnPreCull("OnPreCull", kSendToScripts | kDontSendToDisabled, kNoParameter);
MessageDefinition kOnPostRender("OnPostRender", kSendToScripts | kDontSendToDisabled, kNoParameter);
MessageDefinition kOnPreRender("OnPreRender", kSendToScripts | kDontSendToDisabled, kNoParameter);
MessageDefinition kOnControllerColliderHit("OnControllerColliderHit", kSendToScripts, kScriptObjectParameter);
MessageDefinition kOnAnimatorMove("OnAnimatorMove", kSendToScripts | kDontSendToDisabled, kNoParameter);
// A message of its own, not a variant of OnAnimatorMove: it has its own ID, is not marked for
// scripts and carries kRootMotionParameter, so a handler for one does not hear the other.
MessageDefinition kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", 0, kRootMotionParameter);
MessageDefinition kOnAnimatorIK("OnAnimatorIK", kSendToScripts | kDontSendToDisabled, kIntParameter);
// 'F' sorts before 'O', 'R' and 'S', so this gets the lowest ID of the definitions here although
// it stands in the middle. A new message moves up the ID of every name sorted after it, so read
// IDs from the definitions instead of storing numbers.
MessageDefinition kForceRecreateCollider("ForceRecreateCollider", 0, kNoParameter);
MessageDefinition kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", 0, kRigidbody2DClassID);
// The fourth argument only adds a type name; the payload type stays kIntParameter, and that is
// what a handler has to register with.
MessageDefinition kOnServerInitialized("OnServerInitialized", kSendToScripts, kIntParameter, "NetworkPlayer");
MessageDefinition kOnPlayerConnected("OnPlayerConnected", kSendToScripts, kIntParameter, "NetworkPlayer");
MessageDefinition kOnConnectedToServer("OnConnectedToServer", kSendToScripts, kNoParameter);
MessageDefinition kOnPlayerDisconnected("OnPlayerDisconnected", kSendToScripts, kIntParameter, "NetworkPlayer");
MessageDefinition kOnDisconnectedFromServer("OnDisconnectedFromServer", kSendToScripts, kIntParameter,
                                            "NetworkDisconnection");
MessageDefinition kOnFailedToConnect("OnFailedToConnect", kSendToScripts, kIntParameter, "NetworkConnectionError");
MessageDefinition kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kSendToScripts, kIntParameter,
                                                   "NetworkConnectionError");
MessageDefinition kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kSendToScripts, kIntParameter,
                                                  "NetworkDisconnection");
MessageDefinition kOnMasterServerEvent("OnMasterServerEvent", kSendToScripts, kIntParameter, "MasterServerEvent");
MessageDefinition kOnLevelWasLoaded("OnLevelWasLoaded", kSendToScripts, kIntParameter);
MessageDefinition kOnApplicationPause("OnApplicationPause", kSendToScripts, kBoolParameter);
MessageDefinition kOnApplicationFocus("OnApplicationFocus", kSendToScripts, kBoolParameter);
MessageDefinition kOnApplicationQuit("OnApplicationQuit", kSendToScripts, kNoParameter);
MessageDefinition kOnTerrainChanged("OnTerrainChanged", kSendToScripts, kIntParameter, "TerrainChangedFlags");
MessageDefinition kSetLightmapIndex("SetLightmapIndex", kSendToScripts, kIntParameter);
MessageDefinition kShiftLightmapIndex("ShiftLightmapIndex", kSendToScripts, kIntParameter);
MessageDefinition kOnDidModifyAnimatorController("OnDidModifyAnimatorController", 0, kNoParameter);
MessageDefinition kOnDidModifyMotion("OnDidModifyMotion", 0, kNoParameter);
// The only definition here that has kDontSendToDisabled without kSendToScripts.
MessageDefinition kOnDidVelocityChange("OnDidVelocityChange", kDontSendToDisabled, kVelocityChangeParameter);
MessageDefinition kOnDidModifyAvatar("OnDidModifyAvatar", 0, kNoParameter);
MessageDefinition kOnRectTransformRemoved("OnRectTransformRemoved", kSendToScripts, kNoParameter);
MessageDefinition kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", kSendToScripts, kNoParameter);
MessageDefinition kOnCanvasGroupChanged("OnCanvasGroupChanged", kSendToScripts, kNoParameter);
MessageDefinition kOnCanvasHierarchyChanged("OnCanvasHierarchyChanged", kSendToScripts, kNoParameter);

// Empty on purpose: a call to it makes the linker take this object file out of a static library.
// With no reference to the file, its constructors would be left out and the messages never
// registered.
void LinkBuiltinMessages() {}
