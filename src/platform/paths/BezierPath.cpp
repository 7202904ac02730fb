/*
 * Turns anchors into a cubic spline and then into an evenly spaced polyline, so that reading by
 * distance needs only a search and a blend. The constructor checks its input, then runs
 * BuildControls() before Sample(), because sampling calls Evaluate(), which reads the control
 * points. Sample() fills samples_ and cumulative_ side by side, one distance per point, and the
 * distance queries go through Locate() to find their place in them. Nothing changes after
 * construction, so a different shape needs a new object.
 */
#include "paths/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace crusher {

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed, float controlLength, float normalsAngle,
                       float spacing)
    : anchors_(std::move(anchors)), closed_(closed), normalsAngle_(normalsAngle) {
    if (anchors_.size() < 2) throw std::invalid_argument("A path needs at least two points");
    // Written as a negated comparison so that NaN is refused too; the same form guards the anchors
    // below.
    if (!(spacing > 0.0f)) throw std::invalid_argument("A path's sample spacing must be positive");
    // Far out, floats cannot tell points a spacing apart and the sampling would never end.
    for (const Vector3& anchor : anchors_) {
        if (!(glm::all(glm::lessThanEqual(glm::abs(anchor), Vector3(kMostDistance))))) {
            throw std::out_of_range("A path point (" + std::to_string(anchor.x) + ", " +
                                    std::to_string(anchor.y) + ", " + std::to_string(anchor.z) +
                                    ") lies beyond " + std::to_string(static_cast<int>(kMostDistance)) +
                                    " on an axis");
        }
    }
    BuildControls(controlLength);
    // A long path is sampled more coarsely rather than into ever more points.
    double chords = 0.0;
    for (int s = 0; s < segmentCount(); ++s) {
        const auto a = static_cast<std::size_t>(s);
        chords += glm::distance(anchors_[a], anchors_[(a + 1) % anchors_.size()]);
    }
    // With chords adding up to 10000, the floor is 10000 / 100000 = 0.1, so a requested 0.05
    // becomes 0.1. Chords are no longer than their curves, so the sample count can end somewhat
    // above the limit.
    spacing = std::max(spacing, static_cast<float>(chords / kMostSamples));
    Sample(spacing);
}

void BezierPath::BuildControls(float controlLength) {
    const std::size_t n = anchors_.size();
    auto anchor = [&](std::ptrdiff_t i) -> const Vector3& {
        const auto count = static_cast<std::ptrdiff_t>(n);
        // The second modulo brings negative indices back into range: with 4 anchors, -1 % 4 is -1,
        // and (-1 + 4) % 4 gives 3, the last anchor.
        return anchors_[static_cast<std::size_t>(((i % count) + count) % count)];
    };
    // Each anchor's tangent direction and handle lengths.
    std::vector<Vector3> inHandle(n), outHandle(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto si = static_cast<std::ptrdiff_t>(i);
        const bool hasPrevious = closed_ || i > 0;
        const bool hasNext = closed_ || i + 1 < n;
        const Vector3& here = anchors_[i];
        // A missing neighbour is replaced by the anchor itself, which makes the distance to it 0
        // and puts that handle on the anchor.
        const Vector3 previous = hasPrevious ? anchor(si - 1) : here;
        const Vector3 next = hasNext ? anchor(si + 1) : here;
        Vector3 direction = next - previous;
        const float length = glm::length(direction);
        // Previous and next coincide on a closed path of two anchors, for one. There is no tangent
        // then, and both handles fall onto the anchor instead of dividing by zero.
        direction = length > 1e-6f ? direction / length : Vector3(0.0f);
        inHandle[i] = here - direction * glm::distance(here, previous) * controlLength;
        outHandle[i] = here + direction * glm::distance(here, next) * controlLength;
    }
    // Open ends aim their single handle at the neighbouring handle, so the curve leaves straight.
    if (!closed_) {
        // With two anchors at 0 and 10 and a control length of 0.3, inHandle[1] is 7, so this
        // handle lands at 3.5. The next line already reads that new value and puts the other
        // handle at 6.75, so swapping the two lines changes the curve.
        outHandle[0] = anchors_[0] + (inHandle[1] - anchors_[0]) * 0.5f;
        inHandle[n - 1] = anchors_[n - 1] + (outHandle[n - 2] - anchors_[n - 1]) * 0.5f;
    }
    controls_.clear();
    for (int s = 0; s < segmentCount(); ++s) {
        const auto a = static_cast<std::size_t>(s);
        const auto b = (a + 1) % n;
        // Segment s owns entries 2s and 2s + 1, the layout Evaluate() indexes by.
        controls_.push_back(outHandle[a]);
        controls_.push_back(inHandle[b]);
    }
}

// The segment must lie in 0 to segmentCount() - 1; it is not checked here. On a closed path the
// modulo joins the last segment back to the first anchor.
Vector3 BezierPath::Evaluate(int segment, float t) const {
    const std::size_t n = anchors_.size();
    const auto s = static_cast<std::size_t>(segment);
    const Vector3& p0 = anchors_[s];
    const Vector3& p1 = controls_[2 * s];
    const Vector3& p2 = controls_[2 * s + 1];
    const Vector3& p3 = anchors_[(s + 1) % n];
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

void BezierPath::Sample(float spacing) {
    // Dense evaluation first, then even resampling by arc length.
    std::vector<Vector3> dense;
    for (int s = 0; s < segmentCount(); ++s) {
        const auto a = static_cast<std::size_t>(s);
        const float chord = glm::distance(anchors_[a], anchors_[(a + 1) % anchors_.size()]);
        // About four dense points per spacing keep the chords close to the curve, and at least
        // eight keep the bend of a short segment. A chord of 2 at spacing 0.5 gives 16 steps.
        const int steps = std::max(8, static_cast<int>(std::ceil(chord / spacing * 4.0f)));
        // Stops short of t = 1, since the next segment begins with that same point; the final end
        // point is added after the loop.
        for (int i = 0; i < steps; ++i)
            dense.push_back(Evaluate(s, static_cast<float>(i) / static_cast<float>(steps)));
    }
    dense.push_back(closed_ ? anchors_.front() : anchors_.back());

    samples_.clear();
    cumulative_.clear();
    samples_.push_back(dense.front());
    cumulative_.push_back(0.0f);
    float sinceLast = 0.0f;
    float total = 0.0f;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        Vector3 from = dense[i - 1];
        float step = glm::distance(from, dense[i]);
        // One dense step can yield several samples. With spacing 0.5, 0.3 already covered and a
        // step of 0.9, samples fall after 0.2 and 0.7, and 0.2 carries over. sinceLast stays below
        // the spacing between rounds, so need is above 0 and step is not 0 in the division.
        while (sinceLast + step >= spacing) {
            const float need = spacing - sinceLast;
            const Vector3 point = from + (dense[i] - from) * (need / step);
            total += need;
            samples_.push_back(point);
            cumulative_.push_back(total);
            step -= need;
            from = point;
            sinceLast = 0.0f;
        }
        sinceLast += step;
        total += step;
    }
    // Keeps the true end of the path, so the last interval may be shorter than the others. A tiny
    // remainder is skipped, as it would nearly repeat the last sample.
    if (sinceLast > 1e-6f) {
        samples_.push_back(dense.back());
        cumulative_.push_back(total);
    }
    length_ = total;
}

std::pair<std::size_t, float> BezierPath::Locate(float distance) const {
    // Covers a default-constructed path and one whose anchors all coincide.
    if (length_ <= 0.0f || samples_.size() < 2) return {0, 0.0f};
    if (closed_) {
        // fmod keeps the sign, so on a length of 10, -1 stays -1 and the next line makes it 9. A
        // distance equal to the length wraps to 0.
        distance = std::fmod(distance, length_);
        if (distance < 0.0f) distance += length_;
    } else {
        distance = std::clamp(distance, 0.0f, length_);
    }
    // Finds the first sample beyond the distance; the one before it starts the interval. For
    // samples at 0, 0.5 and 1, a distance of 0.7 gives index 1 and fraction 0.4.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    std::size_t index =
        it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    // At the end of an open path the search runs past the last sample; the cap keeps index + 1
    // valid and the fraction comes out as 1.
    index = std::min(index, samples_.size() - 2);
    const float span = cumulative_[index + 1] - cumulative_[index];
    const float fraction = span > 0.0f ? (distance - cumulative_[index]) / span : 0.0f;
    return {index, std::clamp(fraction, 0.0f, 1.0f)};
}

Vector3 BezierPath::PointAtDistance(float distance) const {
    const auto [index, fraction] = Locate(distance);
    if (samples_.size() < 2) return samples_.empty() ? Vector3(0.0f) : samples_.front();
    return samples_[index] + (samples_[index + 1] - samples_[index]) * fraction;
}

Vector3 BezierPath::DirectionAtDistance(float distance) const {
    if (samples_.size() < 2) return {0, 0, 1};
    const auto [index, fraction] = Locate(distance);
    (void)fraction;
    // The direction is constant within a sample interval and changes in small steps from one to
    // the next.
    const Vector3 direction = samples_[index + 1] - samples_[index];
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : Vector3(0, 0, 1);
}

Quaternion BezierPath::RotationAtDistance(float distance) const {
    const Vector3 forward = DirectionAtDistance(distance);
    const Quaternion look = LookRotation(forward, Vector3(0, 1, 0));
    // Multiplied on the right, so the roll is about the look rotation's own Z axis, not the
    // world's.
    return normalsAngle_ != 0.0f ? look * glm::angleAxis(normalsAngle_ * kDeg2Rad, Vector3(0, 0, 1)) : look;
}

}  // namespace crusher
