#pragma once
// What an object carries to take part in occlusion transparency: a trigger region tells it to fade out
// when it enters and to come back when it leaves.

namespace crusher {

class ITranparentOnClose {
  public:
    virtual ~ITranparentOnClose() = default;
    virtual void SetTransparent() = 0;
    virtual void ResetDefaults() = 0;
};

}  // namespace crusher
