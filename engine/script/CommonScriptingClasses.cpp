#include "engine/script/CommonScriptingClasses.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"

namespace {

constexpr const char* kCore = kCoreLibraryAssembly;
constexpr const char* kEngine = TavroEngine::kEngineAssembly;

// What a missing row means: a required row is reported, an optional one stays null silently.
enum Need : uint8_t { kOptional, kRequired };

struct ClassRow {
    const char* assembly;
    const char* namespaceName;
    const char* name;
    Need need;
    bool firstImageOnly; // looked up in the first script image only
};

struct MethodRow {
    const char* assembly;
    const char* namespaceName;
    const char* className;
    const char* methodName;
    Need need;
};

// Fill order as the engine has always looked them up. StackTraceUtility.ExtractStringFromExceptionInternal has no
// row: its exception parameter is no script object here, so the exception report calls it directly.
const ClassRow kClassRows[] = {
    {kEngine, "TavroEngine", "ScriptBehaviour", kRequired, false},
    {kEngine, "TavroEngine", "Component", kRequired, false},
    {kEngine, "TavroEngine", "ScriptableObject", kRequired, false},
    {kEngine, "TavroEngine", "Vector2", kRequired, false},
    {kEngine, "TavroEngine", "Vector3", kRequired, false},
    {kEngine, "TavroEngine", "Vector4", kRequired, false},
    {kEngine, "TavroEngine", "Rect", kRequired, false},
    {kEngine, "TavroEngine", "RectOffset", kRequired, false},
    {kEngine, "TavroEngine", "Quaternion", kRequired, false},
    {kEngine, "TavroEngine", "Matrix4x4", kRequired, false},
    {kEngine, "TavroEngine", "Bounds", kRequired, false},
    {kEngine, "TavroEngine", "Resolution", kRequired, false},
    {kEngine, "TavroEngine", "Particle", kRequired, false},
    {kEngine, "TavroEngine", "Color", kRequired, false},
    {kEngine, "TavroEngine", "Color32", kRequired, false},
    {kEngine, "TavroEngine", "RaycastHit", kOptional, false},
    {kEngine, "TavroEngine", "RaycastHit2D", kOptional, false},
    {kEngine, "TavroEngine", "AnimationState", kOptional, false},
    {kEngine, "TavroEngine", "Collider", kOptional, false},
    {kEngine, "TavroEngine", "Camera", kRequired, false},
    {kEngine, "TavroEngine", "RenderTexture", kRequired, false},
    {kEngine, "TavroEngine", "LayerMask", kRequired, false},
    {kEngine, "TavroEngine", "WaitForSeconds", kRequired, false},
    {kEngine, "TavroEngine", "WaitForFixedUpdate", kRequired, false},
    {kEngine, "TavroEngine", "WaitForEndOfFrame", kRequired, false},
    {kEngine, "TavroEngine", "CharacterInfo", kRequired, false},
    {kEngine, "TavroEngine", "WWW", kOptional, false},
    {kEngine, "TavroEngine", "Mesh", kOptional, false},
    {kEngine, "TavroEngine", "Coroutine", kRequired, false},
    {kEngine, "TavroEngine", "Collision", kOptional, false},
    {kEngine, "TavroEngine", "ContactPoint", kOptional, false},
    {kEngine, "TavroEngine", "ControllerColliderHit", kOptional, false},
    {kEngine, "TavroEngine", "Collision2D", kOptional, false},
    {kEngine, "TavroEngine", "ContactPoint2D", kOptional, false},
    {kEngine, "TavroEngine", "Object", kRequired, false},
    {kEngine, "TavroEngine", "Event", kRequired, false},
    {kEngine, "TavroEngine", "SerializeField", kRequired, false},
    {kEngine, "TavroEngine", "SerializePrivateVariables", kRequired, true},
    {kEngine, "TavroEngine", "HideInInspector", kRequired, true},
    {kEngine, "TavroEngine.Serialization", "FormerlySerializedAsAttribute", kOptional, true},
    {kEngine, "TavroEngine", "ISerializationCallbackReceiver", kRequired, false},
    {kEngine, "TavroEngine", "RPC", kOptional, false},
    {kEngine, "TavroEngine", "HostData", kOptional, false},
    {kEngine, "TavroEngine", "BitStream", kOptional, false},
    {kEngine, "TavroEngine", "NetworkPlayer", kOptional, false},
    {kEngine, "TavroEngine", "NetworkViewID", kOptional, false},
    {kEngine, "TavroEngine", "NetworkMessageInfo", kOptional, false},
    {kEngine, "TavroEngine", "GUIStyle", kRequired, false},
    {kEngine, "TavroEngine", "TextGenerator", kRequired, false},
    {kEngine, "TavroEngine", "AnimationCurve", kRequired, false},
    {kEngine, "TavroEngine", "BoneWeight", kRequired, false},
    {kEngine, "TavroEngine", "Terrain", kOptional, false},
    {kEngine, "TavroEngine", "DetailPrototype", kOptional, false},
    {kEngine, "TavroEngine", "TreePrototype", kOptional, false},
    {kEngine, "TavroEngine", "TreeInstance", kOptional, false},
    {kEngine, "TavroEngine", "SplatPrototype", kOptional, false},
    {kEngine, "TavroEngine", "AnimationEvent", kRequired, false},
    {kEngine, "TavroEngine", "AssetBundleRequest", kRequired, false},
    {kEngine, "TavroEngine", "ResourceRequest", kRequired, false},
    {kEngine, "TavroEngine", "AsyncOperation", kRequired, false},
    {kEngine, "TavroEngine", "AssetBundleCreateRequest", kRequired, false},
    {kEngine, "TavroEngine", "CacheIndex", kRequired, false},
    {kEngine, "TavroEngine", "CachedFile", kOptional, false},
    {kEngine, "TavroEngine", "Keyframe", kRequired, false},
    {kEngine, "TavroEngine", "Event", kRequired, false},
    {kEngine, "TavroEngine", "ImageEffectOpaque", kOptional, false},
    {kEngine, "TavroEngine", "ImageEffectTransformsToLDR", kOptional, false},
    {kCore, "System.Collections", "IEnumerator", kRequired, false},
    {kCore, "System", "Object", kRequired, false},
    {kCore, "System", "String", kRequired, false},
    {kCore, "System", "Int32", kRequired, false},
    {kCore, "System", "Int64", kRequired, false},
    {kCore, "System", "Single", kRequired, false},
    {kCore, "System", "Double", kRequired, false},
    {kCore, "System", "Byte", kRequired, false},
    {kCore, "System", "IntPtr", kRequired, false},
    {kCore, "System", "UInt16", kRequired, false},
    {kCore, "System", "UInt32", kRequired, false},
    {kCore, "System", "Int16", kRequired, false},
    {kCore, "System", "Boolean", kRequired, false},
    {kCore, "System", "MulticastDelegate", kRequired, false},
    {kCore, "System", "Enum", kRequired, false},
    {kEngine, "TavroEngine", "Gradient", kRequired, false},
    {kEngine, "TavroEngine", "GradientColorKey", kRequired, false},
    {kEngine, "TavroEngine", "GradientAlphaKey", kRequired, false},
    {kEngine, "TavroEngine", "ProceduralPropertyDescription", kOptional, false},
    {kEngine, "TavroEngine", "AnimatorStateInfo", kRequired, false},
    {kEngine, "TavroEngine", "AnimatorTransitionInfo", kRequired, false},
    {kEngine, "TavroEngine", "AnimationInfo", kRequired, false},
    {kEngine, "TavroEngine", "SkeletonBone", kRequired, false},
    {kEngine, "TavroEngine", "HumanBone", kRequired, false},
    {kEngine, "TavroEngine", "UIVertex", kRequired, false},
    {kEngine, "TavroEngine", "UICharInfo", kRequired, false},
    {kEngine, "TavroEngine", "UILineInfo", kRequired, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", kRequired, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementData", kRequired, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", kRequired, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcScoreData", kRequired, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcUserProfileData", kRequired, false},
    {kEngine, "TavroEngine", "WebCamDevice", kOptional, false},
    {kEngine, "TavroEngine", "Display", kRequired, false},
    {kEngine, "TavroEngine", "ADBannerView", kOptional, false},
    {kEngine, "TavroEngine", "ADInterstitialAd", kOptional, false},
    {kEngine, "TavroEngine", "LocalNotification", kOptional, false},
    {kEngine, "TavroEngine", "RemoteNotification", kOptional, false},
};

const MethodRow kMethodRows[] = {
    {kEngine, "TavroEngine", "Font", "InvokeTextureRebuilt_Internal", kRequired},
    {kEngine, "TavroEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", kRequired},
    {kEngine, "TavroEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", kRequired},
    {kEngine, "TavroEngine", "AttributeHelperEngine", "GetRequiredComponents", kRequired},
    {kEngine, "TavroEngine", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", kRequired},
    {kEngine, "TavroEngine", "SetupCoroutine", "InvokeMember", kRequired},
    {kEngine, "TavroEngine", "SetupCoroutine", "InvokeStatic", kRequired},
    {kEngine, "TavroEngine", "AttributeHelperEngine", "CheckIsEditorScript", kRequired},
    {kEngine, "TavroEngine", "StackTraceUtility", "ExtractStackTrace", kRequired},
    {kEngine, "TavroEngine", "StackTraceUtility", "PostprocessStacktrace", kRequired},
    {kCore, "System.Collections", "IEnumerator", "MoveNext", kRequired},
    {kEngine, "TavroEngine", "Application", "CallLogCallback", kRequired},
    {kCore, "System.Collections", "IEnumerator", "get_Current", kRequired},
    {kCore, "System", "IDisposable", "Dispose", kRequired},
    {kEngine, "TavroEngine", "GUIUtility", "BeginGUI", kRequired},
    {kEngine, "TavroEngine", "GUIUtility", "EndGUI", kRequired},
    // Windows call it natively (GUI::Window): its window function is a delegate, which no call by name passes.
    {kEngine, "TavroEngine", "GUI", "CallWindowDelegate", kOptional},
    {kEngine, "TavroEngine", "Event", "Internal_MakeMasterEventCurrent", kRequired},
    {kEngine, "TavroEngine", "SendMouseEvents", "DoSendMouseEvents", kRequired},
    {kEngine, "TavroEngine", "StackTraceUtility", "SetProjectFolder", kRequired},
    {kEngine, "TavroEngine", "Display", "RecreateDisplayList", kRequired},
    {kEngine, "TavroEngine", "Display", "FireDisplaysUpdated", kRequired},
    {kEngine, "TavroEngine", "ADBannerView", "FireBannerWasClicked", kOptional},
    {kEngine, "TavroEngine", "ADBannerView", "FireBannerWasLoaded", kOptional},
    {kEngine, "TavroEngine", "ADInterstitialAd", "FireInterstitialWasLoaded", kOptional},
};

std::string FullName(const char* namespaceName, const char* name) {
    return namespaceName[0] != '\0' ? std::string(namespaceName) + "." + name : std::string(name);
}

bool s_Filled = false;

} // namespace

const ScriptClass* CommonScriptingClasses::GetClass(std::string_view fullName) const {
    auto found = classes.find(fullName);
    return found != classes.end() ? found->second : nullptr;
}

const ScriptMethod* CommonScriptingClasses::GetMethod(std::string_view classFullName,
                                                      std::string_view methodName) const {
    std::string key(classFullName);
    key += ".";
    key += methodName;
    auto found = methods.find(key);
    return found != methods.end() ? found->second : nullptr;
}

CommonScriptingClasses& GetCommonScriptingClasses() {
    static CommonScriptingClasses* common = new CommonScriptingClasses();
    if (!s_Filled) {
        s_Filled = true;
        FillCommonScriptingClasses(false);
    }
    return *common;
}

void FillCommonScriptingClasses(bool reportMissing) {
    s_Filled = true;
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    common = CommonScriptingClasses();
    for (const ClassRow& row : kClassRows) {
        const ScriptClass* klass = row.firstImageOnly
                                       ? ScriptingFindEngineClass(row.name, true, row.namespaceName)
                                       : ScriptingClassFromName(row.assembly, row.namespaceName, row.name);
        if (klass == nullptr && row.need == kRequired && reportMissing) {
            char message[512];
            std::snprintf(message, sizeof(message), "Unable to find type [%s]%s.%s", row.assembly, row.namespaceName,
                          row.name);
            ErrorString(message);
        }
        common.classes[FullName(row.namespaceName, row.name)] = klass;
    }
    for (const MethodRow& row : kMethodRows) {
        const ScriptMethod* method =
            FindScriptingMethodByClassName(row.assembly, row.namespaceName, row.className, row.methodName, 0);
        if (method == nullptr && row.need == kRequired && reportMissing) {
            char message[512];
            std::snprintf(message, sizeof(message), "Unable to find method %s in [%s]%s.%s", row.methodName,
                          row.assembly, row.namespaceName, row.className);
            ErrorString(message);
        }
        common.methods[FullName(row.namespaceName, row.className) + "." + row.methodName] = method;
    }
    common.scriptBehaviour = common.GetClass("TavroEngine.ScriptBehaviour");
    common.component = common.GetClass("TavroEngine.Component");
    common.scriptableObject = common.GetClass("TavroEngine.ScriptableObject");
    common.engineObject = common.GetClass("TavroEngine.Object");
    common.camera = common.GetClass("TavroEngine.Camera");
    common.renderTexture = common.GetClass("TavroEngine.RenderTexture");
    common.waitForSeconds = common.GetClass("TavroEngine.WaitForSeconds");
    common.waitForFixedUpdate = common.GetClass("TavroEngine.WaitForFixedUpdate");
    common.waitForEndOfFrame = common.GetClass("TavroEngine.WaitForEndOfFrame");
    common.coroutine = common.GetClass("TavroEngine.Coroutine");
    common.www = common.GetClass("TavroEngine.WWW");
    common.asyncOperation = common.GetClass("TavroEngine.AsyncOperation");
    common.collision = common.GetClass("TavroEngine.Collision");
    common.collision2D = common.GetClass("TavroEngine.Collision2D");
    common.bitStream = common.GetClass("TavroEngine.BitStream");
    common.networkMessageInfo = common.GetClass("TavroEngine.NetworkMessageInfo");
    common.imageEffectOpaque = common.GetClass("TavroEngine.ImageEffectOpaque");
    common.imageEffectTransformsToLDR = common.GetClass("TavroEngine.ImageEffectTransformsToLDR");
    common.iEnumerator = common.GetClass("System.Collections.IEnumerator");
    common.systemObject = common.GetClass("System.Object");
    common.systemString = common.GetClass("System.String");
    common.int32 = common.GetClass("System.Int32");
    common.floatSingleArray = &System::Array<float>::StaticClass();
    common.single = common.GetClass("System.Single");
    common.boolean = common.GetClass("System.Boolean");
}
