#pragma once
// Type identity macros, light enough for every component header.
#include "engine/core/TypeInfo.h"

namespace engine {
template <class T>
class TypeBuilder;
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

#define LUMORA_DEFINE_TYPE(Type, FullName)                                                   \
    void LumoraReflect_##Type(::engine::TypeBuilder<Type>& t);                               \
    const ::engine::TypeInfo& Type::StaticType() {                                           \
        static const ::engine::TypeInfo& info =                                              \
            ::engine::detail::MakeType<Type>(FullName, #Type, &LumoraReflect_##Type);        \
        return info;                                                                         \
    }                                                                                        \
    const ::engine::TypeInfo& Type::GetType() const { return StaticType(); }                 \
    [[maybe_unused]] static const bool lumoraRegistered_##Type =                             \
        (::engine::TypeRegistry::Add(Type::StaticType()), true);                             \
    void LumoraReflect_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

