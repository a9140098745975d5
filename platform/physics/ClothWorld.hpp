#pragma once

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/CollisionPools.hpp"

namespace sk::detail {

// A Bullet world of its own for the cloth patches. Nothing in it touches the
// rigid world: the net is for the eye, the goal is decided by rigid colliders.
class ClothWorld {
  public:
    ClothWorld();
    ~ClothWorld();
    ClothWorld(const ClothWorld&) = delete;
    ClothWorld& operator=(const ClothWorld&) = delete;

    btSoftBodyWorldInfo& info() { return world_.getWorldInfo(); }
    void Add(btSoftBody& cloth) { world_.addSoftBody(&cloth); }
    void Remove(btSoftBody& cloth) { world_.removeSoftBody(&cloth); }
    void Step(float dt) { world_.stepSimulation(dt, 0); }

  private:
    btSoftBodyRigidBodyCollisionConfiguration config_{SmallCollisionPools()};
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btSoftRigidDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
};

}  // namespace sk::detail
