#pragma once

class ATaskObjective;
class ProgressBar;
class RewardWidget;

/// What the panel, the cards and the counter show in the same way.
namespace TaskDisplay {

/// The progress stops at the destination.
void ShowProgress(ProgressBar& bar, const ATaskObjective& task, bool isSmooth);
/// The portal's task never pays, so it shows the completed state.
void ShowReward(RewardWidget& widget, const ATaskObjective& task);

} // namespace TaskDisplay
