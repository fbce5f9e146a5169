#pragma once
#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SvgPieces.h"
#include "platform/render/SvgStructure.h"

typedef struct _RsvgHandle RsvgHandle;

namespace tov {

// One parsed SVG file of leaf art. Elements are addressed by id (without '#'); an element is
// drawn by itself in its own coordinates, whose origin is its registration point (artists keep
// positioning transforms on wrapper groups and put the ids on the inner groups). An empty id
// stands for the whole document. The file's XML is read at once for its ids and transforms;
// librsvg parses an element, as a small document of its own (SvgPieces), when it is first
// measured or drawn, and the whole file only when the whole is drawn or the file cannot be read
// in pieces. What librsvg parsed can be let go (release()) and is parsed again when next drawn;
// the ink bounds measured stay.
class SvgDocument : public std::enable_shared_from_this<SvgDocument> {
public:
    struct Bounds {
        double x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return !(width > 0) || !(height > 0); }
    };

    // Null when the data does not parse, with a logged error naming the source.
    static std::shared_ptr<SvgDocument> fromData(std::span<const std::uint8_t> data, std::string source);
    static std::shared_ptr<SvgDocument> fromFile(const std::string& path);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::string& source() const { return _source; }
    // Distinct for every document made in this run (cache keys).
    std::uint64_t serial() const { return _serial; }
    bool hasElement(std::string_view id) const;
    // Ink bounds (what strokes and fills cover) in the element's own units; null when the
    // element does not exist (logged once per id). Computed once per id.
    std::optional<Bounds> inkBounds(std::string_view id) const;
    // The element as a plain rectangle (see SvgPieces::plainRect); null when it is not one or
    // the file is not read in pieces.
    std::optional<SvgPieces::PlainRect> plainRect(std::string_view id) const;
    // Draws the element at the context's current transform. False, logged, on failure.
    bool render(cairo_t* cr, std::string_view id) const;

    // Whether librsvg holds the file or a piece of it parsed (it parses when an element is first
    // measured or drawn, and again after a release()).
    bool parsed() const;
    // Lets go of what librsvg parsed, keeping the ids, the ink bounds and the frames measured: an
    // element drawn again is parsed again (not measured again). A draw under way keeps what it
    // draws from until it ends. A file librsvg refused stays refused (logged once).
    void release() const;

private:
    using Handle = std::shared_ptr<RsvgHandle>;

    SvgDocument(std::vector<std::uint8_t> data, RsvgHandle* handle, std::string source,
                std::optional<SvgStructure> structure, std::optional<SvgPieces> pieces);
    // The librsvg handle of the whole file, made from the kept bytes on first use after the
    // start or a release; null when they do not parse (logged once).
    Handle handle() const;
    // An element as a small document of its own (see SvgPieces): its ink bounds, measured once,
    // and the document drawn, framed by a box around the ink in the element's own space.
    struct Piece {
        std::optional<Bounds> ink;
        Handle handle;  // null when it draws nothing, or until it is parsed again after a release
        SvgPieces::Box frame;
    };
    // The element's piece, made on first use; null when the file is not read in pieces or the
    // piece does not parse (then the element is measured and drawn as a layer of the whole).
    Piece* piece(std::string_view id) const;
    // The handle the piece draws from, parsed again after a release; null when it draws nothing
    // or no longer parses alone (then the piece is forgotten and the element drawn from the whole).
    Handle drawnFrom(std::string_view id, Piece& piece) const;
    Handle parsePiece(std::string_view id, std::optional<SvgPieces::Box> frame) const;
    void measure(RsvgHandle* handle) const;
    std::string fragment(std::string_view id) const;
    std::optional<Bounds> computeBounds(std::string_view id) const;
    cairo_matrix_t ancestorTransform(std::string_view id) const;

    std::vector<std::uint8_t> _data;  // for parsing the whole file again after a release
    mutable Handle _handle;
    mutable bool _refused = false;  // librsvg refused the whole file
    std::string _source;
    std::uint64_t _serial;
    std::optional<SvgStructure> _structure;  // null when the XML could not be read for it
    std::optional<SvgPieces> _pieces;        // null when the XML could not be read for it
    mutable std::map<std::string, std::optional<Piece>, std::less<>> _pieceOf;  // null: not in pieces
    mutable cairo_matrix_t _rootTransform;  // user space to the space librsvg measures layers in
    mutable double _viewportWidth = 100, _viewportHeight = 100;
    mutable double _userX = 0, _userY = 0, _userWidth = 100, _userHeight = 100;  // user space's viewBox
    mutable std::map<std::string, std::optional<Bounds>, std::less<>> _bounds;
};

}  // namespace tov
