#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

// One reader the fuzzers drive: any bytes at all must be handled without a crash,
// undefined behaviour, a hang or an allocation without bound.
struct Target {
    std::string_view name;
    // Generated asset files with these endings seed its corpus ("" for none).
    std::string_view seedEndings;
    void (*run)(std::span<const std::uint8_t> input);
};

std::span<const Target> targets();
const Target* findTarget(std::string_view name);

// Engine singletons and a scratch data folder the targets share; made once per process.
void prepare();
void cleanUp();
// One input through one target, with the problem lists emptied first.
void runOnce(const Target& target, std::span<const std::uint8_t> input);

} // namespace fuzz
