#pragma once

// Per-point ownership statistics of one playout object, one record per cell, counted over all
// of its runs. Only board points are ever written; the other cells stay 0.
struct PointStats {
    int balance;        // blackOwned - whiteOwned
    int winnerOwned;    // runs after which the point belonged to the run's winner by offset score
    int blackOwned;     // runs that ended with the point Black's
    int whiteOwned;     // runs that ended with the point White's
    int criticality;    // x 1000; 0 during the first 49 runs, never negative
};

// Runs before criticality is computed at all.
constexpr int CRITICALITY_MIN_RUNS = 50;
