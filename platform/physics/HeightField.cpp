/*
 * Turns a grid of packed 32-bit samples into a Bullet terrain shape. Loading keeps a tight copy of
 * the samples and, beside it, a transposed array of their signed heights with its lowest and
 * highest value. Shape making later applies the scales of a shape description to that array and
 * returns the offset that goes with the shape. The height array has shared ownership, so a field
 * can be reloaded or released while shapes made from it live on.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsKitInternal.h"

namespace physkit {

struct HeightField::Impl {
    // Heights in Bullet's order (column-major over rows: element column x rows + row). Shared with the shapes made
    // from them, so a reload never pulls data from under a shape that still exists.
    std::shared_ptr<const std::vector<short>> heights;
    // Range of the raw heights, before any height scale.
    short minimum = 0;
    short maximum = 0;
};

namespace {

std::atomic<int> gHeightFieldCount{0};

// Bullet reads the heights through a plain pointer: the shape holds on to them.
class KitHeightfieldShape : public btHeightfieldTerrainShape {
public:
    // The base is built before m_Heights, so data() is read before the pointer is moved from; the
    // move leaves the array where it is.
    KitHeightfieldShape(int width, int length, std::shared_ptr<const std::vector<short>> heights, float heightScale,
                        float minHeight, float maxHeight)
        : btHeightfieldTerrainShape(width, length, heights->data(), heightScale, minHeight, maxHeight, 1, true),
          m_Heights(std::move(heights)) {}

private:
    std::shared_ptr<const std::vector<short>> m_Heights;
};

// Each sample is read as four bytes, hence the least stride. The product is taken in 64 bits so
// that large counts cannot wrap past the limit.
bool ValidDesc(const HeightFieldDesc& desc) {
    return desc.format == kHeightFieldS16TessMaterials && desc.rows >= 2 && desc.columns >= 2 &&
           desc.samples != nullptr && desc.sampleStride >= 4 &&
           uint64_t(desc.rows) * desc.columns <= (1ull << 28);
}

} // namespace

HeightField::HeightField() : m_Impl(std::make_unique<Impl>()) {
    ++gHeightFieldCount;
}
HeightField::~HeightField() {
    --gHeightFieldCount;
}

// Everything is built in locals and stored at the end, so a rejected description leaves the
// earlier contents in place.
bool HeightField::loadFromDesc(const HeightFieldDesc& desc) {
    if (!ValidDesc(desc)) {
        ReportKitError("Invalid height-field description");
        return false;
    }
    const size_t count = size_t(desc.rows) * desc.columns;
    std::vector<uint32_t> samples(count);
    const auto* bytes = static_cast<const uint8_t*>(static_cast<const void*>(desc.samples));
    for (size_t i = 0; i < count; ++i)
        std::memcpy(&samples[i], bytes + i * desc.sampleStride, sizeof(uint32_t));
    auto heights = std::make_shared<std::vector<short>>(count);
    short minimum = 0, maximum = 0;
    for (uint32_t row = 0; row < desc.rows; ++row) {
        for (uint32_t column = 0; column < desc.columns; ++column) {
            // The low 16 bits are a signed height: 0xFFFF gives -1. With 3 rows and 4 columns, row
            // 1, column 2 is read from element 6 and written to element 7.
            const short height = short(int16_t(samples[size_t(row) * desc.columns + column] & 0xffffu));
            (*heights)[size_t(column) * desc.rows + row] = height;
            // Seeding from the first sample keeps 0 out of the range when heights run, say, from
            // 50 to 80.
            const bool first = row == 0 && column == 0;
            minimum = first ? height : std::min(minimum, height);
            maximum = first ? height : std::max(maximum, height);
        }
    }
    m_Rows = desc.rows;
    m_Columns = desc.columns;
    m_Samples = std::move(samples);
    m_Impl->heights = std::move(heights);
    m_Impl->minimum = minimum;
    m_Impl->maximum = maximum;
    return true;
}

HeightField* createHeightField(const HeightFieldDesc& desc) {
    auto field = std::make_unique<HeightField>();
    if (!field->loadFromDesc(desc))
        return nullptr;
    return field.release();
}

void releaseHeightField(HeightField* heightField) {
    delete heightField;
}

int getHeightFieldCount() {
    return gHeightFieldCount.load();
}

// Sample (0, 0) decides for the whole field: low bits 5 with high bits 2 give 261.
int HeightFieldMaterial(const ShapeDesc& desc) {
    if (desc.heightField == nullptr || desc.heightField->getRows() == 0)
        return 0;
    const int low = int((desc.heightField->getSample(0, 0) >> 16) & 0x7fu);
    return (desc.materialIndexHighBits << 7) | low;
}

std::unique_ptr<btCollisionShape> MakeHeightFieldShape(const ShapeDesc& desc, btTransform& offset) {
    offset.setIdentity();
    const HeightField* field = desc.heightField;
    if (field == nullptr || field->getRows() < 2 || field->getColumns() < 2 || !std::isfinite(desc.heightScale) ||
        !std::isfinite(desc.rowScale) || !std::isfinite(desc.columnScale) || desc.rowScale <= 0 ||
        desc.columnScale <= 0)
        return nullptr;
    const HeightField::Impl& data = *field->impl();
    float low = desc.heightScale * float(data.minimum);
    float high = desc.heightScale * float(data.maximum);
    // A negative height scale turns the range round: 10 to 40 at -0.5 gives -5 and -20.
    if (low > high)
        std::swap(low, high);
    auto shape = std::make_unique<KitHeightfieldShape>(int(field->getRows()), int(field->getColumns()), data.heights,
                                                       desc.heightScale, low, high);
    // Height stays at 1 here because heightScale is already applied inside the shape.
    shape->setLocalScaling(btVector3(desc.rowScale, 1, desc.columnScale));
    // Bullet centres the grid on its bounds; the kit's origin is the first sample at height 0.
    offset.setOrigin(btVector3(desc.rowScale * float(field->getRows() - 1) * 0.5f, (low + high) * 0.5f,
                               desc.columnScale * float(field->getColumns() - 1) * 0.5f));
    return shape;
}

} // namespace physkit
