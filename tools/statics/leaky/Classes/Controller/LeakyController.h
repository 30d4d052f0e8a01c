#pragma once

#include <vector>

// What the check must refuse: state of the battle kept in a class of its own.
class LeakyController {
public:
    static constexpr int kFine = 1;
    static const int kAlsoFine;
    static int spawned;
    static std::vector<int> pool;
    static void reset();
};
