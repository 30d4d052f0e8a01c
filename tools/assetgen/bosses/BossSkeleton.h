#pragma once

#include <string>

namespace assetgen {

// The skeleton file of one boss: bones over the atlas frames and the two movements.
class BossSkeleton {
public:
    struct Sizes {
        int bodyW, bodyH;
        int wingW, wingH;
        int gunW, gunH;
    };
    static std::string json(const std::string& name, int index, const Sizes& sizes);
};

} // namespace assetgen
