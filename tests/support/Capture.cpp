#include "tests/support/Capture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

Capture ReadCapture(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Capture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::optional<Span> FindInCapture(const Capture& capture, std::span<const std::uint8_t> samples,
                                  std::size_t from) {
    auto at = capture.begin() +
              static_cast<std::ptrdiff_t>(std::min(from * kCaptureFrameBytes, capture.size()));
    while (at < capture.end()) {
        at = std::search(at, capture.end(), samples.begin(), samples.end());
        if (at == capture.end())
            return std::nullopt;
        const auto offset = static_cast<std::size_t>(at - capture.begin());
        if (offset % kCaptureFrameBytes == 0)
            return Span{offset / kCaptureFrameBytes,
                        (offset + samples.size()) / kCaptureFrameBytes};
        ++at;
    }
    return std::nullopt;
}

bool SilentInCapture(const Capture& capture, std::size_t from, std::size_t to) {
    return std::all_of(capture.begin() + static_cast<std::ptrdiff_t>(from * kCaptureFrameBytes),
                       capture.begin() + static_cast<std::ptrdiff_t>(to * kCaptureFrameBytes),
                       [](std::uint8_t byte) { return byte == 0; });
}

std::size_t CaptureFrames(const Capture& capture) {
    return capture.size() / kCaptureFrameBytes;
}

double FramesToMilliseconds(std::size_t frames) {
    return 1000.0 * static_cast<double>(frames) / kCaptureRate;
}
