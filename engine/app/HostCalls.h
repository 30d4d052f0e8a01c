#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace eng {

// Static services of the host app, reached by class path, method name and signature
// (for instance "(Ljava/lang/String;)V"). The program registers what its host offers;
// callers look a method up and skip the call when it is not there.
class HostCalls {
public:
    using Arg = std::variant<int, std::string>;
    using Args = std::vector<Arg>;
    using Result = std::variant<std::monostate, int, std::string>;
    using Handler = std::function<Result(const Args&)>;

    static HostCalls* getInstance();

    // Replaces any handler already registered under the same three names.
    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, Handler handler);
    void unregisterAll() { _methods.clear(); }
    void unregisterMethod(const std::string& classPath, const std::string& method, const std::string& signature)
    {
        _methods.erase({classPath, method, signature});
    }

    // Null when the class, the method or the signature is unknown.
    const Handler* find(const std::string& classPath, const std::string& method,
                        const std::string& signature) const;

    // Looks up and calls; an unknown method does nothing and returns an empty result.
    Result call(const std::string& classPath, const std::string& method, const std::string& signature,
                const Args& args = {}) const;

private:
    HostCalls() = default;

    std::map<std::tuple<std::string, std::string, std::string>, Handler> _methods;
};

} // namespace eng
