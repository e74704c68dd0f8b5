#pragma once

#include "engine/base/Box2.h"
#include "engine/scene/Component.h"

#include <optional>
#include <unordered_map>
#include <vector>

class Canvas;
class CanvasGroup;
class DamageNumber;
class Rect;

/// Keeps the labels that float over the units of a fight apart: each unit's bar, with its level and its reward, is
/// lifted clear of the hero, of what the head-up display draws, of the world's other labels and of the labels already
/// placed, or else faded out until there is room. No label shows above the bottom of the `ceiling`, the display's top
/// row, where it would hang off the screen's top edge over the counters. The hero's target and the bosses are placed
/// first, then the nearest. Every other label of the world, such as a price or a lock over a place, keeps whole on the
/// screen while its place is on it and fades as its place leaves it, goes off the hero and his bar where it would hide
/// them, by one way while he stays under it, slides a little aside where it would pass under something that the
/// head-up display draws, and fades out where that is not enough. A number that floats off a hit rises above the bars
/// and labels that it would cover.
class WorldLabels : public Component {
public:
    static void Describe(Fields<WorldLabels>& fields);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    /// Says where the hero's bar, the world's other labels and the bars that it placed lie.
    std::vector<Box2> PlaceFightLabels(const std::vector<Box2>& drawn);
    /// Raises a number that floats off a hit above any bar or other label that it would cover.
    void KeepOffBars(DamageNumber& number) const;
    /// The labels of the world that no one else fades, among the world's canvases drawn by themselves, but the hero's
    /// bar.
    void KeepClearOfDisplay(const std::vector<Ref<Canvas>>& layers, const std::vector<Box2>& drawn);
    /// Where the head-up display draws, and the screen's width from the bottom of the ceiling up.
    std::vector<Box2> Drawn() const;
    void KeepClear(Canvas& label, const std::vector<Box2>& drawn, const std::optional<Box2>& hero,
                   const std::vector<std::pair<Ref<SceneObject>, Box2>>& placed, Vec3 right, Vec3 up);

    /// The parts of the head-up display whose drawing no label may cross; the space between them is free.
    std::vector<Ref<Rect>> keepOut;
    Ref<Rect> ceiling;
    /// What no number may cover, where it was last: the bars of the fight, the hero's among them, and the world's
    /// other labels.
    std::vector<Box2> kept;
    /// How many steps a bar may rise before it fades out instead.
    int mostSteps = 3;
    /// Where each bar rests when nothing crowds it, as its unit's prefab placed it. By the object's address, which a
    /// crowd's every bar looks up each frame; the reference says whether the entry is still that object's.
    std::unordered_map<const SceneObject*, std::pair<Ref<SceneObject>, Vec3>> restingPlaces;

    /// What this did to a label of the world: the fade it added, where its owner left it and where this put it; how far
    /// aside it shows, on the screen, as it slides toward where it is to go; the way it last went off the hero, if it
    /// is off him; and the stem that reaches back from its tip to its place while it is aside, if its prefab has one.
    struct Aside {
        Ref<CanvasGroup> fade;
        Vec3 rest;
        Vec3 placed;
        Vec2 shown{0};
        Ref<SceneObject> stem;
        Vec2 offHero{0};
    };
    std::unordered_map<Ref<SceneObject>, Aside> asides;
    /// Draws the stem from the label's place to the edge of the label, which shows `shift` aside of it, on the screen,
    /// within `shown`.
    static void ReachBack(Aside& aside, Canvas& label, Vec2 shift, const Box2& shown);
};
