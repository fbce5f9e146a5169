#pragma once
#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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
// in pieces.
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
    // Draws the element at the context's current transform. False, logged, on failure.
    bool render(cairo_t* cr, std::string_view id) const;

    // Whether librsvg has parsed the file or a piece of it yet (it does when an element is first
    // measured or drawn).
    bool parsed() const { return _handle != nullptr || !_pieceOf.empty(); }

private:
    SvgDocument(std::vector<std::uint8_t> data, RsvgHandle* handle, std::string source,
                std::optional<SvgStructure> structure, std::optional<SvgPieces> pieces);
    // The librsvg handle, made from the kept bytes on first use; null when they do not parse (logged).
    RsvgHandle* handle() const;
    // An element as a small document of its own (see SvgPieces): its ink bounds, measured once,
    // and the document drawn, framed by a box around the ink in the element's own space.
    struct Piece {
        std::optional<Bounds> ink;
        RsvgHandle* handle = nullptr;  // null when it draws nothing
        SvgPieces::Box frame;
    };
    // The element's piece, made on first use; null when the file is not read in pieces or the
    // piece does not parse (then the element is measured and drawn as a layer of the whole).
    const Piece* piece(std::string_view id) const;
    RsvgHandle* parsePiece(std::string_view id, std::optional<SvgPieces::Box> frame) const;
    void measure() const;
    std::string fragment(std::string_view id) const;
    std::optional<Bounds> computeBounds(std::string_view id) const;
    cairo_matrix_t ancestorTransform(std::string_view id) const;

    mutable std::vector<std::uint8_t> _data;  // until parsed
    mutable std::once_flag _parsed;
    mutable RsvgHandle* _handle;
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
