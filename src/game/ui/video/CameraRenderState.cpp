/*
 * Sizes a render texture from the display once, on creation, and then lets two named actions point
 * the camera at it or back at the screen.
 */
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"

/// Switches a camera between the screen and a texture that is a fraction of the screen's size.
class CameraRenderState : public Component {
public:
    static void Describe(Fields<CameraRenderState>& fields);

    // A null target stands for the screen, so the texture is kept and can be used again.
    void Change(bool isRenderToTexture) { camera->SetTargetTexture(isRenderToTexture ? targetTexture : nullptr); }

private:
    void OnCreate() override;

    Ref<Camera> camera;
    Ref<RenderTexture> targetTexture;
    float textureSizeRatio = 0.1f;
};

REGISTER_COMPONENT(CameraRenderState) {
    fields.Required("camera", &CameraRenderState::camera);
    fields.Required("targetTexture", &CameraRenderState::targetTexture);
    fields.Optional("textureSizeRatio", &CameraRenderState::textureSizeRatio);
    fields.Action("RenderToTexture", [](CameraRenderState& state) { state.Change(true); });
    fields.Action("RenderToScreen", [](CameraRenderState& state) { state.Change(false); });
}

// Width and height are rounded separately: at a ratio of 0.1, a display of 1366 by 768 gives a
// texture of 137 by 77.
void CameraRenderState::OnCreate() {
    const Vec2 size = textureSizeRatio * Vec2(Display::Size());
    targetTexture->SetSize({Math::RoundToInt(size.x), Math::RoundToInt(size.y)});
}
