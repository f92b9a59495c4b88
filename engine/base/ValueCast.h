#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/base/Ref.h"

namespace engine {

// The object as a T when it is one (a T or of a class derived from it), else null, as
// dynamic_cast gives it; a value of exactly the type asked, the common case of a look-up, is
// told by its type alone, without the search through the class hierarchy.
template <class T, class From>
T* valueCast(From* object) {
    static_assert(std::is_base_of_v<Ref, std::remove_const_t<T>>);
    if (object == nullptr) return nullptr;
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

}  // namespace engine
