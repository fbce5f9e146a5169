/*
 * Builds the display trees that rendering tests paint, from one small SVG and plain rounded boxes.
 * Scene functions put a background on the stage first and then add their objects, so the order of
 * the addChild calls is the stacking order. Positions, scales and colours are fixed numbers;
 * changing one changes the picture that stored references are compared with.
 */
#include "RenderScenes.h"

#include <cstring>

#include "platform/core/Shape.h"
#include "platform/core/Sprite.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

// Both drawings are centred on their own origin and placed by an outer group, so the position
// given to the art is where its centre lands.
constexpr const char* kFixture = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 200">
  <g transform="translate(60,60)"><g id="ball">
    <circle r="40" fill="#FF7A59" stroke="#E05A3A" stroke-width="4"/>
    <circle cx="-12" cy="-14" r="10" fill="#FFD34E"/>
  </g></g>
  <g transform="translate(200,60)"><g id="star">
    <path d="M0,-40 L11,-12 L40,-12 L17,6 L25,36 L0,18 L-25,36 L-17,6 L-40,-12 L-11,-12 Z"
          fill="#4CC3A6" stroke="#2E9D83" stroke-width="4" stroke-linejoin="round"/>
  </g></g>
</svg>)SVG";

// Scales evenly about the drawing's centre. The ball's radius with its stroke is 42, so at scale 4
// it covers 168 around (x, y).
std::shared_ptr<SvgArt> art(const char* id, double x, double y, double scale = 1) {
    auto a = std::make_shared<SvgArt>(RenderScenes::fixture(), id);
    a->setPosition(x, y);
    a->setScaleX(scale);
    a->setScaleY(scale);
    return a;
}

std::shared_ptr<Shape> box(std::uint32_t color, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRoundRect(0, 0, w, h, 30, 30);
    s->setPosition(x, y);
    return s;
}

void background(Stage& stage) {
    // This box has round corners as well, so the extreme corners of the stage stay uncovered.
    stage.addChild(box(0xFFF1DC, 0, 0, 1280, 768));
}

}  // namespace

std::shared_ptr<const SvgDocument> RenderScenes::fixture() {
    // Parsed on the first call and kept, so the scenes share one document. The length leaves out
    // the terminating zero.
    static auto doc = SvgDocument::fromData(
        {reinterpret_cast<const std::uint8_t*>(kFixture), std::strlen(kFixture)}, "fixture.svg");
    return doc;
}

void RenderScenes::artAtTwoScales(Stage& stage) {
    background(stage);
    stage.addChild(art("ball", 200, 384));
    stage.addChild(art("star", 330, 384));
    stage.addChild(art("ball", 700, 384, 4));
    stage.addChild(art("star", 1100, 200, 2.5));
}

// The background stays outside the returned sprite, so zooming moves the art over a still
// backdrop.
std::shared_ptr<Sprite> RenderScenes::zoomable(Stage& stage) {
    background(stage);
    auto zoom = std::make_shared<Sprite>();
    zoom->addChild(art("ball", 200, 384));
    zoom->addChild(art("star", 330, 384));
    zoom->addChild(art("ball", 700, 384, 4));
    zoom->addChild(art("star", 1100, 200, 2.5));
    stage.addChild(zoom);
    return zoom;
}

void RenderScenes::zoomTo(Sprite& zoom, double scale) {
    zoom.setScaleX(scale);
    zoom.setScaleY(scale);
    // Keeps the stage's centre c in place, since c * scale + c * (1 - scale) = c. On a stage 1280
    // wide, scale 2 gives x = -640, and 640 * 2 - 640 is 640 again. The values are absolute, so
    // repeated calls do not add up.
    zoom.setPosition(Stage::kWidth / 2.0 * (1 - scale), Stage::kHeight / 2.0 * (1 - scale));
}

void RenderScenes::glow(Stage& stage) {
    background(stage);
    auto button = std::make_shared<Sprite>();
    button->addChild(box(0xFF7A59, -150, -60, 300, 120));
    button->setPosition(400, 384);
    // The filter sits on the sprite and not on the box inside it, so the glow has to follow what
    // the children draw. This one is narrow and strong; the star's is wide, soft and made in two
    // passes.
    button->setFilters({GlowFilter{0xFFFF00, 1, 6, 6, 10, 1}});
    stage.addChild(button);
    auto star = art("star", 900, 384, 2);
    star->setFilters({GlowFilter{0xFFF000, 1, 20, 20, 2, 2}});
    stage.addChild(star);
}

void RenderScenes::tint(Stage& stage) {
    background(stage);
    struct Tint {
        double r, g, b, a, redOffset;
    };
    // In turn: unchanged, red halved with blue at a fifth, mostly blue, red raised by 120, and
    // see-through at 0.4. The balls stand 240 apart, from 160 to 1120, evenly about the middle.
    const Tint tints[] = {
        {1, 1, 1, 1, 0}, {0.5, 1, 0.2, 1, 0}, {0.2, 0.2, 1, 1, 0}, {1, 1, 1, 1, 120}, {1, 1, 1, 0.4, 0}};
    double x = 160;
    for (const Tint& t : tints) {
        auto ball = art("ball", x, 384, 2);
        ColorTransform ct;
        ct.redMultiplier = t.r, ct.greenMultiplier = t.g, ct.blueMultiplier = t.b, ct.alphaMultiplier = t.a;
        ct.redOffset = t.redOffset;
        ball->setColorTransform(ct);
        stage.addChild(ball);
        x += 240;
    }
}

void RenderScenes::alpha(Stage& stage) {
    background(stage);
    stage.addChild(box(0x4CC3A6, 100, 200, 400, 300));
    // Alpha applies to each child on its own: where they overlap, both show.
    auto group = std::make_shared<Sprite>();
    // The two boxes overlap from 450 to 600 across and 300 to 450 down, and this one also covers
    // part of the opaque box behind, so one picture shows several blends.
    group->addChild(box(0xFF7A59, 300, 300, 300, 300));
    group->addChild(box(0x5A3B2E, 450, 150, 300, 300));
    group->setAlpha(0.5);
    stage.addChild(group);
    auto faint = art("ball", 1000, 384, 3);
    faint->setAlpha(0.25);
    stage.addChild(faint);
}

// Uneven scales under rotations do not reduce to a turn and a size: the inner sprite's content
// comes out skewed. This needs the full matrix to be carried down the tree.
void RenderScenes::nested(Stage& stage) {
    background(stage);
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(640, 384);
    outer->setRotation(30);
    outer->setScaleX(0.8);
    outer->setScaleY(1.2);
    outer->addChild(box(0x9FD8F5, -250, -150, 500, 300));
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(150, 0);
    inner->setRotation(-75);
    inner->setScaleX(1.5);
    inner->addChild(art("star", 0, 0));
    auto deepest = art("ball", 0, 90, 0.6);
    deepest->setRotation(45);
    inner->addChild(deepest);
    // Added before the ball, so the inner sprite and its content lie beneath it.
    outer->addChild(inner);
    outer->addChild(art("ball", -150, 0));
    stage.addChild(outer);
}

void RenderScenes::text(Stage& stage) {
    background(stage);
    struct Line {
        const char* text;
        double size;
        TextAlign align;
        std::uint32_t color;
        const char* language;
    };
    // Pairs an alignment with a script: centred Latin, right-aligned Arabic, which runs right to
    // left, and left-aligned Japanese, written without spaces.
    const Line lines[] = {{"Tap here to resume the game", 48, TextAlign::Center, 0x5A3B2E, "en"},
                          {"هل تريد الخروج من اللعبة؟", 44, TextAlign::Right, 0xE05A3A, "ar"},
                          {"ゲームを終了しますか？", 44, TextAlign::Left, 0x2E9D83, "ja"}};
    double y = 150;
    for (const Line& l : lines) {
        auto tf = std::make_shared<TextField>();
        TextFormat f;
        f.size = l.size, f.bold = true, f.color = l.color, f.align = l.align;
        tf->setDefaultTextFormat(f);
        tf->setLanguage(l.language);
        // At x = 140 a box 1000 wide ends at 1140, leaving equal margins, so a wrong alignment is
        // easy to see.
        tf->setBoxSize(1000, 90);
        tf->setText(l.text);
        tf->setPosition(140, y);
        stage.addChild(tf);
        y += 150;
    }
    auto html = std::make_shared<TextField>();
    html->setBoxSize(1000, 80);
    html->setPosition(140, 600);
    // Nested tags: the link's colour and underline must end with it, while the size of 36 holds
    // through to the bold word.
    html->setHtmlText(
        "<font size=\"36\">Read our <a href=\"event:privacy\"><font color=\"#FF9715\"><u>privacy "
        "rules</u></font></a> <b>now</b></font>");
    stage.addChild(html);
}

}  // namespace tov
