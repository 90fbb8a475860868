#pragma once

#include <atomic>
#include <cstdint>

// Constants of the selection rule and the back-up (32-bit floats, as tuned).
constexpr float EXPLORATION = 0.1f;
constexpr float PRIOR_EQUIVALENCE = 1.5f;       // pseudo-samples of the prior per ln(parent samples)
constexpr float CRITICALITY_WEIGHT = 1.0f;
constexpr float AMAF_EQUIVALENCE = 400.0f;
constexpr float NEW_CHILD_AMAF_SAMPLES = 12.0f;
constexpr float AMAF_AGE = 400.0f;              // plies after which an AMAF mark adds nothing
constexpr float VALUE_DISCOUNT = 0.9f;          // a playout that did not leave the point to the mover
// Pass seeding: a settled pass starts with this prior and value.
constexpr int32_t SETTLED_PASS_PRIOR = 13421773;  // 0.8 x 2^24
constexpr double SETTLED_PASS_VALUE = 0.8;
constexpr uint32_t PASS_SEED_VISITS = 100;
constexpr int PASS_SEED_DEPTH = 3;
// AMAF credit is passed down to grandchildren only through nodes below this many visits.
constexpr uint32_t AMAF_RECURSION_VISITS = 1500;
// Criticality is counted over this many playouts per node.
constexpr uint32_t CRITICALITY_PLAYOUTS = 1000;
// The urgency of a child without a value sample, below every computed urgency.
constexpr int32_t URGENCY_NONE = INT32_MIN;

// The two global search factors, read by every worker's selection and expansion. The exports
// may set them at any time, so they are atomics read with relaxed ordering.
extern std::atomic<float> g_amafWeightFactor;
extern std::atomic<float> g_priorWeightFactor;

inline float AmafWeightFactor() { return g_amafWeightFactor.load(std::memory_order_relaxed); }
inline float PriorWeightFactor() { return g_priorWeightFactor.load(std::memory_order_relaxed); }
inline void SetAmafWeightFactor(float f) { g_amafWeightFactor.store(f, std::memory_order_relaxed); }
inline void SetPriorWeightFactor(float f) { g_priorWeightFactor.store(f, std::memory_order_relaxed); }

// x in fixed point x 2^24 (priors, urgencies), truncated toward zero. Values beyond the
// 32-bit range saturate and NaN gives the lowest value, so any factor stays defined.
int32_t ToPriorFixed(double x);
