/*
 * Keeps a picture's size, and makes the GL target for it only when Target is called.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Gl.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(RenderTexture) {
    fields.Optional("width", &RenderTexture::width);
    fields.Optional("height", &RenderTexture::height);
}

void RenderTexture::SetSize(glm::ivec2 size) {
    width = size.x;
    height = size.y;
    // Size() is at least 1 by 1, so going from 0 to 1 keeps the target.
    if (target && target->Size() != Size())
        target.reset();
}

const Gl::Target& RenderTexture::Target() {
    if (!target)
        target = std::make_shared<Gl::Target>(Size());
    return *target;
}
