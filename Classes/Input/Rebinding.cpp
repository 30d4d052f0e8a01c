/*
 * Keeps the one installed Rebinding as a plain pointer, not owned, null until set.
 */
#include "Input/Rebinding.h"

namespace {

Rebinding*& installed()
{
    static Rebinding* rebinding = nullptr;
    return rebinding;
}

} // namespace

void Rebinding::set(Rebinding* rebinding) { installed() = rebinding; }

Rebinding* Rebinding::current() { return installed(); }
