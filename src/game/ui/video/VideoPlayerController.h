#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class RenderTexture;
class VideoClip;
class VideoPlayer;

/// A video in a window: a still with a play button over it. A tap on the playing video brings the still back.
class VideoPlayerController : public Component {
public:
    static void Describe(Fields<VideoPlayerController>& fields);

    void Setup(Asset<VideoClip> clip, Ref<RenderTexture> texture);

private:
    void OnCreate() override;
    void OnEnable() override { SetStopped(); }

    void Play();
    void SetStopped();
    void ShowThumbnail();

    Ref<VideoPlayer> videoPlayer;
    Ref<Image> rawImage;
    Ref<Button> playButton, videoClickButton;
};
