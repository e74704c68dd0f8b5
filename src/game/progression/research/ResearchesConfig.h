#pragma once

#include "game/core/localization/TextKey.h"
#include "game/progression/research/Research.h"

/// How a research is shown in place of what its action says.
struct ResearchData {
    static void Describe(Fields<ResearchData>& fields);

    Sprite icon;
    /// For whoever reads the file; the game does not show it.
    std::string name;
    TextKey overrideDescription;
};

using ResearchesData = OrderedMap<ResearchID, ResearchData>;

/// The data asset of all researches. The rows are built in code; the file only says how some are shown.
class ResearchesConfig : public Owner {
public:
    using Researches = OrderedMap<ResearchID, std::unique_ptr<Research>>;

    static void Describe(Fields<ResearchesConfig>& fields);

    ResearchesConfig();

    /// The research whose level grants a perk that other features ask for by name, such as "squire"; null when none
    /// carries it.
    const Research* FindPerk(std::string_view perk) const;

    ResearchesData researchesData;
    /// In the order they are shown. The set is fixed, but each research can change.
    Researches researches;

private:
    /// From a perk's name to the research that carries it.
    OrderedMap<std::string, ResearchID> perks;
};
