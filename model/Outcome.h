// What a command gives back: the new value, or the sentence that says why the
// command was refused. A refused command changes nothing, so the caller keeps
// what it had.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace zelvo::model {

template <class T> class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    static Outcome refused(std::string why)
    {
        Outcome o;
        o.error_ = std::move(why);
        return o;
    }

    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    // Empty when the command went through.
    const std::string& error() const { return error_; }

private:
    Outcome() = default;
    std::optional<T> value_;
    std::string error_;
};

} // namespace zelvo::model
