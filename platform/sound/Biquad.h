#pragma once

namespace tov {

// A second-order IIR section (direct form I), the building block of the loudness
// weighting and of the sound generator's filters. Coefficients are normalised (a0 = 1).
class Biquad {
public:
    Biquad() = default;
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : _b0(b0), _b1(b1), _b2(b2), _a1(a1), _a2(a2) {}

    // Robert Bristow-Johnson's cookbook forms, for a sample rate in Hz.
    static Biquad lowPass(double rate, double hz, double q = 0.7071);
    static Biquad highPass(double rate, double hz, double q = 0.7071);
    static Biquad bandPass(double rate, double hz, double q);

    double process(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }
    // Takes new coefficients but keeps the filter's memory (for sweeps without clicks).
    void retune(const Biquad& other);

    double b0() const { return _b0; }
    double b1() const { return _b1; }
    double b2() const { return _b2; }
    double a1() const { return _a1; }
    double a2() const { return _a2; }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace tov
