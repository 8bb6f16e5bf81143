#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a sound output played, as raw 44100 Hz stereo 16-bit little-endian
// frames: SDL's disk driver's file, or a recording of a sound server's sink.
using Capture = std::vector<std::uint8_t>;

inline constexpr std::size_t kCaptureFrameBytes = 4;
inline constexpr int kCaptureRate = 44100;

// Where some sound lies in a capture, in frames.
struct Span {
    std::size_t begin = 0; // first frame
    std::size_t end = 0;   // one past the last frame
};

Capture ReadCapture(const std::string& path);

// The frames `samples` (in the capture's format) found exactly in the capture,
// frame-aligned, from frame `from` on.
std::optional<Span> FindInCapture(const Capture& capture, std::span<const std::uint8_t> samples,
                                  std::size_t from = 0);

// Whether frames [from, to) are silent.
bool SilentInCapture(const Capture& capture, std::size_t from, std::size_t to);

std::size_t CaptureFrames(const Capture& capture);
double FramesToMilliseconds(std::size_t frames);
