#include "game/uikit/Localization.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Resources.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/ByteReader.h"
#include "game/uikit/UIRoot.h"

#include <string>
#include <unordered_set>

using System::String;
using TavroEngine::PlayerPrefs;

namespace {
const String& LanguageKey() {
    static const String s(u"Language");
    return s;
}
const String& DefaultLanguage() {
    static const String s(u"English");
    return s;
}
const String& HeaderKey() {
    static const String s(u"KEY");
    return s;
}
const String& MobileSuffix() {
    static const String s(u" Mobile");
    return s;
}
String StoredLanguage() {
    return PlayerPrefs::GetString(LanguageKey(), DefaultLanguage());
}
// A store that refuses the value does not undo the selection: the language holds for this run and the refusal is
// reported.
void StoreLanguage(const String& language) {
    if (!PlayerPrefs::TrySetSetString(LanguageKey(), language))
        TavroEngine::Debug::LogWarning(String(u"Localization: the preference store refused the language '") + language +
                                       String(u"'"));
}
// Keys already reported missing (UTF-8), so each is logged once.
std::unordered_set<std::string>& ReportedKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
Obj<TavroEngine::TextAsset> BuiltinText(const String& name) {
    return TavroEngine::Resources::Load<TavroEngine::TextAsset>(name);
}
} // namespace

bool Localization::LoadCSV(const Obj<TavroEngine::TextAsset>& asset) {
    return asset != nullptr && LoadCSV(asset->bytes());
}

bool Localization::LoadCSV(std::string_view utf8) {
    return LoadCSV(MakeRef<Bytes>(utf8.begin(), utf8.end()));
}

bool Localization::LoadCSV(const Ref<Bytes>& bytes) {
    ByteReader reader(bytes);
    BetterList<String>* header = reader.ReadCSV();
    if (header == nullptr || header->size < 2)
        return false;
    (*header)[0] = HeaderKey();
    Ref<Row> languages = MakeRef<Row>(header->size - 1);
    for (int32_t i = 1; i < header->size; ++i)
        (*languages)[i - 1] = (*header)[i];
    mLanguages = std::move(languages);
    mDictionary->Clear();
    AddCSV(*header);
    while (BetterList<String>* row = reader.ReadCSV())
        AddCSV(*row);
    // A selected column is left alone and nobody is told: the new table is read through the column index selected
    // before (the game loads tables with the same columns, the full one before any screen shows its texts). Only a
    // language set while no table had its column is selected now: the game sets its language before the first
    // table is loaded, and setting the same name again does nothing, so it would never be read otherwise.
    if (mLanguageIndex == -1 && !String::IsNullOrEmpty(mLanguage) && mOldDictionary->Count() == 0)
        SelectLanguage(mLanguage);
    return true;
}

void Localization::AddCSV(const BetterList<String>& values) {
    if (values.size < 2)
        return;
    const String& key = values[0];
    Ref<Row> row = MakeRef<Row>(values.size - 1);
    for (int32_t i = 1; i < values.size; ++i)
        (*row)[i - 1] = values[i];
    try {
        mDictionary->Add(key, std::move(row));
    } catch (const System::Exception& e) {
        TavroEngine::Debug::LogError(String(u"Unable to add '") + key + String(u"' to the Localization dictionary.\n") +
                                     e.Message());
    }
}

bool Localization::SelectLanguage(const String& language) {
    mLanguageIndex = -1;
    Ref<Row> header;
    if (mDictionary->Count() == 0 || !mDictionary->TryGetValue(HeaderKey(), header))
        return false;
    for (int32_t i = 0; i < header->Length(); ++i) {
        if ((*header)[i] != language)
            continue;
        mOldDictionary->Clear();
        mLanguageIndex = i;
        mLanguage = language;
        StoreLanguage(language);
        BroadcastOnLocalize();
        return true;
    }
    return false;
}

bool Localization::LoadDictionary(const String& value) {
    Obj<TavroEngine::TextAsset> asset;
    if (!localizationHasBeenSet)
        asset = BuiltinText(String(u"Localization"));
    localizationHasBeenSet = true;
    if (asset != nullptr && LoadCSV(asset))
        return true;
    if (String::IsNullOrEmpty(value))
        return false;
    asset = BuiltinText(value);
    if (asset == nullptr)
        return false;
    Load(asset);
    return true;
}

bool Localization::LoadAndSelect(const String& value) {
    if (!String::IsNullOrEmpty(value)) {
        if (mDictionary->Count() == 0 && !LoadDictionary(value))
            return false;
        if (SelectLanguage(value))
            return true;
    }
    if (mOldDictionary->Count() > 0)
        return true;
    mOldDictionary->Clear();
    mDictionary->Clear();
    if (String::IsNullOrEmpty(value))
        PlayerPrefs::DeleteKey(LanguageKey());
    return false;
}

String Localization::language() {
    if (String::IsNullOrEmpty(mLanguage)) {
        const Ref<Row> languages = knownLanguages();
        // A header with the key column alone has no first language: the usual default then.
        const String fallback = languages != nullptr && languages->Length() > 0 ? (*languages)[0] : DefaultLanguage();
        mLanguage = PlayerPrefs::GetString(LanguageKey(), fallback);
        LoadAndSelect(mLanguage);
    }
    return mLanguage;
}

void Localization::set_language(const String& value) {
    if (mLanguage == value)
        return;
    mLanguage = value;
    LoadAndSelect(value);
}

Ref<Localization::Row> Localization::knownLanguages() {
    if (!localizationHasBeenSet)
        LoadDictionary(StoredLanguage());
    return mLanguages;
}

Ref<Localization::CSVDictionary> Localization::dictionary() {
    if (!localizationHasBeenSet)
        set_language(StoredLanguage());
    return mDictionary;
}

void Localization::set_dictionary(Ref<CSVDictionary> value) {
    localizationHasBeenSet = value != nullptr;
    mDictionary = value != nullptr ? std::move(value) : MakeRef<CSVDictionary>();
}

void Localization::Set(const String& languageName, Ref<StringDictionary> dictionary) {
    mLanguage = languageName;
    StoreLanguage(languageName);
    mOldDictionary = dictionary != nullptr ? std::move(dictionary) : MakeRef<StringDictionary>();
    localizationHasBeenSet = false;
    mLanguageIndex = -1;
    mLanguages = MakeRef<Row>(std::initializer_list<String>{languageName});
    BroadcastOnLocalize();
}

void Localization::Load(const Obj<TavroEngine::TextAsset>& asset) {
    if (asset == nullptr)
        return;
    Set(asset->name(), ByteReader(asset).ReadDictionary());
}

String Localization::Get(const String& key) {
    if (!localizationHasBeenSet)
        set_language(StoredLanguage());
    const String mobileKey = key + MobileSuffix();
    Ref<Row> row;
    String text;
    if (mLanguageIndex != -1 && mDictionary->TryGetValue(mobileKey, row)) {
        if (mLanguageIndex < row->Length())
            return (*row)[mLanguageIndex];
    } else if (mOldDictionary->TryGetValue(mobileKey, text)) {
        return text;
    }
    if (mLanguageIndex != -1 && mDictionary->TryGetValue(key, row)) {
        if (mLanguageIndex < row->Length())
            return (*row)[mLanguageIndex];
    } else if (mOldDictionary->TryGetValue(key, text)) {
        return text;
    }
    ReportMissing(key);
    return key;
}

// A screen that asks for a key no table holds shows the key itself; the log names it once, however often the
// screen asks (labels ask every time they refresh). An empty key is no text at all, not a missing one.
void Localization::ReportMissing(const String& key) {
    if (String::IsNullOrEmpty(key))
        return;
    if (ReportedKeys().insert(key.ToUTF8()).second)
        TavroEngine::Debug::LogWarning(String(u"missing text key: ") + key);
}

bool Localization::Exists(const String& key) {
    if (!localizationHasBeenSet)
        set_language(StoredLanguage());
    const String mobileKey = key + MobileSuffix();
    return mDictionary->ContainsKey(mobileKey) || mOldDictionary->ContainsKey(mobileKey) ||
           mDictionary->ContainsKey(key) || mOldDictionary->ContainsKey(key);
}

void Localization::Clear() {
    localizationHasBeenSet = false;
    mLanguages = nullptr;
    mOldDictionary = MakeRef<StringDictionary>();
    mDictionary = MakeRef<CSVDictionary>();
    mLanguageIndex = -1;
    mLanguage = nullptr;
    ReportedKeys().clear();
}

void Localization::BroadcastOnLocalize() {
    UIRoot::Broadcast(String(u"OnLocalize"));
}
