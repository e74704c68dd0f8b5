#pragma once

#include "engine/scene/Component.h"

#include <vector>

class CanvasGroup;

/// What of a framed window stands out of its frame: the ribbon over it and the close button at its corner. Windows
/// differ in height, so one opened in front of a taller one would leave these of the one behind standing above its
/// own, where they read as its title and a way out; they fade while a framed window, or one that darkens the screen,
/// lies in front (WindowsController).
class FrameChrome : public Component {
public:
    static void Describe(Fields<FrameChrome>& fields);

    bool IsCovered() const { return isCovered; }
    void SetCovered(bool covered);

private:
    std::vector<Ref<CanvasGroup>> parts;
    bool isCovered = false;
};
