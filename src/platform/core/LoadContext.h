#pragma once
// State of one file being parsed into a template (LoadContext) and of one template being built into a
// scene (BuildContext). Field codecs use them to report errors at a JSON pointer and to resolve
// references between the objects of one file.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LoadError.h"

namespace crusher {

class SceneObject;
class TypeInfo;

// A reference to an object of the same file, by the id given in the file. `component` picks among
// several matching components of one object.
struct LocalRef {
    int slot = -1;  // -1: no reference (null in the file)
    int component = 0;
};

class LoadContext {
  public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    std::string pointer() const;

    // Pushes a JSON pointer token for the lifetime of the returned guard.
    class Scope {
      public:
        explicit Scope(LoadContext& context) : context_(&context) {}
        Scope(const Scope&) = delete;
        ~Scope() { context_->tokens_.pop_back(); }

      private:
        LoadContext* context_;
    };
    [[nodiscard]] Scope At(std::string_view token);
    [[nodiscard]] Scope At(std::size_t index);

    [[noreturn]] void Fail(const std::string& problem) const;

    // A reference to the object with `id`; checked once the whole file is read.
    // `required` is the component type the reference needs on that object (none for objects and transforms).
    LocalRef Reference(const std::string& id, int component, const TypeInfo* required);

    // Called by the template parser.
    void DeclareId(const std::string& id, int objectIndex);
    struct Check {
        int slot;
        int component;
        const TypeInfo* required;
        std::string pointer;
    };
    const std::vector<Check>& checks() const { return checks_; }
    // Object index of every reference slot; fails for ids that no object declares.
    std::vector<int> ResolveSlots() const;

    // Templates being read, to refuse a template that contains itself.
    std::vector<std::string>* loading = nullptr;

  private:
    std::string file_;
    std::vector<std::string> tokens_;
    std::unordered_map<std::string, int> slotOfId_;
    std::vector<std::string> idOfSlot_;
    std::unordered_map<std::string, int> objectOfId_;
    std::vector<Check> checks_;
};

struct BuildContext {
    const std::vector<SceneObject*>& objects;
    const std::vector<int>& slots;

    SceneObject* Resolve(const LocalRef& ref) const {
        if (ref.slot < 0) return nullptr;
        return objects[static_cast<std::size_t>(slots[static_cast<std::size_t>(ref.slot)])];
    }
};

}  // namespace crusher
