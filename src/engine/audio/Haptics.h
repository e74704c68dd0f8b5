#pragma once

enum class HapticPreset { Selection, LightImpact, MediumImpact, Success, Failure };

/// Short vibrations, on a device that has a motor.
namespace Haptics {

bool IsEnabled();
void SetEnabled(bool enabled);

void Play(HapticPreset preset);
/// How often it was played while enabled, motor or not.
int TimesPlayed(HapticPreset preset);

} // namespace Haptics
