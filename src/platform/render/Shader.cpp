/*
 * Keeps a process-wide library of shaders by name and three maps of global values, built on first
 * use with the built-in names already in it. Registering adds or replaces an entry, and lookups
 * return a fallback instead of failing. Floats, vectors and colours live in separate maps, so one
 * property name can hold a value of each kind independently.
 */
#include "render/Shader.h"

#include <map>

namespace crusher {

namespace {
// std::less<> lets the maps be searched with a string_view without building a std::string for each
// lookup.
struct Library {
    std::map<std::string, ShaderRef, std::less<>> shaders;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, Color, std::less<>> colors;

    Library() {
        // What scenes and the game's code name; the drawing back end provides a program for each.
        for (const char* name : {"Standard", "Diffuse", "Crushable", "MonoChrome", "Unlit/Color",
                                 "Unlit/Texture", "Sprites/Default", "Sprites/Mask", "UI/Default",
                                 "Particles/Standard Unlit", "Hidden/InternalClear", "Hidden/BlitCopy"}) {
            shaders.emplace(name, std::make_shared<Shader>(name, 1));
        }
        // Two passes, where the names above get one each.
        shaders.insert_or_assign("Hidden/GaussianBlur", std::make_shared<Shader>("Hidden/GaussianBlur", 2));
    }
};

Library& Shared() {
    static Library library;
    return library;
}

// Uses find rather than operator[], so asking for an unknown key adds no entry. The result is a
// copy and stays valid when the map changes.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

ShaderRef Shader::Find(std::string_view name) {
    return Lookup(Shared().shaders, name, ShaderRef{});
}

ShaderRef Shader::Register(std::string name, int passCount) {
    // The name is copied into the shader first because the next line moves it into the map as the
    // key.
    auto shader = std::make_shared<Shader>(name, passCount);
    // Replaces the map entry, not the old object: a ShaderRef obtained earlier keeps its old pass
    // count until the caller finds the shader again.
    Shared().shaders.insert_or_assign(std::move(name), shader);
    return shader;
}

// Names come out in sorted order, because the map is ordered by key.
std::vector<std::string> Shader::KnownNames() {
    std::vector<std::string> names;
    for (const auto& [name, shader] : Shared().shaders) names.push_back(name);
    return names;
}

void Shader::SetGlobalFloat(std::string_view property, float value) {
    Shared().floats.insert_or_assign(std::string(property), value);
}
void Shader::SetGlobalVector(std::string_view property, const Vector4& value) {
    Shared().vectors.insert_or_assign(std::string(property), value);
}
void Shader::SetGlobalColor(std::string_view property, const Color& value) {
    Shared().colors.insert_or_assign(std::string(property), value);
}
float Shader::GetGlobalFloat(std::string_view property) {
    return Lookup(Shared().floats, property, 0.0f);
}
Vector4 Shader::GetGlobalVector(std::string_view property) {
    return Lookup(Shared().vectors, property, Vector4(0.0f));
}
Color Shader::GetGlobalColor(std::string_view property) {
    return Lookup(Shared().colors, property, Color::White());
}
// Getters return their fallbacks again afterwards; registered shaders stay.
void Shader::ClearGlobals() {
    Shared().floats.clear();
    Shared().vectors.clear();
    Shared().colors.clear();
}

}  // namespace crusher
