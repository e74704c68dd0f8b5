/*
 * Runs the registered checks over the asset files and finds keys that are used twice. Checks are
 * added during static initialisation; CheckAll then calls each for the assets of its folder. Rules
 * report through a Checker, whose claims all go into one shared map.
 */
#include "engine/data/Checker.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Assets.h"

#include <map>
#include <utility>

namespace {

struct State {
    bool isChecking = false;
    std::map<std::string, std::string> claims;
    std::string topScene;
};
Global<State> state;

auto& Checks() {
    // Local to the function, so that it exists whichever source file registers first.
    static std::multimap<std::string, void (*)(const std::string&)> checks;
    return checks;
}

void Run(void (*check)(const std::string&), const std::string& path) {
    // Caught for each asset, so that one that throws does not end the whole check.
    try {
        check(path);
    } catch (const AssetError& error) {
        Log::Error("{}", error.what());
    } catch (...) {
        Log::Exception(std::current_exception(), path);
    }
}

void CheckData(const std::string& path) {
    Assets::LoadData(path);
}
REGISTER_ASSET_CHECK("data", CheckData);

} // namespace

void Checker::CheckAll() {
    *state = {.isChecking = true};
    // The flag is cleared even if listing the files throws. The claims stay until the next
    // CheckAll replaces the state.
    const ScopeExit done([] { state->isChecking = false; });
    for (const auto& [folder, check] : Checks()) {
        if (folder.empty()) {
            Run(check, folder);
            continue;
        }
        for (const std::string& path : Assets::List(folder))
            Run(check, path);
    }
}

bool Checker::IsChecking() {
    return state->isChecking;
}

bool Checker::Add(std::string folder, void (*check)(const std::string&)) {
    Checks().emplace(std::move(folder), check);
    return true;
}

void Checker::Fault(std::string_view message) const {
    Assets::Fault(where, message);
}

void Checker::Unique(std::string_view what, std::string_view key) const {
    Claim(document, what, key);
}

void Checker::UniqueInGame(std::string_view what, std::string_view key) const {
    if (IsInScene())
        Claim("", what, key);
}

void Checker::UniqueInTopScene(std::string_view what, std::string_view key) const {
    // A scene loaded with no top scene named counts as its own.
    if (IsInScene())
        Claim(state->topScene.empty() ? document : state->topScene, what, key);
}

std::string Checker::EnterTopScene(std::string scene) {
    return std::exchange(state->topScene, std::move(scene));
}

void Checker::Claim(std::string_view range, std::string_view what, std::string_view key) const {
    // The first claim keeps its place for the message. The line breaks hold the parts apart, so
    // "ab" with "c" cannot match "a" with "bc".
    const auto [first, isNew] = state->claims.emplace(fmt::format("{}\n{}\n{}", range, what, key), where.Where());
    if (!isNew)
        Fault(fmt::format("the {} '{}' is already used at {}", what, key, first->second));
}
