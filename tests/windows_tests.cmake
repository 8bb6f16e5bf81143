# The plain suite on Windows, cross-built and run under Wine (the toolchain's
# emulator).
