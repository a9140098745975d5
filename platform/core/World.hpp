#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Routine.hpp"

namespace sk {

// The running game: the live objects, the scenes by number, the systems and
// the frame loop. One world is current at a time (the game's, or a test's);
// the free functions below reach it.
class World {
  public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // ---- objects ----
    // A new root object (or child of `parent`). Made outside a build, its
    // components wake as they are added.
    GameObject& Create(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Takes effect at the end of the frame (children go with the object).
    void Destroy(GameObject& obj);
    void Destroy(Component& c);
    // Keeps a root object (and its tree) across scene loads.
    void DontDestroyOnLoad(GameObject& obj);

    // Searches skip objects whose destruction is pending at the end of this
    // frame, so a replaced object (the last kick's ball) is never found.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : store_.objects())
            if (o && !o->destroyRequested() && o->activeInHierarchy())
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : store_.objects())
            if (o && !o->destroyRequested() && o->activeInHierarchy())
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    // First active object with this name (a path "A/B" searches from roots named A).
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return store_.objects(); }

    // Batches object creation: components made inside wake only when the
    // outermost batch ends, after the whole tree and its fields are set up.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // ---- scenes ----
    void RegisterScene(int number, SceneBuilder builder);
    // Replaces every non-persistent object at the end of this frame.
    void LoadScene(int number);
    int activeScene() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    // ---- systems ----
    template <class T>
    T& GetSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_[std::type_index(typeid(T))] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // ---- frame loop ----
    // One frame, in this order:
    //   1. clock: real delta capped at Time::maximumDeltaTime, scaled by timeScale
    //   2. input (systems' OnFrameStart)
    //   3. Start of behaviours that have not started
    //   4. fixed steps on accumulated scaled time: FixedUpdate, then physics
    //      (contact and trigger callbacks dispatched after each step)
    //   5. Update
    //   6. timed routines and delayed calls
    //   7. animators: clips, events, state-exit callbacks, IK (OnAnimate)
    //   8. LateUpdate (camera rig)
    //   9. end of frame: destroys, then a requested scene load
    //  10. systems' OnFrameEnd (audio mixing); rendering is the caller's, after Step
    // A frame that loaded a scene is not to be drawn: the new scene's objects
    // have woken but neither started nor updated, so its picture would be a
    // half-made scene. The next frame runs them all and draws it complete.
    void Step(float realDeltaSeconds);
    int frameCount() const;
    bool frameDrawable() const { return !loadedSceneThisFrame_; }

    // Routines and delayed calls (Behaviour forwards here).
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Behaviour& owner);
    void Invoke(Behaviour& owner, std::function<void()> fn, float seconds);
    void CancelInvoke(const Behaviour& owner);
    bool IsInvoking(const Behaviour& owner) const;

  private:
    friend class GameObject;
    friend class Component;

    struct RoutineEntry {
        RoutineId id;
        Ref<Behaviour> owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct InvokeEntry {
        Ref<Behaviour> owner;
        double at;
        std::function<void()> fn;
        bool cancelled = false;
    };

    friend class ObjectStore;
    void OnObjectCreated(GameObject& obj);
    void OnComponentAttached(Component& c);
    // Brings every component below obj in line with its active and enabled state.
    void RefreshTree(GameObject& obj);
    void RefreshComponent(Component& c);
    void DestroyNow(GameObject& obj);
    void DestroyComponentNow(Component& c);
    void RunStarts();
    void RunRoutines();
    void FreeCancelledRoutines();
    void ProcessEndOfFrame();
    template <class Fn>
    void ForEachBehaviour(Fn fn);

    ObjectStore store_{this};
    std::vector<Ref<GameObject>> pendingBuild_;
    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    RoutineId nextRoutineId_ = 1;
    bool runningRoutines_ = false;
    std::map<int, SceneBuilder> scenes_;
    std::optional<int> pendingScene_;
    int activeScene_ = -1;
    bool loadedSceneThisFrame_ = false;
    double fixedAccumulator_ = 0.0;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, size_t> systemIndex_;
};

// ---- the engine's usual entry points, on the current world ----
inline GameObject& Instantiate(const Prefab& p, const Vector3& pos, const Quaternion& rot,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(p, pos, rot, parent);
}
inline GameObject& Instantiate(const Prefab& p, Transform* parent = nullptr) {
    return World::Current().Instantiate(p, parent);
}
inline void Destroy(GameObject& o) {
    World::Current().Destroy(o);
}
inline void Destroy(Component& c) {
    World::Current().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject& o) {
    World::Current().DontDestroyOnLoad(o);
}
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Current().FindObjectsOfType<T>();
}
inline GameObject* FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}

struct SceneManager {
    static void LoadScene(int number) { World::Current().LoadScene(number); }
    static int ActiveScene() { return World::Current().activeScene(); }
};

}  // namespace sk
