#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/DesktopDeviceExtension.h"
#include "platform/device/PdfDocument.h"

namespace tov {
namespace {

// The show page's picture as the print path sends it: 700 x 550 stage points at 4 pixels a
// point (1144 x 900 after scaling to an A4 page's width), one page written to a PDF file.
void BM_Print_PdfPage(benchmark::State& state) {
    const int width = 1144;
    const int height = 900;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size() / 4; ++i) {
        std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
        std::memcpy(&pixels[i * 4], &argb, 4);
    }
    std::string path =
        (std::filesystem::temp_directory_path() / ("tov-bench-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    for (auto _ : state) {
        PdfDocument document(595.28, 841.89, 36);
        document.addPage(PageBitmap{width, height, width * 4, pixels.data()}, 4.0);
        std::string error = document.writeTo(path, "Tovaleen");
        benchmark::DoNotOptimize(error);
    }
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Print_PdfPage)->Unit(benchmark::kMillisecond);

void BM_Device_VendorId(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DesktopDeviceExtension::vendorId("4c2b9e0f1d8a47b3a6e5f00112233445", "air.com.tovaleen.game"));
    }
}
BENCHMARK(BM_Device_VendorId)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov
