#pragma once

namespace fd {

class Random {
  public:
    virtual ~Random() = default;
    virtual void seedFromClock() = 0;
    // A number in [0, 1).
    virtual double next() = 0;
};

}  // namespace fd
