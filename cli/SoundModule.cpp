// tavro-cli's sound module: the program's audio output, behind the small
// interface of SoundDevice.h. Built as a module of its own so that only the
// sound check loads the sound libraries.
#include "cli/SoundDevice.h"
#include "framework/sdl/SdlSound.h"

namespace {

class SdlDevice final : public CliSoundDevice {
public:
    SdlDevice() : m_output(false) {}
    void PlaySync(WaveImage image) override { m_output.PlaySync(image); }
    void Stop() override { m_output.Stop(); }
    bool HasDevice() const override { return m_output.HasDevice(); }
    std::string DriverName() const override { return m_output.DriverName(); }
    std::string Problem() const override { return m_output.Problem(); }

private:
    SdlSoundOutput m_output;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CliSoundDevice* TavroCliOpenSoundDevice() {
    return new SdlDevice();
}
