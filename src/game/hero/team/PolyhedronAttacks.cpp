#include "game/hero/team/PolyhedronAttacks.h"

#include "engine/effects/Lines.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "game/hero/combat/Projectiles.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/team/TeamData.h"

REGISTER_TYPE(ElementAttackPool) {
    fields.Base<ScriptablePool>();
}

void APolyhedronAttack::SetData(const Data& newData) {
    data = newData;
    initPos = Object().Position();
    initFlatDistSqr = Math::SquaredLength(FlatOffset());

    for (const Ref<Ribbon>& ribbon : Object().GetAllInChildren<Ribbon>())
        ribbon->SetColor(data.elementDamageColor);
    for (const Ref<ParticleEffect>& particles : Object().GetAllInChildren<ParticleEffect>())
        particles->SetStartColor(data.elementDamageColor);
    if (const Ref<ModelRenderer> model = Object().GetInChildren<ModelRenderer>())
        model->SetColor(ModelRenderer::baseColor, data.elementDamageColor);
}

Vec3 APolyhedronAttack::FlatOffset() const {
    return Math::Flatten(data.targetEnemy->Object().Position() - Object().Position());
}

void APolyhedronAttack::ApplyDamage() {
    // Back in the pool first, or a hit that throws would land again in every frame.
    ReturnToPool();
    data.targetEnemy->GetDamage(AttackSource::Companion, data.damage, data.isCritical, false, nullptr);
}

void APolyhedronAttack::ReturnToPool() {
    data.pool->Destroy(this);
}

/// A shot that homes in on its enemy, and bends toward the chest near the end.
class Projectile : public APolyhedronAttack {
public:
    static void Describe(Fields<Projectile>& fields);

private:
    void OnFrame() override;
    void FollowTheTarget();

    float speed = 5;
    float distanceToHit = 0.1f;
    float curvature = 4.5f;
};

REGISTER_COMPONENT(Projectile) {
    fields.Optional("speed", &Projectile::speed);
    fields.Optional("distanceToHit", &Projectile::distanceToHit);
    fields.Optional("curvature", &Projectile::curvature);
}

void Projectile::OnFrame() {
    if (!data.targetEnemy)
        return ReturnToPool();
    // The curve divides by the distance it started at, so one released right over its target hits at once.
    const bool hasCurve = initFlatDistSqr > 0;
    if (hasCurve)
        FollowTheTarget();
    if (!hasCurve || glm::length(FlatOffset()) <= distanceToHit)
        ApplyDamage();
}

void Projectile::FollowTheTarget() {
    const Vec3 position = Object().Position(), offset = FlatOffset();
    const float height = Flight::CurveHeight(initPos.y, data.targetEnemy->Object().Position().y,
                                             Math::SquaredLength(offset) / initFlatDistSqr, curvature);
    const Vec3 direction = Math::Normalize(offset + Math::up * (height - position.y));
    Object().SetPosition(position + Flight::Step(direction, speed, glm::length(offset)));
    Object().SetRotation(Math::LookRotation(direction));
}

/// A beam from the polyhedron to its enemy, which ends with its damage half way through its duration.
class Laser : public APolyhedronAttack {
public:
    static void Describe(Fields<Laser>& fields);

    void SetData(const Data& newData) override;

private:
    // After the formation has moved, so that the beam stays on its polyhedron.
    void OnLateFrame() override;
    void Stretch() const;

    Ref<LineRenderer> lineRenderer;
    /// Swellings to the metre.
    float mainTextureLength = 1, noiseTextureLength = 1;
    float timer = 0;
};

REGISTER_COMPONENT(Laser) {
    fields.Required("lineRenderer", &Laser::lineRenderer);
    fields.Optional("mainTextureLength", &Laser::mainTextureLength);
    fields.Optional("noiseTextureLength", &Laser::noiseTextureLength);
}

void Laser::SetData(const Data& newData) {
    APolyhedronAttack::SetData(newData);
    timer = 0;
    Stretch();
}

void Laser::OnLateFrame() {
    timer += Time::Delta();
    if (!data.targetEnemy || !data.polyhedron || timer >= data.duration)
        ReturnToPool();
    else if (timer >= data.duration / 2)
        ApplyDamage();
    else
        Stretch();
}

void Laser::Stretch() const {
    const Vec3 from = data.polyhedron->Position(), to = data.targetEnemy->Object().Position() + Math::up;
    lineRenderer->SetPoints({from, to});
    lineRenderer->SetTextureScale(glm::distance(from, to) * mainTextureLength);
    lineRenderer->SetNoiseScale(glm::distance(from, to) * noiseTextureLength);
    // Its sparks fly where it burns.
    Object().SetPosition(to);
}

/// For artists: shows a projectile's model in the material of an element.
class ProjectileSpawnTest : public Component {
public:
    static void Describe(Fields<ProjectileSpawnTest>& fields);

    void SpawnNeededProjectile(ElementType elementType) const {
        const ElementMaterialData::Material& material = elementMaterialData->materialsData.At(elementType);
        const Ref<ModelRenderer> model = projectileGO.Instantiate();
        model->SetColor(ModelRenderer::baseColor, material.color);
        model->SetFloat(ModelRenderer::glowAmount, material.glow);
    }

private:
    Asset<ElementMaterialData> elementMaterialData;
    Prefab<ModelRenderer> projectileGO;
};

REGISTER_COMPONENT(ProjectileSpawnTest) {
    fields.Required("elementMaterialData", &ProjectileSpawnTest::elementMaterialData);
    fields.Required("projectileGO", &ProjectileSpawnTest::projectileGO);
}
