/*
 * Connects script-side WWW and Caching calls to native code. A wrapper keeps its request as an
 * integer in m_Ptr, where 0 means no request, and owns one reference to it. InitWWW and
 * CreateCached put a request there through Store, the accessors fetch it through Self, which
 * raises once it is gone, and DestroyWWW gives the reference back. The caching functions hold no
 * state here and forward to the caching manager. Scripts reach any of this only after
 * RegisterWWWBindings has run.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/bundles/CachingManager.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
#include "engine/render/ImageTexture.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/WWW.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/runtime/Array.h"

namespace {

using Wrapper = TavroEngine::WWW;

const char* const kCachedDataError = "WWWCached data can only be accessed using the assetBundle property!";

::WWW* Request(const Wrapper* self) {
    // A null wrapper and a wrapper whose m_Ptr is 0 give the same null result, so callers test for
    // one case only.
    return self != nullptr ? reinterpret_cast<::WWW*>(self->m_Ptr) : nullptr;
}

::WWW& Self(const Wrapper* self) {
    ::WWW* request = Request(self);
    // Accessors dereference the result without a test of their own, so an empty wrapper has to be
    // stopped here.
    if (request == nullptr)
        RaiseNullException("WWW class has already been disposed.");
    return *request;
}

// A wrapper that starts a second request lets go of its first one.
void Store(Wrapper* self, ::WWW* request) {
    // The new request already exists when this runs, because callers build it as the argument. The
    // old one is therefore dropped only after its replacement has been made.
    if (::WWW* previous = Request(self))
        previous->Release();
    self->m_Ptr = reinterpret_cast<intptr_t>(request);
}

void InitWWW(Wrapper* self, System::String url, System::ByteArray* postData, TavroEngine::StringArray* headers) {
    NullCheckArgument(self);
    const std::string urlText = ToUTF8(url);
    WWWHeaderMap map;
    // Missing headers count as zero pairs. When a name occurs twice, the later value replaces the
    // earlier one in the map.
    const int32_t count = headers != nullptr ? headers->Length() : 0;
    // Name, value pairs; an odd last element is ignored.
    for (int32_t i = 0; i + 1 < count; i += 2)
        map[ToUTF8((*headers)[i])] = ToUTF8((*headers)[i + 1]);
    const void* data = nullptr;
    // A length of -1 means that no post data was given. An empty array gives length 0 with null
    // data instead, so Create can tell an absent body from an empty one.
    int32_t length = -1;
    if (postData != nullptr) {
        data = postData->Length() > 0 ? postData->Data() : nullptr;
        length = postData->Length();
    }
    Store(self, ::WWW::Create(urlText.c_str(), data, length, map, 1));
}

// Bound to the script constructor, this makes the cached kind of request, whose contents get_bytes
// and GetTexture refuse to hand out.
void CreateCached(Wrapper* self, System::String url, int32_t version, uint32_t crc) {
    NullCheckArgument(self);
    const std::string urlText = ToUTF8(url);
    Store(self, TAVRO_NEW(WWWCached, kMemNetwork)(urlText.c_str(), version, crc));
}

void DestroyWWW(Wrapper* self, bool cancel) {
    ::WWW* request = Request(self);
    if (request == nullptr)
        return;
    // Clearing the pointer first makes a second DestroyWWW return at the null test above, so the
    // reference is released once.
    self->m_Ptr = 0;
    // Cancel has to come before Release, which may drop the last reference and end the request's
    // life.
    if (cancel)
        request->Cancel();
    request->Release();
}

bool get_isDone(Wrapper* self) {
    return ::WWW::IsDone(Self(self));
}

float get_progress(Wrapper* self) {
    return Self(self).GetProgress();
}

System::String get_url(Wrapper* self) {
    return ScriptingStringNew(Self(self).GetUrl());
}

System::String get_error(Wrapper* self) {
    const char* error = Self(self).GetError();
    // Without an error, script gets a default-constructed String, and the null pointer never
    // reaches the string conversion.
    return error != nullptr ? ScriptingStringNew(error) : System::String();
}

System::String get_responseHeadersString(Wrapper* self) {
    const std::string headers = Self(self).GetResponseHeaders();
    // The length is passed along, so the text is not measured by looking for a terminator.
    return ScriptingStringNewLength(headers.data(), headers.size());
}

// A new array with one reference, which the script API takes over.
System::ByteArray* get_bytes(Wrapper* self) {
    ::WWW& request = Self(self);
    if (request.GetType() == ::WWW::kCached) {
        ErrorString(kCachedDataError);
        return nullptr;
    }
    if (request.GetSecurityPolicy() != ::WWW::kSecurityPolicyGranted)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    // Before the download has finished the data is null and the size 0, so script receives an
    // array of zero elements, not null.
    const uint8_t* data = request.HasDownloaded() ? request.GetData() : nullptr;
    const size_t size = data != nullptr ? request.GetSize() : 0;
    Ref<System::ByteArray> bytes = NewScriptingArray<uint8_t>(int32_t(size));
    std::copy(data, data + size, ScriptingArrayElements(*bytes));
    return bytes.Detach();
}

TavroEngine::Object* GetTexture(Wrapper* self, bool markNonReadable) {
    ::WWW& request = Self(self);
    if (request.GetType() == ::WWW::kCached) {
        ErrorString(kCachedDataError);
        return nullptr;
    }
    // Unlike get_bytes, a missing policy does not raise here: the texture is still made, and the
    // loader is told that its pixels may not be read.
    const bool readAllowed = request.GetSecurityPolicy() == ::WWW::kSecurityPolicyGranted;
    Object* texture;
    if (!request.HasDownloaded())
        texture = LoadImageIntoNewTexture(nullptr, 0, markNonReadable, readAllowed);
    else
        texture = LoadImageIntoNewTexture(request.GetData(), request.GetSize(), markNonReadable, readAllowed);
    // Pixels of such a texture could be read back once drawn, so screen reading is turned off too.
    // The switch is not tied to this texture, and nothing here turns it on again.
    if (texture != nullptr && !readAllowed)
        SetScreenReadAllowed(false);
    return GetScriptingWrapper(texture);
}

// Has no test for the cached kind, since this is the one way to the data of such a request.
TavroEngine::Object* get_assetBundle(Wrapper* self) {
    return GetScriptingWrapper(Self(self).GetAssetBundle());
}

// --- Caching -------------------------------------------------------------------------------------------------------

bool CleanCache() {
    return GetCachingManager().CleanCache();
}

int64_t get_spaceFree() {
    return GetCachingManager().GetSpaceFree();
}

int64_t get_maximumAvailableDiskSpace() {
    return GetCachingManager().GetMaximumAvailableDiskSpace();
}

int64_t get_spaceOccupied() {
    return GetCachingManager().GetSpaceOccupied();
}

int32_t get_expirationDelay() {
    return GetCachingManager().GetExpirationDelay();
}

bool get_enabled() {
    return GetCachingManager().GetEnabled();
}

bool get_ready() {
    return GetCachingManager().GetReady();
}

} // namespace

void RegisterWWWBindings() {
    // Each name has to match the script-side declaration, and the function's parameters have to
    // match that method's, with the wrapper first for instance methods.
    RegisterInternalCall("TavroEngine.WWW::InitWWW", &InitWWW);
    RegisterInternalCall("TavroEngine.WWW::.ctor", &CreateCached);
    RegisterInternalCall("TavroEngine.WWW::DestroyWWW", &DestroyWWW);
    RegisterInternalCall("TavroEngine.WWW::get_isDone", &get_isDone);
    RegisterInternalCall("TavroEngine.WWW::get_progress", &get_progress);
    RegisterInternalCall("TavroEngine.WWW::get_url", &get_url);
    RegisterInternalCall("TavroEngine.WWW::get_error", &get_error);
    RegisterInternalCall("TavroEngine.WWW::get_responseHeadersString", &get_responseHeadersString);
    RegisterInternalCall("TavroEngine.WWW::get_bytes", &get_bytes);
    RegisterInternalCall("TavroEngine.WWW::GetTexture", &GetTexture);
    RegisterInternalCall("TavroEngine.WWW::get_assetBundle", &get_assetBundle);

    RegisterInternalCall("TavroEngine.Caching::CleanCache", &CleanCache);
    RegisterInternalCall("TavroEngine.Caching::get_spaceFree", &get_spaceFree);
    RegisterInternalCall("TavroEngine.Caching::get_maximumAvailableDiskSpace", &get_maximumAvailableDiskSpace);
    RegisterInternalCall("TavroEngine.Caching::get_spaceOccupied", &get_spaceOccupied);
    RegisterInternalCall("TavroEngine.Caching::get_expirationDelay", &get_expirationDelay);
    RegisterInternalCall("TavroEngine.Caching::get_enabled", &get_enabled);
    RegisterInternalCall("TavroEngine.Caching::get_ready", &get_ready);
}
