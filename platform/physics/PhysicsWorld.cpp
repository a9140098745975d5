#include "platform/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Cloth.hpp"
#include "platform/physics/ClothWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionPools.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/EnterEvents.hpp"
#include "platform/physics/PhysicsObjects.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sk {
namespace {

using detail::BodyState;
using detail::ColliderState;
using detail::Follower;
using detail::Motion;
using detail::ObjectTag;
using detail::TagOf;
using detail::ToBt;
using detail::ToSk;

constexpr int kLayers = 32;
// Solid contacts closer than this count as touching, m (Bullet keeps points
// only a few millimetres apart anyway; this is the engine's usual offset).
constexpr btScalar kContactOffset = 0.01f;
// A body moving less than this in a step is not swept for triggers, m.
constexpr btScalar kSweepMinimum = 0.02f;
// Continuous collision starts when a sphere moves more than this share of its
// radius in one step (about 2.8 m/s for the 0.11 m ball at 0.02 s).
constexpr btScalar kCcdThresholdOfRadius = 0.5f;
// Dynamic bodies sleep below these speeds for 2 s (Bullet's time), m/s and rad/s.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 1.f;
// Inertia of a body with no solid collider: a 0.5 m sphere's, per kg.
constexpr btScalar kBareInertiaPerKg = 0.4f * 0.25f;

// Lets us drop Bullet's predictive contacts (made by continuous collision)
// once their impulses are read: they stay in the dispatcher's list after a
// step, at the poses before it.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void DropPredictiveContacts() { releasePredictiveContacts(); }
};

// Surface values combine as the average (a bouncy ball off a dead post still bounces).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Which pairs of Bullet objects may touch at all (layers aside).
bool ShouldPair(const ObjectTag& a, const ObjectTag& b) {
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return ShouldPair(TagOf(*static_cast<btCollisionObject*>(p0->m_clientObject)),
                          TagOf(*static_cast<btCollisionObject*>(p1->m_clientObject)));
    }
};

// Triggers a moving shape passes through: every hit, not only the first.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    const ObjectTag& self;
    std::vector<Collider*> hits;
    explicit TriggerSweep(const ObjectTag& t) : self(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const ObjectTag& other = TagOf(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        return other.trigger && ShouldPair(self, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits.push_back(TagOf(*r.m_hitCollisionObject).collider);
        return m_closestHitFraction;  // unchanged, so later objects are still tested
    }
};

// Closest hit whose collider's layer is in the mask. Only the object's layers
// (the group) are tested, never its collision mask: a ray is not a body.
struct RayFilter final : btCollisionWorld::RayResultCallback {
    int layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};
    RayFilter(int mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & layerMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::ColliderOf(*r.m_collisionObject, child);
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (!(layerMask & (1u << c->gameObject().layer))) return m_closestHitFraction;
        if (c->isTrigger && !hitTriggers) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

btTransform ShapePose(const Collider& c) {
    return ToBt(c.worldCenter(), c.worldRotation());
}

btTransform BodyPose(const Rigidbody& rb) {
    return ToBt(rb.transform().position(), rb.transform().rotation());
}

int LayerBit(int layer) {
    return int(1u << (layer & (kLayers - 1)));
}

Vector3 CapSpin(const Vector3& w, float cap) {
    const float len = glm::length(w);
    return len > cap && len > 0.f ? w * (cap / len) : w;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{detail::SmallCollisionPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::array<int, kLayers> layerMasks;
    std::vector<Collider*> colliders;  // registration order
    std::vector<Rigidbody*> bodies;
    std::vector<Cloth*> cloths;
    std::unique_ptr<detail::ClothWorld> clothWorld;
    detail::ContactTracker tracker;
    uint64_t nextSerial = 1;

    Impl() {
        layerMasks.fill(~0);
        dynamics.setGravity(btVector3(0, kGravity, 0));
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setForceUpdateAllAabbs(false);  // sleeping colliders did not move
        dynamics.setApplySpeculativeContactRestitution(true);
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    // ---- placement: which Bullet object a collider is, or is part of ----

    static Rigidbody* NearestBody(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_)
                return rb;
        return nullptr;
    }

    void BuildShape(Collider& c) {
        ColliderState& st = *c.state_;
        st.shape = c.CreateShape();
        st.shape->setUserPointer(&c);
        st.builtFrom = detail::KeyOf(c);
    }

    void Place(Collider& c) {
        ColliderState& st = *c.state_;
        st.body = NearestBody(c);
        BodyState* b = st.body ? st.body->state_.get() : nullptr;
        if (b && b->object && !c.isTrigger) {
            st.part = true;
            b->parts.push_back(&c);
            b->shapeDirty = true;
            return;
        }
        st.follower = std::make_unique<Follower>(st.shape.get(), ShapePose(c));
        Follower& f = *st.follower;
        f.tag = {&c, st.body,
                 b ? (b->object ? Motion::Dynamic : Motion::Kinematic) : Motion::Static,
                 c.isTrigger};
        if (c.isTrigger)
            f.object.setCollisionFlags(f.object.getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
        f.object.setFriction(c.friction);
        f.object.setRestitution(c.bounciness);
        const int layer = c.gameObject().layer;
        dynamics.addRigidBody(&f.object, LayerBit(layer), layerMasks[layer & (kLayers - 1)]);
    }

    void Unplace(Collider& c) {
        ColliderState& st = *c.state_;
        if (st.part) {
            BodyState& b = *st.body->state_;
            std::erase(b.parts, &c);
            b.shapeDirty = true;
        }
        if (st.follower) {
            dynamics.removeRigidBody(&st.follower->object);
            st.follower.reset();
        }
        st.body = nullptr;
        st.part = false;
    }

    void RebuildDirtyBodies() {
        for (Rigidbody* rb : bodies)
            if (rb->state_->shapeDirty) RebuildShape(*rb);
    }

    void ApplyMass(Rigidbody& rb) {
        BodyState& b = *rb.state_;
        const btScalar mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(1, 1, 1);
        if (b.parts.empty())
            inertia *= mass * kBareInertiaPerKg;
        else
            b.object->getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.object->setMassProps(mass, inertia);
        b.object->updateInertiaTensor();
        b.builtMass = rb.mass;
    }

    void ApplyGravity(Rigidbody& rb) {
        btRigidBody& o = *rb.state_->object;
        if (rb.useGravity) {
            o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(dynamics.getGravity());
        } else {
            o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(btVector3(0, 0, 0));
        }
        rb.state_->builtGravity = rb.useGravity;
    }

    void RebuildShape(Rigidbody& rb) {
        BodyState& b = *rb.state_;
        btRigidBody& o = *b.object;
        b.shapeDirty = false;
        if (o.getBroadphaseHandle()) dynamics.removeRigidBody(&o);

        const btTransform pose = BodyPose(rb);
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        b.written = pose;

        btCollisionShape* shape = nullptr;
        auto compound = std::make_unique<btCompoundShape>();
        if (b.parts.size() == 1 && detail::SamePose(ShapePose(*b.parts[0]), pose)) {
            shape = b.parts[0]->state_->shape.get();
        } else {
            for (Collider* p : b.parts)
                compound->addChildShape(pose.inverse() * ShapePose(*p), p->state_->shape.get());
            shape = compound.get();
        }
        o.setCollisionShape(shape);
        b.compound = std::move(compound);  // after the switch: the old shape stays valid till here
        ApplyMass(rb);
        ApplyGravity(rb);

        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = static_cast<btSphereShape*>(shape)->getRadius();
            o.setCcdMotionThreshold(r * kCcdThresholdOfRadius);
            o.setCcdSweptSphereRadius(r);
        } else {
            o.setCcdMotionThreshold(0.f);
        }

        int group = 0;
        int mask = 0;
        for (Collider* p : b.parts) {
            const int layer = p->gameObject().layer;
            group |= LayerBit(layer);
            mask |= layerMasks[layer & (kLayers - 1)];
        }
        if (b.parts.empty()) {
            group = LayerBit(rb.gameObject().layer);
            mask = layerMasks[rb.gameObject().layer & (kLayers - 1)];
        }
        if (!b.parts.empty()) {  // one surface for the whole body: its first collider's
            o.setFriction(b.parts.front()->friction);
            o.setRestitution(b.parts.front()->bounciness);
        }
        dynamics.addRigidBody(&o, group, mask);
    }

    void CreateBodyObject(Rigidbody& rb) {
        BodyState& b = *rb.state_;
        b.compound = std::make_unique<btCompoundShape>();
        b.object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            std::max(rb.mass, 1e-4f), nullptr, b.compound.get()));
        b.object->setUserPointer(&b.tag);
        b.object->setDamping(0.f, 0.f);  // drag is ours: v / (1 + drag dt)
        b.object->setSleepingThresholds(kSleepLinear, kSleepAngular);
        b.shapeDirty = true;
    }

    // Re-attaches the colliders whose nearest body changed (a body came).
    void Reattach() {
        std::vector<Collider*> moved;
        for (Collider* c : colliders)
            if (NearestBody(*c) != c->state_->body) moved.push_back(c);
        for (Collider* c : moved) Unplace(*c);
        RebuildDirtyBodies();
        for (Collider* c : moved) Place(*c);
        RebuildDirtyBodies();
    }

    // ---- the step ----

    void CheckChanges() {
        const std::vector<Rigidbody*> snapshot = bodies;
        for (Rigidbody* rb : snapshot)
            if (rb->state_ && rb->isKinematic != rb->state_->builtKinematic) {
                RemoveBody(*rb);
                AddBody(*rb);
            }
        for (Collider* c : colliders) {
            if (detail::KeyOf(*c) == c->state_->builtFrom) continue;
            Unplace(*c);
            RebuildDirtyBodies();
            BuildShape(*c);
            Place(*c);
        }
        RebuildDirtyBodies();
    }

    void BeforeStep(float dt) {
        CheckChanges();
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            if (!b.object) {
                const Vector3 p = rb->transform().position();
                b.kinematicVelocity = (p - b.kinematicLast) / dt;
                b.kinematicLast = p;
                continue;
            }
            if (rb->mass != b.builtMass) ApplyMass(*rb);
            if (rb->useGravity != b.builtGravity) ApplyGravity(*rb);
            btRigidBody& o = *b.object;
            const btTransform pose = BodyPose(*rb);
            if (!detail::SamePose(pose, b.written)) {
                o.setWorldTransform(pose);
                o.setInterpolationWorldTransform(pose);
                o.activate(true);
                b.written = pose;
            }
            if (o.isActive()) {
                const Vector3 v =
                    (ToSk(o.getLinearVelocity()) + b.pushVelocity) / (1.f + rb->drag * dt);
                const Vector3 w =
                    (ToSk(o.getAngularVelocity()) + b.pushSpin) / (1.f + rb->angularDrag * dt);
                o.setLinearVelocity(ToBt(v));
                o.setAngularVelocity(ToBt(CapSpin(w, rb->maxAngularVelocity)));
            }
            b.pushVelocity = b.pushSpin = Vector3(0.f);
            b.before = o.getWorldTransform();
            b.velocityBefore = ToSk(o.getLinearVelocity());
        }
        for (Collider* c : colliders)
            if (Follower* f = c->state_->follower.get(); f && f->tag.motion != Motion::Dynamic)
                f->Follow(ShapePose(*c), false);
    }

    void AfterStep() {
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            if (!b.object) continue;
            btRigidBody& o = *b.object;
            const Vector3 w = ToSk(o.getAngularVelocity());
            const Vector3 capped = CapSpin(w, rb->maxAngularVelocity);
            if (capped != w) o.setAngularVelocity(ToBt(capped));
            const btTransform& t = o.getWorldTransform();
            if (detail::SamePose(t, b.written)) continue;
            rb->transform().SetPositionAndRotation(ToSk(t.getOrigin()), ToSk(t.getRotation()));
            b.written = t;
        }
        for (Collider* c : colliders)
            if (Follower* f = c->state_->follower.get(); f && f->tag.motion == Motion::Dynamic)
                f->Follow(ShapePose(*c), true);
    }

    bool LayersCollide(const Collider& a, const Collider& b) const {
        return (layerMasks[a.gameObject().layer & (kLayers - 1)] &
                LayerBit(b.gameObject().layer)) != 0;
    }

    // Pairs the contact solver pushed apart in this step (their points describe
    // the poses before the move), or, with `solved` false, pairs within the
    // contact offset at the poses after it.
    void GatherContacts(bool solved) {
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m.getNumContacts(); ++j) {
                const btManifoldPoint& pt = m.getContactPoint(j);
                if (solved ? pt.getAppliedImpulse() <= 0.f : pt.getDistance() > kContactOffset)
                    continue;
                Collider* a = detail::ColliderOf(*m.getBody0(), pt.m_index0);
                Collider* b = detail::ColliderOf(*m.getBody1(), pt.m_index1);
                if (!a || !b || !LayersCollide(*a, *b)) continue;
                detail::ContactSample s;
                s.point = ToSk((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                s.normal = ToSk(pt.m_normalWorldOnB);
                s.separation = pt.getDistance();
                s.impulse = solved ? pt.getAppliedImpulse() : 0.f;
                s.solved = solved;
                tracker.AddContact(*a, a->state_->serial, *b, b->state_->serial, s);
            }
        }
    }

    void GatherSweeps() {
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            if (!b.object || !b.object->isActive()) continue;
            const btRigidBody& o = *b.object;
            const btTransform& after = o.getWorldTransform();
            if ((after.getOrigin() - b.before.getOrigin()).length2() <
                kSweepMinimum * kSweepMinimum)
                continue;
            const bool compound = o.getCollisionShape()->isCompound();
            for (size_t k = 0; k < b.parts.size(); ++k) {
                Collider& part = *b.parts[k];
                const btTransform local =
                    compound ? b.compound->getChildTransform(int(k)) : btTransform::getIdentity();
                TriggerSweep sweep(b.tag);
                sweep.m_collisionFilterGroup = o.getBroadphaseHandle()->m_collisionFilterGroup;
                sweep.m_collisionFilterMask = o.getBroadphaseHandle()->m_collisionFilterMask;
                dynamics.convexSweepTest(part.state_->shape.get(), b.before * local, after * local,
                                         sweep);
                for (Collider* trigger : sweep.hits)
                    if (trigger && LayersCollide(part, *trigger))
                        tracker.AddOverlap(part, part.state_->serial, *trigger,
                                           trigger->state_->serial);
            }
        }
    }

    Vector3 VelocityOf(const Collider& c) const {
        const ColliderState& st = *c.state_;
        if (st.body) {
            const BodyState& b = *st.body->state_;
            return b.object ? b.velocityBefore : b.kinematicVelocity;
        }
        return st.follower ? ToSk(st.follower->object.getLinearVelocity()) : Vector3(0.f);
    }

    void StepCloth(float dt) {
        if (cloths.empty()) return;
        for (Cloth* c : cloths) c->BeforeClothStep(*clothWorld);
        clothWorld->Step(dt);
        for (Cloth* c : cloths) c->AfterClothStep(dt);
    }

    // ---- registration ----

    void AddBody(Rigidbody& rb) {
        rb.state_ = std::make_unique<BodyState>();
        BodyState& b = *rb.state_;
        b.builtKinematic = rb.isKinematic;
        b.kinematicLast = rb.transform().position();
        b.tag = {nullptr, &rb, rb.isKinematic ? Motion::Kinematic : Motion::Dynamic, false};
        if (!rb.isKinematic) CreateBodyObject(rb);
        bodies.push_back(&rb);
        Reattach();
        RebuildDirtyBodies();  // a body with no collider is added bare
    }

    void RemoveBody(Rigidbody& rb) {
        std::vector<Collider*> attached;
        for (Collider* c : colliders)
            if (c->state_->body == &rb) attached.push_back(c);
        for (Collider* c : attached) Unplace(*c);
        if (btRigidBody* o = rb.state_->object.get(); o && o->getBroadphaseHandle())
            dynamics.removeRigidBody(o);
        std::erase(bodies, &rb);
        rb.state_.reset();
        for (Collider* c : attached) Place(*c);
        RebuildDirtyBodies();
    }
};

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) {
    Impl& w = *impl_;
    w.BeforeStep(dt);
    w.dynamics.stepSimulation(dt, 0);
    w.tracker.Begin();
    w.GatherContacts(true);
    w.dynamics.DropPredictiveContacts();
    w.AfterStep();
    w.dynamics.performDiscreteCollisionDetection();
    w.GatherContacts(false);
    w.GatherSweeps();
    w.StepCloth(dt);
    const std::vector<detail::EnterEvent> events = detail::MakeEnterEvents(
        w.tracker.End(), [&w](const Collider& c) { return w.VelocityOf(c); });
    detail::DispatchEnterEvents(events);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Impl& w = *impl_;
    const int a = layerA & (kLayers - 1);
    const int b = layerB & (kLayers - 1);
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore)
            w.layerMasks[from] &= ~LayerBit(to);
        else
            w.layerMasks[from] |= LayerBit(to);
    }
    // Bullet keeps pairs it has found: put every object in again under the new masks.
    const std::vector<Collider*> all = w.colliders;
    for (Collider* c : all) w.Unplace(*c);
    w.RebuildDirtyBodies();
    for (Collider* c : all) w.Place(*c);
    for (Rigidbody* rb : w.bodies)
        if (rb->state_->object) rb->state_->shapeDirty = true;
    w.RebuildDirtyBodies();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !(impl_->layerMasks[layerA & (kLayers - 1)] & LayerBit(layerB));
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit,
                           QueryTriggerInteraction triggers) {
    impl_->CheckChanges();
    constexpr float kLongestRay = 1e4f;  // m; "infinite" rays stop here
    const float length = std::min(maxDistance, kLongestRay);
    if (!(length > 0.f) || glm::length(ray.direction) == 0.f) return false;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + glm::normalize(ray.direction) * length);
    RayFilter result(layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->dynamics.rayTest(from, to, result);
    if (!result.collider) return false;
    if (hit) {
        hit->collider = result.collider;
        hit->distance = result.m_closestHitFraction * length;
        hit->point = ToSk(from.lerp(to, result.m_closestHitFraction));
        hit->normal = ToSk(result.normal.normalized());
    }
    return true;
}

void PhysicsWorld::Add(Collider& c) {
    Impl& w = *impl_;
    c.state_ = std::make_unique<ColliderState>();
    c.state_->serial = w.nextSerial++;
    w.BuildShape(c);
    w.colliders.push_back(&c);
    w.Place(c);
    w.RebuildDirtyBodies();
}

void PhysicsWorld::Remove(Collider& c) {
    Impl& w = *impl_;
    if (!c.state_) return;
    w.Unplace(c);
    w.RebuildDirtyBodies();
    w.tracker.Forget(c.state_->serial);
    std::erase(w.colliders, &c);
    c.state_.reset();
}

void PhysicsWorld::Add(Rigidbody& body) {
    impl_->AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.state_) impl_->RemoveBody(body);
}

void PhysicsWorld::Add(Cloth& cloth) {
    Impl& w = *impl_;
    if (!w.clothWorld) w.clothWorld = std::make_unique<detail::ClothWorld>();
    cloth.Attach(*w.clothWorld);
    w.cloths.push_back(&cloth);
}

void PhysicsWorld::Remove(Cloth& cloth) {
    Impl& w = *impl_;
    if (!w.clothWorld) return;
    cloth.Detach(*w.clothWorld);
    std::erase(w.cloths, &cloth);
}

}  // namespace sk
