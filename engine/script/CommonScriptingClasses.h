#pragma once

#include <map>
#include <string>
#include <string_view>

struct ScriptClass;
struct ScriptMethod;

// The script classes and methods the engine calls or tests by name, looked up once the script classes are known.
// The entries the host itself uses often have members; every row is also kept by full name ("TavroEngine.Camera";
// methods as "TavroEngine.GUIUtility.BeginGUI"). A missing entry is null, and every user checks it.
struct CommonScriptingClasses {
    const ScriptClass* scriptBehaviour = nullptr;
    const ScriptClass* component = nullptr;
    const ScriptClass* scriptableObject = nullptr;
    const ScriptClass* engineObject = nullptr; // TavroEngine.Object
    const ScriptClass* camera = nullptr;
    const ScriptClass* renderTexture = nullptr;
    const ScriptClass* waitForSeconds = nullptr;
    const ScriptClass* waitForFixedUpdate = nullptr;
    const ScriptClass* waitForEndOfFrame = nullptr;
    const ScriptClass* coroutine = nullptr;
    const ScriptClass* www = nullptr;
    const ScriptClass* asyncOperation = nullptr;
    const ScriptClass* collision = nullptr;
    const ScriptClass* collision2D = nullptr;
    const ScriptClass* bitStream = nullptr;
    const ScriptClass* networkMessageInfo = nullptr;
    const ScriptClass* imageEffectOpaque = nullptr;
    const ScriptClass* imageEffectTransformsToLDR = nullptr;
    const ScriptClass* iEnumerator = nullptr;
    const ScriptClass* systemObject = nullptr;
    const ScriptClass* systemString = nullptr;
    const ScriptClass* int32 = nullptr;
    const ScriptClass* single = nullptr;
    const ScriptClass* boolean = nullptr;
    const ScriptClass* floatSingleArray = nullptr; // the one-dimensional array of System.Single
    // Method entries the engine calls often, resolved from their rows once per fill.
    const ScriptMethod* iEnumeratorMoveNext = nullptr;
    const ScriptMethod* iEnumeratorGetCurrent = nullptr;
    const ScriptMethod* guiUtilityBeginGUI = nullptr;
    const ScriptMethod* guiUtilityEndGUI = nullptr;
    const ScriptMethod* guiCallWindowDelegate = nullptr;
    const ScriptMethod* getRequiredComponents = nullptr; // AttributeHelperEngine.GetRequiredComponents

    std::map<std::string, const ScriptClass*, std::less<>> classes;
    std::map<std::string, const ScriptMethod*, std::less<>> methods;

    const ScriptClass* GetClass(std::string_view fullName) const;
    const ScriptMethod* GetMethod(std::string_view classFullName, std::string_view methodName) const;
};

// The process-wide table. It fills itself silently on first use; the script manager fills it again after its
// assemblies are known, reporting the required entries that are missing.
CommonScriptingClasses& GetCommonScriptingClasses();
void FillCommonScriptingClasses(bool reportMissing);
