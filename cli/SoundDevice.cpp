#include "cli/SoundDevice.h"

#include <dlfcn.h>

namespace {

// Where the module is missing or broken: nothing is heard, and Problem()
// says why.
class MissingDevice final : public CliSoundDevice {
public:
    explicit MissingDevice(std::string problem) : m_problem(std::move(problem)) {}
    void PlaySync(WaveImage) override {}
    void Stop() override {}
    bool HasDevice() const override { return false; }
    std::string DriverName() const override { return {}; }
    std::string Problem() const override { return m_problem; }

private:
    std::string m_problem;
};

std::string LoadError(const std::string& what) {
    const char* error = dlerror();
    return what + (error != nullptr ? std::string(": ") + error : std::string());
}

} // namespace

std::unique_ptr<CliSoundDevice> OpenSoundDevice() {
    void* module = dlopen(kCliSoundModule, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return std::make_unique<MissingDevice>(
            LoadError(std::string("the sound module ") + kCliSoundModule + " could not be loaded"));
    using Open = CliSoundDevice* (*)();
    const auto open = reinterpret_cast<Open>(dlsym(module, "TavroCliOpenSoundDevice"));
    if (open == nullptr)
        return std::make_unique<MissingDevice>(
            LoadError(std::string("the sound module ") + kCliSoundModule + " is not Tavro's"));
    return std::unique_ptr<CliSoundDevice>(open());
}
