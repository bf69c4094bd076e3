/*
 * Changes an environment variable for as long as an object lives, then puts the old value back, or
 * unsets it if there was none; nested overrides of one name must end in reverse order.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace chalk_test {

// Sets (or with nullptr unsets) an environment variable until scope end.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        // Copied at once, as setenv may replace the text that getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace chalk_test
