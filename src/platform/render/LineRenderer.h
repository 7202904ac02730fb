#pragma once
// A polyline through a list of points, drawn with a width and a colour that run from start to end.
// Points are in world space, or in the object's space when useWorldSpace is off.

#include <vector>

#include "render/Renderer.h"

namespace crusher {

template <class T>
class TypeBuilder;

class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (the origin when empty), or drops points from the end.
    void positionCount(int count);
    // Throws std::out_of_range for an index outside [0, positionCount).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    float startWidth() const { return startWidth_; }
    void startWidth(float value) { startWidth_ = value; }
    float endWidth() const { return endWidth_; }
    void endWidth(float value) { endWidth_ = value; }
    // Sets both ends.
    void widthMultiplier(float value) { startWidth_ = endWidth_ = value; }
    const Color& startColor() const { return startColor_; }
    void startColor(const Color& value) { startColor_ = value; }
    const Color& endColor() const { return endColor_; }
    void endColor(const Color& value) { endColor_ = value; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void useWorldSpace(bool value) { useWorldSpace_ = value; }
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }

    // Around every point, grown by half the wider end.
    Bounds bounds() const override;

    static void Reflect(TypeBuilder<LineRenderer>& type);

  private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace crusher
