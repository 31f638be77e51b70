#include "platform/random.h"

namespace ne {

namespace {
constexpr size_t kShift = 156;  // the twister's middle distance
constexpr uint64_t kMatrix = 0xb5026f5aa96619e9u;
constexpr uint64_t kUpper = ~uint64_t{0} << 31, kLower = ~kUpper;

// One word of the next state from words i, i + 1 and the one kShift away.
inline uint64_t twist(uint64_t here, uint64_t next, uint64_t far) {
    uint64_t y = (here & kUpper) | (next & kLower);
    // The matrix is added when the low bit is set: a mask, not a branch.
    return far ^ (y >> 1) ^ (kMatrix & (0 - (y & 1)));
}
}  // namespace

void Twister64::seed(uint64_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kSize; ++i) {
        uint64_t prev = state_[i - 1];
        state_[i] = 6364136223846793005u * (prev ^ (prev >> 62)) + i;
    }
    next_ = kSize;
}

void Twister64::refill() {
    uint64_t* x = state_.data();
    size_t k = 0;
    for (; k < kSize - kShift; ++k) x[k] = twist(x[k], x[k + 1], x[k + kShift]);
    for (; k < kSize - 1; ++k) x[k] = twist(x[k], x[k + 1], x[k + kShift - kSize]);
    x[kSize - 1] = twist(x[kSize - 1], x[0], x[kShift - 1]);
    next_ = 0;
}

float Random::scripted_value() {
    float v = scripted_.front();
    scripted_.pop_front();
    if (!(v >= 0.0f)) v = 0.0f;  // also catches NaN
    if (v > 1.0f) v = 1.0f;
    return v;
}

}  // namespace ne
