#pragma once

/// The flag that makes this program measure the crowd once and print its figures, for a measure apart.
inline constexpr const char* crowdApartFlag = "--measure-crowd";

/// Measures the crowd over `frameCount` frames and prints "frame bare agents" in milliseconds; 0 when it could.
int MeasureCrowdHere(int frameCount);
