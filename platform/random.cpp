#include "platform/random.h"

#include <cmath>

namespace ne {

float Random::value() {
    ++draws_;
    if (!scripted_.empty()) {
        float v = scripted_.front();
        scripted_.pop_front();
        if (!(v >= 0.0f)) v = 0.0f;  // also catches NaN
        if (v > 1.0f) v = 1.0f;
        return v;
    }
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come up.
    constexpr uint64_t steps = (1u << 24) + 1;
    uint64_t k = gen_() % steps;
    return static_cast<float>(k) / static_cast<float>(1u << 24);
}

float Random::range(float a, float b) {
    float v = value();
    return a + (b - a) * v;
}

}  // namespace ne
