#include "privacy/ConsentClips.h"

#include <functional>
#include <map>
#include <string>

#include "platform/render/TextField.h"
#include "privacy/ConsentArt.h"

namespace tov {
namespace {

constexpr std::uint32_t kInk = 0x5A3B2E;
constexpr std::uint32_t kPrimary = 0xE05A3A;

std::shared_ptr<MovieClip> clipOf(std::string_view art, double x = 0, double y = 0) {
    auto clip = std::make_shared<MovieClip>();
    clip->addChild(ConsentArt::piece(art));
    clip->setPosition(x, y);
    return clip;
}

// A text field that shows text only: it neither takes the pointer nor selection.
std::shared_ptr<TextField> field(const char* name, double x, double y, double w, double h, double size,
                                 std::uint32_t color = kInk) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat format;
    format.font = "_sans";
    format.bold = true;
    format.size = size;
    format.color = color;
    format.align = TextAlign::Center;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    tf->setBoxSize(w, h);
    tf->setPosition(x, y);
    return tf;
}

// A key: its art with a centred label field "txt", named and placed.
std::shared_ptr<MovieClip> key(const std::string& name, std::string_view art, double x, double y, double w,
                               double h, double size) {
    auto k = clipOf(art, x, y);
    k->setName(name);
    k->addChild(field("txt", 0, (h - 8 - size * 1.4) / 2, w, size * 1.5, size));
    return k;
}

void addEntryRow(MovieClip& clip, double displayX, double backX) {
    auto display = clipOf("display", displayX, 14);
    display->setMouseChildren(false);
    clip.addChild(display);
    clip.addChild(field("txt_age", displayX, 14, 260, 70, 46));
    auto back = key("bb", "key_back", backX, 14, 110, 70, 38);
    clip.addChild(back);
}

std::shared_ptr<MovieClip> parentsTask() {
    auto clip = clipOf("gate_panel");
    clip->addChild(field("txt_X", 40, 96, 680, 56, 36, kPrimary));
    clip->addChild(field("txt_task", 40, 61, 680, 64, 44));
    auto wrong = field("txt_wrong", 40, 258, 680, 44, 26, 0xD0342C);
    wrong->setText("Not quite! Here is a new one.");
    clip->addChild(wrong);
    for (int i = 0; i < 6; ++i) {
        auto button = clipOf("answer", 90 + i * 116, 196);
        button->setName(ConsentClips::buttonName(i));
        button->addChild(field("txt", -44, -24, 88, 48, 32, 0xFFF8EE));
        clip->addChild(button);
    }
    return clip;
}

std::shared_ptr<MovieClip> keypad() {
    auto clip = clipOf("keypad_panel");
    addEntryRow(*clip, 150, 430);
    const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int i = 0; i < 10; ++i) {
        clip->addChild(key(ConsentClips::buttonName(order[i]), "key", 16 + (i % 5) * 108, 106 + (i / 5) * 90,
                           96, 80, 40));
    }
    return clip;
}

std::shared_ptr<MovieClip> buttonRow() {
    auto clip = clipOf("row_panel");
    addEntryRow(*clip, 310, 590);
    // Ages 0..9 on the first row (b19..b10), 10..19 on the second (b9..b0).
    for (int n = 0; n < 20; ++n) {
        const int age = 19 - n;
        clip->addChild(key(ConsentClips::buttonName(n), "key_small", 24 + (age % 10) * 84,
                           104 + (age / 10) * 88, 76, 70, 28));
    }
    return clip;
}

std::shared_ptr<MovieClip> scroller() {
    auto clip = clipOf("scroll_panel");
    auto up = clipOf("arrow_up", 140, 40);
    up->setName("btnUp");
    auto down = clipOf("arrow_down", 140, 262);
    down->setName("btnDown");
    auto txt = field("txt", 20, 66, 240, 170, 38);
    txt->setMultiline(true);
    clip->addChild(txt);
    clip->addChild(up);
    clip->addChild(down);
    return clip;
}

std::shared_ptr<MovieClip> mainButton(std::string_view art) {
    auto clip = clipOf(art);
    clip->setButtonMode(true);
    return clip;
}

}  // namespace

std::string ConsentClips::buttonName(int number) {
    // Appended, not "b" + std::to_string(...), which GCC 12 misreads as an overlapping copy.
    std::string name = "b";
    name += std::to_string(number);
    return name;
}

std::shared_ptr<MovieClip> ConsentClips::make(std::string_view linkageName) {
    static const std::map<std::string, std::function<std::shared_ptr<MovieClip>()>, std::less<>> builders = {
        {"McParentsTask", parentsTask},
        {"McAge9", keypad},
        {"McAge20", buttonRow},
        {"McScroll", scroller},
        {"McBgCover", [] { return clipOf("cover"); }},
        {"BtnMainPrivacy", [] { return mainButton("btn_privacy"); }},
        {"BtnMainConsent", [] { return mainButton("btn_consent"); }},
    };
    const auto it = builders.find(linkageName);
    if (it == builders.end()) return nullptr;
    auto clip = it->second();
    clip->setName(std::string(linkageName));
    return clip;
}

}  // namespace tov
