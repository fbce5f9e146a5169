#pragma once
#include <optional>
#include <string>

#include "platform/device/BackgroundJob.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/DesktopDialog.h"
#include "platform/device/Device.h"
#include "platform/device/SaveDialog.h"

namespace tov {

// The save dialog on a Linux desktop. With a target folder (the --save-dir option) the bytes go
// there under the proposed name. Otherwise the desktop's file dialog asks where, starting in the
// pictures folder (the file the player chooses there is replaced, the dialog having asked); without
// a dialog program or display the file goes into the pictures folder. A name taken already in the
// target or pictures folder is numbered ("Tovaleen-1.jpg"): an earlier picture is never replaced
// unasked. Files are written atomically (temporary file, fsync, rename).
class DesktopSaveDialog : public SaveDialog {
public:
    explicit DesktopSaveDialog(Device::Environment env = {});
    ~DesktopSaveDialog() override;

    void setTargetFolder(std::string folder) { _targetFolder = std::move(folder); }
    void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override;

    // The XDG pictures folder ($HOME/Pictures unless user-dirs.dirs names another).
    std::optional<std::string> picturesFolder() const;
    // Blocks until a running dialog has been answered (its result is then posted, not yet run).
    void wait() { _job.wait(); }

private:
    void finish(const Result& result, const Done& done);
    void deliver(Result result, Done done);

    Device::Environment _env;
    std::string _targetFolder;
    DeferredCalls _deferred;
    DesktopDialog _dialog;
    BackgroundJob _job;  // last: joined before the members its work uses
};

}  // namespace tov
