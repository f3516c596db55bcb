// An argument-less notification: subscribers run synchronously, in subscription order.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Cubiclove {

class Notification {
public:
    using Token = int;
    Token Subscribe(std::function<void()> callback) {
        listeners.emplace_back(++lastToken, std::move(callback));
        return lastToken;
    }
    void Unsubscribe(Token token) {
        std::erase_if(listeners, [token](const auto& l) { return l.first == token; });
    }
    void Raise() const {
        // A subscriber may unsubscribe while it runs; call a copy.
        const auto copy = listeners;
        for (const auto& l : copy) l.second();
    }
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<std::pair<Token, std::function<void()>>> listeners;
    Token lastToken = 0;
};

// A notification with arguments; the same rules as Notification.
template <class... Args>
class Event {
public:
    using Token = int;
    Token Subscribe(std::function<void(Args...)> callback) {
        listeners.emplace_back(++lastToken, std::move(callback));
        return lastToken;
    }
    void Unsubscribe(Token token) {
        std::erase_if(listeners, [token](const auto& l) { return l.first == token; });
    }
    void Raise(Args... args) const {
        if (listeners.empty()) return;
        const auto copy = listeners;
        for (const auto& l : copy) l.second(args...);
    }
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<std::pair<Token, std::function<void(Args...)>>> listeners;
    Token lastToken = 0;
};

}  // namespace Cubiclove
