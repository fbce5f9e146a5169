#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/library/LinkageRegistry.h"

namespace tov {

// Registers a clip class under its symbol's linkage name for as long as it lives; a class
// keeps one as a static next to its constructor:
//
//   // HairSalonScene.cpp
//   static const ClipRegistration<HairSalonScene> registration{"HairSalonScene", {.children = {"tool1"}}};
//
// T is built with `T(const LinkedSymbol&)`. A static registration only runs if the linker
// keeps its object file: a class that nothing else refers to needs its module linked whole.
template <class T>
class ClipRegistration {
public:
    // The place of the declaration comes from the builtins (the compilers of the fuzz build
    // have no std::source_location yet).
    explicit ClipRegistration(std::string linkage, ClipRequirements requirements = {},
                              const char* fileName = __builtin_FILE(), int line = __builtin_LINE())
        : _linkage(linkage), _registry(LinkageRegistry::instance()) {
        std::filesystem::path file(fileName);
        _declaredAt =
            (file.parent_path().filename() / file.filename()).generic_string() + ":" + std::to_string(line);
        _registry.add({std::move(linkage),
                       [](const LinkedSymbol& symbol) -> std::shared_ptr<MovieClip> {
                           return std::make_shared<T>(symbol);
                       },
                       std::move(requirements), _declaredAt});
    }
    ~ClipRegistration() {
        // Only this registration's own entry goes (a rejected second one leaves the first).
        if (auto* entry = _registry.find(_linkage); entry && entry->declaredAt == _declaredAt)
            _registry.remove(_linkage);
    }
    ClipRegistration(const ClipRegistration&) = delete;
    ClipRegistration& operator=(const ClipRegistration&) = delete;

private:
    std::string _linkage;
    std::string _declaredAt;
    LinkageRegistry& _registry;
};

}  // namespace tov
