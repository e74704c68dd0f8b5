#include "engine/navigation/NavSource.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"

#include <map>
#include <numbers>
#include <optional>

namespace {

/// A box stays a box; a round shape becomes a prism with a flat top. Neither needs a bottom.
void AddPrism(const Shape& shape, NavGeometry& geometry) {
    const bool isRound = shape.radius > 0;
    const int sideCount = isRound ? 16 : 4;
    const Vec3 half = shape.halfSize + shape.radius;
    const auto place = [&](Vec3 local) { return shape.center + shape.rotation * (local * half); };
    const auto corner = [&](int index, float y) {
        const float angle = (static_cast<float>(index) + 0.5f) * 2 * std::numbers::pi_v<float> / sideCount;
        const Vec3 local(std::cos(angle), y, std::sin(angle));
        return place(isRound ? local : glm::sign(local));
    };
    for (int i = 0; i < sideCount; ++i) {
        const Vec3 a = corner(i, -1), b = corner(i + 1, -1), c = corner(i + 1, 1), d = corner(i, 1);
        geometry.Add({a, b, c});
        geometry.Add({a, c, d});
        geometry.Add({place(Math::up), c, d});
    }
}

/// Models whose bounds are known before they are built, so that land that no way reaches costs no model.
constexpr const char* listedBoundsPath = "navigation/ModelBounds";

std::string BoundsKey(const Node& source) {
    if (source.IsScalar())
        return source.Text();
    // FNV-1a, which stays the same from one build to the next.
    std::uint64_t hash = 14'695'981'039'346'656'037u;
    for (const char letter : source.ToText())
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1'099'511'628'211u;
    return fmt::format("inline-{:016x}", hash);
}

struct Listing {
    std::optional<std::map<std::string, Bounds>> bounds;
    /// A model written since the table, or one that it uses, may have bounds other than those listed.
    bool isOutrun = false;
};
Global<Listing> listing;

/// The table as it stands; a stale line is for the check to report.
const Bounds* TableBounds(const Node& source) {
    if (!listing->bounds) {
        auto& bounds = listing->bounds.emplace();
        if (Assets::Exists(listedBoundsPath))
            for (const auto& [key, corners] : Assets::Load(listedBoundsPath).Entries())
                if (corners.Items().size() == 2)
                    bounds[key.Text()] = {ReadValue<Vec3>(corners.Items()[0]), ReadValue<Vec3>(corners.Items()[1])};
    }
    const auto found = listing->bounds->find(BoundsKey(source));
    return found != listing->bounds->end() ? &found->second : nullptr;
}

/// Bounds that hold for the model that would be built now.
const Bounds* ListedBounds(const Node& source) {
    return listing->isOutrun ? nullptr : TableBounds(source);
}

/// The editor's writes: the table is read again, and a model written since it is built for its bounds.
void OnAssetChanged(const std::string& file) {
    const bool isTable = file == std::string(listedBoundsPath) + ".yaml";
    if (!isTable && !file.starts_with("models/"))
        return;
    const bool wasRead = listing->bounds.has_value();
    if (isTable)
        listing->bounds.reset();
    listing->isOutrun = !isTable;
    if (wasRead)
        Navigation::RetakeListed();
}

void ListenForChanges() {
    Assets::Changed().Subscribe(Lifetime::OfRun(), OnAssetChanged);
}
REGISTER_SYSTEM(Phase::StartUp, ListenForChanges);

void AddFaces(const Model& model, const Mat4& world, NavGeometry& made) {
    const auto place = [&](Vec3 corner) { return Vec3(world * Vec4(corner, 1)); };
    for (const Triangle& triangle : model.triangles) {
        const auto& [a, b, c] = triangle.corners;
        // Of the decoration only what reaches below the ground can be in a boat's way.
        if (triangle.isSolid || std::min({a.y, b.y, c.y}) < 0)
            made.Add({place(a), place(b), place(c)}, triangle.isSolid);
    }
    made.faces.shrink_to_fit();
    made.trim.shrink_to_fit();
}

/// The model as it stands now, though its faces are made later, and when its bounds are listed it is built only then:
/// from what named it now, as the renderer may have another model by then.
void AddModel(const SceneObject& object, NavGeometry& geometry) {
    const Ref<ModelRenderer> renderer = object.Get<ModelRenderer>();
    if (!renderer || renderer->ModelSource().IsNull())
        return;
    const Mat4 world = object.WorldMatrix();
    if (const Bounds* listed = ListedBounds(renderer->ModelSource())) {
        geometry.bounds.Add(listed->Transformed(world));
        geometry.hasListedBounds = true;
        geometry.makeFaces = [source = renderer->ModelSource(), colors = renderer->WithColorsFromAbove(),
                              world](NavGeometry& made) {
            AddFaces(*ModelRenderer::BuildModel(source, colors), world, made);
        };
        return;
    }
    std::shared_ptr<const Model> model = renderer->GetModel();
    geometry.bounds.Add(model->bounds.Transformed(world));
    geometry.makeFaces = [model = std::move(model), world](NavGeometry& made) { AddFaces(*model, world, made); };
}

std::string Corners(const Bounds& bounds) {
    const auto corner = [](Vec3 at) { return fmt::format("[{}, {}, {}]", at.x, at.y, at.z); };
    return fmt::format("[{}, {}]", corner(bounds.min), corner(bounds.max));
}

} // namespace

void NavSource::Describe(Fields<NavSource>& fields) {
    fields.Rule([](const NavSource& source, const Checker& checker) {
        NavGeometry geometry = source.TakeGeometry();
        geometry.Complete();
        if (checker.IsInScene() && geometry.faces.empty())
            checker.Fault("navigation needs a solid collider or a model on this object");
        // A listed box that is too small would leave the model out of tiles that it reaches.
        const Ref<ModelRenderer> renderer = source.Object().Get<ModelRenderer>();
        const Bounds* known = renderer ? TableBounds(renderer->ModelSource()) : nullptr;
        if (known && renderer->GetModel()
            && (known->min != renderer->GetModel()->bounds.min || known->max != renderer->GetModel()->bounds.max))
            checker.Fault(fmt::format("assets/{}.yaml is out of date for this model; its line is: \"{}\": {}",
                                      listedBoundsPath, BoundsKey(renderer->ModelSource()),
                                      Corners(renderer->GetModel()->bounds)));
    });
}

NavSource::NavSource(NavGeometry::Role role) : role(role) {
    Navigation::Track(*this);
}

bool NavSource::IsInEffect() const {
    // Far land that sleeps stays in the meshes, so that paths across it are found as before.
    return IsEnabled() && !HasBeenDestroyed() && Object().IsSwitchedOn() && Object().GetScene().IsRunning();
}

NavGeometry NavSource::TakeGeometry() const {
    NavGeometry geometry{.role = role};
    AddShape(geometry);
    return geometry;
}

void NavSource::AddShape(NavGeometry& geometry) const {
    std::vector<Shape> solids;
    for (int i = 0; i < Object().ComponentCount(); ++i)
        if (const auto* solid = dynamic_cast<Collider*>(&Object().ComponentAt(i)); solid && !solid->IsTrigger())
            solids.push_back(solid->WorldShape());
    if (solids.empty())
        return AddModel(Object(), geometry);
    // The shapes as they stand now; their faces, like a model's, wait until a tile needs them.
    for (const Shape& solid : solids)
        for (const float x : {-1.f, 1.f})
            for (const float y : {-1.f, 1.f})
                for (const float z : {-1.f, 1.f})
                    geometry.bounds.Add(solid.center
                                        + solid.rotation * (Vec3(x, y, z) * (solid.halfSize + solid.radius)));
    geometry.makeFaces = [solids = std::move(solids)](NavGeometry& made) {
        for (const Shape& solid : solids)
            AddPrism(solid, made);
    };
}

void NavSource::OnEnable() {
    Navigation::NoteChange();
}

void NavSource::OnDisable() {
    Navigation::NoteChange();
}

void NavSource::OnSwitchedWhileInactive() {
    // A sleeping source counts, so a switch flipped in its sleep, such as a bridge's lock opening, changes the way.
    Navigation::NoteChange();
}

REGISTER_COMPONENT(NavGround) {
    fields.Base<NavSource>();
}

REGISTER_COMPONENT(NavSea) {
    fields.Base<NavSource>();
    fields.Optional("size", &NavSea::size);
}

void NavSea::AddShape(NavGeometry& geometry) const {
    const auto corner = [&](float x, float z) { return Object().Position() + Vec3(x, 0, z) * size / 2.f; };
    geometry.Add({corner(-1, -1), corner(-1, 1), corner(1, 1)});
    geometry.Add({corner(-1, -1), corner(1, 1), corner(1, -1)});
}

REGISTER_COMPONENT(NavObstacle) {
    fields.Base<NavSource>();
}
