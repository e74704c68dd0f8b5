/*
 * Checks the JSON value type and the mapping of structs to JSON. The first tests parse and write
 * bare values, where digits, key order and errors matter; the later ones send Crate through
 * FromJsonText and ToJsonText. Crate nests itself and mixes the kinds of field, so one text covers
 * most conversions.
 */
#include "engine/base/Math.h"
#include "engine/data/JsonRecord.h"

#include <gmock/gmock.h>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

enum class Rank { Low, High = 10 };

struct Crate {
    // The names given here are the JSON keys, and the texts below expect them written in this
    // order.
    JSON_FIELDS(id, rank, isOpen, label, place, worth, weight, inside);

    std::int64_t id = -1;
    Rank rank = Rank::Low;
    bool isOpen = false;
    std::string label = "plain";
    Vec3 place{};
    OrderedMap<Rank, double> worth;
    std::optional<int> weight;
    std::vector<std::shared_ptr<Crate>> inside;
};

TEST(Json, KeepsKeyOrderAndDigits) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if the digits
    // are kept as text. The 24-digit number after it does not fit 64 bits and must throw when
    // asked for as an integer.
    const std::string text = R"({"z":[0.10,1E+3,9007199254740993,123456789012345678901234],"a":{"b":null},"":true})";
    const Json json = Json::Parse(" " + text + "\n");
    EXPECT_EQ(json.ToText(), text);
    EXPECT_EQ(json["z"].Items()[0].NumberText(), "0.10");
    EXPECT_EQ(json["z"].Items()[1].AsInteger(), 1000);
    EXPECT_EQ(json["z"].Items()[2].AsInteger(), 9007199254740993);
    EXPECT_THROW(json["z"].Items()[3].AsInteger(), JsonError);
    EXPECT_TRUE(json["missing"]["deeper"].IsNull());
}

TEST(Json, WritesOnlyValidJson) {
    // The byte FF is not valid UTF-8 and comes out as the replacement character; NAN has no JSON
    // form and becomes null.
    const Json json = Json::Array({"a\"\\\n\x01é\xFF", 0.1f, -0.0, NAN, 1e300});
    EXPECT_EQ(json.ToText(), R"(["a\"\\\n\u0001é�",0.1,0,null,1e+300])");
}

TEST(Json, RefusesBadTextWithoutQuotingIt) {
    // Nesting this deep has to end in a JsonError instead of using up the stack.
    const std::string tooDeep(100'000, '[');
    for (const std::string text : {"", R"({"token":"secret)", "secret", "{} secret", "[1,]", "1e999", tooDeep.c_str()})
        EXPECT_THAT([&] { Json::Parse(text); }, ThrowsMessage<JsonError>(testing::Not(testing::HasSubstr("secret"))));
}

TEST(Json, RecordsRoundTripByFieldName) {
    const std::string inner = R"({"id":-1,"rank":0,"isOpen":false,"label":"plain","place":{"x":0,"y":0,"z":0},)"
                              R"("worth":{"keyData":[],"valueData":[]},"weight":null,"inside":[]})";
    // The keys 10 and 0 are not in ascending order, so the map must keep the order in which they
    // were read.
    const std::string text = R"({"id":5000000000,"rank":10,"isOpen":true,"label":"","place":{"x":0.1,"y":-2,"z":3},)"
                             R"("worth":{"keyData":[10,0],"valueData":[1.5,7]},"weight":4,"inside":[)"
                             + inner + "]}";
    const auto crate = FromJsonText<Crate>(text);
    EXPECT_EQ(crate.place, Vec3(0.1f, -2, 3));
    EXPECT_EQ(crate.worth.At(Rank::High), 1.5);
    EXPECT_EQ(ToJsonText(crate), text);

    // An unknown key is skipped and a null leaves the default, so the result equals an untouched
    // Crate.
    EXPECT_EQ(ToJsonText(FromJsonText<Crate>(R"({"unknown":[1],"label":null})")), inner);
}

TEST(Json, AFieldThatDoesNotFitIsNamed) {
    // Each level puts its field name in front of the message; a list adds no index. 5000000000 is
    // too large for an int, and 1e60 for a float.
    const std::pair<const char*, const char*> cases[] = {
        {"null", "expected an object"},
        {R"({"id":"7"})", "id: expected a number, found a string"},
        {R"({"id":1.5})", "id: expected a whole number"},
        {R"({"weight":5000000000})", "weight: the number is out of range"},
        {R"({"inside":[{"place":{"y":1e60}}]})", "inside: place: y: the number is out of range"},
        {R"({"inside":[null]})", "inside: expected an object"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { FromJsonText<Crate>(text); }, ThrowsMessage<JsonError>(StrEq(message)));
}

} // namespace
