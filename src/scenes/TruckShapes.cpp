#include "scenes/TruckShapes.h"

#include "platform/mesh/MeshBuilder.h"
#include "scenes/GameMeshes.h"

#include "scenes/ShapeKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

// What the cab is made of, front to back.
struct CabPlan {
    float front = 0.0f; // z of the front face of the cab body (behind the bonnet)
    float back = 0.0f;  // z of its back
    float floor = 1.0f; // y of its floor
    float roof = 3.0f;  // y of its roof
    float width = 2.5f;
    // The upright lower body ends here and the leaning upper part begins. It must stay below the
    // roof, because cab() divides by the difference.
    float glassBottom = 2.0f; // y where the windscreen starts
};

CabPlan planCab(const TruckData& d, const TruckLook& look) {
    CabPlan c;
    const float nose = d.size.z * 0.5f;
    c.width = d.size.x;
    const float roofs[3] = {d.size.y - 0.55f, d.size.y - 0.25f, d.size.y + 0.05f};
    c.roof = roofs[std::clamp(look.roof, 0, 2)] + look.cabHeight;
    if (look.longNose) {
        c.front = nose - look.bonnet;
        c.floor = 1.05f;
        c.glassBottom = 2.15f;
    } else {
        c.front = nose;
        c.floor = 1.0f;
        c.glassBottom = 1.95f;
    }
    // Cab-overs are as long as the collider says; long noses keep clear of the trailer's nose.
    const float length = look.longNose ? (look.sleeper ? 2.0f : 1.5f)
                                       : (look.sleeper ? std::max(d.cabLength, 2.2f) : 1.7f);
    c.back = c.front - length;
    return c;
}

// What stands on and around the cab and sets one truck's outline apart from another's: a
// sleeper standing above the cab, a roof deflector, fairings behind the cab, a light bar, horns.
void extras(MeshData& g, const CabPlan& c, const TruckLook& look, glm::vec3 paint) {
    const float w = c.width;
    const float len = c.front - c.back;
    float top = c.roof;
    if (look.sleeperHeight > 0.0f) {
        // the bunk's box behind the doors, as wide as the cab and taller
        const float sleeperLen = std::min(1.1f, len * 0.55f);
        const float h = look.sleeperHeight;
        kit::box(g, {0, c.roof + h * 0.5f - 0.02f, c.back + sleeperLen * 0.5f},
                 {w - 0.06f, h + 0.04f, sleeperLen}, paint);
        kit::slantedBox(g, {0, c.roof + h * 0.5f, c.back + sleeperLen + 0.2f}, {w - 0.3f, h, 0.4f},
                        0.35f, paint * 0.9f);
        for (int s = -1; s <= 1; s += 2) // a small window in each side of it
            kit::box(g,
                     {static_cast<float>(s) * (w * 0.5f - 0.02f), c.roof + h * 0.55f,
                      c.back + sleeperLen * 0.5f},
                     {0.03f, std::min(0.3f, h * 0.5f), 0.4f}, tint::kGlass);
        top += h;
    }
    if (look.roofFairing) {
        // a wedge on the roof rising from the windscreen to the back, as tall as a trailer
        const float rise = std::max(0.25f, 3.95f - top);
        kit::slantedBox(g, {0, top + rise * 0.5f, c.back + (len - 0.3f) * 0.5f},
                        {w - 0.6f, rise, len - 0.3f}, len - 0.7f, paint);
        kit::box(g, {0, top + 0.03f, c.back + len * 0.5f}, {w - 0.1f, 0.06f, len - 0.2f},
                 paint * 0.7f);
        top += rise;
    }
    if (look.cabFairings)
        for (int s = -1; s <= 1; s += 2) {
            // extenders closing the gap to the trailer, reaching out past the cab's sides
            const float x = static_cast<float>(s) * (w * 0.5f + 0.06f);
            kit::box(g, {x, (c.floor + top) * 0.5f, c.back + 0.05f}, {0.08f, top - c.floor, 0.5f},
                     paint * 0.85f);
        }
    if (look.lightBar) {
        // spot lights on a bar standing on posts over the windscreen
        const float y = top + 0.32f;
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {static_cast<float>(s) * (w * 0.5f - 0.25f), top + 0.16f, c.front - 0.4f},
                     {0.06f, 0.32f, 0.06f}, tint::kBlack);
        kit::box(g, {0, y, c.front - 0.4f}, {w - 0.3f, 0.08f, 0.1f}, tint::kBlack);
        for (int i = 0; i < 4; ++i)
            kit::cylinder(
                g, {(static_cast<float>(i) - 1.5f) * (w - 0.7f) / 3.0f, y + 0.15f, c.front - 0.36f},
                Axis::Z, 0.12f, 0.12f, tint::kHeadLight, 10);
    }
    if (look.horns)
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 2; ++i)
                kit::cylinder(g,
                              {static_cast<float>(s) * (0.25f + 0.14f * static_cast<float>(i)),
                               top + 0.1f, c.front - 0.55f - 0.1f * static_cast<float>(i)},
                              Axis::Z, 0.06f, 0.55f + 0.2f * static_cast<float>(i), tint::kChrome,
                              8);
}

void cab(MeshData& g, const CabPlan& c, const TruckLook& look, glm::vec3 paint) {
    const float len = c.front - c.back;
    const float w = c.width;
    const float height = c.roof - c.floor;
    const float mid = (c.front + c.back) * 0.5f;
    // the body, its front face slightly leaning back above the glass line
    kit::box(g, {0, (c.floor + c.glassBottom) * 0.5f, mid}, {w, c.glassBottom - c.floor, len},
             paint);
    kit::slantedBox(g, {0, (c.glassBottom + c.roof) * 0.5f, mid - 0.08f},
                    {w - 0.04f, c.roof - c.glassBottom, len - 0.16f}, 0.18f, paint);
    // windscreen and side windows: dark glass with the sky in its upper part
    const float zf = c.front - 0.08f + 0.005f; // front face at the glass line
    const float top = c.roof - 0.18f;
    const float lean = 0.18f * (top - c.glassBottom) / (c.roof - c.glassBottom);
    kit::panel(g, {-w * 0.46f, c.glassBottom + 0.08f, zf + 0.01f},
               {w * 0.46f, c.glassBottom + 0.08f, zf + 0.01f}, {w * 0.46f, top, zf - lean + 0.01f},
               {-w * 0.46f, top, zf - lean + 0.01f}, tint::kGlass, tint::kGlassSky);
    const float sideTop = std::min(top, c.glassBottom + 0.85f);
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * (w * 0.5f - 0.02f + 0.01f);
        const float z0 = c.front - 0.25f, z1 = c.front - std::min(1.05f, len - 0.3f);
        if (s > 0)
            kit::panel(g, {x, c.glassBottom + 0.05f, z0}, {x, c.glassBottom + 0.05f, z1},
                       {x, sideTop, z1}, {x, sideTop, z0}, tint::kGlass, tint::kGlassSky);
        else
            kit::panel(g, {x, c.glassBottom + 0.05f, z1}, {x, c.glassBottom + 0.05f, z0},
                       {x, sideTop, z0}, {x, sideTop, z1}, tint::kGlass, tint::kGlassSky);
        // door seam and handle
        kit::box(g, {x, (c.floor + c.glassBottom) * 0.5f, z1 - 0.02f},
                 {0.03f, c.glassBottom - c.floor - 0.1f, 0.03f}, paint * 0.6f);
        kit::box(g, {x + 0.01f * static_cast<float>(s), c.glassBottom - 0.25f, z0 - 0.2f},
                 {0.03f, 0.05f, 0.25f}, tint::kChrome);
        // the band along the side
        kit::box(g, {x, c.floor + 0.35f, mid}, {0.03f, 0.16f, len - 0.1f}, look.stripe);
        // mirror on an arm, level with the windscreen
        const float mx = static_cast<float>(s) * (w * 0.5f + 0.32f);
        kit::box(
            g, {static_cast<float>(s) * (w * 0.5f + 0.15f), c.glassBottom + 0.45f, c.front - 0.15f},
            {0.32f, 0.04f, 0.04f}, tint::kBlack);
        kit::box(g, {mx, c.glassBottom + 0.35f, c.front - 0.15f}, {0.06f, 0.55f, 0.22f},
                 tint::kBlack);
        kit::box(g, {mx, c.glassBottom + 0.35f, c.front - 0.115f}, {0.05f, 0.48f, 0.01f},
                 tint::kGlassSky);
    }
    if (c.roof - c.glassBottom > 1.2f) {
        // a high roof: a fairing sweeping up from the windscreen's top
        kit::slantedBox(g, {0, c.roof + 0.06f, mid - 0.25f}, {w - 0.2f, 0.12f, len - 0.6f}, 0.0f,
                        paint * 0.92f);
    }
    extras(g, c, look, paint);
    if (look.visor)
        kit::slantedBox(g, {0, top + 0.08f, zf - lean + 0.12f}, {w - 0.1f, 0.06f, 0.3f}, 0.0f,
                        paint * 0.8f);
    for (int i = 0; i < look.roofLights; ++i) {
        const float x =
            (static_cast<float>(i) - 0.5f * static_cast<float>(look.roofLights - 1)) *
            std::min(0.35f, (w - 0.6f) / static_cast<float>(std::max(1, look.roofLights)));
        kit::box(g, {x, c.roof + 0.07f, c.front - 0.3f}, {0.14f, 0.1f, 0.1f}, tint::kAmber);
    }
    // the cab's back wall, a shade darker, and a lamp over it
    kit::box(g, {0, (c.floor + c.roof) * 0.5f, c.back - 0.01f}, {w - 0.1f, height - 0.1f, 0.03f},
             paint * 0.75f);
}

// Grille (and, for a cab-over, its head lights) on a face at z = `at`, `width` across,
// from y0 to y1.
void front(MeshData& g, float at, float width, float y0In, float y1, const TruckLook& look,
           glm::vec3 paint) {
    const glm::vec3 trim = look.chrome ? tint::kChrome : paint * 0.55f;
    float y0 = y0In;
    // grille: a dark opening behind bars, in a frame
    const float shares[3] = {0.62f, 0.86f, 0.7f}; // slim, wide, tall
    const float gw =
        width * (shares[static_cast<int>(look.grille)] + (look.longNose ? 0.1f : 0.0f));
    if (look.grille == TruckLook::Grille::Tall) y0 -= (y1 - y0) * 0.25f;
    kit::box(g, {0, (y0 + y1) * 0.5f, at + 0.01f}, {gw, y1 - y0, 0.04f}, tint::kBlack);
    const int bars = look.longNose ? 8 : 5;
    for (int i = 0; i < bars; ++i) {
        const float y = y0 + (y1 - y0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        kit::box(g, {0, y, at + 0.04f}, {gw, 0.035f, 0.03f}, trim);
    }
    for (int s = -1; s <= 1; s += 2)
        kit::box(g, {static_cast<float>(s) * (gw * 0.5f + 0.03f), (y0 + y1) * 0.5f, at + 0.04f},
                 {0.06f, y1 - y0 + 0.06f, 0.05f}, trim);
    kit::box(g, {0, y1 + 0.03f, at + 0.04f}, {gw + 0.12f, 0.06f, 0.05f}, trim);
    kit::box(g, {0, y0 - 0.03f, at + 0.04f}, {gw + 0.12f, 0.06f, 0.05f}, trim);
    if (look.longNose) return;
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * (width * 0.5f - 0.22f);
        kit::box(g, {x, y0 + 0.02f, at + 0.05f}, {0.34f, 0.18f, 0.04f}, tint::kHeadLight);
        kit::box(g, {static_cast<float>(s) * (width * 0.5f - 0.04f), y0 + 0.02f, at + 0.03f},
                 {0.07f, 0.12f, 0.04f}, tint::kAmber);
    }
}

// The bumper across the front, its face at z = `nose`, its middle at height `y`: a plain bar,
// a deep one down to the ground, a bull bar of tubes up over the lights, or a low air dam.
void bumper(MeshData& g, const TruckLook& look, float nose, float width, float y, glm::vec3 trim) {
    switch (look.bumper) {
    case TruckLook::Bumper::Plain:
        kit::box(g, {0, y, nose - 0.1f}, {width, 0.3f, 0.2f}, trim);
        break;
    case TruckLook::Bumper::Deep:
        kit::box(g, {0, y - 0.1f, nose - 0.1f}, {width, 0.5f, 0.2f}, trim);
        kit::box(g, {0, y - 0.38f, nose - 0.15f}, {width - 0.3f, 0.08f, 0.1f}, tint::kBlack);
        break;
    case TruckLook::Bumper::BullBar: {
        kit::box(g, {0, y, nose - 0.1f}, {width, 0.3f, 0.2f}, trim);
        const glm::vec3 tube = look.chrome ? tint::kChrome : tint::kSteel;
        for (float x : {-0.55f, -0.2f, 0.2f, 0.55f})
            kit::box(g, {x * width, y + 0.55f, nose + 0.03f}, {0.07f, 0.85f, 0.07f}, tube);
        kit::box(g, {0, y + 0.95f, nose + 0.03f}, {width * 1.2f, 0.07f, 0.07f}, tube);
        kit::box(g, {0, y + 0.45f, nose + 0.03f}, {width * 1.2f, 0.07f, 0.07f}, tube);
        break;
    }
    case TruckLook::Bumper::Spoiler:
        kit::box(g, {0, y, nose - 0.1f}, {width, 0.3f, 0.2f}, trim);
        kit::slantedBox(g, {0, y - 0.3f, nose - 0.2f}, {width + 0.04f, 0.3f, 0.3f}, -0.12f,
                        look.chrome ? tint::kBlack : trim * 0.8f);
        break;
    }
}

// Where the steps up to the doors run along the truck (z, back to front): under the door of a
// long nose, which stands behind its front wheels; just ahead of the front wheels of a
// cab-over, whose door stands over them.
struct StepSpan {
    float back = 0.0f, front = 0.0f;
};

// Used twice: steps() draws the treads from the span, and the fuel tanks later keep behind it.
StepSpan planSteps(const TruckData& d, const CabPlan& c, const TruckLook& look) {
    constexpr float kLength = 0.45f;
    // A truck without axles takes this branch as well, which keeps axles.front() below from being
    // read on an empty list.
    if (look.longNose || d.axles.empty())
        return {c.front - 0.8f - kLength * 0.5f, c.front - 0.8f + kLength * 0.5f};
    // With the front axle at 2.0, a wheel radius of 0.5 and a 6 m truck, the steps start at 2.55.
    // Their full length would reach 3.0, so they are cut at 2.95 to stay behind the nose.
    const float back = d.axles.front().z + d.wheelRadius + 0.05f;
    return {back, std::min(back + kLength, d.size.z * 0.5f - 0.05f)};
}

void steps(MeshData& g, const StepSpan& span, float width) {
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 2; ++k)
            kit::box(g,
                     {static_cast<float>(s) * (width * 0.5f - 0.1f),
                      0.45f + 0.3f * static_cast<float>(k), (span.back + span.front) * 0.5f},
                     {0.25f, 0.05f, span.front - span.back}, tint::kSteel);
}

} // namespace

MeshData truckGeometry(const TruckData& d, const TruckLook& look, glm::vec3 paint) {
    MeshData g;
    const float nose = d.size.z * 0.5f, tail = -d.size.z * 0.5f;
    const float w = d.size.x;
    const glm::vec3 trim = look.chrome ? tint::kChrome : tint::kBlack;
    // frame rails, cross members and the fifth wheel on its plate
    const float railTop = d.frameHeight - 0.05f;
    for (int s = -1; s <= 1; s += 2)
        kit::box(
            g, {static_cast<float>(s) * 0.45f, railTop - 0.15f, (nose - 0.3f + tail + 0.1f) * 0.5f},
            {0.16f, 0.3f, nose - 0.3f - tail - 0.1f}, tint::kBlack);
    kit::box(g, {0, d.hitch.y - 0.12f, d.hitch.z}, {1.2f, 0.12f, 1.3f}, tint::kSteel);
    kit::cylinder(g, {0, d.hitch.y - 0.04f, d.hitch.z}, Axis::Y, 0.6f, 0.06f, tint::kBlack, 16);
    // rear lights and the bar they sit on
    kit::box(g, {0, 0.8f, tail + 0.08f}, {w - 0.2f, 0.14f, 0.1f}, tint::kBlack);
    for (int s = -1; s <= 1; s += 2)
        kit::box(g, {static_cast<float>(s) * (w * 0.5f - 0.3f), 0.8f, tail + 0.02f},
                 {0.3f, 0.12f, 0.04f}, tint::kTailLight);

    const CabPlan c = planCab(d, look);
    cab(g, c, look, paint);
    const StepSpan stepSpan = planSteps(d, c, look);
    steps(g, stepSpan, w);
    if (look.longNose) {
        // the bonnet over the engine, narrower than the cab, with wings over the front wheels
        const float len = nose - c.front - 0.1f;
        const float bw = w * (look.grille == TruckLook::Grille::Wide ? 0.74f : 0.62f);
        const float mid = c.front + len * 0.5f;
        // The bonnet stands `bonnetHeight` above its foot; a sloping one keeps its full height
        // at the cab only and falls away in steps towards the grille.
        const float hood = look.bonnetHeight;
        const float slope = std::clamp(look.bonnetSlope, 0.0f, 1.0f);
        const float low = hood * (1.0f - 0.35f * slope);
        kit::slantedBox(g, {0, 1.05f + low * 0.5f, mid}, {bw, low, len}, 0.1f, paint);
        if (slope > 0.0f)
            for (int i = 1; i <= 2; ++i) {
                const float part = len * (1.0f - 0.3f * static_cast<float>(i));
                const float h = low + (hood - low) * static_cast<float>(i) * 0.5f;
                kit::box(g, {0, 1.05f + h * 0.5f, c.front + part * 0.5f}, {bw - 0.02f, h, part},
                         paint);
            }
        kit::box(g, {0, 1.05f + hood + 0.01f, c.front + len * 0.3f}, {bw - 0.1f, 0.04f, len * 0.5f},
                 paint * 0.85f);
        for (int s = -1; s <= 1; s += 2) {
            const float x = static_cast<float>(s) * (w * 0.5f - 0.28f);
            kit::slantedBox(g, {x, 1.22f, mid - 0.15f}, {0.56f, 0.3f, len - 0.3f}, 0.25f, paint);
            kit::box(g, {x, 1.05f, mid - 0.15f}, {0.6f, 0.05f, len - 0.2f}, tint::kBlack);
            // head lights in the wings' fronts, indicators beside them
            kit::box(g, {x, 1.25f, mid - 0.15f + (len - 0.3f) * 0.5f + 0.01f},
                     {0.36f, 0.16f, 0.04f}, tint::kHeadLight);
            kit::box(g,
                     {x + static_cast<float>(s) * 0.2f, 1.25f,
                      mid - 0.15f + (len - 0.3f) * 0.5f + 0.01f},
                     {0.06f, 0.12f, 0.04f}, tint::kAmber);
        }
        front(g, nose - 0.1f, bw, 1.15f, 1.05f + low - 0.1f, look, paint);
        bumper(g, look, nose + 0.05f, w, 0.78f, trim);
    } else {
        front(g, nose, w - 0.05f, c.floor + 0.2f, c.glassBottom - 0.12f, look, paint);
        bumper(g, look, nose + 0.16f, w + 0.05f, c.floor - 0.2f, trim);
        // front wheel arches under the cab
        for (int s = -1; s <= 1; s += 2)
            kit::box(g,
                     {static_cast<float>(s) * (w * 0.5f - 0.25f), c.floor - 0.03f,
                      d.axles.empty() ? nose - 1.0f : d.axles.front().z},
                     {0.5f, 0.06f, 1.3f}, tint::kBlack);
    }
    // exhaust stacks behind the cab, and an air intake on a long nose
    const int stacks = std::clamp(look.stacks, 0, 2);
    for (int i = 0; i < stacks; ++i) {
        const float s = stacks == 1 ? 1.0f : (i == 0 ? -1.0f : 1.0f);
        const float x = s * (w * 0.5f - 0.18f);
        const float z = c.back - 0.15f;
        const float top = c.roof + look.sleeperHeight + look.stackHeight;
        kit::cylinder(g, {x, (c.floor + top) * 0.5f, z}, Axis::Y, 0.1f, top - c.floor,
                      look.chrome ? tint::kChrome : tint::kSteel, 10);
        kit::cylinder(g, {x, top + 0.02f, z}, Axis::Y, 0.08f, 0.04f, tint::kBlack, 10);
        kit::box(g, {x, (c.floor + c.roof) * 0.5f, z + 0.1f}, {0.06f, 0.06f, 0.2f}, tint::kBlack);
    }
    // fuel tanks (and a battery box) on the rails, between the front and the driven axles and
    // behind the steps where they stand there
    float gapFront = nose - 1.0f, gapBack = -0.5f;
    if (d.axles.size() >= 2) {
        gapFront = d.axles[0].z - d.wheelRadius - 0.12f;
        gapBack = d.axles[1].z + d.wheelRadius + 0.12f;
    }
    if (stepSpan.front < gapFront + 0.3f) gapFront = std::min(gapFront, stepSpan.back - 0.05f);
    const float tankLen = std::max(0.5f, gapFront - gapBack - 0.15f);
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * (w * 0.5f - 0.35f);
        if (s > 0 || look.sleeper) {
            kit::cylinder(g, {x, 0.78f, (gapFront + gapBack) * 0.5f}, Axis::Z, 0.3f, tankLen,
                          look.chrome ? tint::kChrome : tint::kSteel, 14);
            for (float z : {gapBack + 0.12f, gapFront - 0.12f})
                kit::box(g, {x, 0.78f, z}, {0.66f, 0.66f, 0.05f}, tint::kBlack); // straps
        } else {
            kit::box(g, {x, 0.8f, (gapFront + gapBack) * 0.5f}, {0.55f, 0.5f, tankLen * 0.7f},
                     tint::kBlack);
        }
        if (look.skirts)
            kit::box(
                g, {static_cast<float>(s) * (w * 0.5f - 0.03f), 0.75f, (gapFront + gapBack) * 0.5f},
                {0.04f, 0.55f, gapFront - gapBack}, paint);
    }
    // mudguards over the driven axles
    if (d.axles.size() >= 2) {
        const float z0 = d.axles.back().z - d.wheelRadius - 0.1f;
        const float z1 = d.axles[1].z + d.wheelRadius + 0.1f;
        for (int s = -1; s <= 1; s += 2) {
            const float x = static_cast<float>(s) * d.track * 0.5f;
            kit::box(g, {x, 2.0f * d.wheelRadius + 0.12f, (z0 + z1) * 0.5f},
                     {0.62f, 0.05f, z1 - z0}, tint::kBlack);
            kit::box(g, {x, d.wheelRadius + 0.1f, z0 - 0.02f}, {0.6f, 0.7f, 0.03f}, tint::kRubber);
        }
    }
    return g;
}

void appendTrailerDetails(MeshData& g, int kind, const TrailerData& d) {
    const float front = d.size.z * 0.5f, back = -d.size.z * 0.5f;
    const float w = d.size.x;
    // landing legs just behind the kingpin, with their crank
    const float legZ = d.kingpin.z - 1.6f;
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * 0.85f;
        kit::box(g, {x, d.clearance * 0.5f, legZ}, {0.14f, d.clearance, 0.14f}, tint::kSteel);
        kit::box(g, {x, 0.04f, legZ}, {0.3f, 0.08f, 0.3f}, tint::kBlack);
    }
    kit::box(g, {0, d.clearance * 0.55f, legZ}, {1.7f, 0.06f, 0.06f}, tint::kSteel);
    // mudguards over its wheels, a rear bumper and its lights
    if (!d.axleZ.empty()) {
        const auto [lo, hi] = std::minmax_element(d.axleZ.begin(), d.axleZ.end());
        const float z0 = *lo - d.wheelRadius - 0.15f, z1 = *hi + d.wheelRadius + 0.15f;
        for (int s = -1; s <= 1; s += 2)
            kit::box(g,
                     {static_cast<float>(s) * d.track * 0.5f, 2.0f * d.wheelRadius + 0.12f,
                      (z0 + z1) * 0.5f},
                     {0.62f, 0.05f, z1 - z0}, tint::kBlack);
    }
    kit::box(g, {0, 0.6f, back + 0.15f}, {w - 0.3f, 0.15f, 0.15f}, tint::kBlack);
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * (w * 0.5f - 0.3f);
        kit::box(g, {x, d.clearance - 0.1f, back + 0.02f}, {0.35f, 0.14f, 0.05f}, tint::kTailLight);
        kit::box(g, {x * 0.6f, d.clearance - 0.1f, back + 0.02f}, {0.12f, 0.12f, 0.05f},
                 tint::kAmber);
        // side marker lights along the frame
        for (int i = 0; i < 4; ++i)
            kit::box(g,
                     {static_cast<float>(s) * 0.7f, d.clearance - 0.3f,
                      back + 1.0f + (front - back - 2.0f) * static_cast<float>(i) / 3.0f},
                     {0.03f, 0.08f, 0.12f}, tint::kAmber);
    }
    const float radius = 0.5f * std::min(w, d.size.y - d.clearance);
    const float axisY = d.clearance + radius;
    if (kind == 0 || kind == 1) {
        // saddles under the tank
        for (float z : {front - 1.6f, back + 1.8f})
            kit::box(g, {0, d.clearance + 0.1f, z}, {w * 0.7f, 0.3f, 0.3f}, tint::kSteel);
    }
    if (kind == 0) {
        // ribs round the tank, a walkway along its top and a ladder at its back
        for (int i = 0; i < 6; ++i) {
            const float z = back + 1.3f + (d.size.z - 2.6f) * static_cast<float>(i) / 5.0f;
            kit::cylinder(g, {0, axisY, z}, Axis::Z, radius + 0.03f, 0.08f, tint::kSteel, 20);
        }
        kit::box(g, {0, axisY + radius + 0.06f, -0.2f}, {0.6f, 0.04f, d.size.z - 1.8f},
                 tint::kSteel);
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {static_cast<float>(s) * 0.3f, axisY + radius + 0.45f, -0.2f},
                     {0.04f, 0.04f, d.size.z - 1.8f}, tint::kChrome);
        for (int i = 0; i < 5; ++i) {
            const float z = back + 1.0f + (d.size.z - 2.4f) * static_cast<float>(i) / 4.0f;
            for (int s = -1; s <= 1; s += 2)
                kit::box(g, {static_cast<float>(s) * 0.3f, axisY + radius + 0.25f, z},
                         {0.04f, 0.4f, 0.04f}, tint::kChrome);
            kit::cylinder(g, {0, axisY + radius + 0.02f, z + 0.5f}, Axis::Y, 0.22f, 0.12f,
                          tint::kSteel, 12); // hatches
        }
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {static_cast<float>(s) * 0.25f, axisY, back - 0.05f},
                     {0.05f, 2.0f * radius, 0.05f}, tint::kChrome);
        for (int i = 0; i < 6; ++i)
            kit::box(g,
                     {0, d.clearance + 0.2f + (2.0f * radius - 0.2f) * static_cast<float>(i) / 5.0f,
                      back - 0.05f},
                     {0.5f, 0.04f, 0.04f}, tint::kChrome);
    } else if (kind == 1) {
        // the gas tank's warning plates and its valve cabinet
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {static_cast<float>(s) * (radius + 0.01f), axisY, 0.0f},
                     {0.02f, 0.5f, 0.7f}, tint::kAmber);
        kit::box(g, {0, axisY, back - 0.02f}, {0.5f, 0.35f, 0.02f}, tint::kAmber);
        kit::box(g, {0, d.clearance - 0.15f, -0.5f}, {1.2f, 0.5f, 1.2f}, tint::kSteel);
    } else {
        // stake pockets along the deck's edges
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 8; ++i)
                kit::box(g,
                         {static_cast<float>(s) * (w * 0.5f + 0.02f), d.clearance + 0.15f,
                          back + 0.6f + (d.size.z - 1.2f) * static_cast<float>(i) / 7.0f},
                         {0.05f, 0.25f, 0.12f}, tint::kSteel);
    }
}

// The cargo alone goes into the name; the trailer's size, which also shapes the mesh, does not.
std::string cargoMeshName(std::string_view cargo) {
    return "haulroad:cargo:" + std::string(cargo);
}

MeshData cargoGeometry(std::string_view cargo, const TrailerData& d) {
    MeshData g;
    const float deck = d.clearance + 0.3f;
    const float length = d.size.z * 0.8f, width = d.size.x * 0.85f;
    const glm::vec3 strap{0.9f, 0.55f, 0.1f};
    float loadHeight = 1.0f;
    auto along = [&](int i, int n) {
        return -length * 0.5f + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    };
    if (cargo == "logs") {
        // a pyramid of trunks between stakes
        const glm::vec3 bark{0.45f, 0.3f, 0.17f};
        const float r = 0.32f;
        int n = 0;
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i) {
                const float x =
                    (static_cast<float>(i) - 0.5f * static_cast<float>(2 - row)) * 2.0f * r;
                kit::cylinder(g, {x, deck + r + static_cast<float>(row) * r * 1.7f, 0}, Axis::Z, r,
                              length, bark * (0.9f + 0.1f * static_cast<float>(n++ % 3)), 10);
                for (float e : {-0.5f, 0.5f}) // the cut ends, lighter
                    kit::cylinder(g, {x, deck + r + static_cast<float>(row) * r * 1.7f, e * length},
                                  Axis::Z, r * 0.85f, 0.02f, glm::vec3(0.8f, 0.65f, 0.42f), 10);
            }
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 4; ++i)
                kit::box(
                    g,
                    {static_cast<float>(s) * (d.size.x * 0.5f - 0.05f), deck + 0.7f, along(i, 4)},
                    {0.1f, 1.4f, 0.1f}, tint::kSteel);
        loadHeight = 1.7f;
    } else if (cargo == "cement" || cargo == "sand") {
        // sacks on pallets
        const glm::vec3 sack =
            cargo == "sand" ? glm::vec3(0.8f, 0.72f, 0.5f) : glm::vec3(0.82f, 0.82f, 0.8f);
        for (int i = 0; i < 4; ++i) {
            const float z = along(i, 4);
            kit::box(g, {0, deck + 0.07f, z}, {width, 0.14f, length / 4.0f - 0.3f},
                     glm::vec3(0.6f, 0.45f, 0.28f));
            for (int layer = 0; layer < 3; ++layer)
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 2; ++k)
                        kit::box(g,
                                 {(static_cast<float>(c) - 1.0f) * width / 3.0f,
                                  deck + 0.14f + 0.14f + 0.27f * static_cast<float>(layer),
                                  z + (static_cast<float>(k) - 0.5f) * (length / 8.0f)},
                                 {width / 3.0f - 0.06f, 0.25f, length / 8.0f - 0.12f},
                                 sack * (0.92f + 0.08f * static_cast<float>((c + k + layer) % 2)));
        }
        loadHeight = 1.0f;
    } else if (cargo == "barrels") {
        const glm::vec3 blue{0.15f, 0.3f, 0.65f};
        for (int i = 0; i < 10; ++i)
            for (int c = 0; c < 3; ++c) {
                const glm::vec3 at{(static_cast<float>(c) - 1.0f) * width / 3.0f, deck + 0.45f,
                                   along(i, 10)};
                kit::cylinder(g, at, Axis::Y, 0.33f, 0.9f, blue, 12);
                kit::cylinder(g, at + glm::vec3(0, 0.46f, 0), Axis::Y, 0.28f, 0.02f, tint::kSteel,
                              12);
            }
        loadHeight = 0.9f;
    } else if (cargo == "cars" || cargo == "car") {
        const int count = cargo == "car" ? 1 : 2;
        const glm::vec3 paints[] = {{0.75f, 0.12f, 0.1f}, {0.15f, 0.35f, 0.75f}};
        for (int i = 0; i < count; ++i) {
            const float z = count == 1 ? 0.0f : along(i, count);
            const glm::vec3 p = paints[(i + (cargo == "car" ? 1 : 0)) % 2];
            kit::box(g, {0, deck + 0.55f, z}, {1.8f, 0.6f, 4.3f}, p);
            kit::slantedBox(g, {0, deck + 1.1f, z - 0.2f}, {1.6f, 0.5f, 2.2f}, 0.3f, p);
            kit::box(g, {0, deck + 1.1f, z - 0.2f}, {1.62f, 0.35f, 1.9f}, tint::kGlass);
            for (int s = -1; s <= 1; s += 2)
                for (float wz : {1.4f, -1.4f})
                    kit::cylinder(g, {static_cast<float>(s) * 0.8f, deck + 0.33f, z + wz}, Axis::X,
                                  0.33f, 0.25f, tint::kRubber, 10);
            kit::box(g, {0, deck + 0.6f, z + 2.16f}, {1.4f, 0.15f, 0.02f}, tint::kHeadLight);
        }
        loadHeight = 1.4f;
    } else {
        // crates, wrapped pallets and bales
        const glm::vec3 color = cargo == "batteries" ? glm::vec3(0.18f)
                                : cargo == "pulp"    ? glm::vec3(0.85f, 0.8f, 0.65f)
                                                     : glm::vec3(0.68f, 0.52f, 0.32f);
        const int n = cargo == "pulp" ? 3 : 5;
        loadHeight = cargo == "pulp" ? 1.3f : 1.1f;
        for (int i = 0; i < n; ++i) {
            const float z = along(i, n);
            kit::box(g, {0, deck + loadHeight * 0.5f, z},
                     {width, loadHeight, length / static_cast<float>(n) - 0.3f}, color);
            // slats on the crates' sides
            for (int s = -1; s <= 1; s += 2)
                for (float y : {0.25f, 0.75f})
                    kit::box(
                        g,
                        {static_cast<float>(s) * (width * 0.5f + 0.01f), deck + loadHeight * y, z},
                        {0.03f, 0.08f, length / static_cast<float>(n) - 0.3f}, color * 0.75f);
        }
    }
    // straps over the load, down to the deck's edges
    for (int i = 0; i < 4; ++i) {
        const float z = along(i, 4);
        const float top = deck + loadHeight + 0.02f;
        kit::box(g, {0, top, z}, {width + 0.04f, 0.02f, 0.06f}, strap);
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {static_cast<float>(s) * (width * 0.5f + 0.03f), (deck + top) * 0.5f, z},
                     {0.02f, top - deck, 0.06f}, strap);
    }
    return g;
}

void appendTankerTank(MeshData& g, const TrailerData& d) {
    const float radius = 0.5f * std::min(d.size.x, d.size.y - d.clearance);
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), {0.0f, d.clearance + radius, -0.2f});
    if (const std::optional<MeshData> tank = gameMesh("Tank"))
        meshes::appendPart(g, *tank,
                           glm::scale(at, {radius * 2.0f, radius * 2.0f, d.size.z - 0.6f}));
}

} // namespace hr
