#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace tov {

class DisplayObject;

// Colour and geometry helpers shared by the popup elements. A tint sets the colour
// transform's red, green and blue multipliers from a colour: each component c gives
// round(c * 100 / 255) / 100, so a tint only darkens or keeps each channel; offsets and alpha
// stay as they are. Random choices come from one generator that tests and the demo can seed.
class GM {
public:
    using Rgb = std::array<int, 3>;
    using Hsv = std::array<double, 3>;  // hue in degrees 0..360, saturation 0..1, value 0..1

    static void setColorHex(DisplayObject& obj, std::uint32_t rgb);
    static void setColor(DisplayObject& obj, double r, double g, double b);
    static double colorHex(double x);
    // A colour text: "#" or "0x" and six hexadecimal digits. Anything else tints black.
    static void setColorText(DisplayObject& obj, std::string_view text);
    static void setRandomColor(DisplayObject& obj);

    static Rgb HEXtoRGB(std::uint32_t rgb);
    static std::uint32_t RGBToHEX(int r, int g, int b);
    static Hsv RGBtoHSV(std::uint32_t rgb);
    static Rgb HSVtoRGB(double h, double s, double v);
    static double midHueColor(double from, double to);
    static int rotationF(double from, double to);
    static std::uint32_t updCol(DisplayObject& obj, std::uint32_t now, std::uint32_t need);
    static std::uint32_t middleCol(std::uint32_t now, std::uint32_t need);

    template <class T>
    static T choose(std::initializer_list<T> options) {
        return *(options.begin() + randomInt(0, static_cast<int>(options.size()) - 1));
    }
    template <class T>
    static void shuffle(std::vector<T>& list) {
        if (list.empty()) return;
        const int last = static_cast<int>(list.size()) - 1;
        for (int i = 0; i < 20; ++i) std::swap(list[randomInt(0, last)], list[randomInt(0, last)]);
    }

    static int pdis(double x1, double y1, double x2, double y2);
    static double pdis2(double x1, double y1, double x2, double y2);
    static int pdir(double x1, double y1, double x2, double y2);
    // Whether the pointer's stage position hits obj (false without an object or a stage).
    static bool hitM(const DisplayObject* obj, bool shapeFlag = true);
    static bool fadeIn(DisplayObject& obj, double alphaStep, double scaleStep = 0);
    static bool fadeOut(DisplayObject& obj, double alphaStep, double scaleStep = 0);

    // A uniform whole number in lo..hi (both included).
    static int randomInt(int lo, int hi);
    // A uniform number in lo..hi (hi excluded).
    static double randomReal(double lo, double hi);
    static void seed(std::uint32_t value);

private:
    static std::mt19937& generator();
};

}  // namespace tov
