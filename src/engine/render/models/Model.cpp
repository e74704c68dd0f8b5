/*
 * Turns trees of parts into shared triangle models. Model::Load finds or reads the Source, and a
 * Builder walks its parts, handing settings down by value and triangles back up, placed and copied
 * at each level. A part may use another model, which is built afresh inside it with the settings
 * of that place. While building, the Builder gathers the colour names in use, and these decide
 * which later calls can share the result.
 */
#include "engine/render/models/Model.h"

#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Fields.h"
#include "engine/render/models/Part.h"

#include <set>

namespace {

constexpr float smallestFace = 1e-9f;
constexpr float turfSideShade = 0.88f;
constexpr float cliffMottle = 0.07f;

/// One model file or written-out model, and what has been built from it.
struct Source {
    Node where;
    ModelPart root;
    /// Every colour name that it, or a model it uses, mentions.
    std::set<std::string> colorNames;
    // By the text from KeyOf.
    std::map<std::string, std::shared_ptr<const Model>> builds;
    bool isBeingBuilt = false;
};
Global<std::map<std::string, Source>> sources;

// A path is its own key, while a written-out model goes by its whole text, so equal descriptions
// share one entry. References into the map stay valid when nested models add entries during a
// build.
Source& SourceOf(const Node& node) {
    const std::string key = node.IsScalar() ? node.Text() : node.ToText();
    if (const auto found = sources->find(key); found != sources->end())
        return found->second;
    const Node& description = node.IsScalar() ? Assets::Load(node.Text()) : node;
    return (*sources)[key] = {.where = description, .root = ReadValue<ModelPart>(description)};
}

/// What a part takes over from the one above it.
struct Setting {
    ModelColors colors;
    Color color;
    float shade = 1;
    float mottle = 0;
    float glow = 0;
    bool isSolid = true;
    bool castsShadow = true;
    int seed = 0;
    // The land on which parts below are strewn.
    Outline island;
};

/// Turns a tree of parts into triangles.
class Builder {
public:
    Model Build(Source& source, const Setting& setting);

    std::set<std::string> colorNames;

private:
    Model Build(const ModelPart& part, Setting setting);
    void Apply(const ModelPart& part, Setting& setting);
    Color Resolve(const Node& color, const ModelColors& colors);
    static void AddFaces(Model& model, Shapes::Faces faces, const Setting& setting);
    Outline AddIsland(Model& model, const IslandShape& shape, const Setting& setting);
    static Model Copies(Model model, const std::vector<Mat4>& places);
};

Model Builder::Build(Source& source, const Setting& setting) {
    // Meeting a source again before its build has ended means a cycle, which would recurse without
    // end. The flag is cleared on each way out, so one model can still be used twice side by side.
    if (source.isBeingBuilt) {
        Assets::Fault(source.where, "the model is a part of itself");
        return {};
    }
    source.isBeingBuilt = true;
    const ScopeExit done([&] { source.isBeingBuilt = false; });
    // A fault inside, such as a nested file that cannot be loaded, costs this model alone: it
    // comes back empty and the model around it goes on.
    try {
        return Build(source.root, setting);
    } catch (const AssetError& error) {
        Assets::Fault(source.where, error.what());
        return {};
    }
}

Model Builder::Build(const ModelPart& part, Setting setting) {
    Apply(part, setting);
    // Taken before the part's own island replaces it: the part itself is scattered over the land
    // above it, while its children are scattered over its own.
    const Outline ground = setting.island;

    Model own;
    Shapes::Faces faces = part.Faces();
    if (part.rough > 0)
        Shapes::Roughen(faces, part.rough, setting.seed);
    AddFaces(own, std::move(faces), setting);
    if (part.island)
        setting.island = AddIsland(own, *part.island, setting);
    if (!part.model.IsNull())
        own.Add(Build(SourceOf(part.model), setting), Mat4(1));
    Setting below = setting;
    for (const ModelPart& child : part.parts) {
        // So that two like parts are not roughened or strewn alike.
        below.seed = static_cast<int>((below.seed * 31u + 7) % 1'000'003);
        own.Add(Build(child, below), Mat4(1));
    }

    // The part's own matrix applies first, then the repeats, so these are laid out in the space of
    // the parent.
    Model placed = Copies(Copies(std::move(own), {part.Matrix()}), part.repeat.Places());
    if (part.mirror != ModelPart::Mirror::None) {
        Mat4 flip(1);
        // Negates one axis, the first for Mirror::X. The original is kept beside its image, and
        // the mirror plane goes through the parent's origin because placing is already done.
        flip[static_cast<int>(part.mirror) - static_cast<int>(ModelPart::Mirror::X)] *= -1;
        placed = Copies(placed, {Mat4(1), flip});
    }
    // Comes last, so the repeats and the mirror image are strewn together as one group.
    return Copies(std::move(placed), part.scatter.Places(ground, setting.seed));
}

void Builder::Apply(const ModelPart& part, Setting& setting) {
    // Whoever uses a model has the last word on its colours, so a name that is already set stays.
    for (const auto& [name, color] : part.colors) {
        // Resolved before the test, so the colour's text is recorded even if the name is taken.
        // Entries set earlier in the loop can be used by later ones.
        const Color fallback = Resolve(color, setting.colors);
        if (!setting.colors.Contains(name))
            setting.colors.Set(name, fallback);
    }
    if (!part.color.IsNull())
        setting.color = Resolve(part.color, setting.colors);
    // Shades multiply, so 0.5 within 0.8 gives 0.4; mottle and glow keep the strongest value. A
    // child cannot turn solidity or shadows back on. A part seed of 0 leaves the seed as it is.
    setting.shade *= part.shade;
    setting.mottle = std::max(setting.mottle, part.mottle);
    setting.glow = std::max(setting.glow, part.glow);
    setting.isSolid &= part.isSolid;
    setting.castsShadow &= part.castsShadow;
    setting.seed ^= part.seed;
}

Color Builder::Resolve(const Node& color, const ModelColors& colors) {
    // Noted even when no such name is set, because a later caller may set it and then needs a
    // build of its own.
    colorNames.insert(color.Text());
    const Color* named = colors.Find(color.Text());
    return named ? *named : ReadValue<Color>(color);
}

void Builder::AddFaces(Model& model, Shapes::Faces faces, const Setting& setting) {
    RandomStream random(setting.seed);
    for (Triangle& face : faces) {
        // One draw for each face keeps it a single colour. A mottle of 0.07 varies the shade by up
        // to 7 percent either way.
        const float shade = setting.shade * (1 + random.Range(-setting.mottle, setting.mottle));
        face.color = (setting.color * shade).WithAlpha(setting.color.a);
        face.glow = setting.glow;
        face.isSolid = setting.isSolid;
        face.castsShadow = setting.castsShadow;
    }
    // Going through Add also updates the bounds and the see-through flag.
    model.Add({.triangles = std::move(faces)}, Mat4(1));
}

Outline Builder::AddIsland(Model& model, const IslandShape& shape, const Setting& setting) {
    const IslandShape::Pieces pieces = shape.Build(setting.seed);
    // Each look starts from default settings, so the part's shade, mottle and glow do not reach
    // the land. Only the colour names, the seed and, for the turf, the solidity are carried over.
    const auto add = [&](const Shapes::Faces& faces, const std::string& colorName, Setting look) {
        look.color = Resolve(Node::Scalar(colorName), setting.colors);
        look.castsShadow = false;
        look.seed = setting.seed;
        AddFaces(model, faces, look);
    };
    add(pieces.turf, "grass", {.isSolid = setting.isSolid});
    add(pieces.turfSide, "grass", {.shade = turfSideShade, .isSolid = false});
    add(pieces.cliff, "cliff", {.mottle = cliffMottle, .isSolid = false});
    add(pieces.sand, "beach", {.isSolid = false});
    model.shores.push_back(pieces.shore);
    return pieces.edge;
}

// No places give an empty model. A lone identity matrix, the usual case for a plain part, returns
// the model without copying its triangles.
Model Builder::Copies(Model model, const std::vector<Mat4>& places) {
    if (places.size() == 1 && places[0] == Mat4(1))
        return model;
    Model all;
    all.triangles.reserve(model.triangles.size() * places.size());
    for (const Mat4& place : places)
        all.Add(model, place);
    return all;
}

// Names that the model does not use are left out, so callers that differ only in those share a
// build. The set is sorted, so the order of `colors` does not matter.
std::string KeyOf(const ModelColors& colors, const std::set<std::string>& names) {
    std::string key;
    for (const std::string& name : names)
        if (const Color* color = colors.Find(name))
            key += fmt::format("{} {} {:.2f};", name, color->ToHex(), color->a);
    return key;
}

void CheckModel(const std::string& path) {
    if (Model::Load(Node::Scalar(path))->triangles.empty())
        Assets::Fault(Assets::Load(path), "the model has no faces");
}
REGISTER_ASSET_CHECK("models", CheckModel);

} // namespace

Vec3 Triangle::Normal() const {
    const Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const float length = glm::length(normal);
    // The length is twice the area. Below the limit, dividing would give a meaningless direction
    // or no number at all.
    return length > smallestFace ? normal / length : Vec3(0);
}

Triangle Triangle::Transformed(const Mat4& matrix) const {
    Triangle moved = *this;
    for (Vec3& corner : moved.corners)
        corner = matrix * Vec4(corner, 1);
    // A negative determinant means mirroring, which reverses the winding; swapping two corners
    // turns it back.
    if (glm::determinant(glm::mat3(matrix)) < 0)
        std::swap(moved.corners[1], moved.corners[2]);
    return moved;
}

std::shared_ptr<const Model> Model::Load(const Node& source, const ModelColors& colors) {
    Source& known = SourceOf(source);
    // Before the first build no names are known, but there are no builds to find either.
    if (const auto found = known.builds.find(KeyOf(colors, known.colorNames)); found != known.builds.end())
        return found->second;
    Builder builder;
    const auto model = std::make_shared<const Model>(builder.Build(known, {.colors = colors}));
    known.colorNames = std::move(builder.colorNames);
    // The key is made again, now with the names just learned, so this must follow the line above.
    // With the old, empty set the first build would be stored under an empty key.
    return known.builds[KeyOf(colors, known.colorNames)] = model;
}

void Model::Add(const Model& other, const Mat4& matrix) {
    // Leaves room to spare: adding 20 to 100 reserves 170. Reserving exactly 120 would move the
    // triangles again on the next small addition.
    if (const std::size_t needed = triangles.size() + other.triangles.size(); needed > triangles.capacity())
        triangles.reserve(needed + triangles.size() / 2);
    const bool isMoved = matrix != Mat4(1);
    for (const Triangle& triangle : other.triangles) {
        for (const Vec3 corner : triangles.emplace_back(isMoved ? triangle.Transformed(matrix) : triangle).corners)
            bounds.Add(corner);
        hasSeeThroughFaces |= triangle.color.a < 1;
    }
    for (Outline shore : other.shores) {
        for (Vec2& corner : shore) {
            // An outline's y is z in space. The height is dropped after the move.
            const Vec3 moved = matrix * Vec4(corner.x, 0, corner.y, 1);
            corner = {moved.x, moved.z};
        }
        // A mirroring matrix reverses the order, which is put right here.
        shores.push_back(Outlines::Clockwise(std::move(shore)));
    }
}
