/*
 * Holds the vector and rotation maths too long for the header. Euler builds a rotation from three
 * AngleAxis turns, and EulerAngles takes it apart again, using Wrap360 to bring each angle into
 * range.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine
{

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    Vector3 delta = target - current;
    float sqr = delta.SqrMagnitude();
    // Squaring drops the sign, so a negative distance is kept out of this test; it moves away from
    // the target instead. From (0,0,0) to (3,4,0) with distance 2, 25 > 4 and the result is (1.2,
    // 1.6, 0).
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance))
    {
        return target;
    }
    return current + delta / std::sqrt(sqr) * maxDistance;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis)
{
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half);
    return Quaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(half)}.Normalized();
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return (qy * qx * qz).Normalized();
}

bool Quaternion::ApproximatelyEquals(const Quaternion& o, float epsilon) const
{
    float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    // For unit quaternions the dot product is the cosine of half the angle between them, and -1
    // also means the same rotation.
    return std::abs(std::abs(dot) - 1.0f) < epsilon;
}

namespace
{
float Wrap360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
    {
        r += 360.0f;
    }
    // A tiny negative angle such as -0.0001 would otherwise come out just below 360 instead of as
    // 0.
    if (r >= 359.9995f)
    {
        r = 0.0f;
    }
    return r;
}
} // namespace

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of qy * qx * qz: pitch about x first, then yaw (y) and roll (z).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    if (std::abs(sinX) > 0.99999f)
    {
        // With pitch at about 90 or -90 degrees, yaw and roll turn about the same axis, so roll is
        // fixed at 0 and yaw carries both.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    else
    {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

} // namespace engine
