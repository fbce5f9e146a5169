/*
 * Checks that the game's assets hold what its code asks for and gathers each shortfall as a line
 * of text. problems() loads the library, then walks the registered classes with one Checker,
 * comparing their requirements with the library's symbols and the sound manifest; after that it
 * goes through the sound files and the text tables. The Checker appends to the list that
 * problems() returns, so one missing asset does not hide the next. run() prints that list and
 * turns it into an exit code.
 */
#include "platform/library/AssetCheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/library/Library.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/WavFile.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

// Far more than the longest sound of the game (the music, under a megabyte); a bigger file is not read.
constexpr std::uintmax_t kMaxSoundBytes = 64u << 20;

// The path "panel.ok" becomes panel and ok. An empty path gives no parts at all, which
// symbolNeeds() reports as a missing child.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    return parts;
}

// Whether some frame of the symbol has a child named parts[at], and so on down the path.
bool hasChildPath(const Library& library, const SymbolDef& symbol, const std::vector<std::string>& parts,
                  std::size_t at) {
    // Several uses may share a name, so one that leads nowhere does not end the search. For
    // "panel.ok" a use named panel must be a symbol that has a use named ok in turn; the last part
    // may be of any kind. The recursion goes no deeper than the path has parts.
    for (const auto& use : symbol.uses) {
        if (use.name != parts[at]) continue;
        if (at + 1 == parts.size()) return true;
        const SymbolDef* inner = use.kind == ElementUse::Kind::Symbol ? library.symbol(use.target) : nullptr;
        if (inner && hasChildPath(library, *inner, parts, at + 1)) return true;
    }
    return false;
}

// Collects the problems of one check. It holds references to the paths and the output list, so
// both must outlive it.
class Checker {
public:
    Checker(const AssetPaths& paths, std::vector<std::string>& out) : _paths(paths), _out(out) {}

    void symbolNeeds(const Library& library, const LinkageRegistry::Entry& entry) {
        const SymbolDef* symbol = library.symbol(entry.linkage);
        if (!symbol) {
            _out.push_back(who(entry) + " has no symbol \"" + entry.linkage + "\" in " +
                           _paths.library.string());
            // Without the symbol there is nothing to look its children and labels up in, so they
            // get no lines of their own.
            return;
        }
        std::string at = symbol->where + ": symbol \"" + entry.linkage + "\" has no ";
        for (const auto& child : entry.requirements.children) {
            auto parts = splitPath(child);
            if (parts.empty() || !hasChildPath(library, *symbol, parts, 0))
                _out.push_back(at + "child \"" + child + "\" that " + who(entry) + " needs");
        }
        for (const auto& label : entry.requirements.labels) {
            // Labels are sought in the symbol's own timeline only; unlike child paths, they are
            // not followed into nested symbols.
            const auto& labels = symbol->timeline->labels;
            bool found = std::any_of(labels.begin(), labels.end(),
                                     [&](const FrameLabel& l) { return l.name == label; });
            if (!found) _out.push_back(at + "frame label \"" + label + "\" that " + who(entry) + " needs");
        }
    }

    void soundNeeds(const LinkageRegistry::Entry& entry) {
        for (const auto& name : entry.requirements.sounds) {
            const SoundLibrary* sounds = soundLibrary();
            // With no usable manifest each needed sound is still reported, on top of the single
            // line about the manifest itself.
            if (!sounds || !sounds->find(name))
                _out.push_back("sound \"" + name + "\" that " + who(entry) + " needs is not in " +
                               _paths.soundManifest.string());
        }
    }

    // Every sound of the manifest, whether a class names it or the game plays it by name.
    void soundFiles() {
        const SoundLibrary* sounds = soundLibrary();
        // By now soundLibrary() has reported why there is no manifest to go through.
        if (!sounds) return;
        for (const auto& name : sounds->names()) {
            const std::string& path = sounds->find(name)->path;
            const std::string at = "sound \"" + name + "\": " + path;
            std::error_code ignored;
            // Tested before the regular-file check, which a folder would fail too, so that a
            // folder gets its own message.
            if (std::filesystem::is_directory(path, ignored)) {
                _out.push_back(at + " is a folder, not a sound file");
                continue;
            }
            if (!std::filesystem::is_regular_file(path, ignored)) {
                _out.push_back("sound \"" + name + "\" has no file: " + path);
                continue;
            }
            // The limit is 64 * 1,048,576 = 67,108,864 bytes; a file of exactly that size still
            // passes. The test must come before the read to keep a huge file out of memory.
            if (const auto size = std::filesystem::file_size(path, ignored); size > kMaxSoundBytes) {
                _out.push_back(at + " is too big for a sound (" + std::to_string(size) + " bytes)");
                continue;
            }
            std::string error;
            auto wav = WavFile::read(path, error);
            if (!wav)
                _out.push_back(at + " is not a readable WAV file: " + error);
            else if (wav->sampleRate != AssetCheck::kSoundRate || wav->channels != AssetCheck::kSoundChannels)
                _out.push_back(at + " has " + std::to_string(wav->sampleRate) + " Hz and " +
                               std::to_string(wav->channels) + " channel(s); the game's sounds are " +
                               std::to_string(AssetCheck::kSoundRate) + " Hz mono");
        }
    }

    // The tables given and those the classes declare, each checked once with all the keys asked of it.
    void textTables(const std::vector<TextTableCheck::Table>& given, const LinkageRegistry& registry) {
        struct Use {
            std::vector<std::string> keys;
            std::string who = "the game";
        };
        // The map brings the tables out in name order, so the report does not depend on who asked
        // first.
        std::map<std::string, Use> uses;
        for (const auto& table : given) {
            auto& keys = uses[table.name].keys;
            // A table given twice has its keys joined: a, b and then b, c give a, b, b, c, with
            // the duplicate kept.
            keys.insert(keys.end(), table.keys.begin(), table.keys.end());
        }
        // A table the game reads itself is named as the game's; another one after the first class
        // that declares it, whatever order the classes registered in.
        for (const auto* entry : registry.entries())
            for (const auto& table : entry->requirements.textTables)
                if (auto [use, added] = uses.try_emplace(table); added) use->second.who = who(*entry);
        for (const auto& [name, use] : uses) {
            auto file = _paths.textTables / (name + ".txt");
            std::error_code ignored;
            if (!std::filesystem::exists(file, ignored)) {
                _out.push_back("text table \"" + name + "\" that " + use.who +
                               " needs is missing: " + file.string());
                continue;
            }
            // A table that only classes declare arrives here with an empty key list, since classes
            // name tables and not keys.
            auto found = TextTableCheck::problems(file, use.keys);
            _out.insert(_out.end(), found.begin(), found.end());
        }
    }

private:
    static std::string who(const LinkageRegistry::Entry& entry) {
        return "class " + entry.linkage + " (" + entry.declaredAt + ")";
    }

    // Read once; problems of the manifest itself are reported.
    const SoundLibrary* soundLibrary() {
        if (_soundsRead) return _sounds ? &*_sounds : nullptr;
        // Set before reading is tried, so a failure is remembered too: later calls get null
        // without a second report.
        _soundsRead = true;
        std::error_code ignored;
        if (std::filesystem::is_directory(_paths.soundManifest, ignored)) {
            _out.push_back("the sound manifest " + _paths.soundManifest.string() +
                           " is a folder, not a file");
            return nullptr;
        }
        std::error_code error;
        const auto text = Files::readAll(_paths.soundManifest, error, FileLimits::kSoundManifest);
        if (!text) {
            _out.push_back("cannot read the sound manifest " + _paths.soundManifest.string() + ": " +
                           error.message());
            return nullptr;
        }
        std::vector<std::string> problems;
        _sounds = SoundLibrary::parse(*text, _paths.soundManifest.parent_path().string(), problems);
        // Problems inside the manifest are reported but the parsed library is kept, so the checks
        // of single sounds go on with it.
        for (const auto& p : problems) _out.push_back(_paths.soundManifest.string() + ": " + p);
        return &*_sounds;
    }

    const AssetPaths& _paths;
    std::vector<std::string>& _out;
    bool _soundsRead = false;
    std::optional<SoundLibrary> _sounds;
};

}  // namespace

std::vector<std::string> AssetCheck::problems(const AssetPaths& paths, const LinkageRegistry& registry,
                                              const std::vector<TextTableCheck::Table>& tables) {
    std::vector<std::string> out;
    auto loaded = Library::load(paths);
    // The Checker appends to this same list, so the load errors have to be assigned first; doing
    // it later would wipe out its findings.
    out = loaded.errors;
    Checker checker(paths, out);
    for (const auto* entry : registry.entries()) {
        // When the library did not load, symbol needs are skipped, while sounds and text tables
        // are still checked.
        if (loaded.library) checker.symbolNeeds(*loaded.library, *entry);
        checker.soundNeeds(*entry);
    }
    checker.soundFiles();
    checker.textTables(tables, registry);
    return out;
}

// Returns 1 if there is at least one problem and 0 otherwise, with the summary line printed last
// in both cases.
int AssetCheck::run(std::ostream& out, const std::vector<TextTableCheck::Table>& tables) {
    AssetPaths paths = AssetPaths::game();
    const LinkageRegistry& registry = LinkageRegistry::instance();
    auto found = problems(paths, registry, tables);
    for (const auto& problem : found) out << problem << "\n";
    if (!found.empty()) {
        out << "asset check: " << found.size() << " problem" << (found.size() == 1 ? "" : "s") << " in "
            << paths.root.string() << "\n";
        return 1;
    }
    out << "asset check: the library, what " << registry.entries().size() << " clip classes need, "
        << tables.size() << " text tables and the sounds are all in place in " << paths.root.string() << "\n";
    return 0;
}

}  // namespace tov
