#pragma once
#include <string>

#include "privacy/IPopupElement.h"

namespace tov {

// An element with a command text that the interpreter runs once per frame while it is shown.
class IPopupEnterFramable : public IPopupElement {
public:
    virtual std::string onEf() const = 0;
    virtual void setOnEf(const std::string& commands) = 0;
};

}  // namespace tov
