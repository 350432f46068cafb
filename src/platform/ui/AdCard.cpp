/*
 * Places the advert card and the banner strips in window pixels, finds the part under a pointer
 * and draws them, all from the current state of the bound AdNetworks. layout stores the canvas and
 * the card's rectangles, which hit tests and drawing share, so it must run before both and again
 * when the canvas changes. Banner rectangles are worked out afresh at each use. A press is
 * remembered from down to up and acts only when both land on the same kind of part.
 */
#include "platform/ui/AdCard.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <imgui.h>
#include <string>

namespace hr {

void AdCard::layout(const CanvasTransform& canvas) {
    canvas_ = canvas;
    const float s = canvas.scale;
    // A smaller window keeps a margin of 10 reference pixels around the card: at scale 1, 900 x
    // 500 gives a half size of 440 x 240.
    const glm::vec2 w = canvas.windowSize;
    // 1040 x 600 reference pixels, or what a phone's screen holds of that
    const glm::vec2 half = glm::min(glm::vec2(520.0f, 300.0f) * s, w * 0.5f - 10.0f * s);
    card_ = {w * 0.5f - half, w * 0.5f + half};
    // 1 for a full card; 240 / 300 = 0.8 in a window 500 high at scale 1. It squeezes vertical
    // offsets, while button and text heights keep their size.
    rows_ = half.y / (300.0f * s);
    // on a phone at least a finger's height
    const float closeHeight = canvas.compact ? 58.0f : 54.0f;
    close_ = {{card_.max.x - 150.0f * s, card_.min.y + 16.0f * s * rows_},
              {card_.max.x - 16.0f * s, card_.min.y + (16.0f * rows_ + closeHeight) * s}};
    // With rows_ at 0.8 and scale 1 the button starts 88 above the card's lower edge and, being 70
    // high, ends 18 above it.
    learn_ = {{w.x * 0.5f - 150.0f * s, card_.max.y - 110.0f * s * rows_},
              {w.x * 0.5f + 150.0f * s, card_.max.y - 110.0f * s * rows_ + 70.0f * s}};
}

std::vector<ScreenRect> AdCard::banners() const {
    std::vector<ScreenRect> out;
    if (!ads_) return out;
    const float s = canvas_.scale;
    const glm::vec2 w = canvas_.windowSize;
    for (const PlacedAdView& v : ads_->placedViews()) {
        // sizes are density-independent pixels: reference pixels here
        const glm::vec2 size = v.size.smart ? glm::vec2(w.x, 50.0f * s)
                                            : glm::vec2(static_cast<float>(v.size.width) * s,
                                                        static_cast<float>(v.size.height) * s);
        // Starts centred at the top edge, so Top changes nothing and Bottom only y. A 320-wide
        // banner at scale 2 in a window 1280 wide is 640 wide and starts at x = 320.
        glm::vec2 at((w.x - size.x) * 0.5f, 0.0f);
        switch (v.position) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            at.y = w.y - size.y;
            break;
        case AdPosition::TopLeft:
            at.x = 0.0f;
            break;
        case AdPosition::TopRight:
            at.x = w.x - size.x;
            break;
        case AdPosition::BottomLeft:
            at = {0.0f, w.y - size.y};
            break;
        case AdPosition::BottomRight:
            at = {w.x - size.x, w.y - size.y};
            break;
        case AdPosition::Center:
            at = (w - size) * 0.5f;
            break;
        }
        out.push_back({at, at + size});
    }
    return out;
}

AdCard::Part AdCard::partAt(glm::vec2 at) const {
    // With a card up the banners are not tested, even where they lie outside it.
    if (visible()) {
        if (close_.contains(at)) return Part::Close;
        if (learn_.contains(at)) return Part::LearnMore;
        return Part::None;
    }
    // Only the kind of part is returned, not which banner was hit.
    for (const ScreenRect& b : banners())
        if (b.contains(at)) return Part::Banner;
    return Part::None;
}

bool AdCard::down(glm::vec2 at) {
    pressed_ = partAt(at);
    // With a card up a press beside its buttons is taken too, so it does not reach what lies
    // behind.
    return visible() || pressed_ == Part::Banner;
}

void AdCard::up(glm::vec2 at) {
    const Part was = pressed_;
    // Cleared before any return, so a press is used up by one release.
    pressed_ = Part::None;
    // The part is looked up anew: sliding off the button cancels the press, and so does a card
    // that appeared or went away in between.
    if (!ads_ || was == Part::None || partAt(at) != was) return;
    if (was == Part::Close) ads_->close();
    if (was == Part::LearnMore) ads_->click();
    if (was == Part::Banner) ads_->clickBanner();
}

void AdCard::draw(ImDrawList& list, const UiFonts& fonts) const {
    if (!ads_) return;
    const float s = canvas_.scale;
    // Drawing order is stacking order: banners first, then the dark layer over the whole window,
    // then the card.
    for (const ScreenRect& b : banners()) {
        list.AddRectFilled(ImVec2(b.min.x, b.min.y), ImVec2(b.max.x, b.max.y),
                           IM_COL32(250, 250, 245, 245));
        list.AddRect(ImVec2(b.min.x, b.min.y), ImVec2(b.max.x, b.max.y), IM_COL32(60, 60, 60, 255));
        drawTextInRect(list, fonts, "Ad  -  Haul more with the premium trucks", 20.0f * s, b, 1,
                       IM_COL32(40, 40, 40, 255));
    }
    const ShownAdvert* ad = ads_->shown();
    if (!ad) return;
    const glm::vec2 w = canvas_.windowSize;
    // a line's place down the card, closer together on a card lower than 600
    auto down = [&](float y) { return card_.min.y + y * s * rows_; };
    list.AddRectFilled(ImVec2(0, 0), ImVec2(w.x, w.y), IM_COL32(0, 0, 0, 200));
    const ImVec2 a(card_.min.x, card_.min.y), b(card_.max.x, card_.max.y);
    list.AddRectFilledMultiColor(a, b, IM_COL32(24, 70, 140, 255), IM_COL32(40, 120, 200, 255),
                                 IM_COL32(20, 150, 120, 255), IM_COL32(16, 60, 110, 255));
    list.AddRect(a, b, IM_COL32(255, 255, 255, 220), 0.0f, 0, 3.0f * s);
    const bool video = ad->rewarded || ad->format == AdFormat::RewardedVideo;
    const std::string kind =
        video ? "Rewarded video" : (ad->format == AdFormat::Second ? "Sponsored" : "Advertisement");
    // This row shares the Close button's height and ends 20 reference pixels left of it (170
    // against 150 from the card's edge).
    drawTextInRect(
        list, fonts, kind, 26.0f * s,
        {{card_.min.x + 24.0f * s, close_.min.y}, {card_.max.x - 170.0f * s, close_.max.y}}, 0,
        IM_COL32(255, 255, 255, 230));
    // In the 900 x 500 window at scale 1 the card starts at y = 10, so down(150) is 10 + 150 * 0.8
    // = 130.
    drawTextInRect(list, fonts, "HAUL BIGGER LOADS", 64.0f * s,
                   {{card_.min.x, down(150.0f)}, {card_.max.x, down(260.0f)}}, 1,
                   IM_COL32(255, 255, 255, 255), true);
    drawTextInRect(list, fonts, "A simulated advert from the game's test network", 22.0f * s,
                   {{card_.min.x, down(270.0f)}, {card_.max.x, down(320.0f)}}, 1,
                   IM_COL32(225, 235, 245, 230));
    if (video) {
        const float left = ad->rewardRemaining();
        // Rounded up, so 4.2 seconds left reads 5 and the count never shows 0 before the reward is
        // earned.
        const std::string line =
            left > 0.0f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                        : "Reward earned - close to go on";
        drawTextInRect(list, fonts, line, 34.0f * s,
                       {{card_.min.x, down(340.0f)}, {card_.max.x, down(400.0f)}}, 1,
                       left > 0.0f ? IM_COL32(255, 230, 120, 255) : IM_COL32(140, 255, 160, 255),
                       true);
        // Keeps the division below from a zero length; such a video shows its text without a bar.
        if (ad->rewardSeconds > 0.0f) {
            // With 12 of 30 seconds left, done is 1 - 0.4 = 0.6. The clamp keeps the fill inside
            // its track.
            const float done = 1.0f - std::clamp(left / ad->rewardSeconds, 0.0f, 1.0f);
            const ImVec2 p0(card_.min.x + 120.0f * s, down(410.0f));
            const ImVec2 p1(card_.max.x - 120.0f * s, down(410.0f) + 16.0f * s);
            list.AddRectFilled(p0, p1, IM_COL32(0, 0, 0, 120), 8.0f * s);
            list.AddRectFilled(p0, ImVec2(p0.x + (p1.x - p0.x) * done, p1.y),
                               IM_COL32(255, 210, 60, 255), 8.0f * s);
        }
    }
    auto button = [&](const ScreenRect& r, const char* text, ImU32 color) {
        list.AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y), color, 10.0f * s);
        drawTextInRect(list, fonts, text, 24.0f * s, r, 1, IM_COL32(255, 255, 255, 255), true);
    };
    // The rectangles drawn are the ones partAt tests, so a button is pressed exactly where it is
    // seen.
    button(close_, "Close  X", IM_COL32(190, 40, 40, 240));
    button(learn_, "Learn more", IM_COL32(30, 150, 80, 240));
}

} // namespace hr
