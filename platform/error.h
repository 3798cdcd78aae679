#pragma once
#include <stdexcept>
#include <string>
#include <utility>

// An error that reaches the user: its text (UTF-8) and the name of its class, which the
// last-chance error box names ("EOleException", "EDatabaseError", "EInOutError"...).
// Header only and free of Qt, so every layer can throw it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, std::string className = "Exception")
        : std::runtime_error(text), className_(std::move(className))
    {
    }
    const std::string& className() const { return className_; }

private:
    std::string className_;
};
