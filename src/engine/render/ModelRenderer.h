#pragma once

#include "engine/render/models/Model.h"
#include "engine/scene/Component.h"

/// Draws a model at its object's place.
///
/// Colours and properties hold for the renderers below it in the tree as well, so one on the root of a character,
/// which needs no model of its own, tints all the limbs.
class ModelRenderer : public Component {
public:
    static void Describe(Fields<ModelRenderer>& fields);

    /// The colour property that multiplies all colours; white at first. An opacity below 1 fades the model.
    static constexpr std::string_view baseColor = "_BaseColor";
    /// The float property that turns the model white, from 0 to 1.
    static constexpr std::string_view flashAmount = "_Flash";
    /// The float property that frees the model from the light, from 0 to 1.
    static constexpr std::string_view glowAmount = "_Glow";

    /// The enabled ones, in no particular order.
    static const std::vector<Ref<ModelRenderer>>& All();

    /// Built on first use. Null if it has none.
    const std::shared_ptr<const Model>& GetModel() const;
    /// The path of its model's file or the description itself; null if it has none.
    const Node& ModelSource() const { return source; }
    /// The colours its model is built with: its own, then those of the renderers above it.
    ModelColors WithColorsFromAbove() const;
    /// Builds a model as GetModel does, for one who keeps what named it: a fault is logged and gives no faces.
    static std::shared_ptr<const Model> BuildModel(const Node& source, const ModelColors& colors);
    void SetModel(const std::string& path);
    const Bounds& WorldBounds() const;

    /// `name` is `baseColor`, which is free to change every frame, or one of the model's own colours, for each value
    /// of which the model is built once more. A name that has not been set reads white.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    void SetColors(const ModelColors& named);

    /// Both throw for an unknown property.
    float GetFloat(std::string_view name) const { return this->*FloatProperty(name); }
    void SetFloat(std::string_view name, float value);

    Color Tint() const { return tint; }
    float Flash() const { return flash; }
    float Glow() const { return glow; }
    /// Scenery that seldom changes, and so is merged with its neighbours.
    bool IsStatic() const { return isStatic; }
    bool CastsShadow() const { return castsShadow; }
    /// The flat colour in which the parts of the model that something else hides still show; clear for none.
    Color Silhouette() const { return silhouette; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static float ModelRenderer::* FloatProperty(std::string_view name);
    std::vector<Ref<ModelRenderer>> WithThoseBelow() const;
    void ForgetModel();

    Node source;
    ModelColors colors;
    Color tint;
    float flash = 0;
    float glow = 0;
    bool isStatic = false;
    bool castsShadow = true;
    Color silhouette{0, 0, 0, 0};

    std::size_t placeInAll = 0;
    mutable std::shared_ptr<const Model> model;
    mutable Bounds worldBounds;
    mutable std::optional<std::uint32_t> boundsVersion;
};
