/*
 * Answers with the fixed year if one is set, and otherwise with the device's, which is read at the
 * first need and then kept.
 */
#include "privacy/PopupCalendar.h"

#include <chrono>

namespace tov {
namespace {

int& fixedYear() {
    static int year = 0;
    return year;
}

int deviceYear() {
    static const int year = [] {
        // The system clock counts in UTC, so around New Year the year can differ from the local
        // one.
        const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        return static_cast<int>(std::chrono::year_month_day(today).year());
    }();
    return year;
}

}  // namespace

int PopupCalendar::currentYear() {
    return fixedYear() != 0 ? fixedYear() : deviceYear();
}

void PopupCalendar::setCurrentYear(int year) {
    fixedYear() = year;
}

}  // namespace tov
