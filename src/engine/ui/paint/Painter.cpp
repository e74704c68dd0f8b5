/*
 * Draws a list by letting a Batcher build its batches and sending these to OpenGL one by one, in
 * order. The shaders, vertex buffer and atlas live in one shared Device, so glyphs and sprites
 * found for one list remain for the next.
 */
#include "engine/ui/paint/Painter.h"

#include "engine/base/Global.h"
#include "engine/ui/paint/Atlas.h"
#include "engine/ui/paint/Batcher.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Vertex = Batcher::Vertex;

struct Device {
    Device() {
        // Each entry gives a component count and an offset, so it has to change along with Vertex.
        array.Attach(buffer, sizeof(Vertex),
                     {{3, offsetof(Vertex, position)},
                      {2, offsetof(Vertex, point)},
                      {4, offsetof(Vertex, color), GL_UNSIGNED_BYTE},
                      {4, offsetof(Vertex, outlineColor), GL_UNSIGNED_BYTE},
                      {4, offsetof(Vertex, shape)},
                      {2, offsetof(Vertex, bands)}});
    }

    void Draw(const Batcher& batcher) {
        array.Bind();
        Gl::ActiveTexture(GL_TEXTURE0);
        for (const Batcher::Batch& batch : batcher.Batches()) {
            shaders[static_cast<std::size_t>(batch.kind)].Use();
            Gl::BindTexture(GL_TEXTURE_2D, batch.texture);
            buffer.Upload(batch.vertices);
            Gl::Draw(0, static_cast<int>(batch.vertices.size()));
        }
    }

    /// In the order of Batcher::Kind.
    std::array<Gl::Shader, 3> shaders{Gl::Shader("Interface"), Gl::Shader("Interface", {"PANEL"}),
                                      Gl::Shader("Interface", {"PICTURE"})};
    Gl::Buffer buffer;
    Gl::VertexArray array;
    Atlas atlas;
};
Global<Device> device;

} // namespace

void Painter::Paint(const DrawList& list, Vec2 targetSize) {
    Paint(list, targetSize, glm::ortho(0.f, targetSize.x, 0.f, targetSize.y));
}

void Painter::Paint(const DrawList& list, Vec2 targetSize, const Mat4& viewProjection) {
    if (list.Items().empty())
        return;
    const Batcher batcher(list, viewProjection, targetSize, device->atlas);
    // Only batching shows whether the atlas is full. Clearing it makes the regions in the first
    // batcher's vertices stale, so the list is batched again; that second result is drawn without
    // another check.
    if (!device->atlas.IsFull())
        return device->Draw(batcher);
    // Starting over keeps only what this list needs.
    device->atlas.Clear();
    device->Draw(Batcher(list, viewProjection, targetSize, device->atlas));
}
