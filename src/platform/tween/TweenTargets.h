#pragma once
// What tweens animate: links a tween to its subject and target, reads start values from them and writes
// eased values back. A subject or target that is destroyed, or on its way out at the end of this frame,
// counts as gone, and the tween then ends quietly.

#include "tween/TweenData.h"

namespace crusher {

class TweenTargets {
  public:
    // Links the component (or other Object) that the tween writes; it is also the target unless one is set.
    static void LinkSubject(TweenCold& links, const Object& subject);
    // Links what Kill and Complete match by.
    static void LinkTarget(TweenCold& links, const Object& target);

    // Whether everything the tween is linked to is still there.
    static bool Alive(const TweenCold& links);
    // Reads the start values into `hot.from`; false when the subject is gone.
    static bool Start(TweenHot& hot, const TweenCold& links);
    // Writes the value at eased fraction `eased`; false when the subject is gone. Float tweens and
    // sequences write nothing here.
    static bool Apply(const TweenHot& hot, const TweenCold& links, float eased);
};

}  // namespace crusher
