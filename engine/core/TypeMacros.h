#pragma once
// Type identity macros, light enough for every component header.
#include "engine/core/TypeInfo.h"

namespace engine {
template <class T>
class TypeBuilder;

namespace detail {
// True for Component's own (empty) Update/LateUpdate; any other member is an override.
template <class M>
constexpr bool IsBaseFrameCallback(M) noexcept {
    return std::is_same_v<M, void (Component::*)()>;
}
}  // namespace detail
}

// Declares a type's identity inside its class body. The matching LUMORA_DEFINE_TYPE goes into
// the type's .cpp, inside the type's namespace.
#define LUMORA_OBJECT(Type, BaseType)                                       \
public:                                                                     \
    using Super = BaseType;                                                 \
    static const ::engine::TypeInfo& StaticType();                          \
    const ::engine::TypeInfo& GetType() const override;                     \
    friend void LumoraReflect_##Type(::engine::TypeBuilder<Type>& t);       \
                                                                            \
private:

// The frame callbacks a class overrides are read here, inside a member of the class, so that
// even a private override is seen: `&U::Update` names the base's member unless U overrides it.
#define LUMORA_DEFINE_TYPE(Type, FullName)                                                   \
    void LumoraReflect_##Type(::engine::TypeBuilder<Type>& t);                               \
    const ::engine::TypeInfo& Type::StaticType() {                                           \
        static const ::engine::TypeInfo& info = ::engine::detail::MakeType<Type>(            \
            FullName, #Type, &LumoraReflect_##Type, []<class U>(U*) {                        \
                ::engine::detail::FrameCallbacks own;                                        \
                if constexpr (requires { &U::Update; })                                      \
                    own.update = !::engine::detail::IsBaseFrameCallback(&U::Update);          \
                if constexpr (requires { &U::LateUpdate; })                                  \
                    own.lateUpdate = !::engine::detail::IsBaseFrameCallback(&U::LateUpdate);  \
                return own;                                                                  \
            }(static_cast<Type*>(nullptr)));                                                 \
        return info;                                                                         \
    }                                                                                        \
    const ::engine::TypeInfo& Type::GetType() const { return StaticType(); }                 \
    [[maybe_unused]] static const bool lumoraRegistered_##Type =                             \
        (::engine::TypeRegistry::Add(Type::StaticType()), true);                             \
    void LumoraReflect_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

