// Draws all ModelRenderers in few calls: scenery is merged by area and kept, a model that is in view several times is
// instanced, and whatever is left is merged anew each frame.

#include "engine/base/Global.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/world/Mesh.h"
#include "engine/render/world/Sun.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float areaSize = 12;
constexpr std::size_t fewestInstances = 3;
/// A model with this many faces, like an island with its flowers, is shared out among the areas that it covers.
constexpr std::size_t fewestFacesToShare = 600;
/// Scenery is seen from above, so a face whose normal is lower than this never shows.
constexpr float facingDown = -0.9f;
/// The stencil bit of the pixels where a silhouetted model shows itself; shadows use the first.
constexpr GLuint silhouetteMark = 2;

using Renderers = std::vector<const ModelRenderer*>;

/// The merged scenery of one square of the map.
struct Area {
    Mesh mesh;
    Bounds bounds;
    std::size_t fingerprint = 0;
};

struct AreaKey {
    int x, z;
    std::string layer;

    auto operator<=>(const AreaKey&) const = default;
};

/// One shader for meshes that stand in world space and one for instances.
struct ShaderPair {
    explicit ShaderPair(const std::string& name) : merged(name), instanced(name, {"INSTANCED"}) {}

    Gl::Shader merged;
    Gl::Shader instanced;
};

/// The renderers of one frame, sorted by the way they are drawn.
struct Sorted {
    std::map<AreaKey, Renderers> scenery;
    OrderedMap<std::shared_ptr<const Model>, Renderers> repeated;
    Renderers loose;
    Renderers seeThrough;
    Renderers silhouetted;
};

/// The box around something and its shadow.
Bounds WithShadow(Bounds bounds, const Sunlight& light) {
    if (Renderer::HasShadows() && bounds.max.y > 0) {
        const Vec3 fall = light.direction * (bounds.max.y / -light.direction.y);
        bounds.Add(Vec3(bounds.min.x, bounds.max.y, bounds.min.z) + fall);
        bounds.Add(bounds.max + fall);
    }
    return bounds;
}

glm::ivec2 SquareAt(Vec3 point) {
    return {Math::FloorToInt(point.x / areaSize), Math::FloorToInt(point.z / areaSize)};
}

bool IsSharedOut(const ModelRenderer& renderer) {
    return renderer.GetModel()->triangles.size() >= fewestFacesToShare;
}

void AddToAreas(const ModelRenderer& renderer, std::map<AreaKey, Renderers>& scenery) {
    const Bounds& bounds = renderer.WorldBounds();
    const glm::ivec2 first = SquareAt(IsSharedOut(renderer) ? bounds.min : bounds.Center());
    const glm::ivec2 last = IsSharedOut(renderer) ? SquareAt(bounds.max) : first;
    for (int x = first.x; x <= last.x; ++x)
        for (int z = first.y; z <= last.y; ++z)
            scenery[{x, z, renderer.Object().Layer()}].push_back(&renderer);
}

/// Long faces all stay in the model's middle square, so that they widen the bounds of only one.
glm::ivec2 SquareOf(const Triangle& face, const ModelRenderer& renderer) {
    const auto [a, b, c] = face.corners;
    const bool isLong = std::max(glm::distance(a, b), glm::distance(a, c)) > areaSize / 3;
    const Bounds& bounds = renderer.WorldBounds();
    return SquareAt(IsSharedOut(renderer) && !isLong ? glm::clamp(a, bounds.min, bounds.max) : bounds.Center());
}

MeshData MergeArea(const Renderers& renderers, glm::ivec2 square, Vec3 light) {
    MeshData data(light);
    for (const ModelRenderer* renderer : renderers)
        data.Add(*renderer, MeshData::Faces::Opaque, [&](const Triangle& face) {
            return SquareOf(face, *renderer) == square && face.Normal().y > facingDown;
        });
    return data;
}

/// Instances share their winding, and their shadow is drawn for all or none.
bool CanBeInstanced(const ModelRenderer& renderer) {
    return renderer.CastsShadow() && glm::determinant(glm::mat3(renderer.Object().WorldMatrix())) > 0;
}

std::size_t HashOf(const auto&... values) {
    std::size_t hash = 0;
    ((hash = (hash ^ std::hash<std::decay_t<decltype(values)>>()(values)) * 0x9E3779B97F4A7C15 + (hash >> 29)), ...);
    return hash;
}

/// Changes when anything does that went into the merged mesh; the order of the renderers does not matter.
std::size_t Fingerprint(const Renderers& renderers, Vec3 light) {
    std::size_t sum = HashOf(light.x, light.y, light.z);
    for (const ModelRenderer* renderer : renderers) {
        const Color tint = renderer->Tint();
        sum += HashOf(Lifetime(renderer).Hash(), renderer->Object().TransformVersion(), renderer->GetModel(), tint.r,
                      tint.g, tint.b, renderer->Flash(), renderer->Glow());
    }
    return sum;
}

MeshData Merge(const Renderers& renderers, MeshData::Faces faces, Vec3 light) {
    MeshData data(light);
    for (const ModelRenderer* renderer : renderers)
        data.Add(*renderer, faces);
    return data;
}

void CullBackFaces() {
    Gl::Enable(GL_CULL_FACE);
    Gl::FrontFace(GL_CW);
}

class ModelDrawing {
public:
    /// Also prepares the other two for this view.
    void DrawOpaque(const DrawView& view);
    void DrawShadows(const DrawView& view) const;
    void DrawSeeThrough(const DrawView& view) const;
    void DrawSilhouettes(const DrawView& view) const;

private:
    Sorted Sort(const Camera& camera, const Frustum& frustum) const;
    void PrepareScenery(const Sorted& sorted, const Camera& camera, const Frustum& frustum);
    void PrepareInstances(Sorted& sorted);
    void Use(const Gl::Shader& shader, const DrawView& view) const;
    void DrawMeshes(const ShaderPair& shaders, const DrawView& view, void (Mesh::*draw)() const) const;

    ShaderPair surfaceShaders{"Model"};
    ShaderPair shadowShaders{"Shadow"};
    Gl::Shader silhouetteShader{"Silhouette"};
    std::map<AreaKey, Area> areas;
    std::map<std::shared_ptr<const Model>, Mesh> modelMeshes;
    Mesh loose;
    Mesh seeThrough;
    Mesh silhouettes;

    Sunlight light;
    std::vector<const Mesh*> mergedInView;
    std::vector<const Mesh*> instancedInView;
};

Sorted ModelDrawing::Sort(const Camera& camera, const Frustum& frustum) const {
    Sorted sorted;
    for (const Ref<ModelRenderer>& entry : ModelRenderer::All()) {
        const ModelRenderer& renderer = *entry;
        if (renderer.WorldBounds().IsEmpty() || renderer.Tint().a <= 0)
            continue;
        const bool isFaded = renderer.Tint().a < 1;
        const bool isInView =
            frustum.Touches(WithShadow(renderer.WorldBounds(), light)) && camera.Shows(renderer.Object().Layer());
        if (isInView && (isFaded || renderer.GetModel()->hasSeeThroughFaces))
            sorted.seeThrough.push_back(&renderer);
        if (isFaded)
            continue;
        if (isInView && renderer.Silhouette().a > 0)
            sorted.silhouetted.push_back(&renderer);
        if (renderer.IsStatic())
            AddToAreas(renderer, sorted.scenery);
        else if (isInView)
            (CanBeInstanced(renderer) ? sorted.repeated.GetOrAdd(renderer.GetModel()) : sorted.loose)
                .push_back(&renderer);
    }
    std::ranges::stable_sort(sorted.seeThrough, std::greater(), [&](const ModelRenderer* renderer) {
        return Math::SquaredDistance(renderer->WorldBounds().Center(), camera.Object().Position());
    });
    return sorted;
}

void ModelDrawing::PrepareScenery(const Sorted& sorted, const Camera& camera, const Frustum& frustum) {
    std::erase_if(areas, [&](const auto& entry) { return !sorted.scenery.contains(entry.first); });
    for (const auto& [key, renderers] : sorted.scenery) {
        const auto isInView = [&](const ModelRenderer* renderer) {
            return frustum.Touches(WithShadow(renderer->WorldBounds(), light));
        };
        if (!camera.Shows(key.layer) || std::ranges::none_of(renderers, isInView))
            continue;
        Area& area = areas[key];
        const std::size_t fingerprint = Fingerprint(renderers, light.direction);
        if (std::exchange(area.fingerprint, fingerprint) != fingerprint) {
            const MeshData data = MergeArea(renderers, {key.x, key.z}, light.direction);
            area.mesh.Upload(data, GL_STATIC_DRAW);
            area.bounds = data.Extent();
        }
        if (frustum.Touches(WithShadow(area.bounds, light)))
            mergedInView.push_back(&area.mesh);
    }
}

void ModelDrawing::PrepareInstances(Sorted& sorted) {
    for (const auto& [model, renderers] : sorted.repeated) {
        if (renderers.size() < fewestInstances) {
            sorted.loose.insert(sorted.loose.end(), renderers.begin(), renderers.end());
            continue;
        }
        const auto [entry, isNew] = modelMeshes.try_emplace(model);
        Mesh& mesh = entry->second;
        if (isNew) {
            MeshData data;
            for (const Triangle& triangle : model->triangles)
                if (triangle.color.a >= 1)
                    data.Add(triangle);
            mesh.Upload(data, GL_STATIC_DRAW);
        }
        std::vector<Mesh::Instance> instances;
        for (const ModelRenderer* renderer : renderers)
            instances.emplace_back(*renderer);
        mesh.SetInstances(instances);
        instancedInView.push_back(&mesh);
    }
}

void ModelDrawing::Use(const Gl::Shader& shader, const DrawView& view) const {
    shader.Use();
    shader.Set("viewProjection", view.viewProjection);
    shader.Set("lightDirection", light.direction);
    shader.Set("lightColor", light.color);
    shader.Set("ambientColor", light.ambient);
    shader.Set("shadowColor", light.shadow);
}

void ModelDrawing::DrawMeshes(const ShaderPair& shaders, const DrawView& view, void (Mesh::*draw)() const) const {
    CullBackFaces();
    Use(shaders.instanced, view);
    for (const Mesh* mesh : instancedInView)
        (mesh->*draw)();
    Use(shaders.merged, view);
    for (const Mesh* mesh : mergedInView)
        (mesh->*draw)();
}

void ModelDrawing::DrawOpaque(const DrawView& view) {
    light = Sunlight::Current();
    mergedInView = {&loose};
    instancedInView.clear();

    const Frustum frustum(view.viewProjection);
    Sorted sorted = Sort(*view.camera, frustum);
    PrepareScenery(sorted, *view.camera, frustum);
    PrepareInstances(sorted);
    loose.Upload(Merge(sorted.loose, MeshData::Faces::Opaque, light.direction), GL_STREAM_DRAW);
    seeThrough.Upload(Merge(sorted.seeThrough, MeshData::Faces::SeeThrough, light.direction), GL_STREAM_DRAW);
    silhouettes.Upload(Merge(sorted.silhouetted, MeshData::Faces::Silhouette, light.direction), GL_STREAM_DRAW);
    DrawMeshes(surfaceShaders, view, &Mesh::Draw);
}

// The ground is flat, so a shadow is the model pressed onto it: sharp at any distance, and far cheaper than a map.
void ModelDrawing::DrawShadows(const DrawView& view) const {
    // The stencil lets each pixel be darkened once.
    Gl::Enable(GL_STENCIL_TEST);
    Gl::StencilFunc(GL_NOTEQUAL, 1, 1);
    Gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    Gl::BlendFunc(GL_ZERO, GL_SRC_COLOR);
    DrawMeshes(shadowShaders, view, &Mesh::DrawShadow);
}

void ModelDrawing::DrawSeeThrough(const DrawView& view) const {
    CullBackFaces();
    Use(surfaceShaders.merged, view);
    seeThrough.Draw();
}

// A silhouette is drawn where its model is behind something. The model's own pixels are marked first, so that an arm
// before its body shows no silhouette; the mark also lets each pixel be tinted once.
void ModelDrawing::DrawSilhouettes(const DrawView& view) const {
    CullBackFaces();
    Gl::Enable(GL_STENCIL_TEST);
    Gl::StencilMask(silhouetteMark);
    Gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Toward the eye, so that a model's faces do not hide themselves where it stands on the ground.
    Gl::Enable(GL_POLYGON_OFFSET_FILL);
    Gl::PolygonOffset(-1, -4);
    silhouetteShader.Use();
    silhouetteShader.Set("viewProjection", view.viewProjection);

    Gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Gl::StencilFunc(GL_ALWAYS, silhouetteMark, silhouetteMark);
    silhouettes.Draw();

    Gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Gl::DepthFunc(GL_GREATER);
    Gl::StencilFunc(GL_NOTEQUAL, silhouetteMark, silhouetteMark);
    silhouettes.Draw();
}

Global<ModelDrawing> drawing;

void DrawOpaque(const DrawView& view) {
    drawing->DrawOpaque(view);
}
REGISTER_DRAW(DrawPass::Opaque, DrawOpaque);

void DrawShadows(const DrawView& view) {
    if (Renderer::HasShadows())
        drawing->DrawShadows(view);
}
REGISTER_DRAW(DrawPass::Shadows, DrawShadows);

void DrawSeeThrough(const DrawView& view) {
    drawing->DrawSeeThrough(view);
}
REGISTER_DRAW(DrawPass::Transparent, DrawSeeThrough);

// After the see-through models, which do not hide anything.
void DrawSilhouettes(const DrawView& view) {
    drawing->DrawSilhouettes(view);
}
REGISTER_DRAW(DrawPass::Transparent, DrawSilhouettes);

} // namespace
