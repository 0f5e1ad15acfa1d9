#include "leap_year.h"

namespace zelqua {

bool IsExtendedLeapYear(Year year) {
    // Shifting years before the common era by one gives the calendar a year 0,
    // so that 1 BC, 5 BC, ... line up with the multiples of four. The shift
    // cannot overflow: only negative years move, and they move up.
    const Year astronomical = year < 0 ? year + 1 : year;
    // Most years leave at the first test, which keeps the two extra steps off
    // the common path.
    if (astronomical % 4 != 0) {
        return false;
    }
    if (astronomical % 100 != 0) {
        return true;
    }
    if (astronomical % 400 != 0) {
        return false;
    }
    if (astronomical % 3200 != 0) {
        return true;
    }
    return astronomical % 172800 == 0;
}

}  // namespace zelqua
