#pragma once
// A navigation agent as far as code reads it: whether a path request is still being worked on, how good
// the current path is, and its corner points. Nothing here finds paths; whoever plans them (or a test)
// sets the result.

#include <array>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/EnumTraits.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the destination
    PathPartial = 1,   // ends as near the destination as the agent can get
    PathInvalid = 2,
};

template <>
struct EnumTraits<NavMeshPathStatus> {
    static constexpr std::array entries = {std::pair{NavMeshPathStatus::PathComplete, "PathComplete"},
                                           std::pair{NavMeshPathStatus::PathPartial, "PathPartial"},
                                           std::pair{NavMeshPathStatus::PathInvalid, "PathInvalid"}};
};

class NavMeshAgent : public Component {
  public:
    // A request is still being computed; the corners are those of the previous path meanwhile.
    bool pathPending() const { return pathPending_; }
    void pathPending(bool value) { pathPending_ = value; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // From the agent's position to the end of the current path, in order.
    const std::vector<Vector3>& corners() const { return corners_; }
    bool hasPath() const { return !corners_.empty(); }

    // Makes `corners` the current path and ends any pending request.
    void SetPath(std::vector<Vector3> corners, NavMeshPathStatus status = NavMeshPathStatus::PathComplete);
    // Forgets the current path and any pending request.
    void ResetPath();

    static void Reflect(TypeBuilder<NavMeshAgent>& type);

  private:
    bool pathPending_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
};

}  // namespace crusher
