/*
 * Tracks the position in a file for error messages and gathers references while parsing. Ids get
 * slots as they are mentioned and object indices as they are declared, in either order;
 * ResolveSlots joins the two and must run after both.
 */
#include "core/LoadContext.h"

namespace crusher {

std::string LoadContext::pointer() const {
    std::string out;
    for (const auto& token : tokens_) {
        out += '/';
        // RFC 6901 escaping.
        for (char c : token) {
            // A key "a/b" followed by index 0 gives "/a~1b/0".
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
    }
    return out;
}

LoadContext::Scope LoadContext::At(std::string_view token) {
    tokens_.emplace_back(token);
    // The guard is built directly in the caller, so its token is popped once.
    return Scope(*this);
}

LoadContext::Scope LoadContext::At(std::size_t index) {
    tokens_.push_back(std::to_string(index));
    return Scope(*this);
}

void LoadContext::Fail(const std::string& problem) const {
    throw LoadError(file_, pointer(), problem);
}

LocalRef LoadContext::Reference(const std::string& id, int component, const TypeInfo* required) {
    if (component < 0) Fail("a component index cannot be negative");
    // A repeated id reuses its slot, but each mention adds its own check with its own pointer.
    auto [it, inserted] = slotOfId_.try_emplace(id, static_cast<int>(idOfSlot_.size()));
    if (inserted) idOfSlot_.push_back(id);
    checks_.push_back({it->second, component, required, pointer()});
    return {it->second, component};
}

void LoadContext::DeclareId(const std::string& id, int objectIndex) {
    if (!objectOfId_.emplace(id, objectIndex).second) Fail("the id \"" + id + "\" is used by two objects");
}

std::vector<int> LoadContext::ResolveSlots() const {
    std::vector<int> slots(idOfSlot_.size(), -1);
    for (std::size_t slot = 0; slot < idOfSlot_.size(); ++slot) {
        auto it = objectOfId_.find(idOfSlot_[slot]);
        if (it != objectOfId_.end()) slots[slot] = it->second;
    }
    // Every slot was created along with a check, so a normal return leaves no -1 for BuildContext
    // to index with.
    for (const Check& check : checks_) {
        if (slots[static_cast<std::size_t>(check.slot)] < 0) {
            throw LoadError(
                file_, check.pointer,
                "no object has the id \"" + idOfSlot_[static_cast<std::size_t>(check.slot)] + "\"");
        }
    }
    return slots;
}

}  // namespace crusher
