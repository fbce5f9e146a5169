#pragma once
#include <string>

#include "app/CommandLine.h"
#include "platform/device/DesktopSaveDialog.h"
#include "platform/device/Device.h"

namespace tov {

// The command line's platform options, in force for one run: the data folder (--data-dir) with
// the run's log file "tovaleen.log" in it (the run before's kept as "tovaleen.log.1") and the
// temporary files of saves killed before their end removed from it, the device facts of this
// desktop with the language given by --lang (which wins over the stored choice for this run,
// and is logged with the device's line), and the save dialog, which
// with --save-dir puts saved files straight into that folder. A headless run prints into a PDF
// file (PdfFilePrintJob) in the --save-dir folder, else the data folder, never on a printer.
// Everything goes back to the defaults when it is destroyed.
class PlatformSetup {
public:
    explicit PlatformSetup(const CommandLine& options);
    ~PlatformSetup();
    PlatformSetup(const PlatformSetup&) = delete;
    PlatformSetup& operator=(const PlatformSetup&) = delete;

    Device& device() { return _device; }

private:
    void useGivenLanguage(const std::string& given);
    static void printIntoFiles(const std::string& folder);

    Device _device;
    DesktopSaveDialog _saveDialog;
};

}  // namespace tov
