/*
 * Looks up sprites by the names that the Tools functions build from enumeration members, so that a
 * member shown as a picture in a text is not left without one.
 */
#include "engine/ui/paint/Sprite.h"
#include "game/core/tools/Formatting.h"
#include "game/types/Ages.h"
#include "game/types/Combat.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Stats.h"
#include "support/EngineTest.h"

namespace {

using SpritesTest = EngineTest;

TEST_F(SpritesTest, EveryMemberThatTextsShowHasASpriteOfItsName) {
    const auto expectSprite = [](const std::string& name) { EXPECT_TRUE(Sprite::Exists(name)) << name; };
    const auto expectSprites = [&](const auto& members) {
        for (const auto member : members)
            expectSprite(Tools::SpriteName(member));
    };
    expectSprites(EnumValues<Currency>());
    expectSprites(EnumValues<KorvCurrencies>());
    expectSprites(EnumValues<ElementType>());
    expectSprites(EnumValues<Gender>());
    expectSprites(EnumValues<StatType>());
    // Stats are looked up a second time under the member's name with spaces put in, since that
    // spelling needs a sprite too.
    for (const StatType stat : EnumValues<StatType>())
        expectSprite(Tools::AddSpace(EnumName(stat)));
    expectSprites(EnumValues<Age>());
    // The span starts at the second member, so the first aura type needs no sprite.
    expectSprites(std::span(EnumValues<AuraType>()).subspan(1));
    // Age, type and set are joined in this order with no separator, so a new member in one
    // enumeration calls for a sprite with each pairing of the other two.
    for (const Age age : EnumValues<Age>())
        for (const ItemType type : EnumValues<ItemType>())
            for (const ItemSetTag set : EnumValues<ItemSetTag>())
                expectSprite(fmt::format("{}{}{}", age, type, set));
}

TEST_F(SpritesTest, ANameThatTwoEnumerationsShareIsOnePictureButTheBagsGoldIsNotTheHerosCoins) {
    // The two stand side by side on the display.
    EXPECT_NE(Tools::SpriteTag(Currency::Gold), Tools::SpriteTag(KorvCurrencies::Gold));
    EXPECT_EQ(Tools::SpriteTag(Currency::Gem), R"(<sprite="Gem" index=0>)");
    EXPECT_EQ(Tools::SpriteTag(Currency::Wood), Tools::SpriteTag(ElementType::Wood));
}

} // namespace
