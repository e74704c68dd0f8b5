#pragma once

#include "engine/base/Ref.h"
#include "engine/data/Node.h"

#include <string>
#include <vector>

class Scene;

/// Writes the values that tools changed back into the files that they were read from, and changes nothing else there:
/// comments, order and layout stay, a value given to a prefab instance stays on that instance, and a value that only
/// a prefab gave becomes an override of the instance. What did not change is not written, so a second run with the
/// same inputs writes nothing.
class AssetWriter {
public:
    /// Notes the values of every component of a scene read for editing.
    void Watch(const Scene& scene);
    /// Notes the values of a loaded data asset, such as "data/Localization".
    void WatchAsset(const std::string& path);

    /// Writes what changed since it was noted and returns the files written, as "scenes/location1/Earth1.yaml".
    /// Throws AssetError, before it writes anything, for a value that has no place to go.
    std::vector<std::string> WriteChanges() const;

private:
    struct Watched {
        const Owner* owner;
        Lifetime lifetime;
        /// Its fields as they were read, each value with its place.
        Node fields;
        /// Where a value that has no place of its own goes: a map of a file, and the keys down from it.
        Node home;
        std::vector<std::string> homeKeys;
        Node before;
    };

    static Node Snapshot(const Watched& entry);

    std::vector<Watched> watched;
};
