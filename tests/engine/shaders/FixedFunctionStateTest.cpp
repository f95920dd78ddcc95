/*
 * Checks that fixed-function state given as literals or property names reaches the device with the
 * right numbers, either at once or through a display list. The Apply routines turn each value into
 * a float and pass it to the installed device, where a recording subclass keeps what arrives. The
 * later tests put a device client in front of that recording device, so the same calls are written
 * into a list and the properties are looked up when the list runs. Installing a client frees the
 * device installed before it, so a test must drop its old pointer at that moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

// Keeps the values the fixed-function routines hand to the device.
class FixedFunctionDevice : public ShaderTestDevice {
public:
    // Copies the four floats, so the test can compare them after the caller's array is gone.
    void SetColor(const float c[4]) override { color.assign(c, c + 4); }
    // Keeps the pointer itself, which lets a test check that the very same state object arrives.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override {
        blend = state;
        alpha = alphaRef;
    }
    // Takes a different component from each vector, so one short list covers all four: a change in
    // the second component of the diffuse colour shows up only in slot 1.
    void SetMaterial(const float a[4], const float d[4], const float s[4], const float e[4], float shininess) override {
        material = {a[0], d[1], s[2], e[3], shininess};
    }
    std::vector<float> color, material;
    const DeviceBlendState* blend = nullptr;
    // Starts at a value that none of the tests pass, so a missing SetBlendState call cannot look
    // like a right result.
    float alpha = -1.0f;
};

class FixedFunctionStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetGfxDevice takes the device over; m_Device only points at it for reading the results.
        m_Device = new FixedFunctionDevice();
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
    }
    void TearDown() override {
        // The global sheet goes before the device, the reverse of the order in SetUp.
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
    }
    // Not owned. A test that installs another device sets this to null, because the fixture's
    // device is freed by the exchange.
    FixedFunctionDevice* m_Device = nullptr;
};

// A property ID of -1 marks a plain number: Literal(0.5f) resolves to 0.5 whatever the sheet
// holds.
Tincture::StateValue Literal(float v) {
    return Tincture::StateValue{v, -1};
}

TEST_F(FixedFunctionStateTest, ValuesResolveAgainstTheSheetAndAVectorPropertyWinsOverItsComponents) {
    Tincture::PropertySheet sheet;
    const int32_t tint = Tincture::PropertyNameRegistry::Init("_FixedTint");
    const int32_t cutoff = Tincture::PropertyNameRegistry::Init("_FixedCutoff");
    sheet.SetVector4(tint, 0.1f, 0.2f, 0.3f, 0.4f);
    sheet.SetFloat(cutoff, 0.75f);

    // The last member names a vector property. With tint there, the four literal ones give way to
    // 0.1, 0.2, 0.3, 0.4.
    Tincture::StateColor color{Literal(1), Literal(1), Literal(1), Literal(1), tint};
    color.g.propertyID = cutoff; // ignored: the vector property gives all four
    Tincture::ApplyFixedFunctionColor(color, sheet);
    EXPECT_EQ(m_Device->color, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    color.vectorPropertyID = -1; // now component by component
    Tincture::ApplyFixedFunctionColor(color, sheet);
    // Only green names a property, so it becomes 0.75 from the sheet while the other three keep
    // their literal 1.
    EXPECT_EQ(m_Device->color, (std::vector<float>{1.0f, 0.75f, 1.0f, 1.0f}));

    const DeviceBlendState* state = m_Device->CreateBlendState(GfxBlendStateDesc());
    // The literal 0.5 loses to the sheet's 0.75, since a named property that is found comes before
    // the number beside it.
    Tincture::ApplyFixedFunctionBlendState(state, Tincture::StateValue{0.5f, cutoff}, sheet);
    EXPECT_EQ(m_Device->blend, state);
    EXPECT_FLOAT_EQ(m_Device->alpha, 0.75f);

    const Tincture::StateColor grey{Literal(0.5f), Literal(0.5f), Literal(0.5f), Literal(0.5f), -1};
    // The second argument is the one colour with a named green, so slot 1 reads 0.75 and the grey
    // ones read 0.5. Shininess takes the sheet's 0.75 over its literal 0.
    Tincture::ApplyFixedFunctionMaterial(grey, color, grey, grey, Tincture::StateValue{0.0f, cutoff}, sheet);
    EXPECT_EQ(m_Device->material, (std::vector<float>{0.5f, 0.75f, 0.5f, 0.5f, 0.75f}));

    // The arguments are mode, start, end, density and colour; only the end and the colour's green
    // come from the sheet.
    Tincture::ApplyFixedFunctionFog(1, Literal(2), Tincture::StateValue{0, cutoff}, Literal(0.1f), color, sheet);
    EXPECT_EQ(m_Device->GetFogParams().mode, 1);
    EXPECT_FLOAT_EQ(m_Device->GetFogParams().start, 2.0f);
    EXPECT_FLOAT_EQ(m_Device->GetFogParams().end, 0.75f);
    EXPECT_FLOAT_EQ(m_Device->GetFogParams().color[1], 0.75f);
    // The routine hands mode 0 on as a record with its values like any other mode (a pass without fog switches the
    // device's off without calling it).
    Tincture::ApplyFixedFunctionFog(0, Literal(2), Literal(3), Literal(0.1f), color, sheet);
    // The end changes from 0.75 to 3, which shows that the values of this second call arrived even
    // though its mode is 0.
    EXPECT_EQ(m_Device->GetFogParams().mode, kFogDisabled);
    EXPECT_FLOAT_EQ(m_Device->GetFogParams().end, 3.0f);
    EXPECT_FLOAT_EQ(m_Device->GetFogParams().density, 0.1f);
}

// While a display list records, a colour and a fog made of per-component properties are recorded with their names:
// each call of the list reads the global values of that call, and the literals stay as recorded.
TEST_F(FixedFunctionStateTest, ARecordedColorAndFogReadTheirComponentPropertiesAtEachCall) {
    auto* real = new FixedFunctionDevice();
    // The client owns the real device and runs unthreaded; the test keeps a pointer to the real
    // one to see what finally reaches it.
    auto* client = new GfxDeviceClient(real, false, true);
    SetGfxDevice(client); // frees the fixture's device
    m_Device = nullptr;
    const int32_t red = Tincture::PropertyNameRegistry::Init("_FixedGlobalRed");
    const int32_t end = Tincture::PropertyNameRegistry::Init("_FixedGlobalEnd");
    Tincture::PropertySheet& global = Tincture::GetGlobalProperties();
    global.SetFloat(red, 0.2f);
    global.SetFloat(end, 50.0f);
    // Left empty on purpose for the look-up: neither name is found here, so the values come from
    // the global sheet.
    Tincture::PropertySheet sheet;
    // Red carries a literal 1 beside its name. Seeing 0.2 later proves that the property was read
    // and not the literal.
    const Tincture::StateColor color{Tincture::StateValue{1, red}, Literal(0.5f), Literal(0.5f), Literal(1), -1};

    ASSERT_TRUE(client->BeginRecording());
    Tincture::ApplyFixedFunctionColor(color, sheet);
    Tincture::ApplyFixedFunctionFog(1, Literal(2), Tincture::StateValue{0, end}, Literal(0.1f), color, sheet);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list)); // runs the list once
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(real->color, (std::vector<float>{0.2f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(real->GetFogParams().color[0], 0.2f);
    EXPECT_FLOAT_EQ(real->GetFogParams().end, 50.0f);

    // Only the global values change; nothing is recorded again, so new numbers on the device can
    // come only from the look-up during the call.
    global.SetFloat(red, 0.8f);
    global.SetFloat(end, 80.0f);
    list->Call(*client);
    // Makes sure the called list has been carried out before the real device's values are read.
    client->Flush();
    EXPECT_EQ(real->color, (std::vector<float>{0.8f, 0.5f, 0.5f, 1.0f}));
    const GfxFogParams& fog = real->GetFogParams();
    EXPECT_EQ(fog.mode, 1);
    EXPECT_FLOAT_EQ(fog.color[0], 0.8f);
    EXPECT_FLOAT_EQ(fog.color[1], 0.5f);
    EXPECT_FLOAT_EQ(fog.start, 2.0f);
    EXPECT_FLOAT_EQ(fog.end, 80.0f);
    EXPECT_FLOAT_EQ(fog.density, 0.1f);
    // EndRecording handed the list to the test, which must give it up itself.
    list->Release();
}

// Notes what the routines hand to the record variants while a list records.
class NotingClient : public GfxDeviceClient {
public:
    using GfxDeviceClient::GfxDeviceClient;
    // Notes the arguments, then forwards them. Without the forwarding the list would lack the
    // record, and the checks on the real device after EndRecording would fail.
    void RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                             const Tincture::FastPropertyName* alphaRefName,
                             const Tincture::PropertySheet* sheet) override {
        ++blendRecords;
        recordedAlpha = alphaRef;
        // A null name means that the alpha reference is a plain number.
        recordedAlphaNamed = alphaRefName != nullptr;
        GfxDeviceClient::RecordSetBlendState(state, alphaRef, alphaRefName, sheet);
    }
    void RecordSetMaterial(const float a[4], const float d[4], const float sp[4], const float e[4], float shininess,
                           const GfxMaterialBindings& bindings, const Tincture::PropertySheet* sheet) override {
        // Picks the same components as FixedFunctionDevice, so the material before and after
        // resolving can be compared slot by slot.
        recordedMaterial = {a[0], d[1], sp[2], e[3], shininess};
        GfxDeviceClient::RecordSetMaterial(a, d, sp, e, shininess, bindings, sheet);
    }
    int blendRecords = 0;
    float recordedAlpha = -1.0f;
    // Starts true, so finding it false shows that a record call came in without a name.
    bool recordedAlphaNamed = true;
    std::vector<float> recordedMaterial;
};

// While a list records, the blend state and the material go to the record variants unresolved: a literal alpha
// reference too, and the material's literals beside its property names; the list's run resolves the properties.
TEST_F(FixedFunctionStateTest, RecordedBlendStateAndMaterialAreHandedOnUnresolved) {
    auto* real = new FixedFunctionDevice();
    auto* client = new NotingClient(real, false, true);
    SetGfxDevice(client);
    m_Device = nullptr;
    const int32_t cutoff = Tincture::PropertyNameRegistry::Init("_FixedRecordedCutoff");
    Tincture::GetGlobalProperties().SetFloat(cutoff, 0.75f);
    Tincture::PropertySheet sheet;
    const DeviceBlendState* state = client->CreateBlendState(GfxBlendStateDesc());
    const Tincture::StateColor grey{Literal(0.5f), Literal(0.5f), Literal(0.5f), Literal(0.5f), -1};
    // Green has the literal 1 and the name of a property holding 0.75, two different numbers that
    // tell an unresolved value from a resolved one.
    const Tincture::StateColor named{Literal(1), Tincture::StateValue{1, cutoff}, Literal(1), Literal(1), -1};

    ASSERT_TRUE(client->BeginRecording());
    Tincture::ApplyFixedFunctionBlendState(state, Literal(0.3f), sheet);
    Tincture::ApplyFixedFunctionMaterial(grey, named, grey, grey, Tincture::StateValue{0.25f, cutoff}, sheet);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(client->blendRecords, 1);
    EXPECT_FLOAT_EQ(client->recordedAlpha, 0.3f);
    EXPECT_FALSE(client->recordedAlphaNamed);
    // Slot 1 is still the literal 1 and shininess the literal 0.25: the names travel beside them
    // in the bindings.
    EXPECT_EQ(client->recordedMaterial, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(real->alpha, 0.3f);
    // EndRecording has run the list once, and that run replaced 1 and 0.25 by the global 0.75.
    EXPECT_EQ(real->material, (std::vector<float>{0.5f, 0.75f, 0.5f, 0.5f, 0.75f}));
    list->Release();
}

} // namespace
