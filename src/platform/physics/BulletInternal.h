// The inside of BulletWorld, for the platform's own physics code only (colliders, bodies and
// the vehicle package). It includes Bullet: game code never includes this header.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Shape.h"
#include "platform/physics/SurfaceMap.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace hr::physics_detail {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(glm::vec3 p, glm::quat q) {
    return btTransform(toBt(q), toBt(p));
}

// Collision groups: who may touch whom in the broadphase.
enum Group : int {
    kStaticGroup = 1 << 0,   // solid colliders without a body
    kBodyGroup = 1 << 1,     // dynamic and kinematic bodies
    kZoneGroup = 1 << 2,     // triggers without a body
    kAttachedGroup = 1 << 3, // triggers carried by a body (markers)
    kRayGroup = 1 << 4,      // line tests and wheel rays
    kViewGroup = 1 << 5,     // view-only colliders: seen by cameras' line tests alone
};
constexpr int kStaticMask = kBodyGroup | kAttachedGroup | kRayGroup;
constexpr int kBodyMask = kStaticGroup | kBodyGroup | kZoneGroup | kAttachedGroup | kRayGroup;
constexpr int kZoneMask = kBodyGroup | kAttachedGroup;
constexpr int kAttachedMask = kStaticGroup | kBodyGroup | kZoneGroup | kAttachedGroup;
constexpr int kRayMask = kStaticGroup | kBodyGroup;
constexpr int kViewMask = kRayGroup; // nothing touches a view-only collider

enum class EntryKind : int { Collider = 1, Body = 2 };

struct BodyEntry;

// What a collision object's user pointer leads back to.
struct EntryHead {
    explicit EntryHead(EntryKind k) : kind(k) {}
    EntryKind kind;
    std::uint64_t id = 0; // registration order: the deterministic key of every sorted list
};

enum class ColliderRole { None, Static, Trigger, Part };

struct ColliderEntry : EntryHead {
    ColliderEntry() : EntryHead(EntryKind::Collider) {}
    Collider* collider = nullptr; // null once its component is gone
    Ref<SceneObject> object;
    bool wanted = false; // created, enabled and active in the hierarchy
    bool shapesDirty = true;
    ColliderRole role = ColliderRole::None;
    BodyEntry* owner = nullptr; // the body this collider is part of or carried by
    // Built shapes, each with its placement in the object's frame (scale applied).
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> placements;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshArrays;
    std::vector<std::shared_ptr<const TriangleMesh>> meshes;
    std::vector<std::shared_ptr<const HeightGrid>> grids;
    std::unique_ptr<btCompoundShape> compound; // root shape of `own` when several shapes
    btTransform rootPlacement = btTransform::getIdentity();
    // Own collision object: a ghost for triggers, a static body for solids without a body.
    std::unique_ptr<btCollisionObject> own;
    bool ownInWorld = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    PoseStamp stamp; // skips working the pose out again while nothing up the chain moved
};

struct BodyEntry : EntryHead {
    BodyEntry() : EntryHead(EntryKind::Body) {}
    RigidBody* rigidBody = nullptr; // null once its component is gone
    bool alive = true;
    Ref<SceneObject> object;
    bool wanted = false;
    bool inWorld = false;
    bool rebuild = true;    // compound and mass need building
    bool flagsDirty = true; // kinematic, rotation freeze, gravity, mass, damping
    int depth = 0;          // of its object in the hierarchy: parents are written back first
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; // a body without solid colliders
    std::vector<ColliderEntry*> childCollider;  // compound child index -> collider
    std::vector<ColliderEntry*> builtFrom;      // part colliders at the last build
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    PoseStamp stamp; // skips working the pose out again while nothing up the chain moved
    bool kinematicApplied = false;

    // The body frame (center of mass) from the object's pose, and back.
    btTransform frameFromPose(glm::vec3 position, glm::quat rotation) const;
};

// Code that runs inside every physics step around Bullet's own (the vehicle package).
class StepHook {
  public:
    virtual ~StepHook() = default;
    // After colliders and bodies are in place, before Bullet steps.
    virtual void beforeStep(float /*dt*/) {}
    // After Bullet stepped and poses were written back, before contacts are gathered. An
    // object it moves that is not beneath a body sets WorldImpl::strayPoseWrites.
    virtual void afterStep(float /*dt*/) {}
    // The world is going away first: take constraints and actions out of it now.
    virtual void worldGone() {}
};

struct ContactPair {
    std::uint64_t a = 0, b = 0; // collider ids, a < b
    Ref<SceneObject> objectA, objectB;
    bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool sameAs(const ContactPair& o) const { return a == o.a && b == o.b; }
};

enum class ContactKind { Enter, Stay, Exit };
struct ContactEvent {
    ContactKind kind;
    Ref<SceneObject> a, b;
};

struct WorldImpl {
    explicit WorldImpl(Scene& scene);
    ~WorldImpl();

    Scene& scene;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostPairCallback; // outlives the world, which calls it while emptying
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::uint64_t nextId = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders; // in id order
    std::vector<std::shared_ptr<BodyEntry>> bodies;        // in id order
    std::vector<BodyEntry*> writeOrder;                    // parents first
    std::vector<ColliderEntry*> triggers; // in id order, as the structure was last rebuilt
    std::vector<std::unique_ptr<ColliderEntry>> retired;             // freed after the next rebuild
    std::unordered_map<const SceneObject*, BodyEntry*> bodyByObject; // look-up only
    std::vector<StepHook*> hooks;
    bool structureDirty = true;
    std::uint64_t activitySeen =
        0; // the engine's activity count when colliders were last looked at
    // The engine's count of pose writes (of the objects static colliders follow, which
    // createOwn marks) when static colliders last followed their objects.
    // The world's own writes after a step (bodies, and what hooks move beneath them) cannot
    // move a static collider: they do not count against it. A hook that moves something that
    // is not beneath a body says so in `strayPoseWrites`.
    std::uint64_t posesSeen = ~std::uint64_t{0};
    bool strayPoseWrites = false;
    long long steps = 0;
    std::vector<ContactPair> touching; // after the last step, sorted
    std::vector<ContactEvent> pending;
    std::shared_ptr<const SurfaceMap> surfaces;
    SurfaceKind surfaceAt(glm::vec3 p) const {
        return surfaces ? surfaces->at({p.x, p.z}) : SurfaceKind::Asphalt;
    }

    // Brings Bullet in line with the scene: membership, shapes, flags and moved objects.
    void refresh();
    void rebuildStructure();
    void buildShapes(ColliderEntry& e);
    void createOwn(ColliderEntry& e);
    void placeOwn(ColliderEntry& e, glm::vec3 position, glm::quat rotation);
    void buildBody(BodyEntry& b);
    void applyBodyFlags(BodyEntry& b);
    void addBodyToWorld(BodyEntry& b);
    void removeBodyFromWorld(BodyEntry& b);
    void removeOwn(ColliderEntry& e);
    void syncPoses();
    void writeBack();
    void gatherContacts();
    void deliver();
    // A collider goes away: its overlaps end now (reported to the other side if it was destroyed).
    void endContactsOf(ColliderEntry& e);

    BodyEntry* bodyFor(const SceneObject& object) const; // nearest wanted body up the tree
    std::shared_ptr<BodyEntry> handle(const RigidBody& rigidBody) const;
    const ColliderEntry* colliderFromHit(const btCollisionObject* object, int childIndex) const;
    void attach(Collider& c, BulletWorld& owner);
    void detach(Collider& c);
    void attach(RigidBody& r, BulletWorld& owner);
    void detach(RigidBody& r);
    void addHook(StepHook* hook) { hooks.push_back(hook); }
    void removeHook(StepHook* hook);
};

// A ray against solid colliders only (triggers never stop it), skipping `ignore`.
struct RayResult {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float fraction = 1.0f;
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
};
// The solid shapes whose boxes meet a box, found once for many short rays inside it (a
// vehicle's wheels). A ray that lies in the box then looks only at these, in the broadphase's
// own order, and meets exactly what a search of its own would have found.
struct SolidsInBox {
    void gather(const btCollisionWorld& world, const btVector3& min, const btVector3& max,
                int groups);
    void clear() { ready = false; }
    bool holds(const btVector3& from, const btVector3& to) const;

    bool ready = false;
    int groups = 0;
    btVector3 min{0, 0, 0}, max{0, 0, 0};
    std::vector<const btDbvtProxy*> proxies;
};
bool castSolidRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const std::vector<const btCollisionObject*>& ignore, RayResult& out,
                  const SolidsInBox* near = nullptr);
// The same against the groups in `groups` (kRayMask, with kViewGroup for a camera), passing
// over every shape `skip` names by its object and child index (-1 for a single shape).
using RaySkip = std::function<bool(const btCollisionObject&, int child)>;
bool castRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int groups,
             const RaySkip& skip, RayResult& out, const SolidsInBox* near = nullptr);

} // namespace hr::physics_detail
