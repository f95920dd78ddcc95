#include "engine/script/CommonScriptingClasses.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClass.h"

namespace {

constexpr const char* kCore = kCoreLibraryAssembly;
constexpr const char* kEngine = TavroEngine::kEngineAssembly;

struct ClassRow {
    const char* assembly;
    const char* namespaceName;
    const char* name;
    bool required;
    bool firstImageOnly; // looked up in the first script image only
};

struct MethodRow {
    const char* namespaceName;
    const char* className;
    const char* methodName;
    bool required;
};

// Fill order as the engine has always looked them up. The helpers of the script API's own stack traces and the
// enumerator and disposable methods are native in this engine (ScriptingExceptions.h, IEnumerator) and have no
// rows.
const ClassRow kClassRows[] = {
    {kEngine, "TavroEngine", "ScriptBehaviour", true, false},
    {kEngine, "TavroEngine", "Component", true, false},
    {kEngine, "TavroEngine", "ScriptableObject", true, false},
    {kEngine, "TavroEngine", "Vector2", true, false},
    {kEngine, "TavroEngine", "Vector3", true, false},
    {kEngine, "TavroEngine", "Vector4", true, false},
    {kEngine, "TavroEngine", "Rect", true, false},
    {kEngine, "TavroEngine", "RectOffset", true, false},
    {kEngine, "TavroEngine", "Quaternion", true, false},
    {kEngine, "TavroEngine", "Matrix4x4", true, false},
    {kEngine, "TavroEngine", "Bounds", true, false},
    {kEngine, "TavroEngine", "Resolution", true, false},
    {kEngine, "TavroEngine", "Particle", true, false},
    {kEngine, "TavroEngine", "Color", true, false},
    {kEngine, "TavroEngine", "Color32", true, false},
    {kEngine, "TavroEngine", "RaycastHit", false, false},
    {kEngine, "TavroEngine", "RaycastHit2D", false, false},
    {kEngine, "TavroEngine", "AnimationState", false, false},
    {kEngine, "TavroEngine", "Collider", false, false},
    {kEngine, "TavroEngine", "Camera", true, false},
    {kEngine, "TavroEngine", "RenderTexture", true, false},
    {kEngine, "TavroEngine", "LayerMask", true, false},
    {kEngine, "TavroEngine", "WaitForSeconds", true, false},
    {kEngine, "TavroEngine", "WaitForFixedUpdate", true, false},
    {kEngine, "TavroEngine", "WaitForEndOfFrame", true, false},
    {kEngine, "TavroEngine", "CharacterInfo", true, false},
    {kEngine, "TavroEngine", "WWW", false, false},
    {kEngine, "TavroEngine", "Mesh", false, false},
    {kEngine, "TavroEngine", "Coroutine", true, false},
    {kEngine, "TavroEngine", "Collision", false, false},
    {kEngine, "TavroEngine", "ContactPoint", false, false},
    {kEngine, "TavroEngine", "ControllerColliderHit", false, false},
    {kEngine, "TavroEngine", "Collision2D", false, false},
    {kEngine, "TavroEngine", "ContactPoint2D", false, false},
    {kEngine, "TavroEngine", "Object", true, false},
    {kEngine, "TavroEngine", "Event", true, false},
    {kEngine, "TavroEngine", "SerializeField", true, false},
    {kEngine, "TavroEngine", "SerializePrivateVariables", true, true},
    {kEngine, "TavroEngine", "HideInInspector", true, true},
    {kEngine, "TavroEngine.Serialization", "FormerlySerializedAsAttribute", false, true},
    {kEngine, "TavroEngine", "ISerializationCallbackReceiver", true, false},
    {kEngine, "TavroEngine", "RPC", false, false},
    {kEngine, "TavroEngine", "HostData", false, false},
    {kEngine, "TavroEngine", "BitStream", false, false},
    {kEngine, "TavroEngine", "NetworkPlayer", false, false},
    {kEngine, "TavroEngine", "NetworkViewID", false, false},
    {kEngine, "TavroEngine", "NetworkMessageInfo", false, false},
    {kEngine, "TavroEngine", "GUIStyle", true, false},
    {kEngine, "TavroEngine", "TextGenerator", true, false},
    {kEngine, "TavroEngine", "AnimationCurve", true, false},
    {kEngine, "TavroEngine", "BoneWeight", true, false},
    {kEngine, "TavroEngine", "Terrain", false, false},
    {kEngine, "TavroEngine", "DetailPrototype", false, false},
    {kEngine, "TavroEngine", "TreePrototype", false, false},
    {kEngine, "TavroEngine", "TreeInstance", false, false},
    {kEngine, "TavroEngine", "SplatPrototype", false, false},
    {kEngine, "TavroEngine", "AnimationEvent", true, false},
    {kEngine, "TavroEngine", "AssetBundleRequest", true, false},
    {kEngine, "TavroEngine", "ResourceRequest", true, false},
    {kEngine, "TavroEngine", "AsyncOperation", true, false},
    {kEngine, "TavroEngine", "AssetBundleCreateRequest", true, false},
    {kEngine, "TavroEngine", "CacheIndex", true, false},
    {kEngine, "TavroEngine", "CachedFile", false, false},
    {kEngine, "TavroEngine", "Keyframe", true, false},
    {kEngine, "TavroEngine", "ImageEffectOpaque", false, false},
    {kEngine, "TavroEngine", "ImageEffectTransformsToLDR", false, false},
    {kCore, "System.Collections", "IEnumerator", true, false},
    {kCore, "System", "Object", true, false},
    {kCore, "System", "String", true, false},
    {kCore, "System", "Int32", true, false},
    {kCore, "System", "Int64", true, false},
    {kCore, "System", "Single", true, false},
    {kCore, "System", "Double", true, false},
    {kCore, "System", "Byte", true, false},
    {kCore, "System", "IntPtr", true, false},
    {kCore, "System", "UInt16", true, false},
    {kCore, "System", "UInt32", true, false},
    {kCore, "System", "Int16", true, false},
    {kCore, "System", "Boolean", true, false},
    {kCore, "System", "MulticastDelegate", true, false},
    {kCore, "System", "Enum", true, false},
    {kEngine, "TavroEngine", "Gradient", true, false},
    {kEngine, "TavroEngine", "GradientColorKey", true, false},
    {kEngine, "TavroEngine", "GradientAlphaKey", true, false},
    {kEngine, "TavroEngine", "ProceduralPropertyDescription", false, false},
    {kEngine, "TavroEngine", "AnimatorStateInfo", true, false},
    {kEngine, "TavroEngine", "AnimatorTransitionInfo", true, false},
    {kEngine, "TavroEngine", "AnimationInfo", true, false},
    {kEngine, "TavroEngine", "SkeletonBone", true, false},
    {kEngine, "TavroEngine", "HumanBone", true, false},
    {kEngine, "TavroEngine", "UIVertex", true, false},
    {kEngine, "TavroEngine", "UICharInfo", true, false},
    {kEngine, "TavroEngine", "UILineInfo", true, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", true, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementData", true, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", true, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcScoreData", true, false},
    {kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcUserProfileData", true, false},
    {kEngine, "TavroEngine", "WebCamDevice", false, false},
    {kEngine, "TavroEngine", "Display", true, false},
    {kEngine, "TavroEngine", "ADBannerView", false, false},
    {kEngine, "TavroEngine", "ADInterstitialAd", false, false},
    {kEngine, "TavroEngine", "LocalNotification", false, false},
    {kEngine, "TavroEngine", "RemoteNotification", false, false},
};

const MethodRow kMethodRows[] = {
    {"TavroEngine", "Font", "InvokeTextureRebuilt_Internal", true},
    {"TavroEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", true},
    {"TavroEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", true},
    {"TavroEngine", "AttributeHelperEngine", "GetRequiredComponents", true},
    {"TavroEngine", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", true},
    {"TavroEngine", "SetupCoroutine", "InvokeMember", true},
    {"TavroEngine", "SetupCoroutine", "InvokeStatic", true},
    {"TavroEngine", "AttributeHelperEngine", "CheckIsEditorScript", true},
    {"TavroEngine", "Application", "CallLogCallback", true},
    {"TavroEngine", "GUIUtility", "BeginGUI", true},
    {"TavroEngine", "GUIUtility", "EndGUI", true},
    {"TavroEngine", "GUI", "CallWindowDelegate", true},
    {"TavroEngine", "Event", "Internal_MakeMasterEventCurrent", true},
    {"TavroEngine", "SendMouseEvents", "DoSendMouseEvents", true},
    {"TavroEngine", "Display", "RecreateDisplayList", true},
    {"TavroEngine", "Display", "FireDisplaysUpdated", true},
    {"TavroEngine", "ADBannerView", "FireBannerWasClicked", false},
    {"TavroEngine", "ADBannerView", "FireBannerWasLoaded", false},
    {"TavroEngine", "ADInterstitialAd", "FireInterstitialWasLoaded", false},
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
        if (klass == nullptr && row.required && reportMissing) {
            char message[512];
            std::snprintf(message, sizeof(message), "Unable to find type [%s]%s.%s", row.assembly, row.namespaceName,
                          row.name);
            ErrorString(message);
        }
        common.classes[FullName(row.namespaceName, row.name)] = klass;
    }
    for (const MethodRow& row : kMethodRows) {
        const ScriptMethod* method =
            FindScriptingMethodByClassName(kEngine, row.namespaceName, row.className, row.methodName, 0);
        if (method == nullptr && row.required && reportMissing) {
            char message[512];
            std::snprintf(message, sizeof(message), "Unable to find method %s in [%s]%s.%s", row.methodName, kEngine,
                          row.namespaceName, row.className);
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
    common.single = common.GetClass("System.Single");
    common.boolean = common.GetClass("System.Boolean");
}
