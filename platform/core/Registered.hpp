#pragma once

#include <algorithm>
#include <vector>

namespace sk {

// Base of declarations that a test must be able to list whole: each object of
// T (a class deriving from Registered<T>) is in All() while it lives, in the
// order they were made. Declarations live in headers as inline variables; the
// list is function-local so that declarations in any file may register first.
template <typename T>
class Registered {
  public:
    static const std::vector<const T*>& All() { return List(); }

    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

  protected:
    Registered() { List().push_back(static_cast<const T*>(this)); }
    ~Registered() {
        auto& all = List();
        all.erase(std::remove(all.begin(), all.end(), static_cast<const T*>(this)), all.end());
    }

  private:
    static std::vector<const T*>& List() {
        static std::vector<const T*> all;
        return all;
    }
};

}  // namespace sk
