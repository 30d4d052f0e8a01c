/*
 * Connects the game's host calls to static Java methods. registerAll() gives HostCalls one closure
 * per table row, and each closure ends in call(), which parses the signature, finds the class and
 * method, converts the arguments, makes the call and converts the result. The VM pointer must be
 * set before a call is made, since the thread's JNIEnv is fetched through it each time. Failures
 * give an empty result, and any Java exception is cleared on the way out, because most JNI
 * functions must not be called while one is pending.
 */
#include "backends/jni/JniHost.h"

#include "backends/jni/Utf16Text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace eng::jni {

namespace {

JavaVM* s_vm = nullptr;

// FindClass wants class names with slashes, not dots.
constexpr const char* kActivityClass = "com/quelta/QueltaActivity";
constexpr const char* kSdkClass = "com/quelta/GoogleSDK";
constexpr const char* kStringType = "Ljava/lang/String;";

struct HostMethod {
    const char* classPath;
    const char* method;
    const char* signature;
};

// The game's whole use of its host.
constexpr std::array<HostMethod, 9> kHostMethods{{
    {kActivityClass, "languageSelect", "(I)V"},
    {kActivityClass, "showToast", "(Ljava/lang/String;)V"},
    {kActivityClass, "showExitConfirm", "()V"},
    {kSdkClass, "showBanner", "()V"},
    {kSdkClass, "showPauseBanner", "()V"},
    {kSdkClass, "grade", "()V"},
    {kSdkClass, "more", "()V"},
    {kSdkClass, "getSDKPath", "()Ljava/lang/String;"},
    {kSdkClass, "share", "(Ljava/lang/String;)V"},
}};

enum class Kind { Void,
                  Int,
                  String };

struct Signature {
    std::vector<Kind> params;
    Kind result = Kind::Void;
};

// Only the kinds the game passes; anything else is not a call we can make.
std::optional<Signature> parseSignature(const std::string& signature)
{
    // A view into the caller's string, which outlives it here. For "(Ljava/lang/String;)V" the
    // loop starts at 1, matches the 18-character string type, stops at the ')' at index 19 and
    // leaves "V" as the result.
    const std::string_view s = signature;
    if (s.empty() || s.front() != '(') {
        return std::nullopt;
    }
    Signature out;
    std::size_t i = 1;
    while (i < s.size() && s[i] != ')') {
        if (s[i] == 'I') {
            out.params.push_back(Kind::Int);
            ++i;
        } else if (s.substr(i).starts_with(kStringType)) {
            out.params.push_back(Kind::String);
            i += std::string_view(kStringType).size();
        } else {
            return std::nullopt;
        }
    }
    // The text ended without a closing ')'.
    if (i >= s.size()) {
        return std::nullopt;
    }
    const std::string_view result = s.substr(i + 1);
    if (result == "V") {
        out.result = Kind::Void;
    } else if (result == "I") {
        out.result = Kind::Int;
    } else if (result == kStringType) {
        out.result = Kind::String;
    } else {
        return std::nullopt;
    }
    return out;
}

// Clears what the VM has pending; true when there was something.
bool clearException(JNIEnv* env, const std::string& what)
{
    // An empty `what` clears the exception silently; call() does so for failed lookups and
    // conversions, and names the method only when the Java code itself threw.
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    if (!what.empty()) {
        std::fprintf(stderr, "tankgame: the host's %s threw; call skipped\n", what.c_str());
    }
    return true;
}

// Local references made for one call, dropped when it ends whatever happens.
class LocalRefs {
public:
    // The game's thread may stay inside one long native call, where the VM would not free local
    // references by itself, so they would pile up with each host call.
    explicit LocalRefs(JNIEnv* env) : _env(env) {}
    ~LocalRefs()
    {
        for (jobject ref : _refs) {
            _env->DeleteLocalRef(ref);
        }
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;

    template <typename T>
    T keep(T ref)
    {
        // Null is passed through but not stored, so callers can wrap a JNI call directly and test
        // the result.
        if (ref != nullptr) {
            _refs.push_back(ref);
        }
        return ref;
    }

private:
    JNIEnv* _env;
    std::vector<jobject> _refs;
};

JNIEnv* currentEnv()
{
    // GetEnv fails on a thread that is not attached to the VM, and that becomes null here. The
    // pointer belongs to one thread, so it is not cached.
    JNIEnv* env = nullptr;
    if (s_vm == nullptr || s_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return nullptr;
    }
    return env;
}

} // namespace

void JniHost::setVm(JavaVM* vm) { s_vm = vm; }

JavaVM* JniHost::vm() { return s_vm; }

void JniHost::registerAll()
{
    HostCalls& host = *HostCalls::getInstance();
    for (const HostMethod& m : kHostMethods) {
        const std::string classPath = m.classPath;
        const std::string method = m.method;
        const std::string signature = m.signature;
        // The closure owns copies of the three strings, because it outlives this loop's locals.
        host.registerMethod(classPath, method, signature, [classPath, method, signature](const HostCalls::Args& args) {
            return call(classPath, method, signature, args);
        });
    }
}

HostCalls::Result JniHost::call(const std::string& classPath, const std::string& method,
                                const std::string& signature, const HostCalls::Args& args)
{
    JNIEnv* env = currentEnv();
    const std::optional<Signature> sig = parseSignature(signature);
    // Off the game's thread there is no JNIEnv: the call is skipped, never attached.
    if (env == nullptr || !sig || sig->params.size() != args.size()) {
        return {};
    }
    LocalRefs refs(env);
    const jclass cls = refs.keep(env->FindClass(classPath.c_str()));
    if (cls == nullptr) {
        // A failed FindClass leaves an exception pending, which has to go before the next JNI
        // call.
        clearException(env, "");
        return {};
    }
    const jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (id == nullptr) {
        clearException(env, "");
        return {};
    }
    // One jvalue per argument, in signature order. The size check above makes indexing params with
    // i valid.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (sig->params[i] == Kind::Int) {
            // get_if gives null when the argument holds another type, so a mismatch with the
            // signature ends the call before Java is reached.
            const int* v = std::get_if<int>(&args[i]);
            if (v == nullptr) {
                return {};
            }
            values[i].i = *v;
        } else {
            const std::string* v = std::get_if<std::string>(&args[i]);
            if (v == nullptr) {
                return {};
            }
            // Kept in refs at once, so the early returns further down the loop also release
            // strings already made.
            values[i].l = refs.keep(toJava(env, *v));
            if (values[i].l == nullptr) {
                clearException(env, "");
                return {};
            }
        }
    }
    const std::string what = classPath + "." + method;
    switch (sig->result) {
    case Kind::Void:
        env->CallStaticVoidMethodA(cls, id, values.data());
        clearException(env, what);
        return {};
    case Kind::Int: {
        const jint r = env->CallStaticIntMethodA(cls, id, values.data());
        // The returned number means nothing if the method threw, so the exception is checked
        // before it is used.
        if (clearException(env, what)) {
            return {};
        }
        return static_cast<int>(r);
    }
    case Kind::String: {
        const auto r = static_cast<jstring>(refs.keep(env->CallStaticObjectMethodA(cls, id, values.data())));
        // clearException comes first so that it runs even when r is null, as it is after a throw.
        if (clearException(env, what) || r == nullptr) {
            return {};
        }
        // The text is copied out before refs is destroyed and deletes r.
        return toUtf8(env, r);
    }
    }
    return {};
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text)
{
    if (text == nullptr) {
        return {};
    }
    // Counts UTF-16 units, not characters: one outside the BMP counts as two.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring JniHost::toJava(JNIEnv* env, const std::string& text)
{
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text does not end it. The result is a
    // new local reference that the caller must drop, or null with an exception pending.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

} // namespace eng::jni
