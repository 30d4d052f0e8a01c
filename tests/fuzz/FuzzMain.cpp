// The libFuzzer entry points for the one target this executable was built for.
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace {

const fuzz::Target& chosen()
{
    static const fuzz::Target* target = fuzz::findTarget(TANK_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", TANK_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepare();
    chosen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::runOnce(chosen(), {data, size});
    return 0;
}
