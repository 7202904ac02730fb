// 500 small convex bodies fall into a bin and settle. Each iteration runs the scene twice, through the
// engine's physics layer and built directly on Bullet with the same shapes, masses, materials and
// contact settings, and reports the mean cost of one step of each and their ratio. Two kinds of body:
// pebbles (convex hulls of a mesh, as fractured pieces are) and crates (boxes).

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btConvexHullComputer.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Random.h"
#include "core/Scene.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"

namespace crusher {
namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 600;  // 12 s: the bodies land within two and settle in the rest
constexpr float kStep = 0.02f;
// Full edge lengths. Pebble and the Bullet boxes halve them, so a crate is 0.3 × 0.2 × 0.24 m.
const Vector3 kSize(0.3f, 0.2f, 0.24f);

// The pose of the object's origin. For a pebble RunDirect still has to shift it to the middle of
// the hull, where the Bullet body has its origin.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

struct Box {
    Vector3 center, size;
};

// A pebble: an icosahedron squashed to kSize.
MeshRef Pebble() {
    // The golden ratio, about 1.618, which makes the twelve corners those of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const Vector3 corners[] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    auto mesh = std::make_shared<Mesh>();
    // Normalizing puts the corner on the unit sphere, and half of kSize then squashes that to an
    // ellipsoid with half axes 0.15, 0.1 and 0.12. No triangles are set: the hull in RunDirect is
    // computed from the vertices alone.
    for (const Vector3& c : corners) mesh->vertices.push_back(glm::normalize(c) * kSize * 0.5f);
    mesh->RecalculateBounds();
    return mesh;
}

// A floor and four walls around an 8 × 8 m bin: about one layer of bodies, piled up here and there.
const std::vector<Box> kContainer = {{{0, -0.5f, 0}, {9, 1, 9}},
                                     {{-4.25f, 2, 0}, {0.5f, 4, 9}},
                                     {{4.25f, 2, 0}, {0.5f, 4, 9}},
                                     {{0, 2, -4.25f}, {9, 4, 0.5f}},
                                     {{0, 2, 4.25f}, {9, 4, 0.5f}}};

// The fixed seed gives the same poses on every call, so the pebble and crate cases start alike.
std::vector<Pose> StartPoses() {
    Random::InitState(1234);
    std::vector<Pose> poses;
    for (int i = 0; i < kBodies; ++i) {
        // Ten by ten bodies to a level, five levels. Body 437 has x 7, z 3 and y 4, so it starts
        // near (1.75, 2.6, -1.05). Neighbours are at least 0.6 m apart sideways with the jitter
        // and 0.5 m in height, more than a crate's 0.43 m diagonal, so no two bodies overlap at
        // the start.
        const int x = i % 10, z = (i / 10) % 10, y = i / 100;
        const Vector3 jitter(Random::Range(-0.05f, 0.05f), 0, Random::Range(-0.05f, 0.05f));
        poses.push_back({Vector3(-3.15f + 0.7f * static_cast<float>(x), 0.6f + 0.5f * static_cast<float>(y),
                                 -3.15f + 0.7f * static_cast<float>(z)) +
                             jitter,
                         EulerToQuaternion({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0})});
    }
    return poses;
}

// ---- through the engine

struct Run {
    // Covers the steps alone, without building the scene or reading the results.
    double seconds = 0;
    int sleeping = 0;
    std::vector<Vector3> positions;  // where the bodies ended
};

Run RunLayer(const MeshRef& pebble, const std::vector<Pose>& poses) {
    // A null pebble makes crates.
    Scene scene;
    // Walls first, then bodies in the order of the poses, as in RunDirect: the order of bodies can
    // change what Bullet's solver computes, and the final positions are compared index by index.
    for (const Box& box : kContainer) {
        auto& wall = scene.CreateObject("wall");
        wall.transform().position(box.center);
        wall.AddComponent<BoxCollider>().size(box.size);
    }
    std::vector<RigidBody*> bodies;
    for (const Pose& pose : poses) {
        auto& object = scene.CreateObject("pebble");
        object.transform().SetPositionAndRotation(pose.position, pose.rotation);
        if (pebble) {
            auto& collider = object.AddComponent<MeshCollider>();
            collider.sharedMesh(pebble);
            collider.convex(true);
        } else {
            object.AddComponent<BoxCollider>().size(kSize);
        }
        bodies.push_back(&object.AddComponent<RigidBody>());
    }
    // Done before the clock starts, so the set-up is not counted as a step.
    scene.Tick(0.0f);  // builds the Bullet side; no step yet

    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) scene.Tick(kStep);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const RigidBody* body : bodies) {
        run.sleeping += body->IsSleeping();
        // The object's position, not the centre of mass; RunDirect converts its own results to
        // match.
        run.positions.push_back(body->transform().position());
    }
    return run;
}

// ---- directly on Bullet, as the layer sets it up

Run RunDirect(const MeshRef& pebble, const std::vector<Pose>& poses) {
    // Locals are destroyed in reverse order, so the world goes before the solver, broadphase and
    // dispatcher it points to, and the dispatcher before hullContacts and its depth solver. Keep
    // this order.
    btDefaultCollisionConfiguration configuration;
    btGjkEpaPenetrationDepthSolver depth;
    btConvexConvexAlgorithm::CreateFunc hullContacts(&depth);
    // While a pair has fewer than three contact points, Bullet tests it again in slightly turned
    // poses to find more, so a hull lying on a flat face gets support sooner. Bullet's default is
    // no such extra tests.
    hullContacts.m_numPerturbationIterations = 3;
    hullContacts.m_minimumPointsPerturbationThreshold = 3;
    btCollisionDispatcher dispatcher(&configuration);
    // The dispatcher looks up an algorithm by the ordered pair of shape types, so both orders are
    // registered. Hull against hull and box against box keep the configuration's own algorithms,
    // which leaves the crates unaffected.
    for (const int flat : {BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, flat, &hullContacts);
        dispatcher.registerCollisionCreateFunc(flat, CONVEX_HULL_SHAPE_PROXYTYPE, &hullContacts);
    }
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Skips refreshing the bounds of static and sleeping bodies, which would otherwise cost time
    // in every step.
    world.setForceUpdateAllAabbs(false);
    // A global of Bullet's, not a setting of this world: the seconds a body must stay slow before
    // it may sleep. It keeps this value after the function returns.
    gDeactivationTime = 1.0f;
    // Bullet multiplies the friction of the two bodies in contact, so the root on both gives 0.6
    // for the pair.
    const btScalar friction = std::sqrt(0.6f);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Box& box : kContainer) {
        auto shape = std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f);
        // Mass 0 makes the body static.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCenterOfMassTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(box.center.x, box.center.y, box.center.z)));
        body->setFriction(friction);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
    }
    // The same shapes: a hull shrunk by the margin Bullet adds back, or a box.
    std::unique_ptr<btCollisionShape> bodyShape;
    btTransform centre = btTransform::getIdentity();  // of the hull's box, where the body turns
    if (pebble) {
        std::vector<float> coordinates;
        for (const Vector3& v : pebble->vertices) coordinates.insert(coordinates.end(), {v.x, v.y, v.z});
        btConvexHullComputer hull;
        // Moves the hull's faces inward by 0.04, but by no more than a quarter of the distance
        // from the centre to the nearest face. A pebble's smallest half axis is 0.1, so the limit
        // decides here, at 0.025 or less. The amount actually used is returned and becomes the
        // shape's margin.
        const btScalar margin = hull.compute(coordinates.data(), 3 * sizeof(float),
                                             static_cast<int>(pebble->vertices.size()), 0.04f, 0.25f);
        // Starting from a vertex rather than from zero keeps the origin from being counted into
        // the box.
        btVector3 lo = hull.vertices[0], hi = hull.vertices[0];
        for (int i = 1; i < hull.vertices.size(); ++i) {
            lo.setMin(hull.vertices[i]);
            hi.setMax(hull.vertices[i]);
        }
        centre.setOrigin((lo + hi) * 0.5f);
        auto shape = std::make_unique<btConvexHullShape>();
        // The points are stored relative to the box's middle, because a Bullet body turns about
        // its own origin. Passing false puts off the bounds, which are computed once after the
        // last point.
        for (int i = 0; i < hull.vertices.size(); ++i)
            shape->addPoint(hull.vertices[i] - centre.getOrigin(), false);
        shape->recalcLocalAabb();
        shape->setMargin(margin);
        bodyShape = std::move(shape);
    } else {
        bodyShape = std::make_unique<btBoxShape>(btVector3(kSize.x, kSize.y, kSize.z) * 0.5f);
    }
    btVector3 inertia;
    // One inertia and one shape serve all the bodies, which have the same mass of 1.
    bodyShape->calculateLocalInertia(1.0f, inertia);
    std::vector<btRigidBody*> pebbles;
    for (const Pose& pose : poses) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, bodyShape.get(), inertia);
        info.m_friction = friction;
        // Bullet scales the spin by (1 - damping) to the power of the step time. This value makes
        // that exp(-0.05 t), a decay of 0.05 per second whatever the step length.
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        // The layer's rule: asleep below 0.005 J/kg, the turning speed scaled by the radius of gyration.
        info.m_linearSleepingThreshold = 0.1f;
        // With mass 1, the mean of the three moments is the squared radius of gyration. For a
        // crate that radius is about 0.102 m, which gives a threshold of about 0.98 rad/s.
        info.m_angularSleepingThreshold = 0.1f / std::sqrt((inertia.x() + inertia.y() + inertia.z()) / 3);
        auto body = std::make_unique<btRigidBody>(info);
        const Quaternion q = glm::normalize(pose.rotation);  // as the transform keeps it
        // The centre is multiplied on the right, so the offset turns with the body.
        body->setCenterOfMassTransform(
            btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                        btVector3(pose.position.x, pose.position.y, pose.position.z)) *
            centre);
        world.addRigidBody(body.get());
        pebbles.push_back(body.get());
        bodies.push_back(std::move(body));
    }
    // Where a game keeps the poses it draws.
    std::vector<btTransform> drawn(pebbles.size());

    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        // Zero substeps makes Bullet take exactly one step of the given length, with no
        // accumulated time or interpolation.
        world.stepSimulation(kStep, 0, kStep);
        // Copying the poses is part of the measured time. A sleeping body does not move, so its
        // last copy still holds.
        for (std::size_t i = 0; i < pebbles.size(); ++i) {
            if (pebbles[i]->isActive()) drawn[i] = pebbles[i]->getWorldTransform();
        }
        benchmark::DoNotOptimize(drawn.data());
    }
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The body's pose is the object's pose times centre, so the inverse on the right gives the
    // object's pose back.
    const btTransform toObject = centre.inverse();
    for (btRigidBody* body : pebbles) {
        run.sleeping += !body->isActive();
        const btVector3 p = (body->getWorldTransform() * toObject).getOrigin();
        run.positions.push_back({p.x(), p.y(), p.z()});
    }
    // The bodies are declared after the world and so destroyed before it; left in, they would
    // leave it with dangling pointers.
    for (auto& body : bodies) world.removeRigidBody(body.get());
    return run;
}

void SettlingPile(benchmark::State& state) {
    const MeshRef pebble = state.range(0) ? Pebble() : nullptr;
    state.SetLabel(pebble ? "pebbles (convex hulls)" : "crates (boxes)");
    const std::vector<Pose> poses = StartPoses();
    double layer = 0, direct = 0;
    int layerSleeping = 0, directSleeping = 0;
    bool same = true;
    bool layerFirst = true;
    for (auto _ : state) {
        // Taking turns at going first keeps a change in the machine's load from favouring either.
        Run ours, bare;
        if (layerFirst) {
            ours = RunLayer(pebble, poses);
            bare = RunDirect(pebble, poses);
        } else {
            bare = RunDirect(pebble, poses);
            ours = RunLayer(pebble, poses);
        }
        layerFirst = !layerFirst;
        layer += ours.seconds;
        direct += bare.seconds;
        // The counts of sleeping bodies are those of the last iteration, while the times are
        // summed over all of them.
        layerSleeping = ours.sleeping;
        directSleeping = bare.sleeping;
        // Only the same simulation, step for step, makes the two costs comparable.
        same = same && ours.positions == bare.positions;
        // The benchmark's own time column shows the layer's run alone; the direct run appears in
        // the counters.
        state.SetIterationTime(ours.seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    // Microseconds per step: 0.6 s for a run of 600 steps is 1000 µs, or 2 µs for each of the 500
    // bodies.
    const double layerStep = layer / runs / kSteps * 1e6, directStep = direct / runs / kSteps * 1e6;
    state.counters["layer_us_per_step"] = layerStep;
    state.counters["bullet_us_per_step"] = directStep;
    state.counters["layer_us_per_body_step"] = layerStep / kBodies;
    state.counters["bullet_us_per_body_step"] = directStep / kBodies;
    state.counters["layer_over_bullet"] = layerStep / directStep;
    state.counters["layer_asleep_at_end"] = layerSleeping;
    state.counters["bullet_asleep_at_end"] = directSleeping;
    state.counters["same_poses"] = same;
}

// Bullet's benchmark scene of 3000 boxes (an 8 × 8 × 47 grid of 2 m cubes dropped onto the ground) on
// plain Bullet with its defaults, for comparing this machine with published figures.
void BulletBoxTower(benchmark::State& state) {
    // 3008 boxes. The loops below spell out the same 8, 8 and 47, so change them together.
    constexpr int kBoxes = 8 * 8 * 47;
    constexpr int kTowerSteps = 1200;
    double seconds = 0;
    // Saved because the value is shared by every Bullet world in the process, and put back at the
    // end.
    const btScalar layerSleep = gDeactivationTime;
    gDeactivationTime = 2;  // Bullet's default; the physics layer shortens it
    for (auto _ : state) {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -10, 0));
        // Half extents: with its centre at -50, the ground's top lies at height 0.
        btBoxShape groundShape(btVector3(250, 50, 250));
        btRigidBody ground(0, nullptr, &groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -50, 0)));
        world.addRigidBody(&ground);
        btBoxShape cube(btVector3(1, 1, 1));
        btVector3 inertia;
        cube.calculateLocalInertia(2, inertia);
        std::vector<std::unique_ptr<btRigidBody>> boxes;
        const float spacing = 3;
        float offset = -8 * spacing * 0.5f;
        for (int k = 0; k < 47; ++k) {
            for (int j = 0; j < 8; ++j) {
                for (int i = 0; i < 8; ++i) {
                    auto box = std::make_unique<btRigidBody>(2, nullptr, &cube, inertia);
                    box->setCenterOfMassTransform(
                        btTransform(btQuaternion::getIdentity(),
                                    btVector3(5 * (offset + spacing * static_cast<float>(i)),
                                              25 + 3 * static_cast<float>(k) + 2,
                                              5 * (offset + spacing * static_cast<float>(j)))));
                    world.addRigidBody(box.get());
                    boxes.push_back(std::move(box));
                }
            }
            // Shifts the next level by 1.05, which the factor 5 above turns into 5.25 m along x
            // and z. Columns are 15 m apart and cubes 2 m wide, so no cube starts directly above
            // one of the level below.
            offset -= 0.05f * spacing * 7;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int s = 0; s < kTowerSteps; ++s) world.stepSimulation(1.0f / 60, 0, 1.0f / 60);
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += run;
        state.SetIterationTime(run);
        for (auto& box : boxes) world.removeRigidBody(box.get());
        world.removeRigidBody(&ground);
    }
    gDeactivationTime = layerSleep;
    state.counters["bullet_us_per_body_step"] =
        seconds / static_cast<double>(state.iterations()) / kTowerSteps / kBoxes * 1e6;
}

// An even number of iterations lets the layer and plain Bullet go first equally often, twice each
// in four.
BENCHMARK(SettlingPile)
    ->ArgName("hulls")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BulletBoxTower)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crusher
