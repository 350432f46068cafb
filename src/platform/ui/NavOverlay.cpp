#include "platform/ui/NavOverlay.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <imgui.h>
#include <string>

namespace hr {

namespace {
glm::vec2 flat(glm::vec3 p) {
    return {p.x, p.z};
}
constexpr float kMapMetresPerPixel = 2.2f; // reference pixels
constexpr float kMapRadius = 92.0f;
// On a phone the widgets grow to a finger's size; the map and the arrow, which no finger
// touches, keep about the size they had, clear of the coin counter and the horn.
constexpr float kCompactShrink = 0.65f;
} // namespace

glm::vec2 driverView(glm::vec3 world, glm::vec3 truck, float heading) {
    const glm::vec2 d = flat(world) - flat(truck);
    const float c = std::cos(heading), s = std::sin(heading);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

float arrowTurn(glm::vec2 dir, float heading) {
    return std::atan2(dir.x, dir.y) - heading;
}

void NavOverlay::draw(ImDrawList& list, const UiFonts& fonts, const CanvasTransform& canvas,
                      glm::vec3 truck, float heading) const {
    const float s = canvas.compact ? canvas.scale * kCompactShrink : canvas.scale;
    // the small map sits on the right edge, clear of the pedals and the top bar
    const glm::vec2 center(canvas.windowSize.x - 112.0f * s,
                           canvas.windowSize.y * 0.5f - 20.0f * s);
    const float radius = kMapRadius * s;
    const float pxPerMetre = s / kMapMetresPerPixel;
    auto toMap = [&](glm::vec3 w) {
        // heading up: the truck's forward goes to the top of the map, its right to the right
        const glm::vec2 v = driverView(w, truck, heading);
        return glm::vec2(center.x + v.x * pxPerMetre, center.y - v.y * pxPerMetre);
    };
    const ImVec2 ic(center.x, center.y);
    list.AddCircleFilled(ic, radius, IM_COL32(30, 42, 36, 190), 48);
    auto drawLines = [&](const std::vector<glm::vec3>& line, ImU32 color, float width) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const glm::vec2 a = toMap(line[i]), b = toMap(line[i + 1]);
            const int pieces = std::max(1, static_cast<int>(glm::distance(a, b) / (8.0f * s)));
            for (int k = 0; k < pieces; ++k) {
                const glm::vec2 p0 =
                    glm::mix(a, b, static_cast<float>(k) / static_cast<float>(pieces));
                const glm::vec2 p1 =
                    glm::mix(a, b, static_cast<float>(k + 1) / static_cast<float>(pieces));
                if (glm::distance(p0, center) > radius - width ||
                    glm::distance(p1, center) > radius - width)
                    continue;
                list.AddLine(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y), color, width);
            }
        }
    };
    // Water first, in small cells so that none of it spills past the map's rim.
    const float cell = 6.0f * s;
    for (const auto& area : water_) {
        if (area.size() < 3) continue;
        std::vector<glm::vec2> outline;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : area) {
            outline.push_back(toMap(p));
            lo = glm::min(lo, outline.back());
            hi = glm::max(hi, outline.back());
        }
        lo = glm::max(lo, center - radius);
        hi = glm::min(hi, center + radius);
        auto inside = [&](glm::vec2 q) {
            // convex outline, either winding: q is on the same side of every edge
            float sign = 0.0f;
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
                if (cross * sign < 0.0f) return false;
                if (cross != 0.0f) sign = cross;
            }
            return true;
        };
        for (float y = lo.y; y < hi.y; y += cell)
            for (float x = lo.x; x < hi.x; x += cell) {
                const glm::vec2 q(x + cell * 0.5f, y + cell * 0.5f);
                if (glm::distance(q, center) > radius - cell * 0.7f || !inside(q)) continue;
                list.AddRectFilled(ImVec2(x, y), ImVec2(x + cell, y + cell),
                                   IM_COL32(50, 110, 190, 235));
            }
    }
    for (const auto& road : roads_)
        drawLines(road, IM_COL32(175, 175, 165, 230), 4.0f * s);
    drawLines(route_, IM_COL32(60, 170, 255, 255), 5.0f * s);
    if (!route_.empty()) {
        glm::vec2 goal = toMap(route_.back());
        const glm::vec2 off = goal - center;
        if (glm::length(off) > radius - 8.0f * s)
            goal = center + glm::normalize(off) * (radius - 8.0f * s);
        list.AddCircleFilled(ImVec2(goal.x, goal.y), 7.0f * s, IM_COL32(60, 220, 90, 255), 16);
        list.AddCircle(ImVec2(goal.x, goal.y), 7.0f * s, IM_COL32(255, 255, 255, 255), 16,
                       2.0f * s);
    }
    list.AddCircle(ic, radius, IM_COL32(255, 255, 255, 200), 48, 3.0f * s);
    // the truck: a triangle pointing up
    const float t = 9.0f * s;
    list.AddTriangleFilled(ImVec2(ic.x, ic.y - t), ImVec2(ic.x + t * 0.7f, ic.y + t * 0.7f),
                           ImVec2(ic.x - t * 0.7f, ic.y + t * 0.7f), IM_COL32(255, 200, 40, 255));

    if (!arrow_ || route_.empty()) return;
    // the arrow over the picture, turned from the truck's heading to the way to go
    const float a = arrowTurn(*arrow_, heading);
    // over the small map, clear of the game's clock at the top
    const glm::vec2 ac(center.x, center.y - radius - 52.0f * s);
    const float L = 34.0f * s;
    auto rot = [&](float x, float y) {
        return ImVec2(ac.x + x * std::cos(a) - y * std::sin(a),
                      ac.y + x * std::sin(a) + y * std::cos(a));
    };
    const ImVec2 tip = rot(0, -L), l = rot(-L * 0.75f, L * 0.1f), r = rot(L * 0.75f, L * 0.1f);
    const ImVec2 bl = rot(-L * 0.32f, L * 0.1f), br = rot(L * 0.32f, L * 0.1f);
    const ImVec2 tl = rot(-L * 0.32f, L * 0.9f), tr = rot(L * 0.32f, L * 0.9f);
    list.AddCircleFilled(ImVec2(ac.x, ac.y), L * 1.25f, IM_COL32(0, 0, 0, 90), 32);
    list.AddTriangleFilled(tip, r, l, IM_COL32(60, 220, 90, 245));
    list.AddQuadFilled(bl, br, tr, tl, IM_COL32(60, 220, 90, 245));
    const float straight = glm::distance(flat(truck), flat(route_.back()));
    const std::string text =
        straight >= 1000.0f ? std::to_string(static_cast<int>(straight / 100.0f) / 10) + "." +
                                  std::to_string(static_cast<int>(straight / 100.0f) % 10) + " km"
                            : std::to_string(static_cast<int>(straight)) + " m";
    // never under the smallest size that reads on a phone
    const float px = canvas.compact
                         ? std::max(20.0f * s, kSmallestTextPoints * canvas.pixelsPerPoint)
                         : 20.0f * s;
    drawTextInRect(list, fonts, text, px,
                   ScreenRect{{center.x - 80.0f * s, center.y + radius + 4.0f * s},
                              {center.x + 80.0f * s, center.y + radius + 4.0f * s + px * 1.3f}},
                   1, IM_COL32(255, 255, 255, 240));
}

} // namespace hr
