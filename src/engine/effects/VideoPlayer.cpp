/*
 * Plays sprite films into a render texture. VideoClip turns a frame number into sprites, and
 * VideoPlayer decides the number: OnFrame moves `position` along, and OnLateFrame paints when the
 * texture does not yet hold the current frame. shownFrame links the two, so a change of clip or
 * texture has to reset it.
 */
#include "engine/effects/VideoPlayer.h"

#include "engine/base/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"
#include "engine/ui/paint/DrawList.h"
#include "engine/ui/paint/Painter.h"

namespace {

using Figure = VideoClip::Figure;

Figure Between(const Figure& from, const Figure& to, float share) {
    return {from.sprite, Math::Lerp(from.position, to.position, share), Math::Lerp(from.size, to.size, share),
            Math::Lerp(from.angle, to.angle, share), Math::Lerp(from.color, to.color, share)};
}

// Both axes are scaled by the picture's height, so figures keep their shape at any aspect ratio.
// In a picture of 400 by 200, position (0.5, 0) lands at (300, 100).
void Add(const Figure& figure, Vec2 pictureSize, DrawList& list) {
    list.SetTransform(Math::Compose(Vec3(pictureSize / 2.f + figure.position * pictureSize.y, 0),
                                    Math::AngleAxis(figure.angle, Math::forward), Vec3(pictureSize.y)));
    list.AddSprite(Box2::Around(Vec2(0), figure.size), figure.sprite, figure.color);
}

void PaintInto(RenderTexture& texture, const DrawList& list) {
    texture.Target().Bind();
    Gl::ClearColor(0, 0, 0, 0);
    Gl::Clear(GL_COLOR_BUFFER_BIT);
    Gl::Disable(GL_DEPTH_TEST);
    Gl::Enable(GL_BLEND);
    // This blend expects colours already multiplied by their alpha.
    Gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Painter::Paint(list, texture.Size());
}

} // namespace

void VideoClip::Figure::Describe(Fields<Figure>& fields) {
    fields.Required("sprite", &Figure::sprite);
    // In shares of the picture, which a figure may leave but not by far.
    fields.Optional("position", &Figure::position, Within(-10.f, 10.f));
    fields.Optional("size", &Figure::size, Within(0.f, 10.f));
    fields.Optional("angle", &Figure::angle, Within(-3600.f, 3600.f));
    fields.Optional("color", &Figure::color);
}

REGISTER_TYPE(VideoClip) {
    fields.Optional("framesPerSecond", &VideoClip::framesPerSecond, Within(1.f, 120.f));
    fields.Optional("background", &VideoClip::background);
    fields.Optional("backdrop", &VideoClip::backdrop);
    fields.Required("frames", &VideoClip::frames);
    fields.Optional("inBetweens", &VideoClip::inBetweens, Within(0, 100));
    // OnFrame wraps by the frame count and SetFrame clamps to the last frame; neither works with a
    // count of 0.
    fields.Rule([](const VideoClip& clip, const Checker& checker) {
        if (clip.FrameCount() <= 0 || clip.framesPerSecond <= 0)
            checker.Fault("a clip needs frames, and a rate above 0");
    });
}

void VideoClip::Draw(int frame, Vec2 pictureSize, DrawList& list) const {
    list.AddPanel(Box2{Vec2(0), pictureSize}.Grown(1), {.color = background});
    for (const Figure& figure : backdrop)
        Add(figure, pictureSize, list);

    // With 3 in-betweens, frame 7 is step 3 after written frame 1, a share of 0.75.
    const auto [written, step] = std::div(frame, inBetweens + 1);
    const float share = static_cast<float>(step) / static_cast<float>(inBetweens + 1);
    const auto& now = frames.at(written);
    // The last written frame moves toward the first, so that the loop closes smoothly.
    const auto& next = frames[(written + 1) % frames.size()];
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Figures are paired by index. One whose counterpart is absent or has another sprite holds
        // still until the next written frame.
        const bool goesOn = i < next.size() && next[i].sprite == now[i].sprite;
        Add(goesOn ? Between(now[i], next[i], share) : now[i], pictureSize, list);
    }
}

REGISTER_COMPONENT(VideoPlayer) {
    fields.Optional("clip", &VideoPlayer::clip);
    fields.Optional("targetTexture", &VideoPlayer::targetTexture);
}

void VideoPlayer::SetClip(Asset<VideoClip> value) {
    Stop();
    clip = std::move(value);
    // Otherwise frame 0 of the new clip would pass for frame 0 of the old one and not be painted.
    shownFrame.reset();
}

void VideoPlayer::SetTargetTexture(Ref<RenderTexture> value) {
    targetTexture = value;
    shownFrame.reset();
}

void VideoPlayer::Prepare() {
    isPreparing = static_cast<bool>(clip);
}

void VideoPlayer::Play() {
    // Stays false without a clip, which OnFrame relies on when it reads the clip's rate.
    isPlaying = static_cast<bool>(clip);
}

void VideoPlayer::Stop() {
    isPreparing = isPlaying = false;
    position = 0;
}

void VideoPlayer::SetFrame(int frame) {
    position = clip ? Math::Clamp(frame, 0, clip->FrameCount() - 1) : 0;
}

void VideoPlayer::OnFrame() {
    // The fraction is kept between frames: at 24 frames per second and steps of 1/60 s, position
    // grows by 0.4 each time.
    if (isPlaying)
        position = std::fmod(position + Time::UnscaledDelta() * clip->FramesPerSecond(), clip->FrameCount());
    // The flag is cleared before the event, so a handler may call Prepare again for the next
    // frame.
    if (std::exchange(isPreparing, false))
        Prepared.Raise();
}

void VideoPlayer::OnLateFrame() {
    if (!clip || !targetTexture || !Display::IsOpen() || (shownFrame == CurrentFrame() && targetTexture->Drawn()))
        return;
    shownFrame = CurrentFrame();
    DrawList list;
    clip->Draw(CurrentFrame(), targetTexture->Size(), list);
    PaintInto(*targetTexture, list);
}
