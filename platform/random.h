#pragma once
// The game's one random source. Each draw takes one uniform single-precision
// value v in [0, 1], both ends possible; a draw in [a, b] is a + (b - a) * v in
// single precision. One value per draw, so a list of values replays a game.
#include <cstdint>
#include <deque>
#include <random>

namespace ne {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void reseed(uint64_t seed) { gen_.seed(seed); }
    // Values returned, in order, before the generator is used again.
    void queue(float v) { scripted_.push_back(v); }
    size_t queued() const { return scripted_.size(); }

    float value();                 // uniform in [0, 1]
    float range(float a, float b); // uniform in [a, b]

    uint64_t draws() const { return draws_; }

private:
    std::mt19937_64 gen_;
    std::deque<float> scripted_;
    uint64_t draws_ = 0;
};

}  // namespace ne
