#pragma once

namespace tov {

struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace tov
