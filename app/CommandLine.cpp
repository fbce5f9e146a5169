/*
 * Turns the argument list into a CommandLine, or into one error message at the first bad option.
 * Two tables map option names to the fields they fill, one for switches and one for plain texts;
 * the numeric options and the window size are handled by name because their values are checked.
 * Nothing is acted on here, so even --help only sets a field and the rest of the arguments must
 * still be valid.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace tov {
namespace {

// The whole string must be a number within min and max: "12" passes, while "12px", "+12", an empty
// string and a value too big for int fail. out may already hold a number that is then refused for
// its range, so use it only when the result is true.
bool toInt(const std::string& s, int& out, int min, int max) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= min && out <= max;
}

// A window or screenshot this large still fits in memory a few times over (about 130 MB a
// picture): the 8K screen, either way round.
constexpr int kMaxSide = 7680;
// 7680 x 4320 is 33,177,600 pixels, or about 133 MB at four bytes each.
constexpr long kMaxPixels = 7680L * 4320L;

bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x, so "1280x768" gives 1280 and 768, while "1280x768x2" fails because
    // "768x2" is not a number. The area limit is needed besides the side limit: 4320x7680 passes,
    // but 7680x7680 is 58,982,400 pixels and is refused.
    auto x = s.find('x');
    return x != std::string::npos && toInt(s.substr(0, x), w, 64, kMaxSide) &&
           toInt(s.substr(x + 1), h, 64, kMaxSide) && static_cast<long>(w) * h <= kMaxPixels;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    // Both tables hold pointers into c, so c must stay in place until the loop ends. A new switch
    // or text option needs only a line here and a field; a checked one also needs its name in
    // takesValue and a branch below.
    const std::map<std::string, bool*> flags = {
        {"--help", &c.help},
        {"-h", &c.help},
        {"--version", &c.version},
        {"--headless", &c.headless},
        {"--demo", &c.demo},
        {"--autoplay", &c.autoplay},
        {"--fullscreen", &c.fullScreen},
        {"--check-assets", &c.checkAssets},
        {"--kids-store", &c.kidsStore},
    };
    const std::map<std::string, std::string*> texts = {
        {"--lang", &c.lang},
        {"--data-dir", &c.dataDir},
        {"--save-dir", &c.saveDir},
        {"--service-url", &c.serviceUrl},
        {"--screenshot", &c.screenshot},
        {"--screenshots", &c.screenshotsDir},
        {"--scene", &c.scene},
        {"--contact-sheet", &c.contactSheet},
        {"--frame-stats", &c.frameStats},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        bool takesValue =
            texts.count(a) || a == "--frames" || a == "--plays" || a == "--window" || a == "--seed";
        if (!takesValue) {
            error = "unknown option " + a;
            return std::nullopt;
        }
        // An empty value or another option in its place is a value left out.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moving i on keeps the value from being read as the next option. Only a leading "--" was
        // refused above, so "--seed -5" gets this far and fails the range check with its own
        // message.
        const std::string& v = args[++i];
        int n = 0;
        // Texts are stored unchecked, and when an option is repeated the last value wins.
        if (auto t = texts.find(a); t != texts.end()) {
            *t->second = v;
        } else if (a == "--frames") {
            // The comma expression sets error first and then returns nullopt.
            if (!toInt(v, n, 0, 100000000))
                return error = "--frames needs a whole number from 0 to 100000000", std::nullopt;
            c.frames = n;
        } else if (a == "--plays") {
            if (!toInt(v, n, 1, 1000))
                return error = "--plays needs a whole number from 1 to 1000", std::nullopt;
            c.plays = n;
        } else if (a == "--window") {
            if (!parseSize(v, c.width, c.height))
                return error =
                           "--window needs WIDTHxHEIGHT, each from 64 to 7680 and at most 7680x4320 pixels "
                           "in all",
                       std::nullopt;
            c.windowSized = true;
        } else if (a == "--seed") {
            // The upper limit is the largest 32-bit int, so n can hold the seed and the cast to
            // unsigned loses nothing.
            if (!toInt(v, n, 0, 2147483647))
                return error = "--seed needs a whole number from 0 to 2147483647", std::nullopt;
            c.seed = static_cast<unsigned>(n);
        }
    }
    return c;
}

// This text is written by hand apart from the tables in parse(), so a change to an option or a
// default has to be made in both places.
std::string CommandLine::usage() {
    return "usage: tovaleen [options]\n"
           "  --help, --version\n"
           "  --window WxH           window size; headless, the size every frame is painted at\n"
           "                         and of the screenshots (default 1280x768)\n"
           "  --fullscreen           full screen\n"
           "  --lang CODE            language of this run, over a stored choice (en, fr, ar, ...)\n"
           "  --data-dir DIR         where settings and caches are kept\n"
           "  --save-dir DIR         where saved pictures go (no dialog)\n"
           "  --service-url URL      consent and promotion services\n"
           "  --demo                 start the local demo services and simulated ad networks\n"
           "  --headless             no window and no audio device\n"
           "  --frames N             run N frames, then exit\n"
           "  --screenshot FILE.png  write the stage after the last frame\n"
           "  --screenshots DIR      write screenshots along an autoplay run\n"
           "  --scene NAME           open one scene directly (the scenes are listed below)\n"
           "  --autoplay             play through by itself, from launch or the --scene (headless)\n"
           "  --plays N              with --autoplay from launch, play the whole game N times\n"
           "                         (default 2); above 2 each play's resident memory is printed\n"
           "  --check-assets         check the symbol library, sounds and text tables, then exit\n"
           "  --contact-sheet FILE   render every symbol of the library into FILE\n"
           "  --seed N               random seed\n"
           "  --frame-stats FILE     write each frame's paint time and a summary (JSON)\n"
           "  --kids-store           a store for children: a player the consent server could not ask\n"
           "                         is treated as a child\n";
}

}  // namespace tov
