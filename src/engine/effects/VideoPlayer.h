#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/paint/Sprite.h"

class DrawList;

/// A short film without sound: a sequence of frames, each made of sprites.
class VideoClip : public Owner {
public:
    /// Lengths are shares of the picture's height, from its middle, with y up.
    struct Figure {
        static void Describe(Fields<Figure>& fields);

        Sprite sprite;
        Vec2 position{0};
        Vec2 size{0.3f};
        float angle = 0;
        Color color;
    };

    static void Describe(Fields<VideoClip>& fields);

    int FrameCount() const { return static_cast<int>(frames.size()) * (inBetweens + 1); }
    float FramesPerSecond() const { return framesPerSecond; }

    /// Adds one frame to a list in pixels.
    void Draw(int frame, Vec2 pictureSize, DrawList& list) const;

private:
    float framesPerSecond = 24;
    Color background{0, 0, 0, 1};
    /// Behind every frame.
    std::vector<Figure> backdrop;
    std::vector<std::vector<Figure>> frames;
    /// Frames added after each written one, in which its figures move toward their places in the next.
    int inBetweens = 0;
};

/// Plays a VideoClip over and over into a render texture, on real time. Headless it only counts the frames.
class VideoPlayer : public Component {
public:
    static void Describe(Fields<VideoPlayer>& fields);

    const Asset<VideoClip>& Clip() const { return clip; }
    /// Stops whatever was playing.
    void SetClip(Asset<VideoClip> value);
    void SetTargetTexture(Ref<RenderTexture> value);

    /// Raises Prepared in the player's next frame, if it has a clip and is not stopped first.
    void Prepare();
    Event<> Prepared;

    /// Goes on from the current frame.
    void Play();
    /// The current frame stays in the texture.
    void Pause() { isPlaying = false; }
    /// Goes back to the first frame.
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    /// Counted from 0.
    int CurrentFrame() const { return static_cast<int>(position); }
    void SetFrame(int frame);

private:
    void OnFrame() override;
    void OnLateFrame() override;

    Asset<VideoClip> clip;
    Ref<RenderTexture> targetTexture;

    bool isPreparing = false;
    bool isPlaying = false;
    /// In frames.
    double position = 0;
    /// What the texture holds.
    std::optional<int> shownFrame;
};
