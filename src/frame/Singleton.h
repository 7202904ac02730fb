#pragma once
// Base of the behaviours a scene holds exactly one of (Maintainer, ManagerAds, ManagerSound, ...).
//
//   class ManagerSound : public Singleton<ManagerSound> {
//       void Awake() override { Singleton::Awake(); ... }   // extend, calling the base first
//   };
//   TypeRegistry::Instance().Register<ManagerSound, Behaviour>("ManagerSound");
//
// Instance() returns the registered behaviour, or finds the first active one in the scene when none is
// registered or it is gone. A second behaviour of the type destroys its own scene object on creation.
// The registration is a handle, so it reads as empty once its scene is gone; nothing survives a scene load.

#include "core/Behaviour.h"
#include "core/Scene.h"

namespace crusher {

template <class T>
class Singleton : public Behaviour {
  public:
    static Ref<T> Instance() {
        if (!_instance) {
            Scene* scene = Scene::CurrentOrNull();
            _instance = scene ? Ref<T>(scene->FindObjectOfType<T>()) : Ref<T>();
        }
        return _instance;
    }

    void Awake() override {
        if (_instance && _instance.get() != static_cast<T*>(this)) {
            scene().Destroy(sceneObject());
            return;
        }
        _instance = Ref<T>(static_cast<T*>(this));
    }

  protected:
    Singleton() = default;

  private:
    static inline Ref<T> _instance;
};

}  // namespace crusher
