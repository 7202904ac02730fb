#pragma once
// A scene named in data ("Main", "Gallery"), held in a behaviour's field and passed where a scene name
// is expected. It converts to and from the name.

#include <string>
#include <utility>

namespace crusher {

template <class T>
class FieldBuilder;

struct SceneReference {
    std::string m_SceneName;

    SceneReference() = default;
    SceneReference(std::string name) : m_SceneName(std::move(name)) {}
    SceneReference(const char* name) : m_SceneName(name) {}
    operator const std::string&() const { return m_SceneName; }

    bool operator==(const SceneReference&) const = default;

    static void Reflect(FieldBuilder<SceneReference>& fields);
};

}  // namespace crusher
