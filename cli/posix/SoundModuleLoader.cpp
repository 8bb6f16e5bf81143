// Loading the sound module on POSIX systems, with the dynamic linker
// (dlopen). A Windows build loads its module in a file of its own.
#include "cli/SoundModule.h"

#include <dlfcn.h>

#include <memory>

namespace {

DesktopSound NoSound(const std::string& what) {
    const char* error = dlerror();
    DesktopSound sound;
    sound.description = "none";
    sound.problem = what + (error != nullptr ? std::string(": ") + error : std::string());
    sound.reason = "音声の部品を読み込めません";
    return sound;
}

} // namespace

DesktopSound OpenSoundModule() {
    void* module = dlopen(kCliSoundModule, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return NoSound(std::string("the sound module ") + kCliSoundModule + " could not be loaded");
    using Open = DesktopSound* (*)();
    const auto open = reinterpret_cast<Open>(dlsym(module, "TavroCliOpenDesktopSound"));
    if (open == nullptr)
        return NoSound(std::string("the sound module ") + kCliSoundModule + " is not Tavro's");
    const std::unique_ptr<DesktopSound> sound(open());
    return std::move(*sound);
}
