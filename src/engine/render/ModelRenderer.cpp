/*
 * Holds which model an object shows and how it is coloured, and builds that model only when asked.
 * Settings move down the tree: OnCreate takes them over from the renderer above, and SetColor and
 * SetFloat write to those below. Tint, flash and glow leave the model alone, while a named colour
 * is built into it, so a change drops the cached model and bounds until GetModel or WorldBounds
 * needs them again.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/base/Global.h"
#include "engine/scene/Register.h"

namespace {

Global<std::vector<Ref<ModelRenderer>>> enabledRenderers;

// The search starts at the parent, so a renderer doesn't find itself.
Ref<ModelRenderer> RendererAbove(const ModelRenderer& renderer) {
    const Ref<SceneObject> parent = renderer.Object().Parent();
    return parent ? parent->GetInParents<ModelRenderer>() : nullptr;
}

} // namespace

REGISTER_COMPONENT(ModelRenderer) {
    fields.Optional("model", &ModelRenderer::source);
    fields.Optional("colors", &ModelRenderer::colors);
    fields.Optional("tint", &ModelRenderer::tint);
    fields.Optional("glow", &ModelRenderer::glow);
    fields.Optional("static", &ModelRenderer::isStatic);
    fields.Optional("shadow", &ModelRenderer::castsShadow);
    fields.Optional("silhouette", &ModelRenderer::silhouette);
    // Building the model is the check: BuildModel reports a bad description through Assets::Fault.
    fields.Rule([](const ModelRenderer& renderer, const Checker&) { renderer.GetModel(); });
}

const std::vector<Ref<ModelRenderer>>& ModelRenderer::All() {
    return *enabledRenderers;
}

void ModelRenderer::OnCreate() {
    const Ref<ModelRenderer> above = RendererAbove(*this);
    if (!above)
        return;
    colors = WithColorsFromAbove();
    ForgetModel();
    // A tint equal to the default counts as not set.
    if (tint == Color())
        tint = above->tint;
    flash = above->flash;
    // The stronger glow wins: 0.3 here under 0.8 above gives 0.8. A shadow needs the consent of
    // both.
    glow = std::max(glow, above->glow);
    castsShadow &= above->castsShadow;
    // Those above may not have been created yet.
    for (Ref<ModelRenderer> from = above; from && silhouette.a <= 0; from = RendererAbove(*from))
        silhouette = from->silhouette;
}

void ModelRenderer::OnEnable() {
    placeInAll = enabledRenderers->size();
    enabledRenderers->emplace_back(this);
}

// Fills the gap with the last entry instead of shifting the rest: of places 0 to 3, disabling 1
// moves 3 there. That changes the order, so don't enable or disable renderers while walking All.
void ModelRenderer::OnDisable() {
    const Ref<ModelRenderer> last = enabledRenderers->back();
    last->placeInAll = placeInAll;
    (*enabledRenderers)[placeInAll] = last;
    enabledRenderers->pop_back();
}

// A faulty source yields an empty model, not null, so it isn't built and reported again on every
// call.
const std::shared_ptr<const Model>& ModelRenderer::GetModel() const {
    if (!model && !source.IsNull())
        model = BuildModel(source, WithColorsFromAbove());
    return model;
}

std::shared_ptr<const Model> ModelRenderer::BuildModel(const Node& source, const ModelColors& colors) {
    try {
        return Model::Load(source, colors);
    } catch (const AssetError& error) {
        Assets::Fault(source, error.what());
        return std::make_shared<const Model>();
    }
}

// A model may be asked for before its renderer is created: by the asset check, or while it is inactive.
ModelColors ModelRenderer::WithColorsFromAbove() const {
    // The nearest setting of a name wins, because names already present are skipped on the way up.
    ModelColors all = colors;
    for (Ref<ModelRenderer> above = RendererAbove(*this); above; above = RendererAbove(*above))
        for (const auto& [name, color] : above->colors)
            if (!all.Contains(name))
                all.Set(name, color);
    return all;
}

void ModelRenderer::SetModel(const std::string& path) {
    source = Node::Scalar(path);
    ForgetModel();
}

// The bounds go too: they depend on the model, and the transform's version wouldn't reveal its
// change.
void ModelRenderer::ForgetModel() {
    model.reset();
    boundsVersion.reset();
}

const Bounds& ModelRenderer::WorldBounds() const {
    const std::uint32_t version = Object().TransformVersion();
    // An empty `boundsVersion` differs from any version, so the first call computes the bounds.
    if (std::exchange(boundsVersion, version) != version)
        worldBounds = GetModel() ? model->bounds.Transformed(Object().WorldMatrix()) : Bounds();
    return worldBounds;
}

std::vector<Ref<ModelRenderer>> ModelRenderer::WithThoseBelow() const {
    return Object().GetAllInChildren<ModelRenderer>(Search::IncludeInactive);
}

Color ModelRenderer::GetColor(std::string_view name) const {
    return name == baseColor ? tint : colors.GetOr(std::string(name), {});
}

void ModelRenderer::SetColor(std::string_view name, Color color) {
    for (const Ref<ModelRenderer>& renderer : WithThoseBelow()) {
        if (name == baseColor) {
            renderer->tint = color;
        } else {
            renderer->colors.Set(std::string(name), color);
            renderer->ForgetModel();
        }
    }
}

// Each name walks the tree, but models wait for the next GetModel, so several colours cost one
// build.
void ModelRenderer::SetColors(const ModelColors& named) {
    for (const auto& [name, color] : named)
        SetColor(name, color);
}

float ModelRenderer::* ModelRenderer::FloatProperty(std::string_view name) {
    if (name != flashAmount && name != glowAmount)
        throw std::invalid_argument(fmt::format("Models have no property '{}'", name));
    return name == flashAmount ? &ModelRenderer::flash : &ModelRenderer::glow;
}

void ModelRenderer::SetFloat(std::string_view name, float value) {
    // Looked up before the loop, so an unknown name throws before any renderer has changed.
    const auto property = FloatProperty(name);
    for (const Ref<ModelRenderer>& renderer : WithThoseBelow())
        *renderer.*property = value;
}
