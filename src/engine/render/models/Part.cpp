/*
 * Turns a model part's written fields into geometry and places. The fields are registered along
 * with a rule that reports shapes that cannot be built. Faces are gathered in the part's own
 * space, while its transform, its repeats and its scattered copies come back separately as
 * matrices for the caller to combine. Scattering draws from a seeded random stream, so the order
 * of the draws is part of its result.
 */
#include "engine/render/models/Part.h"

#include "engine/base/Random.h"
#include "engine/data/Fields.h"

namespace {

// Bounds the search on crowded ground: 10 wanted copies get at most 400 tries, and fewer copies
// come back if the room runs out.
constexpr int triesPerCopy = 40;
constexpr float defaultScatterRadius = 5;

Mat4 Place(Vec3 position, Vec3 degrees, Vec3 scale) {
    return Math::Compose(position, Math::FromEuler(degrees), scale);
}

// Gives twelve corners, clockwise from above. Only the corners lie on the circle: at radius 5 the
// middle of an edge is about 4.83 from the centre.
Outline Disc(float radius) {
    constexpr int step = 30;
    Outline disc;
    for (int angle = 0; angle < 360; angle += step)
        disc.push_back(Outlines::OnCircle(angle, radius));
    return disc;
}

void CheckPart(const ModelPart& part, const Checker& checker) {
    if (part.sides < 3)
        checker.Fault("a round shape needs at least 3 sides");
    // An empty lathe means that the part has none, so just the single point is a fault.
    if (part.lathe.size() == 1)
        checker.Fault("a lathe needs at least 2 points");
    if (part.box && std::min({part.box->x, part.box->y, part.box->z}) <= 0)
        checker.Fault("a box needs a size above 0");
    if (!part.extrude.empty() && Outlines::Area(part.extrude) == 0)
        checker.Fault("the outline encloses nothing");
}

} // namespace

void ModelPart::Describe(Fields<ModelPart>& fields) {
    fields.Optional("box", &ModelPart::box);
    fields.Optional("ball", &ModelPart::ball);
    fields.Optional("cylinder", &ModelPart::cylinder);
    fields.Optional("cone", &ModelPart::cone);
    fields.Optional("lathe", &ModelPart::lathe);
    fields.Optional("extrude", &ModelPart::extrude);
    fields.Optional("island", &ModelPart::island);
    fields.Optional("model", &ModelPart::model);
    fields.Optional("parts", &ModelPart::parts);

    fields.Optional("sides", &ModelPart::sides);
    fields.Optional("depth", &ModelPart::depth);
    fields.Optional("bevel", &ModelPart::bevel);
    fields.Optional("taper", &ModelPart::taper);
    fields.Optional("rough", &ModelPart::rough);
    fields.Optional("seed", &ModelPart::seed);

    fields.Optional("color", &ModelPart::color);
    fields.Optional("colors", &ModelPart::colors);
    fields.Optional("shade", &ModelPart::shade);
    fields.Optional("mottle", &ModelPart::mottle);
    fields.Optional("glow", &ModelPart::glow);
    fields.Optional("solid", &ModelPart::isSolid);
    fields.Optional("shadow", &ModelPart::castsShadow);

    fields.Optional("position", &ModelPart::position);
    fields.Optional("rotation", &ModelPart::rotation);
    fields.Optional("scale", &ModelPart::scale);
    fields.Optional("mirror", &ModelPart::mirror);
    fields.Optional("repeat", &ModelPart::repeat);
    fields.Optional("scatter", &ModelPart::scatter);
    fields.Rule(CheckPart);
}

// Mirror, repeat and scatter are not included.
Mat4 ModelPart::Matrix() const {
    return Place(position, rotation, scale);
}

// A part may have several primitives at once; their faces are joined in one list. Colour,
// roughness and the part's transform are not applied here.
Shapes::Faces ModelPart::Faces() const {
    Shapes::Faces faces;
    const auto add = [&](const Shapes::Faces& more) { faces.insert(faces.end(), more.begin(), more.end()); };
    if (box)
        add(Shapes::Box(*box, bevel, taper));
    if (ball)
        add(Shapes::Ball(*ball, sides));
    // Stands on y = 0, whereas a box or ball is centred. Only taper.x counts, as the shape is
    // round: radius 0.5 with taper.x 0.5 ends in a top of radius 0.25.
    if (cylinder)
        add(Shapes::Lathe({{cylinder->x, 0}, {cylinder->x * taper.x, cylinder->y}}, sides));
    if (cone)
        add(Shapes::Lathe({{cone->x, 0}, {0, cone->y}}, sides));
    if (!lathe.empty())
        add(Shapes::Lathe(lathe, sides));
    if (!extrude.empty())
        add(Shapes::Extrusion(extrude, depth, bevel));
    return faces;
}

void ModelPart::Repeat::Describe(Fields<Repeat>& fields) {
    fields.Required("count", &Repeat::count);
    fields.Optional("move", &Repeat::move);
    fields.Optional("turn", &Repeat::turn);
    fields.Optional("grow", &Repeat::grow);
}

std::vector<Mat4> ModelPart::Repeat::Places() const {
    // Copies that neither move nor grow share a full circle, so 6 copies stand 60 degrees apart. A
    // given turn, even zero, overrides this.
    const bool isCircle = move == Vec3(0) && grow == Vec3(1) && count > 1;
    const Mat4 step = Place(move, turn.value_or(Vec3(0, isCircle ? 360.f / count : 0, 0)), grow);
    std::vector<Mat4> places;
    // The first copy stays unmoved. Multiplying on the right applies each step in the space of the
    // last copy, so turn and grow also affect later moves: a move of 1 with grow 0.5 gives
    // positions 0, 1 and 1.5. A count of 0 gives no copies.
    for (Mat4 place(1); std::ssize(places) < count; place *= step)
        places.push_back(place);
    return places;
}

void ModelPart::Scatter::Describe(Fields<Scatter>& fields) {
    fields.Optional("count", &Scatter::count);
    fields.Optional("density", &Scatter::density);
    fields.Optional("radius", &Scatter::radius);
    fields.Optional("inset", &Scatter::inset);
    fields.Optional("size", &Scatter::size);
    fields.Optional("spacing", &Scatter::spacing);
    fields.Optional("avoid", &Scatter::avoid);
}

std::vector<Mat4> ModelPart::Scatter::Places(const Outline& island, std::uint64_t seed) const {
    // A count of 0 that is written out does not end here; with no density it leads to an empty
    // list.
    if (!count && density == 0)
        return {Mat4(1)};
    const Outline ground = radius || island.empty() ? Disc(radius.value_or(defaultScatterRadius)) : island;
    Bounds area;
    for (const Vec3 corner : Shapes::RingAt(ground, 0))
        area.Add(corner);

    RandomStream random(seed);
    // Circles to avoid and copies already placed share one list and one test, each as x, z and
    // radius.
    std::vector<Vec3> taken = avoid;
    std::vector<Mat4> places;
    // Count and density add up: a count of 3 and a density of 2 on 250 square metres ask for 3 + 5
    // = 8 copies.
    const int wanted = count.value_or(0) + Math::RoundToInt(density * Outlines::Area(ground) / 100);
    for (int tries = 0; tries < wanted * triesPerCopy && std::ssize(places) < wanted; ++tries) {
        // Spots come from the rectangle around the ground, and those off the outline are rejected
        // below. The braces guarantee that x is drawn before z.
        const Vec2 spot{random.Range(area.min.x, area.max.x), random.Range(area.min.z, area.max.z)};
        const float depth = Outlines::Depth(ground, spot);
        const auto covers = [&](Vec3 circle) { return glm::distance(Vec2(circle), spot) < circle.z; };
        // Depth is negative outside, so the default inset keeps copies on the ground; a negative
        // inset.x also admits spots beyond the edge, within the rectangle.
        if (depth < inset.x || depth > inset.y || std::ranges::any_of(taken, covers))
            continue;
        taken.emplace_back(spot, spacing);
        // Drawn in its own statement because C++ leaves the order of function arguments open; the
        // size must be drawn after it for a seed to keep its result.
        const float yaw = random.Range(0, 360);
        places.push_back(Place({spot.x, 0, spot.y}, {0, yaw, 0}, Vec3(random.Range(size.x, size.y))));
    }
    return places;
}
