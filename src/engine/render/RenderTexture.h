#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Gl {
class Target;
}

/// A picture that a camera or a video draws into and the interface shows. Headless it is only a size.
class RenderTexture : public Component {
public:
    static void Describe(Fields<RenderTexture>& fields);

    glm::ivec2 Size() const { return glm::max(glm::ivec2(width, height), 1); }
    /// The picture is lost if the size changes.
    void SetSize(glm::ivec2 size);

    /// Made on first use, which changes the bound framebuffer. Needs a window.
    const Gl::Target& Target();
    /// Null until something has been drawn into it.
    const Gl::Target* Drawn() const { return target.get(); }

private:
    int width = 256;
    int height = 256;
    std::shared_ptr<Gl::Target> target;
};
