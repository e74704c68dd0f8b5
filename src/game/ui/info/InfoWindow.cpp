/*
 * Builds the info window's texts in code and shows them for a topic. SetData and
 * SetDataWithElement each pick a description and hand it to Show, where an empty one, for a topic
 * the called method does not cover, brings up placeholder words. Show also remembers the topic, so
 * that ApplyTitle can translate the title again when the language changes. The widget fills the
 * window on a click before it opens it.
 */
#include "game/ui/info/InfoWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Tools.h"
#include "game/hero/stats/HeroStats.h"

namespace {

using Tools::SpriteTag;
using enum infoTopic;

// Up to and including this multiplier the example is left out: 1.01 gives the rule alone, 1.05 the
// rule and the example.
constexpr double largestPowerWithoutExample = 1.01;

std::string Amber(std::string_view text) {
    return fmt::format("<color=#FFAA00>{}</color>", text);
}

const char* TitleKey(infoTopic topic) {
    switch (topic) {
    case Power: return "ui.info.how_power_works";
    case Cumsum: return "ui.info.how_counter_works";
    case Locked: return "ui.info.how_combine_works";
    default: return "ui.info.how_merge_works";
    }
}

// The opening has to read on into "two of the five basic elements", as "When you breed" does. The
// result comes back without a full stop.
std::string NewElementRule(std::string_view opening) {
    using enum ElementType;
    return fmt::format("{} two of the five basic elements - {}, {}, {}, {}, and {} - you might create a new element",
                       opening, SpriteTag(Fire), SpriteTag(Wind), SpriteTag(Lightning), SpriteTag(Earth),
                       SpriteTag(Water));
}

std::string CounterDescription() {
    return fmt::format(
        "{0}\n\nIf a new element doesn't appear, {1}  number gets added to {2}. When it's full, you're {3} "
        "to get a new element!\n\nYou can upgrade {1} in the {4} section at the bottom of the window",
        NewElementRule("When you breed"), Amber("breed chance"), Amber("total counter"), Amber("guaranteed"),
        Amber("Altar"));
}

// Reads the stats when called, so the numbers shown stay those of the moment the window was
// filled.
std::string CurrentPowerDescription() {
    const auto value = [](StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); };
    return InfoWindow::PowerDescription(value(StatType::Attack), value(StatType::BonusPowerCoef));
}

std::optional<std::string> Description(infoTopic topic) {
    switch (topic) {
    case Power: return CurrentPowerDescription();
    case Cumsum: return CounterDescription();
    case Locked: return NewElementRule("Only if you combine");
    case Merge:
        return fmt::format("Collect {} items of same element and rarity to merge them into one of higher rarity",
                           Amber("3"));
    // The NotUpgraded topics need an element, which only SetDataWithElement is given.
    default: return std::nullopt;
    }
}

std::string MergeDescription(infoTopic topic, ElementType element) {
    std::string text = NewElementRule("When you Merge");
    // An element that is not a base one gets the general rule only, and its breeding pairs are not
    // looked up.
    if (!KorvathBalance::IsBaseElement(element))
        return text;
    // Both partner lists need at least two entries, since at() throws on a shorter one. The topics
    // differ in the closing words: NotUpgraded colours only the level, NotUpgraded2 the word Merge
    // as well.
    const auto recipe = [&](const std::vector<ElementType>& partners, const std::string& level) {
        return fmt::format("To {0} {1} with {2} or {3}, you need to get {1} {4} ", Amber("Merge"), SpriteTag(element),
                           SpriteTag(partners.at(0)), SpriteTag(partners.at(1)),
                           topic == NotUpgraded ? "Merge " + Amber(level) : Amber("Merge " + level));
    };
    return text + "\n\n" + recipe(Tools::GetFirstBreedingLevelElementPairs(element), "Level 1")
           + (topic == NotUpgraded ? "\n\n" : ".")
           + recipe(Tools::GetSecondBreedingLevelElementPairs(element), "Level 2");
}

} // namespace

REGISTER_COMPONENT(InfoWindow) {
    fields.Base<AWindow>();
    fields.Required("titleText", &InfoWindow::titleText);
    fields.Required("descriptionText", &InfoWindow::descriptionText);
}

void InfoWindow::OnAwake() {
    Service<InfoWindow>::Replace(this);
    AWindow::OnAwake();
    LocalizationDataTable::LanguageChanged->Subscribe(this, &InfoWindow::ApplyTitle);
}

void InfoWindow::SetData(infoTopic topic) {
    Show(topic, Description(topic));
}

void InfoWindow::SetDataWithElement(infoTopic topic, ElementType elementType) {
    const bool namesElement = topic == NotUpgraded || topic == NotUpgraded2;
    Show(topic, namesElement ? std::optional(MergeDescription(topic, elementType)) : std::nullopt);
}

void InfoWindow::Show(infoTopic topic, const std::optional<std::string>& description) {
    // Set first, since ApplyTitle takes its key from it.
    currentTopic = topic;
    if (description)
        ApplyTitle();
    else
        titleText->SetText("Title");
    descriptionText->SetText(description.value_or("Description"));
}

void InfoWindow::ApplyTitle() {
    // There is no topic until the first Show, and a language change before that leaves the title
    // as it is.
    if (currentTopic)
        titleText->SetText(TMPLocalizeTextStyle::GetLocalizedString(TitleKey(*currentTopic)));
}

// The attack passed in is the one before the multiplier. With attack 200 and power 1.5 the example
// quotes 300 now and 200 for a power of 1, each put through the stats formatter.
std::string InfoWindow::PowerDescription(double attack, double power) {
    const std::string attackWord = "attack" + SpriteTag("Attack");
    std::string text = fmt::format("{} is a number that multiplies your {}and the attack {} of your Elementies",
                                   Amber("Power"), attackWord, SpriteTag("ElementiesDPSIcon"));
    if (power <= largestPowerWithoutExample)
        return text;
    const auto number = [](double value) { return Amber(Tools::FormatNumberForStats(value)); };
    return text
           + fmt::format("\n\nFor example, your current {0}is {2} with a {1} multiplier of {3}\nIf your {1} were "
                         "only {4}, your {0}would be {5}\n\nThis works the same for all of your Elementies",
                         attackWord, Amber("Power"), number(attack * power), number(power), Amber("1"), number(attack));
}

REGISTER_COMPONENT(InfoWidget) {
    fields.Required("showButton", &InfoWidget::showButton);
    fields.Required("topic", &InfoWidget::topic);
}

void InfoWidget::OnCreate() {
    showButton->Clicked.Subscribe(this, [this] {
        InfoWindow::Instance()->SetData(topic);
        InfoWindow::Instance()->Open();
    });
}
