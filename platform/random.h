#pragma once
// The game's one random source. Each draw takes one uniform single-precision
// value v in [0, 1], both ends possible; a draw in [a, b] is a + (b - a) * v in
// single precision. One value per draw, so a list of values replays a game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace ne {

// The 64-bit Mersenne twister: the very numbers of std::mt19937_64 for the
// same seed, with the draw small enough to sit inline in each caller (the
// standard one is a call, and a month's draws cost as much as its rules).
class Twister64 {
public:
    static constexpr size_t kSize = 312;
    explicit Twister64(uint64_t seed = 5489u) { this->seed(seed); }
    void seed(uint64_t seed);
    uint64_t operator()() {
        if (next_ >= kSize) refill();
        uint64_t z = state_[next_++];
        z ^= (z >> 29) & 0x5555555555555555u;
        z ^= (z << 17) & 0x71d67fffeda60000u;
        z ^= (z << 37) & 0xfff7eee000000000u;
        z ^= z >> 43;
        return z;
    }

private:
    void refill();
    std::array<uint64_t, kSize> state_;
    size_t next_ = kSize;
};

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void reseed(uint64_t seed) { gen_.seed(seed); }
    // Values returned, in order, before the generator is used again.
    void queue(float v) { scripted_.push_back(v); }
    size_t queued() const { return scripted_.size(); }

    // Uniform in [0, 1]. Here in the header: a month makes some twenty-five
    // draws, and the calls around each cost as much as the generator.
    float value() {
        ++draws_;
        if (!scripted_.empty()) return scripted_value();
        // 2^24 + 1 equally likely steps so that both 0 and 1 can come up; a
        // step is below 2^25, so its 32-bit conversion is exact.
        constexpr uint64_t steps = (1u << 24) + 1;
        const auto k = static_cast<int32_t>(gen_() % steps);
        return static_cast<float>(k) / static_cast<float>(1u << 24);
    }
    // Uniform in [a, b].
    float range(float a, float b) {
        float v = value();
        return a + (b - a) * v;
    }

    uint64_t draws() const { return draws_; }

private:
    float scripted_value();
    Twister64 gen_;
    std::deque<float> scripted_;
    uint64_t draws_ = 0;
};

}  // namespace ne
