#pragma once
#include <cstddef>
#include <exception>

namespace tov {

// The work the popup interpreter may do for one call from outside (a press, a frame, a parse):
// the outermost Scope gets the whole limit, and scopes opened inside it share what is left.
// charge() throws Spent once the work would pass the limit (logged the first time), so popups
// that start each other from their commands cannot multiply the work without end.
class PopupWorkBudget {
public:
    // Thrown by charge() when the budget is spent.
    class Spent : public std::exception {
    public:
        const char* what() const noexcept override { return "work budget spent"; }
    };

    class Scope {
    public:
        explicit Scope(PopupWorkBudget& budget);
        ~Scope() { --_budget._scopes; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PopupWorkBudget& _budget;
    };

    explicit PopupWorkBudget(std::size_t limit) : _limit(limit) {}

    void charge(std::size_t cost);
    // The limit of the next outermost scope.
    void setLimit(std::size_t limit) { _limit = limit; }

private:
    std::size_t _limit;
    std::size_t _left = 0;
    int _scopes = 0;
};

}  // namespace tov
