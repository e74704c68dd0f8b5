/*
 * Moves a video player between stopped and playing. Setup and OnEnable both lead to SetStopped,
 * which resets the buttons and, if there is a clip, prepares it; the Prepared event then leads to
 * ShowThumbnail. Play swaps the buttons the other way, so that only one of the two can be used at
 * a time.
 */
#include "game/ui/video/VideoPlayerController.h"

#include "engine/effects/VideoPlayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

namespace {

constexpr int thumbnailFrame = 1;

} // namespace

REGISTER_COMPONENT(VideoPlayerController) {
    fields.Required("videoPlayer", &VideoPlayerController::videoPlayer);
    fields.Required("rawImage", &VideoPlayerController::rawImage);
    fields.Required("playButton", &VideoPlayerController::playButton);
    fields.Required("videoClickButton", &VideoPlayerController::videoClickButton);
}

void VideoPlayerController::OnCreate() {
    playButton->Clicked.Subscribe(this, &VideoPlayerController::Play);
    videoClickButton->Clicked.Subscribe(this, &VideoPlayerController::SetStopped);
}

void VideoPlayerController::Setup(Asset<VideoClip> clip, Ref<RenderTexture> texture) {
    videoPlayer->SetClip(std::move(clip));
    videoPlayer->SetTargetTexture(texture);
    rawImage->SetSprite(Sprite(texture));
    SetStopped();
}

void VideoPlayerController::Play() {
    videoPlayer->Play();
    playButton->Object().SetActive(false);
    videoClickButton->SetInteractable(true);
}

void VideoPlayerController::SetStopped() {
    videoPlayer->Stop();
    playButton->Object().SetActive(true);
    videoClickButton->SetInteractable(false);
    if (!videoPlayer->Clip())
        return;
    // SetStopped can run twice before the clip is ready, for instance on enabling and then from
    // Setup. Unsubscribing first leaves one subscription instead of two.
    videoPlayer->Prepared.Unsubscribe(this);
    videoPlayer->Prepared.Subscribe(this, &VideoPlayerController::ShowThumbnail);
    videoPlayer->Prepare();
}

void VideoPlayerController::ShowThumbnail() {
    // The handler serves one preparation: a later Prepared does not pause the player again unless
    // SetStopped has subscribed anew.
    videoPlayer->Prepared.Unsubscribe(this);
    videoPlayer->Play();
    videoPlayer->SetFrame(thumbnailFrame);
    videoPlayer->Pause();
}
