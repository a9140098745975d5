#pragma once

#include <btBulletCollisionCommon.h>

namespace sk::detail {

// Bullet's default collision configuration reserves pools for 4096 contact manifolds and
// 4096 collision algorithms up front, 4.4 MB per world, while a match has a few dozen
// touching pairs at most. Past its pool Bullet allocates each further one on its own, so
// small pools change nothing but the memory held.
inline btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace sk::detail
