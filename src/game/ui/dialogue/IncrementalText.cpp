/*
 * Reveals a text by elapsed time instead of adding a character per frame, so a slow frame catches
 * up. SetText maps each 16-bit unit to a byte offset, and OnFrame cuts the text at such an offset,
 * never inside a UTF-8 character.
 */
#include "game/ui/dialogue/IncrementalText.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

/// How many 16-bit units the character takes that begins with this UTF-8 byte; none for a byte inside one.
int UnitsBegunBy(unsigned char byte) {
    if ((byte & 0xC0) == 0x80)
        return 0;
    // Lead bytes from 0xF0 begin four-byte characters, which are surrogate pairs in UTF-16.
    return byte >= 0xF0 ? 2 : 1;
}

} // namespace

REGISTER_COMPONENT(IncrementalText) {
    fields.Required("textField", &IncrementalText::textField);
    fields.Optional("charsDelay", &IncrementalText::charsDelay);
    fields.Optional("isUnscaledTime", &IncrementalText::isUnscaledTime);
}

void IncrementalText::SetText(std::string text) {
    textToWrite = std::move(text);
    offsets.clear();
    for (std::size_t i = 0; i < textToWrite.size(); ++i)
        offsets.insert(offsets.end(), UnitsBegunBy(textToWrite[i]), i);
    timer = 0;
    lastCharsAmount = 0;
    isWriting = true;
    textField->SetText("");
}

void IncrementalText::ForceFinish() {
    textField->SetText(textToWrite);
    isWriting = false;
}

int IncrementalText::Find(char character, int from) const {
    while (from < Length() && textToWrite[offsets[from]] != character)
        ++from;
    return from;
}

void IncrementalText::OnFrame() {
    if (!isWriting)
        return;
    timer += Time::Delta(isUnscaledTime ? TimeKind::Real : TimeKind::Game);
    const int target = Math::FloorToInt(timer / charsDelay);
    // After a tag the count is ahead of the clock, and typing pauses here until time catches up.
    if (lastCharsAmount >= target)
        return;
    if (target >= Length()) {
        ForceFinish();
        return;
    }
    const int tagStart = Find('<', lastCharsAmount);
    const int tagEnd = Find('>', tagStart);
    // In "<b>Hi" target 1 falls inside the tag, so the count jumps to 3. The H follows at target
    // 4.
    lastCharsAmount = tagStart < target && tagEnd < Length() ? tagEnd + 1 : target;
    textField->SetText(lastCharsAmount < Length() ? textToWrite.substr(0, offsets[lastCharsAmount]) : textToWrite);
}
