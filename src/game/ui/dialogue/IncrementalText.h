#pragma once

#include "engine/scene/Component.h"

#include <vector>

class Label;

/// Types a rich text into a label. A tag appears whole, and then costs as much time as its characters would.
class IncrementalText : public Component {
public:
    static void Describe(Fields<IncrementalText>& fields);

    void SetText(std::string text);
    void ForceFinish();
    bool IsWriting() const { return isWriting; }

private:
    void OnFrame() override;
    /// The index of the first such character from `from` on; the length if there is none.
    int Find(char character, int from) const;
    int Length() const { return static_cast<int>(offsets.size()); }

    Ref<Label> textField;
    float charsDelay = 0.02f;
    bool isUnscaledTime = true;

    std::string textToWrite;
    /// For each 16-bit unit of the text, the byte at which its character begins.
    std::vector<std::size_t> offsets;
    bool isWriting = false;
    float timer = 0;
    int lastCharsAmount = 0;
};
