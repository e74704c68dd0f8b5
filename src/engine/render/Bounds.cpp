/*
 * Grows boxes, moves them by a matrix, and tests them against six planes taken from a
 * view-projection matrix.
 */
#include "engine/render/Bounds.h"

void Bounds::Add(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Add(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty())
        return {};
    const Vec3 center = matrix * Vec4(Center(), 1);
    const Vec3 half = Size() / 2.f;
    // Absolute values let the half sizes add up whatever the signs: a square with halves of 1,
    // turned by 45 degrees, reaches 1.41 along both axes.
    const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
    return {center - reach, center + reach};
}

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside means -w <= x <= w in clip space, and each half of that gives one plane.
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    if (bounds.IsEmpty())
        return false;
    for (const Vec4& plane : planes) {
        // If even the corner furthest along the plane's normal is outside, the whole box is.
        const float furthestIn = plane.x * (plane.x > 0 ? bounds.max.x : bounds.min.x)
                                 + plane.y * (plane.y > 0 ? bounds.max.y : bounds.min.y)
                                 + plane.z * (plane.z > 0 ? bounds.max.z : bounds.min.z);
        if (furthestIn + plane.w < 0)
            return false;
    }
    return true;
}
