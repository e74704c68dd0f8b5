/*
 * Matches a comma-separated list of names to a list of type-erased fields by position, to fill a
 * record from a JSON object or to build such an object from it.
 */
#include "engine/data/JsonRecord.h"

#include "engine/base/Strings.h"

#include <glm/vec3.hpp>

void JsonDetail::ReadFields(const Json& object, std::string_view names, std::initializer_list<Target> fields) {
    if (!object.IsObject())
        throw JsonError("expected an object");
    const Target* field = fields.begin();
    for (const std::string_view padded : Strings::Split(names, ',')) {
        const std::string_view name = Strings::Trim(padded);
        try {
            if (const Json& value = object[name]; !value.IsNull())
                field->read(value, field->field);
        } catch (const JsonError& error) {
            // Each level of nesting puts its own name in front as the error passes up, so a text
            // given for x inside a field pos is reported as "pos: x: " and then the problem.
            throw JsonError(fmt::format("{}: {}", name, error.what()));
        }
        // Steps on for a missing or null key too, or the later names would fill the wrong fields.
        ++field;
    }
}

Json JsonDetail::WriteFields(std::string_view names, std::initializer_list<Source> fields) {
    Json object = Json::Object();
    const Source* field = fields.begin();
    for (const std::string_view name : Strings::Split(names, ','))
        object.Set(std::string(Strings::Trim(name)), field++->json);
    return object;
}

void JsonCodec<glm::vec3>::Read(const Json& json, glm::vec3& vector) {
    JsonDetail::ReadFields(json, "x, y, z", {vector.x, vector.y, vector.z});
}

Json JsonCodec<glm::vec3>::Write(const glm::vec3& vector) {
    return JsonDetail::WriteFields("x, y, z", {vector.x, vector.y, vector.z});
}
