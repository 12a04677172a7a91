#pragma once
// The outcome of an operation that reads outside input: its value, or a message that says what
// was wrong with the input.
//
// The rule for failures:
// - Input from outside the program (files, assets, peers, players, settings, the environment) can
//   be wrong at any time, so an operation that reads it reports a fault in it as a Result that
//   the caller must look at; the message names what was read and what was wrong, fit for the log.
// - Exceptions are for programming errors (a broken precondition the caller could have checked:
//   a key of the wrong length from code, reading the value of a failure) and for loads that end
//   the run (a configuration the run cannot start with, a scene that does not load).
// Other shapes for the same job predate this one and go over to it as they are touched.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace rf {

/// Why an operation on outside input failed.
struct Failure {
    std::string message;  ///< What was read and what was wrong with it.
    int code = 0;         ///< The code of the system that failed, 0 when none.
};

/// The failure with a message (never empty: an empty one says only that it failed) and the code
/// of the system that failed (0 when none).
inline Failure Fail(std::string message, int code = 0) {
    if (message.empty()) message = "failed";
    return Failure{std::move(message), code};
}

/// A value of T, or the failure that stands in its place.
template <class T = void>
class [[nodiscard]] Result {
public:
    /// A success holding the value.
    Result(T value) : value_(std::move(value)) {}
    /// A failure.
    Result(Failure failure)
        : error_(Fail(std::move(failure.message)).message), code_(failure.code) {}

    /// True when there is a value.
    explicit operator bool() const { return value_.has_value(); }
    /// True when there is a value.
    bool Ok() const { return value_.has_value(); }
    /// Why there is no value; empty on success.
    const std::string& Error() const { return error_; }
    /// The code of the system that failed, 0 when none (and on success).
    int Code() const { return code_; }
    /// The failure, to hand on to a caller; reading it from a success is a programming error.
    Failure Failed() const {
        if (value_) throw std::logic_error("the failure of a successful result was read");
        return Failure{error_, code_};
    }

    /// The value; reading it from a failure is a programming error (std::logic_error).
    T& Value() & { return Checked(), *value_; }
    /// The value; reading it from a failure is a programming error (std::logic_error).
    const T& Value() const& { return Checked(), *value_; }
    /// The value, moved out; reading it from a failure is a programming error.
    T&& Value() && { return Checked(), std::move(*value_); }
    /// The value (checked as Value is).
    T& operator*() & { return Value(); }
    /// The value (checked as Value is).
    const T& operator*() const& { return Value(); }
    /// The value, moved out (checked as Value is).
    T&& operator*() && { return std::move(*this).Value(); }
    /// The value's members (checked as Value is).
    T* operator->() { return &Value(); }
    /// The value's members (checked as Value is).
    const T* operator->() const { return &Value(); }
    /// The value, or the fallback on a failure.
    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

    /// The value, or an exception of kind E with the failure's message, for interfaces whose
    /// contract is to throw.
    template <class E>
    T OrThrow() && {
        if (!value_) throw E(error_);
        return std::move(*value_);
    }

private:
    void Checked() const {
        if (!value_) throw std::logic_error("the value of a failed result was read: " + error_);
    }

    std::optional<T> value_;
    std::string error_;
    int code_ = 0;
};

/// Success, or the failure of an operation that gives no value.
template <>
class [[nodiscard]] Result<void> {
public:
    /// A success.
    Result() = default;
    /// A failure.
    Result(Failure failure)
        : error_(Fail(std::move(failure.message)).message), code_(failure.code) {}

    /// True on success.
    explicit operator bool() const { return error_.empty(); }
    /// True on success.
    bool Ok() const { return error_.empty(); }
    /// Why it failed; empty on success.
    const std::string& Error() const { return error_; }
    /// The code of the system that failed, 0 when none (and on success).
    int Code() const { return code_; }
    /// The failure, to hand on to a caller; reading it from a success is a programming error.
    Failure Failed() const {
        if (error_.empty()) throw std::logic_error("the failure of a successful result was read");
        return Failure{error_, code_};
    }

    /// Nothing on success, or an exception of kind E with the failure's message.
    template <class E>
    void OrThrow() && {
        if (!error_.empty()) throw E(error_);
    }

private:
    std::string error_;
    int code_ = 0;
};

}  // namespace rf
