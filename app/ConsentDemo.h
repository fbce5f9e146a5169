#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace tov {

class MovieClip;
class Stage;

// Opens the consent flow on its own (`--scene consent`): a plain screen stands in for the root
// scene, with the preloader's bar and the consent bootstrap on it; once consent is settled a
// settings button appears in the top-right corner. The consent server is --service-url, or else
// the local server on 127.0.0.1 with the sample popup script and our privacy page. Headless, it
// runs --frames frames and writes --screenshot.
class ConsentDemo {
public:
    static int run(const CommandLine& options);

    // The plain screen as the stage's next child, with the consent bootstrap started on it.
    static std::shared_ptr<MovieClip> showScreen(Stage& stage);
};

}  // namespace tov
