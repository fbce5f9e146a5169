#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/library/ArtFiles.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/JsonDocument.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/library/SymbolDef.h"
#include "platform/library/TextFieldDef.h"

namespace tov {

// The symbol library: the drawn clips of the game as data (JSON files, docs/library.md),
// read once at start and instanced on demand. Loading checks everything a file can get wrong
// — its syntax, a linkage name given twice, a symbol or art element that does not exist, a
// symbol that contains itself — and a library with any such error is not made at all: the
// errors ("file:line:column: message") say what to mend.
//
// Instances: a symbol whose linkage name is registered (LinkageRegistry) is built as its
// class, any other as a plain MovieClip; art elements become SvgArt, text fields TextField.
// Every clip made here keeps the library alive through its child factory.
class Library : public std::enable_shared_from_this<Library> {
public:
    struct Source {
        std::string name;  // as errors name it
        std::string text;
    };
    struct LoadResult {
        std::shared_ptr<Library> library;  // null when there are errors
        std::vector<std::string> errors;
    };

    // A symbol may build at most this many objects at once, children of children included.
    static constexpr std::size_t kMaxObjects = 200000;

    // Every *.json file of folder, in name order; art paths are relative to art's folder.
    static LoadResult load(const std::filesystem::path& folder, std::shared_ptr<ArtFiles> art);
    static LoadResult load(const AssetPaths& paths);
    static LoadResult fromSources(const std::vector<Source>& sources, std::shared_ptr<ArtFiles> art);

    // Loads the game's library from the asset folder and makes it the shared one. With errors it
    // writes them to out, records them in the log without echoing them to the console a second
    // time, and returns false: the game must not start.
    static bool installGameLibrary(std::ostream& out);
    static std::shared_ptr<Library> shared();
    static void setShared(std::shared_ptr<Library> library);

    bool has(const std::string& linkage) const { return _index.contains(linkage); }
    const SymbolDef* symbol(const std::string& linkage) const;
    const std::vector<SymbolDef>& symbols() const { return _symbols; }
    // The most objects one instance of the symbol builds at once (itself included).
    std::size_t objectBound(const std::string& linkage) const;

    // A new instance: its linked class or a plain MovieClip, stopped on frame 1 when the symbol
    // says "autoplay": false. Null, logged, for a name the library does not have.
    std::shared_ptr<MovieClip> create(const std::string& linkage) const { return instantiate(linkage, true); }
    template <class T>
    std::shared_ptr<T> createAs(const std::string& linkage) const {
        return std::dynamic_pointer_cast<T>(create(linkage));
    }
    // The same as drawn: every clip of the tree a plain MovieClip, no class code run.
    std::shared_ptr<MovieClip> createDrawn(const std::string& linkage) const {
        return instantiate(linkage, false);
    }
    // A symbol's frames and child factory for a class that code makes with arguments of its own
    // and that is drawn as that symbol: it passes both to MovieClip's constructor. None, logged,
    // for a name the library does not have.
    std::optional<LinkedSymbol> linkedSymbol(const std::string& linkage) const;

    // When the screen changes: lets go of the parsed art and the cached rasters of every art file
    // that nothing in the tree under root draws from (ArtFiles::releaseOutside); art of those
    // files built or shown later is parsed again. How many files were let go.
    std::size_t releaseArtOutside(const DisplayObject& root) const;

private:
    struct ArtPiece {
        std::shared_ptr<const SvgDocument> document;
        std::string id;
    };

    explicit Library(std::shared_ptr<ArtFiles> art) : _artFiles(std::move(art)) {}
    static LoadResult fromDocuments(const std::vector<JsonDocument>& documents, std::shared_ptr<ArtFiles> art,
                                    std::vector<std::string> errors);
    void index(std::vector<std::string>& errors);
    void resolveUses(std::vector<std::string>& errors);
    void resolveArt(const std::string& target, const std::string& context, std::set<std::string>& reported,
                    std::vector<std::string>& errors);
    void checkGraph(std::vector<std::string>& errors);
    std::size_t boundOf(std::size_t symbol) const;

    std::shared_ptr<MovieClip> instantiate(const std::string& linkage, bool linked) const;
    DisplayObject::Ptr build(const Placement& placement, bool linked) const;

    std::shared_ptr<ArtFiles> _artFiles;
    std::vector<SymbolDef> _symbols;
    std::unordered_map<std::string, std::size_t> _index;
    std::vector<std::size_t> _bounds;
    std::vector<TextFieldDef> _texts;
    std::unordered_map<std::string, ArtPiece> _art;
};

}  // namespace tov
