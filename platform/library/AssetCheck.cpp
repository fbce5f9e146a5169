#include "platform/library/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/library/Library.h"
#include "platform/sound/SoundLibrary.h"

namespace tov {
namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    return parts;
}

// Whether some frame of the symbol has a child named parts[at], and so on down the path.
bool hasChildPath(const Library& library, const SymbolDef& symbol, const std::vector<std::string>& parts,
                  std::size_t at) {
    for (const auto& use : symbol.uses) {
        if (use.name != parts[at]) continue;
        if (at + 1 == parts.size()) return true;
        const SymbolDef* inner = use.kind == ElementUse::Kind::Symbol ? library.symbol(use.target) : nullptr;
        if (inner && hasChildPath(library, *inner, parts, at + 1)) return true;
    }
    return false;
}

class Checker {
public:
    Checker(const AssetPaths& paths, std::vector<std::string>& out) : _paths(paths), _out(out) {}

    void symbolNeeds(const Library& library, const LinkageRegistry::Entry& entry) {
        const SymbolDef* symbol = library.symbol(entry.linkage);
        if (!symbol) {
            _out.push_back(who(entry) + " has no symbol \"" + entry.linkage + "\" in " +
                           _paths.library.string());
            return;
        }
        std::string at = symbol->where + ": symbol \"" + entry.linkage + "\" has no ";
        for (const auto& child : entry.requirements.children) {
            auto parts = splitPath(child);
            if (parts.empty() || !hasChildPath(library, *symbol, parts, 0))
                _out.push_back(at + "child \"" + child + "\" that " + who(entry) + " needs");
        }
        for (const auto& label : entry.requirements.labels) {
            const auto& labels = symbol->timeline->labels;
            bool found = std::any_of(labels.begin(), labels.end(),
                                     [&](const FrameLabel& l) { return l.name == label; });
            if (!found) _out.push_back(at + "frame label \"" + label + "\" that " + who(entry) + " needs");
        }
    }

    void otherNeeds(const LinkageRegistry::Entry& entry) {
        for (const auto& name : entry.requirements.sounds) {
            const SoundLibrary* sounds = soundLibrary();
            const SoundLibrary::Entry* sound = sounds ? sounds->find(name) : nullptr;
            if (!sound) {
                _out.push_back("sound \"" + name + "\" that " + who(entry) + " needs is not in " +
                               _paths.soundManifest.string());
            } else if (!std::filesystem::is_regular_file(sound->path)) {
                _out.push_back("sound \"" + name + "\" that " + who(entry) +
                               " needs has no file: " + sound->path);
            }
        }
        for (const auto& table : entry.requirements.textTables) {
            auto file = _paths.textTables / (table + ".txt");
            if (!std::filesystem::is_regular_file(file))
                _out.push_back("text table \"" + table + "\" that " + who(entry) +
                               " needs is missing: " + file.string());
        }
    }

private:
    static std::string who(const LinkageRegistry::Entry& entry) {
        return "class " + entry.linkage + " (" + entry.declaredAt + ")";
    }

    // Read once, on the first sound asked for; problems of the manifest itself are reported.
    const SoundLibrary* soundLibrary() {
        if (_soundsRead) return _sounds ? &*_sounds : nullptr;
        _soundsRead = true;
        std::ifstream in(_paths.soundManifest, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            _out.push_back("cannot read the sound manifest " + _paths.soundManifest.string());
            return nullptr;
        }
        std::vector<std::string> problems;
        _sounds = SoundLibrary::parse(text.str(), _paths.soundManifest.parent_path().string(), problems);
        for (const auto& p : problems) _out.push_back(_paths.soundManifest.string() + ": " + p);
        return &*_sounds;
    }

    const AssetPaths& _paths;
    std::vector<std::string>& _out;
    bool _soundsRead = false;
    std::optional<SoundLibrary> _sounds;
};

}  // namespace

std::vector<std::string> AssetCheck::problems(const AssetPaths& paths, const LinkageRegistry& registry) {
    std::vector<std::string> out;
    auto loaded = Library::load(paths);
    out = loaded.errors;
    Checker checker(paths, out);
    for (const auto* entry : registry.entries()) {
        if (loaded.library) checker.symbolNeeds(*loaded.library, *entry);
        checker.otherNeeds(*entry);
    }
    return out;
}

int AssetCheck::run(std::ostream& out) {
    AssetPaths paths = AssetPaths::game();
    const LinkageRegistry& registry = LinkageRegistry::instance();
    auto found = problems(paths, registry);
    for (const auto& problem : found) out << problem << "\n";
    if (!found.empty()) {
        out << "asset check: " << found.size() << " problem" << (found.size() == 1 ? "" : "s") << " in "
            << paths.library.parent_path().string() << "\n";
        return 1;
    }
    out << "asset check: the library and what " << registry.entries().size()
        << " clip classes need are all in place\n";
    return 0;
}

}  // namespace tov
