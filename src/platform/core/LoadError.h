#pragma once
// A resource that cannot be loaded: names the file (relative to resources/), the JSON pointer of the
// offending value and the problem, e.g. "Templates/Crushers/Small.json: /components/0/speed: expected a
// number".

#include <stdexcept>
#include <string>

namespace crusher {

class LoadError : public std::runtime_error {
  public:
    LoadError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + problem),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_, pointer_, problem_;
};

}  // namespace crusher
