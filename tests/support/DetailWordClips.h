#pragma once

#include "res/WaveResources.h"

#include <cstdint>
#include <vector>

// The detailed speech's words as wave resources whether or not their
// recordings are built into the program: while it lives, the resources are
// the program's own, and every id from 291 to 650 that they lack stands for
// a one-byte image of its own, so that a transcript names each clip played.
class DetailWordClips {
public:
    DetailWordClips();
    ~DetailWordClips();
    DetailWordClips(const DetailWordClips&) = delete;
    DetailWordClips& operator=(const DetailWordClips&) = delete;

private:
    std::vector<std::uint8_t> m_standIns;
    std::vector<WaveResource> m_resources;
};
