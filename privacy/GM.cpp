/*
 * Colour conversions and tints, distances and directions, pointer hits, fades and seeded random
 * numbers. Colour blending unpacks a packed 0xRRGGBB value to HSV, moves hue, saturation and value
 * separately, then packs the result again; hue moves along the shorter arc, so a blend across 0
 * degrees does not run round the whole circle. The functions keep no state between calls apart
 * from the one random generator, so a gradual change such as a fade or colour step needs repeated
 * calls, the colour step taking its previous result back in.
 */
#include "privacy/GM.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplayObject.h"
#include "platform/core/Runtime.h"
#include "privacy/PopupValue.h"

namespace tov {
namespace {

// Hue difference from `from` to `to` along the shorter arc, in -180..180.
double shortArc(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// fmod keeps the sign of its first argument, so a negative hue needs the extra turn: -30 becomes
// 330.
double wrapHue(double h) {
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360 : h;
}

std::uint32_t fromHsv(const GM::Hsv& hsv) {
    const auto rgb = GM::HSVtoRGB(hsv[0], hsv[1], hsv[2]);
    return GM::RGBToHEX(rgb[0], rgb[1], rgb[2]);
}

// Both axes are set from scaleY, so a scaleX that differed is overwritten. A zero step leaves both
// scales alone.
void scaleBy(DisplayObject& obj, double scaleStep) {
    if (scaleStep == 0) return;
    const double s = obj.scaleY() + scaleStep;
    obj.setScaleX(s);
    obj.setScaleY(s);
}

}  // namespace

// Example: 128 * 100 / 255 is 50.2, which rounds to 50 and gives 0.5.
double GM::colorHex(double x) {
    return std::round(x * 100 / 255) / 100;
}

void GM::setColor(DisplayObject& obj, double r, double g, double b) {
    ColorTransform ct = obj.colorTransform();
    ct.redMultiplier = colorHex(r);
    ct.greenMultiplier = colorHex(g);
    ct.blueMultiplier = colorHex(b);
    obj.setColorTransform(ct);
}

void GM::setColorHex(DisplayObject& obj, std::uint32_t rgb) {
    const Rgb c = HEXtoRGB(rgb);
    setColor(obj, c[0], c[1], c[2]);
}

void GM::setColorText(DisplayObject& obj, std::string_view text) {
    std::string number(text);
    if (!number.empty() && number[0] == '#') number.replace(0, 1, "0x");
    const double v = PopupValue::parseNumber(number);
    // Like the bit operations it stands for: not-a-number reads as 0, the rest keeps its low bits.
    const auto bits = std::isfinite(v)
                          ? static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(v, 4294967296.0)))
                          : 0u;
    setColorHex(obj, bits & 0xFFFFFFu);
}

void GM::setRandomColor(DisplayObject& obj) {
    // Components run past 255, so the multipliers range from 0.27 to 1.08 and a channel can come
    // out slightly brightened.
    const double r = randomReal(70, 275), g = randomReal(70, 275), b = randomReal(70, 275);
    setColor(obj, r, g, b);
}

GM::Rgb GM::HEXtoRGB(std::uint32_t rgb) {
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
            static_cast<int>(rgb & 0xFF)};
}

std::uint32_t GM::RGBToHEX(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r & 0xFF) << 16) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
           static_cast<std::uint32_t>(b & 0xFF);
}

GM::Hsv GM::RGBtoHSV(std::uint32_t rgb) {
    const Rgb c = HEXtoRGB(rgb);
    const double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double delta = max - min;
    // Greys have no hue; with delta 0 the divisions below are skipped and hue stays 0.
    double h = 0;
    if (delta > 0) {
        if (max == r) {
            h = 60 * std::fmod((g - b) / delta, 6.0);
        } else if (max == g) {
            h = 60 * ((b - r) / delta + 2);
        } else {
            h = 60 * ((r - g) / delta + 4);
        }
        // Just the red branch can go negative, when blue exceeds green: 0xFF0080 gives about -30,
        // stored as 330.
        if (h < 0) h += 360;
    }
    return {h, max > 0 ? delta / max : 0, max};
}

GM::Rgb GM::HSVtoRGB(double h, double s, double v) {
    const double hue = wrapHue(h);
    // Adding 360 to a tiny negative hue can round to exactly 360; the remainder turns that sector
    // 6 back into 0.
    const int sector = static_cast<int>(std::floor(hue / 60)) % 6;
    const double f = hue / 60 - std::floor(hue / 60);
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // These are the values for sector 0, which the default case keeps. Hue 120 at full saturation
    // and value is sector 2 with f = 0, giving 0, 255, 0.
    double r = v, g = t, b = p;
    switch (sector) {
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        case 5:
            r = v, g = p, b = q;
            break;
        default:
            break;
    }
    // Fractions are cut, not rounded, so a trip through HSV and back can lower a channel by 1.
    const auto channel = [](double x) { return std::clamp(static_cast<int>(x * 255), 0, 255); };
    return {channel(r), channel(g), channel(b)};
}

// Example: from 350 to 10 the arc is 20, so the middle is 360, wrapped to 0.
double GM::midHueColor(double from, double to) {
    return wrapHue(from + shortArc(from, to) / 2);
}

// One step of a hue towards its target: a tenth of the arc plus 2 degrees, or the whole arc once
// it is within 1 degree. From 350 to 10 the arc is 20, the step 4 and the result 354. The result
// is cut to whole degrees.
int GM::rotationF(double from, double to) {
    double d = shortArc(from, to);
    if (d > 1) {
        d = d * 0.1 + 2;
    } else if (d < -1) {
        d = d * 0.1 - 2;
    }
    const int r = static_cast<int>(from + d) % 360;
    return r < 0 ? r + 360 : r;
}

// Saturation and value each cover a tenth of their remaining gap, so steps shrink near the target.
// Pass the returned colour as the next call's now.
std::uint32_t GM::updCol(DisplayObject& obj, std::uint32_t now, std::uint32_t need) {
    const Hsv a = RGBtoHSV(now), b = RGBtoHSV(need);
    const std::uint32_t next = fromHsv(
        {static_cast<double>(rotationF(a[0], b[0])), a[1] + (b[1] - a[1]) / 10, a[2] + (b[2] - a[2]) / 10});
    setColorHex(obj, next);
    return next;
}

std::uint32_t GM::middleCol(std::uint32_t now, std::uint32_t need) {
    const Hsv b = RGBtoHSV(need);
    if (now == 0xFFFFFF) return fromHsv(b);
    const Hsv a = RGBtoHSV(now);
    // Black and white have a computed hue of 0 that means nothing, so the current hue is kept
    // rather than pulled towards red.
    if (need == 0 || need == 0xFFFFFF)
        return fromHsv({a[0], a[1] + (b[1] - a[1]) / 3, a[2] + (b[2] - a[2]) / 2});
    return fromHsv({midHueColor(a[0], b[0]), a[1] + (b[1] - a[1]) / 2, a[2] + (b[2] - a[2]) / 4});
}

int GM::pdis(double x1, double y1, double x2, double y2) {
    return static_cast<int>(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
}

// Sum of the horizontal and vertical distances, without a square root: offsets 3 and 4 give 7,
// where pdis gives 5.
double GM::pdis2(double x1, double y1, double x2, double y2) {
    return std::fabs(x2 - x1) + std::fabs(y2 - y1);
}

// Whole degrees from point 1 to point 2, with 0 towards larger x and 90 towards smaller y, hence
// the negated y. The factor is slightly above 180/pi, so right angles survive the truncation: pi/2
// gives 90.04, cut to 90.
int GM::pdir(double x1, double y1, double x2, double y2) {
    const int d = static_cast<int>(std::atan2(-(y2 - y1), x2 - x1) * 57.32);
    return d < 0 ? d + 360 : d;
}

bool GM::hitM(const DisplayObject* obj, bool shapeFlag) {
    if (!obj) return false;
    const Stage* stage = obj->stage();
    if (!stage && Runtime::hasCurrent()) stage = &Runtime::current().stage();
    return stage && obj->hitTestPoint(stage->pointerX(), stage->pointerY(), shapeFlag);
}

bool GM::fadeIn(DisplayObject& obj, double alphaStep, double scaleStep) {
    obj.setVisible(true);
    // The cap at exactly 1 is what lets the return value test for equality.
    obj.setAlpha(std::min(1.0, obj.alpha() + alphaStep));
    scaleBy(obj, scaleStep);
    return obj.alpha() == 1;
}

bool GM::fadeOut(DisplayObject& obj, double alphaStep, double scaleStep) {
    const double alpha = obj.alpha() - alphaStep;
    obj.setAlpha(std::max(0.0, alpha));
    // Hiding needs a step past 0; landing exactly on 0 returns true with the object still marked
    // visible.
    if (alpha < 0) obj.setVisible(false);
    scaleBy(obj, scaleStep);
    return obj.alpha() == 0;
}

std::mt19937& GM::generator() {
    // The fixed start value makes unseeded runs repeat the same sequence. choose and shuffle draw
    // from it too, so an added draw anywhere shifts the later ones.
    static std::mt19937 rng(20240611u);
    return rng;
}

void GM::seed(std::uint32_t value) {
    generator().seed(value);
}

// lo must not exceed hi, so choose needs at least one option.
int GM::randomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

double GM::randomReal(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(generator());
}

}  // namespace tov
