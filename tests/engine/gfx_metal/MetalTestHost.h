#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

// The host shell's side of the Metal device for tests: a stand-in API device with its command queue, a 64 x 32
// drawable (BGRA8) with a depth-stencil buffer, and the frame handshake (begin on the drawable, present, take the
// command buffer, complete on the stand-in's completion thread).
class MetalTestHost {
public:
    MetalTestHost(int width = 64, int height = 32);
    ~MetalTestHost();

    GfxDeviceMetal& device() { return *m_Device; }
    metal::Device& api() { return *m_Api; }
    metal::Trace& trace() { return m_Api->trace(); }

    void BeginFrame(int frame);
    // Ends the frame: EndFrame, PresentFrame, then the host presents and commits. Returns the command buffer.
    std::shared_ptr<metal::CommandBuffer> EndFrame();
    int frame() const { return m_Frame; }

    MetalSurface& color() { return *m_Color; }
    MetalSurface& depth() { return *m_Depth; }

    // Trace lines that start with one of the prefixes, in order.
    std::vector<std::string> Lines(const std::vector<std::string>& prefixes) const;

private:
    std::unique_ptr<metal::Device> m_Api;
    std::unique_ptr<MetalSurface> m_Color, m_Depth;
    std::unique_ptr<GfxDeviceMetal> m_Device;
    int m_Frame = 0;
};

// A program pair in the asset pipeline's form, with a parameter set that uses the MVP matrix and one colour.
struct MetalTestPrograms {
    std::unique_ptr<GpuProgram> vertex, fragment;
    GpuProgramParameters vertexParams, fragmentParams;
    explicit MetalTestPrograms(GfxDeviceMetal& device, const std::string& vertexText = std::string(),
                               const std::string& fragmentText = std::string());
    void Bind(GfxDeviceMetal& device);
};
std::string TestVertexProgramText();
std::string TestFragmentProgramText();

// A quad mesh: four positions in stream 0 (12-byte stride) and six indices.
struct MetalTestMesh {
    std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    VertexDataRecord vertexRecord() const;
    IndexDataRecord indexRecord() const;
};
