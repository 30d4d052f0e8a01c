/*
 * Keeps a table of host functions keyed by class path, method and signature together, so overloads
 * differing only in signature stay separate. call() goes through find().
 */
#include "engine/app/HostCalls.h"

namespace eng {

HostCalls* HostCalls::getInstance()
{
    static HostCalls instance;
    return &instance;
}

void HostCalls::registerMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, Handler handler)
{
    _methods[{classPath, method, signature}] = std::move(handler);
}

const HostCalls::Handler* HostCalls::find(const std::string& classPath, const std::string& method,
                                          const std::string& signature) const
{
    const auto it = _methods.find({classPath, method, signature});
    // An empty handler counts as unknown, since invoking it would throw. The pointer refers into
    // the map and dies with unregisterAll().
    return it != _methods.end() && it->second ? &it->second : nullptr;
}

HostCalls::Result HostCalls::call(const std::string& classPath, const std::string& method,
                                  const std::string& signature, const Args& args) const
{
    const Handler* handler = find(classPath, method, signature);
    return handler != nullptr ? (*handler)(args) : Result{};
}

} // namespace eng
