/*
 * Specialises FieldTraits for the vector, rotation, colour and rectangle types, so that each can
 * be copied, read from a JsonNode and written as Json. The Read functions pass their lists through
 * ReadFloats, which checks length and element kinds and reports problems to the ReadContext. Each
 * reads into a local array first and assigns the destination only on success, so a failed read
 * leaves the old value whole. Write emits lists that the matching Read accepts.
 */
#pragma once
// How the math types appear in documents: vectors and colours as arrays of numbers.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace detail {
// Slots past the end of a shorter list keep what the caller put there, so callers fill `out` with
// defaults first. On failure `out` may already hold the earlier elements.
template <size_t N>
bool ReadFloats(const JsonNode& j, float (&out)[N], size_t minCount, ReadContext& ctx) {
    // The upper bound also keeps the loop below from writing past `out`.
    if (!j.is_array() || j.size() < minCount || j.size() > N) {
        std::string message = "expected a list of ";
        message += std::to_string(minCount == N ? N : minCount);
        message += " numbers";
        ctx.Error(message);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // Built by appending: the compiler mistakes a literal joined to a temporary for an overlap.
        std::string index(1, '[');
        index += std::to_string(i);
        index += ']';
        if (!j[i].is_number()) {
            ctx.Error("expected a number at " + index);
            return false;
        }
        // The index is on the path only while ReadNumber runs, and comes off before the result is
        // tested, so a failure leaves the path balanced.
        ctx.PushPath(index);
        bool ok = ReadNumber(out[i], j[i], ctx);
        ctx.PopPath();
        if (!ok) return false;
    }
    return true;
}
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static void Copy(Vector2& d, const Vector2& s, const CloneContext&) { d = s; }
    static bool Read(Vector2& d, const JsonNode& j, ReadContext& ctx) {
        float v[2] = {0, 0};
        if (!detail::ReadFloats(j, v, 2, ctx)) return false;
        d = {v[0], v[1]};
        return true;
    }
    static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
    static void Copy(Vector3& d, const Vector3& s, const CloneContext&) { d = s; }
    static bool Read(Vector3& d, const JsonNode& j, ReadContext& ctx) {
        float v[3] = {0, 0, 0};
        // Two numbers are enough: [4, 5] reads as (4, 5, 0).
        if (!detail::ReadFloats(j, v, 2, ctx)) return false;
        d = {v[0], v[1], v[2]};
        return true;
    }
    static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Vector4> {
    static void Copy(Vector4& d, const Vector4& s, const CloneContext&) { d = s; }
    static bool Read(Vector4& d, const JsonNode& j, ReadContext& ctx) {
        float v[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(j, v, 4, ctx)) return false;
        d = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const Vector4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Copy(Quaternion& d, const Quaternion& s, const CloneContext&) { d = s; }
    static bool Read(Quaternion& d, const JsonNode& j, ReadContext& ctx) {
        float v[4] = {0, 0, 0, 0};
        // A bare number is the third Euler angle alone: 90 reads as Euler(0, 0, 90).
        if (j.is_number()) {
            float angle = 0;
            if (!detail::ReadNumber(angle, j, ctx)) return false;
            d = Quaternion::Euler(0, 0, angle);
            return true;
        }
        if (!detail::ReadFloats(j, v, 3, ctx)) return false;
        // The length picks the meaning: four numbers are the quaternion's own components, taken
        // without normalising, and three are angles.
        d = j.size() == 4 ? Quaternion{v[0], v[1], v[2], v[3]} : Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    // Always three angles, so a rotation read from four components is not written back in that
    // form.
    static Json Write(const Quaternion& q, WriteContext&) {
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

template <>
struct FieldTraits<Color> {
    static void Copy(Color& d, const Color& s, const CloneContext&) { d = s; }
    static bool Read(Color& d, const JsonNode& j, ReadContext& ctx) {
        // Ones, so that a list of three gets full alpha: [0.5, 0, 0] reads as (0.5, 0, 0, 1).
        float v[4] = {1, 1, 1, 1};
        if (!detail::ReadFloats(j, v, 3, ctx)) return false;
        d = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<Rect> {
    static void Copy(Rect& d, const Rect& s, const CloneContext&) { d = s; }
    static bool Read(Rect& d, const JsonNode& j, ReadContext& ctx) {
        float v[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(j, v, 4, ctx)) return false;
        d = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const Rect& r, WriteContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

}  // namespace engine
