#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/TextField.h"
#include "platform/render/TextFormat.h"
#include "privacy/KelEf.h"

namespace tov {

class KelButton;

// One line of text. The element keeps its own format (font "_sans", bold; size, colour and
// alignment once the script sets them) and re-applies it to the whole text whenever a format
// property changes. A text may hold one link mark-up, <a ...>link text</a>, whose tag can give
// the link a colour (color= and the eight characters after it), an underline (underline=1), a
// size (textSize=) and a command (onPress=[...]); a command puts a transparent press area over
// the link's characters.
class KelText : public KelEf {
public:
    static constexpr double kDefaultWidth = 600;
    static constexpr double kDefaultHeight = 50;

    struct Link {
        std::string shown;      // the text without the tag
        std::size_t begin = 0;  // the link's characters in shown, as code points
        std::size_t end = 0;
        std::optional<std::uint32_t> color;
        bool underline = false;
        std::optional<int> size;
        std::optional<std::string> commands;
    };
    // Nullopt for a text without a complete link mark-up.
    static std::optional<Link> parseLink(const std::string& text);

    // Text sizes a script gives (the element's, a link's, a button label's) are kept within
    // 1..kMaxTextSize, so a size like 2147483647 or 1e308 cannot overflow the layout's sums.
    static constexpr int kMaxTextSize = 500;
    static int saneTextSize(int size);

    KelText();
    void dispose() override;

    void setText(const std::string& text);
    const std::string& text() const { return _text; }
    void setTextSize(int size);
    void setFont(const std::string& font);
    void setAlign(const std::string& align);
    // A number in text form ("0x" and six hexadecimal digits); other forms leave the colour unset.
    void setColor(const std::string& color);
    const TextFormat& format() const { return _format; }

    std::shared_ptr<TextField> tf;
    std::shared_ptr<KelButton> btn;

private:
    // The element's format over the whole text (every format property does this).
    void applyFormat();
    // The link's own style over its characters (when the text is set).
    void applyLinkStyle();
    void placeLinkButton();

    TextFormat _format;
    std::string _text;
    std::string _colorText;
    std::string _alignText;
    std::optional<Link> _link;
};

}  // namespace tov
