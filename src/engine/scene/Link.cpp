/*
 * Tries the scenes in the order that `Scenes::All` gives and returns the first match. Among
 * siblings of one name the first is followed, with no return to the others if the path fails
 * beneath it.
 */
#include "engine/scene/Link.h"

#include "engine/base/Strings.h"
#include "engine/scene/Scene.h"

namespace {

SceneObject* Walk(SceneObject& top, std::string_view path) {
    SceneObject* at = &top;
    for (const std::string_view step : Strings::Split(path, '/')) {
        // Leading, doubled and trailing slashes thus change nothing.
        if (step.empty())
            continue;
        SceneObject* next = nullptr;
        for (int i = 0; i < at->ChildCount() && !next; ++i)
            if (at->Child(i).Name() == step)
                next = &at->Child(i);
        if (!next)
            return nullptr;
        at = next;
    }
    // A path without steps, such as "/", finds nothing rather than the root.
    return at == &top ? nullptr : at;
}

} // namespace

SceneObject* Links::FindObject(std::string_view path) {
    for (const Ref<Scene>& scene : Scenes::All())
        if (SceneObject* found = Walk(scene->Root(), path))
            return found;
    return nullptr;
}
