#include "platform/render/SvgDocument.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

std::atomic<std::uint64_t> g_nextSerial{1};

std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

std::string describe(std::string_view source, std::string_view id) {
    return std::string(source) + (id.empty() ? "" : "#" + std::string(id));
}

std::shared_ptr<RsvgHandle> owned(RsvgHandle* handle) {
    return handle ? std::shared_ptr<RsvgHandle>(handle, g_object_unref) : nullptr;
}

}  // namespace

SvgDocument::SvgDocument(std::vector<std::uint8_t> data, RsvgHandle* handle, std::string source,
                         std::optional<SvgStructure> structure, std::optional<SvgPieces> pieces)
    : _data(std::move(data)),
      _handle(owned(handle)),
      _source(std::move(source)),
      _serial(g_nextSerial++),
      _structure(std::move(structure)),
      _pieces(std::move(pieces)) {
    if (_handle) measure(_handle.get());
}

SvgDocument::Handle SvgDocument::handle() const {
    if (_handle || _refused) return _handle;
    GError* error = nullptr;
    _handle = owned(rsvg_handle_new_from_data(_data.data(), _data.size(), &error));
    if (!_handle) {
        _refused = true;
        Log::write("[Render] SVG does not parse (" + _source + "): " + takeMessage(error));
    } else {
        measure(_handle.get());
    }
    return _handle;
}

bool SvgDocument::parsed() const {
    return _handle || std::any_of(_pieceOf.begin(), _pieceOf.end(),
                                  [](const auto& entry) { return entry.second && entry.second->handle; });
}

void SvgDocument::release() const {
    _handle.reset();
    for (auto& [id, piece] : _pieceOf) {
        if (piece) piece->handle.reset();
    }
}

void SvgDocument::measure(RsvgHandle* handle) const {
    rsvg_handle_set_dpi(handle, 96);
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    hasViewBox = hasViewBox && viewBox.width > 0 && viewBox.height > 0;
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) {
        _viewportWidth = w, _viewportHeight = h;
    } else if (hasViewBox) {
        _viewportWidth = viewBox.width, _viewportHeight = viewBox.height;
    }
    // Layers are measured in the document's pixel space: the viewBox fitted into it
    // (centred, aspect kept, as SVG does by default).
    cairo_matrix_init_identity(&_rootTransform);
    _userWidth = _viewportWidth, _userHeight = _viewportHeight;
    if (hasViewBox) {
        double s = std::min(_viewportWidth / viewBox.width, _viewportHeight / viewBox.height);
        cairo_matrix_init(&_rootTransform, s, 0, 0, s,
                          (_viewportWidth - viewBox.width * s) / 2 - viewBox.x * s,
                          (_viewportHeight - viewBox.height * s) / 2 - viewBox.y * s);
        _userX = viewBox.x, _userY = viewBox.y, _userWidth = viewBox.width, _userHeight = viewBox.height;
    }
}

SvgDocument::~SvgDocument() = default;

SvgDocument::Handle SvgDocument::parsePiece(std::string_view id, std::optional<SvgPieces::Box> frame) const {
    std::optional<std::string> text = _pieces->standalone(id, frame);
    if (!text) return nullptr;
    GError* error = nullptr;
    RsvgHandle* piece =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text->data()), text->size(), &error);
    if (!piece) {
        Log::write("[Render] SVG element does not parse alone (" + describe(_source, id) +
                   "), drawn from the whole file: " + takeMessage(error));
        return nullptr;
    }
    rsvg_handle_set_dpi(piece, 96);
    return owned(piece);
}

// Measured without a frame, in the element's own space; drawn in a frame around its ink, so
// that librsvg's intermediate surfaces are as large as the element where it is drawn. They are
// placed at the frame's corner, which is kept on multiples of 32 units: at the cache's scales
// (1/32 steps) it falls on a whole pixel, so what librsvg draws through them is not resampled.
SvgDocument::Piece* SvgDocument::piece(std::string_view id) const {
    if (!_pieces || id.empty()) return nullptr;
    auto known = _pieceOf.find(id);
    if (known != _pieceOf.end()) return known->second ? &*known->second : nullptr;
    std::optional<Piece> made;
    if (Handle measured = parsePiece(id, std::nullopt)) {
        made.emplace();
        RsvgRectangle viewport{0, 0, 1, 1}, ink{};
        GError* error = nullptr;
        if (rsvg_handle_get_geometry_for_layer(measured.get(), nullptr, &viewport, &ink, nullptr, &error)) {
            made->ink = Bounds{ink.x, ink.y, ink.width, ink.height};
        } else {
            Log::write("[Render] SVG element has no geometry (" + describe(_source, id) +
                       "): " + takeMessage(error));
        }
        measured.reset();
        if (made->ink && !made->ink->empty()) {
            // Room around the ink for antialiased edges.
            const Bounds& b = *made->ink;
            const double margin = std::max({2.0, b.width / 32, b.height / 32});
            const double x = std::floor((b.x - margin) / 32) * 32, y = std::floor((b.y - margin) / 32) * 32;
            made->frame = {x, y, b.x + b.width + margin - x, b.y + b.height + margin - y};
            made->handle = parsePiece(id, made->frame);
            if (!made->handle) made.reset();
        }
    }
    auto kept = _pieceOf.emplace(std::string(id), std::move(made)).first;
    return kept->second ? &*kept->second : nullptr;
}

SvgDocument::Handle SvgDocument::drawnFrom(std::string_view id, Piece& piece) const {
    if (piece.handle || !piece.ink || piece.ink->empty()) return piece.handle;
    Handle parsed = parsePiece(id, piece.frame);
    if (!parsed) {
        _pieceOf.find(id)->second.reset();  // drawn from the whole file from now on (logged)
        return nullptr;
    }
    piece.handle = parsed;
    return parsed;
}

std::shared_ptr<SvgDocument> SvgDocument::fromData(std::span<const std::uint8_t> data, std::string source) {
    std::string problem;
    std::string_view xml(reinterpret_cast<const char*>(data.data()), data.size());
    std::optional<SvgStructure> structure = SvgStructure::parse(xml, &problem);
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    if (structure) {
        // librsvg parses it when it is first drawn or measured.
        return std::shared_ptr<SvgDocument>(new SvgDocument(std::move(bytes), nullptr, std::move(source),
                                                            std::move(structure), SvgPieces::scan(xml)));
    }
    GError* error = nullptr;
    // new_from_data closes the handle, so it is complete: rendering an unfinished handle aborts.
    RsvgHandle* handle = rsvg_handle_new_from_data(data.data(), data.size(), &error);
    if (!handle) {
        Log::write("[Render] SVG does not parse (" + source + "): " + takeMessage(error));
        return nullptr;
    }
    Log::write("[Render] SVG structure not readable (" + source + "): " + problem +
               "; element origins taken as the document's");
    return std::shared_ptr<SvgDocument>(
        new SvgDocument(std::move(bytes), handle, std::move(source), std::nullopt, std::nullopt));
}

std::shared_ptr<SvgDocument> SvgDocument::fromFile(const std::string& path) {
    std::error_code error;
    auto text = Files::readAll(path, error, FileLimits::kArtFile);
    if (!text) {
        Log::write("[Render] SVG file cannot be read (" + path + "): " + error.message());
        return nullptr;
    }
    return fromData({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()}, path);
}

std::string SvgDocument::fragment(std::string_view id) const {
    return "#" + std::string(id);
}

bool SvgDocument::hasElement(std::string_view id) const {
    if (id.empty()) return true;
    if (_pieces) return _pieces->has(id);
    if (_structure) return _structure->has(id);
    Handle whole = handle();
    return whole && rsvg_handle_has_sub(whole.get(), fragment(id).c_str());
}

std::optional<SvgPieces::PlainRect> SvgDocument::plainRect(std::string_view id) const {
    return _pieces && !id.empty() ? _pieces->plainRect(id) : std::nullopt;
}

std::optional<SvgDocument::Bounds> SvgDocument::inkBounds(std::string_view id) const {
    auto cached = _bounds.find(id);
    if (cached != _bounds.end()) return cached->second;
    std::optional<Bounds> result;
    if (hasElement(id)) {
        result = computeBounds(id);
    } else {
        Log::write("[Render] SVG element missing (" + describe(_source, id) + ")");
    }
    _bounds.emplace(std::string(id), result);
    return result;
}

// librsvg gives the element's size in its own space but with the box moved to (0, 0), and its
// box in document space. The centre of a transformed box is the transformed centre, so the
// document box's centre taken back through the ancestors' transform places the own-space box.
std::optional<SvgDocument::Bounds> SvgDocument::computeBounds(std::string_view id) const {
    if (auto plain = plainRect(id))
        return Bounds{plain->box.x, plain->box.y, plain->box.width, plain->box.height};
    if (const Piece* own = piece(id)) return own->ink;
    Handle whole = handle();
    if (!whole) return std::nullopt;
    std::string frag = fragment(id);
    const char* element = id.empty() ? nullptr : frag.c_str();
    RsvgRectangle own{}, inDocument{};
    RsvgRectangle viewport{0, 0, _viewportWidth, _viewportHeight};
    GError* error = nullptr;
    bool ok =
        rsvg_handle_get_geometry_for_layer(whole.get(), element, &viewport, &inDocument, nullptr, &error);
    if (ok && element) {
        ok = rsvg_handle_get_geometry_for_element(whole.get(), element, &own, nullptr, &error);
    } else {
        // The whole document: its box in user space, through the root transform.
        own = inDocument;
        own.width /= _rootTransform.xx;
        own.height /= _rootTransform.yy;
    }
    if (!ok) {
        Log::write("[Render] SVG element has no geometry (" + describe(_source, id) +
                   "): " + takeMessage(error));
        return std::nullopt;
    }
    cairo_matrix_t toDocument;
    cairo_matrix_t ancestors = ancestorTransform(id);
    cairo_matrix_multiply(&toDocument, &ancestors, &_rootTransform);
    double cx = inDocument.x + inDocument.width / 2, cy = inDocument.y + inDocument.height / 2;
    if (cairo_matrix_invert(&toDocument) == CAIRO_STATUS_SUCCESS) {
        cairo_matrix_transform_point(&toDocument, &cx, &cy);
    }
    return Bounds{cx - own.width / 2, cy - own.height / 2, own.width, own.height};
}

cairo_matrix_t SvgDocument::ancestorTransform(std::string_view id) const {
    if (_structure) return _structure->ancestorTransform(id);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return identity;
}

bool SvgDocument::render(cairo_t* cr, std::string_view id) const {
    std::optional<Bounds> ink = inkBounds(id);
    if (!ink) return false;
    if (ink->empty()) return true;  // nothing to draw
    // The handle drawn from is held for the draw, so a release meanwhile cannot free it.
    Piece* own = piece(id);
    Handle drawn = own ? drawnFrom(id, *own) : nullptr;
    // librsvg puts the ink box's corner at the viewport's: a viewport equal to the own-space box
    // draws the element in place, unscaled, under the context's transform.
    GError* error = nullptr;
    bool ok;
    if (drawn) {
        const SvgPieces::Box& frame = own->frame;
        RsvgRectangle viewport{0, 0, frame.width, frame.height};
        cairo_save(cr);
        cairo_translate(cr, frame.x, frame.y);
        ok = rsvg_handle_render_document(drawn.get(), cr, &viewport, &error);
        cairo_restore(cr);
    } else if (!(drawn = handle())) {
        return false;  // refused, logged
    } else if (id.empty()) {
        // A viewport equal to the viewBox draws user space unscaled.
        RsvgRectangle viewport{_userX, _userY, _userWidth, _userHeight};
        ok = rsvg_handle_render_document(drawn.get(), cr, &viewport, &error);
    } else {
        // librsvg 2.54's render_element leaves out every descendant that has an opacity of its
        // own, so the element is drawn as a layer of the document, taken back into its own space.
        cairo_matrix_t ancestors = ancestorTransform(id);
        cairo_matrix_t fromDocument;
        cairo_matrix_multiply(&fromDocument, &ancestors, &_rootTransform);
        if (cairo_matrix_invert(&fromDocument) != CAIRO_STATUS_SUCCESS) return true;  // flattened: no ink
        RsvgRectangle viewport{0, 0, _viewportWidth, _viewportHeight};
        cairo_save(cr);
        cairo_transform(cr, &fromDocument);
        ok = rsvg_handle_render_layer(drawn.get(), cr, fragment(id).c_str(), &viewport, &error);
        cairo_restore(cr);
    }
    if (!ok) {
        Log::write("[Render] SVG element cannot be drawn (" + describe(_source, id) +
                   "): " + takeMessage(error));
        return false;
    }
    return true;
}

}  // namespace tov
