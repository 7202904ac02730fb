#pragma once
// Raised for text that is not a number and for number patterns we do not write.

#include <stdexcept>

namespace crusher {

class NumberFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace crusher
