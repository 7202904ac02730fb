#pragma once
// A cubic Bézier spline through anchor points, open or closed, with automatic control points, sampled
// into an even polyline so points and rotations can be read by distance or by fraction of length.
//
// Automatic control points: each anchor's two handles lie on the line through it parallel to the
// direction from its previous to its next anchor, each at `controlLength` times the distance to the
// neighbour on its side (the usual smooth "auto" setting of spline editors).

#include <vector>

#include "core/MathTypes.h"

namespace crusher {

class BezierPath {
  public:
    BezierPath() = default;
    // Needs at least two anchors; throws std::invalid_argument otherwise.
    // Points lie within this distance of the origin on each axis (throws std::out_of_range otherwise);
    // a path is sampled into about this many points at most, more coarsely than `spacing` if need be.
    static constexpr float kMostDistance = 10000.0f;
    static constexpr double kMostSamples = 100000.0;

    BezierPath(std::vector<Vector3> anchors, bool closed, float controlLength = 0.3f,
               float normalsAngle = 0.0f, float spacing = 0.05f);

    bool closed() const { return closed_; }
    float length() const { return length_; }
    const std::vector<Vector3>& anchors() const { return anchors_; }
    const std::vector<Vector3>& samples() const { return samples_; }

    // Point at a distance along the path; closed paths wrap, open ones clamp to their ends.
    Vector3 PointAtDistance(float distance) const;
    Vector3 DirectionAtDistance(float distance) const;
    // Forward along the path, up from the path's normal (world up turned by the normals angle about it).
    Quaternion RotationAtDistance(float distance) const;
    // The same by fraction of the length, 0 to 1.
    Vector3 PointAtTime(float t) const { return PointAtDistance(t * length_); }
    Quaternion RotationAtTime(float t) const { return RotationAtDistance(t * length_); }

    // The curve itself at segment parameter t in [0, 1] (used to build the samples; exposed for tests).
    Vector3 Evaluate(int segment, float t) const;
    int segmentCount() const {
        return closed_ ? static_cast<int>(anchors_.size()) : static_cast<int>(anchors_.size()) - 1;
    }

  private:
    void BuildControls(float controlLength);
    void Sample(float spacing);
    // Index of the sample segment holding `distance`, and the fraction within it.
    std::pair<std::size_t, float> Locate(float distance) const;

    std::vector<Vector3> anchors_;
    std::vector<Vector3> controls_;  // two per segment: out-handle of its start, in-handle of its end
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;  // distance along the path at each sample
    bool closed_ = false;
    float normalsAngle_ = 0.0f;
    float length_ = 0.0f;
};

}  // namespace crusher
