#pragma once
#include <string>
#include <typeinfo>

namespace Quenby {

// A C++ type's name with its namespaces joined by points ("Quenby::MessageRouter" reads
// "Quenby.MessageRouter").
std::string DottedTypeName(const std::type_info& type);

// The full dotted name of T: the registered name of an engine type, else its C++ name.
template <class T>
std::string TypeFullName() {
    if constexpr (requires { T::StaticType().FullName(); }) return T::StaticType().FullName();
    else return DottedTypeName(typeid(T));
}

}  // namespace Quenby
