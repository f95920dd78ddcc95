/*
 * Resolves a fixed table of script classes and methods by name and caches the pointers in one
 * process-wide CommonScriptingClasses object. Each fill resets that object, walks kRows from top
 * to bottom, stores every result under its full name in one of two maps, and then copies the
 * frequently used entries into named members. The first access through GetCommonScriptingClasses
 * triggers a silent fill; a later FillCommonScriptingClasses call rebuilds the same object in
 * place, so references to it stay valid while the pointers inside may change. The two functions
 * call each other, and s_Filled keeps them from recursing.
 */
#include "engine/script/CommonScriptingClasses.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"

namespace {

// The assembly names serve twice: the by-name lookups take them as an argument, and the messages
// about missing entries print them in square brackets.
constexpr const char* kCore = kCoreLibraryAssembly;
constexpr const char* kEngine = TavroEngine::kEngineAssembly;

// What a missing row means: a required row is reported, an optional one stays null silently.
enum Need : uint8_t { kOptional, kRequired };

// A class row, or a method row (looked up by class name, in the class and its bases, any parameter count).
struct Row {
    // A class row with firstImageOnly set does not pass this name to its lookup; it then appears
    // only in the error message.
    const char* assembly;
    const char* namespaceName;
    // In a method row this is the class the search starts from, and the method is cached under
    // this name even when a base class supplies it.
    const char* className;
    // The fill loop tells the two kinds of row apart by this pointer alone, so a method row must
    // never carry null here.
    const char* methodName; // null for a class row
    // Affects reporting only. Missing entries of both kinds end up in the table in the same way,
    // as null.
    Need need;
    // Read for class rows only; method rows carry false.
    bool firstImageOnly; // a class looked up in the first script image only
};
// Gives the last argument of a row a readable name where a bare true would say little.
constexpr bool kFirstImageOnly = true;
// Because both row builders are constexpr, kRows is initialised at compile time and is ready even
// if another static initialiser asks for the common classes before main starts.
constexpr Row ClassRow(const char* assembly, const char* namespaceName, const char* name, Need need,
                       bool firstImageOnly = false) {
    return {assembly, namespaceName, name, nullptr, need, firstImageOnly};
}
// The class named here needs no class row of its own. Font, for example, has only a method row, so
// GetMethod can find its InvokeTextureRebuilt_Internal while GetClass("TavroEngine.Font") returns
// null.
constexpr Row MethodRow(const char* assembly, const char* namespaceName, const char* className, const char* methodName,
                        Need need) {
    return {assembly, namespaceName, className, methodName, need, false};
}

// The fixed fill order, classes and methods interleaved as the engine has always looked them up, so the reports of
// missing entries come in that order too.
const Row kRows[] = {
    ClassRow(kEngine, "TavroEngine", "ScriptBehaviour", kRequired),
    ClassRow(kEngine, "TavroEngine", "Component", kRequired),
    ClassRow(kEngine, "TavroEngine", "ScriptableObject", kRequired),
    ClassRow(kEngine, "TavroEngine", "Vector2", kRequired),
    ClassRow(kEngine, "TavroEngine", "Vector3", kRequired),
    ClassRow(kEngine, "TavroEngine", "Vector4", kRequired),
    ClassRow(kEngine, "TavroEngine", "Rect", kRequired),
    ClassRow(kEngine, "TavroEngine", "RectOffset", kRequired),
    ClassRow(kEngine, "TavroEngine", "Quaternion", kRequired),
    ClassRow(kEngine, "TavroEngine", "Matrix4x4", kRequired),
    ClassRow(kEngine, "TavroEngine", "Bounds", kRequired),
    ClassRow(kEngine, "TavroEngine", "Resolution", kRequired),
    ClassRow(kEngine, "TavroEngine", "Particle", kRequired),
    ClassRow(kEngine, "TavroEngine", "Color", kRequired),
    ClassRow(kEngine, "TavroEngine", "Color32", kRequired),
    ClassRow(kEngine, "TavroEngine", "RaycastHit", kOptional),
    ClassRow(kEngine, "TavroEngine", "RaycastHit2D", kOptional),
    ClassRow(kEngine, "TavroEngine", "AnimationState", kOptional),
    ClassRow(kEngine, "TavroEngine", "Collider", kOptional),
    ClassRow(kEngine, "TavroEngine", "Camera", kRequired),
    ClassRow(kEngine, "TavroEngine", "RenderTexture", kRequired),
    ClassRow(kEngine, "TavroEngine", "LayerMask", kRequired),
    ClassRow(kEngine, "TavroEngine", "WaitForSeconds", kRequired),
    ClassRow(kEngine, "TavroEngine", "WaitForFixedUpdate", kRequired),
    ClassRow(kEngine, "TavroEngine", "WaitForEndOfFrame", kRequired),
    ClassRow(kEngine, "TavroEngine", "CharacterInfo", kRequired),
    MethodRow(kEngine, "TavroEngine", "Font", "InvokeTextureRebuilt_Internal", kRequired),
    ClassRow(kEngine, "TavroEngine", "WWW", kOptional),
    ClassRow(kEngine, "TavroEngine", "Mesh", kOptional),
    ClassRow(kEngine, "TavroEngine", "Coroutine", kRequired),
    ClassRow(kEngine, "TavroEngine", "Collision", kOptional),
    ClassRow(kEngine, "TavroEngine", "ContactPoint", kOptional),
    ClassRow(kEngine, "TavroEngine", "ControllerColliderHit", kOptional),
    ClassRow(kEngine, "TavroEngine", "Collision2D", kOptional),
    ClassRow(kEngine, "TavroEngine", "ContactPoint2D", kOptional),
    ClassRow(kEngine, "TavroEngine", "Object", kRequired),
    ClassRow(kEngine, "TavroEngine", "Event", kRequired),
    ClassRow(kEngine, "TavroEngine", "SerializeField", kRequired),
    ClassRow(kEngine, "TavroEngine", "SerializePrivateVariables", kRequired, kFirstImageOnly),
    ClassRow(kEngine, "TavroEngine", "HideInInspector", kRequired, kFirstImageOnly),
    ClassRow(kEngine, "TavroEngine.Serialization", "FormerlySerializedAsAttribute", kOptional, kFirstImageOnly),
    ClassRow(kEngine, "TavroEngine", "ISerializationCallbackReceiver", kRequired),
    MethodRow(kEngine, "TavroEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", kRequired),
    MethodRow(kEngine, "TavroEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", kRequired),
    ClassRow(kEngine, "TavroEngine", "RPC", kOptional),
    ClassRow(kEngine, "TavroEngine", "HostData", kOptional),
    ClassRow(kEngine, "TavroEngine", "BitStream", kOptional),
    ClassRow(kEngine, "TavroEngine", "NetworkPlayer", kOptional),
    ClassRow(kEngine, "TavroEngine", "NetworkViewID", kOptional),
    ClassRow(kEngine, "TavroEngine", "NetworkMessageInfo", kOptional),
    ClassRow(kEngine, "TavroEngine", "GUIStyle", kRequired),
    ClassRow(kEngine, "TavroEngine", "TextGenerator", kRequired),
    ClassRow(kEngine, "TavroEngine", "AnimationCurve", kRequired),
    ClassRow(kEngine, "TavroEngine", "BoneWeight", kRequired),
    ClassRow(kEngine, "TavroEngine", "Terrain", kOptional),
    ClassRow(kEngine, "TavroEngine", "DetailPrototype", kOptional),
    ClassRow(kEngine, "TavroEngine", "TreePrototype", kOptional),
    ClassRow(kEngine, "TavroEngine", "TreeInstance", kOptional),
    ClassRow(kEngine, "TavroEngine", "SplatPrototype", kOptional),
    ClassRow(kEngine, "TavroEngine", "AnimationEvent", kRequired),
    ClassRow(kEngine, "TavroEngine", "AssetBundleRequest", kRequired),
    ClassRow(kEngine, "TavroEngine", "ResourceRequest", kRequired),
    ClassRow(kEngine, "TavroEngine", "AsyncOperation", kRequired),
    ClassRow(kEngine, "TavroEngine", "AssetBundleCreateRequest", kRequired),
    ClassRow(kEngine, "TavroEngine", "CacheIndex", kRequired),
    ClassRow(kEngine, "TavroEngine", "CachedFile", kOptional),
    ClassRow(kEngine, "TavroEngine", "Keyframe", kRequired),
    ClassRow(kEngine, "TavroEngine", "Event", kRequired),
    ClassRow(kEngine, "TavroEngine", "ImageEffectOpaque", kOptional),
    ClassRow(kEngine, "TavroEngine", "ImageEffectTransformsToLDR", kOptional),
    ClassRow(kCore, "System.Collections", "IEnumerator", kRequired),
    ClassRow(kCore, "System", "Object", kRequired),
    ClassRow(kCore, "System", "String", kRequired),
    ClassRow(kCore, "System", "Int32", kRequired),
    ClassRow(kCore, "System", "Int64", kRequired),
    ClassRow(kCore, "System", "Single", kRequired),
    ClassRow(kCore, "System", "Double", kRequired),
    ClassRow(kCore, "System", "Byte", kRequired),
    ClassRow(kCore, "System", "IntPtr", kRequired),
    ClassRow(kCore, "System", "UInt16", kRequired),
    ClassRow(kCore, "System", "UInt32", kRequired),
    ClassRow(kCore, "System", "Int16", kRequired),
    ClassRow(kCore, "System", "Boolean", kRequired),
    ClassRow(kCore, "System", "MulticastDelegate", kRequired),
    MethodRow(kEngine, "TavroEngine", "AttributeHelperEngine", "GetRequiredComponents", kRequired),
    MethodRow(kEngine, "TavroEngine", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", kRequired),
    MethodRow(kEngine, "TavroEngine", "SetupCoroutine", "InvokeMember", kRequired),
    MethodRow(kEngine, "TavroEngine", "SetupCoroutine", "InvokeStatic", kRequired),
    MethodRow(kEngine, "TavroEngine", "AttributeHelperEngine", "CheckIsEditorScript", kRequired),
    MethodRow(kEngine, "TavroEngine", "StackTraceUtility", "ExtractStackTrace", kRequired),
    MethodRow(kEngine, "TavroEngine", "StackTraceUtility", "ExtractStringFromExceptionInternal", kRequired),
    MethodRow(kEngine, "TavroEngine", "StackTraceUtility", "PostprocessStacktrace", kRequired),
    MethodRow(kCore, "System.Collections", "IEnumerator", "MoveNext", kRequired),
    MethodRow(kEngine, "TavroEngine", "Application", "CallLogCallback", kRequired),
    MethodRow(kCore, "System.Collections", "IEnumerator", "get_Current", kRequired),
    MethodRow(kCore, "System", "IDisposable", "Dispose", kRequired),
    MethodRow(kEngine, "TavroEngine", "GUIUtility", "BeginGUI", kRequired),
    MethodRow(kEngine, "TavroEngine", "GUIUtility", "EndGUI", kRequired),
    MethodRow(kEngine, "TavroEngine", "GUI", "CallWindowDelegate", kRequired),
    MethodRow(kEngine, "TavroEngine", "Event", "Internal_MakeMasterEventCurrent", kRequired),
    MethodRow(kEngine, "TavroEngine", "SendMouseEvents", "DoSendMouseEvents", kRequired),
    MethodRow(kEngine, "TavroEngine", "StackTraceUtility", "SetProjectFolder", kRequired),
    ClassRow(kCore, "System", "Enum", kRequired),
    ClassRow(kEngine, "TavroEngine", "Gradient", kRequired),
    ClassRow(kEngine, "TavroEngine", "GradientColorKey", kRequired),
    ClassRow(kEngine, "TavroEngine", "GradientAlphaKey", kRequired),
    ClassRow(kEngine, "TavroEngine", "ProceduralPropertyDescription", kOptional),
    ClassRow(kEngine, "TavroEngine", "AnimatorStateInfo", kRequired),
    ClassRow(kEngine, "TavroEngine", "AnimatorTransitionInfo", kRequired),
    ClassRow(kEngine, "TavroEngine", "AnimationInfo", kRequired),
    ClassRow(kEngine, "TavroEngine", "SkeletonBone", kRequired),
    ClassRow(kEngine, "TavroEngine", "HumanBone", kRequired),
    ClassRow(kEngine, "TavroEngine", "UIVertex", kRequired),
    ClassRow(kEngine, "TavroEngine", "UICharInfo", kRequired),
    ClassRow(kEngine, "TavroEngine", "UILineInfo", kRequired),
    ClassRow(kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", kRequired),
    ClassRow(kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementData", kRequired),
    ClassRow(kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", kRequired),
    ClassRow(kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcScoreData", kRequired),
    ClassRow(kEngine, "TavroEngine.SocialPlatforms.GameCenter", "GcUserProfileData", kRequired),
    ClassRow(kEngine, "TavroEngine", "WebCamDevice", kOptional),
    ClassRow(kEngine, "TavroEngine", "Display", kRequired),
    MethodRow(kEngine, "TavroEngine", "Display", "RecreateDisplayList", kRequired),
    MethodRow(kEngine, "TavroEngine", "Display", "FireDisplaysUpdated", kRequired),
    ClassRow(kEngine, "TavroEngine", "ADBannerView", kOptional),
    ClassRow(kEngine, "TavroEngine", "ADInterstitialAd", kOptional),
    MethodRow(kEngine, "TavroEngine", "ADBannerView", "FireBannerWasClicked", kOptional),
    MethodRow(kEngine, "TavroEngine", "ADBannerView", "FireBannerWasLoaded", kOptional),
    MethodRow(kEngine, "TavroEngine", "ADInterstitialAd", "FireInterstitialWasLoaded", kOptional),
    ClassRow(kEngine, "TavroEngine", "LocalNotification", kOptional),
    ClassRow(kEngine, "TavroEngine", "RemoteNotification", kOptional),
};

// Builds the key format that GetClass and GetMethod expect, so a change here must be matched in
// the lookup strings at the end of the fill. "System.Collections" and "IEnumerator" give
// "System.Collections.IEnumerator"; an empty namespace gives the bare class name with no leading
// dot.
std::string FullName(const char* namespaceName, const char* name) {
    return namespaceName[0] != '\0' ? std::string(namespaceName) + "." + name : std::string(name);
}

// Set before the lookups of a fill begin, so true means that a fill has started, not that it has
// finished. A call to GetCommonScriptingClasses made during a fill returns the partly filled table
// and does not start another fill.
bool s_Filled = false;

} // namespace

// Returns null both for a name that has no row and for a row whose class was not found; a caller
// can't tell the two apart. Names are case-sensitive and must include the namespace.
const ScriptClass* CommonScriptingClasses::GetClass(std::string_view fullName) const {
    // The map's transparent comparator, std::less<>, lets find take the string_view directly
    // without building a temporary std::string.
    auto found = classes.find(fullName);
    return found != classes.end() ? found->second : nullptr;
}

// Joins the two names into the key the fill stored: "System.Collections.IEnumerator" and
// "MoveNext" look up "System.Collections.IEnumerator.MoveNext". The class must be the one written
// in the row, since this function does no inheritance search of its own.
const ScriptMethod* CommonScriptingClasses::GetMethod(std::string_view classFullName,
                                                      std::string_view methodName) const {
    // Each call builds a string, which may allocate, so code that runs often is better served by
    // the method members resolved at the end of the fill.
    std::string key(classFullName);
    key += ".";
    key += methodName;
    auto found = methods.find(key);
    return found != methods.end() ? found->second : nullptr;
}

CommonScriptingClasses& GetCommonScriptingClasses() {
    // Allocated once and never deleted, so the table stays usable while other static objects are
    // destroyed at exit.
    static CommonScriptingClasses* common = new CommonScriptingClasses();
    if (!s_Filled) {
        s_Filled = true;
        // A first use may come before the script manager knows its assemblies. Required entries
        // that can't be found yet are left null without a message until a later fill finds them.
        FillCommonScriptingClasses(false);
    }
    return *common;
}

// Looks up every row again. The reportMissing argument affects only the log; the lookups and the
// stored results are the same either way. Pointers that callers copied out earlier are not
// updated, so they must be read again after a refill.
void FillCommonScriptingClasses(bool reportMissing) {
    // Must precede the call below. If this function is the first to run, a false flag would make
    // GetCommonScriptingClasses start a silent fill of its own, and the whole table would be
    // looked up twice.
    s_Filled = true;
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    // Assigning a fresh object nulls the members and empties both maps, so nothing from an earlier
    // fill survives if its class is no longer found. The named members then read as null until the
    // assignments after the loop have run.
    common = CommonScriptingClasses();
    for (const Row& row : kRows) {
        // snprintf cuts longer text to 511 characters plus the terminator, so a very long name
        // shortens the message instead of overrunning the buffer.
        char message[512];
        if (row.methodName == nullptr) {
            // The first-image lookup identifies the class by name and namespace, while the
            // ordinary one also takes the row's assembly.
            const ScriptClass* klass = row.firstImageOnly
                                           ? ScriptingFindEngineClass(row.className, true, row.namespaceName)
                                           : ScriptingClassFromName(row.assembly, row.namespaceName, row.className);
            // All three conditions must hold for a message. A missing Camera is logged in a
            // reporting fill but not in a silent one; a missing RaycastHit, an optional row, is
            // logged in neither.
            if (klass == nullptr && row.need == kRequired && reportMissing) {
                std::snprintf(message, sizeof(message), "Unable to find type [%s]%s.%s", row.assembly,
                              row.namespaceName, row.className);
                ErrorString(message);
            }
            // Stored even when null, so every class row has a key. A name that occurs in two rows,
            // as TavroEngine.Event does, writes the same key again and leaves one entry.
            common.classes[FullName(row.namespaceName, row.className)] = klass;
            continue;
        }
        const ScriptMethod* method =
            FindScriptingMethodByClassName(row.assembly, row.namespaceName, row.className, row.methodName, 0);
        // Each missing method is reported on its own, so BeginGUI and EndGUI of GUIUtility give
        // two messages if neither is found.
        if (method == nullptr && row.need == kRequired && reportMissing) {
            std::snprintf(message, sizeof(message), "Unable to find method %s in [%s]%s.%s", row.methodName,
                          row.assembly, row.namespaceName, row.className);
            ErrorString(message);
        }
        // The key has the shape GetMethod builds: full class name, a dot, method name. It holds no
        // parameter information, so a class can have only one entry per method name.
        common.methods[FullName(row.namespaceName, row.className) + "." + row.methodName] = method;
    }
    // The members are copied from the maps, so this block must run after the loop. A misspelt name
    // or one without a row gives null with no message, even in a reporting fill; a new member
    // therefore needs its row in kRows first.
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
    // This comes from an optional row: www, like collision and bitStream below, is null without
    // any log message when its class is absent.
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
    // The exception among the members: it comes from the runtime's own array template and has no
    // row, so it is never null and does not depend on what the lookups found.
    common.floatSingleArray = &System::Array<float>::StaticClass();
    common.single = common.GetClass("System.Single");
    common.boolean = common.GetClass("System.Boolean");
    // Resolving these once per fill spares their callers the key string that GetMethod builds on
    // each call.
    common.iEnumeratorMoveNext = common.GetMethod("System.Collections.IEnumerator", "MoveNext");
    common.iEnumeratorGetCurrent = common.GetMethod("System.Collections.IEnumerator", "get_Current");
    common.guiUtilityBeginGUI = common.GetMethod("TavroEngine.GUIUtility", "BeginGUI");
    common.guiUtilityEndGUI = common.GetMethod("TavroEngine.GUIUtility", "EndGUI");
    common.guiCallWindowDelegate = common.GetMethod("TavroEngine.GUI", "CallWindowDelegate");
    common.getRequiredComponents = common.GetMethod("TavroEngine.AttributeHelperEngine", "GetRequiredComponents");
}
