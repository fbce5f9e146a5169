#pragma once

namespace tov {

// The calendar year the age pickers count from. It is the device's date, read once; tests and
// the demo fix it so that ages come out the same every year.
class PopupCalendar {
public:
    static int currentYear();
    // 0 goes back to the device's date.
    static void setCurrentYear(int year);
};

}  // namespace tov
