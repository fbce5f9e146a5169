/*
 * Prints a paper document through CUPS from a worker thread. send() first lets takeForSending()
 * refuse, and a refusal is reported by a deferred call. Otherwise the worker writes a PDF, looks
 * up the default printer, asks for confirmation if a dialog program was found, and submits. These
 * steps go on only while result.error is empty, so the first failure decides the outcome. Both
 * paths end in finish(), which logs and calls the handler.
 */
#include "platform/device/CupsPrintJob.h"

#include <cups/cups.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/core/Log.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// The process id separates running processes and the counter separates jobs within one, so their
// spool files get different names.
std::string spoolPath(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    fs::path dir = folder.empty() ? fs::temp_directory_path() : fs::path(folder);
    return (dir / ("tovaleen-print-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pdf"))
        .string();
}

}  // namespace

CupsPrintJob::CupsPrintJob(std::string title, Device::Environment env)
    : _title(std::move(title)),
      _env(env ? std::move(env) : Device::Environment(Device::processEnvironment)) {}

CupsPrintJob::~CupsPrintJob() {
    // Comes before the members are destroyed: the destructor of _job joins the worker, which may
    // be waiting on the dialog.
    _dialog.terminate();
}

void CupsPrintJob::send(Done done) {
    if (std::string refused = takeForSending(); !refused.empty())
        return deliver({false, refused}, std::move(done));
    std::string path = spoolPath(_spoolFolder);
    auto program = DesktopDialog::locate(_env);
    // The document takes no pages once sent, so the worker may read it.
    _job.start([this, path, program, done] {
        Result result;
        std::string printer;
        int jobId = 0;
        result.error = document().writeTo(path, _title);
        if (result.error.empty()) {
            if (const char* name = cupsGetDefault()) printer = name;
            if (printer.empty()) result.error = "no printer";
        }
        if (result.error.empty() && program) {
            // --no-markup: the printer's name is shown as it is.
            auto answer = _dialog.run(*program, {"--question", "--no-markup", "--title=Print",
                                                 "--text=Print the picture on " + printer + "?"});
            // Exit code 1 counts as the player's refusal, other non-zero codes as a dialog
            // failure.
            if (answer.exitCode != 0)
                result.error = answer.exitCode == 1 ? "cancelled" : "the print dialog failed";
        }
        if (result.error.empty()) {
            jobId = cupsPrintFile(printer.c_str(), path.c_str(), _title.c_str(), 0, nullptr);
            // CUPS returns the new job's id, or 0 on failure.
            result.ok = jobId != 0;
            if (!result.ok) result.error = cupsLastErrorString();
        }
        // The spool file is removed after a failure or refusal too; the error_code overload keeps
        // a failed removal from throwing.
        std::error_code ignored;
        fs::remove(path, ignored);
        return std::function<void()>(
            [this, result, printer, jobId, done] { finish(result, printer, jobId, done); });
    });
}

void CupsPrintJob::deliver(Result result, Done done) {
    _deferred.after(
        0, [this, result = std::move(result), done = std::move(done)] { finish(result, "", 0, done); });
}

void CupsPrintJob::finish(const Result& result, const std::string& printer, int jobId, const Done& done) {
    if (result.ok) {
        Log::write("[Platform] printed on " + printer + " (job " + std::to_string(jobId) + ")");
    } else {
        Log::write("[Platform] print failed: " + result.error);
    }
    if (done) done(result);
}

}  // namespace tov
