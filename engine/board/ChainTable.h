#pragma once

#include "board/TuqMove.h"

constexpr int MAX_CHAINS = 300;
constexpr int MAX_CHAIN_LIBERTIES = 5;   // a liberty count of 5 means five or more

// One chain. Its stones form a circular list through TuqPosition::nextStone.
struct TuqChain {
    int stones;          // number of stones
    int anchor;          // stone at which the chain was created; 0 once captured or absorbed
    int libertyCount;    // capped at 5
    int liberties[MAX_CHAIN_LIBERTIES];  // all of them below 5, five of them at 5; order matters to the queries
    int partner;         // an anchor of the capturing-race partner chain; 0 none
};

// The chains of a position with a stack of released ids and the chain id of every stone.
struct ChainTable {
    int chainsUsed;              // next never-used chain id
    int freeTop;                 // entries on the free stack
    TuqChain chains[MAX_CHAINS];
    int freeIds[MAX_CHAINS];
    int chainOf[BOARD_CELLS];    // stale for empty cells

    ChainTable() : chainsUsed(0), freeTop(0), chains{}, freeIds{}, chainOf{} {}
};
