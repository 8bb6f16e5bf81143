#include "tests/support/DetailWordClips.h"

#include "framework/Resources.h"
#include "res/VoiceWords.h"

DetailWordClips::DetailWordClips()
    : m_standIns(kLastDetailClip - kFirstDetailClip + 1),
      m_resources(g_waveResources.begin(), g_waveResources.end()) {
    for (int id = kFirstDetailClip; id <= kLastDetailClip; ++id) {
        if (!FindWaveResource(id))
            m_resources.push_back({id, {&m_standIns[id - kFirstDetailClip], 1}});
    }
    SetWaveResources(m_resources);
}

DetailWordClips::~DetailWordClips() {
    SetWaveResources({});
}
