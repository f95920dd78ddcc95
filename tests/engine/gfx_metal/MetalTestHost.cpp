#include "tests/engine/gfx_metal/MetalTestHost.h"

#include "engine/gfx/DeviceCaps.h"

MetalTestHost::MetalTestHost(int width, int height) : m_Api(std::make_unique<metal::Device>("Test GPU")) {
    MetalHostHooks& hooks = GetMetalHostHooks();
    // Starting from default hooks keeps anything an earlier host set from carrying over.
    hooks = MetalHostHooks();
    hooks.device = m_Api.get();
    hooks.commandQueue = m_Api->newCommandQueue();
    hooks.screenWidth = width;
    hooks.screenHeight = height;
    GetDeviceCaps().ResetToInitial();
    // The creator takes no arguments, so the hooks and caps are put in place before this call.
    m_Device.reset(static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal()));
    // The device binds prepared textures on the real device, as a device the engine made would.
    SetRealGfxDevice(m_Device.get());

    m_Color = std::make_unique<MetalSurface>();
    InitSurfaceMetal(*m_Color, true, TextureID(), 0, width, height, 1, true);
    metal::TextureDescriptor desc;
    desc.pixelFormat = metal::kPixelFormatBGRA8Unorm;
    desc.width = width;
    desc.height = height;
    m_Color->texture = m_Api->newTextureWithDescriptor(desc);
    m_Color->texture->setLabel("drawable");
    m_Depth = std::make_unique<MetalSurface>();
    InitSurfaceMetal(*m_Depth, false, TextureID(), 0, width, height, 1, true);
    // The descriptor is reused: width and height carry over and only the format changes. Depth and
    // stencil are separate textures on one surface.
    desc.pixelFormat = metal::kPixelFormatDepth32Float;
    m_Depth->texture = m_Api->newTextureWithDescriptor(desc);
    m_Depth->texture->setLabel("depth");
    desc.pixelFormat = metal::kPixelFormatStencil8;
    m_Depth->extraTexture = m_Api->newTextureWithDescriptor(desc);
    m_Depth->extraTexture->setLabel("stencil");
}

MetalTestHost::~MetalTestHost() {
    // Held completions must be released first, or the wait below might never return.
    m_Api->HoldCompletions(false);
    // A frame left open still has its buffer committed, ahead of the drain buffer.
    if (auto buffer = TakeCommandBufferMetal())
        buffer->commit();
    // Completions run in commit order: waiting for one more buffer waits for every earlier one.
    auto drain = GetMetalHostHooks().commandQueue->commandBuffer();
    drain->commit();
    drain->waitUntilCompleted();
    // Clears the pointer only if it still names this host's device, so one installed since is left
    // alone.
    if (GetRealGfxDevicePtr() == m_Device.get())
        SetRealGfxDevice(nullptr);
    m_Device.reset();
    ResetMetalFrameState();
    // The hooks hold a raw pointer to the API device, so they are cleared before it is destroyed.
    GetMetalHostHooks() = MetalHostHooks();
    m_Color.reset();
    m_Depth.reset();
    m_Api.reset();
}

void MetalTestHost::BeginFrame(int frame) {
    m_Frame = frame;
    BeginFrameMetal(m_Color.get(), m_Depth.get(), frame);
    m_Device->BeginFrame();
}

std::shared_ptr<metal::CommandBuffer> MetalTestHost::EndFrame() {
    m_Device->EndFrame();
    m_Device->PresentFrame();
    std::shared_ptr<metal::CommandBuffer> buffer = TakeCommandBufferMetal();
    // With no buffer to take, nothing is presented and no completion is reported; the caller gets
    // null.
    if (!buffer)
        return buffer;
    buffer->presentDrawable(GetMetalFrameState().backbufferColor.texture);
    // The handler captures a copy because it may run after the next BeginFrame: frame 1 still
    // completes as 1 when m_Frame is already 2.
    const int frame = m_Frame;
    // Metal requires completion handlers to be added before the commit.
    buffer->addCompletedHandler([frame](metal::CommandBuffer&) { FrameCompletedMetal(frame); });
    buffer->commit();
    return buffer;
}

std::vector<std::string> MetalTestHost::Lines(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const std::string& line : m_Api->trace().Lines())
        for (const std::string& prefix : prefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) {
                out.push_back(line);
                // A line matching several prefixes is added once.
                break;
            }
    return out;
}

std::string TestVertexProgramText() {
    return "metal_vs\n"
           "#include <metal_stdlib>\nusing namespace metal;\n"
           "struct xlatMtlShaderInput {\n  float4 _glesVertex [[attribute(0)]];\n};\n"
           "struct xlatMtlShaderOutput {\n  float4 gl_Position [[position]];\n};\n"
           "struct xlatMtlShaderUniform {\n  float4x4 glstate_matrix_mvp;\n  float4 _Color;\n};\n"
           "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
           "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n{\n"
           "  xlatMtlShaderOutput _mtl_o;\n  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;\n"
           "  return _mtl_o;\n}\n";
}

std::string TestFragmentProgramText() {
    return "metal_fs\n"
           "#include <metal_stdlib>\nusing namespace metal;\n"
           "struct xlatMtlShaderInput {\n  float4 xlv_COLOR;\n};\n"
           "struct xlatMtlShaderOutput {\n  half4 _glesFragData_0 [[color(0)]];\n};\n"
           "struct xlatMtlShaderUniform {\n  float4 _Color;\n};\n"
           "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
           "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n{\n"
           "  xlatMtlShaderOutput _mtl_o;\n  _mtl_o._glesFragData_0 = half4(_mtl_u._Color);\n  return _mtl_o;\n}\n";
}

MetalTestPrograms::MetalTestPrograms(GfxDeviceMetal& device, const std::string& vertexText,
                                     const std::string& fragmentText) {
    GpuProgramCreateInfo info;
    vertex.reset(device.CreateGpuProgram(vertexText.empty() ? TestVertexProgramText() : vertexText, info));
    fragment.reset(device.CreateGpuProgram(fragmentText.empty() ? TestFragmentProgramText() : fragmentText, info));
    // The vertex buffer is 80 bytes: a 4 x 4 float matrix fills 0 to 63 and a four-float vector
    // starts at 64.
    vertexParams.AddConstantBuffer(0, 80, 0);
    vertexParams.AddMatrixParam(0, GpuProgramParameters::kFloat, "glstate_matrix_mvp", 4, 4, 0);
    vertexParams.AddVectorParam(64, 0, 4, "_glesFFColor", 0);
    fragmentParams.AddConstantBuffer(0, 16, 0);
    fragmentParams.AddVectorParam(0, 0, 4, "_glesFFColor", 0);
}

void MetalTestPrograms::Bind(GfxDeviceMetal& device) {
    // Slots are indexed by shader type, and the params array must keep the same order.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex.get(), fragment.get(), nullptr, nullptr, nullptr};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams,
                                                            nullptr, nullptr,       nullptr};
    const uint8_t* values[kShaderTypeCount] = {};
    device.SetShadersThreadable(nullptr, programs, params, values);
}

VertexDataRecord MetalTestMesh::vertexRecord() const {
    VertexDataRecord r;
    r.channels[kShaderChannelVertex] = VertexChannelDesc{0, 0, 0, 3};
    r.streams[0].channelMask = 1;
    r.streams[0].stride = 12;
    // The record borrows the vector's storage, so the mesh must outlive it and stay unresized.
    r.data = reinterpret_cast<const uint8_t*>(positions.data());
    // Twelve floats give 48 bytes here and, at three per position, 4 vertices below.
    r.dataSize = int32_t(positions.size() * sizeof(float));
    r.vertexCount = int32_t(positions.size() / 3);
    return r;
}

IndexDataRecord MetalTestMesh::indexRecord() const {
    IndexDataRecord r;
    r.indices = indices.data();
    r.count = int32_t(indices.size());
    return r;
}
