#pragma once

#include "engine/base/Frame.h"
#include "engine/data/Node.h"

#include <string>
#include <string_view>

/// Makes `--check` call `check(path)` for each YAML asset in or below a folder of `assets/`.
/// With an empty folder it is called once, for files of other kinds. It reports by Assets::Fault or by throwing.
#define REGISTER_ASSET_CHECK(folder, check) [[maybe_unused]] static const bool UNIQUE_NAME = Checker::Add(folder, check)

/// What a rule (see Fields::Rule) reports its findings to.
class Checker {
public:
    /// Loads every asset without running any, and logs each fault as an error.
    static void CheckAll();
    /// True during CheckAll; checks that would slow a normal load wait for it.
    static bool IsChecking();
    static bool Add(std::string folder, void (*check)(const std::string& path));

    /// `document` is the scene, prefab or data asset being checked.
    Checker(Node where, std::string document) : where(std::move(where)), document(std::move(document)) {}

    void Fault(std::string_view message) const;
    /// Reports `key` if it has been seen as a `what` before, in the same document.
    void Unique(std::string_view what, std::string_view key) const;
    /// The same across all scenes.
    void UniqueInGame(std::string_view what, std::string_view key) const;
    /// The same across a scene of its own and all it loads, such as a location and its islands.
    void UniqueInTopScene(std::string_view what, std::string_view key) const;
    /// Names the scene of its own that is being loaded, and returns the one named before.
    static std::string EnterTopScene(std::string scene);
    /// False for a prefab on its own, which lacks its surroundings.
    bool IsInScene() const { return document.starts_with("scenes/"); }

private:
    void Claim(std::string_view range, std::string_view what, std::string_view key) const;

    Node where;
    std::string document;
};
