#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tov {

// The platform's save dialog: the player chooses where bytes made by the game go.
class SaveDialog {
public:
    struct Result {
        bool ok = false;
        // Where the bytes went.
        std::string path;
        // Why they did not ("cancelled" when the player cancelled).
        std::string error;
    };
    using Done = std::function<void(const Result&)>;

    // Leaves the slot when it is the installed dialog.
    virtual ~SaveDialog();

    // The run's save dialog: the installed one, else this desktop's own (ServiceSlot).
    static SaveDialog& current();
    static void setCurrent(SaveDialog* dialog);

    // Offers the bytes under a proposed file name (a plain name, no folders). done runs once, on
    // the main thread at a later step, whatever happens.
    virtual void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) = 0;
};

}  // namespace tov
