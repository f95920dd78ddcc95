// The hardware statistics report: its form (field order, escaping, flags, digest) and one report per installation
// as the local services server receives it.
#include "engine/player/HardwareStatistics.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdlib>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/WWW.h"
#include <map>
#include "tools/deviceservices/DeviceServicesServer.h"

namespace {

// The values are chosen to exercise the form's rules: the name and vendor hold characters that
// need escaping, gfxVersion ends with the driver text so that it gets cut, and the memory size has
// a fraction to lose.
HardwareStatisticsReport SampleReport() {
    HardwareStatisticsReport r;
    r.facts = {"iPhone OS 8.2", "ARMv7", 2, 1015, "0A1B-2C", "iPhone6,1"};
    r.gfxName = "A/B C";
    r.gfxVendor = "Vendor & Co";
    r.gfxVersion = "OpenGL ES 2.0 IMGSGX543-97.3";
    r.gfxDriver = "IMGSGX543-97.3";
    r.vramMB = 255.9f;
    r.screenWidth = 640;
    r.screenHeight = 1136;
    r.hasBuildSettings = true;
    r.appId = "com.example.game";
    r.build = "1.6.0";
    return r;
}

// Gives the digest as lower-case hex, two characters a byte, so the 16 bytes of an MD5 become 32
// characters. It takes the size from the length EVP_Digest reports, not from the larger buffer.
std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // Two hex digits and the terminating null.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

TEST(HardwareStatisticsFormTest, FieldsInOrderEscapedWithTheDigestOfTheSaltedFacts) {
    const std::string salt = "0123456789012345678901234567";
    const HardwareStatisticsReport r = SampleReport();
    // The digest covers the salt, uuid, os, cpu, gfxname, gfxvendor and gfxversion in that order,
    // which differs from the form's. It takes the texts before escaping ("A/B C", not "A%2fB+C")
    // but the version after the driver has been cut from it.
    const std::string digest =
        Md5Hex(salt + "0A1B-2C" + "iPhone OS 8.2" + "ARMv7" + "A/B C" + "Vendor & Co" + "OpenGL ES 2.0");
    // 255.9 MB of video memory is written as 255, cut and not rounded. The comma in the model
    // stays as it is.
    EXPECT_EQ(BuildHardwareStatisticsForm(r, salt),
              "os=iPhone+OS+8.2&cpu=ARMv7&gfxname=A%2fB+C&gfxvendor=Vendor+%26+Co&gfxversion=OpenGL+ES+2.0"
              "&gfxdriver=IMGSGX543-97.3&cpucount=2&ram=1015&vram=255&screen=640+x+1136&platform=8&flags=1073744066"
              "&hash=" + digest +
              "&appId=com.example.game&uuid=0A1B-2C&model=iPhone6,1&tavro=4.6.5f1&build=1.6.0");
}

TEST(HardwareStatisticsFormTest, EscapingVersionEditAndFlags) {
    // A space becomes "+", so a real plus must become "%2b" to stay distinct. The hex digits are
    // lower case, and text beyond ASCII is escaped byte by byte: the two UTF-8 bytes c3 a9 give
    // "%c3%a9".
    const std::pair<std::string, std::string> escapes[] = {
        {"a b", "a+b"}, {"@&;:<>=?\"'/\\!#%+", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
        {"\x01\x7f", "%01%7f"}, {"\xc3\xa9", "%c3%a9"}, {"-_.~()*", "-_.~()*"}};
    for (const auto& [in, out] : escapes)
        EXPECT_EQ(URLEscapeFormValue(in), out);

    struct Edit {
        const char* version;
        const char* driver;
        const char* edited;
    };
    // The driver is cut only together with a space before it: "ab D1 cd" loses " D1" and gives "ab
    // cd", while "D1 OpenGL" and "xD1" stay whole. An empty driver changes nothing.
    for (const Edit& e : {Edit{"OpenGL ES 2.0 D1", "D1", "OpenGL ES 2.0"}, Edit{"D1 OpenGL", "D1", "D1 OpenGL"},
                          Edit{"xD1", "D1", "xD1"}, Edit{"ab D1 cd", "D1", "ab cd"}, Edit{"v", "", "v"}})
        EXPECT_EQ(EditGfxVersion(e.version, e.driver), e.edited) << e.version;

    HardwareStatisticsReport r = SampleReport();
    // The two capabilities together add 50331648 to the flags, which is bits 24 and 25. The sample
    // report leaves both off, hence the smaller number in the form test.
    r.depthTextures = r.nativeShadowMaps = true;
    EXPECT_EQ(HardwareStatisticsFormFlags(r), 1124075714u);
    r.depthTextures = r.nativeShadowMaps = false;
    EXPECT_EQ(HardwareStatisticsFormFlags(r), 1073744066u);

    // The build text is escaped like the device's texts, so that a service decoding the form reads it as it is.
    r.build = "1.0+b2&x";
    const std::string form = BuildHardwareStatisticsForm(r, "0123456789012345678901234567");
    // The build is the last field, so the text from the last "&build=" to the end is its whole
    // value. A bare "&" in it would have begun another field.
    EXPECT_EQ(form.substr(form.rfind("&build=")), "&build=1.0%2bb2%26x");
}

// Preferences in memory, as a platform's store would keep them.
std::map<std::string, std::string>& HwStatsPrefs() {
    // One map for the whole process: the store's lambdas capture nothing and reach it through this
    // function.
    static std::map<std::string, std::string> prefs;
    return prefs;
}

// Runs the real sending path against a local server, with the preferences held in memory. gtest
// builds a new fixture for each test, so the server's list of reports starts empty, while the
// preferences have to be cleared by hand.
class HardwareStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A "StatsDone" left by an earlier test would make the installation look as if it had
        // already reported.
        HwStatsPrefs().clear();
        PlayerPrefs::Store store;
        store.getString = [](const char* key, std::string* value) {
            // Looks up with find, since operator[] would add an empty entry that hasKey then
            // counts as present.
            auto it = HwStatsPrefs().find(key);
            if (it == HwStatsPrefs().end())
                return false;
            *value = it->second;
            return true;
        };
        store.setString = [](const char* key, const char* value) {
            HwStatsPrefs()[key] = value;
            return true;
        };
        store.hasKey = [](const char* key) { return HwStatsPrefs().count(key) != 0; };
        PlayerPrefs::SetStore(&store);
        InitializeWebRequests();
    }
    void TearDown() override {
        // The request goes first, while the server is still up: members are destroyed after
        // TearDown.
        ReleaseHardwareStatisticsRequest();
        ResetHardwareStatisticsSettings();
        PlayerPrefs::SetStore(nullptr);
        UpdateWebRequests();
    }
    // Drives the request by hand, as the player's loop would: the transport moves first, then the
    // requests take up what it brought. After 20 seconds it gives up, so a stalled request fails
    // the test and doesn't hang it.
    static bool RunUntilDone(WWW& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            UpdateWebRequests();
            if (WWW::IsDone(request))
                return true;
            WWWTransportWait(5);
        }
        return false;
    }
    DeviceServicesServer server;
};

TEST_F(HardwareStatisticsTest, OneReportPerInstallation) {
    // The address and salt must be set before sending, or the report would go to the default
    // service.
    SetHardwareStatisticsSettings(server.BaseUrl() + "/HWStats.cgi", "0123456789012345678901234567");
    HardwareStatisticsPlayerValues values;
    values.appId = "com.example.game";
    SendHardwareStatisticsFor(values);
    WWW* request = GetHardwareStatisticsRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(RunUntilDone(*request)) << (request->GetError() != nullptr ? request->GetError() : "no error");
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone"), "yes");
    const std::vector<std::string> reports = server.HardwareReports();
    ASSERT_EQ(reports.size(), 1u);
    // A search from the end limited to position 0 is a test for a prefix.
    EXPECT_EQ(reports[0].rfind("os=", 0), 0u);
    // The uuid comes from the machine running the test, so its value is left open. The build was
    // not set and is sent as "0.0.0".
    EXPECT_NE(reports[0].find("&appId=com.example.game&uuid="), std::string::npos);
    EXPECT_NE(reports[0].find("&build=0.0.0"), std::string::npos);

    // The second start sends nothing.
    ReleaseHardwareStatisticsRequest();
    // The first request was released above, so a non-null request after this call could only be a
    // new one.
    SendHardwareStatisticsFor(values);
    EXPECT_EQ(GetHardwareStatisticsRequest(), nullptr);
}

TEST_F(HardwareStatisticsTest, NothingIsSentOrMarkedWhenDisabled) {
    HardwareStatisticsPlayerValues values;
    values.enabled = false;
    // Address and salt are valid here, which leaves the enabled flag as the reason that nothing is
    // sent.
    SetHardwareStatisticsSettings(server.BaseUrl() + "/HWStats.cgi", "0123456789012345678901234567");
    SendHardwareStatisticsFor(values);
    EXPECT_EQ(GetHardwareStatisticsRequest(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
    EXPECT_TRUE(server.Paths().empty());
}

// The service address is a setting whose default is the engine's own service; the setting replaces it.
TEST_F(HardwareStatisticsTest, TheServiceUrlIsASettingWithTheBuiltInDefault) {
    const char* saved = std::getenv("TAVRO_HWSTATS_URL");
    // Copied at once, because the text getenv points to may change or vanish with the setenv and
    // unsetenv calls below. Afterwards the pointer is only compared with null.
    const std::string savedUrl = saved != nullptr ? saved : "";
    unsetenv("TAVRO_HWSTATS_URL");
    // The variable is taken up on a reset, so each change to the environment is followed by one.
    ResetHardwareStatisticsSettings();
    const std::string builtIn = GetHardwareStatisticsUrl();
    EXPECT_EQ(builtIn.rfind("http://", 0), 0u) << builtIn;
    EXPECT_TRUE(builtIn.ends_with("/HWStats.cgi")) << builtIn;

    // An ordinary start with the setting sends the report and marks the installation.
    const std::string local = server.BaseUrl() + "/HWStats.cgi";
    setenv("TAVRO_HWSTATS_URL", local.c_str(), 1);
    ResetHardwareStatisticsSettings();
    EXPECT_EQ(GetHardwareStatisticsUrl(), local);
    SendHardwareStatisticsFor(HardwareStatisticsPlayerValues());
    WWW* request = GetHardwareStatisticsRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(server.HardwareReports().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone"), "yes");

    if (saved != nullptr)
        setenv("TAVRO_HWSTATS_URL", savedUrl.c_str(), 1);
    else
        unsetenv("TAVRO_HWSTATS_URL");
    // Takes up the restored variable, so that later tests don't keep this server's address.
    ResetHardwareStatisticsSettings();
}

} // namespace
