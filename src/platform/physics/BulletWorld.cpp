/*
 * Keeps a Bullet dynamics world in line with a scene's colliders and rigid bodies, steps it, and
 * answers line tests. Attaching and changing components leaves dirty marks on their entries;
 * `refresh` compares what the scene wants with what Bullet holds, rebuilds the difference and
 * carries over objects moved by code. A step runs `refresh`, the hooks, one Bullet step, the
 * write-back of poses, the hooks again and the gathering of contacts, in that order. Contact
 * events then wait in `pending` until `deliverContacts` hands them to the components. Line tests
 * refresh first too, then test the broadphase's candidates shape by shape.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace hr {

namespace physics_detail {

namespace {

// The mark may sit on an ancestor alone, so the whole parent chain is searched. Null gives false.
bool dying(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->destroyPending()) return true;
    return false;
}

// Counts the ancestors: a root gives 0, its grandchild 2. `rebuildStructure` sorts the write order
// by this number.
int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A NaN fails, since every comparison with it is false, but infinity passes; callers therefore ask
// `finite` as well.
bool positive(glm::vec3 v) {
    return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}

// Triggers get a narrow phase of their own after the step; Bullet's would only repeat it.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // `createOwn` gives each ghost CF_NO_CONTACT_RESPONSE, so a pair with a trigger on either side
    // stops here and is examined in `gatherContacts`. Only pairs of solids go on to Bullet's
    // default.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Returns an empty string for a shape that can be built, else the end of the log line that
// `buildShapes` writes. Null data is ruled out before it is read, and the array sizes before their
// contents.
std::string shapeProblem(const Shape& s) {
    if (!finite(s.offset) || !std::isfinite(s.rotation.w) || !std::isfinite(s.rotation.x) ||
        !std::isfinite(s.rotation.y) || !std::isfinite(s.rotation.z))
        return "its placement is not a finite number";
    switch (s.type) {
    case ShapeType::Box:
        if (!finite(s.halfExtents) || !positive(s.halfExtents))
            return "a box needs positive half extents";
        return {};
    case ShapeType::Sphere:
        if (!std::isfinite(s.radius) || s.radius <= 0.0f) return "a sphere needs a positive radius";
        return {};
    case ShapeType::Capsule:
        if (!std::isfinite(s.radius) || s.radius <= 0.0f || !std::isfinite(s.height) ||
            s.height < 0.0f)
            return "a capsule needs a positive radius and a height of 0 or more";
        return {};
    case ShapeType::Mesh: {
        if (!s.mesh) return "a mesh shape has no triangles";
        const auto& m = *s.mesh;
        if (m.vertices.size() < 3 || m.indices.empty() || m.indices.size() % 3 != 0)
            return "a mesh needs at least one triangle (three indices each)";
        // `buildShapes` hands both counts to Bullet as int, and 0x7fffffff is the largest that the
        // cast keeps positive.
        if (m.vertices.size() > 0x7fffffffu || m.indices.size() / 3 > 0x7fffffffu)
            return "a mesh is too large";
        // Bullet reads the vertex array in place by these indices, so one past the end would read
        // foreign memory during a step or a ray.
        for (std::uint32_t i : m.indices)
            if (i >= m.vertices.size()) return "a mesh index points past the last vertex";
        for (const glm::vec3& v : m.vertices)
            if (!finite(v)) return "a mesh vertex is not a finite number";
        return {};
    }
    case ShapeType::HeightField: {
        if (!s.grid) return "a height field has no heights";
        const auto& g = *s.grid;
        // `columns` is widened before the multiplication, so the product is taken in std::size_t.
        // A grid of 3 x 2 must bring exactly 6 heights, because Bullet walks the array by columns
        // and rows without knowing its length.
        if (g.columns < 2 || g.rows < 2 || !g.heights ||
            g.heights->size() != static_cast<std::size_t>(g.columns) * g.rows)
            return "a height field needs at least 2 x 2 samples, columns times rows of them";
        if (!std::isfinite(g.cell) || g.cell <= 0.0f)
            return "a height field needs a positive cell size";
        // The lowest and highest height become the shape's bounds in `buildShapes`; a single NaN
        // would spoil that search.
        for (float h : *g.heights)
            if (!std::isfinite(h)) return "a height is not a finite number";
        return {};
    }
    }
    // Reached only by a value outside the listed types, since each case above returns.
    return "unknown shape type";
}

} // namespace

// A Bullet body's origin is its center of mass, not the object's origin. With the center at
// (0,1,0), an object at (5,0,0) without rotation gives a frame at (5,1,0); `writeBack` does the
// reverse. Once the component is gone the center counts as zero.
btTransform BodyEntry::frameFromPose(glm::vec3 position, glm::quat rotation) const {
    const glm::vec3 com = rigidBody ? rigidBody->centerOfMass() : glm::vec3(0.0f);
    return toBt(position + rotation * com, rotation);
}

WorldImpl::WorldImpl(Scene& s) : scene(s) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static zones and buildings never move by themselves: only moved ones get new boxes.
    world.setForceUpdateAllAabbs(false);
    // Bullet fills a ghost's own pair cache through this callback. Without it `gatherContacts`
    // would find no pairs to look at.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairCallback);
    dispatcher.setNearCallback(&nearCallback);
}

// The entries and their shapes are declared after `world` and so are freed before it. Everything
// therefore has to leave the world here, hooks first, because their constraints may still refer to
// the bodies.
WorldImpl::~WorldImpl() {
    // A copy, so that a hook may take itself off the list through `removeHook` while it is being
    // told.
    auto hooksLeft = hooks;
    for (StepHook* h : hooksLeft)
        h->worldGone();
    hooks.clear();
    for (auto& b : bodies) {
        removeBodyFromWorld(*b);
        // `handle` shares ownership, so an entry can outlive this world; the flag tells its holder
        // that the body no longer takes part.
        b->alive = false;
        if (b->rigidBody) {
            // The component may live longer than the world, so its pointers back are cleared. This
            // comes after `removeBodyFromWorld`, which still writes to the component.
            b->rigidBody->world_ = nullptr;
            b->rigidBody->entry_ = nullptr;
            b->rigidBody = nullptr;
        }
    }
    for (auto& e : colliders) {
        removeOwn(*e);
        if (e->collider) {
            e->collider->world_ = nullptr;
            e->collider->entry_ = nullptr;
            e->collider = nullptr;
        }
    }
    for (auto& e : retired)
        removeOwn(*e);
}

// --- registration ----------------------------------------------------------------------

void WorldImpl::attach(Collider& c, BulletWorld& owner) {
    auto e = std::make_unique<ColliderEntry>();
    // Colliders and bodies draw from one counter, and entries are appended, so both lists stay in
    // id order without sorting.
    e->id = nextId++;
    e->collider = &c;
    e->object = c.object().ref();
    c.world_ = &owner;
    c.entry_ = e.get();
    colliders.push_back(std::move(e));
    // Nothing is built yet: the entry starts as not wanted, and the next `refresh` decides on its
    // role.
    structureDirty = true;
}

// The entry is moved to `retired` instead of being freed, because a body's compound and its
// `childCollider` list may still point at it and its shapes until the next rebuild.
void WorldImpl::detach(Collider& c) {
    ColliderEntry* e = c.entry_;
    // Cleared before `endContactsOf` runs callbacks, so a second detach from inside one finds no
    // entry and returns.
    c.world_ = nullptr;
    c.entry_ = nullptr;
    if (!e) return;
    endContactsOf(*e);
    removeOwn(*e);
    // The body's compound was made with this collider's shapes; the flag has the next `refresh`
    // build one without them.
    if (e->owner) e->owner->rebuild = true;
    e->collider = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [e](const auto& p) { return p.get() == e; });
    if (it != colliders.end()) {
        retired.push_back(std::move(*it));
        colliders.erase(it);
    }
    structureDirty = true;
}

void WorldImpl::attach(RigidBody& r, BulletWorld& owner) {
    const SceneObject* o = &r.object();
    // The map holds one body per object. A second one returns before it gets an entry or a world
    // pointer, so the first stays in charge.
    if (bodyByObject.count(o)) {
        scene.engine().log().error("Object '" + r.object().path() +
                                   "' has two rigid bodies; the second one is ignored");
        return;
    }
    auto b = std::make_shared<BodyEntry>();
    b->id = nextId++;
    b->rigidBody = &r;
    b->object = r.object().ref();
    r.world_ = &owner;
    r.entry_ = b.get();
    bodyByObject[o] = b.get();
    bodies.push_back(std::move(b));
    structureDirty = true;
}

// Unlike a collider's entry, this one may be freed at once, so every raw pointer to it goes first:
// in the map, in the colliders it owns and in the write order.
void WorldImpl::detach(RigidBody& r) {
    BodyEntry* b = r.entry_;
    r.world_ = nullptr;
    r.entry_ = nullptr;
    if (!b) return;
    removeBodyFromWorld(*b);
    b->alive = false;
    b->rigidBody = nullptr;
    for (auto it = bodyByObject.begin(); it != bodyByObject.end(); ++it)
        if (it->second == b) {
            bodyByObject.erase(it);
            break;
        }
    for (auto& e : colliders)
        if (e->owner == b) {
            // A cleared role differs from whichever one the next rebuild works out for a wanted
            // collider. It then becomes static, or joins a body further up the tree.
            e->owner = nullptr;
            e->role = ColliderRole::None; // placed again at the next rebuild
            // Takes out the ghost of a carried trigger. A part has no collision object of its own,
            // so for it this changes nothing in the world.
            removeOwn(*e);
        }
    writeOrder.erase(std::remove(writeOrder.begin(), writeOrder.end(), b), writeOrder.end());
    // The entry itself may live on in a step hook's handle; it is out of the world now.
    bodies.erase(
        std::remove_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; }),
        bodies.end());
    structureDirty = true;
}

void WorldImpl::removeHook(StepHook* hook) {
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

// The shared pointer keeps the entry readable after the body is detached, so a holder has to check
// `alive`. A body refused by `attach` has no entry and gives null.
std::shared_ptr<BodyEntry> WorldImpl::handle(const RigidBody& r) const {
    for (const auto& b : bodies)
        if (b->rigidBody == &r) return b;
    return nullptr;
}

// The search starts at the object itself and passes over bodies that are not wanted, so a collider
// beneath an inactive body can still join one further up. It relies on `wanted`, which `refresh`
// brings up to date before any rebuild.
BodyEntry* WorldImpl::bodyFor(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto it = bodyByObject.find(o);
        if (it != bodyByObject.end() && it->second->wanted) return it->second;
    }
    return nullptr;
}

// --- building ---------------------------------------------------------------------------

void WorldImpl::buildShapes(ColliderEntry& e) {
    // The old shapes are freed here, so whatever used them must already be out of the world;
    // `rebuildStructure` sees to that. The shapes go before the mesh arrays and heights they read.
    // From here on `shapes` and `placements` grow together: index i in one belongs to index i in
    // the other.
    e.shapes.clear();
    e.placements.clear();
    e.meshArrays.clear();
    e.meshes.clear();
    e.grids.clear();
    // Cleared even if shapes get rejected below, so a bad shape is logged once per change and not
    // again at each rebuild.
    e.shapesDirty = false;
    SceneObject& o = *e.object.get();
    // Bullet's sizes must be positive, so a mirrored object, with a scale of -2 say, gets shapes
    // of size 2.
    const glm::vec3 s = glm::abs(o.localScaleInWorld());
    const float sMax = std::max({s.x, s.y, s.z});
    const auto& list = e.collider->shapes();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Shape& shape = list[i];
        std::string problem = shapeProblem(shape);
        if (problem.empty() && (!positive(s) || !finite(s)))
            problem = "the object's scale is zero or not a number";
        if (!problem.empty()) {
            scene.engine().log().error("Collider on '" + o.path() + "': shape " +
                                       std::to_string(i + 1) + " is left out: " + problem);
            continue;
        }
        std::unique_ptr<btCollisionShape> built;
        switch (shape.type) {
        case ShapeType::Box:
            built = std::make_unique<btBoxShape>(toBt(shape.halfExtents * s));
            break;
        case ShapeType::Sphere:
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
            // (1,2,3) becomes 1.5.
            built = std::make_unique<btSphereShape>(shape.radius * sMax);
            break;
        case ShapeType::Capsule: {
            const float r = shape.radius * std::max(s.x, s.z);
            // Our height includes both round ends, while Bullet wants only the distance between
            // their centers. Radius 0.5 and height 2 at scale (1,2,1) give 4 - 1 = 3. A height
            // below the diameter is held at 0, which leaves a sphere.
            built = std::make_unique<btCapsuleShape>(r, std::max(0.0f, shape.height * s.y - 2 * r));
            break;
        }
        case ShapeType::Mesh: {
            const TriangleMesh& m = *shape.mesh;
            // Bullet reads the shared arrays in place; the entry keeps them alive.
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3),
                reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data())),
                static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(m.vertices.size()),
                const_cast<btScalar*>(&m.vertices[0].x), static_cast<int>(sizeof(glm::vec3)));
            // The shape keeps a raw pointer to `array`. Moving the unique_ptr into `meshArrays`
            // leaves the array itself at the same address.
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            mesh->setLocalScaling(toBt(s));
            built = std::move(mesh);
            e.meshArrays.push_back(std::move(array));
            e.meshes.push_back(shape.mesh);
            break;
        }
        case ShapeType::HeightField: {
            const HeightGrid& g = *shape.grid;
            const auto [lo, hi] = std::minmax_element(g.heights->begin(), g.heights->end());
            // Bullet reads the shared heights in place and centers the grid on its own origin,
            // half way between the lowest and the highest sample.
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                g.columns, g.rows, g.heights->data(), *lo, *hi, 1, false);
            // Bullet spaces the samples one unit apart, so the cell size goes into the horizontal
            // scale; the heights are in units already.
            field->setLocalScaling(toBt(glm::vec3(g.cell, 1.0f, g.cell) * s));
            // Our grid starts at its first sample, Bullet's at its middle, and this is the
            // distance between them. Five columns with a cell of 2 give 0.5 * 2 * 4 = 4 along x;
            // heights from 1 to 3 give 2 along y.
            const glm::vec3 middle{0.5f * g.cell * static_cast<float>(g.columns - 1),
                                   0.5f * (*lo + *hi),
                                   0.5f * g.cell * static_cast<float>(g.rows - 1)};
            e.placements.push_back(
                toBt((e.collider->center() + shape.offset + middle) * s, shape.rotation));
            e.shapes.push_back(std::move(field));
            e.grids.push_back(shape.grid);
            // This shape is already stored, with `middle` in its placement, so it must not reach
            // the common push below.
            continue;
        }
        }
        // The position is scaled along with the size: center (0,1,0) plus offset (1,0,0) at scale
        // 2 gives (2,2,0) in the object's frame.
        e.placements.push_back(toBt((e.collider->center() + shape.offset) * s, shape.rotation));
        e.shapes.push_back(std::move(built));
    }
}

void WorldImpl::createOwn(ColliderEntry& e) {
    // All shapes were rejected, or there were none. `ownInWorld` stays false, which keeps the
    // collider out of `triggers` and out of `syncPoses`.
    if (e.shapes.empty()) return;
    btCollisionShape* root = nullptr;
    // A single shape becomes the root itself, and its placement moves into `rootPlacement`.
    // Several go into a compound that carries the placements in its children, so the root needs
    // none. `placeOwn` can treat both alike.
    if (e.shapes.size() == 1) {
        root = e.shapes[0].get();
        e.rootPlacement = e.placements[0];
    } else {
        e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.shapes.size()));
        for (std::size_t i = 0; i < e.shapes.size(); ++i)
            e.compound->addChildShape(e.placements[i], e.shapes[i].get());
        root = e.compound.get();
        e.rootPlacement = btTransform::getIdentity();
    }
    SceneObject& o = *e.object.get();
    e.lastPosition = o.position();
    e.lastRotation = o.rotation();
    if (!e.owner) o.markFollowed(); // syncPoses follows it
    if (e.role == ColliderRole::Trigger) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(root);
        ghost->setUserPointer(&e);
        const bool carried = e.owner != nullptr;
        // A zone without a body counts as static to Bullet. One carried by a body moves at each
        // step and must not.
        ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 (carried ? 0 : btCollisionObject::CF_STATIC_OBJECT));
        e.own = std::move(ghost);
        // Before the object is added, because Bullet works out its broadphase box from the
        // transform it has at that moment.
        placeOwn(e, e.lastPosition, e.lastRotation);
        world.addCollisionObject(e.own.get(), carried ? kAttachedGroup : kZoneGroup,
                                 carried ? kAttachedMask : kZoneMask);
        // `updateAabbs` passes over sleeping objects while the forced update is off. A carried
        // trigger must stay awake to get a new box at each step; a zone may sleep, as `syncPoses`
        // renews its box when it moves.
        e.own->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    } else {
        // Mass 0 is what makes a rigid body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, root);
        info.m_friction = e.collider->friction();
        info.m_restitution = e.collider->restitution();
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(&e);
        e.own = std::move(body);
        placeOwn(e, e.lastPosition, e.lastRotation);
        // View-only colliders sit in a group of their own: bodies do not collide with them, and
        // only rays that ask for `kViewGroup` find them.
        const bool viewOnly = e.collider->isViewOnly();
        world.addRigidBody(static_cast<btRigidBody*>(e.own.get()),
                           viewOnly ? kViewGroup : kStaticGroup,
                           viewOnly ? kViewMask : kStaticMask);
    }
    e.ownInWorld = true;
}

// The object's pose comes first, then the root's placement within it. The broadphase box is not
// touched: `syncPoses` renews it itself, `writeBack` leaves it to `gatherContacts`, and
// `createOwn` calls this before the object is added.
void WorldImpl::placeOwn(ColliderEntry& e, glm::vec3 position, glm::quat rotation) {
    const btTransform t = toBt(position, rotation) * e.rootPlacement;
    e.own->setWorldTransform(t);
    e.own->setInterpolationWorldTransform(t);
}

// Also works on an entry that has no object. The collision object goes before the compound it
// points to; the single shapes stay in the entry, so a collider that comes back unchanged need not
// build them again.
void WorldImpl::removeOwn(ColliderEntry& e) {
    if (e.own && e.ownInWorld) world.removeCollisionObject(e.own.get());
    e.ownInWorld = false;
    e.own.reset();
    e.compound.reset();
}

void WorldImpl::buildBody(BodyEntry& b) {
    // The body is left out of the world; `rebuildStructure` follows up with `addBodyToWorld`.
    removeBodyFromWorld(b);
    SceneObject& o = *b.object.get();
    const btTransform frame = b.frameFromPose(o.position(), o.rotation());
    const btTransform toBody = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>(true);
    b.childCollider.clear();
    float friction = 0.6f, restitution = 0.0f;
    bool first = true;
    for (ColliderEntry* part : b.builtFrom) {
        SceneObject& po = *part->object.get();
        const btTransform partPose = toBt(po.position(), po.rotation());
        // Bullet keeps one friction and one restitution per body, so the first part, the one with
        // the lowest id, sets them for all. A body without parts keeps the defaults above.
        if (first) {
            friction = part->collider->friction();
            restitution = part->collider->restitution();
            first = false;
        }
        for (std::size_t i = 0; i < part->shapes.size(); ++i) {
            // This catches height fields too, since they are concave as well.
            if (part->shapes[i]->isConcave()) {
                scene.engine().log().error("Collider on '" + po.path() +
                                           "': a triangle mesh cannot be part of a rigid body; "
                                           "it is left out");
                continue;
            }
            // From shape to object, to the world, to the body frame. With the body's center at
            // (0,1,0), a shape placed at (0,0.5,0) on the same object ends up at (0,-0.5,0). The
            // result is fixed until the next build.
            compound->addChildShape(toBody * partPose * part->placements[i], part->shapes[i].get());
            // One entry per child that was really added, so that a Bullet child index leads
            // straight to its collider. A part with two shapes followed by one with a single shape
            // gives A, A, B.
            b.childCollider.push_back(part);
        }
    }
    b.compound = std::move(compound);
    // Bullet needs a shape on each body, and the inertia is worked out from it. `addBodyToWorld`
    // gives a body that uses this sphere an empty mask, so it touches nothing.
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    btCollisionShape* shape = b.childCollider.empty()
                                  ? static_cast<btCollisionShape*>(b.placeholder.get())
                                  : b.compound.get();
    const float mass = b.rigidBody->mass();
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    // A rebuild changes the existing btRigidBody instead of making a new one, so pointers to it
    // stay good for as long as the entry lives.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.body->setFriction(friction);
    b.body->setRestitution(restitution);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    b.rebuild = false;
    // The mass set above takes no account of a kinematic body; `applyBodyFlags` has to run before
    // the next step, and does so as the body is added.
    b.flagsDirty = true;
}

void WorldImpl::applyBodyFlags(BodyEntry& b) {
    if (!b.body || !b.rigidBody) return;
    RigidBody& r = *b.rigidBody;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags();
    if (r.isKinematic()) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        flags =
            (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        // What is left of its motion must not carry on once the object drives the body. Bullet
        // takes a kinematic body's speed from the gap between the interpolation transform and the
        // world transform, so making them equal starts it at zero.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.clearForces();
    } else {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(r.mass(), inertia);
        body.setMassProps(r.mass(), inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // `setMassProps` switches Bullet's static flag by itself. Writing the flags after it settles
    // the outcome: a kinematic body has mass 0 but does not count as static.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // The factor keeps contacts and torques from adding spin. It does not remove spin that is
    // already there, hence the line below.
    body.setAngularFactor(r.freezeRotation() ? 0.0f : 1.0f);
    if (r.freezeRotation()) body.setAngularVelocity(btVector3(0, 0, 0));
    if (r.useGravity()) {
        // Bullet sets the world's gravity on bodies by itself when they are added or the gravity
        // changes, unless this flag is set. The flag and the body's own gravity therefore change
        // together.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(r.linearDamping(), r.angularDamping());
    // Bodies never fall asleep: a resting truck inside a zone must keep reporting.
    body.forceActivationState(DISABLE_DEACTIVATION);
    b.kinematicApplied = r.isKinematic();
    b.flagsDirty = false;
}

void WorldImpl::addBodyToWorld(BodyEntry& b) {
    // `rebuildStructure` calls this for every wanted body, so one that stayed in the world
    // throughout must come out unchanged.
    if (b.inWorld || !b.body) return;
    SceneObject& o = *b.object.get();
    // The baseline for `syncPoses`: without it the first comparison would take the starting pose
    // for a teleport.
    b.lastPosition = o.position();
    b.lastRotation = o.rotation();
    const btTransform frame = b.frameFromPose(b.lastPosition, b.lastRotation);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    b.body->clearForces();
    const bool solid = !b.childCollider.empty();
    // With mask 0 the placeholder sphere meets no body and no trigger, and `RayCandidates::solid`
    // refuses it to rays.
    world.addRigidBody(b.body.get(), kBodyGroup, solid ? kBodyMask : 0);
    b.inWorld = true;
    // After the body is added, because Bullet may set gravity and activation itself as it takes a
    // body in.
    applyBodyFlags(b);
    if (!b.rigidBody->isKinematic()) {
        // Starts from what the component holds. `removeBodyFromWorld` puts zero there, so a body
        // taken out for a rebuild starts at rest too.
        b.body->setLinearVelocity(toBt(b.rigidBody->velocity_));
        b.body->setAngularVelocity(toBt(b.rigidBody->angularVelocity_));
    }
}

void WorldImpl::removeBodyFromWorld(BodyEntry& b) {
    // The stored velocity of a body that is not in the world is left alone, so one set before the
    // body is first added survives the call from `buildBody`.
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
    // A body that comes back starts at rest.
    if (b.rigidBody) {
        b.rigidBody->velocity_ = glm::vec3(0.0f);
        b.rigidBody->angularVelocity_ = glm::vec3(0.0f);
    }
}

// Needs `wanted` to be current on bodies and colliders. It works in phases: plan the roles, take
// out the bodies affected, rebuild the colliders, then build and add the bodies. The order keeps
// Bullet from holding a shape that is being freed, and has the parts' shapes ready when a body
// collects them.
void WorldImpl::rebuildStructure() {
    structureDirty = false;
    // Who belongs where, without building anything yet.
    struct Change {
        ColliderEntry* entry;
        ColliderRole role;
        BodyEntry* owner;
    };
    std::vector<Change> changes;
    // Used for look-up only, never walked, so the hash order cannot affect the result. Each list
    // fills in id order.
    std::unordered_map<BodyEntry*, std::vector<ColliderEntry*>> partsOf;
    for (auto& e : colliders) {
        BodyEntry* owner = e->wanted ? bodyFor(*e->object.get()) : nullptr;
        ColliderRole role = ColliderRole::None;
        // Being a trigger comes before having a body: a trigger beneath one keeps an object of its
        // own and has the body as its carrier. A solid beneath a body becomes a part of it, and
        // any other solid is static.
        if (e->wanted)
            role = e->collider->isTrigger() ? ColliderRole::Trigger
                   : owner                  ? ColliderRole::Part
                                            : ColliderRole::Static;
        if (role == ColliderRole::Part) partsOf[owner].push_back(e.get());
        // A collider that is not wanted keeps its dirty mark without causing work, and its shapes
        // are built when it comes back.
        if (role != e->role || owner != e->owner || (role != ColliderRole::None && e->shapesDirty))
            changes.push_back({e.get(), role, owner});
    }
    for (const Change& c : changes) {
        // A part that moves from one body to another concerns both: the old one has to lose its
        // shapes, the new one to gain them.
        if (c.entry->owner && c.entry->role == ColliderRole::Part) c.entry->owner->rebuild = true;
        if (c.owner && c.role == ColliderRole::Part) c.owner->rebuild = true;
    }
    for (auto& b : bodies) {
        auto it = partsOf.find(b.get());
        std::vector<ColliderEntry*> parts =
            it == partsOf.end() ? std::vector<ColliderEntry*>{} : it->second;
        // Both lists are in id order, so they differ only if the set of parts does.
        if (parts != b->builtFrom) b->rebuild = true;
        b->builtFrom = std::move(parts);
        // Out of the world before any shape it uses is rebuilt.
        if (b->rebuild || !b->wanted) removeBodyFromWorld(*b);
    }
    for (const Change& c : changes) {
        ColliderEntry& e = *c.entry;
        removeOwn(e);
        e.role = c.role;
        e.owner = c.owner;
        if (e.role == ColliderRole::None) continue;
        if (e.shapesDirty) buildShapes(e);
        // A part gets no object of its own; `buildBody` puts its shapes into the body's compound.
        if (e.role == ColliderRole::Static || e.role == ColliderRole::Trigger) createOwn(e);
    }
    for (auto& b : bodies) {
        if (!b->wanted) continue;
        if (b->rebuild || !b->body) buildBody(*b);
        b->depth = depthOf(*b->object.get());
        addBodyToWorld(*b);
    }
    writeOrder.clear();
    for (auto& b : bodies)
        writeOrder.push_back(b.get());
    // Setting a parent's pose moves its children, so parents are written first and a child body's
    // own pose has the last word. The stable sort keeps bodies of equal depth in id order.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyEntry* x, const BodyEntry* y) { return x->depth < y->depth; });
    // Bodies in the world have been built anew without these colliders by now, so their shapes can
    // be freed.
    retired.clear();
    triggers.clear();
    for (auto& e : colliders)
        if (e->role == ColliderRole::Trigger && e->ownInWorld) triggers.push_back(e.get());
}

// --- stepping ---------------------------------------------------------------------------

void WorldImpl::refresh() {
    // Raw owners here: a registered component's object is alive, and weak handles cost.
    for (auto& b : bodies) {
        const bool want =
            b->rigidBody && b->rigidBody->created() && b->rigidBody->object().activeInHierarchy();
        if (want != b->wanted) {
            b->wanted = want;
            structureDirty = true;
        }
        // `detach` of a part sets only the body's flag; here it leads to a rebuild of the
        // structure.
        if (b->rebuild) structureDirty = true;
    }
    // A collider comes or goes only with an activity change or a change of the structure.
    const std::uint64_t activity = scene.engine().activityChanges();
    if (structureDirty || activity != activitySeen) {
        activitySeen = activity;
        for (auto& e : colliders) {
            const bool want = e->collider && e->collider->created() && e->collider->enabled() &&
                              e->collider->object().activeInHierarchy();
            if (want != e->wanted) {
                e->wanted = want;
                structureDirty = true;
            }
        }
    }
    // Has to come before the two steps below, which look only at what is in the world. A body
    // added here already has its flags applied, so the loop after it deals with those whose
    // settings alone changed.
    if (structureDirty) rebuildStructure();
    for (auto& b : bodies)
        if (b->inWorld && b->flagsDirty) applyBodyFlags(*b);
    syncPoses();
}

void WorldImpl::syncPoses() {
    // Objects moved by code: bodies are put there (teleported), static colliders follow.
    for (auto& b : bodies) {
        if (!b->inWorld || !b->stamp.changed(b->rigidBody->object())) continue;
        const SceneObject::WorldPose pose = b->rigidBody->object().worldPose();
        const glm::vec3 p = pose.position;
        const glm::quat q = pose.rotation;
        // An exact comparison is enough: `writeBack` stores what the object reads after a step, so
        // any difference comes from a later move. Bullet's own motion is thus not taken for a
        // teleport.
        if (p == b->lastPosition && q == b->lastRotation) continue;
        const btTransform t = b->frameFromPose(p, q);
        b->body->setWorldTransform(t);
        // A dynamic body jumps without the jump counting as motion, and keeps its velocity. For a
        // kinematic one the old interpolation transform stays, and Bullet reads a speed from the
        // gap: 0.1 moved within a step of 0.02 gives 5 units per second.
        if (!b->rigidBody->isKinematic()) b->body->setInterpolationWorldTransform(t);
        // A line test may come before the next step, and would search the old box otherwise.
        world.updateSingleAabb(b->body.get());
        b->lastPosition = p;
        b->lastRotation = q;
    }
    Engine& engine = scene.engine();
    // Spares the walk over all colliders as long as no followed object was written to since the
    // last look. `step` moves `posesSeen` past the world's own writes.
    if (engine.poseWrites() == posesSeen) return;
    posesSeen = engine.poseWrites();
    for (auto& e : colliders) {
        // Colliders with an owner are left out: parts sit in the body's compound, and `writeBack`
        // places carried triggers.
        if (!e->ownInWorld || e->owner || !e->stamp.changed(e->collider->object())) continue;
        const SceneObject::WorldPose pose = e->collider->object().worldPose();
        const glm::vec3 p = pose.position;
        const glm::quat q = pose.rotation;
        if (p == e->lastPosition && q == e->lastRotation) continue;
        placeOwn(*e, p, q);
        world.updateSingleAabb(e->own.get());
        e->lastPosition = p;
        e->lastRotation = q;
    }
}

void WorldImpl::writeBack() {
    for (BodyEntry* b : writeOrder) {
        // A kinematic body follows its object, so there is nothing to write back for it.
        if (!b->inWorld || b->rigidBody->isKinematic()) continue;
        const btTransform& t = b->body->getWorldTransform();
        const glm::quat q = glm::normalize(toGlm(t.getRotation()));
        // Undoes `frameFromPose`: a frame at (5,1,0) with the center of mass at (0,1,0) puts the
        // object back at (5,0,0).
        const glm::vec3 p = toGlm(t.getOrigin()) - q * b->rigidBody->centerOfMass();
        SceneObject& o = b->rigidBody->object();
        o.setPosition(p);
        o.setRotation(q);
        b->rigidBody->velocity_ = toGlm(b->body->getLinearVelocity());
        b->rigidBody->angularVelocity_ = toGlm(b->body->getAngularVelocity());
    }
    // What the objects read now (parents moved their children): the baseline for teleports.
    for (BodyEntry* b : writeOrder) {
        if (!b->inWorld) continue;
        SceneObject& o = b->rigidBody->object();
        // Read back instead of reusing `p`, because a pose that passes through a parent's
        // transform may return with rounding, and `syncPoses` compares exactly.
        b->lastPosition = o.position();
        b->lastRotation = o.rotation();
    }
    for (auto& e : colliders) {
        if (!e->ownInWorld || !e->owner) continue;
        SceneObject& o = e->collider->object();
        e->lastPosition = o.position();
        e->lastRotation = o.rotation();
        // Carried triggers follow here, kinematic carriers included. Their boxes are renewed at
        // the start of `gatherContacts`.
        placeOwn(*e, e->lastPosition, e->lastRotation);
    }
}

// Finds the collider behind a hit. An object of a collider's own names it directly; a body needs
// the child index to tell its parts apart.
const ColliderEntry* WorldImpl::colliderFromHit(const btCollisionObject* object,
                                                int childIndex) const {
    const auto* head = static_cast<const EntryHead*>(object->getUserPointer());
    if (!head) return nullptr;
    if (head->kind == EntryKind::Collider) return static_cast<const ColliderEntry*>(head);
    const auto* b = static_cast<const BodyEntry*>(head);
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->childCollider.size())
        return b->childCollider[static_cast<std::size_t>(childIndex)];
    // Without a usable index the answer is clear only when the body has a single child. Null
    // covers the rest, among them a body with just its placeholder.
    return b->childCollider.size() == 1 ? b->childCollider[0] : nullptr;
}

// Runs the narrow phase for each trigger's broadphase pairs, reduces the contact points to one
// sorted list of collider pairs, and compares that with the last step's list to make the events.
void WorldImpl::gatherContacts() {
    // Bullet searched for pairs before it moved the bodies, and hooks may have moved more since.
    // Boxes and pairs are renewed so that the events match the final poses.
    world.updateAabbs();
    world.computeOverlappingPairs();
    std::vector<ContactPair> now;
    btManifoldArray manifolds;
    for (ColliderEntry* e : triggers) {
        if (e->role != ColliderRole::Trigger || !e->ownInWorld) continue; // gone since
        auto* ghost = static_cast<btPairCachingGhostObject*>(e->own.get());
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const btCollisionObject* other = o0 == ghost ? o1 : o0;
            const auto* head = static_cast<const EntryHead*>(other->getUserPointer());
            if (!head) continue;
            if (head->kind == EntryKind::Body) {
                if (static_cast<const BodyEntry*>(head) == e->owner) continue; // its own carrier
            } else {
                const auto* oc = static_cast<const ColliderEntry*>(head);
                if (oc->role == ColliderRole::Trigger) {
                    // Two triggers list each other. For ids 4 and 9 the pair is handled in the
                    // pass of 4 and skipped in that of 9.
                    if (oc->id < e->id) continue; // that trigger's own pass saw this pair
                    if (!e->owner && !oc->owner) continue;
                    if (e->owner && e->owner == oc->owner) continue;
                } else if (!e->owner) {
                    continue; // a static zone and a static solid: nothing moves
                }
            }
            btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0,
                                        o0->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1,
                                        o1->getWorldTransform(), -1, -1);
            // The algorithm stays on the pair, so it is looked up only while the pair has none.
            // `nearCallback` skips these pairs and so does not make one.
            if (!pair.m_algorithm)
                pair.m_algorithm =
                    dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
            if (!pair.m_algorithm) continue;
            btManifoldResult result(&w0, &w1);
            pair.m_algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
            // The array is shared by all pairs and the call below appends to it, so it is emptied
            // first.
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                const btPersistentManifold* manifold = manifolds[m];
                // The manifold may hold the two objects in either order, and the child index has
                // to come from the other one's side.
                const bool otherFirst = manifold->getBody0() == other;
                for (int c = 0; c < manifold->getNumContacts(); ++c) {
                    const btManifoldPoint& point = manifold->getContactPoint(c);
                    // Bullet also keeps points where the shapes are merely close. Only real
                    // penetration counts, so a distance of exactly 0 is no overlap.
                    if (point.getDistance() >= 0.0f) continue;
                    const ColliderEntry* oc =
                        colliderFromHit(other, otherFirst ? point.m_index0 : point.m_index1);
                    if (!oc || oc == e) continue;
                    ContactPair p;
                    // The smaller id goes first, so a pair has the same key whichever side found
                    // it, as `ContactPair` requires.
                    const bool mineFirst = e->id < oc->id;
                    p.a = mineFirst ? e->id : oc->id;
                    p.b = mineFirst ? oc->id : e->id;
                    p.objectA = mineFirst ? e->object : oc->object;
                    p.objectB = mineFirst ? oc->object : e->object;
                    now.push_back(std::move(p));
                }
            }
        }
    }
    // One overlap can give several contact points and so several equal pairs. Sorting puts them
    // side by side for `unique` and sets up the merge below.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const ContactPair& x, const ContactPair& y) { return x.sameAs(y); }),
              now.end());
    // Enter for new overlaps, stay for lasting ones, exit for ended ones; in pair order.
    std::size_t i = 0, j = 0;
    // Merges two sorted lists. If (1,2) and (1,5) touched before and (1,5) and (2,3) do now, the
    // result is exit for (1,2), stay for (1,5) and enter for (2,3). A list that has run out is
    // checked for before it is indexed.
    while (i < touching.size() || j < now.size()) {
        if (j == now.size() || (i < touching.size() && touching[i] < now[j])) {
            pending.push_back({ContactKind::Exit, touching[i].objectA, touching[i].objectB});
            ++i;
        } else if (i == touching.size() || now[j] < touching[i]) {
            pending.push_back({ContactKind::Enter, now[j].objectA, now[j].objectB});
            ++j;
        } else {
            pending.push_back({ContactKind::Stay, now[j].objectA, now[j].objectB});
            ++i;
            ++j;
        }
    }
    touching = std::move(now);
}

namespace {
void notify(ContactKind kind, SceneObject& to, SceneObject& other) {
    to.forEachLiveComponent([&](Component& c) {
        switch (kind) {
        case ContactKind::Enter:
            c.onTriggerEnter(other);
            break;
        case ContactKind::Stay:
            c.onTriggerStay(other);
            break;
        case ContactKind::Exit:
            c.onTriggerExit(other);
            break;
        }
    });
}
} // namespace

// For each event the object of the collider with the smaller id is told first.
void WorldImpl::deliver() {
    // Taken out before any callback runs, so events added meanwhile wait for the next call and do
    // not disturb the loop.
    auto events = std::move(pending);
    pending.clear();
    for (const ContactEvent& ev : events) {
        SceneObject* a = ev.a.get();
        SceneObject* b = ev.b.get();
        // An earlier callback or the time since the step may have ended either object; the event
        // is then dropped for both sides.
        if (!a || !b) continue;
        notify(ev.kind, *a, *b);
        notify(ev.kind, *b, *a);
    }
}

// Serves detached colliders. One that is only disabled stays registered, drops out of the next
// gathering and gets its exit events there.
void WorldImpl::endContactsOf(ColliderEntry& e) {
    SceneObject* self = e.object.get();
    // A dying object's exits are sent at once, because `deliver` would drop them as soon as the
    // object is gone.
    const bool report = self && dying(self);
    std::vector<Ref<SceneObject>> others;
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [&](const ContactPair& p) {
                                      if (p.a != e.id && p.b != e.id) return false;
                                      // Collected first and told afterwards, so the callbacks run
                                      // when `touching` is no longer being changed.
                                      others.push_back(p.a == e.id ? p.objectB : p.objectA);
                                      return true;
                                  }),
                   touching.end());
    if (!report) return; // the scene is being emptied: nobody is left to tell
    for (const auto& ref : others) {
        SceneObject* other = ref.get();
        if (other && !dying(other)) notify(ContactKind::Exit, *other, *self);
    }
}

namespace {

// Bullet's convex ray cast loses its way on boxes hundreds of metres long (a ground slab a
// wheel runs on), so boxes get an exact slab test; other shapes go to Bullet.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, int groups) : groups(groups) {
        // The ends must differ, or there is no direction to normalize; `castRay` turns away rays
        // that are too short.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge value in place of a division by
            // zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has length 1, so this is the ray's length. From (0,0,0) to (0,-4,0) the
        // direction is (0,-1,0) and the limit 4.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (solid(*proxy, groups))
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // True keeps the walk going: the candidates come in no order of distance, so all of them
        // are needed.
        return true;
    }
    // The caller's groups choose what may be hit, the object's mask has to admit rays, and
    // triggers drop out for want of a contact response.
    static bool solid(const btBroadphaseProxy& proxy, int groups) {
        return (proxy.m_collisionFilterGroup & groups) &&
               (proxy.m_collisionFilterMask & kRayGroup) &&
               static_cast<const btCollisionObject*>(proxy.m_clientObject)->hasContactResponse();
    }
    // The broadphase's own test of a ray against a leaf's box. A ray that meets a leaf meets
    // every box that holds it, so the tree's walk would have reached this leaf.
    bool meets(const btVector3& from, const btDbvtProxy& proxy) {
        const btVector3 bounds[2] = {proxy.leaf->volume.Mins(), proxy.leaf->volume.Maxs()};
        btScalar tmin = 1.0f;
        return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0.0f, m_lambda_max);
    }
    int groups;
    std::vector<const btCollisionObject*> found;
};

struct BoxCandidates : btBroadphaseAabbCallback {
    BoxCandidates(std::vector<const btDbvtProxy*>& out, int groups) : out(out), groups(groups) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // The cast holds because only `gather` uses this callback, after checking that the
        // broadphase is a btDbvtBroadphase.
        if (RayCandidates::solid(*proxy, groups))
            out.push_back(static_cast<const btDbvtProxy*>(proxy));
        return true;
    }
    std::vector<const btDbvtProxy*>& out;
    int groups;
};

// The nearest hit so far. `fraction` runs from 0 at the ray's start to 1 at its end and only
// shrinks; a null `object` means nothing was hit.
struct RayBest {
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
    int child = -1;
    const btCollisionObject* object = nullptr;
    const RaySkip* skip = nullptr;
};

// Cuts the ray with the box's three pairs of faces and keeps the stretch inside all of them. For
// half extents of 1 and a ray from (0,5,0) to (0,-5,0), y gives 0.6 and 0.4, swapped to enter at
// 0.4 and leave at 0.6, with the normal pointing up.
void rayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to,
            const btCollisionObject* o, int child, RayBest& best) {
    const btTransform inv = t.inverse();
    const btVector3 a = inv * from;
    // The whole length of the ray, rotated only, so the values worked out below are fractions of
    // it.
    const btVector3 d = inv.getBasis() * (to - from);
    const btVector3 h = box.getHalfExtentsWithMargin();
    // Starting from the best hit so far rejects boxes further away. One at exactly the same
    // fraction is accepted and replaces the earlier hit.
    float enter = 0.0f, leave = best.fraction;
    int axis = -1;
    float side = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            // Parallel to these two faces: the ray either misses the box altogether or is not
            // limited by this axis.
            if (a[i] < -h[i] || a[i] > h[i]) return;
            continue;
        }
        float t0 = (-h[i] - a[i]) / d[i];
        float t1 = (h[i] - a[i]) / d[i];
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // The face entered last is the one the ray hits, so its axis and side give the normal.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return;
    }
    if (axis < 0) return; // starts inside: a line from within a box does not see it
    btVector3 n(0, 0, 0);
    n[axis] = side;
    best = {enter, t.getBasis() * n, child, o};
}

void rayShape(const btCollisionShape* shape, const btTransform& t, const btVector3& from,
              const btVector3& to, const btCollisionObject* o, int child, RayBest& best) {
    if (!shape->isCompound() && best.skip && (*best.skip)(*o, child)) return;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        rayBox(*static_cast<const btBoxShape*>(shape), t, from, to, o, child, best);
        return;
    }
    if (shape->isCompound()) {
        const auto* c = static_cast<const btCompoundShape*>(shape);
        // The child's number goes along with the hit, so that `colliderFromHit` can find the part
        // it belongs to. A shape outside a compound is reported as -1.
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            rayShape(c->getChildShape(i), t * c->getChildTransform(i), from, to, o, i, best);
        return;
    }
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Limits Bullet to hits nearer than the best one found so far.
    cb.m_closestHitFraction = best.fraction;
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, t, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
        best = {cb.m_closestHitFraction, cb.m_hitNormalWorld, child, o};
}

} // namespace

void SolidsInBox::gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                         int groupsWanted) {
    // The pointers collected here are raw and stay good only while the world keeps these objects,
    // so the list has to be gathered again or cleared when that changes.
    proxies.clear();
    // Only the tree's own leaves can be tested the way its ray walk tests them.
    auto* tree =
        dynamic_cast<btDbvtBroadphase*>(const_cast<btCollisionWorld&>(world).getBroadphase());
    ready = tree != nullptr;
    if (!ready) return;
    min = lo;
    max = hi;
    groups = groupsWanted;
    BoxCandidates found(proxies, groups);
    // Both walk the tree depth first in the same order: these come in the ray walk's order.
    tree->aabbTest(min, max, found);
}

// A box is convex, so if both ends lie inside it the whole ray does. False before a gathering that
// worked, and `castRay` then searches the broadphase itself.
bool SolidsInBox::holds(const btVector3& from, const btVector3& to) const {
    for (int i = 0; i < 3; ++i)
        if (std::min(from[i], to[i]) < min[i] || std::max(from[i], to[i]) > max[i]) return false;
    return ready;
}

bool castSolidRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const std::vector<const btCollisionObject*>& ignore, RayResult& out,
                  const SolidsInBox* near) {
    if (ignore.empty()) return castRay(world, from, to, kRayMask, {}, out, near);
    const RaySkip skip = [&ignore](const btCollisionObject& o, int) {
        return std::find(ignore.begin(), ignore.end(), &o) != ignore.end();
    };
    return castRay(world, from, to, kRayMask, skip, out, near);
}

bool castRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int groups,
             const RaySkip& skip, RayResult& out, const SolidsInBox* near) {
    // Compares squares, so this turns away rays shorter than about a millionth of a unit.
    if ((to - from).length2() < 1e-12f) return false;
    RayCandidates candidates(from, to, groups);
    // The list was filtered by its own groups, so it can stand in for a search only if the same
    // groups are asked for.
    if (near && near->groups == groups && near->holds(from, to)) {
        for (const btDbvtProxy* proxy : near->proxies)
            if (candidates.meets(from, *proxy))
                candidates.found.push_back(
                    static_cast<const btCollisionObject*>(proxy->m_clientObject));
    } else {
        const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, candidates);
    }
    RayBest best;
    if (skip) best.skip = &skip;
    for (const btCollisionObject* o : candidates.found)
        rayShape(o->getCollisionShape(), o->getWorldTransform(), from, to, o, -1, best);
    if (!best.object) return false;
    out.fraction = best.fraction;
    out.point = from.lerp(to, best.fraction);
    out.normal = best.normal;
    out.object = best.object;
    out.childIndex = best.child;
    return true;
}

} // namespace physics_detail

// --- the public face ----------------------------------------------------------------------

BulletWorld::BulletWorld(Scene& scene)
    : impl_(std::make_unique<physics_detail::WorldImpl>(scene)) {}
// Defined here, where `WorldImpl` is a complete type, as the unique_ptr needs for deleting it.
BulletWorld::~BulletWorld() = default;

// Null when the scene runs on another kind of physics world.
BulletWorld* BulletWorld::of(Scene& scene) {
    return dynamic_cast<BulletWorld*>(&scene.physics());
}

void BulletWorld::step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times; the
    // second test catches infinity.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    auto& w = *impl_;
    w.refresh();
    // A copy, since a hook may change the list from inside its call. It is taken afresh before the
    // second round, so such changes count there.
    auto hooks = w.hooks;
    for (auto* h : hooks)
        h->beforeStep(dt);
    // With no substeps allowed, Bullet makes a single step of exactly `dt` and carries no
    // remainder over.
    w.world.stepSimulation(dt, 0, dt);
    ++w.steps;
    Engine& engine = w.scene.engine();
    // Taken before the world writes any poses: true if nobody has moved a followed object since
    // `refresh`, a hook's `beforeStep` included.
    const bool followed = engine.poseWrites() == w.posesSeen;
    w.strayPoseWrites = false;
    w.writeBack();
    hooks = w.hooks;
    for (auto* h : hooks)
        h->afterStep(dt);
    w.gatherContacts();
    // The writes made since then are the world's own and need no second look. If a followed object
    // was moved earlier, or a hook reported a stray write, the old count stays and the next
    // `syncPoses` checks the static colliders.
    if (followed && !w.strayPoseWrites) w.posesSeen = engine.poseWrites();
}

void BulletWorld::deliverContacts() {
    impl_->deliver();
}

std::optional<LineHit> BulletWorld::lineTest(glm::vec3 from, glm::vec3 to,
                                             const LineFilter& filter) {
    using namespace physics_detail;
    if (!finite(from) || !finite(to) || from == to) return std::nullopt;
    // Objects moved, added or switched since the last step are found where they are now.
    impl_->refresh();
    // the object a shape belongs to: its collider's, or the body's that carries it
    auto objectOf = [this](const btCollisionObject& o, int child) -> SceneObject* {
        if (const ColliderEntry* c = impl_->colliderFromHit(&o, child)) return c->object.get();
        const auto* head = static_cast<const EntryHead*>(o.getUserPointer());
        if (head && head->kind == EntryKind::Body)
            return static_cast<const BodyEntry*>(head)->object.get();
        return nullptr;
    };
    RaySkip skip;
    if (filter.skip)
        skip = [&](const btCollisionObject& o, int child) {
            const SceneObject* s = objectOf(o, child);
            return s && filter.skip(*s);
        };
    RayResult r;
    const int groups = kRayMask | (filter.views ? kViewGroup : 0);
    if (!castRay(impl_->world, toBt(from), toBt(to), groups, skip, r)) return std::nullopt;
    LineHit hit;
    hit.distance = r.fraction * glm::length(to - from);
    hit.point = toGlm(r.point);
    if (SceneObject* s = objectOf(*r.object, r.childIndex)) hit.object = s->ref();
    return hit;
}

glm::vec3 BulletWorld::gravity() const {
    return physics_detail::toGlm(impl_->world.getGravity());
}

void BulletWorld::setGravity(glm::vec3 g) {
    impl_->world.setGravity(physics_detail::toBt(g));
    // The next `refresh` sets each body's gravity again according to its own switch.
    for (auto& b : impl_->bodies)
        b->flagsDirty = true;
}

long long BulletWorld::stepCount() const {
    return impl_->steps;
}

void BulletWorld::setSurfaces(std::shared_ptr<const SurfaceMap> surfaces) {
    impl_->surfaces = std::move(surfaces);
}

SurfaceKind BulletWorld::surfaceAt(glm::vec3 point) const {
    return impl_->surfaceAt(point);
}

void BulletWorld::attach(Collider& c) {
    impl_->attach(c, *this);
}
void BulletWorld::detach(Collider& c) {
    impl_->detach(c);
}
void BulletWorld::changed(Collider& c) {
    // The mark puts the collider through the next rebuild even if its role and owner stay the
    // same.
    if (c.entry_) c.entry_->shapesDirty = true;
    impl_->structureDirty = true;
}
void BulletWorld::attach(RigidBody& r) {
    impl_->attach(r, *this);
}
void BulletWorld::detach(RigidBody& r) {
    impl_->detach(r);
}
void BulletWorld::changed(RigidBody& r) {
    if (physics_detail::BodyEntry* b = r.entry_) {
        b->flagsDirty = true;
        if (b->rebuild) impl_->structureDirty = true;
        // The switch acts at once: a body frozen during contact delivery stays put.
        if (b->inWorld) impl_->applyBodyFlags(*b);
    }
}

// The returned factory makes a separate world for each scene it is called with.
std::function<std::unique_ptr<PhysicsWorld>(Scene&)> bulletPhysics() {
    return [](Scene& scene) -> std::unique_ptr<PhysicsWorld> {
        return std::make_unique<BulletWorld>(scene);
    };
}

void useBulletPhysics(EngineConfig& config) {
    config.physicsFactory = bulletPhysics();
}

} // namespace hr
