// One physics step of a truck and trailer driving over a 2 km x 2 km road mesh among 200
// buildings and 100 trigger zones (target: 0.1 ms on one core), and the trucks' own figures:
// top speed, 0-50 km/h, coasting from 50 to 30 km/h, the braking distance from 50 km/h and the
// turning circle. The trucks are measured on the same flat ground, the same way, as the figures
// the garage shows (tools/FigureTool).
#include "content/VehicleCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SurfaceMap.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/TruckBuilder.h"
#include "tools/FigureTool.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace hr {
namespace {

const VehicleCatalogue& vehicles() {
    static const VehicleCatalogueResult loaded =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        std::abort();
    }
    return *loaded.catalogue;
}

struct Counter final : Component {
    long long* contacts;
    explicit Counter(long long* c) : contacts(c) {}
    void onTriggerEnter(SceneObject&) override { ++*contacts; }
    void onTriggerStay(SceneObject&) override { ++*contacts; }
};

constexpr float kCircle = 600.0f; // the truck laps a circle of this radius round the middle

std::shared_ptr<TriangleMesh> roadMesh() {
    // 2 km square, 20 m cells, gently rolling.
    auto mesh = std::make_shared<TriangleMesh>();
    const int cells = 100;
    const float size = 2000.0f, cell = size / cells;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float px = -size / 2 + x * cell, pz = -size / 2 + z * cell;
            mesh->vertices.push_back({px, 0.4f * std::sin(px / 90.0f) * std::sin(pz / 70.0f), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const auto i = static_cast<std::uint32_t>(z * (cells + 1) + x);
            const auto row = static_cast<std::uint32_t>(cells + 1);
            mesh->indices.insert(mesh->indices.end(),
                                 {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    return mesh;
}

struct City {
    City() : engine(config()), host(engine, 0.02f) {
        engine.scenes().registerScene("City", [this](Scene& s) { build(s); });
        engine.scenes().loadNow("City");
        world = BulletWorld::of(*engine.scenes().active());
        host.step(25);
    }
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    void build(Scene& s) {
        s.createObject("Road").addComponent<Collider>(Shape::triangles(roadMesh()));
        // Buildings in blocks off the truck's circle.
        for (int i = 0; i < 200; ++i) {
            const float a = static_cast<float>(i) * 2.39996f;
            const float r =
                (i % 2 ? kCircle - 60.0f : kCircle + 60.0f) + 25.0f * std::sin(i * 1.7f);
            SceneObject& b = s.createObject("Building" + std::to_string(i));
            b.setPosition({r * std::cos(a), 8.0f, r * std::sin(a)});
            b.addComponent<Collider>(Shape::box({6.0f + i % 5, 8.0f, 6.0f + i % 3}));
        }
        // Half the zones on the circle (the truck drives through them), half elsewhere.
        for (int i = 0; i < 100; ++i) {
            const float a = static_cast<float>(i) * (i % 2 ? 0.1257f : 2.39996f);
            const float r = i % 2 ? kCircle : 300.0f + 7.0f * i;
            SceneObject& z = s.createObject("Zone" + std::to_string(i));
            z.setPosition({r * std::cos(a), 1.5f, r * std::sin(a)});
            z.addComponent<Collider>(Shape::box({4.0f, 2.0f, 4.0f})).setTrigger(true);
            z.addComponent<Counter>(&contacts);
        }
        TruckOptions o;
        o.position = {kCircle, 0.5f, 0.0f};
        o.visuals = false;
        rig = buildTruck(s, *vehicles().truck(10), vehicles().trailer(TrailerKind::Tanker), o);
    }
    // Laps the circle anticlockwise seen from above at 60 km/h.
    void drive() {
        VehicleController& c = *rig.controller;
        const glm::vec3 p = rig.truck->position();
        const glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z));
        const glm::vec3 tangent{radial.z, 0, -radial.x};
        const glm::vec3 f = rig.truck->forward();
        const float across = f.x * tangent.z - f.z * tangent.x; // > 0: heading left of the tangent
        const float off = (glm::length(glm::vec2(p.x, p.z)) - kCircle) / 20.0f;
        DriverInput in;
        in.steer = std::clamp(3.0f * across - off, -1.0f, 1.0f);
        const float error = 60.0f - c.forwardSpeedKmh();
        in.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
        in.brake = std::clamp(-error * 0.15f, 0.0f, 1.0f);
        c.setInput(in);
    }
    StandardEngine engine;
    HeadlessHost host;
    BulletWorld* world = nullptr;
    BuiltTruck rig;
    long long contacts = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    City city;
    for (int i = 0; i < 1500; ++i) { // up to speed first
        city.drive();
        city.host.step(1);
    }
    city.contacts = 0;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        city.drive();
        state.ResumeTiming();
        city.world->step(0.02f);
        city.world->deliverContacts();
        ++steps;
    }
    state.counters["kmh"] = city.rig.controller->speedKmh();
    state.counters["contacts_per_step"] =
        static_cast<double>(city.contacts) / static_cast<double>(steps);
    state.counters["hitch_gap_mm"] = city.rig.controller->hitchGap() * 1000.0;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_EngineFrame(benchmark::State& state) {
    City city;
    for (int i = 0; i < 1500; ++i) {
        city.drive();
        city.host.step(1);
    }
    for (auto _ : state) {
        city.drive();
        city.host.step(1);
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Seconds to coast (throttle shut, no brake) from 50 to 30 km/h, on ground of one kind: the
// truck gets up to speed on asphalt (a loaded truck on grass may never reach 50).
double coastDown(int number, bool withTrailer, SurfaceKind ground) {
    FlatGround p(vehicles(), number, withTrailer);
    VehicleController& c = p.truck();
    c.setInput({1, 0, 0, false});
    p.until([&] { return c.speedKmh() >= 52.0f; });
    p.setGround(ground);
    c.setInput({});
    p.until([&] { return c.speedKmh() <= 50.0f; });
    return p.until([&] { return c.speedKmh() <= 30.0f; });
}

// The trucks' own figures on flat ground: top speed on asphalt and on grass, 0-50 km/h,
// coasting from 50 to 30 km/h on asphalt and on grass, the braking distance from 50 km/h and
// the turning circle.
void BM_TruckFigures(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const bool withTrailer = state.range(1) != 0;
    double top = 0, topGrass = 0, to50 = 0, brake = 0, coast = 0, coastGrass = 0, circle = 0;
    for (auto _ : state) {
        {
            FlatGround p(vehicles(), number, withTrailer);
            VehicleController& c = p.truck();
            c.setInput({1, 0, 0, false});
            to50 = p.until([&] { return c.speedKmh() >= 50.0f; });
            p.until([] { return false; }, 90.0);
            top = c.speedKmh();
            c.setInput({0, 1, 0, false});
            p.until([&] { return c.speedKmh() <= 50.0f; });
            const glm::vec3 from = p.rig.truck->position();
            p.until([&] { return c.speedKmh() <= 0.5f; });
            brake = glm::distance(from, p.rig.truck->position());
        }
        {
            FlatGround p(vehicles(), number, withTrailer, SurfaceKind::Grass);
            p.truck().setInput({1, 0, 0, false});
            p.until([] { return false; }, 90.0);
            topGrass = p.truck().speedKmh();
        }
        coast = coastDown(number, withTrailer, SurfaceKind::Asphalt);
        coastGrass = coastDown(number, withTrailer, SurfaceKind::Grass);
        circle = turningCircle(vehicles(), number, withTrailer);
    }
    state.counters["top_kmh"] = top;
    state.counters["top_grass_kmh"] = topGrass;
    state.counters["t0_50_s"] = to50;
    state.counters["coast50_30_s"] = coast;
    state.counters["coast50_30_grass_s"] = coastGrass;
    state.counters["brake50_m"] = brake;
    state.counters["turning_circle_m"] = circle;
}
BENCHMARK(BM_TruckFigures)
    ->ArgsProduct({{1, 2, 3, 5, 10}, {0, 1}})
    ->ArgNames({"truck", "tanker"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What a keyboard driver feels, for a truck alone (0), with an empty (1) or a full (2)
// tanker: seconds from a key press to full lock at 10 and at 50 km/h and the lock at 50 km/h;
// a U-turn at full lock and 10 km/h; a full-lock key held for 4 s at 50 km/h (the most the
// truck and the trailer lean, the most the trailer swings); coasting 25 to 5 km/h on asphalt
// and 27 to 10 km/h on gravel (a yard's paving); 0-30 km/h and the stop from 30 km/h.
struct Keyboard {
    FlatGround p;
    VehicleController& c;
    Keyboard(int number, int load, SurfaceKind ground = SurfaceKind::Asphalt)
        : p(vehicles(), number, load > 0, ground), c(p.truck()) {
        if (p.rig.trailerComponent) p.rig.trailerComponent->setFilled(load == 2);
        p.host.step(25);
    }
    // Throttle or brake towards a speed, steering as asked.
    void hold(float kmh, float steer) {
        const float error = kmh - c.forwardSpeedKmh();
        c.setInput({std::clamp(error * 0.3f, 0.0f, 1.0f), std::clamp(-error * 0.15f, 0.0f, 1.0f),
                    steer, false});
    }
    void upTo(float kmh) {
        p.until(
            [&] {
                hold(kmh, 0.0f);
                return false;
            },
            kmh / 2.0f + 8.0f);
    }
    float heading() const {
        const glm::vec3 f = p.rig.truck->forward();
        return std::atan2(f.x, f.z);
    }
    // Seconds from a full-lock key at `kmh` until the wheels stand at the lock for that speed.
    double toLock(float kmh, float* lock) {
        upTo(kmh);
        *lock = c.steerLockDegrees();
        return p.until(
            [&] {
                hold(kmh, 1.0f);
                return c.steerDegrees() >= 0.98f * c.steerLockDegrees();
            },
            10.0);
    }
};

double secondsToTurn(Keyboard& k, float kmh, float radians) {
    k.upTo(kmh);
    float turned = 0.0f, before = k.heading();
    return k.p.until(
        [&] {
            k.hold(kmh, 1.0f);
            const float now = k.heading();
            float d = now - before;
            if (d > 3.14159f) d -= 6.28318f;
            if (d < -3.14159f) d += 6.28318f;
            turned += std::abs(d);
            before = now;
            return turned >= radians;
        },
        60.0);
}

double coast(int number, int load, SurfaceKind ground, float fromKmh, float toKmh) {
    Keyboard k(number, load, ground);
    k.upTo(fromKmh + 3.0f);
    k.c.setInput({});
    k.p.until([&] { return k.c.speedKmh() <= fromKmh; });
    return k.p.until([&] { return k.c.speedKmh() <= toKmh; }, 60.0);
}

void BM_KeyboardFeel(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const int load = static_cast<int>(state.range(1));
    double lock10 = 0, lock50 = 0, uturn = 0, coastAsphalt = 0, coastGravel = 0, to30 = 0;
    double stop30 = 0;
    float lockAt50 = 0, lean = 0, trailerLean = 0, swing = 0;
    auto tilt = [](const SceneObject& o) {
        return glm::degrees(std::acos(std::clamp(o.up().y, -1.0f, 1.0f)));
    };
    for (auto _ : state) {
        float ignored = 0.0f;
        {
            Keyboard k(number, load);
            lock10 = k.toLock(10.0f, &ignored);
        }
        {
            Keyboard k(number, load);
            lock50 = k.toLock(50.0f, &lockAt50);
        }
        {
            Keyboard k(number, load);
            uturn = secondsToTurn(k, 10.0f, 3.14159f);
        }
        {
            Keyboard k(number, load);
            k.upTo(50.0f);
            double t = 0.0;
            k.p.until([&] {
                k.c.setInput({0.0f, 0.0f, 1.0f, false});
                lean = std::max(lean, tilt(*k.p.rig.truck));
                if (SceneObject* tr = k.p.rig.trailer) {
                    trailerLean = std::max(trailerLean, tilt(*tr));
                    const glm::vec3 a = k.p.rig.truck->forward(), b = tr->forward();
                    swing = std::max(
                        swing, glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))));
                }
                return (t += 0.02) >= 4.0;
            });
        }
        coastAsphalt = coast(number, load, SurfaceKind::Asphalt, 25.0f, 5.0f);
        coastGravel = coast(number, load, SurfaceKind::Gravel, 27.0f, 10.0f);
        {
            Keyboard k(number, load);
            k.c.setInput({1, 0, 0, false});
            to30 = k.p.until([&] { return k.c.speedKmh() >= 30.0f; });
            k.c.setInput({0, 1, 0, false});
            const glm::vec3 from = k.p.rig.truck->position();
            k.p.until([&] { return k.c.speedKmh() <= 0.5f; });
            stop30 = glm::distance(from, k.p.rig.truck->position());
        }
    }
    state.counters["to_lock_10_s"] = lock10;
    state.counters["to_lock_50_s"] = lock50;
    state.counters["lock_50_deg"] = lockAt50;
    state.counters["uturn_10_s"] = uturn;
    state.counters["lock50_lean_deg"] = lean;
    state.counters["lock50_trailer_lean_deg"] = trailerLean;
    state.counters["lock50_swing_deg"] = swing;
    state.counters["coast25_5_s"] = coastAsphalt;
    state.counters["coast27_10_gravel_s"] = coastGravel;
    state.counters["t0_30_s"] = to30;
    state.counters["stop30_m"] = stop30;
}
BENCHMARK(BM_KeyboardFeel)
    ->ArgsProduct({{1, 10}, {0, 1, 2}})
    ->ArgNames({"truck", "load"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hr

BENCHMARK_MAIN();
