#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

#include <deque>

class CanvasGroup;
class Label;
class Rect;
class Slider;

/// The one way that VIP experience enters the game: it slides in, adds the experience, runs its bar level by level
/// and fades. Requests take turns. Paid experience stays owed in the delivery journal until it has been added here.
class VipPopup : public Component, public Singleton<VipPopup> {
public:
    /// The bar's run within one level. The amounts are totals.
    struct Step {
        bool operator==(const Step&) const = default;

        int level;
        double fromExp, toExp, need;
        bool isLevelUp;
    };

    static void Describe(Fields<VipPopup>& fields);
    static std::vector<Step> BuildSteps(int level, double exp, double gain);

    void Show(double exp, std::string source) { Show({exp, std::move(source), {}}); }
    /// Shows what a granted purchase is owed, once the reward window has closed.
    void ShowAfterReward(double exp, std::string productId, std::string transactionId);
    /// The same at once, for a purchase that an earlier launch began: nothing of this one leads up to its reward.
    void ShowOwed(double exp, std::string productId, std::string transactionId) {
        Show({exp, std::move(productId), std::move(transactionId)});
    }
    /// Goes on with the next request.
    void Close();
    bool IsActive() const { return isActive; }

private:
    struct Request {
        double exp = 0;
        std::string source;
        /// Empty unless it was paid for.
        std::string transactionId;
    };

    void OnCreate() override;
    void OnFirstFrame() override;

    void Show(Request request);
    void OnArrived();
    void AddExperience();
    void Animate(const std::vector<Step>& steps);
    void Pulse() const;
    void FadeOutAndClose();
    void StopTweens() const;
    void ShowCurrentState();
    void ShowLevel(int level) const;
    void ShowExperience(double exp, double need) const;

    /// A child, which rests just above the screen.
    Ref<Rect> rootTransform;
    Ref<CanvasGroup> canvasGroup;
    Ref<Slider> progress;
    Ref<Label> levelTmp, nextLevelTmp, expTmp;
    Ref<SceneObject> vipIcon;
    float experienceAnimationDuration = 1.5f;
    float fadeAnimationDuration = 0.5f;
    float hideAnimationDuration = 0.25f;
    float hideAnimationDelay = 1.75f;
    float moveAnimationDuration = 1;
    float punchScale = 0.2f;
    int punchVibrato = 10;
    float punchElasticity = 1;

    Request current;
    Sequence sequence;
    bool isActive = false;
    std::deque<Request> queueForExp;
    std::vector<Request> waitingForReward;
};
