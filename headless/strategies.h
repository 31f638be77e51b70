#pragma once
// Scripted players. Each month, between turns, a policy looks at what the
// game shows and presses its controls through a Player; it never sees the
// game's random source. A policy checks what a control would refuse (no cash,
// a loan already open, a job while owning a business, ...) before pressing it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lab {

class Player;

class Strategy {
public:
    virtual ~Strategy() = default;
    virtual void month(Player& p) = 0;
};

// "idle", "saver", "trader", "gambler", "tycoon", "random".
const std::vector<std::string>& strategy_names();
// nullptr for an unknown name. `seed` feeds only the policy's own choices.
std::unique_ptr<Strategy> make_strategy(const std::string& name, uint64_t seed);

}  // namespace lab
