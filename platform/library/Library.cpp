/*
 * Turns a folder of JSON files into a set of checked symbol definitions and builds display objects
 * from them. Loading runs from files to sources to documents, then reads the symbols, indexes
 * their names, resolves what they use and checks how they nest. Errors are gathered along the way,
 * and a library is handed out only when there are none. Building is recursive: instantiate() gives
 * a clip a factory that calls build() for each placement, and build() returns art, a text field or
 * another instantiated symbol. One shared slot holds the library the game uses.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>

#include "platform/core/Log.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/LibraryReader.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextField.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

constexpr std::string_view kArtPrefix = "art:";
constexpr std::string_view kTextPrefix = "text:";

// Art and text references carry a prefix with a colon, so a name without one must be a symbol.
bool isSymbolRef(const std::string& ref) {
    return ref.find(':') == std::string::npos;
}

// A static inside a function is created on first use, so the slot is ready even for code that runs
// during static initialisation.
std::shared_ptr<Library>& sharedSlot() {
    static std::shared_ptr<Library> library;
    return library;
}

// Makes a new field on each call, so instances of a symbol do not share text. One flag, wrap, sets
// both word wrap and multiline.
DisplayObject::Ptr makeField(const TextFieldDef& def) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(def.format);
    field->setBoxSize(def.width, def.height);
    field->setWordWrap(def.wrap);
    field->setMultiline(def.wrap);
    field->setSelectable(false);
    field->setMouseEnabled(def.mouseEnabled);
    field->setText(def.text);
    return field;
}

// For each symbol, the symbols its keyframes place and where they do.
using Contained = std::vector<std::vector<std::pair<std::size_t, std::string>>>;

// Walks from each unsettled symbol along unsettled children until the walk meets itself, and
// reports that cycle once.
void reportCycles(const std::vector<SymbolDef>& symbols, const Contained& deps,
                  const std::vector<bool>& settled, std::vector<std::string>& errors) {
    std::size_t n = symbols.size();
    std::vector<bool> done(n, false);
    for (std::size_t start = 0; start < n; ++start) {
        if (settled[start] || done[start]) continue;
        std::vector<std::size_t> path{start};
        // via[k] is the place where path[k] puts path[k + 1], so it is one shorter than path.
        std::vector<std::string> via;
        // The index of each symbol on the current path, or -1; it shows where the cycle begins.
        std::vector<int> onPath(n, -1);
        onPath[start] = 0;
        for (;;) {
            // The search cannot fail: a symbol stays unsettled only while at least one of its
            // children is unsettled too. That is why next is used without a check.
            auto next = std::find_if(deps[path.back()].begin(), deps[path.back()].end(),
                                     [&](const auto& d) { return !settled[d.first]; });
            std::size_t j = next->first;
            // An earlier walk came through here and has reported the cycle it leads to.
            if (done[j]) break;
            // For the path A, B, C with C placing B, from is 1 and the chain reads "B > C > B".
            // Symbols before the cycle, here A, are left out.
            if (onPath[j] >= 0) {
                std::size_t from = static_cast<std::size_t>(onPath[j]);
                std::string chain = symbols[j].linkage;
                for (std::size_t k = from + 1; k < path.size(); ++k)
                    chain += " > " + symbols[path[k]].linkage;
                chain += " > " + symbols[j].linkage;
                // Names the place inside the first symbol of the cycle. A symbol that places
                // itself has no further step in via, so the placement just found is used.
                std::string where = from + 1 < path.size() ? via[from] : next->second;
                errors.push_back(where + ": symbol \"" + symbols[j].linkage + "\" contains itself: " + chain);
                break;
            }
            onPath[j] = static_cast<int>(path.size());
            via.push_back(next->second);
            path.push_back(j);
        }
        // Marks the whole path, including the symbols that merely lead into the cycle, so no later
        // walk reports it again.
        for (std::size_t k : path) done[k] = true;
    }
}

}  // namespace

Library::LoadResult Library::load(const std::filesystem::path& folder, std::shared_ptr<ArtFiles> art) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // An error while opening the folder or stepping through it ends the loop above and is caught
    // here.
    if (ec) return {nullptr, {folder.string() + ": cannot read the library folder: " + ec.message()}};
    // Directory order is unspecified. Sorting keeps the symbol order, the errors and the choice of
    // the first of two duplicates the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    std::vector<std::string> errors;
    for (const auto& file : files) {
        std::error_code error;
        auto text = Files::readAll(file, error, FileLimits::kLibraryFile);
        if (!text) {
            errors.push_back(file.string() + ": cannot be read: " + error.message());
            // Reading goes on so that one run reports the problems of all files.
            continue;
        }
        sources.push_back({file.string(), std::move(*text)});
    }
    LoadResult result = fromSources(sources, std::move(art));
    // Even if the remaining files form a valid library, it is dropped when a file could not be
    // read. The read errors come first, as errors about missing symbols may follow from them.
    if (!errors.empty()) {
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        return {nullptr, std::move(errors)};
    }
    return result;
}

Library::LoadResult Library::load(const AssetPaths& paths) {
    return load(paths.library, std::make_shared<ArtFiles>(paths.art));
}

// A document with a syntax error is left out while the others are still checked; its message is
// passed on, which makes the final result a failure.
Library::LoadResult Library::fromSources(const std::vector<Source>& sources, std::shared_ptr<ArtFiles> art) {
    std::vector<JsonDocument> documents;
    std::vector<std::string> errors;
    for (const auto& source : sources) {
        std::string error;
        if (auto doc = JsonDocument::parse(source.name, source.text, &error)) {
            documents.push_back(std::move(*doc));
        } else {
            errors.push_back(error);
        }
    }
    return fromDocuments(documents, std::move(art), std::move(errors));
}

Library::LoadResult Library::fromDocuments(const std::vector<JsonDocument>& documents,
                                           std::shared_ptr<ArtFiles> art, std::vector<std::string> errors) {
    std::shared_ptr<Library> library(new Library(std::move(art)));
    for (const auto& doc : documents) {
        // All documents add to one list of text fields, since a "text:" reference is an index into
        // the list of the whole library.
        auto symbols = LibraryReader::read(doc, library->_texts, errors);
        std::move(symbols.begin(), symbols.end(), std::back_inserter(library->_symbols));
    }
    // The order matters: the later steps look symbols up by name, and the graph check skips names
    // that are unknown because resolveUses() has reported them.
    library->index(errors);
    library->resolveUses(errors);
    library->checkGraph(errors);
    if (!errors.empty()) return {nullptr, std::move(errors)};
    return {std::move(library), {}};
}

void Library::index(std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < _symbols.size(); ++i) {
        // emplace() keeps the first entry, so a duplicate stays in _symbols but cannot be reached
        // by name.
        auto [it, fresh] = _index.emplace(_symbols[i].linkage, i);
        if (!fresh) {
            errors.push_back(_symbols[i].where + ": duplicate linkage name \"" + _symbols[i].linkage +
                             "\" (first defined at " + _symbols[it->second].where + ")");
        }
    }
}

void Library::resolveUses(std::vector<std::string>& errors) {
    // Shared by all uses, so an art problem is reported once; a missing symbol is reported at each
    // use.
    std::set<std::string> reported;
    for (const auto& def : _symbols) {
        for (const auto& use : def.uses) {
            std::string context = use.where + ": symbol \"" + def.linkage + "\": ";
            if (use.kind == ElementUse::Kind::Symbol && !has(use.target))
                errors.push_back(context + "there is no symbol \"" + use.target + "\"");
            if (use.kind == ElementUse::Kind::Art) resolveArt(use.target, context, reported, errors);
        }
    }
}

// Finds the piece of art "file#id" once for all its uses; a missing file or element is reported
// once, under the first use.
void Library::resolveArt(const std::string& target, const std::string& context,
                         std::set<std::string>& reported, std::vector<std::string>& errors) {
    std::string ref = LibraryReader::artRef(target);
    if (_art.contains(ref)) return;
    // Splits at the last '#', so a file name may contain one itself: "a#b.svg#tab" gives "a#b.svg"
    // and "tab".
    auto hash = target.rfind('#');
    std::string file = target.substr(0, hash);
    std::string id = target.substr(hash + 1);
    auto document = _artFiles->get(file);
    if (!document) {
        // Keyed by the file alone: ten elements wanted from one missing file give one error.
        if (reported.insert(file).second)
            errors.push_back(context + "cannot read the art file \"" + file + "\" in " +
                             _artFiles->folder().string());
    } else if (!document->hasElement(id)) {
        // Keyed by file and element, so each missing element gets its own error.
        if (reported.insert(target).second)
            errors.push_back(context + "the art file \"" + file + "\" has no element \"" + id + "\"");
    } else {
        _art.emplace(ref, ArtPiece{document, id});
    }
}

// Finds symbols that contain themselves and, for the others, how many objects one instance
// builds at most. Symbols are settled leaves first, so no recursion runs as deep as the
// nesting; what is never settled lies on a cycle or leads into one.
void Library::checkGraph(std::vector<std::string>& errors) {
    std::size_t n = _symbols.size();
    // deps leads from a symbol to its children, dependents back to the symbols that place it, and
    // waiting counts the children not yet settled.
    Contained deps(n);
    std::vector<std::vector<std::size_t>> dependents(n);
    std::vector<std::size_t> waiting(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::set<std::size_t> seen;
        for (const auto& use : _symbols[i].uses) {
            auto it = _index.find(use.target);
            // Leaves out art and text, unknown names, and the uses of a duplicate definition,
            // which the index does not point to.
            if (use.kind != ElementUse::Kind::Symbol || it == _index.end() ||
                _index.at(_symbols[i].linkage) != i)
                continue;
            deps[i].emplace_back(it->second, use.where);
            // A child placed several times counts once, because settling it lowers the count once.
            // Counting each use would leave the parent waiting for good and looking like a cycle.
            if (seen.insert(it->second).second) {
                dependents[it->second].push_back(i);
                ++waiting[i];
            }
        }
    }
    _bounds.assign(n, 0);
    std::vector<bool> settled(n, false);
    std::deque<std::size_t> ready;
    for (std::size_t i = 0; i < n; ++i) {
        if (waiting[i] == 0) ready.push_back(i);
    }
    while (!ready.empty()) {
        std::size_t i = ready.front();
        ready.pop_front();
        settled[i] = true;
        // The children were settled earlier, so the bounds that boundOf() reads are final. If A
        // places B and B places C, the order is C, B, A.
        _bounds[i] = boundOf(i);
        if (_bounds[i] > kMaxObjects) {
            errors.push_back(_symbols[i].where + ": symbol \"" + _symbols[i].linkage +
                             "\" would build more than " + std::to_string(kMaxObjects) + " objects at once");
        }
        for (std::size_t d : dependents[i]) {
            if (--waiting[d] == 0) ready.push_back(d);
        }
    }
    reportCycles(_symbols, deps, settled, errors);
}

std::size_t Library::boundOf(std::size_t symbol) const {
    // Starts with the clip itself and adds the largest keyframe of each layer, as a layer shows
    // one keyframe at a time. Keyframes of 3 and 5 objects on one layer and a piece of art on
    // another give 1 + 5 + 1 = 7.
    std::size_t total = 1;
    for (const auto& layer : _symbols[symbol].timeline->layers) {
        std::size_t most = 0;
        for (const auto& key : layer.keyframes) {
            if (!key.placement) continue;
            auto it = isSymbolRef(key.placement->ref) ? _index.find(key.placement->ref) : _index.end();
            most = std::max(most, it == _index.end() ? std::size_t{1} : _bounds[it->second]);
        }
        // Capped one above the limit: the sum cannot overflow through deep nesting, yet still
        // shows as too large.
        total = std::min(total + most, kMaxObjects + 1);
    }
    return total;
}

const SymbolDef* Library::symbol(const std::string& linkage) const {
    auto it = _index.find(linkage);
    return it == _index.end() ? nullptr : &_symbols[it->second];
}

// An unknown symbol gives 0, while a known one in a loaded library gives at least 1 for itself.
std::size_t Library::objectBound(const std::string& linkage) const {
    auto it = _index.find(linkage);
    return it == _index.end() ? 0 : _bounds[it->second];
}

std::shared_ptr<MovieClip> Library::instantiate(const std::string& linkage, bool linked) const {
    const SymbolDef* def = symbol(linkage);
    if (!def) {
        Log::write("[Library] there is no symbol \"" + linkage + "\"");
        return nullptr;
    }
    // The factory holds a shared pointer to the library, so the definitions outlive a change of
    // the shared library for as long as the factory exists. It also passes linked on, so a drawn
    // clip gets drawn children.
    ChildFactory factory = [self = shared_from_this(), linked](const Placement& p) {
        return self->build(p, linked);
    };
    // A symbol without a registered class, or one built as drawn, becomes a plain MovieClip.
    const LinkageRegistry::Entry* entry = linked ? LinkageRegistry::instance().find(linkage) : nullptr;
    std::shared_ptr<MovieClip> clip;
    // Class constructors run here. One that throws costs its own clip, which becomes null, and the
    // exception goes no further.
    try {
        clip = entry ? entry->make({linkage, def->timeline, std::move(factory)})
                     : std::make_shared<MovieClip>(def->timeline, std::move(factory));
    } catch (const std::exception& e) {
        Log::write("[Library] building \"" + linkage + "\" failed: " + e.what());
        return nullptr;
    }
    // Done after construction, so it also applies to clips made by a registered class.
    if (clip && !def->autoplay) clip->stop();
    return clip;
}

// Gives the same parts that instantiate() hands to a registered class, for a caller that
// constructs the object itself. The autoplay setting is not applied here.
std::optional<LinkedSymbol> Library::linkedSymbol(const std::string& linkage) const {
    const SymbolDef* def = symbol(linkage);
    if (!def) {
        Log::write("[Library] there is no symbol \"" + linkage + "\"");
        return std::nullopt;
    }
    ChildFactory factory = [self = shared_from_this()](const Placement& p) { return self->build(p, true); };
    return LinkedSymbol{linkage, def->timeline, std::move(factory)};
}

std::size_t Library::releaseArtOutside(const DisplayObject& root) const {
    return _artFiles->releaseOutside(root, ArtCache::shared());
}

// Chooses by the prefix of the reference; what cannot be found or built gives null.
DisplayObject::Ptr Library::build(const Placement& placement, bool linked) const {
    const std::string& ref = placement.ref;
    if (ref.starts_with(kArtPrefix)) {
        auto it = _art.find(ref);
        return it == _art.end() ? nullptr : std::make_shared<SvgArt>(it->second.document, it->second.id);
    }
    if (ref.starts_with(kTextPrefix)) {
        std::size_t index = 0;
        // "text:12" gives index 12. A missing number or an index past the list gives null instead
        // of a field.
        auto [end, ec] = std::from_chars(ref.data() + kTextPrefix.size(), ref.data() + ref.size(), index);
        return ec == std::errc() && index < _texts.size() ? makeField(_texts[index]) : nullptr;
    }
    return instantiate(ref, linked);
}

bool Library::installGameLibrary(std::ostream& out) {
    AssetPaths paths = AssetPaths::game();
    auto result = load(paths);
    if (!result.library) {
        out << "The symbol library in " << paths.library.string() << " has errors:\n";
        for (const auto& error : result.errors) {
            out << "  " << error << "\n";
            Log::record("[Library] " + error);
        }
        // The shared slot is left as it was when loading fails.
        return false;
    }
    setShared(std::move(result.library));
    return true;
}

// Null until a library has been set.
std::shared_ptr<Library> Library::shared() {
    return sharedSlot();
}

void Library::setShared(std::shared_ptr<Library> library) {
    sharedSlot() = std::move(library);
}

}  // namespace tov
