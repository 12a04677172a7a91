#pragma once
// Outcome of a call into a device or OS service that may be missing where the game runs.

#include <string>
#include <utility>

namespace rf {

/// How a call into a native side ended.
enum class NativeStatus { Ok, Unsupported, Failed };

/// The outcome of a native call without a value: a status and, unless Ok, an error text.
struct NativeCall {
    NativeStatus status = NativeStatus::Ok;
    std::string error;

    /// A call that went through.
    static NativeCall Done() { return {}; }
    /// A call this platform cannot make.
    static NativeCall Unsupported(std::string why) {
        return {NativeStatus::Unsupported, std::move(why)};
    }
    /// A call that was refused or failed.
    static NativeCall Failed(std::string why) { return {NativeStatus::Failed, std::move(why)}; }

    /// True when the call went through.
    bool Ok() const { return status == NativeStatus::Ok; }
    /// The same as Ok().
    explicit operator bool() const { return Ok(); }
};

/// The outcome of a native call that answers a value; the value is meaningful only when Ok.
template <class T>
struct NativeValue : NativeCall {
    T value{};

    /// A call that answered the value.
    static NativeValue Of(T v) {
        NativeValue r;
        r.value = std::move(v);
        return r;
    }
    /// The outcome of a call without value, carried over.
    static NativeValue From(NativeCall call) {
        NativeValue r;
        static_cast<NativeCall&>(r) = std::move(call);
        return r;
    }
};

/// Name of a status as logged ("Ok", "Unsupported", "Failed").
const char* NativeStatusName(NativeStatus status);

}  // namespace rf
