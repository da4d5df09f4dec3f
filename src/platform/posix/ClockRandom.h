/*
 * Random numbers from a 64-bit Mersenne Twister that can be seeded from the clock.
 */
#pragma once

#include <random>

#include "core/services/Random.h"

namespace fd {

class ClockRandom : public Random {
  public:
    void seedFromClock() override;
    double next() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace fd
