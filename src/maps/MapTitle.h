#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maps/ByteSource.h"

namespace fd {

// How many bytes title searches may still read: a pack's searches share one, so a pack whose
// maps all point at one huge world costs a bounded read however many entries it has.
class TitleBudget {
  public:
    explicit TitleBudget(uint64_t bytes) : left_(bytes) {}
    uint64_t left() const { return left_; }
    void spend(uint64_t bytes) { left_ -= bytes < left_ ? bytes : left_; }

  private:
    uint64_t left_;
};

// What all the title searches of one pack may read; maps after that are listed without one.
constexpr uint64_t kPackTitleBytes = uint64_t(16) << 20;
// What one title search reads at most of its entity lump: a world longer than that is listed
// without a title.
constexpr uint64_t kWorldBytes = uint64_t(64) << 10;

// The title of the map whose BSP lies at start, length bytes long, in a file (a loose map, or
// a pack that holds it): the world's "message" in the entity lump, read without the rest of
// the map. Quake's version 29 and Quake II's "IBSP" version 38 are read; nothing for any other
// file, a lump outside the map, entities that do not read, and a world that does not close
// within kWorldBytes or within what the budget has left; what is read is spent from it.
// Control characters become blanks, so a title is one line.
std::optional<std::string> ReadMapTitle(const ByteSource& file, uint64_t start, uint64_t length,
                                        TitleBudget& budget);

}  // namespace fd
