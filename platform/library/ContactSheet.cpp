/*
 * Draws the symbols of a library as a grid of captioned cards and saves the picture as a PNG.
 * cells() decides which frames get a card, and render() turns each entry into a background, a
 * fitted clip with its registration mark, and a caption, added in that order so that later parts
 * lie on top. run() wraps this for the game's own assets: load, render, encode, write, with a
 * failure at any step reported and returned as 1.
 */
#include "platform/library/ContactSheet.h"

#include <algorithm>

#include "platform/core/Shape.h"
#include "platform/core/Sprite.h"
#include "platform/library/AssetPaths.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

constexpr double kMargin = 16;
constexpr double kCaption = 48;

// A light card with a mid-tone picture area, so that white art and labels show as well as dark.
std::shared_ptr<Shape> cellBackground(double x, double y) {
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->graphics();
    g.beginFill(0xEEF0F3);
    g.drawRoundRect(x + 4, y + 4, ContactSheet::kCellWidth - 8, ContactSheet::kCellHeight - 8, 18, 18);
    g.endFill();
    g.beginFill(0xB9C1CC);
    // The picture area ends at y + 198 (8 + 250 - 48 - 12), just above the caption, which starts
    // at y + 202.
    g.drawRoundRect(x + 8, y + 8, ContactSheet::kCellWidth - 16, ContactSheet::kCellHeight - kCaption - 12,
                    14, 14);
    g.endFill();
    return shape;
}

std::shared_ptr<Shape> registrationMark(double x, double y) {
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->graphics();
    g.lineStyle(1.5, 0xE020E0);
    g.moveTo(x - 6, y);
    g.lineTo(x + 6, y);
    g.moveTo(x, y - 6);
    g.lineTo(x, y + 6);
    return shape;
}

std::shared_ptr<TextField> caption(const ContactSheet::Cell& cell, double x, double y) {
    auto field = std::make_shared<TextField>();
    TextFormat format = TextFormat::defaults();
    format.size = 13;
    format.color = 0x333A45;
    format.align = TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setBoxSize(ContactSheet::kCellWidth - 12, kCaption - 4);
    field->setPosition(x + 6, y + ContactSheet::kCellHeight - kCaption);
    // A label goes on a second line in quotes; an unlabelled frame shows the linkage name alone.
    field->setText(cell.label.empty() ? cell.linkage : cell.linkage + "\n\"" + cell.label + "\"");
    return field;
}

// The clip at the given frame, scaled down to fit the cell's picture area and centred in it.
void placeClip(Sprite& sheet, const Library& library, const ContactSheet::Cell& cell, double x, double y) {
    // Without a clip the cell keeps its card and caption, so the grid does not shift.
    auto clip = library.createDrawn(cell.linkage);
    if (!clip) return;
    // The frame must be set before the bounds are taken, since each frame can show different
    // content.
    clip->gotoAndStop(cell.frame);
    Rect box = clip->getBounds(clip.get());
    double areaW = ContactSheet::kCellWidth - 2 * kMargin;
    double areaH = ContactSheet::kCellHeight - kCaption - 2 * kMargin;
    // The 1.0 stops small art from being enlarged. The area is 188 by 170, so a 376 by 170 clip
    // gets scale 0.5. An empty box keeps scale 1, which avoids dividing by a zero size.
    double scale = box.isEmpty() ? 1 : std::min({1.0, areaW / box.width, areaH / box.height});
    // The position is that of the clip's own origin, so the scaled centre of the box is
    // subtracted. With box.x 0, width 376 and scale 0.5, the clip goes to x + 110 - 94 = x + 16.
    double cx = x + ContactSheet::kCellWidth / 2.0 - (box.x + box.width / 2) * scale;
    double cy = y + kMargin + areaH / 2 + 4 - (box.y + box.height / 2) * scale;
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setPosition(cx, cy);
    sheet.addChild(clip);
    sheet.addChild(registrationMark(cx, cy));
}

}  // namespace

std::vector<ContactSheet::Cell> ContactSheet::cells(const Library& library) {
    std::vector<Cell> out;
    for (const auto& def : library.symbols()) {
        const auto& labels = def.timeline->labels;
        auto first =
            std::find_if(labels.begin(), labels.end(), [](const FrameLabel& l) { return l.frame == 1; });
        out.push_back({def.linkage, 1, first == labels.end() ? "" : first->name});
        int last = 1;
        for (const auto& label : labels) {
            // Starting last at 1 skips further labels of frame 1, which has its cell already.
            // Labels "a" on 1 and "b" and "c" on 5 give two cells, "a" and "b"; this compares
            // neighbours, so labels of one frame must follow each other.
            if (label.frame == last) continue;
            out.push_back({def.linkage, label.frame, label.name});
            last = label.frame;
        }
    }
    return out;
}

std::shared_ptr<BitmapData> ContactSheet::render(const Library& library) {
    auto cellList = cells(library);
    // Rounds up, so 17 cells take (17 + 7) / 8 = 3 rows. An empty library still gets one row, as
    // the bitmap needs a height.
    int rows = std::max<int>(1, static_cast<int>((cellList.size() + kColumns - 1) / kColumns));
    auto sheet = std::make_shared<Sprite>();
    for (std::size_t i = 0; i < cellList.size(); ++i) {
        double x = static_cast<double>(i % kColumns) * kCellWidth;
        double y = static_cast<double>(i / kColumns) * kCellHeight;
        sheet->addChild(cellBackground(x, y));
        placeClip(*sheet, library, cellList[i], x, y);
        sheet->addChild(caption(cellList[i], x, y));
    }
    auto bitmap = std::make_shared<BitmapData>(kColumns * kCellWidth, rows * kCellHeight, false, 0xFFFFFFFF);
    bitmap->draw(*sheet);
    return bitmap;
}

int ContactSheet::run(const std::string& path, std::ostream& out) {
    auto result = Library::load(AssetPaths::game());
    if (!result.library) {
        for (const auto& error : result.errors) out << error << "\n";
        return 1;
    }
    auto png = PngCodec::encode(*render(*result.library));
    if (png.empty() || !Screenshot::writeFile(path, png)) {
        out << "cannot write the contact sheet to " << path << "\n";
        return 1;
    }
    out << "contact sheet: " << cells(*result.library).size() << " pictures of "
        << result.library->symbols().size() << " symbols written to " << path << "\n";
    return 0;
}

}  // namespace tov
