/*
 * Turns C++ members into named, type-erased operations that copy, read and write them as JSON.
 * FieldTraits holds the rules for one value type and calls itself for list elements and record
 * members. TypeBuilder wraps those rules in callables on Object and stores them in a TypeInfo,
 * which MakeType creates and fills. Readers return false after reporting to the ReadContext, and
 * containers go on after a failure so that one pass reports as many errors as it can. Each
 * PushPath needs its PopPath, or later errors would name the wrong place.
 */
#pragma once
// Field and method declarations for component types. Included by the .cpp that defines a type
// (LUMORA_DEFINE_TYPE), so that headers stay free of the JSON library.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// Names for an enum, so that content can write "Main" instead of 1. Place at namespace scope
// next to the enum: LUMORA_ENUM_NAMES(SceneName, {SceneName::Preload, "Preload"}, ...)
#define LUMORA_ENUM_NAMES(E, ...)                                                        \
    inline const std::vector<std::pair<E, std::string_view>>& LumoraEnumNames(E) {       \
        static const std::vector<std::pair<E, std::string_view>> names = {__VA_ARGS__};  \
        return names;                                                                    \
    }

// The argument only selects the overload by its type. Lookup goes through the enum's own
// namespace, so the names must be declared there and be visible before use.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { LumoraEnumNames(e); };

template <NamedEnum E>
std::string EnumToString(E value) {
    // The first entry for a value wins. A value listed under two names can be read by either but
    // is written with the first.
    for (const auto& [v, n] : LumoraEnumNames(value))
        if (v == value) return std::string(n);
    // A value without a name falls back to its number.
    return std::to_string(static_cast<long long>(value));
}

// Matches the exact, case-sensitive name and leaves `out` untouched when there is none.
template <NamedEnum E>
bool EnumFromString(std::string_view text, E& out) {
    for (const auto& [v, n] : LumoraEnumNames(E{}))
        if (n == text) {
            out = v;
            return true;
        }
    return false;
}

// How one field type is copied, read and written. Extend by specialising, or by giving the
// type the members CopyFrom / ReadJson / WriteJson, or (for plain records) a static
// LumoraFields(StructBuilder<T>&).
template <class T, class = void>
struct FieldTraits;

template <class T>
struct StructBuilder;

namespace detail {
inline std::string JsonKind(const JsonNode& j) { return j.type_name(); }

// Reads a JSON number into T only when it fits: a whole number out of T's range or a value too
// large for a float is an error, never a silent wrap or an infinity.
template <class T>
bool ReadNumber(T& d, const JsonNode& j, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, found " + JsonKind(j));
        return false;
    }
    if constexpr (std::is_integral_v<T>) {
        // A number not stored as an integer is refused, never rounded or cut off.
        if (!j.is_number_integer()) {
            ctx.Error("expected a whole number");
            return false;
        }
        using L = std::numeric_limits<T>;
        // Unsigned values are compared as unsigned, since one above the long long range would turn
        // negative if read as signed. In the signed branch, negatives skip the upper test, where
        // the cast would make them huge. For an 8-bit unsigned T, 300 fails against 255 and -1
        // fails against the minimum of 0.
        bool fits = j.is_number_unsigned()
                        ? j.get<unsigned long long>() <= static_cast<unsigned long long>(L::max())
                        : j.get<long long>() >= static_cast<long long>(L::min()) &&
                              (j.get<long long>() < 0 ||
                               static_cast<unsigned long long>(j.get<long long>()) <= static_cast<unsigned long long>(L::max()));
        if (!fits) {
            ctx.Error("the number " + j.dump() + " is out of range (" + std::to_string(+L::min()) + " to " +
                      std::to_string(+L::max()) + ")");
            return false;
        }
        d = j.get<T>();
    } else {
        // Taken as a double first, so that the range test sees the value before narrowing: 1e39 is
        // caught here, while a float could only hold it as infinity.
        double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Error("the number " + j.dump() + " is out of range for a " + (sizeof(T) == sizeof(float) ? "float" : "double"));
            return false;
        }
        d = static_cast<T>(v);
    }
    return true;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Copy(bool& d, const bool& s, const CloneContext&) { d = s; }
    static bool Read(bool& d, const JsonNode& j, ReadContext& ctx) {
        // Strict: 0 and 1 don't pass for booleans.
        if (!j.is_boolean()) {
            ctx.Error("expected a boolean, found " + detail::JsonKind(j));
            return false;
        }
        d = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Copy(T& d, const T& s, const CloneContext&) { d = s; }
    static bool Read(T& d, const JsonNode& j, ReadContext& ctx) { return detail::ReadNumber(d, j, ctx); }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void Copy(std::string& d, const std::string& s, const CloneContext&) { d = s; }
    static bool Read(std::string& d, const JsonNode& j, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, found " + detail::JsonKind(j));
            return false;
        }
        d = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Copy(E& d, const E& s, const CloneContext&) { d = s; }
    static bool Read(E& d, const JsonNode& j, ReadContext& ctx) {
        if (j.is_number_integer()) {
            // A number stands for an enum value only when it is one: an unnamed value would
            // leave the game in a state no code handles.
            std::underlying_type_t<E> raw{};
            // The range of the underlying type is checked before the cast. With an 8-bit unsigned
            // enum, 257 is an error rather than wrapping to 1.
            if (!detail::ReadNumber(raw, j, ctx)) return false;
            if constexpr (NamedEnum<E>) {
                for (const auto& [v, n] : LumoraEnumNames(E{}))
                    if (v == static_cast<E>(raw)) {
                        d = v;
                        return true;
                    }
                ctx.Error("the number " + j.dump() + " is not a value of this enum");
                return false;
            }
            // An enum without names has no list to check against, so any number that fits its
            // underlying type is accepted.
            d = static_cast<E>(raw);
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                if (EnumFromString(j.get<std::string_view>(), d)) return true;
                ctx.Error("unknown enum value \"" + j.get<std::string>() + "\"");
                return false;
            }
        }
        // Also reached by a string when the enum has no names.
        ctx.Error("expected an enum value, found " + detail::JsonKind(j));
        return false;
    }
    static Json Write(const E& v, WriteContext&) {
        if constexpr (NamedEnum<E>) return EnumToString(v);
        else return static_cast<long long>(v);
    }
};

// Works for element types that give a real reference; std::vector<bool> hands out proxies, which
// don't bind to the bool& of its element traits.
template <class T>
struct FieldTraits<std::vector<T>> {
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneContext& c) {
        d.resize(s.size());
        // Element by element rather than by vector assignment, so that handles inside the list
        // pass through the clone's Remap.
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], c);
    }
    static bool Read(std::vector<T>& d, const JsonNode& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, found " + detail::JsonKind(j));
            return false;
        }
        // Clearing first gives fresh default elements, so fields missing from a record don't keep
        // values of an earlier element. The one resize comes before any element is read, because
        // reading a Ref hands out a callback that holds the element's address.
        d.clear();
        d.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string segment = "[";
            segment += std::to_string(i);
            segment += ']';
            ctx.PushPath(std::move(segment));
            // The read stands left of && so that it runs even after an earlier element failed.
            // After a failure the list keeps its full size, with whatever each element managed to
            // read.
            ok = FieldTraits<T>::Read(d[i], j[i], ctx) && ok;
            ctx.PopPath();
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v, WriteContext& w) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<T>::Write(e, w));
        return out;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneContext& c) {
        // The handle is rebuilt from what Remap returns for the source's target, so the clone
        // context decides what the copy points at. The cast is unchecked: Remap has to return a T
        // or null.
        d = Ref<T>(static_cast<T*>(c.Remap(s.Get())));
    }
    static bool Read(Ref<T>& d, const JsonNode& j, ReadContext& ctx) {
        if (j.is_null()) {
            d = nullptr;
            return true;
        }
        if (!j.is_object()) {
            ctx.Error("expected a reference, found " + detail::JsonKind(j));
            return false;
        }
        // The callback captures d by reference, so the field must stay alive and in place until it
        // has run. The true below means only that the JSON had the right shape; it says nothing
        // about whether an object was found. T::StaticType() passes on the expected type, on which
        // the unchecked cast relies.
        ctx.ResolveObject(j, T::StaticType(), [&d](Object* o) { d = Ref<T>(static_cast<T*>(o)); });
        return true;
    }
    // A handle whose target has been destroyed is written just like an empty one, as Get() gives
    // null for both.
    static Json Write(const Ref<T>& v, WriteContext& w) { return w.ReferenceTo(v.Get()); }
};

// Types that carry their own copy/read/write (UI events, colours, ...).
template <class T>
concept SelfReflected = requires(T& d, const T& s, const CloneContext& c, const JsonNode& j, ReadContext& r,
                                 Json& out, WriteContext& w) {
    // A type must offer all three operations to qualify; with one missing it has to match some
    // other FieldTraits.
    d.CopyFrom(s, c);
    { d.ReadJson(j, r) } -> std::same_as<bool>;
    s.WriteJson(out, w);
};

template <SelfReflected T>
struct FieldTraits<T, std::enable_if_t<!std::is_arithmetic_v<T>>> {
    static void Copy(T& d, const T& s, const CloneContext& c) { d.CopyFrom(s, c); }
    static bool Read(T& d, const JsonNode& j, ReadContext& ctx) { return d.ReadJson(j, ctx); }
    static Json Write(const T& v, WriteContext& w) {
        Json out;
        v.WriteJson(out, w);
        return out;
    }
};

// Plain records held by value in fields (a level record inside a database, say).
template <class T>
struct StructBuilder {
    // The field's type is known only inside Field(), so each entry hides it behind callables that
    // take the whole record.
    struct Member {
        std::string name;
        std::function<void(T&, const T&, const CloneContext&)> copy;
        std::function<bool(T&, const JsonNode&, ReadContext&)> read;
        std::function<Json(const T&, WriteContext&)> write;
    };
    std::vector<Member> members;

    template <class V>
    StructBuilder& Field(std::string name, V T::*member) {
        // The lambdas keep the member pointer, not an address, so one entry serves every record of
        // type T. FieldTraits<V> must be usable by this point.
        members.push_back(Member{
            std::move(name),
            [member](T& d, const T& s, const CloneContext& c) { FieldTraits<V>::Copy(d.*member, s.*member, c); },
            [member](T& d, const JsonNode& j, ReadContext& r) { return FieldTraits<V>::Read(d.*member, j, r); },
            [member](const T& v, WriteContext& w) { return FieldTraits<V>::Write(v.*member, w); }});
        return *this;
    }
};

template <class T>
concept ReflectedStruct = requires(StructBuilder<T>& b) { T::LumoraFields(b); };

// A record that also has its own CopyFrom, ReadJson and WriteJson uses those; without this
// condition both specialisations would match and be ambiguous.
template <ReflectedStruct T>
struct FieldTraits<T, std::enable_if_t<!SelfReflected<T>>> {
    static const StructBuilder<T>& Members() {
        // Built at first use and then shared by every read, write and copy of T. C++ makes the
        // initialisation of a local static thread-safe.
        static const StructBuilder<T> b = [] {
            StructBuilder<T> s;
            T::LumoraFields(s);
            return s;
        }();
        return b;
    }
    static void Copy(T& d, const T& s, const CloneContext& c) {
        // Only declared fields are copied; others keep what the destination had.
        for (const auto& m : Members().members) m.copy(d, s, c);
    }
    static bool Read(T& d, const JsonNode& j, ReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object, found " + detail::JsonKind(j));
            return false;
        }
        bool ok = true;
        // Driven by the keys in the document, so a declared field that is absent keeps its present
        // value and is no error.
        for (const auto& [key, value] : j.members()) {
            const Member* found = nullptr;
            for (const auto& m : Members().members)
                if (m.name == key) found = &m;
            ctx.PushPath("." + std::string(key));
            // A misspelt key is reported instead of being ignored, and the remaining keys are
            // still read.
            if (!found) {
                ctx.Error("unknown field \"" + std::string(key) + "\"");
                ok = false;
            } else {
                ok = found->read(d, value, ctx) && ok;
            }
            ctx.PopPath();
        }
        return ok;
    }
    static Json Write(const T& v, WriteContext& w) {
        Json out = Json::object();
        for (const auto& m : Members().members) out[m.name] = m.write(v, w);
        return out;
    }

private:
    using Member = typename StructBuilder<T>::Member;
};

namespace detail {
// Unlike the field readers, this reports nothing: a missing or unsuitable argument returns false
// and leaves `out` alone. Enums are taken by number only, without a look at their names.
template <class Arg>
bool ArgumentFromJson(const Json* j, std::decay_t<Arg>& out) {
    using A = std::decay_t<Arg>;
    if (!j) return false;
    try {
        if constexpr (std::is_enum_v<A>) out = static_cast<A>(j->get<long long>());
        else out = j->get<A>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        // The member may be declared in a base of T, since C is deduced from the member pointer.
        // The casts below go to T, so these callables may be given only objects that really are a
        // T.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.copy = [member](Object& d, const Object& s, const CloneContext& c) {
            FieldTraits<V>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, c);
        };
        f.read = [member](Object& o, const JsonNode& j, ReadContext& r) {
            return FieldTraits<V>::Read(static_cast<T&>(o).*member, j, r);
        };
        // Takes the name from f.name because `name` has already been moved from.
        f.write = [member, n = f.name](const Object& o, Json& out, WriteContext& w) {
            out[n] = FieldTraits<V>::Write(static_cast<const T&>(o).*member, w);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        // The 0 is the number of arguments; JSON passed to such a method is ignored.
        info_.methods.push_back(
            MethodInfo{std::move(name), 0, [method](Object& o, const Json*) { (static_cast<T&>(o).*method)(); }});
        return *this;
    }

    template <class C, class Arg>
    TypeBuilder& Method(std::string name, void (C::*method)(Arg)) {
        info_.methods.push_back(MethodInfo{std::move(name), 1, [method](Object& o, const Json* j) {
                                               // Decaying turns a parameter such as const
                                               // std::string& into a local string that lives
                                               // through the call. It starts out value-initialised,
                                               // and since the result of the conversion isn't
                                               // looked at, a missing or wrong argument calls the
                                               // method with 0, false or an empty string.
                                               std::decay_t<Arg> a{};
                                               detail::ArgumentFromJson<Arg>(j, a);
                                               (static_cast<T&>(o).*method)(a);
                                           }});
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
const TypeInfo* BaseTypeOf(const TypeInfo& (*baseStatic)());

// Each call makes a new TypeInfo, so a caller that wants one identity per type has to call this
// once and keep the reference.
template <class T>
const TypeInfo& MakeType(const char* fullName, const char* shortName, void (*reflect)(TypeBuilder<T>&),
                         FrameCallbacks callbacks) {
    const TypeInfo* base = nullptr;
    // A type without Super is a root and keeps a null base. Asking the base for its StaticType()
    // here means the base's type info exists before this one is made.
    if constexpr (requires { T::Super::StaticType(); }) base = &T::Super::StaticType();
    auto* info = new TypeInfo(fullName, shortName, base);  // lives for the whole process
    info->SetNativeType(typeid(T), callbacks);
    // Abstract types and those without a default constructor get no factory from here, so code
    // that creates objects by type must allow for that.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->factory_ = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
    TypeBuilder<T> builder(*info);
    // Runs the type's own field and method declarations. They are complete before the reference is
    // returned, so the caller never receives a half-filled description.
    reflect(builder);
    return *info;
}
}  // namespace detail

}  // namespace engine
