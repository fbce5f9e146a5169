/*
 * Builds a plain version of the salon scene out of coloured boxes, text fields and blank
 * timelines, with the frame counts, instance names and positions that tests can look up. The
 * constructor fills a table of symbols keyed by linkage name. create() turns one entry into a clip
 * and gives it a factory that calls build() for its placed children; build() makes boxes and
 * fields itself and sends other references back to create(), so nested symbols come out
 * recursively. Names are resolved only on creation, so the table can be filled in any order.
 */
#include "SalonDrawing.h"

#include <sstream>
#include <vector>

#include "platform/core/Sprite.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/TextField.h"

namespace tov::test {
namespace {

// One placed child: ref is a box or field text that build() reads, or the name of a symbol in the
// table.
struct Put {
    std::string ref;
    std::string name;
    double x = 0, y = 0;
};

// A layer showing `put` on frames [from, to].
TimelineLayer layer(const Put& put, int from, int to) {
    TimelineLayer l;
    Keyframe k;
    k.frame = from;
    // Both ends count, so frames 3 to 14 give a duration of 12.
    k.duration = to - from + 1;
    k.placement = Placement{put.ref, put.name, {}};
    k.placement->props.x = put.x;
    k.placement->props.y = put.y;
    l.keyframes.push_back(k);
    return l;
}

// Packs a rectangle into a reference, such as "box:-60:-60:120:120", so that a placement can carry
// its shape without an entry in the table.
std::string box(double x, double y, double w, double h) {
    std::ostringstream out;
    out << "box:" << x << ":" << y << ":" << w << ":" << h;
    return out.str();
}

std::shared_ptr<Timeline> frames(int n, std::vector<TimelineLayer> layers = {}) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = n;
    t->layers = std::move(layers);
    return t;
}

}  // namespace

SalonDrawing::SalonDrawing() {
    const std::string toolBox = box(-60, -60, 120, 120);
    symbols["Tool"] = frames(3, {layer({toolBox, "face"}, 1, 3)});

    // Panel: five pages of tools, then "end".
    const std::vector<std::vector<int>> pages = {{1, 2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};
    auto panel = frames(6);
    panel->labels.push_back({"end", 6});
    for (std::size_t slot = 0; slot < 3; ++slot) {
        TimelineLayer l;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // Pages with two tools get no keyframe in the third slot.
            if (slot >= pages[page].size()) continue;
            // Three tools stand at -196, 0 and 196, two at -100 and 100. Tool boxes are 120 high,
            // so neighbours never overlap.
            double y = pages[page].size() == 3 ? -196.0 + 196.0 * slot : -100.0 + 200.0 * slot;
            Keyframe k;
            k.frame = static_cast<int>(page) + 1;
            k.placement = Placement{"Tool", "tool" + std::to_string(pages[page][slot]), {}};
            k.placement->props.y = y;
            l.keyframes.push_back(k);
        }
        panel->layers.push_back(l);
    }
    panel->layers.push_back(layer({box(-98, -305, 196, 610), "back"}, 1, 6));
    // Moves the backing to index 0 and the first slot's layer to the end. The order among the
    // tools does not matter because they do not overlap.
    std::swap(panel->layers.front(), panel->layers.back());
    symbols["Panel"] = panel;

    // The tool in hand: the hit area sits 60 above the pointer.
    symbols["Ani"] = frames(12, {layer({box(-5, -5, 10, 10), "puff"}, 2, 12)});
    // Frames 1 and 2 are empty, so hitMc and ani exist only from frame 3 on. The hit box runs from
    // y -80 to -40, centred on the point where ani is placed.
    symbols["Drag"] =
        frames(14, {layer({box(-20, -80, 40, 40), "hitMc"}, 3, 14), layer({"Ani", "ani", 0, -60}, 3, 14)});

    // Guide: rub area, two stroke paths of three points a side, pointer, place.
    auto guide = frames(8, {layer({box(-224, -424, 447, 267), "hit"}, 2, 2),
                            layer({box(-30, -30, 60, 60), "pointer", 356, 40}, 7, 7),
                            layer({box(36, -390, 168, 170), "hit"}, 8, 8)});
    const double pointsY[3] = {-250, -130, -12};
    for (int f = 3; f <= 6; ++f) {
        // Odd frames put the path on the left, even ones on the right. Frame 3 has hit1 at -150,
        // -250, and frame 4 has hit3 at 178, -12.
        double side = f % 2 == 1 ? -1 : 1;
        for (int p = 0; p < 3; ++p)
            guide->layers.push_back(layer(
                {box(-30, -30, 60, 60), "hit" + std::to_string(p + 1), side * (150 + 14 * p), pointsY[p]}, f,
                f));
    }
    symbols["Guide"] = guide;

    const std::string crown = box(-39, -400, 132, 133);
    symbols["SalonPourTarget1"] = frames(40, {layer({crown, "hit"}, 1, 40)});
    symbols["SalonPourTarget2"] = frames(45, {layer({crown, "hit"}, 1, 45)});
    symbols["SalonPourTarget3"] = frames(45, {layer({crown, "hit"}, 1, 45)});
    symbols["SalonMeter"] = frames(35);
    symbols["LongMeter"] = frames(69);
    // Frame 1 is empty, so the bar can be found only while the clip is on frame 2.
    symbols["SalonProgressBar"] =
        frames(2, {layer({box(-60, -250, 120, 500), "back"}, 2, 2), layer({"SalonMeter", "bar"}, 2, 2)});
    // Timelines without layers show nothing; they exist so that a clip has frames to move through.
    symbols["Foam"] = frames(70);
    symbols["Hair"] = frames(71);
    symbols["Side"] = frames(45);
    symbols["Strokes"] = frames(30);
    symbols["Head"] = frames(
        1, {layer({"Side", "hh1"}, 1, 1), layer({"Side", "hh2"}, 1, 1), layer({"Strokes", "hh11"}, 1, 1),
            layer({"Strokes", "hh21"}, 1, 1), layer({"Hair", "hh"}, 1, 1)});

    auto praise = frames(7);
    praise->labels.push_back({"end", 7});
    // Each of the six frames has its own field, all named "txt", and the "end" frame has none. The
    // number in the reference is not read by build().
    for (int f = 1; f <= 6; ++f)
        praise->layers.push_back(layer({"field:" + std::to_string(f), "txt", -150, -40}, f, f));
    symbols["PraiseLabel"] = praise;
    symbols["Button"] = frames(1, {layer({box(-100, -40, 200, 80), "face"}, 1, 1)});

    // Head, foam, pour targets and guide share the neck point as origin, so their coordinates can
    // be compared directly. tool12 is placed in the scene itself, not on a panel page.
    symbols["HairSalonScene"] = frames(
        1,
        {layer({"Head", "hh", kNeckX, kNeckY}, 1, 1), layer({"Foam", "bubb02", kNeckX, kNeckY}, 1, 1),
         layer({"Foam", "bubb01", kNeckX, kNeckY}, 1, 1),
         layer({"SalonPourTarget1", "liq01", kNeckX, kNeckY}, 1, 1),
         layer({"SalonPourTarget2", "liq02", kNeckX, kNeckY}, 1, 1),
         layer({"SalonPourTarget3", "liq03", kNeckX, kNeckY}, 1, 1),
         layer({"Guide", "arrowMc", kNeckX, kNeckY}, 1, 1), layer({"Panel", "panMc", kPanelX, kPanelY}, 1, 1),
         layer({"Tool", "tool12", 1016, 612}, 1, 1), layer({"SalonProgressBar", "barMc1", 1600, 396}, 1, 1),
         layer({"PraiseLabel", "dreamMc", 330, 110}, 1, 1), layer({"Button", "nextBtn", 1100, 680}, 1, 1),
         layer({"Button", "moreBtn", 180, 710}, 1, 1), layer({"Drag", "dragMc", 2000, 0}, 1, 1)});
}

std::shared_ptr<MovieClip> SalonDrawing::create(const std::string& linkage) const {
    auto it = symbols.find(linkage);
    if (it == symbols.end()) return nullptr;
    // The factory keeps a pointer to this drawing, so the drawing must outlive the clips that may
    // still build children through it.
    ChildFactory factory = [this](const Placement& p) { return build(p); };
    // A linkage with a registered class is built as that class, so tests run its real behaviour
    // over these frames.
    if (const auto* entry = LinkageRegistry::instance().find(linkage))
        return entry->make({linkage, it->second, factory});
    auto clip = std::make_shared<MovieClip>(it->second, factory);
    // A plain clip rests on its first frame until it is told to move.
    clip->stop();
    return clip;
}

DisplayObject::Ptr SalonDrawing::build(const Placement& placement) const {
    const std::string& ref = placement.ref;
    if (ref.starts_with("box:")) {
        // Skips the four characters of "box:"; sep then swallows each colon, so "-20:-80:40:40"
        // reads as x, y, width and height.
        std::istringstream in(ref.substr(4));
        double v[4];
        char sep;
        in >> v[0] >> sep >> v[1] >> sep >> v[2] >> sep >> v[3];
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x88CCEE);
        s->graphics().drawRect(v[0], v[1], v[2], v[3]);
        s->graphics().endFill();
        return s;
    }
    if (ref.starts_with("field:")) {
        auto field = std::make_shared<TextField>();
        // With its placement at -150, -40, this size centres the field on the label's origin.
        field->setBoxSize(300, 80);
        return field;
    }
    // An unknown name comes back as null from create().
    return create(ref);
}

}  // namespace tov::test
