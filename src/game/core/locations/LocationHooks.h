#pragma once

/// The moments of a location that features of later folders answer without the location knowing them.
enum class LocationHook {
    /// As its data is created, before its other parts: a feature reads again what it keeps for the whole location.
    Created,
    /// As the loading screen lifts, behind its full bar.
    Shown,
};

/// A feature adds its handler once, at start-up:
///
///     [[maybe_unused]] static const bool restores =
///         LocationHooks::Add(LocationHook::Created, &EnemySpawner::RestoreKilledObstacles);
namespace LocationHooks {

bool Add(LocationHook hook, void (*handler)());
/// In the order they were added.
void Run(LocationHook hook);

} // namespace LocationHooks
