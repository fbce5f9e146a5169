/*
 * Derives a stable vendor id from a machine id file and the application id, and routes status
 * notifications through an ExtensionContext. deviceUniqueId() passes what readMachineId() finds to
 * vendorId(), which hashes both ids into one text. The queries and addEventListener() call
 * checkOpen() first, so they throw NativeCallError once dispose() has run.
 */
#include "platform/device/DesktopDeviceExtension.h"

#include <cctype>
#include <sstream>

#include "platform/device/NativeCallError.h"
#include "platform/device/Sha256.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

// Hashed ahead of the ids to keep this digest apart from other hashes of them; changing the text
// changes the vendor id a machine gets.
constexpr const char* kIdDomain = "tovaleen vendor id\n";

bool isMachineId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return text != std::string(32, '0');
}

}  // namespace

DesktopDeviceExtension::DesktopDeviceExtension(std::string applicationId,
                                               std::vector<std::string> machineIdFiles)
    : _applicationId(std::move(applicationId)), _machineIdFiles(std::move(machineIdFiles)) {}

bool DesktopDeviceExtension::isSupported() {
    _context.checkOpen();
    return true;
}

std::string DesktopDeviceExtension::version() {
    _context.checkOpen();
    return build::kVersion;
}

std::string DesktopDeviceExtension::implementation() {
    _context.checkOpen();
    return "desktop";
}

std::string DesktopDeviceExtension::deviceUniqueId(const std::string& type) {
    _context.checkOpen();
    if (type != kVendorIdType) throw NativeCallError("unsupported id type: " + type);
    return vendorId(readMachineId(), _applicationId);
}

// Files are tried in order and only the first line of each counts. One that cannot be read becomes
// empty text and, like a malformed id, lets the next file have its turn.
std::string DesktopDeviceExtension::readMachineId() const {
    for (const auto& path : _machineIdFiles) {
        std::error_code error;
        std::istringstream in(Files::readAll(path, error, FileLimits::kDesktopFile).value_or(""));
        std::string line;
        if (std::getline(in, line)) {
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
            if (isMachineId(line)) return line;
        }
    }
    throw NativeCallError("this machine has no machine id");
}

std::string DesktopDeviceExtension::vendorId(std::string_view machineId, std::string_view applicationId) {
    Sha256 sha;
    sha.update(kIdDomain);
    sha.update(machineId);
    // The separator fixes where the machine id ends: without it "ab" + "c" and "a" + "bc" would
    // hash alike.
    sha.update("\n");
    sha.update(applicationId);
    Sha256::Digest digest = sha.finish();
    // The fixed bits must be set before the hex text is made. A byte 6 of 0x3c becomes 0x8c, a
    // byte 8 of 0xd5 becomes 0x95.
    digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0f) | 0x80);  // version 8
    digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3f) | 0x80);  // RFC variant
    std::string hex = Sha256::hex(digest).substr(0, 32);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

void DesktopDeviceExtension::addEventListener(const std::string& type) {
    _context.checkOpen();
    if (type == kPackageRemovedCode) return;
    // An unknown type does not throw: the error reaches the listeners as a posted status.
    _context.post(Status{kErrorCode, "unknown event type: " + type});
}

int DesktopDeviceExtension::addStatusListener(StatusListener listener) {
    return _context.addListener(std::move(listener));
}

void DesktopDeviceExtension::removeStatusListener(int handle) {
    _context.removeListener(handle);
}

void DesktopDeviceExtension::dispose() {
    _context.dispose();
}

}  // namespace tov
