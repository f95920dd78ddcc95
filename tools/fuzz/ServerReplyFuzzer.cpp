// libFuzzer target: game-server replies. The first byte picks what the rest is:
//   0  the inflated-side of a reply body: it is sealed with the payload key as a server would, then decoded by the
//      client's cipher (AES, raw inflate under its cap), parsed, framed (result code, version, time) and, for
//      code 0, its "result" read by the launch response;
//   1  the raw DEFLATE stream of a session "result": sealed with the shared key, Base64-encoded and decoded by the
//      session layer, then read by the launch response;
//   2  reply bytes as received (mostly refused by the cipher: lengths, padding, DEFLATE).
// Every failure must be a script exception or an empty result; nothing may crash, hang or read out of bounds.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/session/gv.h"
#include "game/data/util/TextBase64.h"
#include "game/network/DefaultHttpRequest.h"
#include "game/network/Responses.h"
#include "game/network/transport/Cipher.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
const char* kFuzzSharedKey = "0123456789abcdef";

// The launch response reads a result without touching the database.
void ReadResult(const ReplyMap& result) {
    ReplyMap frame;
    frame.Set("app_version", "1");
    frame.Set("result_code", 0);
    frame.Set("server_time", "");
    Tovrin1::Network::DefaultField field(&frame);
    Tovrin1::Network::LaunchResponse launch;
    int completions = 0;
    launch.success([&completions] { ++completions; }, field, result);
    if (completions != 1)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 1)
        return 0;
    if (!gv::Instance())
        gv::Create();
    gv::Instance()->SharedKey = std::string(kFuzzSharedKey);
    if (!Cipher::Instance())
        Cipher::Create(std::string("3e81a2c7d09b4f6e"));
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    TavroLibs::Cryptography::AesCryptObject payload("3e81a2c7d09b4f6e", "3e81a2c7d09b4f6e");
    TavroLibs::Cryptography::AesCryptObject session(kFuzzSharedKey, kFuzzSharedKey);
    auto request = std::make_shared<TavroLibs::Network::ContainerHttpRequest>("http://127.0.0.1/fuzz");
    Tovrin1::Network::CipherHttpRequest layer(request, nullptr);
    try {
        std::shared_ptr<ReplyMap> result;
        if (data[0] % 3 == 1) {
            std::vector<uint8_t> sealed = session.encryptBytes(rest);
            std::string text(sealed.begin(), sealed.end());
            result = layer.getResult(ReplyValue(TavroLibs::Base64Encode(text)));
        } else {
            std::vector<uint8_t> body =
                data[0] % 3 == 0 ? payload.encryptBytes(rest) : std::vector<uint8_t>(rest.begin(), rest.end());
            std::optional<std::string> text = Cipher::Instance()->decode(body);
            if (!text)
                return 0;
            std::shared_ptr<ReplyMap> parsed = Tovrin1::Network::ParseReplyObject(*text);
            Tovrin1::Network::DefaultField field(parsed.get());
            if (field.Code != 0)
                return 0;
            result = std::make_shared<ReplyMap>(Reply::Map((*parsed)["result"]));
        }
        if (result)
            ReadResult(*result);
    } catch (const System::Exception&) {
    }
    return 0;
}
