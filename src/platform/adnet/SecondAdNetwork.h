// The second ad network: the game only asks whether its default placement is ready, and shows
// it, without options and without reading a result.
#pragma once

#include <memory>

namespace hr {

namespace detail {
struct AdHub;
}

class SecondAdNetwork {
  public:
    explicit SecondAdNetwork(std::weak_ptr<detail::AdHub> hub) : hub_(std::move(hub)) {}

    // Ready stays as set (the placement refills at once after a show); never in "no network".
    bool isReady() const;
    // Shows the default placement's card when ready; otherwise nothing happens.
    void show();

    void setReady(bool ready) { ready_ = ready; }
    int shows() const { return shows_; } // adverts actually put on screen

  private:
    std::weak_ptr<detail::AdHub> hub_;
    bool ready_ = false;
    int shows_ = 0;
};

} // namespace hr
