#include "platform/core/World.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Time.hpp"
#include "platform/core/WiringFault.hpp"

namespace sk {
namespace {
// Live worlds, newest last; the newest is current. Tests may replace a world
// before the old one is gone, so destruction need not be in reverse order.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
constexpr double kTimeTolerance = 1e-4;  // see Routine.cpp
}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    Time::Reset();
}

World::~World() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : store_.objects())
        if (o && !o->transform().parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* o = r.get()) DestroyNow(*o);
    store_.Clear();
    systems_.clear();
    std::erase(LiveWorlds(), this);
}

World& World::Current() {
    if (LiveWorlds().empty()) {
        std::fputs("spotkick: no world is running\n", stderr);
        std::abort();
    }
    return *LiveWorlds().back();
}

bool World::HasCurrent() {
    return !LiveWorlds().empty();
}

// ---------------------------------------------------------------- objects

GameObject& World::Create(std::string name, Transform* parent) {
    return store_.Create(std::move(name), parent);
}

void World::OnObjectCreated(GameObject& obj) {
    if (buildDepth_ > 0) {
        obj.awaitingBuild_ = true;
        pendingBuild_.emplace_back(&obj);
    }
}

void World::OnComponentAttached(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.emplace_back(b);
    if (!c.owner_->awaitingBuild_) RefreshComponent(c);
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    BeginBuild();
    GameObject& root = Create(prefab.name(), parent);
    prefab.Build(root);
    root.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject& root = Create(prefab.name(), parent);
    prefab.Build(root);
    EndBuild();
    return root;
}

void World::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    built.swap(pendingBuild_);
    for (auto& r : built)
        if (GameObject* o = r.get()) o->awaitingBuild_ = false;
    for (auto& r : built) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
    }
}

void World::RefreshComponent(Component& c) {
    GameObject& o = *c.owner_;
    if (o.dying_) return;
    const bool active = o.activeInHierarchy() && !c.destroyRequested_;
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    const bool on = c.enabled_ && o.activeInHierarchy() && !c.destroyRequested_;
    if (on && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStart_.emplace_back(b);
        }
    } else if (!on && c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (!o.activeInHierarchy())
        if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(*b);
}

void World::RefreshTree(GameObject& obj) {
    Ref<GameObject> keep(&obj);
    for (size_t i = 0; keep && i < obj.components_.size(); ++i)
        RefreshComponent(*obj.components_[i]);
    if (!keep) return;
    const std::vector<Transform*> children = obj.transform().children();
    for (Transform* t : children) {
        GameObject& child = t->gameObject();
        if (!child.awaitingBuild_) RefreshTree(child);
    }
}

void World::Destroy(GameObject& obj) {
    if (obj.destroyRequested_ || obj.isTemplate()) return;
    obj.destroyRequested_ = true;
    destroyQueue_.emplace_back(&obj);
}

void World::Destroy(Component& c) {
    if (c.destroyRequested_ || !c.owner_->world()) return;
    c.destroyRequested_ = true;
    destroyComponentQueue_.emplace_back(&c);
}

void World::DontDestroyOnLoad(GameObject& obj) {
    obj.transform().root().gameObject().persistent_ = true;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : store_.objects())
        if (o && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& o : store_.objects()) {
        if (!o || o->name != first || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->transform().parent()) continue;
        if (GameObject* found = o->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::DestroyNow(GameObject& root) {
    // The whole tree, depth first, so every callback still sees its parents.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        o->destroyRequested_ = o->dying_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enableNotified_) {
                c.enableNotified_ = false;
                c.OnDisable();
            }
        }
    }
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                StopRoutines(*b);
                CancelInvoke(*b);
            }
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
    }
    if (GameObject* r = refs.front().get()) r->transform().SetParent(nullptr, true);
    for (auto& r : refs)
        if (GameObject* o = r.get()) o->store_->Erase(*o);
}

void World::DestroyComponentNow(Component& c) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        StopRoutines(*b);
        CancelInvoke(*b);
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    auto& list = c.owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }),
               list.end());
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int number, SceneBuilder builder) {
    scenes_[number] = std::move(builder);
}

void World::LoadScene(int number) {
    pendingScene_ = number;
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        WiringFault(Describe(owner) + ": routine started while its object is inactive");
        h.destroy();
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    h.resume();
    if (h.done()) {
        h.destroy();
        return id;
    }
    routines_.push_back({id, Ref<Behaviour>(&owner), h});
    return id;
}

void World::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.cancelled = true;
    if (!runningRoutines_) FreeCancelledRoutines();
}

void World::StopRoutines(const Behaviour& owner) {
    bool any = false;
    for (auto& r : routines_)
        if (!r.cancelled && r.owner.get() == &owner) r.cancelled = any = true;
    if (any && !runningRoutines_) FreeCancelledRoutines();
}

void World::FreeCancelledRoutines() {
    // Only called when no routine frame is executing, so destroying is safe.
    for (auto& r : routines_)
        if (r.cancelled && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void World::Invoke(Behaviour& owner, std::function<void()> fn, float seconds) {
    invokes_.push_back({Ref<Behaviour>(&owner), Time::time + seconds, std::move(fn)});
}

void World::CancelInvoke(const Behaviour& owner) {
    for (auto& i : invokes_)
        if (i.owner.get() == &owner) i.cancelled = true;
}

bool World::IsInvoking(const Behaviour& owner) const {
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner.get() == &owner) return true;
    return false;
}

void World::RunRoutines() {
    runningRoutines_ = true;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].cancelled) continue;
        Behaviour* owner = routines_[i].owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            routines_[i].cancelled = true;
            continue;
        }
        Routine::Handle top = routines_[i].handle;
        Routine::Handle leaf = detail::RoutineLeaf(top);
        if (!detail::RoutineReady(leaf)) continue;
        leaf.promise().wait = Routine::Wait::None;
        leaf.resume();
        if (top.done()) routines_[i].cancelled = true;
    }
    runningRoutines_ = false;
    FreeCancelledRoutines();

    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (Time::time + kTimeTolerance < invokes_[i].at) continue;
        invokes_[i].cancelled = true;
        auto fn = std::move(invokes_[i].fn);
        fn();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------- frame loop

template <class Fn>
void World::ForEachBehaviour(Fn fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b && b->started_ && b->enabled_ && !b->destroyRequested_ &&
            b->gameObject().activeInHierarchy())
            fn(*b);
    }
}

void World::RunStarts() {
    // Starts may create objects whose Start must also run before their first Update.
    for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_) continue;
            if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
            b->started_ = true;
            b->Start();
        }
    }
}

void World::Step(float realDeltaSeconds) {
    const float real = std::clamp(realDeltaSeconds, 0.f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = real;
    Time::deltaTime = real * Time::timeScale;
    Time::unscaledTime += real;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
    loadedSceneThisFrame_ = false;

    // Systems are walked by index: a hook's callbacks (a click listener, a
    // trigger, an animation event) may create the first component of a new
    // system type, which appends to systems_ and would invalidate iterators.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();
    RunStarts();

    const float frameDelta = Time::deltaTime;
    fixedAccumulator_ += frameDelta;
    while (fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(Time::fixedDeltaTime);
    }
    Time::deltaTime = frameDelta;

    ForEachBehaviour([](Behaviour& b) { b.Update(); });
    RunRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(Time::deltaTime);
    ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
    ProcessEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
}

int World::frameCount() const {
    return Time::frameCount;
}

void World::ProcessEndOfFrame() {
    for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty());
         ++guard) {
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(*o);
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponentQueue_);
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
    }

    if (pendingScene_) {
        const int number = *pendingScene_;
        pendingScene_.reset();
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : store_.objects())
            if (o && !o->transform().parent() && !o->persistent_) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (GameObject* o = r.get()) DestroyNow(*o);
        store_.Compact();
        activeScene_ = number;
        loadedSceneThisFrame_ = true;
        if (auto it = scenes_.find(number); it != scenes_.end()) {
            BeginBuild();
            it->second(*this);
            EndBuild();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(number);
    }

    store_.Compact();
    std::erase_if(behaviours_, [](const Ref<Behaviour>& b) { return !b; });
}

}  // namespace sk
